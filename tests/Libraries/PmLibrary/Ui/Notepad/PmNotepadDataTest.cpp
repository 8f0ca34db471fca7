/*
 * Tests the notepad data layer. This covers record locks taken through TDBLockManager against
 * FakeLockServer, the dataset interface TPmNotepadDataSetIntf, the data options around an outside
 * dataset, the registry of interface factories per dataset class, and the details presenter.
 * Manager returns an active lock manager connected to the fake server under a given login.
 * NotepadCopy stands for one user's copy of the notepad over its own table. WaitUntil pumps events
 * until a notification from the server has had its effect.
 */
#include "FakeLockServer.h"
#include "UiTestSupport.h"
#include "GridTestTable.h"

#include "Core/PmExcept.h"
#include "Rtl/Exceptions.h"
#include "Data/uDBMan.h"
#include "Ui/Notepad/PmNotepadData.h"
#include "Ui/PmUiTexts.h"
#include "DbWidgets/DbEdit.h"
#include "Core/PmClasses.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace {

TUser User(const char *login)
{
    // The login is the name a lock message reports, as in "zablokowany przez: anna".
    return {QString::fromLatin1(login), QStringLiteral("PC1"), QStringLiteral("Imię"), QStringLiteral("Nazwisko")};
}

std::unique_ptr<TDBLockManager> Manager(FakeLockServer &server, const char *login)
{
    // Connects to the fake server on the loopback address. It is activated only after host, port,
    // user and timeout are all set.
    auto manager = std::make_unique<TDBLockManager>();
    manager->SetHostName(QStringLiteral("127.0.0.1"));
    manager->SetPortNumber(server.Port());
    manager->SetUser(User(login));
    manager->SetServerTimeout(5000);
    manager->SetActive(true);
    return manager;
}

// A copy of the program's notepad over the goods table: its own dataset,
// locking through its own manager.
struct NotepadCopy
{
    // Members are built in declaration order, so the table and manager exist before the body wraps
    // the dataset interface in locking through Decorate. They are destroyed in reverse order, so
    // the data interface goes before the table it points to.
    NotepadCopy(FakeLockServer &server, const char *login) : table(MakeGridTable(3)), manager(Manager(server, login))
    {
        properties.SetManager(manager.get());
        properties.SetTableName(QStringLiteral("TOWARY"));
        properties.SetFieldIdName(QStringLiteral("Nr"));
        data = properties.Decorate(IntfPtr<IPmNotepadData>(new TPmNotepadDataSetIntf(nullptr, table.get())));
        data->SetState(sBrowse);
    }

    std::unique_ptr<MemTable> table;
    std::unique_ptr<TDBLockManager> manager;
    TPmNotepadLockProperties properties;
    IntfPtr<IPmNotepadData> data;
};

bool WaitUntil(const std::function<bool()> &condition)
{
    // Runs events in slices of 50 ms for at most 20 s. It checks the condition once more at the
    // end, so success on the last slice still counts.
    QDeadlineTimer deadline(20000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return condition();
}

} // namespace

TEST(PmNotepadLockManagerData, EditingAndDeletingTakeTheRecordLocks)
{
    FakeLockServer server;
    NotepadCopy anna(server, "anna");
    NotepadCopy bogdan(server, "bogdan");
    // Both users stand on the same record, 2, so they compete for one lock.
    anna.table->SetRecNo(2);
    bogdan.table->SetRecNo(2);

    anna.data->StartOfEdit();
    EXPECT_EQ(anna.table->State(), dsEdit);
    // A refused edit leaves bogdan's dataset browsing and his manager with no open transaction.
    EXPECT_EQ(ThrownMessage<ELockException>([&] { bogdan.data->StartOfEdit(); }),
              QStringLiteral("Nie można wykonać żądanej operacji. Rekord jest zablokowany przez: anna"));
    EXPECT_EQ(bogdan.table->State(), dsBrowse);
    EXPECT_FALSE(bogdan.manager->ActiveTransaction());
    EXPECT_EQ(ThrownMessage<PmException>([&] { bogdan.data->DeleteRecord(); }),
              QStringLiteral("Rekordu nie można usunąć, gdyż jest zablokowany przez anna."));
    // The refused delete leaves all 3 records in place.
    EXPECT_EQ(bogdan.table->RecordCount(), 3);

    anna.table->FieldByName(QStringLiteral("Nazwa"))->SetAsString(QStringLiteral("Zmieniona"));
    // Saving gives the lock back. After that, bogdan can edit, cancel and delete the record.
    anna.data->EditSave();
    EXPECT_FALSE(anna.manager->ActiveTransaction()) << "saving releases the lock";
    bogdan.data->StartOfEdit();
    bogdan.data->EditCancel();
    bogdan.data->DeleteRecord();
    EXPECT_EQ(bogdan.table->RecordCount(), 2);
}

