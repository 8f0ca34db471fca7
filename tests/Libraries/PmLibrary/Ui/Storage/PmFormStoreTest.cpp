/*
 * Tests the form placement stores, their in-memory store host and the INI-file application storage
 * on screens the tests choose. TScreenStore replaces the reported screen, so placement keys depend
 * on a fixed size and density. TTestForm can refuse to close, and TResultsForm ties a form, a
 * panel and a store to one per-user file. Case tables drive placement restore, save timing,
 * section name patterns and path-to-section mapping. Single tests cover MDI documents, dropped
 * entries, links and events, the host's sections and read/write events, and moving folders in the
 * file.
 */
#include "UiTestClasses.h"
#include "TestTexts.h"

#include "Rtl/Exceptions.h"
#include "Ui/Storage/PmAppStorage.h"
#include "Ui/Application/PmApplication.h"
#include "Ui/Storage/PmFormStorage.h"
#include "Ui/Storage/PmFormStore.h"
#include "Ui/Controls/ZmForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns the file's whole content decoded as UTF-8, or an empty string when it cannot be opened,
// so a file never written compares equal to an empty text.
QString FileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A store on a screen the test chooses.
template <class Store>
class TScreenStore : public Store
{
public:
    using Store::Store;
    // Width, height and pixels per inch; tests set it before showing the form, which is when these
    // tests check the restored placement.
    TPmScreenInfo Screen{1920, 1080, 96};

protected:
    TPmScreenInfo ScreenInfo() const override { return Screen; }
};

// A form that may refuse to close.
class TTestForm : public TZmiennyForm
{
public:
    bool MayClose = true;

protected:
    // Ignoring the event makes QWidget::close return false and leaves the form open, which the
    // life cases use to test a refused close.
    void closeEvent(QCloseEvent *event) override { event->setAccepted(MayClose); }
};

// A form of the results window: a panel whose height is stored, and the
// store on the per-user settings file.
struct TResultsForm
{
    // Members are initialised in declaration order, so Form exists before Panel and Store are
    // created with it as owner.
    TTestForm *Form = new TTestForm;
    TTestPanel *Panel = new TTestPanel(Form);
    TScreenStore<TPmFormStorage> *Store = new TScreenStore<TPmFormStorage>(Form);

    TResultsForm(TPmAppIniFileStorage *storage, TPmScreenInfo screen)
    {
        Form->setObjectName(u("fObliczeniaWyniki"));
        Panel->setObjectName(u("PWynikiBledy"));
        Store->SetAppStoragePath(u("Obliczenia\\Wyniki\\"));
        Store->SetAppStorage(storage);
        // PBrak names no component on the form, so the file written below holds only
        // PWynikiBledy.Height.
        Store->StoredProps()->SetTexts({u("PWynikiBledy.Height"), u("PBrak.Height")});
        Store->Screen = screen;
    }
    // Only the form is deleted; the panel and store go with it as its children.
    ~TResultsForm() { delete Form; }
};

