#pragma once

#include "Db/DbTypes.h"
#include "Rtl/Collections.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class DataSet;
class Field;
class TColumnEh;
class TDBGridColumnsEh;

namespace DBGridEhTypes {
Q_NAMESPACE

// The sort marker of a column title.
enum TSortMarkerEh { smNoneEh, smDownEh, smUpEh };
Q_ENUM_NS(TSortMarkerEh)

// What a footer cell shows: nothing, a statistic of the column's field over
// the records, the field's value in the current record, or its Value text.
enum TFooterValueType { fvtNon, fvtSum, fvtAvg, fvtCount, fvtFieldValue, fvtStaticText };
Q_ENUM_NS(TFooterValueType)

// What a stored layout restores.
enum TDBGridEhRestoreParam {
    grpColIndexEh = 1,
    grpColWidthsEh = 2,
    grpSortMarkerEh = 4,
    grpColVisibleEh = 8,
    grpRowHeightEh = 16,
    grpDropDownRowsEh = 32,
    grpDropDownWidthEh = 64,
    grpRowPanelColPlacementEh = 128
};
Q_DECLARE_FLAGS(TDBGridEhRestoreParams, TDBGridEhRestoreParam)
Q_FLAG_NS(TDBGridEhRestoreParams)

// The state of a drawn cell.
enum TGridDrawStateFlag { gdSelected = 1, gdFocused = 2, gdFixed = 4, gdHotTrack = 8, gdCurrent = 16 };
Q_DECLARE_FLAGS(TGridDrawState, TGridDrawStateFlag)
Q_FLAG_NS(TGridDrawState)

} // namespace DBGridEhTypes
Q_DECLARE_OPERATORS_FOR_FLAGS(DBGridEhTypes::TDBGridEhRestoreParams)
Q_DECLARE_OPERATORS_FOR_FLAGS(DBGridEhTypes::TGridDrawState)

using namespace DBGridEhTypes;

inline constexpr TDBGridEhRestoreParams AllRestoreParams = TDBGridEhRestoreParams(255);

// What columns ask of the grid they belong to.
class TDBGridColumnsHost
{
public:
    virtual ~TDBGridColumnsHost() = default;
    // The field of the name in the grid's open dataset; nullptr when none.
    virtual ::Field *FindColumnField(const QString &fieldName) const = 0;
    virtual QFont GridFont() const = 0;
    virtual QColor GridColor() const = 0;
    // A column (nullptr: the columns as a whole) changed.
    virtual void ColumnsChanged(TColumnEh *column) = 0;
    // The sort markers changed through a column's title.
    virtual void SortMarkerChanged(TColumnEh *column) = 0;
    // Only the value a footer shows changed.
    virtual void FooterValueChanged(TColumnEh *column) { ColumnsChanged(column); }
};

// How one data cell is drawn; the column's and the grid's handlers may
// change it before it is painted.
struct TColCellParamsEh
{
    int Row = -1;
    QString Text;
    QColor Background;
    QFont Font;
    QColor FontColor;
    TAlignment Alignment = taLeftJustify;
    TGridDrawState State;
    bool ReadOnly = false;
    // The check box drawn in place of the text; none for a plain cell.
    std::optional<Qt::CheckState> CheckboxState;
};

// The hint of a data cell: the text and the widest it may be drawn (0: the
// grid's usual width, -1: no limit).
struct TDBGridEhDataHintParams
{
    QString HintStr;
    int HintMaxWidth = 0;
};

using TColCellParamsEvent = std::function<void(TColumnEh &column, bool editMode, TColCellParamsEh &params)>;
using TDataHintShowEvent =
    std::function<void(TColumnEh &column, int row, TDBGridEhDataHintParams &params, bool &processed)>;

// The title of a column: its caption ("Obowiązuje|od" puts "Obowiązuje" over
// this and the next columns whose captions start alike), alignment,
// orientation, font, colour, whether it is a button, and its sort marker.
class TColumnTitleEh
{
public:
    explicit TColumnTitleEh(TColumnEh *column) : m_column(column) {}

