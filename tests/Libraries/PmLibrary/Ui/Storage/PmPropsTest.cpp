/*
 * Tests how published properties of components are written to and read from a store host through
 * entries such as "Settings.Height". TSettingsForm builds a form with a TTestSettings component
 * and a partner widget. Entries binds entry texts to that form's own components, and HostStorage
 * routes a TPropsStorage's reads, writes and erases to one host section. The tests cover the text
 * each property kind is written as, tolerant reading, string lists and collections, entry
 * normalisation, the property-info list, and the warning when a property cannot be set.
 */
#include "UiTestClasses.h"
#include "TestTexts.h"

#include "Ui/Storage/PmFormStore.h"
#include "Ui/Storage/PmProps.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A form holding the settings component and a partner it refers to, with
// every property away from its default.
struct TSettingsForm
{
    QWidget Form;
    TTestSettings *Settings = new TTestSettings(&Form);
    QWidget *Edit = new QWidget(&Form);

    TSettingsForm()
    {
        Form.setObjectName(u("FTest"));
        Settings->setObjectName(u("Settings"));
        Edit->setObjectName(u("Edit1"));
    }

    // Sets every property to a value that differs from its default, so a read that did nothing
    // would show.
    void Fill()
    {
        Settings->SetHeight(120);
        // A value beyond 32 bits, to show the property is written without truncation.
        Settings->SetBig(5000000000);
        Settings->SetLetter(QChar(0x141));
        Settings->SetChecked(true);
        Settings->SetAlign(TTestSettings::alClient);
        Settings->SetBorders(TTestSettings::bLeft | TTestSettings::bBottom);
        Settings->SetRatio(0.1f);
        Settings->SetFactor(1.0 / 3);
        // Built from text with a decimal comma, but written below as 12.5.
        Settings->SetRate(StrToCurr(u("12,5")));
        Settings->SetDay(TDate::FromDate(QDate(2019, 5, 6)));
        Settings->SetCaption(u("  Łódź  "));
        Settings->SetExtra(Variant(u("x")));
        Settings->Lines()->Add(u("a"));
        Settings->Lines()->Add(u(" b "));
        for (const auto &[field, width] : {std::pair{"NR", 40}, std::pair{"NAZWA", 120}}) {
            auto *column = static_cast<TTestColumn *>(Settings->Columns()->Add());
            column->SetFieldName(u(field));
            column->SetWidth(width);
        }
        Settings->Font()->SetSize(10);
        // A reference to another component on the form, written by its object name.
        Settings->SetPartner(Edit);
    }
};

// One "objectName.Property" entry for each published property of the object's class.
QStringList AllProperties(const QObject *object)
{
    QStringList entries;
    for (const TPublishedProperty &property : PublishedProperties(object->metaObject()))
        entries.append(object->objectName() + QLatin1Char('.') + property.Name());
    return entries;
}

// Entries resolved against the form (each form has components of its own).
std::unique_ptr<TPmCompList> Entries(const QWidget &form, const QStringList &texts)
{
    // Each entry is resolved against this form, so the same texts bind to the components of
    // whichever TSettingsForm is passed.
    auto entries = std::make_unique<TPmCompList>();
    entries->SetTexts(texts);
    entries->Resolve(&form);
    return entries;
}

// The callbacks keep a reference to the host, so the host must outlive the storage; every use here
// ends within one statement.
TPropsStorage HostStorage(TPmCustomStoreHost &host, const QString &section)
{
    TPropsStorage storage;
    storage.SetSection(section);
    storage.SetOnReadString([&host](const QString &s, const QString &item, const QString &defaultValue) {
        return host.RestoreString(s, item, defaultValue);
    });
    storage.SetOnWriteString([&host](const QString &s, const QString &item, const QString &value) { host.StoreString(s, item, value); });
    storage.SetOnEraseSection([&host](const QString &s) { host.EraseSection(s); });
    return storage;
}

