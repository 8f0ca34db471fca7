/*
 * Exercises the property model over a filled TInspectedSettings object. Each test fills the
 * settings and binds them with SetObject, then finds rows by dotted path through IndexOfPath and
 * reads the value column's display role, check-state role and custom editor roles. Edits go in
 * through setData and are checked twice: once in the model's text and once in the object's own
 * fields. Refused input must raise ErrorOccurred and leave the object's serialized state
 * unchanged. Further tests cover choosing a class for an object property, a reference back to an
 * object above, an object freed outside the model, and registering and unregistering the
 * class-name editor.
 */
#include "Inspector/InspectorEnvironment.h"

#include "Core/PmDxCustomClassProperty.h"
#include "Ui/Inspector/PmPropertyModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

using TEditKind = TPmPropertyModel::TEditKind;

// Every test starts from FillSettings data bound to the model. m_settings is declared before
// m_model, so the model is destroyed first, while the object it shows is still alive.
class PropertyModel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FillSettings(m_settings);
        // SetObject comes after FillSettings so the model starts from the filled values. Later
        // changes made directly to m_settings are followed by Refresh in the tests below.
        m_model.SetObject(&m_settings);
    }

    // Finds a row by its dotted path, such as Rules.1.Amount, and returns the value column of that
    // row. An unknown path is reported as a failure naming the path, and the invalid index is
    // still returned, so the caller's checks fail as well.
    QModelIndex Value(const QString &path) const
    {
        const QModelIndex row = m_model.IndexOfPath(path);
        EXPECT_TRUE(row.isValid()) << path.toStdString();
        return row.siblingAtColumn(TPmPropertyModel::ColValue);
    }
    QString Text(const QString &path) const { return Value(path).data().toString(); }
    QStringList Names(const QString &path) const
    {
        // An empty path means the invisible root, whose children are the top-level properties.
        const QModelIndex parent = path.isEmpty() ? QModelIndex() : m_model.IndexOfPath(path);
        QStringList names;
        // Collects the name column of each child row in model order, so comparisons check order as
        // well as membership.
        for (int row = 0; row < m_model.rowCount(parent); ++row)
            names.append(m_model.index(row, TPmPropertyModel::ColName, parent).data().toString());
        return names;
    }

    TInspectedSettings m_settings;
    TPmPropertyModel m_model;
};

TEST_F(PropertyModel, ListsPublishedPropertiesInOrderWithoutHiddenOnes)
{
    // The tester watches the model's structure for the whole test and reports problems as warnings
    // instead of aborting the test.
    QAbstractItemModelTester tester(&m_model, QAbstractItemModelTester::FailureReportingMode::Warning);
    // Secret is declared hidden, FinderClassName is hidden by the class-name editor's registration.
    EXPECT_EQ(Names(QString()), QStringList({"Count", "Big", "Mark", "Enabled", "Shade", "Features", "Ratio", "Price",
                                             "ValidFrom", "Closing", "Changed", "Title", "Version", "Part", "Finder",
                                             "Rules", "Self"}));
    // A nested object's rows are its own published properties.
    EXPECT_EQ(Names("Part"), QStringList({"Label", "Size"}));
    // A set property has one row per enumerator, whether or not that member is currently in the
    // set.
    EXPECT_EQ(Names("Features"), QStringList({"ftRound", "ftVat", "ftDiscount"}));
    // Collection items are named by index and display name. The second rule has no text, so its
    // class name stands in, and Rules.1 below addresses it by index.
    EXPECT_EQ(Names("Rules"), QStringList({"0 - Pierwsza", "1 - TInspectedRule"}));
    EXPECT_EQ(Names("Rules.1"), QStringList({"Text", "Amount"}));
    // Finder holds a TFastFinder, so its rows include the Speed property of that class.
    EXPECT_EQ(Names("Finder"), QStringList({"Limit", "Speed"}));
}

