/*
 * Drives the dataset refresh service end to end. A change message made of record infos goes
 * through the refresh notifier to the fixture's standard controller, whose active service applies
 * its rules, and a test refresh controller logs what it is asked to refresh. RefreshFixture wires
 * a four-record numbered table, a standard controller, the standard refresh service and
 * TTestRefreshControler into that chain, and tests add rules to the service's change processor
 * before notifying. Parameterised cases compare the logged calls for various rule sets. Further
 * cases check ignored messages, a failing refresh, unsupported items, copying of the service and
 * start-up registrations.
 */
#include "DataTestSupport.h"

#include "Core/PmClasses.h"
#include "Core/PmObjectFactory.h"
#include "Data/PmDataSetControlers.h"
#include "Data/PmDataSetRefresh.h"
#include "Data/PmDataTexts.h"
#include "Db/Field.h"
#include "Rtl/ClassRegistry.h"
#include "Rtl/Exceptions.h"

#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Renders an id as the controller logs it: a single value as its text, an array in parentheses, so
// the items 8 and 9 give "(8,9)".
QString IdText(const TPmDataChangeId &id)
{
    if (!id.IsArray())
        return VarToStr(id.Value());
    QStringList items;
    for (const Variant &item : id.Items())
        items.append(VarToStr(item));
    return QStringLiteral("(%1)").arg(items.join(QLatin1Char(',')));
}

} // namespace

// Refreshes the numbered table from Source (Id -> Name) and logs each call.
class TTestRefreshControler : public TPmCustomDataSetRefreshControler
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TTestRefreshControler(QObject *owner = nullptr) : TPmCustomDataSetRefreshControler(owner) {}

    QStringList Log;
    QMap<int, QString> Source;
    bool FailOnId = false;

    void DataChangeInfoProcessBegin() override { Log.append(QStringLiteral("begin")); }
    void DataChangeInfoProcessEnd() override { Log.append(QStringLiteral("end")); }
    void RefreshAll() override { Log.append(QStringLiteral("all")); }
    void RefreshCurrentRecord(TPmDataChangeKind) override
    {
        // Logs the Id of the record the processor has made current, e.g. "current 3" after a find
        // by Nr 30.
        Log.append(QStringLiteral("current %1").arg(CurrentId(*GetRefreshDataSet())));
    }
    void RefreshRecordById(const TPmDataChangeId &id, TPmDataChangeKind kind) override
    {
        // Throws before logging, so a failing refresh leaves only begin and end in the log.
        if (FailOnId)
            throw Exception(QStringLiteral("refresh failed"));
        Log.append(QStringLiteral("id %1").arg(IdText(id)));
        DataSet *dataSet = GetRefreshDataSet();
        // Arrays are logged only; a single id not in Source stops here unless it is a deletion,
        // which needs no new Name.
        if (id.IsArray() || (!Source.contains(id.Value().ToInt()) && kind != dckDelete))
            return;
        const int key = id.Value().ToInt();
        // A found record is deleted for dckDelete and edited otherwise; a missing one is appended
        // only for dckAdd, and other kinds for a missing record are ignored. E.g. with Source {2,
        // 9}: change 2 edits, add 9 appends, delete 1 removes record 1.
        if (dataSet->Locate(QStringLiteral("Id"), id.Value())) {
            if (kind == dckDelete) {
                dataSet->Delete();
                return;
            }
            dataSet->Edit();
        } else if (kind == dckAdd) {
            dataSet->Append();
            dataSet->FieldByName(QStringLiteral("Id"))->SetAsInteger(key);
        } else {
            return;
        }
        // Both edit and append take the Name from Source before posting.
        dataSet->FieldByName(QStringLiteral("Name"))->SetAsString(Source.value(key));
        dataSet->Post();
    }
};

