/*
 * Tests the expression data source PmADUtils puts over a dataset. It covers the map from field
 * types to expression types, reading the current record, behaviour without a dataset, and the
 * "DataSourceUnprepare" message sent through the observer manager when a dataset or field is
 * freed. The fixture swaps in a free-notify manager wired to QObject::destroyed and an observer
 * manager that records messages, and TearDown restores the managers the test environment had. A
 * parameterised test checks the two record constraints of contract conditions built on ValidInt
 * and ValidFloat.
 */
#include "Data/PmADUtils.h"

#include "Core/PmObserver.h"
#include "Db/ExprConstraints.h"
#include "Db/Field.h"
#include "Db/MemTable.h"

#include <gtest/gtest.h>

#include <QHash>

namespace {

// Tells the watchers of an object when Qt destroys it.
class TestFreeNotifyManager : public TInterfacedObject, public IPmFreeNotifyManager
{
    Q_OBJECT
    Q_INTERFACES(IPmFreeNotifyManager)

public:
    // Each registration connects the notifier's destroyed signal to FreeNotify of the listener;
    // the connections are kept per listener so they can be cut later.
    void AddFreeNotification(QObject *notifier, IPmFreeNotified *notified) override
    {
        m_links.insert(notified, connect(notifier, &QObject::destroyed, this, [notified](QObject *object) {
                           notified->FreeNotify(object);
                       }));
    }
    void FreeListenerRequest(QObject *object) override
    {
        // Cuts every link registered for the object's IPmFreeNotified side, so a freed listener
        // gets no later notices.
        auto *notified = dynamic_cast<IPmFreeNotified *>(object);
        for (const QMetaObject::Connection &link : m_links.values(notified))
            disconnect(link);
        m_links.remove(notified);
    }
    void AddFreeNotification(QObject *, QObject *) override {}
    void RemoveFreeNotification(QObject *, IPmFreeNotified *) override {}
    void RemoveFreeNotification(QObject *, QObject *) override {}
    void FreeNotify(QObject *) override {}

private:
    QMultiHash<IPmFreeNotified *, QMetaObject::Connection> m_links;
};

// Keeps the messages sent.
class TestObserverManager : public TInterfacedObject, public IPmObserverManager
{
    Q_OBJECT
    Q_INTERFACES(IPmObserverManager)

public:
    // The notifier and message of each ObserverNotify, in call order.
    QList<QPair<QObject *, QString>> Sent;

    void ObserverNotify(QObject *notifier, const QString &message, const IntfPtr<IInterface> &) override
    {
        Sent.append({notifier, message});
    }
    bool ObserverIsListener(QObject *) override { return false; }
    bool ObserverIsNotifier(QObject *) override { return false; }
    void ObserverLinkRegister(QObject *, QObject *) override {}
    void ObserverLinkUnRegister(QObject *, QObject *) override {}
    void ObserverListenerUnRegister(QObject *) override {}
    void ObserverNotifierUnRegister(QObject *) override {}
};

class DataSourceTest : public ::testing::Test
{
protected:
    // m_observer stays a plain pointer for reading Sent; the manager's lifetime follows the
    // interface reference handed to SetDefaultObserverManager.
    void SetUp() override
    {
        SetDefaultFreeNotifyManager(IntfPtr<IPmFreeNotifyManager>(new TestFreeNotifyManager));
        m_observer = new TestObserverManager;
        SetDefaultObserverManager(IntfPtr<IPmObserverManager>(m_observer));
    }
    // The program's managers (of the test environment) come back.
    void TearDown() override
    {
        SetDefaultObserverManager(m_programObserver);
        SetDefaultFreeNotifyManager(m_programFreeNotify);
    }