TEST_F(PropertyModel, ShowsValuesAsTexts)
{
    // Float and Currency use a decimal comma, and dates and times use year-month-day and 24-hour
    // forms. Big holds a value beyond the 32-bit range. Object properties show their class in
    // brackets, except Finder, which shows the display name of its class, and Self, which is unset
    // and shows nothing.
    const QList<std::pair<QString, QString>> shown = {
        {"Count", "3"},
        {"Big", "5000000000"},
        {"Mark", "K"},
        {"Shade", "shDark"},
        {"Features", "[ftRound,ftDiscount]"},
        {"Ratio", "0,25"},
        {"Price", "12,34"},
        {"ValidFrom", "2023-01-02"},
        {"Closing", "16:30:00"},
        {"Changed", "2023-05-06 07:08:09"},
        {"Title", "Taryfa"},
        {"Version", "1.0"},
        {"Part", "(TInspectedPart)"},
        {"Part.Label", "Część"},
        {"Finder", "Szybki"},
        {"Finder.Limit", "9"},
        {"Rules", "(TInspectedRules)"},
        {"Rules.1.Amount", "5"},
        {"Self", ""},
    };
    for (const auto &[path, text] : shown)
        EXPECT_EQ(Text(path), text) << path.toStdString();
    // Booleans and set members are read through CheckStateRole rather than as text.
    EXPECT_EQ(Value("Enabled").data(Qt::CheckStateRole), QVariant(Qt::Checked));
    EXPECT_EQ(Value("Features.ftVat").data(Qt::CheckStateRole), QVariant(Qt::Unchecked));
    EXPECT_EQ(Value("Features.ftDiscount").data(Qt::CheckStateRole), QVariant(Qt::Checked));
}

TEST_F(PropertyModel, OffersTheEditorOfEachKind)
{
    struct TCase
    {
        const char *Path;
        TEditKind Kind;
        QStringList Values;
        int MaxLength;
        bool Dialog;
    };
    // MaxLength 0 means no limit, while Title allows 8 characters and a collection item's Text
    // allows 12. Version, which refuses setData later, and container rows such as Features, Part
    // and Rules.0 get the None kind. Rules is a Text kind with a dialog button.
    const TCase cases[] = {
        {"Count", TEditKind::Text, {}, 0, false},
        {"Title", TEditKind::Text, {}, 8, false},
        {"Rules.0.Text", TEditKind::Text, {}, 12, false},
        {"Version", TEditKind::None, {}, 0, false},
        {"Enabled", TEditKind::Check, {}, 0, false},
        {"Features", TEditKind::None, {}, 0, false},
        {"Features.ftVat", TEditKind::Check, {}, 0, false},
        {"Shade", TEditKind::Choice, {"shLight", "shDark", "shNone"}, 0, false},
        {"Finder", TEditKind::Choice, {"Szybki", "TInspectedFinder", "Wolny"}, 0, false},
        {"Part", TEditKind::None, {}, 0, false},
        {"Rules", TEditKind::Text, {}, 0, true},
        {"Rules.0", TEditKind::None, {}, 0, false},
    };
    for (const TCase &c : cases) {
        const QModelIndex value = Value(c.Path);
        EXPECT_EQ(TEditKind(value.data(TPmPropertyModel::EditKindRole).toInt()), c.Kind) << c.Path;
        EXPECT_EQ(value.data(TPmPropertyModel::ValuesRole).toStringList(), c.Values) << c.Path;
        EXPECT_EQ(value.data(TPmPropertyModel::MaxLengthRole).toInt(), c.MaxLength) << c.Path;
        EXPECT_EQ(value.data(TPmPropertyModel::DialogRole).toBool(), c.Dialog) << c.Path;
        // Only Text and Choice rows are editable as text. Check rows are user-checkable instead,
        // so a row is never both.
        EXPECT_EQ(m_model.flags(value).testFlag(Qt::ItemIsEditable),
                  c.Kind == TEditKind::Text || c.Kind == TEditKind::Choice)
            << c.Path;
        EXPECT_EQ(m_model.flags(value).testFlag(Qt::ItemIsUserCheckable), c.Kind == TEditKind::Check) << c.Path;
    }
}