TEST(PmNotepadLockManagerData, AChangeOfItsTableRefreshesTheData)
{
    FakeLockServer server;
    NotepadCopy anna(server, "anna");
    NotepadCopy bogdan(server, "bogdan");
    int reopened = 0;
    bogdan.table->AfterOpen = [&reopened](DataSet &) { ++reopened; };
    // A refresh of another table is ignored. "towary" reaches bogdan's "TOWARY" in spite of the
    // case and reopens his table once; the news comes through the server, so the test waits for
    // it.
    anna.manager->RefreshTable(nullptr, QStringLiteral("INNA"));
    anna.manager->RefreshTable(nullptr, QStringLiteral("towary"));
    EXPECT_TRUE(WaitUntil([&] { return reopened == 1; }));
}

TEST(PmNotepadLockProperties, WithoutAManagerTheDataIsReadOnly)
{
    TPmNotepadLockProperties properties;
    EXPECT_TRUE(properties.ReadOnly());
    FakeLockServer server;
    std::unique_ptr<TDBLockManager> manager = Manager(server, "anna");
    properties.SetManager(manager.get());
    EXPECT_FALSE(properties.ReadOnly());
}

TEST(PmNotepadDataSet, TheLastEmptyRequiredFieldIsNamed)
{
    std::unique_ptr<MemTable> table = MakeGridTable(2);
    // Both required fields are empty at first. The message names the last one, by its display
    // label; once that one is filled in, it names "Nr".
    table->FieldByName(QStringLiteral("Nr"))->SetRequired(true);
    table->FieldByName(QStringLiteral("Nazwa"))->SetRequired(true);
    table->FieldByName(QStringLiteral("Nazwa"))->SetDisplayLabel(QStringLiteral("Nazwa towaru"));
    IntfPtr<IPmNotepadData> data(new TPmNotepadDataSetIntf(nullptr, table.get()));
    data->StartOfAdd();
    EXPECT_EQ(ThrownMessage<PmException>([&] { data->CheckRecordData(); }),
              QStringLiteral("W kolumnie: Nazwa towaru musi być wpisana wartość."));
    table->FieldByName(QStringLiteral("Nazwa"))->SetAsString(QStringLiteral("Nowa"));
    EXPECT_EQ(ThrownMessage<PmException>([&] { data->CheckRecordData(); }),
              QStringLiteral("W kolumnie: Nr musi być wpisana wartość."));
}

TEST(PmNotepadDataSet, PrepareGoesToTheInitialKeyOrTheFirstRecord)
{
    std::unique_ptr<MemTable> table = MakeGridTable(3);
    IntfPtr<IPmNotepadData> data(new TPmNotepadDataSetIntf(nullptr, table.get()));
    data->SetInitialKeyFieldNames(QStringLiteral("Nr"));
    // Prepare locates the record with this key. A key that is not found, such as 9, leaves the
    // first record current.
    data->SetInitialKeyValues(3);
    data->Prepare();
    EXPECT_EQ(table->RecNo(), 3);
    data->SetInitialKeyValues(9);
    data->Prepare();
    EXPECT_EQ(table->RecNo(), 1);
    data->SetState(sInActive);
    EXPECT_FALSE(table->Active());
}

