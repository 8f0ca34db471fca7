#pragma once

#include "Db/DataSet.h"
#include "Db/DataSource.h"
#include "Db/DbTypes.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

class Field;

// A table over the dataset of a data source: one row per record in the
// cursor's order (and, while a record is inserted, one row for it at the
// place it takes), one column per field named. Records are read where they
// are, without moving the cursor.
//
// The model follows the dataset's notifications: a changed order, filter or
// membership is worked out against the records it showed before, so that a
// view keeps its rows (and scroll position) where they did not change; only
// a change of fields resets it. While the dataset's controls are disabled it
// hears nothing and catches up when they are enabled again.
class DataSetTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DataSetTableModel(QObject *parent = nullptr);
    ~DataSetTableModel() override;

    ::DataSource *GetDataSource() const { return m_dataSource.data(); }
    void SetDataSource(::DataSource *dataSource);
    // The dataset while the source passes it on (enabled); nullptr otherwise.
    ::DataSet *GetDataSet() const;
    // The dataset is open and the source enabled.
    bool Active() const;

    // The fields shown, by name; with none given, every visible field.
    QStringList ColumnFields() const { return m_columnFields; }
    void SetColumnFields(const QStringList &fieldNames);
    // The field of a column; nullptr when the dataset has none of the name.
    ::Field *FieldAt(int column) const;
    // The column of a field name, ignoring case; -1 when none.
    int ColumnOfField(const QString &fieldName) const;

    // Rows and records. The row of the cursor is the current record's, or
    // the inserted record's while inserting; -1 without records.
    int CurrentRow() const;
    // Moves the cursor to the row's record (posting or cancelling an edit
    // first, as any move does); raises what the dataset raises.
    void SetCurrentRow(int row);
    // The record number (1-based) of a row; 0 for the inserted record's row
    // and for rows the dataset does not have (any more).
    int RecNoOfRow(int row) const;
    bool IsInsertRow(int row) const;
    // The bookmark of a row's record; empty for the inserted record.
    TBookmark BookmarkOfRow(int row) const;
    // While a dataset notification is worked in (rows and the cursor may
    // disagree meanwhile).
    bool Following() const { return m_following; }
    // The display text of a column's field in the record being read; the
    // field's display text without one.
    using CellTextFunction = std::function<QString(int column, const ::Field &field)>;
    void SetCellText(const CellTextFunction &function) { m_cellText = function; }
    // Whether the rows are numbered down the side (on by default).
    void SetShowRecNo(bool show);
    // Whether cells may be edited (off by default).
    bool Editable() const { return m_editable; }
    void SetEditable(bool editable) { m_editable = editable; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // Display text, edit text and the field's alignment; an exception of a
    // field's text handler shows as an empty cell.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Moves to the record, puts it into edit and sets the field's text.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // The field's label across, the record number down.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

Q_SIGNALS:
    // The cursor is on another row (also after rows changed under it).
    void currentRowChanged(int row);
    // The dataset became active or inactive for the model (opened, closed,
    // another dataset, source enabled or disabled).
    void activeChanged(bool active);
    // The records or their values changed (also when the dataset opened,
    // closed or was replaced), after the rows were worked in.
    void recordsChanged();
    // A dataset notification has been worked in: rows, values and the
    // current row agree with the dataset again.
    void synchronized();

private:
    void Connect();
    void Disconnect();
    void Rebuild();
    void FollowRecords();
    void FollowFieldChange(::Field *field);
    void FollowCursor();
    void FollowActive();
    // The fields the names show, or the dataset's visible ones without names.
    QList<QPointer<::Field>> ResolvedFields(const QStringList &fieldNames) const;
    // The rows from the given one on.
    std::vector<TBookmark> ReadRows(size_t from = 0) const;
    void SetRows(std::vector<TBookmark> rows);
    // The rows from the given one on are replaced.
    void SetRowsFrom(size_t from, std::vector<TBookmark> rows);
    bool RowsUnchanged() const;
    // How many first rows show the same records as when last worked in.
    size_t UnchangedRows() const;
    void ApplyRowChanges(size_t from, std::vector<TBookmark> rows);
    void MoveRows(std::vector<TBookmark> rows);
    void Finish();
    void EmitAllChanged();
    template <class Work>
    void Following(Work work);
    QString DisplayText(int column, const ::Field &field) const;

    QPointer<::DataSource> m_dataSource;
    QList<QMetaObject::Connection> m_connections;
    QStringList m_columnFields;
    QList<QPointer<::Field>> m_fields;
    // The records of the rows as last worked in; an empty bookmark stands
    // for the inserted record.
    std::vector<TBookmark> m_rows;
    // While views are told of a change of rows and the dataset already has
    // it: where a row's record is now (-1: gone).
    std::function<int(int row)> m_rowNowOf;
    quint64 m_viewGeneration = 0;
    int m_insertRow = -1;
    bool m_wasActive = false;
    bool m_following = false;
    bool m_editable = false;
    bool m_showRecNo = true;
    CellTextFunction m_cellText;
    int m_lastCurrentRow = -1;
};
