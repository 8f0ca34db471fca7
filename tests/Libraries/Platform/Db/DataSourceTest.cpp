/*
 * Tests what a DataSource reports as a DataSet changes, and reading records by number for display
 * without moving the cursor. In the Notices suite EventLog collects the notices, and TakeNotices()
 * returns them as words: moved, state, data, layout, and field:<name>. Each action must produce
 * each notice once. Between DisableControls and the matching EnableControls, notices are held back
 * and collapsed into a single summary at the outermost enable. Other tests cover the DataSource's
 * handler slots, AutoEdit and the updateData signal, and losing a destroyed dataset.
 */
#include "DbTestSupport.h"

#include "Db/DbTexts.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct NoticeCase
{
    const char *name;
    std::function<void(DataSet &)> action;
    const char *notices;
};

// A scroll reports moved, while a delete or a filter change reports data. A display format change
// reports data, but a display label change reports layout. A disabled close reports state only,
// since the reopen is also collapsed.
const NoticeCase NoticeCases[] = {
    {"Scroll", [](DataSet &ds) { ds.Next(); }, "moved"},
    {"EditFieldPost", [](DataSet &ds) {
         ds.Edit();
         ds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("X"));
         ds.Post();
     },
     "state field:Name state data"},
    {"Delete", [](DataSet &ds) { ds.Delete(); }, "data"},
    {"FilterOn", [](DataSet &ds) {
         ds.SetFilter(QStringLiteral("Id>2"));
         ds.SetFiltered(true);
     },
     "data"},
    {"CloseOpen", [](DataSet &ds) { ds.Close(); ds.Open(); }, "state layout state layout"},
    {"DisplayFormat", [](DataSet &ds) { ds.FieldByName(QStringLiteral("Amount"))->SetDisplayFormat(QStringLiteral("0.00")); },
     "data"},
    {"DisplayLabel", [](DataSet &ds) { ds.FieldByName(QStringLiteral("Amount"))->SetDisplayLabel(QStringLiteral("Kwota")); },
     "layout"},
    // While controls are disabled everything collapses into one notice at the outermost enable.
    {"DisabledEditsCollapse", [](DataSet &ds) {
         // Nested twice; only the second EnableControls releases the single collected notice.
         ds.DisableControls();
         ds.DisableControls();
         for (int i = 0; i < 3; ++i)
             AppendPerson(ds, {10 + i, QStringLiteral("N"), QString(), Currency()});
         ds.First();
         ds.Edit();
         ds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Y"));
         ds.Post();
         ds.EnableControls();
         ds.EnableControls();
     },
     "data"},
    {"DisabledReopenIsOneLayoutChange", [](DataSet &ds) {
         ds.DisableControls();
         ds.Close();
         ds.Open();
         ds.Last();
         ds.EnableControls();
     },
     "layout"},
    {"DisabledCloseReportsTheStateOnly", [](DataSet &ds) {
         ds.DisableControls();
         ds.Next();
         ds.Close();
         ds.EnableControls();
     },
     "state"},
    {"DisabledEditLeftOpenReportsTheState", [](DataSet &ds) {
         ds.DisableControls();
         ds.Edit();
         ds.EnableControls();
     },
     "state data"},
    {"DisabledNothingHappened", [](DataSet &ds) {
         ds.DisableControls();
         ds.EnableControls();
     },
     ""},
};

class Notices : public ::testing::TestWithParam<NoticeCase>
{
};

TEST_P(Notices, ReachTheDataSourceOnceEach)
{
    const NoticeCase &c = GetParam();
    auto table = MakePeople(FivePeople());
    EventLog log(*table);
    c.action(*table);
    EXPECT_EQ(log.TakeNotices(), QString::fromLatin1(c.notices));
    // The Disable/Enable calls in each case are balanced.
    EXPECT_FALSE(table->ControlsDisabled());
}

