/*
 * Holds a grid column's settings: its title, its footers and how its field's values are shown.
 * Unset captions, fonts and alignments fall back to the field or the host grid. Most setters end
 * in the column's ColumnChanged, and the collection's Update passes changes on to the host's
 * ColumnsChanged. A footer's value instead goes straight to the host's FooterValueChanged. The
 * collection keeps the sort-marked columns in order, and each title's sort index is its 1-based
 * position in that list, reported to the host through SortMarkerChanged. A key list maps field
 * values to positions, which select pick-list texts, checkbox states and the next value on a step.
 */
#include "DbWidgets/DBGridEhColumns.h"

#include "Db/DataSet.h"
#include "Db/Field.h"
#include "Rtl/FormatUtils.h"

#include <algorithm>

// ---------------------------------------------------------------- title

QString TColumnTitleEh::Caption() const
{
    // A caption set explicitly wins, even an empty one. Otherwise the field's label is used, and
    // the bare field name when no field is found.
    if (m_caption)
        return *m_caption;
    if (const ::Field *field = m_column->GetField())
        return field->DisplayLabel();
    return m_column->FieldName();
}

void TColumnTitleEh::SetCaption(const QString &caption)
{
    m_caption = caption;
    Changed();
}

void TColumnTitleEh::SetAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    Changed();
}

void TColumnTitleEh::SetOrientation(int orientation)
{
    m_orientation = orientation;
    Changed();
}

QFont TColumnTitleEh::Font() const
{
    // An unset font follows the host grid's font, and a default QFont without a host.
    if (m_font)
        return *m_font;
    const TDBGridColumnsHost *host = m_column->Host();
    return host ? host->GridFont() : QFont();
}

void TColumnTitleEh::SetFont(const QFont &font)
{
    m_font = font;
    Changed();
}

void TColumnTitleEh::SetFontColor(const QColor &color)
{
    m_fontColor = color;
    Changed();
}

void TColumnTitleEh::SetColor(const QColor &color)
{
    m_color = color;
    Changed();
}

void TColumnTitleEh::SetTitleButton(bool value)
{
    m_titleButton = value;
    Changed();
}

void TColumnTitleEh::SetSortMarker(TSortMarkerEh marker)
{
    // The same marker again changes nothing, so the sort-marked list is not reordered and the host
    // is not told.
    if (m_sortMarker == marker)
        return;
    m_sortMarker = marker;
    // The collection is told before the title reports its own change, so the sort order and
    // indexes are up to date when the column's change is handled.
    if (TDBGridColumnsEh *columns = m_column->Columns())
        columns->MarkerChanged(m_column);
    Changed();
}

void TColumnTitleEh::SetSortIndex(int index)
{
    TDBGridColumnsEh *columns = m_column->Columns();
    // For a marked column, a positive index moves it within the sort order instead of being
    // stored. With marked [A, B, C], setting C to 1 gives [C, A, B] numbered 1, 2, 3. Setting A to
    // 10 gives [B, C, A], because the position is clamped to the end.
    if (columns && m_sortMarker != smNoneEh && index > 0) {
        QList<TColumnEh *> &marked = columns->SortMarkedColumns();
        marked.removeOne(m_column);
        marked.insert(std::min<qsizetype>(index - 1, marked.size()), m_column);
        columns->RenumberSortIndexes();
    } else {
        // An unmarked column, or an index of zero or less, keeps the number as given without
        // touching the sort order.
        m_sortIndex = index;
    }
    Changed();
}

void TColumnTitleEh::Assign(const TColumnTitleEh &source)
{
    // Copies the look and the button but not the sort marker or sort index, so a copy never joins
    // the source's sort order.
    m_caption = source.m_caption;
    m_alignment = source.m_alignment;
    m_orientation = source.m_orientation;
    m_font = source.m_font;
    m_fontColor = source.m_fontColor;
    m_color = source.m_color;
    m_titleButton = source.m_titleButton;
    Changed();
}

void TColumnTitleEh::Changed()
{
    m_column->ColumnChanged();
}

// ---------------------------------------------------------------- footer

void TColumnFooterEh::SetValue(const QString &value)
{
    if (m_value == value)
        return;
    m_value = value;
    // Reports to the host directly rather than through ColumnChanged, so a new statistic value
    // only refreshes the footer and not the column layout.
    if (TDBGridColumnsHost *host = m_column->Host())
        host->FooterValueChanged(m_column);
}