TEST(FormStorage, ClosingWritesTheWholeSectionOnceAndAnotherScreenReadsItBack)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u("FrachtomatTT.ini"));
    {
        // The inner scope ends the form and storage before the file is checked, so the test sees
        // what the close wrote.
        TPmAppIniFileStorage storage;
        storage.SetFileName(path);
        storage.WriteString(u("Inne\\Klucz"), u("zostaje"));
        TResultsForm saved(&storage, {1920, 1080, 96});
        saved.Form->setGeometry(100, 50, 400, 300);
        saved.Form->show();
        saved.Panel->SetHeight(77);
        ASSERT_TRUE(saved.Form->close());
    }
    // NormPos holds left, top, right and bottom: geometry (100, 50, 400, 300) gives 100+400=500
    // and 50+300=350. Each placement value is written under the key with the screen size and again
    // under the plain key, and the Inne entry written earlier stays in the file.
    EXPECT_EQ(FileText(path), u("[Inne]\n"
                                "Klucz=zostaje\n"
                                "\n"
                                "[Obliczenia\\Wyniki]\n"
                                "PWynikiBledy.Height=77\n"
                                "Flags=0\n"
                                "ShowCmd=1\n"
                                "PixelsPerInch=96\n"
                                "MinMaxPos(1920x1080)=-1,-1,-1,-1\n"
                                "MinMaxPos=-1,-1,-1,-1\n"
                                "NormPos(1920x1080)=100,50,500,350\n"
                                "NormPos=100,50,500,350\n"
                                "Visible=0\n"));

    TPmAppIniFileStorage storage;
    storage.SetFileName(path);
    // Stored keys carry only 1920x1080, so on 1280x1024 at the same density the plain NormPos
    // applies and gives back 400x300 at (100, 50).
    TResultsForm restored(&storage, {1280, 1024, 96});
    restored.Form->show();
    EXPECT_EQ(restored.Form->geometry(), QRect(100, 50, 400, 300));
    EXPECT_EQ(restored.Panel->height(), 77);
    EXPECT_FALSE(restored.Form->isMaximized());
}

TEST(FormStorage, AFileThatCannotBeWrittenIsReportedAndTheFormStillCloses)
{
    QTemporaryDir folder;
    // The subfolder is never created, so the file cannot be written when the form closes.
    const QString path = folder.filePath(u("brak/FrachtomatTT.ini"));
    TPmAppIniFileStorage storage;
    storage.SetFileName(path);
    QStringList reported;
    // Errors go to the application exception handler; the test collects them and restores the
    // previous handler before its checks, so later tests keep it.
    const TApplicationExceptionHandler previous = ApplicationExceptionHandler();
    SetApplicationExceptionHandler([&](QObject *, const std::exception &error) { reported.append(u(error.what())); });
    {
        TResultsForm form(&storage, {1920, 1080, 96});
        form.Form->show();
        EXPECT_TRUE(form.Form->close());
        EXPECT_TRUE(form.Form->isHidden());
    }
    SetApplicationExceptionHandler(previous);
    EXPECT_EQ(reported, QStringList({u("Nie można utworzyć pliku: ") + path}));
    EXPECT_EQ(storage.ReadString(u("Obliczenia\\Wyniki\\Visible"), u("none")), u("0")); // kept for the next write
}

struct TScreenCase
{
    const char *Name;
    TPmScreenInfo Screen;
    // Sets fpSkipDefaultPos, which makes the store ignore the plain keys on another screen size.
    bool SkipDefaultPos;
    // Fixes the form at 200x100, so only the stored position can apply.
    bool FixedSize;
    // ShowCmd to store, or nullptr to store none.
    const char *ShowCmd;
    QRect Expected; // normal geometry after the restore
    bool Maximized;
};

class FormStorePlacement : public ::testing::TestWithParam<TScreenCase>
{
};

// Saved at 1920x1080 and 96 pixels per inch: the keys with the screen size
// first, the plain keys for other sizes, nothing at another density; the
// window state follows ShowCmd on every screen.
TEST_P(FormStorePlacement, RestoresWhatFitsTheScreen)
{
    const TScreenCase &c = GetParam();
    TPmCustomStoreHost host;
    host.StoreString(u("FMain"), u("PixelsPerInch"), u("96"));
    // The screen-size key (10, 20, 310, 220) gives 300x200 at (10, 20); the plain key (30, 40,
    // 330, 240) gives 300x200 at (30, 40), so each case shows which key was used.
    host.StoreString(u("FMain"), u("NormPos(1920x1080)"), u("10,20,310,220"));
    host.StoreString(u("FMain"), u("NormPos"), u("30,40,330,240"));
    host.StoreString(u("FMain"), u("MinMaxPos"), u("-1,-1,-1,-1"));
    if (c.ShowCmd)
        host.StoreString(u("FMain"), u("ShowCmd"), u(c.ShowCmd));
    QWidget form;
    form.setObjectName(u("FMain"));
    // The store has the stack form as owner and goes with it.
    auto *store = new TScreenStore<TPmFormStore>(&form);
    store->SetStoreHost(&host);
    store->Screen = c.Screen;
    if (c.SkipDefaultPos)
        store->SetOptions(store->Options() | fpSkipDefaultPos);
    // The geometry kept when no stored position applies, as in the skipping and other-density
    // cases.
    form.setGeometry(5, 6, 200, 100);
    if (c.FixedSize)
        form.setFixedSize(200, 100);
    // Showing the form triggers the restore, so the checks follow at once.
    form.show();
    EXPECT_EQ(form.normalGeometry(), c.Expected);
    EXPECT_EQ(form.isMaximized(), c.Maximized);
}

