/*
 * Builds the in-memory people table that the dataset tests start from, writes and reads its rows
 * through the DataSet field API, and records what a dataset and its DataSource report. EventLog
 * hooks every named dataset event and the source's signals into two string lists, which Take and
 * TakeNotices drain. The file also supplies a small filter compiler that parses "Field op value"
 * conditions joined by " and ". A global gtest environment installs that compiler before the first
 * test runs.
 */
#include "DbTestSupport.h"

#include "Db/DbTexts.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

std::unique_ptr<MemTable> MakePeople(const std::vector<Person> &rows, QObject *owner)
{
    // All field definitions must be added before CreateDataSet. The rows are then appended in the
    // given order, and First puts the cursor back on the first record. An empty vector gives an
    // empty table that still has the four fields.
    auto table = std::make_unique<MemTable>(owner);
    table->setObjectName(QStringLiteral("People"));
    table->GetFieldDefs().Add(QStringLiteral("Id"), ftInteger);
    table->GetFieldDefs().Add(QStringLiteral("Name"), ftString, 30);
    table->GetFieldDefs().Add(QStringLiteral("City"), ftString, 30);
    table->GetFieldDefs().Add(QStringLiteral("Amount"), ftCurrency);
    table->CreateDataSet();
    for (const Person &person : rows)
        AppendPerson(*table, person);
    table->First();
    return table;
}

// Needs a dataset with Id, Name, City and Amount fields. Each call appends one record and posts
// it.
void AppendPerson(DataSet &dataSet, const Person &person)
{
    dataSet.Append();
    dataSet.FieldByName(QStringLiteral("Id"))->SetAsInteger(person.id);
    dataSet.FieldByName(QStringLiteral("Name"))->SetAsString(person.name);
    dataSet.FieldByName(QStringLiteral("City"))->SetAsString(person.city);
    dataSet.FieldByName(QStringLiteral("Amount"))->SetAsCurrency(person.amount);
    dataSet.Post();
}

QStringList ColumnOf(DataSet &dataSet, const QString &fieldName)
{
    // Reads records by number, from 1 to RecordCount, through ValueAt, so the list holds one text
    // per record in record-number order.
    QStringList values;
    const Field *field = dataSet.FieldByName(fieldName);
    for (int recNo = 1; recNo <= dataSet.RecordCount(); ++recNo)
        values.append(VarToStr(dataSet.ValueAt(recNo, *field)));
    return values;
}

std::vector<Person> FivePeople()
{
    // Ids run from 1 to 5. Kraków and Łódź each appear twice and the amount 100 appears twice, so
    // the data holds repeated values; the amounts total 825.
    return {{1, QStringLiteral("Anna"), QStringLiteral("Kraków"), Currency(100)},
            {2, QStringLiteral("Bożena"), QStringLiteral("Łódź"), Currency(250)},
            {3, QStringLiteral("Cezary"), QStringLiteral("Kraków"), Currency(100)},
            {4, QStringLiteral("Dorota"), QStringLiteral("Gdańsk"), Currency(75)},
            {5, QStringLiteral("Edward"), QStringLiteral("Łódź"), Currency(300)}};
}

EventLog::EventLog(DataSet &dataSet)
{
    // The handlers capture this, so the log must keep its address and outlive every event the
    // dataset fires. Each handler appends its own event name, so Take returns the names in firing
    // order. The signals are connected after SetDataSet, so only later changes are noted.
    const QStringList &names = DataSet::EventNames();
    for (const QString &name : names)
        *dataSet.EventByName(name) = [this, name](DataSet &) { events.append(name); };
    m_source.SetDataSet(&dataSet);
    QObject::connect(&m_source, &DataSource::stateChanged, [this] { notices.append(QStringLiteral("state")); });
    QObject::connect(&m_source, &DataSource::dataSetChanged, [this] { notices.append(QStringLiteral("data")); });
    QObject::connect(&m_source, &DataSource::layoutChanged, [this] { notices.append(QStringLiteral("layout")); });
    QObject::connect(&m_source, &DataSource::cursorMoved, [this] { notices.append(QStringLiteral("moved")); });
    // A change with no field is dropped; only field-level changes appear, as "field:" followed by
    // the field name.
    QObject::connect(&m_source, &DataSource::dataChanged, [this](Field *field) {
        if (field)
            notices.append(QStringLiteral("field:") + field->FieldName());
    });
    notices.clear();
}