void TColumnFooterEh::SetValueType(TFooterValueType type)
{
    m_valueType = type;
    Changed();
}

void TColumnFooterEh::SetAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    Changed();
}

void TColumnFooterEh::SetToolTips(bool value)
{
    m_toolTips = value;
    Changed();
}

void TColumnFooterEh::SetColor(const QColor &color)
{
    m_color = color;
    Changed();
}

void TColumnFooterEh::SetBold(bool value)
{
    m_bold = value;
    Changed();
}

void TColumnFooterEh::Assign(const TColumnFooterEh &source)
{
    m_value = source.m_value;
    m_valueType = source.m_valueType;
    m_alignment = source.m_alignment;
    m_toolTips = source.m_toolTips;
    m_color = source.m_color;
    m_bold = source.m_bold;
    Changed();
}

void TColumnFooterEh::Changed()
{
    m_column->ColumnChanged();
}

// ---------------------------------------------------------------- column

TColumnEh::TColumnEh(QObject *collection)
    : TCollectionItem(collection), m_title(this), m_footer(this)
{
}

TColumnEh::~TColumnEh()
{
    // The extra footers made by AddFooter belong to the column; the built-in first footer is a
    // member and is not freed here.
    qDeleteAll(m_footers);
}

TDBGridColumnsEh *TColumnEh::Columns() const
{
    // Null when the column is not in a TDBGridColumnsEh collection, and then Host and GetField are
    // null too.
    return qobject_cast<TDBGridColumnsEh *>(Collection());
}

TDBGridColumnsHost *TColumnEh::Host() const
{
    const TDBGridColumnsEh *columns = Columns();
    return columns ? columns->Host() : nullptr;
}

void TColumnEh::SetFieldName(const QString &name)
{
    m_fieldName = name;
    ColumnChanged();
}

::Field *TColumnEh::GetField() const
{
    const TDBGridColumnsHost *host = Host();
    // The field is looked up by name through the host each time, so it follows the dataset the
    // grid currently shows.
    return host ? host->FindColumnField(m_fieldName) : nullptr;
}

void TColumnEh::SetWidth(int width)
{
    if (m_width == width)
        return;
    m_width = width;
    ColumnChanged();
}

void TColumnEh::SetVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    ColumnChanged();
}

TAlignment TColumnEh::Alignment() const
{
    // An alignment set on the column wins over the field's; without a field it is left-justified.
    if (m_alignment)
        return *m_alignment;
    const ::Field *field = GetField();
    return field ? field->Alignment() : taLeftJustify;
}

void TColumnEh::SetAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    ColumnChanged();
}

void TColumnEh::SetColor(const QColor &color)
{
    m_color = color;
    ColumnChanged();
}

QFont TColumnEh::Font() const
{
    if (m_font)
        return *m_font;
    const TDBGridColumnsHost *host = Host();
    return host ? host->GridFont() : QFont();
}

void TColumnEh::SetFont(const QFont &font)
{
    m_font = font;
    ColumnChanged();
}

void TColumnEh::SetFontColor(const QColor &color)
{
    m_fontColor = color;
    ColumnChanged();
}

void TColumnEh::SetDisplayFormat(const QString &format)
{
    m_displayFormat = format;
    ColumnChanged();
}

void TColumnEh::SetEditMask(const QString &mask)
{
    m_editMask = mask;
    ColumnChanged();
}

void TColumnEh::SetReadOnly(bool value)
{
    m_readOnly = value;
    ColumnChanged();
}

void TColumnEh::SetAutoFitColWidth(bool value)
{
    m_autoFitColWidth = value;
    ColumnChanged();
}

void TColumnEh::SetDropDownRows(int rows)
{
    m_dropDownRows = rows;
    ColumnChanged();
}

void TColumnEh::SetDropDownWidth(int width)
{
    m_dropDownWidth = width;
    ColumnChanged();
}

void TColumnEh::SetInRowLinePos(int pos)
{
    m_inRowLinePos = pos;
    ColumnChanged();
}

void TColumnEh::SetInRowLineHeight(int height)
{
    m_inRowLineHeight = height;
    ColumnChanged();
}

void TColumnEh::SetToolTips(bool value)
{
    m_toolTips = value;
    ColumnChanged();
}