// Density 120 differs from the stored 96, so no position is read there, yet ShowCmd 3 still
// maximises. ShowCmd 4 and a missing ShowCmd leave the form normal.
const TScreenCase ScreenCases[] = {
    {"SameScreen", {1920, 1080, 96}, false, false, "1", QRect(10, 20, 300, 200), false},
    {"OtherSizeTakesPlainKeys", {1280, 1024, 96}, false, false, "1", QRect(30, 40, 300, 200), false},
    {"OtherSizeSkippingPlainKeys", {1280, 1024, 96}, true, false, "1", QRect(5, 6, 200, 100), false},
    {"OtherDensityKeepsPositionNotState", {1920, 1080, 120}, false, false, "3", QRect(5, 6, 200, 100), true},
    {"FixedSizeKeepsItsSize", {1920, 1080, 96}, false, true, "1", QRect(10, 20, 200, 100), false},
    {"Maximized", {1920, 1080, 96}, false, false, "3", QRect(10, 20, 300, 200), true},
    {"UnknownShowCmdKeepsNormal", {1920, 1080, 96}, false, false, "4", QRect(10, 20, 300, 200), false},
    {"NoShowCmd", {1920, 1080, 96}, false, false, nullptr, QRect(10, 20, 300, 200), false},
};

// The case name becomes the test name, so each Name must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FormStorePlacement, ::testing::ValuesIn(ScreenCases),
                         [](const ::testing::TestParamInfo<TScreenCase> &info) { return std::string(info.param.Name); });

struct TLifeCase
{
    const char *Name;
    // Whether the form is shown, which is when the store restores.
    bool Show;
    bool MayClose;
    bool Close;
    const char *Visible; // nullptr: nothing written
};

class FormStoreLife : public ::testing::TestWithParam<TLifeCase>
{
};

// Saved when the form closes (Visible 0) or, not closed, when it goes
// (Visible 1); never before it was restored, never when it refuses to close.
TEST_P(FormStoreLife, SavesOnCloseOrDestruction)
{
    const TLifeCase &c = GetParam();
    TPmCustomStoreHost host;
    // Made on the heap because the test deletes it itself to trigger the save on destruction.
    auto *form = new TTestForm;
    form->setObjectName(u("FNotatnik"));
    form->MayClose = c.MayClose;
    auto *store = new TPmFormStore(form);
    store->SetStoreHost(&host);
    if (c.Show)
        form->show();
    if (c.Close) {
        EXPECT_EQ(form->close(), c.MayClose);
    }
    // Read before deleting the form, to tell what the close wrote from what the destruction wrote.
    const QString afterClose = host.RestoreString(u("FNotatnik"), u("Visible"), u("none"));
    delete form;
    const QString visible = host.RestoreString(u("FNotatnik"), u("Visible"), u("none"));
    EXPECT_EQ(visible, c.Visible ? u(c.Visible) : u("none"));
    // Only a close that succeeded has its own write to check.
    if (c.Close && c.MayClose) {
        EXPECT_EQ(afterClose, u("0"));
    }
}

