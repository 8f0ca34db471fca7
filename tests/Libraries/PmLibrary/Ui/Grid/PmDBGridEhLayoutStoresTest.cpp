/*
 * Tests the stores that save and restore a grid's column layout, together with the injections that
 * give browse windows their stored settings. A form store writes one "dbg.<field>=…" line per
 * column plus a "(Default)" line into its section joined with the grid's. A settings-file store
 * keeps the same lines as a counted string list under its storage path. Store options decide how
 * stored lines and column criteria add or delete columns. TemporarySettings points the program's
 * settings at a temporary ini file for its lifetime. GridOverFormStore gives a three-column grid a
 * form store over a host, so tests can read the section the grid wrote.
 */
#include "Grid/PmGridTestSupport.h"
#include "TestTexts.h"

#include "Core/PmPackageManager.h"
#include "Rtl/Exceptions.h"
#include "Rtl/IniFile.h"
#include "Ui/Storage/PmAppStorage.h"
#include "Ui/Application/PmApplication.h"
#include "Core/PmObjectFactory.h"
#include "Ui/Grid/PmDBGridEhLayoutStores.h"
#include "Ui/Storage/PmFormStore.h"
#include "Ui/Controls/PmPanel.h"
#include "UiTestClasses.h"

#include <gtest/gtest.h>

#include <QSplitter>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

// The grid's columns as "field:width" in order.
QString ColumnWidths(const TPmDBGridEh &grid)
{
    QStringList columns;
    for (int index = 0; index < grid.Columns()->Count(); ++index) {
        const TPmDBGridColumnEh *column = grid.Columns()->Items(index);
        // Produces text such as "Nr:64,Nazwa:120,Kwota:64", which tests compare in one string.
        columns.append(QStringLiteral("%1:%2").arg(column->FieldName()).arg(column->Width()));
    }
    return columns.join(QLatin1Char(','));
}

// Per-user settings in a file of a temporary folder, the program's while
// they live.
struct TemporarySettings
{
    // The members are built in declaration order, so the temporary folder exists before the file
    // name is taken from it. The scope is destroyed first, before the settings it was given.
    TemporarySettings() : scope(&settings) { settings.SetFileName(FileName()); }

    QString FileName() const { return folder.filePath(u("Frachtomat.ini")); }

    QTemporaryDir folder;
    TPmAppIniFileStorage settings;
    ProgramSettingsScope scope;
};

// A grid whose layout lives in the section "Main_dbg" of a form store.
struct GridOverFormStore
{
    GridOverFormStore() : shown(3)
    {
        formStore.SetSection(u("Main"));
        formStore.SetStoreHost(&host);
        // Setting the class makes the grid create its LayoutStore of that class, and Store() casts
        // to it. The class must therefore be set before Store() is used.
        shown.grid.SetLayoutStoreClass(&TPmFormStoreDbGridEh::staticMetaObject);
        Store()->SetStoreObject(&formStore);
    }

    TPmFormStoreDbGridEh *Store() const { return static_cast<TPmFormStoreDbGridEh *>(shown.grid.LayoutStore()); }

    TPmCustomStoreHost host;
    TPmFormStore formStore;
    ShownPmGrid shown;
};

TEST(PmFormStoreDbGridEh, WritesTheLinesIntoTheFormStoresSectionAndBringsThemBack)
{
    GridOverFormStore fixture;
    TPmDBGridEh &grid = fixture.shown.grid;
    grid.Columns()->Items(1)->SetWidth(120);
    grid.Columns()->Items(0)->Title().SetSortMarker(smUpEh);

    grid.SaveColumns();

    // The first two values of each line are the column's index and width (Nazwa is 1,120). The
    // "(Default)" line comes after the three columns.
    EXPECT_EQ(fixture.host.ReadSection(u("Main_dbg")),
              QStringList({u("dbg.Nr=0,64,2,1,1,7,0,0,1"), u("dbg.Nazwa=1,120,0,1,0,7,0,0,1"),
                           u("dbg.Kwota=2,64,0,1,0,7,0,0,1"), u("(Default)=0,0")}));

    // The width, the order and the sort marker are all changed away from what was saved, so the
    // load must bring back each of them.
    grid.Columns()->Items(1)->SetWidth(50);
    grid.Columns()->Items(2)->SetIndex(0);
    grid.SortMarkersClear();
    grid.LoadColumns();
    EXPECT_EQ(ColumnWidths(grid), u("Nr:64,Nazwa:120,Kwota:64"));
    EXPECT_EQ(grid.Columns()->Items(0)->Title().SortMarker(), smUpEh);
}