TEST(PmNotepadDataOptions, KeepTheRecordBeingEditedAndCheckItBeforePosting)
{
    std::unique_ptr<MemTable> table = MakeGridTable(3);
    FakeLockServer server;
    std::unique_ptr<TDBLockManager> manager = Manager(server, "anna");
    int ownScrolls = 0;
    // The dataset's own BeforeScroll handler; the options chain in ahead of it and hand it back
    // when they are destroyed.
    table->BeforeScroll = [&ownScrolls](DataSet &) { ++ownScrolls; };
    {
        {
            // Options without a lock manager are read only and refuse to start an edit.
            TPmNotepadDataOptionsExternalDataSet readOnly;
            readOnly.SetDataSet(table.get());
            EXPECT_TRUE(readOnly.ReadOnly()) << "no lock manager";
            EXPECT_EQ(ThrownMessage<PmException>([&] { readOnly.DataIntf()->StartOfEdit(); }),
                      QStringLiteral("Program pracuje w trybie: Tylko do odczytu."));
        }
        TPmNotepadDataOptionsExternalDataSet options;
        options.SetDataSet(table.get());
        options.LockProperties()->SetManager(manager.get());
        options.LockProperties()->SetTableName(QStringLiteral("TOWARY"));
        options.LockProperties()->SetFieldIdName(QStringLiteral("Nr"));
        EXPECT_FALSE(options.ReadOnly());
        IntfPtr<IPmNotepadData> data = options.DataIntf();
        EXPECT_EQ(data->GetDataOptions(), &options);
        data->SetState(sEdit);
        data->StartOfEdit();
        // Leaving the record posts it, as every scroll does; the cursor stays.
        EXPECT_THROW(table->Next(), EAbort);
        EXPECT_EQ(table->RecNo(), 1);
        EXPECT_EQ(ownScrolls, 1) << "the dataset's own handler runs first";
        table->Edit();
        table->FieldByName(QStringLiteral("Nazwa"))->SetRequired(true);
        table->FieldByName(QStringLiteral("Nazwa"))->Clear();
        EXPECT_EQ(ThrownMessage<PmException>([&] { data->EditSave(); }),
                  QStringLiteral("W kolumnie: Nazwa musi być wpisana wartość."));
        data->EditCancel();
        data->SetState(sBrowse);
        table->Next();
        EXPECT_EQ(table->RecNo(), 2);
    }
    table->Next();
    // Counts three scrolls: the aborted one, the Next once the edit is cancelled, and this Next
    // after the options have gone.
    EXPECT_EQ(ownScrolls, 3) << "the options gave the handler back";
}

TEST(PmNotepadDataOptions, ADataSetTakesTheInterfaceOfItsNearestRegisteredAncestorOrIsReported)
{
    std::unique_ptr<MemTable> table = MakeGridTable(1);
    TPmNotepadDataOptionsExternalDataSet memTableOptions;
    int made = 0;
    // Lookup starts at the dataset's own class and walks up its ancestors, so this entry for
    // MemTable wins over the one for DataSet.
    TPmNotepadExternalDataIntfClasses::Register(&MemTable::staticMetaObject,
                                                [&made](TPmCustomNotepadDataOptions *owner, DataSet *dataSet) {
                                                    ++made;
                                                    return IntfPtr<IPmNotepadData>(
                                                        new TPmNotepadDataSetIntf(owner, dataSet));
                                                });
    memTableOptions.SetDataSet(table.get());
    EXPECT_NE(memTableOptions.DataIntf().get(), nullptr);
    EXPECT_EQ(made, 1) << "the memory table's own entry, before the dataset base class's";
    TPmNotepadExternalDataIntfClasses::Unregister(&MemTable::staticMetaObject);

    // Saves the factory for DataSet so it can be registered again. Without it no ancestor of
    // MemTable has an entry, and DataIntf reports the class name.
    const TPmNotepadExternalDataIntfClasses::TFactory base =
        TPmNotepadExternalDataIntfClasses::Find(&DataSet::staticMetaObject);
    TPmNotepadExternalDataIntfClasses::Unregister(&DataSet::staticMetaObject);
    TPmNotepadDataOptionsExternalDataSet options;
    options.SetDataSet(table.get());
    EXPECT_EQ(ThrownMessage<PmException>([&] { options.DataIntf(); }),
              QStringLiteral("Nie znaleziono klasy obsługującej zbiory danych klasy: MemTable"));
    TPmNotepadExternalDataIntfClasses::Register(&DataSet::staticMetaObject, base);
    EXPECT_NE(options.DataIntf().get(), nullptr);
}

namespace {

// Records what the data options ask of their dataset-support client.
class RecordingSupport : public TInterfacedObject, public IPmNotepadDataSetSupportClient
{
    Q_OBJECT
    Q_INTERFACES(IPmNotepadDataSetSupportClient)

public:
    // Keeps a reference to the caller's list, which must outlive this object.
    explicit RecordingSupport(QStringList &calls) : m_calls(calls) {}

    void SetDefaultValues(DataSet &dataSet) override
    {
        m_calls.append(QStringLiteral("defaults"));
        // Writes a value as well, so the test can see that defaults reach the new record.
        dataSet.FieldByName(QStringLiteral("Nazwa"))->SetAsString(QStringLiteral("Nowa"));
    }
    void SetFieldProperties(DataSet &dataSet) override
    {
        m_calls.append(QStringLiteral("properties %1").arg(dataSet.Active() ? QStringLiteral("open") : QStringLiteral("closed")));
    }

private:
    QStringList &m_calls;
};

// A presenter of the details that shows the record's name.
class NameDetailsPresenter : public TPmNotepadDetailsPresenter
{
    Q_OBJECT

public:
    // A Q_INVOKABLE constructor lets the meta-object system create the presenter from its class
    // name.
    Q_INVOKABLE explicit NameDetailsPresenter(QObject *owner = nullptr) : TPmNotepadDetailsPresenter(owner) {}