    TestObserverManager *m_observer = nullptr;
    // Member initializers run when the fixture is constructed, before SetUp replaces the managers,
    // so these hold the environment's own.
    const IntfPtr<IPmObserverManager> m_programObserver = DefaultObserverManager();
    const IntfPtr<IPmFreeNotifyManager> m_programFreeNotify = DefaultFreeNotifyManager();
};

// String and wide string fields get size 20; other types get 0.
std::unique_ptr<MemTable> tableOf(const QList<QPair<QString, TFieldType>> &fields)
{
    auto table = std::make_unique<MemTable>();
    for (const auto &[name, type] : fields)
        table->GetFieldDefs().Add(name, type, type == ftString || type == ftWideString ? 20 : 0);
    table->CreateDataSet();
    return table;
}

struct TypeCase
{
    TFieldType FieldType;
    Expr::DataType Expected;
};

// The fields are named F0 to F15 in case order. Looking them up as "f0"… shows names match
// case-insensitively and the index equals the field position. Large int, memo and blob map to
// Unknown.
TEST_F(DataSourceTest, OffersFieldTypesByTheMap)
{
    using Expr::DataType;
    const TypeCase cases[] = {
        {ftString, DataType::AnsiString}, {ftWideString, DataType::WideString}, {ftSmallint, DataType::Int16},
        {ftInteger, DataType::Int32},     {ftWord, DataType::UInt16},           {ftByte, DataType::Byte},
        {ftBoolean, DataType::Boolean},   {ftFloat, DataType::Double},          {ftCurrency, DataType::Currency},
        {ftBCD, DataType::Bcd},           {ftDate, DataType::Date},             {ftTime, DataType::Time},
        {ftDateTime, DataType::DateTime}, {ftLargeint, DataType::Unknown},      {ftMemo, DataType::Unknown},
        {ftBlob, DataType::Unknown},
    };
    QList<QPair<QString, TFieldType>> fields;
    for (const TypeCase &entry : cases)
        fields.append({QStringLiteral("F%1").arg(fields.size()), entry.FieldType});
    auto table = tableOf(fields);
    IntfPtr<TPmADDataSetExpression> source = ExpressionDataSourceCreate(table.get());
    for (int index = 0; index < int(std::size(cases)); ++index) {
        const int variable = source->VariableIndex(QStringLiteral("f%1").arg(index));
        EXPECT_EQ(variable, index);
        EXPECT_EQ(source->VariableType(variable), cases[index].Expected) << index;
    }
    EXPECT_EQ(source->VariableIndex(QStringLiteral("Brak")), -1);
}

// The records are Łódź 12.5 and Gdańsk 30. On the first, TextStarts('Łódź', 'gd') is false; on the
// second, both conditions hold.
TEST_F(DataSourceTest, ReadsTheCurrentRecord)
{
    auto table = tableOf({{QStringLiteral("Nazwa"), ftString}, {QStringLiteral("Masa"), ftFloat}});
    for (const auto &[name, mass] : {QPair<QString, double>{QStringLiteral("Łódź"), 12.5}, {QStringLiteral("Gdańsk"), 30}}) {
        table->Append();
        table->FieldByName(QStringLiteral("Nazwa"))->SetValue(name);
        table->FieldByName(QStringLiteral("Masa"))->SetValue(mass);
        table->Post();
    }
    TPmExpressionEvaluatorPtr evaluator;
    ExpressionEvaluatorEnsure(evaluator, table.get(), QStringLiteral("TextStarts(Nazwa, 'gd') and Masa > 20"), {});
    TPmExpressionEvaluator *prepared = evaluator.get();
    table->First();
    EXPECT_FALSE(evaluator->Evaluate().ToBool());
    EXPECT_EQ(evaluator->DataSource()->RowNumber(), 1);
    table->Next();
    // An evaluator that already exists is kept even though the text differs, so the original
    // expression is still the one evaluated, now true on row 2.
    ExpressionEvaluatorEnsure(evaluator, table.get(), QStringLiteral("false"), {});
    EXPECT_EQ(evaluator.get(), prepared);
    EXPECT_TRUE(evaluator->Evaluate().ToBool());
    EXPECT_EQ(evaluator->DataSource()->RowNumber(), 2);

    // ExpressionPrepare replaces the expression; eoCaseInsensitive makes 'GDAŃSK' equal 'Gdańsk',
    // and sum(Masa) evaluates to Null.
    ExpressionPrepare(table.get(), QStringLiteral("Nazwa = 'GDAŃSK'"), eoCaseInsensitive, evaluator);
    EXPECT_TRUE(evaluator->Evaluate().ToBool());
    ExpressionPrepare(table.get(), QStringLiteral("sum(Masa)"), {}, evaluator);
    EXPECT_TRUE(evaluator->Evaluate().IsNull());
}

// With no dataset, lookups give -1, the row is -1, the type is Unknown and any value is Null.
TEST_F(DataSourceTest, WithoutADataSetEverythingIsEmpty)
{
    IntfPtr<TPmADDataSetExpression> source = ExpressionDataSourceCreate(nullptr);
    EXPECT_EQ(source->VariableIndex(QStringLiteral("Nazwa")), -1);
    EXPECT_EQ(source->RowNumber(), -1);
    EXPECT_EQ(source->VariableType(0), Expr::DataType::Unknown);
    EXPECT_TRUE(source->VariableValue(0).IsNull());
}

// Once the table is freed, the source forgets it, reports row -1 and yields Null. Every message
// recorded must come from that source and be "DataSourceUnprepare".
TEST_F(DataSourceTest, FreedDataSetLeavesNullsAndUnpreparesListeners)
{
    auto table = tableOf({{QStringLiteral("Masa"), ftFloat}});
    table->Append();
    table->FieldByName(QStringLiteral("Masa"))->SetValue(7.0);
    table->Post();
    TPmExpressionEvaluatorPtr evaluator;
    ExpressionPrepare(table.get(), QStringLiteral("Masa"), {}, evaluator);
    TPmADDataSetExpression *source = evaluator->DataSource();
    EXPECT_EQ(evaluator->Evaluate().ToDouble(), 7.0);
    table.reset();
    EXPECT_EQ(source->GetDataSet(), nullptr);
    EXPECT_EQ(source->RowNumber(), -1);
    EXPECT_TRUE(evaluator->Evaluate().IsNull());
    ASSERT_FALSE(m_observer->Sent.isEmpty());
    for (const auto &[notifier, message] : m_observer->Sent) {
        EXPECT_EQ(notifier, source);
        EXPECT_EQ(message, QStringLiteral("DataSourceUnprepare"));
    }
}

TEST_F(DataSourceTest, FreedFieldUnpreparesListenersAndAFreedSourceIsForgotten)
{
    auto table = tableOf({{QStringLiteral("Masa"), ftFloat}, {QStringLiteral("Ilosc"), ftInteger}});
    TPmExpressionEvaluatorPtr evaluator;
    ExpressionPrepare(table.get(), QStringLiteral("Masa > 0"), {}, evaluator);
    TPmExpressionEvaluatorPtr unused;
    // This evaluator is released before the fields go, so only the remaining one's source sends a
    // message, and its dataset stays because only the fields were freed.
    ExpressionPrepare(table.get(), QStringLiteral("Ilosc > 0"), {}, unused);
    unused.reset();
    table->Close(); // frees the fields made from the definitions
    ASSERT_EQ(m_observer->Sent.size(), 1);
    EXPECT_EQ(m_observer->Sent[0].first, evaluator->DataSource());
    EXPECT_EQ(evaluator->DataSource()->GetDataSet(), table.get());
}

struct ConditionCase
{
    const char *name;
    const char *factorType;
    const char *value;
    const char *refusal; // nullptr: the record is posted
};

// Each case gives the factor type, the value and the expected refusal; an empty value is refused
// for an integer.
const ConditionCase ConditionCases[] = {
    {"IntegerAccepted", "integer", "12", nullptr},
    {"IntegerRefused", "integer", "1.5", "Podana wartość musi być poprawną liczbą całkowitą."},
    {"FloatWithPoint", "float", "1.5", nullptr},
    {"FloatWithComma", "float", "1,5", nullptr},
    {"FloatRefused", "float", "1.5x", "Podana wartość musi być poprawną liczbą rzeczywistą."},
    {"EmptyIntegerRefused", "integer", "", "Podana wartość musi być poprawną liczbą całkowitą."},
    {"TextTakesAnything", "string", "abc", nullptr},
};

class ConditionConstraints : public DataSourceTest, public ::testing::WithParamInterface<ConditionCase>
{
};

// The two record constraints of the contract conditions.
TEST_P(ConditionConstraints, CheckTheValueAgainstTheFactorType)
{
    // Each constraint holds trivially for other types, because its first operand is then true; for
    // example, a 'string' row passes both and any value posts.
    auto table = tableOf({{QStringLiteral("wrc_podst_typ"), ftString}, {QStringLiteral("upw_wartosc"), ftString}});
    Expr::RecordConstraints &constraints = Expr::RecordConstraints::Of(*table);
    constraints.Add(QStringLiteral("wrc_podst_typ <> 'integer' or ValidInt(upw_wartosc)"),
                    QStringLiteral("Podana wartość musi być poprawną liczbą całkowitą."));
    constraints.Add(QStringLiteral("wrc_podst_typ <> 'float' or ValidFloat(upw_wartosc)"),
                    QStringLiteral("Podana wartość musi być poprawną liczbą rzeczywistą."));
    table->Append();
    table->FieldByName(QStringLiteral("wrc_podst_typ"))->SetValue(QString::fromUtf8(GetParam().factorType));
    table->FieldByName(QStringLiteral("upw_wartosc"))->SetValue(QString::fromUtf8(GetParam().value));
    if (!GetParam().refusal) {
        table->Post();
        EXPECT_EQ(table->RecordCount(), 1);
        return;
    }
    // A refused record throws ERecordConstraintError with the constraint's message and remains in
    // insert state.
    try {
        table->Post();
        FAIL() << "posted";
    } catch (const Expr::ERecordConstraintError &error) {
        EXPECT_EQ(error.Message(), QString::fromUtf8(GetParam().refusal));
    }
    EXPECT_EQ(table->State(), dsInsert);
}

// The case name becomes the gtest suffix.
INSTANTIATE_TEST_SUITE_P(Cases, ConditionConstraints, ::testing::ValuesIn(ConditionCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

#include "PmADUtilsTest.moc"
