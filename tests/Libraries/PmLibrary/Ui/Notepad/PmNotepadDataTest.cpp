#include "FakeLockServer.h"
#include "GridTestTable.h"

#include "Core/PmExcept.h"
#include "Rtl/Exceptions.h"
#include "Data/uDBMan.h"
#include "Ui/Notepad/PmNotepadData.h"
#include "Ui/PmUiTexts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace {

TUser User(const char *login)
{
    return {QString::fromLatin1(login), QStringLiteral("PC1"), QStringLiteral("Imię"), QStringLiteral("Nazwisko")};
}

std::unique_ptr<TDBLockManager> Manager(FakeLockServer &server, const char *login)
{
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
    NotepadCopy(FakeLockServer &server, const char *login) : table(MakeGridTable(3)), manager(Manager(server, login))
    {
        properties.SetManager(manager.get());
        properties.SetTableName(QStringLiteral("TOWARY"));
        properties.SetFieldIdName(QStringLiteral("Nr"));
        data = properties.Decorate(IntfPtr<IPmNotepadData>(new TPmNotepadDataSetIntf(table.get())));
        data->SetState(sBrowse);
    }

    std::unique_ptr<MemTable> table;
    std::unique_ptr<TDBLockManager> manager;
    TPmNotepadLockProperties properties;
    IntfPtr<IPmNotepadData> data;
};

template <class E>
QString MessageOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const E &e) {
        return e.Message();
    }
    return QString();
}

bool WaitUntil(const std::function<bool()> &condition)
{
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
    anna.table->SetRecNo(2);
    bogdan.table->SetRecNo(2);

    anna.data->StartOfEdit();
    EXPECT_EQ(anna.table->State(), dsEdit);
    EXPECT_EQ(MessageOf<ELockException>([&] { bogdan.data->StartOfEdit(); }),
              QStringLiteral("Nie można wykonać żądanej operacji. Rekord jest zablokowany przez: anna"));
    EXPECT_EQ(bogdan.table->State(), dsBrowse);
    EXPECT_FALSE(bogdan.manager->ActiveTransaction());
    EXPECT_EQ(MessageOf<PmException>([&] { bogdan.data->DeleteRecord(); }),
              QStringLiteral("Rekordu nie można usunąć, gdyż jest zablokowany przez anna."));
    EXPECT_EQ(bogdan.table->RecordCount(), 3);

    anna.table->FieldByName(QStringLiteral("Nazwa"))->SetAsString(QStringLiteral("Zmieniona"));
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
    table->FieldByName(QStringLiteral("Nr"))->SetRequired(true);
    table->FieldByName(QStringLiteral("Nazwa"))->SetRequired(true);
    table->FieldByName(QStringLiteral("Nazwa"))->SetDisplayLabel(QStringLiteral("Nazwa towaru"));
    IntfPtr<IPmNotepadData> data(new TPmNotepadDataSetIntf(table.get()));
    data->StartOfAdd();
    EXPECT_EQ(MessageOf<PmException>([&] { data->CheckRecordData(); }),
              QStringLiteral("W kolumnie: Nazwa towaru musi być wpisana wartość."));
    table->FieldByName(QStringLiteral("Nazwa"))->SetAsString(QStringLiteral("Nowa"));
    EXPECT_EQ(MessageOf<PmException>([&] { data->CheckRecordData(); }),
              QStringLiteral("W kolumnie: Nr musi być wpisana wartość."));
}

TEST(PmNotepadDataSet, PrepareGoesToTheInitialKeyOrTheFirstRecord)
{
    std::unique_ptr<MemTable> table = MakeGridTable(3);
    IntfPtr<IPmNotepadData> data(new TPmNotepadDataSetIntf(table.get()));
    data->SetInitialKeyFieldNames(QStringLiteral("Nr"));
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
    int ownScrolls = 0;
    table->BeforeScroll = [&ownScrolls](DataSet &) { ++ownScrolls; };
    {
        TPmNotepadDataOptionsExternalDataSet options;
        options.SetDataSet(table.get());
        IntfPtr<IPmNotepadData> data = options.DataIntf();
        EXPECT_TRUE(options.ReadOnly()) << "no lock manager";
        data->SetState(sEdit);
        data->StartOfEdit();
        // Leaving the record posts it, as every scroll does; the cursor stays.
        EXPECT_THROW(table->Next(), EAbort);
        EXPECT_EQ(table->RecNo(), 1);
        EXPECT_EQ(ownScrolls, 1) << "the dataset's own handler runs first";
        data->StartOfEdit();
        table->FieldByName(QStringLiteral("Nazwa"))->SetRequired(true);
        table->FieldByName(QStringLiteral("Nazwa"))->Clear();
        EXPECT_EQ(MessageOf<PmException>([&] { data->EditSave(); }),
                  QStringLiteral("W kolumnie: Nazwa musi być wpisana wartość."));
        data->EditCancel();
        data->SetState(sBrowse);
        table->Next();
        EXPECT_EQ(table->RecNo(), 2);
    }
    table->Next();
    EXPECT_EQ(ownScrolls, 3) << "the options gave the handler back";
}

TEST(PmNotepadDataOptions, ADataSetNoInterfaceServesIsReported)
{
    std::unique_ptr<MemTable> table = MakeGridTable(1);
    UnregisterNotepadExternalDataIntfClass(&DataSet::staticMetaObject);
    TPmNotepadDataOptionsExternalDataSet options;
    options.SetDataSet(table.get());
    EXPECT_EQ(MessageOf<PmException>([&] { options.DataIntf(); }),
              QStringLiteral("Nie znaleziono klasy obsługującej zbiory danych klasy: MemTable"));
    RegisterNotepadExternalDataIntfClass(&DataSet::staticMetaObject, [](DataSet *dataSet, bool readOnly) {
        return IntfPtr<IPmNotepadData>(new TPmNotepadDataSetIntf(dataSet, readOnly));
    });
    EXPECT_NE(options.DataIntf().get(), nullptr);
}