    QWidget *PrepareControl(QWidget *owner, DataSource *) override { return new QLabel(QStringLiteral("Nazwa"), owner); }
};

} // namespace

TEST(PmNotepadDataSet, OpeningRefreshingAndAddingAskTheSupportClient)
{
    std::unique_ptr<MemTable> table = MakeGridTable(2);
    table->Close();
    QStringList calls;
    TPmNotepadDataOptionsExternalDataSet options;
    options.SetDataSet(table.get());
    IntfPtr<IPmNotepadDataSetSupport> support;
    ASSERT_TRUE(Supports(&options, support));
    support->SetDataSetSupportClient(IntfPtr<IPmNotepadDataSetSupportClient>(new RecordingSupport(calls)));
    IntfPtr<IPmNotepadData> data(new TPmNotepadDataSetIntf(&options, table.get()));
    data->Open();
    data->Refresh();
    data->StartOfAdd();
    // Open and Refresh each ask for field properties with the table open. StartOfAdd asks for
    // defaults and leaves the table inserting.
    EXPECT_EQ(calls, (QStringList{"properties open", "properties open", "defaults"}));
    EXPECT_EQ(table->FieldByName(QStringLiteral("Nazwa"))->AsString(), QStringLiteral("Nowa"));
    EXPECT_EQ(table->State(), dsInsert);
}

TEST(PmNotepadDataSet, AnEmptyRequiredFieldTakesItsControlsFocus)
{
    std::unique_ptr<MemTable> table = MakeGridTable(1);
    DataSource source;
    source.SetDataSet(table.get());
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *nr = new DbEdit(&window);
    auto *nazwa = new DbEdit(&window);
    for (auto [edit, field] : {std::pair{nr, "Nr"}, std::pair{nazwa, "Nazwa"}}) {
        edit->SetDataSource(&source);
        edit->SetFieldName(QString::fromLatin1(field));
        layout->addWidget(edit);
    }
    window.show();
    // The window must be active for focus to move to another edit.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    nr->setFocus();
    table->FieldByName(QStringLiteral("Nazwa"))->SetRequired(true);
    IntfPtr<IPmNotepadData> data(new TPmNotepadDataSetIntf(nullptr, table.get()));
    data->StartOfEdit();
    table->FieldByName(QStringLiteral("Nazwa"))->Clear();
    EXPECT_EQ(ThrownMessage<PmException>([&] { data->CheckRecordData(); }),
              QStringLiteral("W kolumnie: Nazwa musi być wpisana wartość."));
    // The check moves focus to the edit bound to the empty required field.
    EXPECT_TRUE(nazwa->hasFocus());
}

TEST(PmNotepadDetails, APresenterChosenByItsClassName)
{
    RegisterSelectableClass<NameDetailsPresenter>(PmNotepadPresenterDetailsClassListId);
    // The guard unregisters the class even when an ASSERT leaves the test early.
    const auto unregister = qScopeGuard(
        [] { UnregisterSelectableClass(PmNotepadPresenterDetailsClassListId, &NameDetailsPresenter::staticMetaObject); });
    TPmNotepadDetails details;
    EXPECT_TRUE(details.Active());
    EXPECT_FALSE(details.Visible());
    EXPECT_FALSE(details.Available()) << "no presenter";
    details.SetDetailPresenterClassName(QStringLiteral("NameDetailsPresenter"));
    ASSERT_NE(details.DetailPresenter(), nullptr);
    EXPECT_TRUE(details.Available());
    // Only class names on the presenter list are accepted.
    EXPECT_THROW(details.SetDetailPresenterClassName(QStringLiteral("TPmNotepadDetails")), Exception);
    TPmNotepadDetails copy;
    copy.Assign(&details);
    EXPECT_EQ(copy.DetailPresenterClassName(), QStringLiteral("NameDetailsPresenter"));
    copy.SetActive(false);
    EXPECT_FALSE(copy.Available());
    // An empty class name removes the presenter.
    details.SetDetailPresenterClassName(QString());
    EXPECT_EQ(details.DetailPresenter(), nullptr);
}

#include "PmNotepadDataTest.moc"