TEST(PmFormStoreDbGridEh, WithoutAFormStoreNeitherReadsNorWrites)
{
    GridOverFormStore fixture;
    TPmDBGridEh &grid = fixture.shown.grid;
    // A line with width 99 is stored directly in the section, and then the store loses its form
    // store. The load does not apply the 99, the save neither overwrites nor adds lines, and the
    // effective section falls back to the grid's "dbg" alone.
    fixture.host.StoreString(u("Main_dbg"), u("dbg.Nr"), u("0,99,0,1,0,7,0,0,1"));
    fixture.Store()->SetStoreObject(nullptr);

    grid.LoadColumns();
    grid.SaveColumns();

    EXPECT_EQ(grid.Columns()->Items(0)->Width(), 64);
    EXPECT_EQ(fixture.host.ReadSection(u("Main_dbg")), QStringList(u("dbg.Nr=0,99,0,1,0,7,0,0,1")));
    EXPECT_EQ(fixture.Store()->EffectiveSection(), u("dbg"));
}

// Lines that cannot be written.
class FailingStore : public TPmDbGridEhLayoutStoreSection
{
    Q_OBJECT

public:
    // The grid creates its store from the class's meta-object, which needs this invokable
    // constructor taking the grid.
    Q_INVOKABLE explicit FailingStore(QObject *grid = nullptr) : TPmDbGridEhLayoutStoreSection(grid) {}

    QStringList ReadLines() override { return {}; }
    void WriteLines(const QStringList &) override { throw Exception(u("Zapis niemożliwy")); }
};

TEST(PmDBGridEh, AFailedSaveWhenTheGridGoesIsReported)
{
    QStringList reported;
    const TApplicationExceptionHandler programHandler = ApplicationExceptionHandler();
    // The program's handler is kept and put back afterwards. Meanwhile each exception reaching the
    // handler is recorded by its message.
    SetApplicationExceptionHandler([&reported](QObject *, const std::exception &e) {
        reported.append(QString::fromUtf8(e.what()));
    });
    {
        ShownPmGrid shown(3);
        // The grid saves its layout when it is destroyed at the end of this block. The write
        // throws, and the test expects exactly that message at the handler, not an exception
        // escaping the destructor.
        shown.grid.SetLayoutStoreClass(&FailingStore::staticMetaObject);
    }
    SetApplicationExceptionHandler(programHandler);
    EXPECT_EQ(reported, QStringList(u("Zapis niemożliwy")));
}

TEST(PmFormStoreDbGridEh, AStoreSectionLeftEmptyTakesTheGridsName)
{
    TPmDBGridEh grid;
    grid.SetLayoutStoreClass(&TPmFormStoreDbGridEh::staticMetaObject);
    auto *store = static_cast<TPmFormStoreDbGridEh *>(grid.LayoutStore());
    EXPECT_EQ(store->StoreSection(), QString());
    grid.setObjectName(u("dbgWagony"));

    // The object name is set after the store exists. Loaded() then fills the empty StoreSection
    // from it.
    grid.Loaded();

    EXPECT_EQ(store->StoreSection(), u("dbgWagony"));
}

// A dialog as the column dialog is built: the chosen panel in a splitter.
struct PanelDialog
{
    PanelDialog()
    {
        // The first pane is the panel "PWybrane" and the second a plain widget. The layout is
        // activated so the splitter has its size before the dialog is shown.
        panel->setObjectName(u("PWybrane"));
        splitter->addWidget(panel);
        splitter->addWidget(new QWidget(splitter));
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(splitter);
        dialog.resize(600, 300);
        layout->activate();
    }

    QWidget dialog;
    QSplitter *splitter = new QSplitter(&dialog);
    TPmPanel *panel = new TPmPanel(splitter);
};