// A refused close writes nothing, and the later destruction writes 1. A form never shown is never
// restored, so nothing is written at all.
const TLifeCase LifeCases[] = {
    {"Closed", true, true, true, "0"},
    {"DestroyedOpen", true, true, false, "1"},
    {"CloseRefusedThenDestroyed", true, false, true, "1"},
    {"NeverShown", false, true, false, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, FormStoreLife, ::testing::ValuesIn(LifeCases),
                         [](const ::testing::TestParamInfo<TLifeCase> &info) { return std::string(info.param.Name); });

struct TSectionCase
{
    const char *Name;
    // Whether the store belongs to the frame FrSuma instead of the form.
    bool OnFrame;
    // Whether the store is a TPmFormStorage rather than a plain TPmFormStore.
    bool Storage;
    const char *Section;
    const char *Resolved;
    // The expected IsSectionStored result.
    bool Stored;
};

class FormStoreSection : public ::testing::TestWithParam<TSectionCase>
{
};

TEST_P(FormStoreSection, ResolvesTheNames)
{
    const TSectionCase &c = GetParam();
    QWidget form;
    form.setObjectName(u("FMain"));
    auto *frame = new QWidget(&form);
    frame->setObjectName(u("FrSuma"));
    QWidget *owner = c.OnFrame ? frame : &form;
    TPmFormStore *store = c.Storage ? new TPmFormStorage(owner) : new TPmFormStore(owner);
    store->SetSection(u(c.Section));
    EXPECT_EQ(store->ResolvedSection(), u(c.Resolved));
    EXPECT_EQ(store->IsSectionStored(), c.Stored);
    // A store on the form defaults to state and position; a store on a frame defaults to no
    // options.
    EXPECT_EQ(store->Options(), c.OnFrame ? TPmPlaceOptions() : (fpState | fpPosition));
}

// Patterns match in any case. On a frame, %FORM_NAME% still gives the top form FMain while
// %OWNER_NAME% gives the frame. Only the bare %FORM_NAME% reports the section as not stored.
const TSectionCase SectionCases[] = {
    {"FormName", false, false, "%FORM_NAME%", "FMain", false},
    {"FormNameAnyCase", false, false, "%form_name%", "FMain", false},
    {"FormOfAFrame", true, false, "%FORM_NAME%", "FMain", false},
    {"OwnerOfAFrame", true, false, "%OWNER_NAME%", "FrSuma", true},
    {"Plain", false, false, "Main", "Main", true},
    {"PathWithForm", false, true, "%FORM_NAME%\\", "FMain\\", true},
    {"PathWithOwner", true, true, "Okna\\%owner_name%_grid", "Okna\\FrSuma_grid", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, FormStoreSection, ::testing::ValuesIn(SectionCases),
                         [](const ::testing::TestParamInfo<TSectionCase> &info) { return std::string(info.param.Name); });

// The documents of a frame shown maximised share that mode: a document left
// behind another (which the document area shows in its normal size) and
// closed is stored maximised, and comes back so.
TEST(FormStore, ADocumentBehindAMaximisedOneIsStoredMaximised)
{
    // As the program's storage: a form with nothing stored keeps its state.
    class TDocumentStore : public TPmFormStore
    {
    public:
        using TPmFormStore::TPmFormStore;

    protected:
        bool DefaultStateApplied() const override { return false; }
    };
    TPmCustomStoreHost host;
    QMainWindow frame;
    // setCentralWidget hands the area to the main window, which deletes it.
    auto *area = new QMdiArea;
    frame.setCentralWidget(area);
    frame.resize(800, 600);
    frame.show();
    // Each document gets its own store on the shared host, is shown maximised and made active, and
    // processEvents lets the area apply the change.
    const auto open = [&](const char *name) {
        auto *form = new QWidget;
        form->setObjectName(u(name));
        (new TDocumentStore(form))->SetStoreHost(&host);
        QMdiSubWindow *document = area->addSubWindow(form, Qt::SubWindow | Qt::FramelessWindowHint);
        // Closing the sub-window destroys it with the form and store inside, so the close is what
        // makes the store save.
        document->setAttribute(Qt::WA_DeleteOnClose);
        document->showMaximized();
        area->setActiveSubWindow(document);
        QApplication::processEvents();
        return document;
    };
    QMdiSubWindow *first = open("FPierwszy");
    open("FDrugi");
    // Once a second maximised document is active, the area shows the first at normal size; the
    // test needs that before closing it.
    ASSERT_FALSE(first->isMaximized());
    first->close();
    QApplication::processEvents();
    // ShowCmd 3 is the maximised state, stored although the document was shown normal when it
    // closed.
    EXPECT_EQ(host.RestoreString(u("FPierwszy"), u("ShowCmd"), QString()), u("3"));

    // Reopening under the same name reads back the entry written on close.
    QMdiSubWindow *again = open("FPierwszy");
    EXPECT_TRUE(again->isMaximized());
}

TEST(FormStore, AnEntryWithoutItsComponentIsDroppedAndNeverWritten)
{
    TPmCustomStoreHost host;
    QWidget form;
    form.setObjectName(u("FNotatnik"));
    auto *panel = new TTestPanel(&form);
    panel->setObjectName(u("pnlDetails"));
    panel->SetHeight(33);
    TPmFormStore store(&form);
    store.SetStoreHost(&host);
    // aBrak names no component on this form.
    store.StoredProps()->SetTexts({u("pnlDetails.Height"), u("aBrak.Checked")});
    // Loading resolves the entries and drops the one whose component is missing.
    store.Loaded();
    EXPECT_EQ(store.StoredProps()->Texts(), QStringList({u("pnlDetails.Height")}));
    store.SetActive(false);
    store.SaveFormPlacement();
    // The property entry comes before the placement keys, so the first line of the section is
    // enough.
    EXPECT_EQ(host.ReadSection(u("FNotatnik")).mid(0, 1), QStringList({u("pnlDetails.Height=33")}));
    EXPECT_EQ(host.RestoreString(u("FNotatnik"), u("aBrak.Checked"), u("none")), u("none"));
}

// Counts how often the store asks the link to load and save.
class TCountingLink : public TPmFormStoreLink
{
public:
    int Loads = 0;
    int Saves = 0;
    void LoadPlacement() override { ++Loads; }
    void SavePlacement() override { ++Saves; }
};

TEST(FormStore, LinksAreToldAndEventsFireUntilTheStoreGoes)
{
    TPmCustomStoreHost host;
    TCountingLink link;
    QStringList events;
    {
        QWidget form;
        // Declared after the form, so it is destroyed first while the form still exists.
        TPmFormStore store(&form);
        store.SetStoreHost(&host);
        link.SetStore(&store);
        store.SetOnRestorePlacement([&](TObject *) { events.append(u("restore")); });
        store.SetOnSavePlacement([&](TObject *) { events.append(u("save")); });
        store.SaveFormPlacement(); // not restored yet: nothing
        store.RestoreFormPlacement();
        store.SaveFormPlacement();
    }
    EXPECT_EQ(events, QStringList({u("restore"), u("save")}));
    EXPECT_EQ(link.Loads, 1);
    EXPECT_EQ(link.Saves, 1);
    // Destroying the store detaches the link.
    EXPECT_EQ(link.Store(), nullptr);
}

TEST(StoreHost, KeepsSectionsAndHandsThemToItsEvents)
{
    TPmCustomStoreHost host;
    host.StoreString(u("A"), u("x"), u("1"));
    host.StoreInteger(u("a"), u("X"), 2); // sections ignore case, idents do not
    host.StoreString(u("B"), u("y"), u("zły"));
    host.StoreString(u("A"), u("x"), u("3"));
    // Overwriting x keeps its place in the section, before X.
    EXPECT_EQ(host.ReadSection(u("A")), QStringList({u("x=3"), u("X=2")}));
    // Section names ignore case; a section that does not exist counts as -1.
    EXPECT_EQ(host.CountInSection(u("b")), 1);
    EXPECT_EQ(host.CountInSection(u("C")), -1);
    EXPECT_EQ(host.RestoreInteger(u("A"), u("X"), 0), 2);
    EXPECT_EQ(host.RestoreInteger(u("A"), u("brak"), 5), 5);
    // A missing key returns the default, but text that is not an integer throws.
    EXPECT_THROW(host.RestoreInteger(u("B"), u("y"), 0), EConvertError);

    QStringList saved;
    host.SetOnSaveInit([&](TObject *) { saved.append(u("init")); });
    host.SetOnSaveRec([&](TObject *, const QString &s, const QString &i, const QString &v) { saved.append(s + u("/") + i + u("=") + v); });
    host.SetOnSaveEnd([&](TObject *, bool withError) { saved.append(withError ? u("error") : u("end")); });
    // One init event, one event per record, then an end event without error.
    host.WriteData();
    EXPECT_EQ(saved, QStringList({u("init"), u("B/y=zły"), u("A/X=2"), u("A/x=3"), u("end")}));
    host.WriteData(); // nothing changed since
    EXPECT_EQ(saved.size(), 5);

    TPmCustomStoreHost read;
    int next = 0;
    const QStringList records = {u("S"), u("k"), u("v"), u("T"), u("m"), u("w")};
    // Reading stops when a handler sets eof, so the init handler clears it to start.
    read.SetOnReadInit([](TObject *, bool &eof) { eof = false; });
    // Each record takes three strings in order. With six strings, eof is set once next reaches 6,
    // giving two records.
    read.SetOnReadRec([&](TObject *, QString &s, QString &i, QString &v, bool &eof) {
        s = records.at(next++);
        i = records.at(next++);
        v = records.at(next++);
        eof = next == records.size();
    });
    bool ended = false;
    read.SetOnReadEnd([&](TObject *) { ended = true; });
    read.ReadData();
    EXPECT_TRUE(ended);
    EXPECT_EQ(read.ReadSection(u("T")), QStringList({u("m=w")}));
    // Filling the host by ReadData marks it changed.
    EXPECT_TRUE(read.Changed());

    TPmFormStore store;
    store.SetStoreHost(&read);
    store.SetSection(u("S"));
    store.DoWriteBoolean(u("b"), true);
    // The date keeps only its whole days: 43591.75 is written as 43591 and read back as
    // TDateTime(43591).
    store.DoWriteDate(u("d"), TDateTime(43591.75));
    EXPECT_EQ(store.DoReadSection(), QStringList({u("k=v"), u("b=1"), u("d=43591")}));
    EXPECT_EQ(store.DoReadDate(u("d"), TDateTime()), TDateTime(43591));
    EXPECT_TRUE(store.DoReadBoolean(u("b"), false));
    // ClearSection erases the section from the host, so its count becomes -1.
    store.ClearSection();
    EXPECT_EQ(read.CountInSection(u("S")), -1);
}

struct TPathCase
{
    const char *Name;
    const char *Path;
    const char *Text;
};

class AppIniFileStorage : public ::testing::TestWithParam<TPathCase>
{
};

TEST_P(AppIniFileStorage, PathsMapToSectionsAndKeys)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u("u.ini"));
    TPmAppIniFileStorage storage;
    storage.SetFileName(path);
    storage.WriteString(u(GetParam().Path), u("v"));
    EXPECT_EQ(FileText(path), u(GetParam().Text));
    EXPECT_EQ(storage.ReadString(u(GetParam().Path), QString()), u("v"));
}