    // The field's label, else the field name, unless a caption was set.
    QString Caption() const;
    void SetCaption(const QString &caption);
    bool CaptionAssigned() const { return m_caption.has_value(); }
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    int Orientation() const { return m_orientation; }
    void SetOrientation(int orientation);
    // The grid's font unless one was set.
    QFont Font() const;
    void SetFont(const QFont &font);
    QColor FontColor() const { return m_fontColor; }
    void SetFontColor(const QColor &color);
    // Invalid: the header's own colour.
    QColor Color() const { return m_color; }
    void SetColor(const QColor &color);
    bool TitleButton() const { return m_titleButton; }
    void SetTitleButton(bool value);
    TSortMarkerEh SortMarker() const { return m_sortMarker; }
    // Also puts the column into (or takes it out of) the grid's sort-marked
    // columns.
    void SetSortMarker(TSortMarkerEh marker);
    // The place in the sort order, 1 upwards; 0 for an unmarked column.
    int SortIndex() const { return m_sortIndex; }
    void SetSortIndex(int index);

    void Assign(const TColumnTitleEh &source);

private:
    friend class TDBGridColumnsEh;
    void Changed();

    TColumnEh *m_column;
    std::optional<QString> m_caption;
    TAlignment m_alignment = taLeftJustify;
    int m_orientation = 0;
    std::optional<QFont> m_font;
    QColor m_fontColor;
    QColor m_color;
    bool m_titleButton = false;
    TSortMarkerEh m_sortMarker = smNoneEh;
    int m_sortIndex = 0;
};

// One footer cell of a column.
class TColumnFooterEh
{
public:
    explicit TColumnFooterEh(TColumnEh *column) : m_column(column) {}

    QString Value() const { return m_value; }
    void SetValue(const QString &value);
    TFooterValueType ValueType() const { return m_valueType; }
    void SetValueType(TFooterValueType type);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    bool ToolTips() const { return m_toolTips; }
    void SetToolTips(bool value);
    // Invalid: the footer bar's colour.
    QColor Color() const { return m_color; }
    void SetColor(const QColor &color);
    // Drawn bold.
    bool Bold() const { return m_bold; }
    void SetBold(bool value);

    void Assign(const TColumnFooterEh &source);

private:
    void Changed();

    TColumnEh *m_column;
    QString m_value;
    TFooterValueType m_valueType = fvtNon;
    TAlignment m_alignment = taLeftJustify;
    bool m_toolTips = false;
    QColor m_color;
    bool m_bold = false;
};

// A column of a data grid: the field it shows and how.
class TColumnEh : public TCollectionItem
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TColumnEh(QObject *collection = nullptr);
    ~TColumnEh() override;

    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name);
    // The field in the grid's open dataset; nullptr when none.
    ::Field *GetField() const;
    TDBGridColumnsEh *Columns() const;
    TDBGridColumnsHost *Host() const;

    // Pixels.
    int Width() const { return m_width; }
    void SetWidth(int width);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    // The field's alignment unless one was set.
    TAlignment Alignment() const;
    void SetAlignment(TAlignment alignment);
    // Invalid: the grid's colour.
    QColor Color() const { return m_color; }
    void SetColor(const QColor &color);
    // The grid's font unless one was set.
    QFont Font() const;
    void SetFont(const QFont &font);
    bool FontAssigned() const { return m_font.has_value(); }
    QColor FontColor() const { return m_fontColor; }
    void SetFontColor(const QColor &color);
    QString DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString &format);
    QString EditMask() const { return m_editMask; }
    void SetEditMask(const QString &mask);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    bool AutoFitColWidth() const { return m_autoFitColWidth; }
    void SetAutoFitColWidth(bool value);
    int DropDownRows() const { return m_dropDownRows; }
    void SetDropDownRows(int rows);
    int DropDownWidth() const { return m_dropDownWidth; }
    void SetDropDownWidth(int width);
    int InRowLinePos() const { return m_inRowLinePos; }
    void SetInRowLinePos(int pos);
    int InRowLineHeight() const { return m_inRowLineHeight; }
    void SetInRowLineHeight(int height);
    // The cell shows a hint: its hint handler's, or the text of a cell too
    // narrow for it.
    bool ToolTips() const { return m_toolTips; }
    void SetToolTips(bool value);
    QObject *ImageList() const { return m_imageList; }
    void SetImageList(QObject *imageList) { m_imageList = imageList; }
    // The text typed into the column's cell of the grid's filter row.
    QString STFilterText() const { return m_stFilterText; }
    void SetSTFilterText(const QString &text) { m_stFilterText = text; }
    // Drawn as a picture (a graphic field's data).
    virtual bool DrawsGraphic() const { return false; }

    // The values the field stores (KeyList) and the texts the cells show
    // for them, by position (PickList). A Boolean field's True stands for
    // the first key and False for the second.
    QStringList KeyList() const { return m_keyList; }
    void SetKeyList(const QStringList &keys);
    QStringList PickList() const { return m_pickList; }
    void SetPickList(const QStringList &texts);
    // The cells show a check box over two keys: ticked for the first,
    // cleared for the second, greyed for any other value.
    bool Checkboxes() const { return m_checkboxes; }
    void SetCheckboxes(bool value);
    // A double click on a cell that may be edited steps its value.
    bool DblClickNextVal() const { return m_dblClickNextVal; }
    void SetDblClickNextVal(bool value);
    // The position of the field's value among the keys; -1 when none.
    int KeyIndexOf(const ::Field &field) const;
    // The check box of the field's value; none when the column shows none.
    std::optional<Qt::CheckState> CheckboxState(const ::Field &field) const;
    // The field takes the key after its value's (the pick text after its
    // text without keys), the first after the last or any other value;
    // false when there is nothing to step through.
    bool StepValue(::Field &field) const;

    TColumnTitleEh &Title() { return m_title; }
    const TColumnTitleEh &Title() const { return m_title; }
    TColumnFooterEh &Footer() { return m_footer; }
    const TColumnFooterEh &Footer() const { return m_footer; }
    // Footers of the further footer rows (the first footer row is Footer
    // unless the list has an entry for it).
    QList<TColumnFooterEh *> &Footers() { return m_footers; }
    TColumnFooterEh *AddFooter();
    // The footer drawn in a footer row; nullptr when the column has none there.
    TColumnFooterEh *FooterOfRow(int footerRow);

    // The text of the field in a display text (for the cell and the
    // in-place search): the pick text of its key; else the column's display
    // format where the field's text is not its own handler's.
    QString DisplayTextOf(const ::Field &field) const;

    // The cell parameters of a data cell (the field reads the drawn
    // record): the check box, then the column's event.
    virtual void GetColCellParams(bool editMode, TColCellParamsEh &params);
    TColCellParamsEvent OnGetCellParams;
    TDataHintShowEvent OnDataHintShow;

    QString DisplayName() const override;