void TColumnEh::SetKeyList(const QStringList &keys)
{
    m_keyList = keys;
    ColumnChanged();
}

void TColumnEh::SetPickList(const QStringList &texts)
{
    m_pickList = texts;
    ColumnChanged();
}

void TColumnEh::SetCheckboxes(bool value)
{
    m_checkboxes = value;
    ColumnChanged();
}

void TColumnEh::SetDblClickNextVal(bool value)
{
    m_dblClickNextVal = value;
    ColumnChanged();
}

int TColumnEh::KeyIndexOf(const ::Field &field) const
{
    // Gives the position of the field's value in the key list, or -1 for a null field, an empty
    // list or a text not in it.
    if (m_keyList.isEmpty() || field.IsNull())
        return -1;
    // Boolean fields map by value rather than text: true goes to key 0 and false to key 1. With a
    // single key, false also goes to 0.
    if (field.DataType() == ftBoolean)
        return field.AsBoolean() ? 0 : std::min<int>(1, int(m_keyList.size()) - 1);
    return int(m_keyList.indexOf(field.Text()));
}

std::optional<Qt::CheckState> TColumnEh::CheckboxState(const ::Field &field) const
{
    // Checkboxes need at least two keys, the first for checked and the second for unchecked.
    if (!m_checkboxes || m_keyList.size() < 2)
        return std::nullopt;
    switch (KeyIndexOf(field)) {
    case 0:
        return Qt::Checked;
    case 1:
        return Qt::Unchecked;
    default:
        // A null value, a value not in the list or a third or later key shows as partially
        // checked.
        return Qt::PartiallyChecked;
    }
}

bool TColumnEh::StepValue(::Field &field) const
{
    // The key list goes before the pick list when both are set.
    const bool byKeys = !m_keyList.isEmpty();
    const QStringList &values = byKeys ? m_keyList : m_pickList;
    if (values.isEmpty())
        return false;
    const int current = byKeys ? KeyIndexOf(field) : int(m_pickList.indexOf(field.Text()));
    // Wraps around, and a value not found (-1) moves to the first entry. With keys [Y, N, ?], N
    // (1) steps to ? (2) and ? steps to Y (0).
    const int next = (current + 1) % int(values.size());
    // A boolean field is set true only when the step lands on the first key, matching KeyIndexOf.
    if (byKeys && field.DataType() == ftBoolean)
        field.SetAsBoolean(next == 0);
    else
        field.SetText(values.at(next));
    return true;
}

TColumnFooterEh *TColumnEh::AddFooter()
{
    m_footers.append(new TColumnFooterEh(this));
    ColumnChanged();
    return m_footers.last();
}

TColumnFooterEh *TColumnEh::FooterOfRow(int footerRow)
{
    // Footer rows come from the added footers. Row 0 falls back to the built-in footer only while
    // none were added, and any other row gives null.
    if (footerRow >= 0 && footerRow < m_footers.size())
        return m_footers.at(footerRow);
    return footerRow == 0 ? &m_footer : nullptr;
}

QString TColumnEh::DisplayTextOf(const ::Field &field) const
{
    // A key's position selects the pick-list text at the same position. Keys beyond the pick list
    // fall through to normal formatting.
    if (const int key = KeyIndexOf(field); key >= 0 && key < m_pickList.size())
        return m_pickList.at(key);
    // The column's format is skipped for null values and for fields with their own OnGetText,
    // which keep the field's display text.
    if (m_displayFormat.isEmpty() || field.OnGetText || field.IsNull())
        return field.DisplayText();
    // Currency and BCD are tested before the general numeric case so they are formatted as
    // currency rather than as floats.
    if (field.DataType() == ftCurrency || field.DataType() == ftBCD)
        return FormatCurr(m_displayFormat, field.AsCurrency());
    if (IsNumericType(field.DataType()))
        return FormatFloat(m_displayFormat, field.AsFloat());
    if (IsDateTimeType(field.DataType()))
        return FormatDateTime(m_displayFormat, field.AsDateTime());
    return field.DisplayText();
}

void TColumnEh::GetColCellParams(bool editMode, TColCellParamsEh &params)
{
    // The checkbox state is filled first so that the column's OnGetCellParams handler can change
    // it.
    if (const ::Field *field = GetField())
        params.CheckboxState = CheckboxState(*field);
    if (OnGetCellParams)
        OnGetCellParams(*this, editMode, params);
}