// Input goes to setData as text, Shown is the text the model must show afterwards, and Written
// checks the field on the object itself.
struct TEditCase
{
    const char *Name;
    const char *Path;
    const char *Input;
    const char *Shown;
    std::function<bool(const TInspectedSettings &)> Written;
};

class PropertyModelEdit : public PropertyModel, public ::testing::WithParamInterface<TEditCase>
{
};

TEST_P(PropertyModelEdit, WritesThroughTheSetter)
{
    const TEditCase &c = GetParam();
    QSignalSpy errors(&m_model, &TPmPropertyModel::ErrorOccurred);
    // setData uses the default EditRole, the same path a text editor uses.
    ASSERT_TRUE(m_model.setData(Value(c.Path), QString::fromUtf8(c.Input)));
    EXPECT_EQ(Text(c.Path), QString::fromUtf8(c.Shown));
    EXPECT_TRUE(c.Written(m_settings));
    EXPECT_EQ(errors.count(), 0);
}

// ' 42 ' is trimmed to 42. Currency keeps four decimals, so 99999999999,9999 is stored raw as
// 999999999999999. An empty date clears the field, and a date and time without seconds is shown
// with :00. Title is cut to 8 characters, and the 13-character rule text loses its last character
// to the 12-character limit.
const TEditCase EditCases[] = {
    {"Integer", "Count", " 42 ", "42", [](const TInspectedSettings &s) { return s.m_count == 42; }},
    {"Int64", "Big", "-9000000000", "-9000000000", [](const TInspectedSettings &s) { return s.m_big == -9000000000; }},
    {"Char", "Mark", "Ż", "Ż", [](const TInspectedSettings &s) { return s.m_mark == QChar(0x17B); }},
    {"Enumeration", "Shade", "shNone", "shNone",
     [](const TInspectedSettings &s) { return s.m_shade == TInspectedSettings::shNone; }},
    {"Float", "Ratio", "1,5", "1,5", [](const TInspectedSettings &s) { return s.m_ratio == 1.5; }},
    {"Currency", "Price", "99999999999,9999", "99999999999,9999",
     [](const TInspectedSettings &s) { return s.m_price.Raw() == 999999999999999; }},
    {"Date", "ValidFrom", "2024-02-29", "2024-02-29",
     [](const TInspectedSettings &s) { return s.m_validFrom.ToDate() == QDate(2024, 2, 29); }},
    {"EmptyDate", "ValidFrom", "", "", [](const TInspectedSettings &s) { return s.m_validFrom.IsEmpty(); }},
    {"Time", "Closing", "23:59:58", "23:59:58",
     [](const TInspectedSettings &s) { return s.m_closing.ToTime() == QTime(23, 59, 58); }},
    {"DateTime", "Changed", "2024-03-01 10:30", "2024-03-01 10:30:00",
     [](const TInspectedSettings &s) { return s.m_changed.ToDateTime() == QDateTime(QDate(2024, 3, 1), QTime(10, 30)); }},
    {"TextCutToMaxLength", "Title", "Przewozowa", "Przewozo",
     [](const TInspectedSettings &s) { return s.m_title == QStringLiteral("Przewozo"); }},
    {"NestedObject", "Part.Size", "7", "7", [](const TInspectedSettings &s) { return s.Part()->m_size == 7; }},
    {"ChosenObjectsProperty", "Finder.Limit", "11", "11", [](const TInspectedSettings &s) { return s.Finder()->m_limit == 11; }},
    {"CollectionItem", "Rules.1.Text", "Druga reguła!", "Druga reguła",
     [](const TInspectedSettings &s) { return s.Rules()->Items(1)->m_text == QStringLiteral("Druga reguła"); }},
};