TEST(PropsStorage, EveryKindIsWrittenAsItsTextAndReadBack)
{
    TSettingsForm saved;
    saved.Fill();
    TPmCustomStoreHost host;
    HostStorage(host, u("FTest")).StoreObjectsProps(&saved.Form, Entries(saved.Form, AllProperties(saved.Settings)).get());

    // Nested font values become FontSize and FontName, the date becomes a day number (43591 for
    // 2019-05-06), and the caption is trimmed. Lines and Columns are written to sections of their
    // own; the main section keeps only Columns.Count.
    EXPECT_EQ(host.ReadSection(u("FTest")),
              QStringList({u("Settings.Height=120"), u("Settings.Big=5000000000"), u("Settings.Letter=Ł"),
                           u("Settings.Checked=True"), u("Settings.Align=alClient"),
                           u("Settings.Borders=[bLeft,bBottom]"), u("Settings.Ratio=0.1"),
                           u("Settings.Factor=0.333333333333333"), u("Settings.Rate=12.5"), u("Settings.Day=43591"),
                           u("Settings.Caption=Łódź"), u("Settings.Extra=x"), u("Settings.Columns.Count=2"),
                           u("Settings.FontSize=10"), u("Settings.FontName=Arial"), u("Settings.Partner=Edit1")}));
    EXPECT_EQ(host.ReadSection(u("FTest.Settings.Lines")), QStringList({u("Count=2"), u("Item0=a"), u("Item1=b")}));
    EXPECT_EQ(host.ReadSection(u("FTest.Settings.Columns")),
              QStringList({u("Item0.FieldName=NR"), u("Item0.Width=40"), u("Item1.FieldName=NAZWA"), u("Item1.Width=120")}));

    TSettingsForm loaded;
    loaded.Settings->SetExtra(Variant(u("y"))); // an empty variant is not read
    HostStorage(host, u("FTest")).LoadObjectsProps(&loaded.Form, Entries(loaded.Form, AllProperties(loaded.Settings)).get());
    const TTestSettings &s = *loaded.Settings;
    EXPECT_EQ(s.Height(), 120);
    EXPECT_EQ(s.Big(), 5000000000);
    EXPECT_EQ(s.Letter(), QChar(0x141));
    EXPECT_TRUE(s.Checked());
    EXPECT_EQ(s.Align(), TTestSettings::alClient);
    EXPECT_EQ(s.Borders(), TTestSettings::bLeft | TTestSettings::bBottom);
    // Compared as float because the property holds a float, not the double that was written.
    EXPECT_FLOAT_EQ(s.Ratio(), 0.1f);
    // The written text keeps 15 significant digits, so the value is only near one third.
    EXPECT_NEAR(s.Factor(), 1.0 / 3, 1e-15);
    EXPECT_EQ(s.Rate(), StrToCurr(u("12,5")));
    EXPECT_EQ(s.Day(), TDate::FromDate(QDate(2019, 5, 6)));
    EXPECT_EQ(s.Caption(), u("Łódź"));
    EXPECT_EQ(VarToStr(s.Extra()), u("x"));
    EXPECT_EQ(s.Lines()->ToStringList(), QStringList({u("a"), u("b")}));
    ASSERT_EQ(s.Columns()->Count(), 2);
    EXPECT_EQ(static_cast<TTestColumn *>(s.Columns()->Items(1))->FieldName(), u("NAZWA"));
    EXPECT_EQ(static_cast<TTestColumn *>(s.Columns()->Items(1))->Width(), 120);
    EXPECT_EQ(s.Font()->Size(), 10);
    // The name resolves to the Edit of the loaded form, not the saved one.
    EXPECT_EQ(s.Partner(), loaded.Edit);
}

struct TReadCase
{
    const char *Name;
    const char *Property;
    // Text to store for the entry, or nullptr to store nothing.
    const char *Stored;
    std::function<void(TTestSettings &)> Prepare;
    std::function<bool(const TTestSettings &)> Expected;
};

class PropsStorageRead : public ::testing::TestWithParam<TReadCase>
{
};

// Whatever the file holds, reading never fails: texts that do not fit leave
// the property as it was, except integers, which read bad text as 0.
TEST_P(PropsStorageRead, TakesWhatFitsAndKeepsTheRest)
{
    const TReadCase &c = GetParam();
    TSettingsForm form;
    // Starting values differ from what each case stores, so a value left unchanged can be told
    // apart.
    form.Settings->SetHeight(7);
    form.Settings->SetAlign(TTestSettings::alTop);
    form.Settings->SetChecked(true);
    form.Settings->SetFactor(2);
    form.Settings->SetLetter(QLatin1Char('X'));
    form.Settings->SetPartner(form.Edit);
    if (c.Prepare)
        c.Prepare(*form.Settings);
    TPmCustomStoreHost host;
    if (c.Stored)
        host.StoreString(u("S"), u("Settings.") + u(c.Property), u(c.Stored));
    HostStorage(host, u("S")).LoadObjectsProps(&form.Form, Entries(form.Form, {u("Settings.") + u(c.Property)}).get());
    EXPECT_TRUE(c.Expected(*form.Settings));
}

