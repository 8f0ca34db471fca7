/*
 * Tests the grid functions of the dataset utilities: moving order values, changing the selection,
 * setting, reading, deleting and copying values, saving state around an inner function, running
 * groups, and turning fields into macros. Each function first prepares its process data.
 * FillProcessData fills those holders with the working dataset, the selection and any source or
 * destination, as a grid action would, and then the test asks Available and runs Execute. The
 * numbered tables' expectations read Nr as ten times the Id, Name as N followed by the Id, and Grp
 * as 1 for odd and 2 for even Ids. Registration in the class lists and macro resolution close the
 * file.
 */
#include "Data/PmDataSetUtils.h"
#include "TableCases.h"

#include "Core/PmExcept.h"
#include "Core/PmObserver.h"
#include "Core/PmPackageManager.h"
#include "DataTestSupport.h"
#include "Db/DbTexts.h"
#include "Db/Field.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>

namespace {

// What a grid action hands a function: the working dataset, the grid's
// selection (none: nullptr) and, where given, the source and destination.
struct GridCall
{
    DataSet *working = nullptr;
    IntfPtr<IPmBookmarkList> selection;
    DataSet *source = nullptr;
    DataSet *dest = nullptr;
};

// Gathers the function's process data and fills the holders in it, as the
// grid action does before it asks and runs the function.
void FillProcessData(TPmPersistentProcess *function, const GridCall &call)
{
    IntfPtr<IInterfaceList> list(new TInterfaceList);
    // The function adds its own holders to the list; the loop then sets those of the kinds it
    // finds.
    function->PrepareProcessData(list);
    for (int index = 0; index < list->Count(); ++index) {
        IInterface *data = list->Get(index).get();
        IntfPtr<IPmProcessDataDataSetRowsList> rows;
        IntfPtr<IPmProcessDataDataSet> working;
        IntfPtr<IPmProcessDataSourceDataSet> source;
        IntfPtr<IPmProcessDataDestDataSet> dest;
        // A holder may support several of these interfaces, so each is checked separately rather
        // than as alternatives.
        if (SupportsWithContainer(data, rows)) {
            rows->SetDataSet(call.working);
            rows->SetBookmarkList(call.selection);
        }
        if (SupportsWithContainer(data, working))
            working->SetDataSet(call.working);
        // Source and destination are set only when given, so a call without them leaves those
        // holders unset.
        if (call.source && SupportsWithContainer(data, source))
            source->SetDataSet(call.source);
        if (call.dest && SupportsWithContainer(data, dest))
            dest->SetDataSet(call.dest);
    }
}

// The Nr values in the order of the Ids, e.g. "10 30 20".
QString NrById(DataSet &dataSet)
{
    QStringList values;
    const Field *nr = dataSet.FieldByName(QStringLiteral("Nr"));
    // Walks record numbers, so the order follows the Ids only while records stay sorted by Id.
    for (int recNo = 1; recNo <= dataSet.RecordCount(); ++recNo)
        values.append(VarToStr(dataSet.ValueAt(recNo, *nr)));
    return values.join(QLatin1Char(' '));
}

void SetNr(DataSet &dataSet, int id, const Variant &value)
{
    // Writes Nr on the record with the given Id, leaving the cursor there.
    GoToId(dataSet, id);
    DataSetFieldSetValue(&dataSet, dataSet.FieldByName(QStringLiteral("Nr")), value);
}

IntfPtr<TTestBookmarkList> Selection(DataSet *dataSet, const QList<int> &ids)
{
    // A selection list over dataSet with the given Ids selected; an empty list means none
    // selected.
    IntfPtr<TTestBookmarkList> list(new TTestBookmarkList(dataSet));
    list->SelectIds(ids);
    return list;
}

// ---------------------------------------------------------------- move by

struct MoveCase
{
    // records is the table size, currentId the cursor, selected the grid selection, and nrAfter
    // the Nr values by Id after Execute.
    const char *name;
    int records;
    int currentId;
    QList<int> selected;
    bool up;
    bool available;
    QString nrAfter;
};

class MoveByTest : public ::testing::TestWithParam<MoveCase>
{
};

TEST_P(MoveByTest, SwapsTheOrderValuesWithTheNeighbour)
{
    const MoveCase &moveCase = GetParam();
    auto table = MakeNumberedTable(moveCase.records);
    IntfPtr<TPmDataSetFunctionMoveBy> move(new TPmDataSetFunctionMoveBy);
    move->Options()->SetFieldName(QStringLiteral("Nr"));
    move->Options()->SetMoveUp(moveCase.up);
    FillProcessData(move.get(), {table.get(), Selection(table.get(), moveCase.selected)});
    GoToId(*table, moveCase.currentId);
    int scrolls = 0;
    // Counts scrolls so the test can show that Available leaves the cursor alone.
    table->AfterScroll = [&scrolls](DataSet &) { ++scrolls; };

    EXPECT_EQ(move->Available(), moveCase.available);
    EXPECT_EQ(scrolls, 0) << "asking must not move the cursor";
    // Runs even when not available; the unavailable cases expect no change.
    move->Execute();

    EXPECT_EQ(NrById(*table), moveCase.nrAfter);
}

// E.g. moving Id 3 up swaps its 30 with the 20 of Id 2, giving 10 30 20. A selection wins over the
// cursor: moving the block 2,3 up gives it 10 and 20 and puts the prior record after it with 30,
// giving 30 10 20 40. At the first or last record, or with the block at that edge, there is no
// neighbour, so Available is false.
const MoveCase MoveCases[] = {
    {"UpSwapsWithThePrior", 3, 3, {}, true, true, "10 30 20"},
    {"DownSwapsWithTheNext", 3, 1, {}, false, true, "20 10 30"},
    {"UpMovesTheSelectedBlock", 4, 1, {2, 3}, true, true, "30 10 20 40"},
    {"DownMovesTheSelectedBlock", 4, 1, {2, 3}, false, true, "10 30 40 20"},
    {"UpOnTheFirstIsNotAvailableAndChangesNothing", 3, 1, {}, true, false, "10 20 30"},
    {"DownOnTheLastIsNotAvailableAndChangesNothing", 3, 3, {}, false, false, "10 20 30"},
    {"UpWithTheBlockAtTheTopIsNotAvailable", 4, 3, {1, 2}, true, false, "10 20 30 40"},
    {"DownWithTheBlockAtTheBottomIsNotAvailable", 4, 1, {3, 4}, false, false, "10 20 30 40"},
};

INSTANTIATE_TEST_SUITE_P(Functions, MoveByTest, ::testing::ValuesIn(MoveCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(MoveByTest, AnEmptyDataSetOrAMissingFieldIsNoMove)
{
    auto table = MakeNumberedTable(0);
    IntfPtr<TPmDataSetFunctionMoveBy> move(new TPmDataSetFunctionMoveBy);
    // Brak names no field of the table.
    move->Options()->SetFieldName(QStringLiteral("Brak"));
    move->Options()->SetMoveUp(true);
    EXPECT_FALSE(move->Available()) << "without process data there is no dataset";
    FillProcessData(move.get(), {table.get(), nullptr});
    EXPECT_FALSE(move->Available());

    auto filled = MakeNumberedTable(2);
    FillProcessData(move.get(), {filled.get(), nullptr});
    filled->Last();
    // The missing field throws DatabaseError, and no edit is left open.
    EXPECT_THROW(move->Execute(), DatabaseError);
    EXPECT_EQ(filled->State(), dsBrowse);
}

// ---------------------------------------------------------------- selection

struct SelectCase
{
    const char *name;
    // Each instance creates its own function; selected and selectedAfter hold Ids.
    std::function<TPmCustomDataSetFunction *()> create;
    QList<int> selected;
    QString selectedAfter;
};

class SelectionTest : public ::testing::TestWithParam<SelectCase>
{
};

TEST_P(SelectionTest, ChangesTheGridSelection)
{
    const SelectCase &selectCase = GetParam();
    auto table = MakeNumberedTable(5);
    IntfPtr<TPmCustomDataSetFunction> function(selectCase.create());
    const IntfPtr<TTestBookmarkList> selection = Selection(table.get(), selectCase.selected);
    FillProcessData(function.get(), {table.get(), selection});
    GoToId(*table, 2);

    ASSERT_TRUE(function->Available());
    // The function keeps the cursor on Id 2 and re-enables the controls afterwards.
    function->Execute();

    EXPECT_EQ(selection->SelectedIds(), selectCase.selectedAfter);
    EXPECT_EQ(CurrentId(*table), 2);
    EXPECT_FALSE(table->ControlsDisabled());

    auto empty = MakeNumberedTable(0);
    FillProcessData(function.get(), {empty.get(), Selection(empty.get(), {})});
    EXPECT_FALSE(function->Available()) << "nothing to select in an empty dataset";
}

// Inverting 2 and 4 out of 5 records leaves 1, 3 and 5.
const SelectCase SelectCases[] = {
    {"SelectAll", [] { return new TPmDataSetFunctionSelectAll; }, {2}, "1 2 3 4 5"},
    {"UnSelectAll", [] { return new TPmDataSetFunctionUnSelectAll; }, {2, 4}, ""},
    {"InverSelect", [] { return new TPmDataSetFunctionInverSelect; }, {2, 4}, "1 3 5"},
};

INSTANTIATE_TEST_SUITE_P(Functions, SelectionTest, ::testing::ValuesIn(SelectCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- set values

struct SetValuesCase
{
    const char *name;
    bool withList;
    QList<int> selected;
    bool currentIfNoneSelected;
    // Name gets a fixed text; Grp the source's Grp, or a fixed 7.
    bool grpFromSource;
    // The Name values by Id afterwards ("-" for unchanged ones).
    QString namesAfter;
};

class SetValuesTest : public ::testing::TestWithParam<SetValuesCase>
{
};

// The Name values by Id, "-" where it is still the initial "N<id>".
QString ChangedNames(DataSet &dataSet)
{
    QStringList names;
    const Field *name = dataSet.FieldByName(QStringLiteral("Name"));
    for (int recNo = 1; recNo <= dataSet.RecordCount(); ++recNo) {
        const QString text = VarToStr(dataSet.ValueAt(recNo, *name));
        names.append(text == QStringLiteral("N%1").arg(recNo) ? QStringLiteral("-") : text);
    }
    return names.join(QLatin1Char(' '));
}

TPmDataSetSetValuesItem *AddSetValue(TPmDataSetFunctionSetValues *function, const QString &dest, const QString &source)
{
    TPmDataSetSetValuesItem *item = function->Options()->Values()->Add();
    item->SetDestFieldName(dest);
    item->SetSourceFieldName(source);
    return item;
}

TEST_P(SetValuesTest, SetsTheFieldsOfTheRows)
{
    const SetValuesCase &setCase = GetParam();
    auto table = MakeNumberedTable(4);
    auto source = MakeNumberedTable(3);
    GoToId(*source, 3);
    IntfPtr<TPmDataSetFunctionSetValues> function(new TPmDataSetFunctionSetValues);
    function->Options()->SetCurrentIfNoneSelected(setCase.currentIfNoneSelected);
    // An empty source field with UseValue set writes the fixed value X.
    TPmDataSetSetValuesItem *name = AddSetValue(function.get(), QStringLiteral("Name"), QString());
    name->SetUseValue(true);
    name->SetValue(QStringLiteral("X"));
    // Grp reads the source's Id unless UseValue is set, in which case it takes 7; the source sits
    // on Id 3, so a Grp read from it is 3.
    TPmDataSetSetValuesItem *grp = AddSetValue(function.get(), QStringLiteral("Grp"), QStringLiteral("Id"));
    grp->SetUseValue(!setCase.grpFromSource);
    grp->SetValue(7);
    // The source table comes in as process data, not through the options.
    FillProcessData(function.get(), {table.get(), setCase.withList ? Selection(table.get(), setCase.selected) : nullptr,
                                     source.get()});
    GoToId(*table, 2);

    ASSERT_TRUE(function->Available());
    function->Execute();

    const QString names = ChangedNames(*table);
    EXPECT_EQ(names, setCase.namesAfter);
    EXPECT_EQ(CurrentId(*table), 2);
    const QStringList changed = names.split(QLatin1Char(' '));
    const Field *grpField = table->FieldByName(QStringLiteral("Grp"));
    // Grp is checked only on the rows whose Name became X.
    for (int recNo = 1; recNo <= table->RecordCount(); ++recNo) {
        if (changed.at(recNo - 1) == QStringLiteral("X")) {
            EXPECT_EQ(table->ValueAt(recNo, *grpField).ToInt(), setCase.grpFromSource ? 3 : 7) << recNo;
        }
    }
}

// With a list, the selected rows change; an empty selection falls back to the current Id 2 only if
// currentIfNoneSelected is set; without a list every record changes.
const SetValuesCase SetValuesCases[] = {
    {"SelectedRows", true, {1, 3}, true, false, "X - X -"},
    {"SelectedRowsFromTheSourceRecord", true, {1, 3}, true, true, "X - X -"},
    {"CurrentRecordWhenNoneSelected", true, {}, true, false, "- X - -"},
    {"NothingWhenNoneSelectedAndNotTheCurrent", true, {}, false, false, "- - - -"},
    {"EveryRecordWithoutAList", false, {}, true, true, "X X X X"},
};

INSTANTIATE_TEST_SUITE_P(Functions, SetValuesTest, ::testing::ValuesIn(SetValuesCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SetValuesTest, TheSourceComesFromTheOptionsOrItIsAClearError)
{
    auto table = MakeNumberedTable(2);
    auto source = MakeNumberedTable(3);
    GoToId(*source, 3);
    IntfPtr<TPmDataSetFunctionSetValues> function(new TPmDataSetFunctionSetValues);
    AddSetValue(function.get(), QStringLiteral("Nr"), QStringLiteral("Nr"));
    // No source is given in the process data or in the options.
    FillProcessData(function.get(), {table.get(), Selection(table.get(), {})});

    try {
        function->Execute();
        FAIL() << "a value without a source must not pass silently";
    } catch (const PmException &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Brak zbioru danych, z którego ma pochodzić wartość pola: Nr"));
    }
    // After the error the table is back in browse state and Nr is unchanged.
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(NrById(*table), QStringLiteral("10 20"));

    DataSource sourceLink;
    sourceLink.SetDataSet(source.get());
    // Now the options supply the source at Id 3; with nothing selected only the current Id 1
    // changes and gets Nr 30.
    function->Options()->SetDataSource(&sourceLink);
    function->Execute();
    EXPECT_EQ(NrById(*table), QStringLiteral("30 20"));
}

// ---------------------------------------------------------------- read values

struct ReadCase
{
    const char *name;
    // Nr of records 1..3 (Null where absent).
    QList<Variant> nr;
    bool withList;
    QList<int> selected;
    // text is expected in Tekst, and number in Liczba.
    QString text;
    Variant number;
};

class ReadValuesTest : public ::testing::TestWithParam<ReadCase>
{
};

std::unique_ptr<MemTable> MakeDestination()
{
    // A destination with one record; Pominiete is preset so the test can see that an inactive item
    // leaves it unchanged.
    auto dest = std::make_unique<MemTable>();
    dest->GetFieldDefs().Add(QStringLiteral("Tekst"), ftString, 40);
    dest->GetFieldDefs().Add(QStringLiteral("Liczba"), ftInteger);
    dest->GetFieldDefs().Add(QStringLiteral("Pominiete"), ftString, 40);
    dest->CreateDataSet();
    dest->Append();
    dest->FieldByName(QStringLiteral("Pominiete"))->SetAsString(QStringLiteral("bez zmian"));
    dest->Post();
    return dest;
}

// Reads Nr into Tekst and Liczba; the item for Pominiete is inactive.
TPmDataSetFunctionReadValues *NewReadValues()
{
    auto *function = new TPmDataSetFunctionReadValues;
    for (const QString &dest : {QStringLiteral("Tekst"), QStringLiteral("Liczba"), QStringLiteral("Pominiete")}) {
        TPmDataSetReadValuesItem *item = function->Options()->Values()->Add();
        item->SetSourceFieldName(QStringLiteral("Nr"));
        item->SetDestFieldName(dest);
        item->SetActive(dest != QStringLiteral("Pominiete"));
    }
    return function;
}

// NewReadValues returns the bare function for CreateInner, which hands it to the save-state
// operation.
IntfPtr<TPmDataSetFunctionReadValues> MakeReadValues()
{
    return NewReadValues();
}

TEST_P(ReadValuesTest, WritesTheCommonValueOrTheMarkers)
{
    const ReadCase &readCase = GetParam();
    auto table = MakeNumberedTable(3);
    for (int id = 1; id <= 3; ++id)
        SetNr(*table, id, readCase.nr.at(id - 1));
    auto dest = MakeDestination();
    DataSource destLink;
    destLink.SetDataSet(dest.get());
    IntfPtr<TPmDataSetFunctionReadValues> function = MakeReadValues();
    // Here the destination comes through the options.
    function->Options()->SetDestDataSource(&destLink);
    FillProcessData(function.get(), {table.get(), readCase.withList ? Selection(table.get(), readCase.selected) : nullptr});
    // The cursor on Id 3 is the row read when nothing is selected.
    GoToId(*table, 3);

    ASSERT_TRUE(function->Available());
    function->Execute();

    EXPECT_EQ(dest->FieldByName(QStringLiteral("Tekst"))->AsString(), readCase.text);
    EXPECT_EQ(dest->FieldByName(QStringLiteral("Liczba"))->Value(), readCase.number);
    EXPECT_EQ(dest->FieldByName(QStringLiteral("Pominiete"))->AsString(), QStringLiteral("bez zmian"));
    EXPECT_EQ(dest->State(), dsBrowse);
}

// Differing values write the marker text to Tekst and Null to Liczba; a Null value writes "< Brak
// >"; a single common value goes to both, e.g. all 5 gives "5" and 5.
const ReadCase ReadCases[] = {
    {"VariousValues", {5, 5, 7}, true, {1, 2, 3}, "< Różne wartości >", Variant::Null()},
    {"SameValues", {5, 5, 5}, true, {1, 2, 3}, "5", 5},
    {"ANullValue", {Variant::Null(), 5, 5}, true, {1}, "< Brak >", Variant::Null()},
    {"OneSelectedRow", {5, 6, 7}, true, {2}, "6", 6},
    {"TheCurrentRowWhenNoneSelected", {5, 6, 7}, true, {}, "7", 7},
    {"EveryRowWithoutAList", {4, 4, 8}, false, {}, "< Różne wartości >", Variant::Null()},
};

INSTANTIATE_TEST_SUITE_P(Functions, ReadValuesTest, ::testing::ValuesIn(ReadCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ReadValuesTest, AvailableOnlyWithRecordsAndAnOpenDestination)
{
    auto table = MakeNumberedTable(2);
    auto dest = MakeDestination();
    IntfPtr<TPmDataSetFunctionReadValues> function = MakeReadValues();
    FillProcessData(function.get(), {table.get(), nullptr});
    // The destination can also come as process data; Available needs it open.
    EXPECT_FALSE(function->Available()) << "no destination";
    FillProcessData(function.get(), {table.get(), nullptr, nullptr, dest.get()});
    EXPECT_TRUE(function->Available());
    dest->Close();
    EXPECT_FALSE(function->Available());

    const TPmDataSetReadValuesItem *item = function->Options()->Values()->Items(0);
    // DisplayName joins the source and destination names with =>.
    EXPECT_EQ(item->DisplayName(), QStringLiteral("Nr=>Tekst"));
    // ValueNullStored turns true only once a null text is set.
    EXPECT_FALSE(item->ValueNullStored());
    function->Options()->Values()->Items(0)->SetValueNull(QStringLiteral("(pusto)"));
    EXPECT_TRUE(item->ValueNullStored());
}

// ---------------------------------------------------------------- delete and copy

struct DeleteCase
{
    const char *name;
    bool withList;
    QList<int> selected;
    QString remaining;
};

class DeleteTest : public ::testing::TestWithParam<DeleteCase>
{
};

TEST_P(DeleteTest, DeletesTheRowsAndClearsTheSelection)
{
    const DeleteCase &deleteCase = GetParam();
    auto table = MakeNumberedTable(5);
    IntfPtr<TPmDataSetFunctionDelete> function(new TPmDataSetFunctionDelete);
    // Without a list the selection is null, and the emptied-selection check below is skipped.
    const IntfPtr<TTestBookmarkList> selection =
        deleteCase.withList ? Selection(table.get(), deleteCase.selected) : nullptr;
    FillProcessData(function.get(), {table.get(), selection});
    GoToId(*table, 3);

    ASSERT_TRUE(function->Available());
    function->Execute();

    EXPECT_EQ(IdsOf(*table), deleteCase.remaining);
    if (selection) {
        EXPECT_EQ(selection->GetCount(), 0);
    }
    EXPECT_FALSE(table->ControlsDisabled());
    // Available follows whether records remain, so it is false after every record is deleted.
    EXPECT_EQ(function->Available(), !table->IsEmpty());
}

// With nothing selected only the current Id 3 goes; without a list every record goes.
const DeleteCase DeleteCases[] = {
    {"SelectedRows", true, {2, 4, 5}, "1 3"},
    {"TheCurrentRecordWhenNoneSelected", true, {}, "1 2 4 5"},
    {"EveryRecordWithoutAList", false, {}, ""},
};

INSTANTIATE_TEST_SUITE_P(Functions, DeleteTest, ::testing::ValuesIn(DeleteCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(CopyTest, AppendsTheSelectedRowsByTheMapping)
{
    auto table = MakeNumberedTable(4);
    auto dest = MakeNumberedTable(0);
    IntfPtr<TPmDataSetFunctionCopy> function(new TPmDataSetFunctionCopy);
    // A plain name copies a field to the same name; Nr=Grp fills the destination's Nr from the
    // source's Grp, so Ids 2 and 3 give Nr 2 and 1.
    function->Options()->Mapping()->Add(QStringLiteral("Id"));
    function->Options()->Mapping()->Add(QStringLiteral("Nr=Grp"));
    function->Options()->SetCopyFieldParams(TPmDataSetCopyOptions::cfoCheckDataType);
    FillProcessData(function.get(), {table.get(), Selection(table.get(), {2, 3})});
    // Available needs a destination dataset in the options.
    EXPECT_FALSE(function->Available()) << "no destination yet";

    function->Options()->SetDestDataSet(dest.get());
    FillProcessData(function.get(), {table.get(), Selection(table.get(), {2, 3})});
    ASSERT_TRUE(function->Available());
    function->Execute();

    EXPECT_EQ(IdsOf(*dest), QStringLiteral("2 3"));
    EXPECT_EQ(NrById(*dest), QStringLiteral("2 1"));

    // A refused post throws, cancels the failed append and leaves the two records copied earlier.
    dest->BeforePost = [](DataSet &) { throw DatabaseError(QStringLiteral("odmowa")); };
    EXPECT_THROW(function->Execute(), DatabaseError);
    EXPECT_EQ(dest->State(), dsBrowse) << "the failed record is cancelled";
    EXPECT_EQ(IdsOf(*dest), QStringLiteral("2 3"));

    IntfPtr<TPmDataSetFunctionCopy> copy(new TPmDataSetFunctionCopy);
    // SetOptions carries the mapping, the field parameters and the destination.
    copy->SetOptions(function->Options());
    EXPECT_EQ(copy->Options()->Mapping()->ToStringList(), function->Options()->Mapping()->ToStringList());
    EXPECT_EQ(copy->Options()->CopyFieldParams(), TPmDataSetCopyOptions::cfoCheckDataType);
    EXPECT_EQ(copy->Options()->DestDataSet(), dest.get());
    dest.reset();
    EXPECT_EQ(copy->Options()->DestDataSet(), nullptr) << "a freed dataset is forgotten";
}

// ---------------------------------------------------------------- save state

// Records the position messages the dataset sends.
class MessageLog
{
public:
    explicit MessageLog(DataSet &dataSet)
        : m_dataSet(dataSet),
          m_listener(new TPmObserverNotifierImplementor(
              [this](TObject *, QObject *, const QString &message, const IntfPtr<IInterface> &data) {
                  // Data that supports IPmIDGetter adds its id, e.g. RECORD_POS_UPDATE_BEGIN:7.
                  IntfPtr<IPmIDGetter> id;
                  messages.append(Supports(data, id) ? message + QLatin1Char(':') + QString::number(id->GetId())
                                                     : message);
                  // Records whether controls were disabled when each message arrived.
                  disabledWhenSent.append(m_dataSet.ControlsDisabled());
              }))
    {
        // Listens on this dataset only; the destructor removes the listener again.
        DefaultObserverManager()->ObserverLinkRegister(&dataSet, InterfaceObject(m_listener.get()));
    }
    // The program's observer manager (set up by the test environment) stays.
    ~MessageLog() { DefaultObserverManager()->ObserverListenerUnRegister(InterfaceObject(m_listener.get())); }

    QStringList messages;
    QList<bool> disabledWhenSent;

private:
    DataSet &m_dataSet;
    IntfPtr<IPmObserverListener> m_listener;
};

// The inner functions that save state wraps in the cases below.
enum class Inner { DeleteCurrent, MoveUp, ReadValues, FailingSetValues };

struct SaveStateCase
{
    const char *name;
    bool disableControls;
    bool recordPosUpdate;
    bool saveCurrRec;
    Inner inner;
    bool fails;
    QString messages;
    int currentAfter;
    QString idsAfter;
};

class SaveStateTest : public ::testing::TestWithParam<SaveStateCase>
{
};

TPmPersistentProcess *CreateInner(Inner inner)
{
    switch (inner) {
    case Inner::DeleteCurrent:
        return new TPmDataSetFunctionDelete;
    case Inner::MoveUp: {
        auto *move = new TPmDataSetFunctionMoveBy;
        move->Options()->SetFieldName(QStringLiteral("Nr"));
        move->Options()->SetMoveUp(true);
        return move;
    }
    case Inner::ReadValues:
        return NewReadValues();
    // Falls through to a set-values function on the missing field Brak, whose Execute throws
    // DatabaseError.
    case Inner::FailingSetValues:
        break;
    }
    auto *setValues = new TPmDataSetFunctionSetValues;
    TPmDataSetSetValuesItem *item = AddSetValue(setValues, QStringLiteral("Brak"), QString());
    item->SetUseValue(true);
    return setValues;
}

TEST_P(SaveStateTest, BracketsTheInnerFunction)
{
    const SaveStateCase &stateCase = GetParam();
    auto table = MakeNumberedTable(4);
    auto dest = MakeDestination();
    MessageLog log(*table);
    IntfPtr<TPmDataSetFunctionSaveState> saveState(new TPmDataSetFunctionSaveState);
    saveState->Options()->SetDisableControls(stateCase.disableControls);
    saveState->Options()->SetRecordPosUpdate(stateCase.recordPosUpdate);
    saveState->Options()->SetSaveCurrRec(stateCase.saveCurrRec);
    saveState->InnerFunction()->SetOperationRef(CreateInner(stateCase.inner));
    // Reading values without a selection starts from the first record.
    const bool withList = stateCase.inner != Inner::ReadValues;
    FillProcessData(saveState.get(),
                    {table.get(), withList ? Selection(table.get(), {}) : nullptr, nullptr, dest.get()});
    GoToId(*table, 3);
    QList<bool> disabledInside;
    // Records, at each scroll inside the run, whether controls were disabled.
    table->BeforeScroll = [&](DataSet &dataSet) { disabledInside.append(dataSet.ControlsDisabled()); };

    ASSERT_TRUE(saveState->Available());
    // A failing inner function still lets save state close the bracket, restore the record and
    // re-enable controls.
    if (stateCase.fails)
        EXPECT_THROW(saveState->Execute(), DatabaseError);
    else
        saveState->Execute();

    EXPECT_EQ(log.messages.join(QLatin1Char(' ')), stateCase.messages);
    EXPECT_FALSE(table->ControlsDisabled());
    // With disableControls set, every scroll and message inside the run saw controls disabled.
    if (stateCase.disableControls) {
        EXPECT_FALSE(disabledInside.contains(false));
        EXPECT_FALSE(log.disabledWhenSent.contains(false));
    }
    EXPECT_EQ(CurrentId(*table), stateCase.currentAfter);
    EXPECT_EQ(IdsOf(*table), stateCase.idsAfter);
    EXPECT_EQ(table->State(), dsBrowse);
}

// Deleting the current Id 3 leaves the cursor on 4; the move and the failure return to 3 as
// SaveCurrRec asks. Without SaveCurrRec the cursor stays where the reading left it, on Id 1, and
// without RecordPosUpdate no messages are sent.
const SaveStateCase SaveStateCases[] = {
    {"AroundADeleteOfTheCurrentRecord", true, true, true, Inner::DeleteCurrent, false,
     "RECORD_POS_UPDATE_BEGIN RECORD_POS_UPDATE_END", 4, "1 2 4"},
    {"AroundAMoveBackToTheRecord", true, true, true, Inner::MoveUp, false,
     "RECORD_POS_UPDATE_BEGIN RECORD_POS_UPDATE_END", 3, "1 2 3 4"},
    {"AroundAFailure", true, true, true, Inner::FailingSetValues, true,
     "RECORD_POS_UPDATE_BEGIN RECORD_POS_UPDATE_END", 3, "1 2 3 4"},
    {"KeepingTheRecord", false, false, true, Inner::ReadValues, false, "", 3, "1 2 3 4"},
    {"WithNothingOn", false, false, false, Inner::ReadValues, false, "", 1, "1 2 3 4"},
};

INSTANTIATE_TEST_SUITE_P(Functions, SaveStateTest, ::testing::ValuesIn(SaveStateCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SaveStateTest, PositionMessagesCarryAnIdOnlyWhenGiven)
{
    auto table = MakeNumberedTable(1);
    MessageLog log(*table);
    // An id given to Begin travels as data and shows after a colon.
    DataSetRecordPosUpdateBegin(table.get(), 7);
    DataSetRecordPosUpdateBegin(table.get());
    DataSetRecordPosUpdateEnd(table.get());
    EXPECT_EQ(log.messages, QStringList({"RECORD_POS_UPDATE_BEGIN:7", "RECORD_POS_UPDATE_BEGIN", "RECORD_POS_UPDATE_END"}));

    IntfPtr<TPmDataSetFunctionSaveState> empty(new TPmDataSetFunctionSaveState);
    // With no inner function nothing is available, and there is no custom data.
    EXPECT_FALSE(empty->Available()) << "no inner function";
    EXPECT_EQ(empty->GetCustomData(), nullptr);
}

// ---------------------------------------------------------------- group

// A process that reports a false result and counts its runs.
class StoppingProcess : public TPmCustomProcess, public IPmProcessResult
{
    Q_OBJECT
    Q_INTERFACES(IPmProcessResult)

public:
    Q_INVOKABLE explicit StoppingProcess(QObject *owner = nullptr) : TPmCustomProcess(owner) {}

    // runs is shared by all instances and is reset before the group runs.
    void Execute() override { ++runs; }
    bool GetResult() override { return false; }
    void SetResult(bool) override {}

    static int runs;
};

int StoppingProcess::runs = 0;

TPmDataSetFunctionItem *AddItem(TPmDataSetFunctionGroup *group, TPmPersistentProcess *process)
{
    // Adds a group item that runs process.
    TPmDataSetFunctionItem *item = group->GroupFunction()->Add();
    item->ItemFunction()->SetOperationRef(process);
    return item;
}

TEST(GroupTest, RunsItsItemsUntilOneReportsFailure)
{
    auto table = MakeNumberedTable(3);
    IntfPtr<TPmDataSetFunctionGroup> group(new TPmDataSetFunctionGroup);
    EXPECT_FALSE(group->Available()) << "an empty group";

    auto *setValues = new TPmDataSetFunctionSetValues;
    TPmDataSetSetValuesItem *item = AddSetValue(setValues, QStringLiteral("Name"), QString());
    item->SetUseValue(true);
    item->SetValue(QStringLiteral("X"));
    // The items are: set Name to X, an inactive delete, the stopping process and a delete; the
    // false result stops the group before the last one.
    AddItem(group.get(), setValues)->SetDescription(QStringLiteral("Ustaw"));
    TPmDataSetFunctionItem *inactive = AddItem(group.get(), new TPmDataSetFunctionDelete);
    inactive->SetActive(false);
    AddItem(group.get(), new StoppingProcess);
    AddItem(group.get(), new TPmDataSetFunctionDelete);
    FillProcessData(group.get(), {table.get(), Selection(table.get(), {})});
    // Set values changes the current Id 2, since nothing is selected.
    GoToId(*table, 2);
    StoppingProcess::runs = 0;

    EXPECT_TRUE(group->Available());
    group->Execute();

    EXPECT_EQ(ChangedNames(*table), QStringLiteral("- X -"));
    EXPECT_EQ(StoppingProcess::runs, 1);
    EXPECT_EQ(IdsOf(*table), QStringLiteral("1 2 3")) << "neither the inactive nor the last delete ran";
    EXPECT_EQ(group->GroupFunction()->Items(0)->DisplayName(), QStringLiteral("Ustaw"));

    auto empty = MakeNumberedTable(0);
    FillProcessData(group.get(), {empty.get(), Selection(empty.get(), {})});
    // One active item that is not available makes the whole group unavailable.
    EXPECT_FALSE(group->Available()) << "the set-values item is not available on an empty dataset";
    group->GroupFunction()->Items(0)->SetActive(false);
    group->GroupFunction()->Items(3)->SetActive(false);
    EXPECT_TRUE(group->Available()) << "inactive items count as available";
}

TEST(GroupTest, TheFunctionsAreChosenByClassName)
{
    // Registration adds the functions to the persistent process list, with entries read as class
    // name=display text.
    PmDataSetUtilsRegister();
    const auto processes = [] {
        return SelectableClassRegistry().SelectedClass().ClassList().ListById(PM_PERSISTENT_PROCESS_ID);
    };
    const TStringList *list = processes();
    EXPECT_GE(list->IndexOf(QStringLiteral("TPmDataSetFunctionGroup=Grupa funkcji")), 0);
    for (const char *name : {"TPmDataSetFunctionMoveBy", "TPmDataSetFunctionSelectAll", "TPmDataSetFunctionUnSelectAll",
                             "TPmDataSetFunctionInverSelect", "TPmDataSetFunctionSaveState", "TPmDataSetFunctionSetValues",
                             "TPmDataSetFunctionReadValues", "TPmDataSetFunctionDelete", "TPmDataSetFunctionCopy"})
        EXPECT_GE(list->IndexOf(QString::fromLatin1(name)), 0) << name;

    TPmProcessSelector selector;
    selector.SetOperationClassName(QStringLiteral("TPmDataSetFunctionMoveBy"));
    // The selector creates a function from its class name.
    ASSERT_NE(qobject_cast<TPmDataSetFunctionMoveBy *>(selector.Operation()), nullptr);

    TPmDataSetFunctionGroup copy;
    copy.RemoveReferenceCount();
    IntfPtr<TPmDataSetFunctionGroup> group(new TPmDataSetFunctionGroup);
    AddItem(group.get(), selector.ExtractOperation().get())->SetDescription(QStringLiteral("W górę"));
    // SetGroupFunction copies the items with their descriptions and operations.
    copy.SetGroupFunction(group->GroupFunction());
    ASSERT_EQ(copy.GroupFunction()->Count(), 1);
    EXPECT_EQ(copy.GroupFunction()->Items(0)->Description(), QStringLiteral("W górę"));
    EXPECT_NE(qobject_cast<TPmDataSetFunctionMoveBy *>(copy.GroupFunction()->Items(0)->ItemFunction()->Operation()),
              nullptr);

    PmDataSetUtilsUnregister();
    // Unregistering removes the entries again.
    EXPECT_EQ(processes()->IndexOf(QStringLiteral("TPmDataSetFunctionMoveBy")), -1);
}

// ---------------------------------------------------------------- macros

TEST(MacrosTest, FieldsBecomeMacros)
{
    auto table = MakeNumberedTable(2);
    GoToId(*table, 2);
    // Without a marker the macro names are the field names; with % each name is wrapped on both
    // sides, so Nr becomes %Nr%.
    const IntfPtr<IPmMacroDataSource> plain = TPmDataSetMacrosDataSourceAdapter::DataSetToMacroDataSource(table.get(), {});
    const IntfPtr<IPmMacroDataSource> marked =
        TPmDataSetMacrosDataSourceAdapter::DataSetToMacroDataSource(table.get(), QStringLiteral("%"));
    // One macro per field of the numbered table.
    ASSERT_EQ(marked->GetCount(), 4);
    EXPECT_EQ(plain->GetName(1), QStringLiteral("Nr"));
    EXPECT_EQ(marked->GetName(1), QStringLiteral("%Nr%"));
    // Values come from the current record, Id 2.
    EXPECT_EQ(marked->GetValue(2), QStringLiteral("N2"));

    TPmMacrosResolver resolver(marked);
    // The resolver replaces each marked name with its value.
    EXPECT_EQ(resolver.ResolveFromText(QStringLiteral("Pozycja %Id% (%Name%)")), QStringLiteral("Pozycja 2 (N2)"));
}

} // namespace

#include "PmDataSetUtilsTest.moc"