TEST(PmDbGridEhLayoutStore, GivesTheColumnDialogAStoreOfItsKindForThePanelWidth)
{
    GridOverFormStore fixture;
    // A stored width of 200 waits under the section "Kolumny", keyed by the panel's name and
    // property.
    fixture.host.StoreString(u("Kolumny"), u("PWybrane.Width"), u("200"));
    PanelDialog dialog;
    fixture.Store()->SetColumnsDefineSection(u("Kolumny"));
    // The store adds a TPmFormStore child to the dialog, with the columns section, the grid
    // store's host, and the panel width as its only stored property.
    fixture.Store()->ColumnsDefineFormCreated(&dialog.dialog);
    const auto *store = dialog.dialog.findChild<TPmFormStore *>();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Section(), u("Kolumny"));
    EXPECT_EQ(store->StoreHost(), &fixture.host);
    EXPECT_EQ(store->StoredProps()->Texts(), QStringList(u("PWybrane.Width")));

    dialog.dialog.show();
    EXPECT_EQ(dialog.panel->width(), 200);
    const QList<int> sizes = dialog.splitter->sizes();
    // The splitter's total stays the same: the first pane gets 260 and the second pane the rest.
    dialog.splitter->setSizes({260, sizes.at(0) + sizes.at(1) - 260});
    // Announcing the dialog's destruction makes its store write the new width 260 back to the
    // host.
    NotifyFormDestroying(&dialog.dialog);
    EXPECT_TRUE(fixture.host.ReadSection(u("Kolumny")).contains(u("PWybrane.Width=260")));

    // The settings-file kind of store gives the dialog a TPmFormStorage instead, under
    // PmDbGridEhColumnsDefineSection and over the same application storage as its own.
    TPmAppIniFileStorage settings;
    TPmFormStorage storage;
    storage.SetAppStorage(&settings);
    TPmDbGridEhJediStore jedi(&fixture.shown.grid);
    jedi.SetStoreObject(&storage);
    QWidget otherDialog;
    jedi.ColumnsDefineFormCreated(&otherDialog);
    const auto *dialogStorage = otherDialog.findChild<TPmFormStorage *>();
    ASSERT_NE(dialogStorage, nullptr);
    EXPECT_EQ(dialogStorage->AppStoragePath(), PmDbGridEhColumnsDefineSection);
    EXPECT_EQ(dialogStorage->AppStorage(), &settings);

    // With column-dialog storing turned off, no storage is added to the dialog.
    jedi.SetColumnsDefineStored(false);
    QWidget thirdDialog;
    jedi.ColumnsDefineFormCreated(&thirdDialog);
    EXPECT_EQ(thirdDialog.findChild<TPmFormStorage *>(), nullptr);
}

// ---------------------------------------------------------------- criteria

struct CriteriaCase
{
    // name gives the test's name, lines are "key=value" entries pre-stored in "Main_dbg", and
    // columns is the expected ColumnWidths result.
    const char *name;
    TPmDbGridEhLayoutStoreOptions options;
    QStringList lines;
    const char *columns;
};

class PmDbGridEhLayoutStoreCriteria : public ::testing::TestWithParam<CriteriaCase>
{
};

// The stored lines name Kwota and Uwagi (a criterion without a column) and
// an old field the criteria no longer have; Nr and Nazwa are the grid's.
TEST_P(PmDbGridEhLayoutStoreCriteria, ChangesTheColumnsAsTheOptionsSay)
{
    const CriteriaCase &c = GetParam();
    GridOverFormStore fixture;
    TPmDBGridEh &grid = fixture.shown.grid;
    TPmDaneKryteriow criteria;
    for (const char *field : {"Nr", "Nazwa", "Kwota", "Uwagi"}) {
        TPmDaneKryterium *criterion = criteria.ListaKryteriow()->Add();
        criterion->SetNazwaPola(u(field));
        criterion->SetNazwaKryterium(u(field).toUpper());
    }
    // The criteria supply captions that are the field name in upper case. Deleting Kwota
    // afterwards leaves the grid only Nr and Nazwa.
    grid.SetColumnsDef(&criteria);
    grid.Columns()->Delete(2);
    fixture.Store()->SetStoreOptions(c.options);
    for (const QString &line : c.lines) {
        // The split is at the first '=': "dbg.Kwota=0,80,…" stores the key "dbg.Kwota" with the
        // value "0,80,…".
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        fixture.host.StoreString(u("Main_dbg"), line.left(equals), line.mid(equals + 1));
    }

    grid.LoadColumns();

    EXPECT_EQ(ColumnWidths(grid), u(c.columns));
    // Whatever the options, the first column takes its caption from the criteria, e.g. "NAZWA".
    EXPECT_EQ(grid.Columns()->Items(0)->Title().Caption(), grid.Columns()->Items(0)->FieldName().toUpper());
}