// "12a" reads as 0 while a missing entry keeps 7. Enum names and set words match in any case; set
// words are trimmed, and unknown ones are skipped. "yes" reads as true.
const TReadCase ReadCases[] = {
    {"BadInteger", "Height", "12a", nullptr, [](const TTestSettings &s) { return s.Height() == 0; }},
    {"MissingInteger", "Height", nullptr, nullptr, [](const TTestSettings &s) { return s.Height() == 7; }},
    {"UnknownEnumName", "Align", "alBottom", nullptr, [](const TTestSettings &s) { return s.Align() == TTestSettings::alTop; }},
    {"EnumNameInOtherCase", "Align", "ALCLIENT", nullptr, [](const TTestSettings &s) { return s.Align() == TTestSettings::alClient; }},
    {"SetSkipsUnknownWords", "Borders", "[bTop, bogus ,BRIGHT]", nullptr,
     [](const TTestSettings &s) { return s.Borders() == (TTestSettings::bTop | TTestSettings::bRight); }},
    {"EmptySet", "Borders", "[]", [](TTestSettings &s) { s.SetBorders(TTestSettings::bTop); },
     [](const TTestSettings &s) { return s.Borders() == TTestSettings::TBorders(); }},
    {"BooleanWord", "Checked", "yes", nullptr, [](const TTestSettings &s) { return s.Checked(); }},
    {"BooleanFalse", "Checked", "false", nullptr, [](const TTestSettings &s) { return !s.Checked(); }},
    {"BadFloat", "Factor", "abc", nullptr, [](const TTestSettings &s) { return s.Factor() == 2; }},
    {"FloatWithExponent", "Factor", "2.5E-7", nullptr, [](const TTestSettings &s) { return s.Factor() == 2.5e-7; }},
    {"EmptyCharacter", "Letter", "", nullptr, [](const TTestSettings &s) { return s.Letter() == QLatin1Char('X'); }},
    {"TextTrimmed", "Caption", "  spaced  ", nullptr, [](const TTestSettings &s) { return s.Caption() == u("spaced"); }},
    {"NullReference", "Partner", "(null)", nullptr, [](const TTestSettings &s) { return s.Partner() == nullptr; }},
    {"EmptyVariantNotRead", "Extra", "stored", nullptr, [](const TTestSettings &s) { return VarToStr(s.Extra()).isEmpty(); }},
    {"ListWithoutLinesKept", "Lines", nullptr, [](TTestSettings &s) { s.Lines()->Add(u("keep")); },
     [](const TTestSettings &s) { return s.Lines()->ToStringList() == QStringList({u("keep")}); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, PropsStorageRead, ::testing::ValuesIn(ReadCases),
                         [](const ::testing::TestParamInfo<TReadCase> &info) { return std::string(info.param.Name); });

TEST(PropsStorage, AListWithoutLinesWritesOnlyItsCountAndReadsNothing)
{
    TSettingsForm form;
    TPmCustomStoreHost host;
    // A leftover Item0 from before; the write below replaces the whole section, leaving only
    // Count=0.
    host.StoreString(u("S.Settings.Lines"), u("Item0"), u("old"));
    HostStorage(host, u("S")).StoreObjectsProps(&form.Form, Entries(form.Form, {u("Settings.Lines")}).get());
    EXPECT_EQ(host.ReadSection(u("S.Settings.Lines")), QStringList({u("Count=0")}));

    // Reading Count=0 leaves this line in place instead of clearing the list.
    form.Settings->Lines()->Add(u("kept"));
    HostStorage(host, u("S")).LoadObjectsProps(&form.Form, Entries(form.Form, {u("Settings.Lines")}).get());
    EXPECT_EQ(form.Settings->Lines()->ToStringList(), QStringList({u("kept")}));
}

TEST(PropsStorage, ACollectionOfTheStoredSizeIsUpdatedInPlaceAnotherIsRebuilt)
{
    TSettingsForm saved;
    saved.Fill();
    TPmCustomStoreHost host;
    HostStorage(host, u("S")).StoreObjectsProps(&saved.Form, Entries(saved.Form, {u("Settings.Columns")}).get());

    for (const int itemsBefore : {2, 3}) {
        TSettingsForm loaded;
        for (int i = 0; i < itemsBefore; ++i)
            loaded.Settings->Columns()->Add();
        const TCollectionItem *first = loaded.Settings->Columns()->Items(0);
        // The first item's ID tells an update in place (same ID) from a rebuilt collection (new
        // ID).
        const int firstId = first->ID();
        HostStorage(host, u("S")).LoadObjectsProps(&loaded.Form, Entries(loaded.Form, {u("Settings.Columns")}).get());
        ASSERT_EQ(loaded.Settings->Columns()->Count(), 2);
        EXPECT_EQ(loaded.Settings->Columns()->Items(0)->ID() == firstId, itemsBefore == 2) << itemsBefore;
        EXPECT_EQ(static_cast<TTestColumn *>(loaded.Settings->Columns()->Items(0))->FieldName(), u("NR"));
    }
}

struct TEntryCase
{
    const char *Name;
    const char *Entry;
    const char *Normalized; // nullptr: dropped
};

class CompListEntries : public ::testing::TestWithParam<TEntryCase>
{
};

TEST_P(CompListEntries, ResolveAndNormalize)
{
    QWidget form;
    auto *frame = new QWidget(&form);
    frame->setObjectName(u("FrSuma"));
    auto *panel = new TTestPanel(frame);
    panel->setObjectName(u("PDetale"));
    TPmCompList entries;
    entries.SetTexts({u(GetParam().Entry)});
    entries.Resolve(&form);
    // Spaces around the dots are dropped. The frame part keeps its written case, and the component
    // part takes the object's name: " frsuma . pdetale .Height" becomes "frsuma.PDetale.Height".
    entries.Normalize();
    if (GetParam().Normalized) {
        ASSERT_EQ(entries.Count(), 1);
        EXPECT_EQ(entries.Strings(0), u(GetParam().Normalized));
        EXPECT_EQ(entries.Components(0), panel);
    } else {
        EXPECT_EQ(entries.Count(), 0);
    }
}

// An entry is dropped when its component is missing, it has no point, or the property or path
// before it is empty.
const TEntryCase EntryCases[] = {
    {"Direct", "PDetale.Height", "PDetale.Height"},
    {"Path", " frsuma . pdetale .Height", "frsuma.PDetale.Height"},
    {"MissingComponent", "PBrak.Height", nullptr},
    {"NoPoint", "PDetale", nullptr},
    {"NoProperty", "PDetale.", nullptr},
    {"EmptyPath", ".Height", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, CompListEntries, ::testing::ValuesIn(EntryCases),
                         [](const ::testing::TestParamInfo<TEntryCase> &info) { return std::string(info.param.Name); });

TEST(PropInfoList, SortedFoundIgnoringCaseAndIntersected)
{
    TTestSettings settings;
    TPropInfoList all(&settings);
    ASSERT_GT(all.Count(), 2);
    // The list is sorted by name, so Align comes first.
    EXPECT_EQ(all.Get(0)->Name(), u("Align"));
    EXPECT_EQ(all.Find(u("height")), FindPublishedProperty(settings.metaObject(), u"Height"));
    EXPECT_EQ(all.Find(u("Brak")), nullptr);

    TTestFont font;
    TPropInfoList fontProperties(&font);
    // Intersect keeps only names found in both lists.
    all.Intersect(fontProperties);
    EXPECT_EQ(all.Count(), 0); // Size and Name exist only in the font
    // Built from the same font, so intersecting keeps both of its properties.
    TPropInfoList panelProperties(&font);
    panelProperties.Intersect(fontProperties);
    EXPECT_EQ(panelProperties.Count(), 2);
}

} // namespace

namespace {

// The warnings written while it lives.
struct CapturedWarnings
{
    // Saves the handler it replaces and puts it back on destruction.
    CapturedWarnings() { Previous() = qInstallMessageHandler(&Capture); }
    ~CapturedWarnings() { qInstallMessageHandler(Previous()); }

    // Shared by every instance; tests clear it before use.
    static QStringList &Texts()
    {
        static QStringList texts;
        return texts;
    }

private:
    static QtMessageHandler &Previous()
    {
        static QtMessageHandler previous = nullptr;
        return previous;
    }
    // Only warnings are kept; other messages are dropped and not passed to the previous handler.
    static void Capture(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtWarningMsg)
            Texts().append(message);
    }
};

} // namespace

TEST(PropsStorage, APropertyThatCannotBeRestoredKeepsItsValueAndSaysSo)
{
    QWidget form;
    form.setObjectName(u("FTest"));
    auto *panel = new QWidget(&form);
    panel->setObjectName(u("Panel"));
    panel->resize(120, 40);
    TPmCustomStoreHost host;
    // Width is a read-only property of QWidget, so the stored 300 cannot be applied.
    host.StoreString(u("S"), u("Panel.Width"), u("300"));
    CapturedWarnings warnings;
    CapturedWarnings::Texts().clear();

    // Loading does not throw: the width stays 120 and one warning names the property and the
    // object.
    HostStorage(host, u("S")).LoadObjectsProps(&form, Entries(form, {u("Panel.Width")}).get());

    EXPECT_EQ(panel->width(), 120);
    EXPECT_EQ(CapturedWarnings::Texts(),
              QStringList(u("Nie odtworzono własności width obiektu Panel: własność jest tylko do odczytu")));
}