INSTANTIATE_TEST_SUITE_P(DataSource, Notices, ::testing::ValuesIn(NoticeCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DataSource, HandlerSlotsSeeScrollsAndFieldChanges)
{
    auto table = MakePeople(FivePeople());
    DataSource source;
    source.SetDataSet(table.get());
    QStringList seen;
    // A record-level change passes a null field, logged as -, and a field change passes that
    // field.
    source.OnDataChange = [&seen](DataSource &, Field *field) {
        seen.append(field ? field->FieldName() : QStringLiteral("-"));
    };
    source.OnStateChange = [&seen](DataSource &ds) { seen.append(QStringLiteral("state:%1").arg(ds.State())); };
    table->Next();
    table->Edit();
    table->FieldByName(QStringLiteral("City"))->SetAsString(QStringLiteral("Opole"));
    EXPECT_EQ(seen, QStringList({QStringLiteral("-"), QStringLiteral("state:%1").arg(dsEdit), QStringLiteral("-"),
                                 QStringLiteral("City")}));
    // A disabled source gets no notices and reports dsInactive.
    source.SetEnabled(false);
    seen.clear();
    table->Post();
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(source.State(), dsInactive);
}

TEST(DataSource, EditorsWritePendingTextWhenAskedBeforeThePost)
{
    auto table = MakePeople(FivePeople());
    DataSource source;
    source.SetDataSet(table.get());
    QString typed = QStringLiteral("Wpisana");
    // The source emits updateData before posting, so editors can write their pending text into the
    // field.
    QObject::connect(&source, &DataSource::updateData, [&]() {
        source.GetDataSet()->FieldByName(QStringLiteral("Name"))->SetText(typed);
    });
    // Edit through the source puts the dataset into edit only while AutoEdit is on.
    source.Edit();
    EXPECT_EQ(table->State(), dsEdit) << "AutoEdit puts the dataset into edit";
    table->Post();
    EXPECT_EQ(table->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Wpisana"));
    source.SetAutoEdit(false);
    source.Edit();
    EXPECT_EQ(table->State(), dsBrowse);
}

TEST(DataSource, ForgetsADestroyedDataSet)
{
    auto table = MakePeople(FivePeople());
    DataSource source;
    source.SetDataSet(table.get());
    int stateNotices = 0;
    QObject::connect(&source, &DataSource::stateChanged, [&stateNotices] { ++stateNotices; });
    // Destroying the dataset clears the link and sends exactly one state notice.
    table.reset();
    EXPECT_EQ(source.GetDataSet(), nullptr);
    EXPECT_EQ(source.State(), dsInactive);
    EXPECT_EQ(stateNotices, 1);
}

TEST(DataSource, ModelReadsAnyRecordWithoutMovingTheCursor)
{
    auto table = MakePeople(FivePeople());
    table->SetIndexFieldNames(QStringLiteral("Amount:D"));
    table->SetRecNo(3);
    EventLog log(*table);
    const Field *name = table->FieldByName(QStringLiteral("Name"));
    Field *amount = table->FieldByName(QStringLiteral("Amount"));
    amount->SetDisplayFormat(QStringLiteral("0.00"));
    log.TakeNotices();
    QStringList shown;
    // DisplayTextAt reads any record by number. Amount:D order is Edward 300, Bożena 250, Anna
    // 100, Cezary 100, Dorota 75, and the reverse loop lists them from the end.
    for (int recNo = table->RecordCount(); recNo >= 1; --recNo)
        shown.append(table->DisplayTextAt(recNo, *name) + QLatin1Char('=') + table->DisplayTextAt(recNo, *amount));
    EXPECT_EQ(shown, QStringList({QStringLiteral("Dorota=75,00"), QStringLiteral("Cezary=100,00"), QStringLiteral("Anna=100,00"),
                                  QStringLiteral("Bożena=250,00"), QStringLiteral("Edward=300,00")}));
    EXPECT_EQ(table->RecNo(), 3);
    EXPECT_EQ(log.Take(), QString()) << "no scroll events";
    EXPECT_EQ(log.TakeNotices(), QString());
    {
        // Inside the scope, fields read record 1 but cannot be written; after the scope the edit
        // targets the current record again.
        DataSet::RecordScope scope(*table, 1);
        EXPECT_EQ(name->AsString(), QStringLiteral("Edward"));
        table->Edit();
        EXPECT_THROW(amount->SetAsCurrency(Currency(1)), DatabaseError) << "a record read by number cannot be written";
    }
    EXPECT_NO_THROW(amount->SetAsCurrency(Currency(1)));
    // Record 3 is the edited record, so DisplayTextAt shows its pending value.
    EXPECT_EQ(table->DisplayTextAt(3, *amount), QStringLiteral("1,00")) << "the edited record shows its pending values";
    // Record 6 does not exist, so reading it throws.
    EXPECT_THROW(table->ValueAt(6, *name), DatabaseError);
    table->Cancel();
    table->GotoBookmark(table->BookmarkAt(1));
    EXPECT_EQ(name->AsString(), QStringLiteral("Edward"));
}

} // namespace
