/*
 * A non-editable combo box that shows a key field's value as the list text of the matching record
 * in a second data source. ReadList fills the items, and a key array kept in step with them, from
 * the list dataset, with an optional first item for Null. Showing the field means finding its key
 * in that array. A choice by the user puts the record into edit and marks the link modified, and
 * the link writes the chosen key into the field. m_showing tells the index changes the code makes
 * from the user's choices.
 */
#include "DbWidgets/DbLookupComboBox.h"

#include "DbWidgets/DbControlSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

DbLookupComboBox::DbLookupComboBox(QWidget *parent)
    : QComboBox(parent)
{
    m_link.SetControl(this);
    setEditable(false);
    // The link writes the key of the current item, or Null when no item is current.
    m_link.OnUpdateData = [this](::Field &field) { field.SetValue(KeyValue()); };
    connect(&m_link, &FieldDataLink::dataChanged, this, &DbLookupComboBox::ShowField);
    connect(&m_link, &FieldDataLink::activeChanged, this, &DbLookupComboBox::UpdateState);
    // Every index change comes here; UserChose ignores those made while m_showing is set.
    connect(this, &QComboBox::currentIndexChanged, this, &DbLookupComboBox::UserChose);
    UpdateState();
}

void DbLookupComboBox::SetListSource(::DataSource *source)
{
    // The connections to the previous source are dropped so that its changes no longer refill the
    // list.
    for (const QMetaObject::Connection &connection : std::as_const(m_listConnections))
        disconnect(connection);
    m_listConnections.clear();
    m_listSource = source;
    if (source) {
        // Any change of the list dataset, its layout or its state reads the whole list again.
        m_listConnections = {
            connect(source, &DataSource::dataSetChanged, this, &DbLookupComboBox::ReadList),
            connect(source, &DataSource::layoutChanged, this, &DbLookupComboBox::ReadList),
            connect(source, &DataSource::stateChanged, this, &DbLookupComboBox::ReadList),
        };
    }
    ReadList();
}

void DbLookupComboBox::SetKeyField(const QString &name)
{
    m_keyField = name;
    ReadList();
}

void DbLookupComboBox::SetListField(const QString &name)
{
    m_listField = name;
    ReadList();
}

void DbLookupComboBox::SetNullItemText(const QString &text)
{
    m_nullItemText = text;
    ReadList();
}

void DbLookupComboBox::SetDropDownColumns(const QList<DropDownColumn> &columns)
{
    m_dropDownColumns = columns;
    // The popup becomes a table so that each dropdown column gets its own column; the combo takes
    // ownership of the view it is given.
    auto *table = new QTableView(this);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setView(table);
    // The list is filled first, so the model's columns exist when their widths are set.
    ReadList();
    for (int column = 0; column < columns.size(); ++column)
        table->setColumnWidth(column, columns[column].width);
    // The popup is at least as wide as all the columns together.
    SetDropDownBoxWidth(DropDownColumnsWidth());
}

int DbLookupComboBox::DropDownColumnsWidth() const
{
    int width = 0;
    for (const DropDownColumn &column : m_dropDownColumns)
        width += column.width;
    return width;
}

void DbLookupComboBox::SetDropDownBoxWidth(int width)
{
    m_dropDownBoxWidth = std::max(0, width);
    QAbstractItemView *list = view();
    // E.g. columns of 120 and 80 with a 16-pixel scroll bar and a 1-pixel frame give a minimum of
    // 200 + 16 + 2 = 218; a width of 0 removes the minimum.
    list->setMinimumWidth(m_dropDownBoxWidth > 0 ? m_dropDownBoxWidth + list->verticalScrollBar()->sizeHint().width()
                                                       + 2 * list->frameWidth()
                                                 : 0);
}

void DbLookupComboBox::DropDownColumnsFill(::DataSet &list, int recNo, int row)
{
    // Only a QStandardItemModel, the combo's default model, can take the extra columns.
    auto *items = qobject_cast<QStandardItemModel *>(model());
    if (!items)
        return;
    for (int column = 0; column < m_dropDownColumns.size(); ++column) {
        const ::Field *field = list.FindField(m_dropDownColumns[column].field);
        // Column 0 is set too, so the first dropdown column's text takes the place of the list
        // field's text in that row. A field missing from the list gives an empty cell.
        items->setItem(row, column, new QStandardItem(field ? list.DisplayTextAt(recNo, *field) : QString()));
    }
}