protected:
    void AssignTo(TPersistent *dest) const override;
    void ColumnChanged() { Changed(false); }

private:
    friend class TColumnTitleEh;
    friend class TColumnFooterEh;

    QString m_fieldName;
    int m_width = 64;
    bool m_visible = true;
    std::optional<TAlignment> m_alignment;
    QColor m_color;
    std::optional<QFont> m_font;
    QColor m_fontColor;
    QString m_displayFormat;
    QString m_editMask;
    bool m_readOnly = false;
    bool m_autoFitColWidth = true;
    int m_dropDownRows = 7;
    int m_dropDownWidth = 0;
    int m_inRowLinePos = 0;
    int m_inRowLineHeight = 1;
    bool m_toolTips = false;
    QObject *m_imageList = nullptr;
    QString m_stFilterText;
    QStringList m_keyList;
    QStringList m_pickList;
    bool m_checkboxes = false;
    bool m_dblClickNextVal = false;
    TColumnTitleEh m_title;
    TColumnFooterEh m_footer;
    QList<TColumnFooterEh *> m_footers;
};

// The columns of a data grid, and its columns marked for sorting in the
// order they were marked.
class TDBGridColumnsEh : public TOwnedCollection
{
    Q_OBJECT

public:
    TDBGridColumnsEh(QObject *owner, TDBGridColumnsHost *host, const QMetaObject *itemClass);

    TDBGridColumnsHost *Host() const { return m_host; }
    TColumnEh *Items(int index) const { return static_cast<TColumnEh *>(TCollection::Items(index)); }
    TColumnEh *Add() { return static_cast<TColumnEh *>(TCollection::Add()); }
    TColumnEh *Insert(int index) { return static_cast<TColumnEh *>(TCollection::Insert(index)); }
    // The last column of the field, ignoring case; nullptr when none.
    TColumnEh *FindColumn(const QString &fieldName) const;
    int VisibleCount() const;

    // Columns in marking order; an entry may be nullptr after its column
    // went (until the empty entries are removed).
    QList<TColumnEh *> &SortMarkedColumns() { return m_sortMarked; }
    const QList<TColumnEh *> &SortMarkedColumns() const { return m_sortMarked; }
    // Renumbers the sort indexes after the marking order.
    void RenumberSortIndexes();

protected:
    void Update(TCollectionItem *item) override;
    void Notify(TCollectionItem *item, TCollectionNotification action) override;

private:
    friend class TColumnTitleEh;
    void MarkerChanged(TColumnEh *column);

    TDBGridColumnsHost *m_host;
    QList<TColumnEh *> m_sortMarked;
};