namespace {

// Id converts from a single value or a list of values; a record given no kind or process counts as
// a change from another process.
struct ChangedRecord
{
    QString DataName;
    TPmDataChangeId Id;
    TPmDataChangeKind Kind = dckChange;
    TPmDataChangeProcess Process = dcpOther;
};

// Builds one record info per entry, in order, into a new message from the factory.
IntfPtr<IPmDataChangeInfoMessage> MakeMessage(const QList<ChangedRecord> &records)
{
    IntfPtr<IPmDataChangeInfoMessage> message = FactoryCreateInterface<IPmDataChangeInfoMessage>();
    for (const ChangedRecord &record : records) {
        IntfPtr<IPmDataChangeRecordInfo> info = FactoryCreateInterface<IPmDataChangeRecordInfo>();
        info->SetDataName(record.DataName);
        info->SetId(record.Id);
        info->SetKind(record.Kind);
        info->SetProcess(record.Process);
        message->Add(info);
    }
    return message;
}

// Creates a processor of the given class that looks records up by the named field.
template <class Processor>
Processor *FindIdProcessor(const QString &idFieldName)
{
    auto *processor = new Processor;
    processor->SetIdFieldName(idFieldName);
    return processor;
}

// With setHandled false a record this recognizer supports stays unhandled, so later rules also see
// it.
TPmDataChangeRecordInfoRecognizer *Recognizer(const QString &dataName, bool setHandled = true)
{
    auto *recognizer = new TPmDataChangeRecordInfoRecognizer;
    recognizer->SetDataName(dataName);
    recognizer->SetSetHandledForSupported(setHandled);
    return recognizer;
}

// Detail field names are separated by semicolons, as in "Grp;Nr".
TPmDataChangeDetailRecordIdProcessor *DetailProcessor(const QString &detailFields)
{
    auto *processor = new TPmDataChangeDetailRecordIdProcessor;
    processor->SetDetailFields(detailFields);
    return processor;
}

// A numbered table of four records under a standard controller whose
// refresh service runs the test controller.
class RefreshFixture : public ::testing::Test
{
protected:
    RefreshFixture() : m_table(MakeNumberedTable(4))
    {
        // The chain runs table, controller, service, refresh controller; the service reports the
        // controller's dataset and hands it to the refresh controller, as the last fixture test
        // checks.
        m_controler.SetDataSet(m_table.get());
        m_service = new TPmDataSetRefreshServiceStandard;
        m_controler.SetRefreshServiceRef(m_service);
        m_refresh = new TTestRefreshControler;
        m_service->SetControlerRef(m_refresh);
    }

    // The rules the tests add to; each pairs a processor with a data name or a recognizer.
    TPmDataChangeInfoColl *Rules() const { return m_service->DataChangeProcessor()->DataChangeInfo(); }
    void Notify(const QList<ChangedRecord> &records)
    {
        // The factory returns the same notifier on each call, as the start-up test checks, so the
        // message reaches the fixture's service.
        FactoryCreateInterface<IPmDataSetRefreshNotifier>()->Notify(MakeMessage(records));
    }