QString TColumnEh::DisplayName() const
{
    const QString caption = m_title.Caption();
    // A column without a caption is named by its class name.
    return caption.isEmpty() ? ClassName() : caption;
}

void TColumnEh::AssignTo(TPersistent *dest) const
{
    // Only another TColumnEh takes the column's settings; any other target goes to the base class.
    auto *column = qobject_cast<TColumnEh *>(dest);
    if (!column) {
        TCollectionItem::AssignTo(dest);
        return;
    }
    // The fields are copied directly with no change notice. The title and footer Assign calls at
    // the end each report a change, so the target is redrawn once everything is copied. The added
    // footers and the sort marker are not copied.
    column->m_fieldName = m_fieldName;
    column->m_width = m_width;
    column->m_visible = m_visible;
    column->m_alignment = m_alignment;
    column->m_color = m_color;
    column->m_font = m_font;
    column->m_fontColor = m_fontColor;
    column->m_displayFormat = m_displayFormat;
    column->m_editMask = m_editMask;
    column->m_readOnly = m_readOnly;
    column->m_autoFitColWidth = m_autoFitColWidth;
    column->m_dropDownRows = m_dropDownRows;
    column->m_dropDownWidth = m_dropDownWidth;
    column->m_inRowLinePos = m_inRowLinePos;
    column->m_inRowLineHeight = m_inRowLineHeight;
    column->m_toolTips = m_toolTips;
    column->m_imageList = m_imageList;
    column->m_keyList = m_keyList;
    column->m_pickList = m_pickList;
    column->m_checkboxes = m_checkboxes;
    column->m_dblClickNextVal = m_dblClickNextVal;
    column->OnGetCellParams = OnGetCellParams;
    column->OnDataHintShow = OnDataHintShow;
    column->m_title.Assign(m_title);
    column->m_footer.Assign(m_footer);
}

// ---------------------------------------------------------------- columns

TDBGridColumnsEh::TDBGridColumnsEh(QObject *owner, TDBGridColumnsHost *host, const QMetaObject *itemClass)
    : TOwnedCollection(owner, itemClass), m_host(host)
{
}

TColumnEh *TDBGridColumnsEh::FindColumn(const QString &fieldName) const
{
    // Searches from the last column back, ignoring letter case, so when two columns share a field
    // name the later one is found.
    for (int index = Count() - 1; index >= 0; --index) {
        if (Items(index)->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return Items(index);
    }
    return nullptr;
}

int TDBGridColumnsEh::VisibleCount() const
{
    return int(std::count_if(begin(), end(), [](const TCollectionItem *item) {
        return static_cast<const TColumnEh *>(item)->Visible();
    }));
}

void TDBGridColumnsEh::RenumberSortIndexes()
{
    int index = 0;
    // Numbers the slots 1-based in list order. A null slot left by Notify is skipped but still
    // counts, so [A, null, C] gives A 1 and C 3.
    for (TColumnEh *column : std::as_const(m_sortMarked)) {
        ++index;
        if (column)
            column->Title().m_sortIndex = index;
    }
}

void TDBGridColumnsEh::MarkerChanged(TColumnEh *column)
{
    const bool marked = column->Title().SortMarker() != smNoneEh;
    // A newly marked column goes to the end of the sort order and takes the highest index. A
    // column that stays marked keeps its place.
    if (marked && !m_sortMarked.contains(column))
        m_sortMarked.append(column);
    if (!marked) {
        m_sortMarked.removeOne(column);
        // An unmarked column leaves the list and its sort index goes back to 0.
        column->Title().m_sortIndex = 0;
    }
    RenumberSortIndexes();
    if (m_host)
        m_host->SortMarkerChanged(column);
}

void TDBGridColumnsEh::Update(TCollectionItem *item)
{
    if (m_host)
        m_host->ColumnsChanged(static_cast<TColumnEh *>(item));
}

void TDBGridColumnsEh::Notify(TCollectionItem *item, TCollectionNotification action)
{
    // For any notice other than an addition, the column's slot is set to null rather than removed,
    // so the columns after it keep their positions in the list.
    if (action != TCollectionNotification::cnAdded) {
        const qsizetype marked = m_sortMarked.indexOf(static_cast<TColumnEh *>(item));
        if (marked >= 0)
            m_sortMarked[marked] = nullptr;
    }
    TOwnedCollection::Notify(item, action);
}