// The path splits at its last backslash into section and key. A path without a folder goes to the
// General section, and a leading backslash is dropped.
const TPathCase PathCases[] = {
    {"Folder", "Obliczenia\\Wyniki\\NormPos(1920x1080)", "[Obliczenia\\Wyniki]\nNormPos(1920x1080)=v\n"},
    {"NoFolder", "(Default)", "[General]\n(Default)=v\n"},
    {"LeadingDelimiter", "\\Main\\dbg.NR", "[Main]\ndbg.NR=v\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, AppIniFileStorage, ::testing::ValuesIn(PathCases),
                         [](const ::testing::TestParamInfo<TPathCase> &info) { return std::string(info.param.Name); });

TEST(AppIniFileStorage, ListsBooleansSubTreesAndOneWritePerUpdate)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u("u.ini"));
    TPmAppIniFileStorage storage;
    storage.SetFileName(path);
    // Between BeginUpdate and EndUpdate nothing reaches the file; EndUpdate writes it once.
    storage.BeginUpdate();
    TStringList lines;
    lines.Add(u("dbg.NR=0,40,0,1,0,7,0,0,0"));
    lines.Add(u("(Default)=20,1"));
    // A string list is written as Count and ItemN keys in a section of its own.
    storage.WriteStringList(u("FTowary_griddbg"), &lines);
    storage.WriteBoolean(u("FTowary\\Opcje\\Tak"), true);
    // Leading and trailing spaces are kept by writing the value in quotes; ReadValues gives it
    // back without them.
    storage.WriteString(u("FTowary\\Opcje\\Nie"), u(" no "));
    storage.WriteString(u("FTowary\\Zostaje"), u("1"));
    EXPECT_FALSE(QFile::exists(path));
    storage.EndUpdate();
    EXPECT_EQ(FileText(path), u("[FTowary_griddbg]\nCount=2\nItem0=dbg.NR=0,40,0,1,0,7,0,0,0\nItem1=(Default)=20,1\n\n"
                                "[FTowary\\Opcje]\nTak=TRUE\nNie=\" no \"\n\n[FTowary]\nZostaje=1\n"));

    TStringList read;
    read.Add(u("old"));
    // Reading replaces what the list held ("old") and returns the count read. A trailing backslash
    // names the same section.
    EXPECT_EQ(storage.ReadStringList(u("FTowary_griddbg\\"), &read), 2);
    EXPECT_EQ(read.ToStringList(), lines.ToStringList());
    EXPECT_TRUE(storage.ReadBoolean(u("FTowary\\Opcje\\Tak"), false));
    EXPECT_TRUE(storage.ReadBoolean(u("FTowary\\Opcje\\Brak"), true));
    EXPECT_EQ(storage.ReadValues(u("FTowary\\Opcje\\")), QStringList({u("Tak=TRUE"), u("Nie= no ")}));
    // Removes FTowary and FTowary\Opcje but not FTowary_griddbg, whose name only begins the same
    // way.
    storage.DeleteSubTree(u("FTowary"));
    EXPECT_EQ(FileText(path), u("[FTowary_griddbg]\nCount=2\nItem0=dbg.NR=0,40,0,1,0,7,0,0,0\nItem1=(Default)=20,1\n"));
}