void DbLookupComboBox::ReadList()
{
    // m_showing stays set while clear and addItem move the current index, so none of that counts
    // as a choice.
    m_showing = true;
    clear();
    m_keys.clear();
    // With a null item text, row 0 is the Null item; either way m_keys[i] is the key of row i.
    if (!m_nullItemText.isEmpty()) {
        m_keys.push_back(Variant::Null());
        addItem(m_nullItemText);
    }
    ::DataSet *list = m_listSource ? m_listSource->GetDataSet() : nullptr;
    const ::Field *key = list && list->Active() ? list->FindField(m_keyField) : nullptr;
    const ::Field *shown = list && list->Active() ? list->FindField(m_listField) : nullptr;
    if (key && shown) {
        const int count = list->RecordCount();
        // Records are numbered from 1. With a null item, record 1 goes in row 1; without one, in
        // row 0.
        for (int recNo = 1; recNo <= count; ++recNo) {
            m_keys.push_back(list->ValueAt(recNo, *key));
            addItem(list->DisplayTextAt(recNo, *shown));
            DropDownColumnsFill(*list, recNo, int(m_keys.size()) - 1);
        }
    }
    // The headers are set after the rows, on the same model columns the table shows.
    if (auto *items = qobject_cast<QStandardItemModel *>(model()); items && !m_dropDownColumns.isEmpty()) {
        for (int column = 0; column < m_dropDownColumns.size(); ++column)
            items->setHorizontalHeaderItem(column, new QStandardItem(m_dropDownColumns[column].title));
    }
    m_showing = false;
    // The field's key is looked up again in the new list.
    ShowField();
}

Variant DbLookupComboBox::KeyValue() const
{
    const int index = currentIndex();
    return index >= 0 && index < int(m_keys.size()) ? m_keys[size_t(index)] : Variant::Null();
}

int DbLookupComboBox::IndexOfKey(const Variant &key) const
{
    // Empty or Null maps to the null item, or to no item (-1) when there is none.
    if (key.IsEmptyOrNull())
        return m_nullItemText.isEmpty() ? -1 : 0;
    for (size_t index = 0; index < m_keys.size(); ++index) {
        // Keys compare by their text, so e.g. an integer 5 and the string "5" match; Null keys are
        // skipped and the first match wins.
        if (!m_keys[index].IsNull() && m_keys[index].ToString() == key.ToString())
            return int(index);
    }
    return -1;
}

void DbLookupComboBox::ShowKey(const Variant &key)
{
    m_showing = true;
    // For a key not in the list, -1 leaves the combo showing no item.
    setCurrentIndex(IndexOfKey(key));
    m_showing = false;
}

void DbLookupComboBox::ShowField()
{
    const ::Field *field = m_link.GetField();
    ShowKey(field ? field->Value() : Variant::Null());
}

void DbLookupComboBox::UpdateState()
{
    setEnabled(m_link.GetField() != nullptr);
}

void DbLookupComboBox::ChooseKey(const Variant &key)
{
    // Going into edit shows the field again, so the key is chosen afterwards.
    if (!Changeable() || !m_link.Edit()) {
        // If the combo is read-only or its record cannot enter edit, it goes back to the field's
        // key, undoing the index the user just moved to.
        ShowField();
        QApplication::beep();
        return;
    }
    ShowKey(key);
    m_link.SetModified();
}

void DbLookupComboBox::UserChose(int index)
{
    if (!m_showing)
        ChooseKey(index >= 0 && index < int(m_keys.size()) ? m_keys[size_t(index)] : Variant::Null());
}

void DbLookupComboBox::showPopup()
{
    // A read-only combo does not open its list.
    if (Changeable())
        QComboBox::showPopup();
}

void DbLookupComboBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_link.Modified()) {
        m_link.Reset();
        event->accept();
        return;
    }
    // Delete chooses Null, which is the null item when there is one; ChooseKey beeps if the field
    // may not change.
    if (event->key() == Qt::Key_Delete) {
        ChooseKey(Variant::Null());
        event->accept();
        return;
    }
    // On a read-only combo, other keys pass to the parent instead of changing the item.
    if (!Changeable()) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DbLookupComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    if (DbControl::WindowSwitchOnly(event))
        return;
    // The field is shown afresh only when the commit was taken; after a refusal the combo keeps
    // its choice.
    if (DbControl::CommitOnLeave(*this, m_link))
        ShowField();
}