QString EventLog::Take()
{
    // Returns the events since the last Take and empties the list, so each call sees only new
    // events. With no events it returns an empty string.
    const QString text = events.join(QLatin1Char(' '));
    events.clear();
    return text;
}

QString EventLog::TakeNotices()
{
    const QString text = notices.join(QLatin1Char(' '));
    notices.clear();
    return text;
}

namespace {

struct Condition
{
    Field *field;
    QString op;
    Variant value;
};

Condition parseCondition(DataSet &dataSet, const QString &text)
{
    // The alternation lists "<>" before "<". Otherwise "A <> 1" would match as "<" with a value
    // starting at ">". The lazy value group and the trailing \s* trim blanks from the value. Text
    // that does not match throws DatabaseError with the text appended.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\w+)\\s*(<>|=|>|<)\\s*(.+?)\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        throw DatabaseError(QStringLiteral("Błąd składni filtru: ") + text);
    const QString literal = match.captured(3);
    Variant value = literal.startsWith(QLatin1Char('\'')) ? Variant(literal.mid(1, literal.size() - 2))
                                                          : Variant(literal.toDouble());
    return Condition{dataSet.FieldByName(match.captured(1)), match.captured(2), value};
}

bool holds(const Condition &condition, Qt::CaseSensitivity textCase)
{
    // A Null field value fails every operator, "<>" included. Text values compare with
    // QString::compare under the chosen case mode; other types go through Variant::Compare. The
    // sign of c then decides the result. Any operator other than "=", "<>" or ">" is taken as "<",
    // which the parsing pattern leaves as the only remaining choice.
    const Variant value = condition.field->Value();
    if (value.IsNull())
        return false;
    const int c = value.type() == Variant::Type::String
                      ? QString::compare(value.ToString(), condition.value.ToString(), textCase)
                      : Variant::Compare(value, condition.value);
    if (condition.op == QLatin1String("="))
        return c == 0;
    if (condition.op == QLatin1String("<>"))
        return c != 0;
    return condition.op == QLatin1String(">") ? c > 0 : c < 0;
}

} // namespace

FilterCompiler TestFilterCompiler()
{
    return [](DataSet &dataSet, const QString &text, TFilterOptions options) -> RecordFilter {
        // The text is split on the exact lowercase " and ", and each part is parsed here. Syntax
        // errors therefore surface when the filter is compiled, and field lookups happen only
        // once. The returned filter ignores its dataset argument and reads the current record
        // through the captured Field pointers. std::all_of stops at the first condition that
        // fails.
        std::vector<Condition> conditions;
        for (const QString &part : text.split(QStringLiteral(" and ")))
            conditions.push_back(parseCondition(dataSet, part));
        const Qt::CaseSensitivity textCase = options.testFlag(foCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return [conditions, textCase](DataSet &) {
            return std::all_of(conditions.begin(), conditions.end(),
                               [textCase](const Condition &condition) { return holds(condition, textCase); });
        };
    };
}

namespace {

// The tests' filter language stands in for the expression engine.
class FilterEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { SetFilterCompiler(TestFilterCompiler()); }
};

// Registering during static initialisation makes gtest call SetUp before the first test, so the
// compiler is already in place when any test sets a filter.
const auto *const filterEnvironment = ::testing::AddGlobalTestEnvironment(new FilterEnvironment);

} // namespace