// Kwota at index 0 with width 80, Stare at 1 with 30, Uwagi at 2 with 90, Nr at 3 with 40. Stare
// has no criterion.
const QStringList StoredLines = {u("dbg.Kwota=0,80,0,1,0,7,0,0,1"), u("dbg.Stare=1,30,0,1,0,7,0,0,1"),
                                 u("dbg.Uwagi=2,90,0,1,0,7,0,0,1"), u("dbg.Nr=3,40,0,1,0,7,0,0,1")};

// With both options, Kwota and Uwagi are added, Stare is skipped, and the unsaved Nazwa is
// deleted. With none, only Nazwa and Nr stay, and Nr takes its width 40. With no lines, the
// columns stay as they were.
INSTANTIATE_TEST_SUITE_P(
    Cases, PmDbGridEhLayoutStoreCriteria,
    ::testing::Values(
        CriteriaCase{"AddMissingAndDeleteNotSaved", TPmDbGridEhLayoutStoreOptions(lsoColumnsAddMissing) | lsoColumnsDeleteNotSaved,
                     StoredLines, "Kwota:80,Uwagi:90,Nr:40"},
        CriteriaCase{"NoOptionsTouchOnlyExistingColumns", {}, StoredLines, "Nazwa:64,Nr:40"},
        CriteriaCase{"EmptyListStillAppliesTheCriteria", TPmDbGridEhLayoutStoreOptions(lsoColumnsAddMissing),
                     {}, "Nr:64,Nazwa:64"}),
    [](const ::testing::TestParamInfo<CriteriaCase> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- settings store

TEST(PmDbGridEhJediStore, KeepsTheLinesAsAStringListUnderTheStoragePath)
{
    TemporarySettings program;
    TPmFormStorage storage;
    // The written section is this path with the grid's "dbg" appended, with no separator:
    // "FTowary_griddbg".
    storage.SetAppStoragePath(u("FTowary_grid"));
    storage.SetAppStorage(&program.settings);
    {
        ShownPmGrid shown(3);
        // The class is given by name here and by meta-object below. Both routes give the same kind
        // of store.
        shown.grid.SetLayoutStoreClassName(u("TPmDbGridEhJediStore"));
        auto *store = static_cast<TPmDbGridEhJediStore *>(shown.grid.LayoutStore());
        store->SetStoreObject(&storage);
        // The change happens before the block ends, and the grid's destruction writes it. The
        // saved Count is 4: three columns plus the "(Default)" line.
        shown.grid.Columns()->Items(2)->SetVisible(false);
    }

    const IniFile written(program.FileName());
    EXPECT_EQ(written.ReadString(u("FTowary_griddbg"), u("Count"), QString()), u("4"));
    EXPECT_EQ(written.ReadString(u("FTowary_griddbg"), u("Item2"), QString()), u("dbg.Kwota=2,64,0,0,0,7,0,0,1"));

    // No explicit load is made: giving the new grid's store its storage object brings the hidden
    // column back.
    ShownPmGrid again(3);
    again.grid.SetLayoutStoreClass(&TPmDbGridEhJediStore::staticMetaObject);
    static_cast<TPmDbGridEhJediStore *>(again.grid.LayoutStore())->SetStoreObject(&storage);
    EXPECT_FALSE(again.grid.Columns()->Items(2)->Visible());
}

// A count the section does not hold is not believed: the lines it holds
// are read, and no more (a count of 2^31 - 1 grew past 2 GB).
TEST(PmDbGridEhJediStore, ReadsNoMoreLinesThanTheSectionHolds)
{
    TemporarySettings program;
    QFile file(program.FileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first section claims a count it does not hold, with only Item0. "Pusty" claims 3 items
    // and holds none.
    file.write("[FTowary_griddbg]\nCount=2147483647\nItem0=dbg.Kwota=2,64,0,0,0,7,0,0,1\n"
               "[Pusty]\nCount=3\n");
    file.close();
    program.settings.SetFileName(program.FileName());
    TPmFormStorage storage;
    storage.SetAppStoragePath(u("FTowary_grid"));
    storage.SetAppStorage(&program.settings);

    ShownPmGrid shown(3);
    shown.grid.SetLayoutStoreClass(&TPmDbGridEhJediStore::staticMetaObject);
    static_cast<TPmDbGridEhJediStore *>(shown.grid.LayoutStore())->SetStoreObject(&storage);
    EXPECT_FALSE(shown.grid.Columns()->Items(2)->Visible());
    TStringList lines;
    // ReadStringList returns how many lines it read: 1 here, then 0 for "Pusty", which also leaves
    // the list empty.
    EXPECT_EQ(program.settings.ReadStringList(u("FTowary_griddbg"), &lines), 1);
    EXPECT_EQ(lines.ToStringList(), QStringList({u("dbg.Kwota=2,64,0,0,0,7,0,0,1")}));
    EXPECT_EQ(program.settings.ReadStringList(u("Pusty"), &lines), 0);
    EXPECT_TRUE(lines.ToStringList().isEmpty());
}

TEST(PmDBGridEh, TakesOnlyRegisteredLayoutStoreClassesByName)
{
    TPmDBGridEh grid;
    grid.SetLayoutStoreClassName(u("TPmFormStoreDbGridEh"));
    EXPECT_EQ(grid.LayoutStoreClassName(), u("TPmFormStoreDbGridEh"));

    // An unregistered name throws. An empty name removes the grid's store.
    EXPECT_THROW(grid.SetLayoutStoreClassName(u("TNieznanyStore")), Exception);
    grid.SetLayoutStoreClassName(QString());
    EXPECT_EQ(grid.LayoutStore(), nullptr);
}

} // namespace

namespace {

// ---------------------------------------------------------------- injections

// A browse frame as the goods windows have it: the grid "dbg", the detail
// panel "pDetale" and the switch of the details "aDetaleNazwa".
struct BrowseFrame
{
    // The injections find the grid and both settings objects by their object names inside the
    // window "FTowary".
    BrowseFrame() : table(MakeGridTable(3))
    {
        source.SetDataSet(table.get());
        window.setObjectName(u("FTowary"));
        auto *grid = new TPmDBGridEh(&window);
        grid->setObjectName(u("dbg"));
        for (const char *name : {"Nr", "Nazwa"})
            grid->Columns()->Add()->SetFieldName(u(name));
        grid->SetDataSource(&source);
        details = new TTestSettings(&window);
        details->setObjectName(u("pDetale"));
        detailSwitch = new TTestSettings(&window);
        detailSwitch->setObjectName(u("aDetaleNazwa"));
    }

    TPmDBGridEh *Grid() const { return window.findChild<TPmDBGridEh *>(u("dbg")); }

    std::unique_ptr<MemTable> table;
    DataSource source;
    QWidget window;
    TTestSettings *details;
    TTestSettings *detailSwitch;
};

TEST(SzablonGridStoreInjection, KeepsTheFramesGridLayoutAndDetailsInTheSettings)
{
    TemporarySettings program;
    // One injection instance serves both frames, so what the first frame writes is read by the
    // second through the temporary settings.
    const auto injection = FactoryCreateInterface<IFRQ_SzablonGridStoreInjection>();
    {
        BrowseFrame frame;
        injection->Execute(&frame.window, u("FTowary_grid"));
        frame.Grid()->Columns()->Items(1)->SetWidth(140);
        frame.details->SetHeight(120);
        frame.detailSwitch->SetChecked(true);
        // The changed width, height and checked state are written when the window announces its
        // destruction.
        NotifyFormDestroying(&frame.window);
    }

    BrowseFrame again;
    injection->Execute(&again.window, u("FTowary_grid"));
    EXPECT_EQ(again.Grid()->Columns()->Items(1)->Width(), 140);
    EXPECT_EQ(again.details->Height(), 120);
    EXPECT_TRUE(again.detailSwitch->Checked());
}

TEST(FormPropsStoreInjection, StoresTheNamedPropertiesOnlyWhenItHasSome)
{
    TemporarySettings program;
    const auto injection = FactoryCreateInterface<IFRQ_FormPropsStoreInjection>();
    {
        BrowseFrame frame;
        injection->Execute(&frame.window, u("FUmowy"));
        // Without stored properties, Execute adds no storage to the window. After SetStoredProps,
        // the second Execute on the same window stores "pDetale.Height".
        EXPECT_EQ(frame.window.findChild<TPmFormStorage *>(), nullptr);
        injection->SetStoredProps({u("pDetale.Height")});
        injection->Execute(&frame.window, u("FUmowy"));
        frame.details->SetHeight(75);
        NotifyFormDestroying(&frame.window);
    }

    BrowseFrame again;
    injection->Execute(&again.window, u("FUmowy"));
    EXPECT_EQ(again.details->Height(), 75);
}

} // namespace

#include "PmDBGridEhLayoutStoresTest.moc"