    std::unique_ptr<MemTable> m_table;
    TPmStandardDataSetControler m_controler;
    TPmDataSetRefreshServiceStandard *m_service;
    TTestRefreshControler *m_refresh;
};

// Name is the test suffix, Rules sets up the rules, Records is the message and Log the calls the
// refresh controller must log.
struct RulesCase
{
    const char *Name;
    std::function<void(TPmDataChangeInfoColl *rules)> Rules;
    QList<ChangedRecord> Records;
    QStringList Log;
};

const RulesCase RulesCases[] = {
    {"EachTableByItsOwnProcessorInMessageOrder",
     [](TPmDataChangeInfoColl *rules) {
         // Data names match regardless of case. NADAWCY 30 is found by Nr and made current (Nr 30
         // is Id 3), then Wagony 2 is refreshed by its id, in message order.
         rules->Add(new TPmDataChangeRecordIdProcessor, QStringLiteral("WAGONY"));
         rules->Add(FindIdProcessor<TPmDataChangeFindSingleIdProcessor>(QStringLiteral("Nr")),
                    QStringLiteral("nadawcy"));
     },
     {{QStringLiteral("NADAWCY"), 30}, {QStringLiteral("Wagony"), 2}},
     {"begin", "current 3", "id 2", "end"}},
    {"BothRulesInRuleOrderWhenNotHandled",
     [](TPmDataChangeInfoColl *rules) {
         // Neither rule marks the record handled, so both run in rule order: id 2, then every
         // record with Grp 2, which are Ids 2 and 4.
         rules->Add(new TPmDataChangeRecordIdProcessor, Recognizer(QStringLiteral("WAGONY"), false));
         rules->Add(FindIdProcessor<TPmDataChangeFindAllIdProcessor>(QStringLiteral("Grp")),
                    Recognizer(QStringLiteral("WAGONY"), false));
     },
     {{QStringLiteral("WAGONY"), 2}},
     {"begin", "id 2", "current 2", "current 4", "end"}},
    {"FirstSupportingRuleHandlesTheRecord",
     [](TPmDataChangeInfoColl *rules) {
         // Rules given by data name mark the records they support as handled, so the second rule
         // never sees record 2.
         rules->Add(new TPmDataChangeRecordIdProcessor, QStringLiteral("WAGONY"));
         rules->Add(FindIdProcessor<TPmDataChangeFindAllIdProcessor>(QStringLiteral("Grp")), QStringLiteral("WAGONY"));
     },
     {{QStringLiteral("WAGONY"), 2}},
     {"begin", "id 2", "end"}},
    {"InactiveRuleAndForeignKindsAndProcessesAreSkipped",
     [](TPmDataChangeInfoColl *rules) {
         // Record 1 meets only the inactive rule; the deletion rule skips record 2, sent from a
         // local process, and refreshes record 3, sent from the own one.
         rules->Add(new TPmDataChangeRecordIdProcessor, QStringLiteral("WAGONY"))->SetActive(false);
         TPmDataChangeRecordInfoRecognizer *deletions = Recognizer(QStringLiteral("WAGONY"));
         deletions->SetKinds(dckDelete);
         rules->Add(new TPmDataChangeRecordIdProcessor, deletions);
     },
     {{QStringLiteral("WAGONY"), 1, dckChange}, {QStringLiteral("WAGONY"), 2, dckDelete, dcpLocal},
      {QStringLiteral("WAGONY"), 3, dckDelete, dcpOwn}},
     {"begin", "id 3", "end"}},
    {"DetailRefreshedOnlyUnderAMasterOfTheDataSet",
     [](TPmDataChangeInfoColl *rules) {
         // An array id starts with the master key values, here Grp, and ends with the detail ids.
         // Grp 5 matches no record and {2} has no ids after the key, so only 17 and (8,9) are
         // refreshed; the single value 9 passes as is.
         rules->Add(DetailProcessor(QStringLiteral("Grp;")), QStringLiteral("POZYCJE"));
     },
     {{QStringLiteral("POZYCJE"), QList<Variant>{5, 17}},
      {QStringLiteral("POZYCJE"), QList<Variant>{2, 17}},
      {QStringLiteral("POZYCJE"), QList<Variant>{2}},
      {QStringLiteral("POZYCJE"), QList<Variant>{1, 8, 9}},
      {QStringLiteral("POZYCJE"), 9}},
     {"begin", "id 17", "id (8,9)", "id 9", "end"}},
    {"CompoundMasterKey",
     [](TPmDataChangeInfoColl *rules) {
         // With two key fields both must match one record: Grp 2 with Nr 20 is Id 2, while Grp 1
         // with Nr 20 matches none.
         rules->Add(DetailProcessor(QStringLiteral("Grp;Nr")), QStringLiteral("POZYCJE"));
     },
     {{QStringLiteral("POZYCJE"), QList<Variant>{1, 20, 4}}, {QStringLiteral("POZYCJE"), QList<Variant>{2, 20, 5}}},
     {"begin", "id 5", "end"}},
};

class RulesTest : public RefreshFixture, public ::testing::WithParamInterface<RulesCase>
{
};

TEST_P(RulesTest, RefreshesWhatTheRulesPick)
{
    // The cursor starts on Id 4, so "current" lines show where the processors moved it.
    GetParam().Rules(Rules());
    GoToId(*m_table, 4);
    Notify(GetParam().Records);
    EXPECT_EQ(m_refresh->Log, GetParam().Log);
}

INSTANTIATE_TEST_SUITE_P(DataSetRefresh, RulesTest, ::testing::ValuesIn(RulesCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST_F(RefreshFixture, RefreshesTheNamedRecordsOfTheMemTable)
{
    Rules()->Add(new TPmDataChangeRecordIdProcessor, QStringLiteral("WAGONY"));
    // INNA has no rule, so record 3 survives its deletion; record 1 goes, 9 is appended and 2
    // renamed.
    m_refresh->Source = {{2, QStringLiteral("Dwa")}, {9, QStringLiteral("Dziewięć")}};
    Notify({{QStringLiteral("WAGONY"), 2, dckChange},
            {QStringLiteral("WAGONY"), 9, dckAdd},
            {QStringLiteral("WAGONY"), 1, dckDelete},
            {QStringLiteral("INNA"), 3, dckDelete}});
    EXPECT_EQ(IdsOf(*m_table), QStringLiteral("2 3 4 9"));
    ASSERT_TRUE(m_table->Locate(QStringLiteral("Id"), 2));
    EXPECT_EQ(m_table->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Dwa"));
    ASSERT_TRUE(m_table->Locate(QStringLiteral("Id"), 9));
    EXPECT_EQ(m_table->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Dziewięć"));
}

// Prepare puts the service or table into the state under test; Message is the name the message is
// sent under.
struct IgnoredCase
{
    const char *Name;
    std::function<void(TPmDataSetRefreshServiceStandard &, MemTable &)> Prepare;
    QString Message;
};

// Only OtherMessage changes the message name; the other two send DATA_CHANGED and differ only in
// the prepared state.
const IgnoredCase IgnoredCases[] = {
    {"InactiveService", [](TPmDataSetRefreshServiceStandard &service, MemTable &) { service.SetActive(false); },
     QStringLiteral("DATA_CHANGED")},
    {"ClosedDataSet", [](TPmDataSetRefreshServiceStandard &, MemTable &table) { table.Close(); },
     QStringLiteral("DATA_CHANGED")},
    {"OtherMessage", [](TPmDataSetRefreshServiceStandard &, MemTable &) {}, QStringLiteral("DATA_SAVED")},
};

class IgnoredTest : public RefreshFixture, public ::testing::WithParamInterface<IgnoredCase>
{
};

TEST_P(IgnoredTest, IgnoresTheMessageEntirely)
{
    Rules()->Add(new TPmDataChangeRecordIdProcessor, QStringLiteral("WAGONY"));
    GetParam().Prepare(*m_service, *m_table);
    const IntfPtr<IPmDataSetRefreshNotifier> notifier = FactoryCreateInterface<IPmDataSetRefreshNotifier>();
    // Sends directly under the case's name rather than through Notify, so another name can be
    // tried.
    TPmClassHelper::ObserverNotify(InterfaceObject(notifier.get()), GetParam().Message,
                                   MakeMessage({{QStringLiteral("WAGONY"), 2}}));
    // Not even begin is logged: the message is dropped before processing starts.
    EXPECT_TRUE(m_refresh->Log.isEmpty()) << m_refresh->Log.join(QLatin1Char(',')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(DataSetRefresh, IgnoredTest, ::testing::ValuesIn(IgnoredCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST_F(RefreshFixture, ProcessingEndsAlsoWhenAProcessorFails)
{
    Rules()->Add(new TPmDataChangeRecordIdProcessor, QStringLiteral("WAGONY"));
    m_refresh->FailOnId = true;
    // The exception reaches the caller, yet end is still logged after begin.
    EXPECT_THROW(Notify({{QStringLiteral("WAGONY"), 2}}), Exception);
    EXPECT_EQ(m_refresh->Log, QStringList({"begin", "end"}));
}

TEST_F(RefreshFixture, AProcessorRefusesAnItemThatIsNoRecordInfo)
{
    Rules()->Add(new TPmDataChangeRecordIdProcessor, new TPmDataChangeRecordInfoRecognizer);
    TPmDataChangeRecordIdProcessor processor;
    const IntfPtr<IPmDataChangeInfoMessage> foreign = MakeMessage({});
    try {
        // A message passed where a record info is expected throws EIntfNotSupported naming the
        // missing interface.
        processor.Execute(foreign.get(), m_refresh);
        FAIL() << "no error";
    } catch (const EIntfNotSupported &error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Data change info message does not support interface: IPmDataChangeRecordInfo"));
    }
    // A message holding such an item: nothing recognizes it.
    const IntfPtr<IPmDataChangeInfoMessage> message = MakeMessage({{QStringLiteral("WAGONY"), 2}});
    message->Add(foreign);
    // The foreign item counts as an entry; Contains finds WAGONY by its lower-case name and does
    // not find INNA.
    EXPECT_EQ(message->GetCount(), 2);
    EXPECT_TRUE(message->Contains(QStringLiteral("wagony")));
    EXPECT_FALSE(message->Contains(QStringLiteral("INNA")));
}

TEST_F(RefreshFixture, TheServiceFollowsTheControlersDataSetAndItsCopies)
{
    EXPECT_EQ(m_service->GetDataSet(), m_table.get());
    EXPECT_EQ(m_refresh->GetRefreshDataSet(), m_table.get());
    m_service->Disable();
    EXPECT_FALSE(m_refresh->Enabled());
    m_service->Enable();
    EXPECT_TRUE(m_refresh->Enabled());

    // Copies create the controller by its class name.
    RegisterClass<TTestRefreshControler>();
    // A shared_ptr built from nullptr still calls its deleter, so the class is unregistered when
    // the test leaves, even after a failed ASSERT.
    const std::shared_ptr<void> unregister(nullptr, [](void *) { UnregisterClass(&TTestRefreshControler::staticMetaObject); });
    const std::unique_ptr<MemTable> other = MakeNumberedTable(2);
    TPmStandardDataSetControler copy;
    // The copy gets a new service whose refresh controller is created by class name, hence the
    // registration above.
    copy.Assign(&m_controler);
    auto *copied = qobject_cast<TPmDataSetRefreshServiceStandard *>(copy.GetRefreshService());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, m_service);
    ASSERT_NE(copied->Controler(), nullptr);
    EXPECT_EQ(copied->Controler()->metaObject(), &TTestRefreshControler::staticMetaObject);
    // Moving the copy to another dataset moves its service and refresh controller with it; nullptr
    // detaches them.
    copy.SetDataSet(other.get());
    EXPECT_EQ(copied->GetDataSet(), other.get());
    EXPECT_EQ(copied->Controler()->GetRefreshDataSet(), other.get());
    copy.SetDataSet(nullptr);
    EXPECT_EQ(copied->GetDataSet(), nullptr);

    // With no dataset on the original controller a notification refreshes nothing, even though a
    // matching rule exists.
    m_controler.SetDataSet(nullptr);
    Rules()->Add(new TPmDataChangeRecordIdProcessor, QStringLiteral("WAGONY"));
    Notify({{QStringLiteral("WAGONY"), 2}});
    EXPECT_TRUE(m_refresh->Log.isEmpty());
}

TEST(DataSetRefreshStartUp, RegistersListsFactoriesAndOneNotifier)
{
    // Each list maps a class name to its display text.
    const TStringList *services = SelectableClassRegistry().SelectedClass().ClassList().ListById(PM_DATASET_REFRESH_SERVICE_ID);
    EXPECT_EQ(services->Values(QStringLiteral("TPmDataSetRefreshServiceStandard")),
              QStringLiteral("Standardowa obsługa odświeżania"));
    EXPECT_EQ(services->Values(QStringLiteral("TPmDataSetRefreshServiceNull")), QStringLiteral("Brak obsługi"));
    const TStringList *recognizers =
        SelectableClassRegistry().SelectedClass().ClassList().ListById(PM_DATASET_REFRESH_CHANGE_RECOGNIZE_ID);
    EXPECT_EQ(recognizers->Values(QStringLiteral("TPmDataChangeRecordInfoRecognizer")),
              QStringLiteral("Zmiana danych rekordu"));
    // Four processor classes are listed and no refresh controllers; the notifier is one shared
    // instance, while each message is new.
    EXPECT_EQ(SelectableClassRegistry().SelectedClass().ClassList().ListById(PM_DATASET_REFRESH_CHANGE_PROCESS_ID)->Count(), 4);
    EXPECT_EQ(SelectableClassRegistry().SelectedClass().ClassList().ListById(PM_DATASET_REFRESH_CONTROLER_ID)->Count(), 0);
    EXPECT_EQ(FactoryCreateInterface<IPmDataSetRefreshNotifier>(), FactoryCreateInterface<IPmDataSetRefreshNotifier>());
    EXPECT_NE(FactoryCreateInterface<IPmDataChangeInfoMessage>(), FactoryCreateInterface<IPmDataChangeInfoMessage>());

    TPmDataChangeInfoItem item;
    item.SetProcessorClassName(QStringLiteral("TPmDataChangeFindAllIdProcessor"));
    item.SetRecognizerClassName(QStringLiteral("TPmDataChangeRecordInfoRecognizer"));
    // The item creates its processor from the class name; a recognizer class given as processor
    // throws.
    EXPECT_NE(qobject_cast<TPmDataChangeFindAllIdProcessor *>(item.Processor()), nullptr);
    EXPECT_THROW(item.SetProcessorClassName(QStringLiteral("TPmDataChangeRecordInfoRecognizer")), Exception);
}

} // namespace

#include "PmDataSetRefreshTest.moc"
