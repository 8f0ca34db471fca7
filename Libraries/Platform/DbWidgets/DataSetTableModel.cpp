/*
 * Serves a data source's dataset to Qt views as a table. Rows are held as a vector of bookmarks
 * read by 1-based record number, with an empty bookmark for a record being inserted; columns are
 * guarded pointers to fields looked up by name. The source's signals lead to Rebuild (a full
 * reset), FollowRecords (new rows compared with those held), FollowFieldChange (one row repainted)
 * or FollowCursor. Rebuild and FollowRecords run their work inside Following, which marks the
 * model busy and calls Finish once at the end; Finish announces the active state, the current row
 * and synchronized. While views hear of a change of rows, data() maps their old row numbers
 * through m_rowNowOf.
 */
#include "DbWidgets/DataSetTableModel.h"

#include "Db/DataSet.h"
#include "Db/DataSource.h"
#include "Db/Field.h"
#include "Rtl/ScopeCleanup.h"

#include <QHash>

#include <algorithm>
#include <exception>

namespace {

// Every result is centred vertically; any alignment other than right or centre aligns left.
Qt::Alignment QtAlignment(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

DataSetTableModel::DataSetTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

DataSetTableModel::~DataSetTableModel()
{
    Disconnect();
}

// Setting the same source again does nothing. Otherwise the old source's signals are dropped
// before the new one's are connected, and fields and rows are read afresh.
void DataSetTableModel::SetDataSource(::DataSource *dataSource)
{
    if (m_dataSource == dataSource)
        return;
    Disconnect();
    m_dataSource = dataSource;
    Connect();
    Rebuild();
}

::DataSet *DataSetTableModel::GetDataSet() const
{
    // A disabled source hides its dataset, so every caller sees the model as inactive while
    // controls are disabled.
    return m_dataSource && m_dataSource->Enabled() ? m_dataSource->GetDataSet() : nullptr;
}

bool DataSetTableModel::Active() const
{
    const ::DataSet *dataSet = GetDataSet();
    return dataSet && dataSet->Active();
}

void DataSetTableModel::Connect()
{
    if (!m_dataSource)
        return;
    ::DataSource *source = m_dataSource.data();
    // Layout or enabled-state changes and the source's destruction reset the model, record changes
    // are compared row by row, a field change repaints one row, and a cursor move only reports the
    // current row. They are kept so that Disconnect drops exactly these.
    m_connections = {
        connect(source, &::DataSource::layoutChanged, this, &DataSetTableModel::Rebuild),
        connect(source, &::DataSource::disabledStateChanged, this, &DataSetTableModel::Rebuild),
        connect(source, &::DataSource::dataSetChanged, this, &DataSetTableModel::FollowRecords),
        connect(source, &::DataSource::dataChanged, this, &DataSetTableModel::FollowFieldChange),
        connect(source, &::DataSource::cursorMoved, this, &DataSetTableModel::FollowCursor),
        connect(source, &QObject::destroyed, this, &DataSetTableModel::Rebuild),
    };
}

void DataSetTableModel::Disconnect()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
}

void DataSetTableModel::SetColumnFields(const QStringList &fieldNames)
{
    // The same names again cause neither a reset nor any signals.
    if (m_columnFields == fieldNames)
        return;
    {
        // The views hear the reset end also when it fails, and the model
        // keeps its columns then.
        beginResetModel();
        const auto reset = ScopeCleanup([this] { endResetModel(); });
        m_fields = ResolvedFields(fieldNames);
        m_columnFields = fieldNames;
    }
    // Finish runs after endResetModel, so the views already have the new columns when the current
    // row is announced.
    Finish();
}

::Field *DataSetTableModel::FieldAt(int column) const
{
    return column >= 0 && column < m_fields.size() ? m_fields.at(column).data() : nullptr;
}

int DataSetTableModel::ColumnOfField(const QString &fieldName) const
{
    for (int column = 0; column < m_fields.size(); ++column) {
        // Entries may be null (a name the dataset lacks, or a field since deleted), so they are
        // skipped.
        if (m_fields.at(column) && m_fields.at(column)->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}

QList<QPointer<::Field>> DataSetTableModel::ResolvedFields(const QStringList &fieldNames) const
{
    QList<QPointer<::Field>> fields;
    const ::DataSet *dataSet = Active() ? GetDataSet() : nullptr;
    // Without names, the visible fields come in the dataset's order. With names there is one entry
    // per name, null when the field is not found or the dataset is inactive. So names {"A","X"},
    // where X is absent, give two columns, and column 1 is null.
    if (fieldNames.isEmpty()) {
        if (!dataSet)
            return fields;
        for (::Field *field : dataSet->Fields()) {
            if (field->Visible())
                fields.append(field);
        }
        return fields;
    }
    for (const QString &name : fieldNames)
        fields.append(dataSet ? dataSet->FindField(name) : nullptr);
    return fields;
}

std::vector<TBookmark> DataSetTableModel::ReadRows(size_t from) const
{
    std::vector<TBookmark> rows;
    if (!Active())
        return rows;
    const ::DataSet *dataSet = GetDataSet();
    const int count = dataSet->RecordCount();
    // The extra place is for the inserted record's empty bookmark.
    rows.reserve(size_t(std::max(count - int(from), 0)) + 1);
    for (int recNo = int(from) + 1; recNo <= count; ++recNo)
        rows.push_back(dataSet->BookmarkAt(recNo));
    if (dataSet->State() == dsInsert) {
        // The empty bookmark goes where the inserted record stands, clamped into the rows read.
        // Example: from 0, three records, inserting at RecNo 2 gives {b1, empty, b2, b3}.
        const int insertAt = std::clamp(dataSet->RecNo() - 1, int(from), count);
        rows.insert(rows.begin() + (insertAt - int(from)), TBookmark());
    }
    return rows;
}

template <class Work>
void DataSetTableModel::Following(Work work)
{
    // Only the outermost call clears the flag and calls Finish, so nested work is announced once.
    // On an exception the flag goes back to its earlier value and Finish is skipped.
    const bool outer = !m_following;
    m_following = true;
    try {
        work();
    } catch (...) {
        m_following = !outer;
        throw;
    }
    m_following = !outer;
    if (outer)
        Finish();
}

void DataSetTableModel::Rebuild()
{
    Following([this] {
        // The fields are looked up again by name and every row is read again.
        beginResetModel();
        const auto reset = ScopeCleanup([this] { endResetModel(); });
        m_fields = ResolvedFields(m_columnFields);
        SetRows(ReadRows());
    });
    // This comes after Finish, so listeners already see the new current row.
    Q_EMIT recordsChanged();
}

void DataSetTableModel::FollowRecords()
{
    // An open or close, measured against what Finish last recorded, needs a reset. While inactive,
    // nothing else is followed.
    if (Active() != m_wasActive) {
        Rebuild();
        return;
    }
    if (!Active())
        return;
    Following([this] {
        // Same order, membership and insert place: only values changed, so every cell is repainted
        // and the rows stay. Otherwise only the rows past the unchanged prefix are read again and
        // compared.
        if (RowsUnchanged()) {
            EmitAllChanged();
            return;
        }
        const size_t unchanged = UnchangedRows();
        ApplyRowChanges(unchanged, ReadRows(unchanged));
    });
    Q_EMIT recordsChanged();
}

void DataSetTableModel::SetRows(std::vector<TBookmark> rows)
{
    SetRowsFrom(0, std::move(rows));
}

void DataSetTableModel::SetRowsFrom(size_t from, std::vector<TBookmark> rows)
{
    // The rows are cut to the kept prefix and the new ones appended. The generation and insert row
    // are recorded for the next RowsUnchanged, and the row map is cleared because the rows match
    // the dataset again.
    m_rows.resize(from);
    m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    m_rowNowOf = nullptr;
    const ::DataSet *dataSet = Active() ? GetDataSet() : nullptr;
    m_viewGeneration = dataSet ? dataSet->ViewGeneration() : 0;
    m_insertRow = dataSet && dataSet->State() == dsInsert ? dataSet->RecNo() - 1 : -1;
}

// The dataset's order and membership are as they were, and so is the place
// of an inserted record: only values may have changed.
bool DataSetTableModel::RowsUnchanged() const
{
    const ::DataSet *dataSet = GetDataSet();
    const int insertRow = dataSet->State() == dsInsert ? dataSet->RecNo() - 1 : -1;
    // The row count must equal the records plus one for an inserted record.
    return dataSet->ViewGeneration() == m_viewGeneration && insertRow == m_insertRow
           && int(m_rows.size()) == dataSet->RecordCount() + (insertRow >= 0 ? 1 : 0);
}

size_t DataSetTableModel::UnchangedRows() const
{
    const ::DataSet *dataSet = GetDataSet();
    // This starts from what the dataset reports for the generation last read, capped at the rows
    // held.
    size_t unchanged = std::min(size_t(dataSet->UnchangedPrefix(m_viewGeneration)), m_rows.size());
    // Rows before an inserted record are the records' own.
    const int insertRow = dataSet->State() == dsInsert ? dataSet->RecNo() - 1 : -1;
    // The old and the new place of an inserted record both bound the prefix, because the rows
    // after it shift by one. Example: an old insert row at 2 with none now allows at most 2.
    for (const int row : {m_insertRow, insertRow}) {
        if (row >= 0)
            unchanged = std::min(unchanged, size_t(row));
    }
    return unchanged;
}

// Compares the records shown before with those shown now, from the first
// row that may differ: a block that only came or only went is inserted or
// removed, a record replaced in its place (an inserted record posted) only
// changes, anything else moves the rows to their records' new places.
void DataSetTableModel::ApplyRowChanges(size_t from, std::vector<TBookmark> rows)
{
    const size_t oldCount = m_rows.size() - from;
    const size_t newCount = rows.size();
    const size_t shorter = std::min(oldCount, newCount);
    size_t prefix = 0;
    // Equal rows at the front, then at the back. The back loop stops at shorter - prefix, so the
    // two never overlap. Example: old {a,b,c,d}, new {a,x,c,d} gives prefix 1, suffix 2, one
    // removed and one inserted.
    while (prefix < shorter && m_rows[from + prefix] == rows[prefix])
        ++prefix;
    size_t suffix = 0;
    while (suffix < shorter - prefix && m_rows[from + oldCount - 1 - suffix] == rows[newCount - 1 - suffix])
        ++suffix;
    const int first = int(from + prefix);
    const int removed = int(oldCount - prefix - suffix);
    const int inserted = int(newCount - prefix - suffix);
    // Set before views are told, so that data() maps an old row to the dataset's current one: rows
    // before the block stay, rows in the removed block are gone (-1), later rows shift. Example:
    // first 3, removed 2, inserted 5 maps old row 6 to 9.
    m_rowNowOf = [first, removed, inserted](int row) {
        if (row < first)
            return row;
        return row < first + removed ? -1 : row - removed + inserted;
    };
    if (removed == 0 && inserted > 0) {
        beginInsertRows(QModelIndex(), first, first + inserted - 1);
        SetRowsFrom(from, std::move(rows));
        endInsertRows();
    } else if (inserted == 0 && removed > 0) {
        beginRemoveRows(QModelIndex(), first, first + removed - 1);
        SetRowsFrom(from, std::move(rows));
        endRemoveRows();
    } else if (removed == inserted && removed <= 1) {
        SetRowsFrom(from, std::move(rows));
    } else {
        // Any other mix rebuilds the whole list and moves persistent indexes by record. MoveRows
        // sends its own layout signals, so no dataChanged follows.
        std::vector<TBookmark> all(m_rows.begin(), m_rows.begin() + qsizetype(from));
        all.insert(all.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
        MoveRows(std::move(all));
        return;
    }
    EmitAllChanged();
}

void DataSetTableModel::MoveRows(std::vector<TBookmark> rows)
{
    QHash<TBookmark, int> newRowOf;
    newRowOf.reserve(qsizetype(rows.size()));
    for (size_t row = 0; row < rows.size(); ++row)
        newRowOf.insert(rows[row], int(row));
    // An old row's record is looked up in the new list. newRowOf is captured by reference and
    // lives only until this returns; SetRows clears the map before then. Indexes whose record is
    // gone become invalid.
    m_rowNowOf = [this, &newRowOf](int row) { return newRowOf.value(m_rows[size_t(row)], -1); };
    Q_EMIT layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before) {
        const int newRow = m_rowNowOf(index.row());
        after.append(newRow < 0 ? QModelIndex() : createIndex(newRow, index.column()));
    }
    changePersistentIndexList(before, after);
    SetRows(std::move(rows));
    Q_EMIT layoutChanged();
}

void DataSetTableModel::EmitAllChanged()
{
    // With no rows or no columns there is nothing to announce, and index() would be invalid.
    if (!m_rows.empty() && !m_fields.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(int(m_rows.size()) - 1, int(m_fields.size()) - 1));
}

void DataSetTableModel::FollowFieldChange(::Field *)
{
    // Calculated fields may follow any change of the record: the whole row.
    const int row = CurrentRow();
    // The cursor may stand past the rows held, or there may be no columns.
    if (row < 0 || row >= rowCount() || m_fields.isEmpty())
        return;
    Q_EMIT dataChanged(index(row, 0), index(row, int(m_fields.size()) - 1));
}

void DataSetTableModel::FollowCursor()
{
    // Inside Following, Finish runs once at the end instead, so moves made by that work are not
    // reported midway.
    if (!m_following)
        Finish();
}

void DataSetTableModel::FollowActive()
{
    const bool active = Active();
    if (active == m_wasActive)
        return;
    m_wasActive = active;
    Q_EMIT activeChanged(active);
}

void DataSetTableModel::Finish()
{
    FollowActive();
    m_lastCurrentRow = CurrentRow();
    // This is sent even when the row is unchanged, so a view can take up its place again after
    // rows moved under it.
    Q_EMIT currentRowChanged(m_lastCurrentRow);
    Q_EMIT synchronized();
}

int DataSetTableModel::CurrentRow() const
{
    if (!Active())
        return -1;
    const ::DataSet *dataSet = GetDataSet();
    // An open dataset without records has no current row.
    if (dataSet->IsEmpty())
        return -1;
    return dataSet->RecNo() - 1;
}

void DataSetTableModel::SetCurrentRow(int row)
{
    // The inserted record's row has no bookmark to go to. Rows the dataset lacks give an empty
    // bookmark and are ignored below.
    if (!Active() || row == CurrentRow() || IsInsertRow(row))
        return;
    const TBookmark target = BookmarkOfRow(row);
    if (target.isEmpty())
        return;
    ::DataSet *dataSet = GetDataSet();
    // Posting an inserted record renumbers the rows: go by the record.
    dataSet->CheckBrowseMode();
    // The record may have gone while the edit was posted or cancelled; then the cursor stays where
    // that left it.
    if (dataSet->BookmarkValid(target))
        dataSet->GotoBookmark(target);
}

bool DataSetTableModel::IsInsertRow(int row) const
{
    const ::DataSet *dataSet = Active() ? GetDataSet() : nullptr;
    return dataSet && dataSet->State() == dsInsert && row == dataSet->RecNo() - 1;
}

int DataSetTableModel::RecNoOfRow(int row) const
{
    if (!Active() || row < 0)
        return 0;
    const ::DataSet *dataSet = GetDataSet();
    int recNo = row + 1;
    // Rows after the inserted one are shifted down by one. Example: inserting at RecNo 3 (row 2)
    // maps row 1 to 2, row 2 to 0 and row 4 to 4.
    if (dataSet->State() == dsInsert) {
        const int insertRow = dataSet->RecNo() - 1;
        if (row == insertRow)
            return 0;
        if (row > insertRow)
            recNo = row;
    }
    // A row held from before a change, beyond the dataset's count, gives 0.
    return recNo <= dataSet->RecordCount() ? recNo : 0;
}

TBookmark DataSetTableModel::BookmarkOfRow(int row) const
{
    const int recNo = RecNoOfRow(row);
    return recNo > 0 ? GetDataSet()->BookmarkAt(recNo) : TBookmark();
}

int DataSetTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DataSetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant DataSetTableModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::TextAlignmentRole)
        return QVariant();
    ::Field *field = index.isValid() && Active() ? FieldAt(index.column()) : nullptr;
    if (!field)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(QtAlignment(field->Alignment()));
    try {
        // Views still use old row numbers while a change is being announced. A gone record maps to
        // -1, gets record number 0 and shows empty.
        const int row = m_rowNowOf ? m_rowNowOf(index.row()) : index.row();
        if (IsInsertRow(row))
            return role == Qt::EditRole ? field->Text() : DisplayText(index.column(), *field);
        const int recNo = RecNoOfRow(row);
        if (recNo == 0)
            return QVariant();
        ::DataSet::RecordScope scope(*GetDataSet(), recNo);
        return role == Qt::EditRole ? field->Text() : DisplayText(index.column(), *field);
    } catch (const std::exception &) {
        // A painted cell cannot report; the field's own users see the error.
        return QVariant();
    }
}

void DataSetTableModel::SetShowRecNo(bool show)
{
    if (m_showRecNo == show)
        return;
    m_showRecNo = show;
    // Only the vertical header's texts change.
    if (!m_rows.empty())
        Q_EMIT headerDataChanged(Qt::Vertical, 0, int(m_rows.size()) - 1);
}

QString DataSetTableModel::DisplayText(int column, const ::Field &field) const
{
    // A function set through SetCellText takes over from the field's own display text.
    return m_cellText ? m_cellText(column, field) : field.DisplayText();
}

bool DataSetTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !flags(index).testFlag(Qt::ItemIsEditable))
        return false;
    // The checks in flags() ensure a field and a modifiable dataset below. Exceptions from moving,
    // Edit or SetText pass to the caller.
    SetCurrentRow(index.row());
    GetDataSet()->Edit();
    FieldAt(index.column())->SetText(value.toString());
    return true;
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return m_showRecNo ? QString::number(section + 1) : QString();
    const ::Field *field = FieldAt(section);
    if (field)
        return field->DisplayLabel();
    // A named field the dataset lacks still shows its name as the title.
    return section < m_columnFields.size() ? m_columnFields.at(section) : QString();
}

Qt::ItemFlags DataSetTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const ::Field *field = FieldAt(index.column());
    if (m_editable && field && !field->ReadOnly() && GetDataSet()->CanModify())
        result |= Qt::ItemIsEditable;
    return result;
}