// Each instance is named after its case's Name field.
INSTANTIATE_TEST_SUITE_P(Kinds, PropertyModelEdit, ::testing::ValuesIn(EditCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST_F(PropertyModel, RefusesBadTextsLeavingTheObject)
{
    // 99999999999 is beyond the integer range and is refused like text. Ratio refuses a decimal
    // point because a comma is expected. Finder refuses both a class that does not derive from
    // TInspectedFinder and an unknown class name.
    const QList<std::tuple<QString, QString, QString>> refused = {
        {"Count", "abc", "'abc' nie jest prawidłową wartością typu liczbowego"},
        {"Count", "99999999999", "'99999999999' nie jest prawidłową wartością typu liczbowego"},
        {"Mark", "XY", "Wprowadzono nieprawidłową wartość.  Proszę wcisnąć Esc aby anulować zmiany."},
        {"Shade", "shPurple", "'shPurple' nie jest prawidłową wartością typu TShade"},
        {"Ratio", "1.5", "'1.5' nie jest prawidłową wartością typu rzeczywistego"},
        {"Price", "12,3,4", "'12,3,4' nie jest prawidłową wartością typu rzeczywistego"},
        {"ValidFrom", "2023-02-29", "'2023-02-29' nie jest prawidłową wartością daty"},
        {"Finder", "TInspectedPart", "Klasa: TInspectedPart nie dziedziczy po klasie TInspectedFinder"},
        {"Finder", "TNieMa", "Class TNieMa not found"},
    };
    // The serialized state before the loop is compared after it, to show that no refused text
    // changed any field.
    const QByteArray before = StateOf(&m_settings);
    QSignalSpy errors(&m_model, &TPmPropertyModel::ErrorOccurred);
    for (const auto &[path, input, message] : refused) {
        EXPECT_FALSE(m_model.setData(Value(path), input)) << path.toStdString();
        ASSERT_FALSE(errors.isEmpty());
        // takeFirst consumes the error signal, so the next case is checked against its own
        // message.
        EXPECT_EQ(errors.takeFirst().at(0).toString(), message) << path.toStdString();
    }
    EXPECT_EQ(StateOf(&m_settings), before);
    // Version refuses any text, and Enabled refuses text through EditRole, since it changes only
    // through CheckStateRole.
    EXPECT_FALSE(m_model.setData(Value("Version"), QStringLiteral("2.0")));
    EXPECT_FALSE(m_model.setData(Value("Enabled"), QStringLiteral("False")));
}

TEST_F(PropertyModel, ChecksBooleansAndSetMembers)
{
    // Unchecking writes false to the Boolean field.
    ASSERT_TRUE(m_model.setData(Value("Enabled"), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(m_settings.m_enabled);
    // Set members toggle single bits. Starting from ftRound and ftDiscount, adding ftVat and
    // removing ftRound leaves ftVat and ftDiscount, and the parent row's text is rebuilt in
    // declaration order.
    ASSERT_TRUE(m_model.setData(Value("Features.ftVat"), Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(m_model.setData(Value("Features.ftRound"), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(m_settings.m_features, TInspectedSettings::ftVat | TInspectedSettings::ftDiscount);
    EXPECT_EQ(Text("Features"), QStringLiteral("[ftVat,ftDiscount]"));
}

TEST_F(PropertyModel, ChoosingAClassRecreatesTheObjectAndItsRows)
{
    QSignalSpy replaced(&m_model, &TPmPropertyModel::ObjectsReplaced);
    // Each choice is given as a display name or a class name. It replaces the Finder with a new
    // instance of that class, rebuilds the Finder rows to that class's properties and emits
    // ObjectsReplaced once, so three choices give three signals.
    const QList<std::tuple<QString, const QMetaObject *, QStringList>> choices = {
        {"Wolny", &TSlowFinder::staticMetaObject, {"Limit", "Patience"}},
        {"TInspectedFinder", &TInspectedFinder::staticMetaObject, {"Limit"}},
        // A class name of the list is taken as well as its display name.
        {"TFastFinder", &TFastFinder::staticMetaObject, {"Limit", "Speed"}},
    };
    for (const auto &[choice, cls, rows] : choices) {
        ASSERT_TRUE(m_model.setData(Value("Finder"), choice)) << choice.toStdString();
        ASSERT_TRUE(m_settings.Finder());
        EXPECT_EQ(m_settings.Finder()->metaObject(), cls);
        EXPECT_EQ(Names("Finder"), rows);
    }
    // The last choice restores TFastFinder, whose display name is the shown text.
    EXPECT_EQ(Text("Finder"), QStringLiteral("Szybki"));
    EXPECT_EQ(replaced.count(), 3);
    // The rebuilt rows write to the new object: Speed exists only on TFastFinder and receives 2.5.
    ASSERT_TRUE(m_model.setData(Value("Finder.Speed"), QStringLiteral("2,5")));
    EXPECT_EQ(static_cast<TFastFinder *>(m_settings.Finder())->m_speed, 2.5);
}

TEST_F(PropertyModel, AReferenceBackToAnObjectAboveIsNotExpanded)
{
    // Self is set outside the model, so Refresh is needed before its row reflects it.
    m_settings.SetSelf(&m_settings);
    m_model.Refresh();
    // A reference back to the inspected object shows its class but no child rows, so the rows do
    // not nest without end.
    EXPECT_EQ(Text("Self"), QStringLiteral("(TInspectedSettings)"));
    EXPECT_EQ(m_model.rowCount(m_model.IndexOfPath("Self")), 0);
}

TEST_F(PropertyModel, AnObjectFreedElsewhereLeavesItsRowsEmpty)
{
    const QModelIndex limit = Value("Finder.Limit");
    // Clearing the class name frees the Finder outside the model. The index taken earlier then has
    // no data and refuses edits until Refresh drops the Finder's rows and text.
    m_settings.SetFinderClassName(QString());
    EXPECT_FALSE(limit.data().isValid());
    EXPECT_FALSE(m_model.setData(limit, QStringLiteral("3")));
    m_model.Refresh();
    EXPECT_EQ(m_model.rowCount(m_model.IndexOfPath("Finder")), 0);
    EXPECT_EQ(Text("Finder"), QString());
}

TEST(PropertyModelRegistration, UnregisteringTheClassNameEditorShowsTheTextPropertyAgain)
{
    TInspectedSettings settings;
    TStringList others;
    // Registers a class-name editor with Title as the name property for Part, limited to
    // TInspectedPart and its descendants. The others list identifies the registration for removal.
    RegisterSelectedClassPropertyEditor(&TInspectedSettings::staticMetaObject, QStringLiteral("Title"),
                                        QStringLiteral("Part"), {}, &others, &TInspectedPart::staticMetaObject);
    TPmPropertyModel model;
    model.SetObject(&settings);
    // The registered name property is hidden, and Part becomes a Choice.
    EXPECT_FALSE(model.IndexOfPath("Title").isValid());
    EXPECT_EQ(TEditKind(model.IndexOfPath("Part").siblingAtColumn(1).data(TPmPropertyModel::EditKindRole).toInt()),
              TEditKind::Choice);
    // Unregistering with the same list restores Title and the None kind after Refresh. The
    // FinderClassName registration made by the test environment stays in effect, so that property
    // remains hidden.
    UnregisterSelectedClassPropertyEditor(&others);
    model.Refresh();
    EXPECT_TRUE(model.IndexOfPath("Title").isValid());
    EXPECT_EQ(TEditKind(model.IndexOfPath("Part").siblingAtColumn(1).data(TPmPropertyModel::EditKindRole).toInt()),
              TEditKind::None);
    EXPECT_FALSE(model.IndexOfPath("FinderClassName").isValid());
}

} // namespace