// A folder moves with the folders below it, not with names that only begin
// like it, and never over a folder that holds something.
TEST(AppIniFileStorage, AFolderMovesWholeOnlyWhereNothingIsStored)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u("u.ini"));
    TPmAppIniFileStorage storage;
    storage.SetFileName(path);
    storage.WriteString(u("Stary\\pDetale.Height"), u("91"));
    storage.WriteString(u("Stary\\Opcje\\Tak"), u("1"));
    storage.WriteString(u("Starydbg\\Count"), u("0"));
    storage.WriteString(u("Zajety\\x"), u("1"));
    // Stary and Stary\Opcje become Nowy and Nowy\Opcje at the end of the file, and Starydbg stays.
    EXPECT_TRUE(storage.MoveSubTree(u("Stary"), u("Nowy")));
    EXPECT_EQ(FileText(path), u("[Starydbg]\nCount=0\n\n[Zajety]\nx=1\n\n[Nowy]\npDetale.Height=91\n\n"
                                "[Nowy\\Opcje]\nTak=1\n"));
    // Stary no longer exists after the move, so there is nothing to move.
    EXPECT_FALSE(storage.MoveSubTree(u("Stary"), u("Nowy2")));
    // Zajety already holds a key, so nothing moves and Starydbg keeps its value.
    EXPECT_FALSE(storage.MoveSubTree(u("Starydbg"), u("Zajety")));
    EXPECT_EQ(storage.ReadString(u("Starydbg\\Count"), QString()), u("0"));
}

} // namespace
