/*
 * Helpers for dataset tests: a numbered MemTable with predictable values, readers of Id values by
 * record number that leave the cursor alone, a bookmark-list wrapper that selects rows by Id, and
 * a counter of DataSource notices. SelectIds and SelectedIds translate between Ids and bookmarks
 * by scanning every record with ValueAt and BookmarkAt. ControlNotices adds four DataSource
 * signals into one number.
 */
#include "DataTestSupport.h"

#include "Db/Field.h"
#include "Rtl/Exceptions.h"

#include <QStringList>

std::unique_ptr<MemTable> MakeNumberedTable(int count)
{
    auto table = std::make_unique<MemTable>();
    table->setObjectName(QStringLiteral("Numbered"));
    // Field definitions go in before CreateDataSet, which makes the fields from them and opens the
    // table.
    table->GetFieldDefs().Add(QStringLiteral("Id"), ftInteger);
    table->GetFieldDefs().Add(QStringLiteral("Nr"), ftInteger);
    table->GetFieldDefs().Add(QStringLiteral("Name"), ftString, 40);
    table->GetFieldDefs().Add(QStringLiteral("Grp"), ftInteger);
    table->CreateDataSet();
    // Id and Nr form the key; the flags go on the field objects, which exist only after
    // CreateDataSet.
    for (const QString &name : {QStringLiteral("Id"), QStringLiteral("Nr")}) {
        Field *field = table->FieldByName(name);
        field->SetProviderFlags(field->ProviderFlags() | pfInKey);
    }
    for (int id = 1; id <= count; ++id) {
        table->Append();
        table->FieldByName(QStringLiteral("Id"))->SetAsInteger(id);
        table->FieldByName(QStringLiteral("Nr"))->SetAsInteger(10 * id);
        table->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("N%1").arg(id));
        // Odd ids get group 1 and even ids group 2, so with count 4 Grp reads 1 2 1 2.
        table->FieldByName(QStringLiteral("Grp"))->SetAsInteger(id % 2 == 1 ? 1 : 2);
        table->Post();
    }
    table->First();
    return table;
}

QString IdsOf(DataSet &dataSet)
{
    QStringList ids;
    const Field *field = dataSet.FieldByName(QStringLiteral("Id"));
    // ValueAt reads by record number, 1 to RecordCount, without moving the cursor; an empty
    // dataset gives an empty string.
    for (int recNo = 1; recNo <= dataSet.RecordCount(); ++recNo)
        ids.append(VarToStr(dataSet.ValueAt(recNo, *field)));
    return ids.join(QLatin1Char(' '));
}

int CurrentId(const DataSet &dataSet)
{
    // An empty dataset answers 0 without reading the field.
    return dataSet.IsEmpty() ? 0 : dataSet.FieldByName(QStringLiteral("Id"))->AsInteger();
}

void GoToId(DataSet &dataSet, int id)
{
    // A missing Id throws and stops the test at the failed move.
    if (!dataSet.Locate(QStringLiteral("Id"), Variant(id)))
        throw Exception(QStringLiteral("no record %1").arg(id));
}

void TTestBookmarkList::SelectIds(const QList<int> &ids)
{
    DataSet *dataSet = m_list.GetDataSet();
    const Field *field = dataSet->FieldByName(QStringLiteral("Id"));
    // Selection on the bookmark list applies to the current row, so the cursor visits each new
    // match and then returns to the saved bookmark; records already in the list and Ids with no
    // record are skipped.
    for (int recNo = 1; recNo <= dataSet->RecordCount(); ++recNo) {
        if (ids.contains(dataSet->ValueAt(recNo, *field).ToInt())) {
            const TBookmark bookmark = dataSet->BookmarkAt(recNo);
            if (!m_list.Contains(bookmark)) {
                const TBookmark current = dataSet->GetBookmark();
                dataSet->GotoBookmark(bookmark);
                m_list.SetCurrentRowSelected(true);
                dataSet->GotoBookmark(current);
            }
        }
    }
}

QString TTestBookmarkList::SelectedIds() const
{
    DataSet *dataSet = m_list.GetDataSet();
    const Field *field = dataSet->FieldByName(QStringLiteral("Id"));
    QStringList ids;
    // Walks the list in its own order and finds each bookmark's record by scanning, so the result
    // follows selection order, not record order.
    for (int index = 0; index < m_list.Count(); ++index) {
        const TBookmark &bookmark = m_list.Items(index);
        for (int recNo = 1; recNo <= dataSet->RecordCount(); ++recNo) {
            if (dataSet->BookmarkAt(recNo) == bookmark)
                ids.append(VarToStr(dataSet->ValueAt(recNo, *field)));
        }
    }
    return ids.join(QLatin1Char(' '));
}

ControlNotices::ControlNotices(DataSet &dataSet)
{
    m_source.SetDataSet(&dataSet);
    // One counter is shared by all four signals.
    const auto count = [this] { ++m_count; };
    QObject::connect(&m_source, &DataSource::dataSetChanged, count);
    QObject::connect(&m_source, &DataSource::cursorMoved, count);
    QObject::connect(&m_source, &DataSource::layoutChanged, count);
    QObject::connect(&m_source, &DataSource::stateChanged, count);
}
