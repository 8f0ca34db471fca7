#pragma once

#include "Db/BookmarkList.h"
#include "Db/DataSet.h"
#include "DbWidgets/DBGridEhColumns.h"
#include "DbWidgets/DBGridEhLayout.h"
#include "DbWidgets/DBGridEhTitles.h"
#include "Rtl/Variant.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <memory>
#include <optional>

class DataSet;
class DataSetTableModel;
class DataSetViewLink;
class DataSource;
class IniFile;
class QMenu;
class TDBGridEh;
class TDBGridEhFilterBar;
class TDBGridEhFindDialog;
class TDBGridEhFooterBar;
class TDBGridEhFrozenView;
class THeaderViewEh;

namespace DBGridEhOptionTypes {
Q_NAMESPACE

enum TDBGridOption {
    dgEditing = 1,             // cells can be edited
    dgTitles = 2,              // the title row is shown
    dgIndicator = 4,           // the indicator column is shown
    dgColLines = 8,            // lines between columns and rows
    dgTabs = 16,               // Tab moves between columns
    dgRowSelect = 32,          // the whole current row is highlighted
    dgAlwaysShowSelection = 64, // highlighted also without the focus
    dgCancelOnExit = 128,      // an untouched inserted record goes when the grid loses the focus
    dgMultiSelect = 256,       // rows are selected by bookmarks
    dgConfirmDelete = 512      // Ctrl+Delete asks before it deletes the record
};
Q_DECLARE_FLAGS(TDBGridOptions, TDBGridOption)
Q_FLAG_NS(TDBGridOptions)

enum TDBGridEhOption {
    dghHighlightFocus = 1,     // the focused grid highlights its current cell
    dghAutoSortMarking = 2,    // a title click sets the sort marker and sorts
    dghMultiSortMarking = 4,   // Ctrl+click adds a column to the sort order
    dghEnterAsTab = 8,         // Enter moves to the next column
    dghIncSearch = 16,         // typing searches the current column
    dghRowHighlight = 32,      // the current row is highlighted outside the current column
    dghShowRecNo = 64,         // the indicator shows record numbers
    dghColumnResize = 128,     // titles can be dragged wider or narrower
    dghColumnMove = 256,       // titles can be dragged to another place
    dghDialogFind = 512        // Ctrl+F opens the find dialog, F3 and Shift+F3 find again
};
Q_DECLARE_FLAGS(TDBGridEhOptions, TDBGridEhOption)
Q_FLAG_NS(TDBGridEhOptions)

} // namespace DBGridEhOptionTypes
Q_DECLARE_OPERATORS_FOR_FLAGS(DBGridEhOptionTypes::TDBGridOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(DBGridEhOptionTypes::TDBGridEhOptions)

using namespace DBGridEhOptionTypes;

// Where a data cell stands for the colouring rules.
struct TDBGridEhCellInfo
{
    int Row = -1;
    int Column = -1;
    // The record's number; the row's number (1-based) when it has none.
    int RecNo = 0;
    bool CurrentRow = false;
    bool CurrentColumn = false;
    // The record is in the grid's multi-selection.
    bool Selected = false;
    bool GridFocused = false;
};

// How grids colour their cells. The program installs its own style as the
// default of every grid.
class TDBGridEhStyle
{
public:
    virtual ~TDBGridEhStyle() = default;

    // The rule for a highlighted data cell: one of the multi-selection; or
    // the current cell, the current row's other cells with dghRowHighlight
    // (while nothing is multi-selected) or the current row with dgRowSelect,
    // when dgAlwaysShowSelection is set or the grid has the focus and
    // dghHighlightFocus.
    static bool CellHighlighted(const TDBGridEh &grid, const TDBGridEhCellInfo &cell);
    // Colours a data cell; whether it counts as highlighted.
    virtual bool HighlightDataCellColor(const TDBGridEh &grid, const TDBGridEhCellInfo &cell, QColor &background,
                                        QColor &fontColor) const;
    // Colours a title cell (column -1: the indicator's).
    virtual void FixedCellParams(const TDBGridEh &grid, int column, QColor &background, QColor &fontColor) const;
};

// The style grids take when none is set; the built-in one unless another
// was installed (nullptr puts the built-in one back).
TDBGridEhStyle *DBGridEhDefaultStyle();
void SetDBGridEhDefaultStyle(TDBGridEhStyle *style);

// The corner above the indicator column: a click on it shows the menu the
// grid center builds into the program-wide menu of grid corners, which
// holds the standard items unless UseGlobalMenu is off, and the items of
// the grid's own DropdownMenu.
struct TDBGridEhIndicatorTitle
{
    bool UseGlobalMenu = true;
    QPointer<QMenu> DropdownMenu;
};

// Builds the menu of a grid's indicator title. The program may install its
// own center.
class TDBGridEhCenter
{
public:
    virtual ~TDBGridEhCenter() = default;
    // Fills the menu; an empty menu is not shown. The built-in center adds,
    // with UseGlobalMenu, "Widoczne kolumny" (a column is shown while it
    // is checked; the last shown one stays) and "Usuń sortowanie" (while
    // columns are sort-marked), then the items of the title's own menu.
    virtual void BuildIndicatorTitleMenu(TDBGridEh &grid, QMenu &menu);
};
TDBGridEhCenter *DBGridEhCenter();
// Installs a center; returns the one it replaces (nullptr puts the
// built-in one back).
TDBGridEhCenter *SetDBGridEhCenter(TDBGridEhCenter *center);
// The one menu of grid corners ("DBGridEhIndicatorTitlePopupMenu"); it
// goes with the application.
QMenu &DBGridEhIndicatorTitlePopupMenu();

// What a grid asks of the kind of dataset it shows when its sort markers or
// its filter change. Registered per dataset class; the nearest ancestor's
// features serve a class without its own.
class TDatasetFeaturesEh
{
public:
    virtual ~TDatasetFeaturesEh() = default;
    virtual void ApplySorting(TDBGridEh &grid, ::DataSet &dataSet, bool isReopen);
    virtual void ApplyFilter(TDBGridEh &grid, ::DataSet &dataSet, bool isReopen);
    // The grid lets go of the dataset (it shows another one, or it goes):
    // what its filter row set on the dataset goes too.
    virtual void ClearFilter(TDBGridEh &grid, ::DataSet &dataSet);
};
void RegisterDatasetFeaturesEh(const QMetaObject *dataSetClass, std::shared_ptr<TDatasetFeaturesEh> features);
void UnregisterDatasetFeaturesEh(const QMetaObject *dataSetClass);
std::shared_ptr<TDatasetFeaturesEh> GetDatasetFeaturesForDataSet(const ::DataSet *dataSet);

// The statistic of a field over every record of its dataset, read where
// the records are: the sum, the average and the count of its non-null values,
// its smallest and largest value; Null when no record has a value.
enum class TFieldStatistic { Sum, Avg, Count, Min, Max };
Variant FieldStatistic(::DataSet &dataSet, const ::Field &field, TFieldStatistic statistic);
// A value in the field's way: the format (else the field's display format)
// for numbers and dates.
QString FormatFieldValue(const ::Field &field, const QString &format, const Variant &value);

// The filter row under the titles: an edit per column whose text narrows
// the records. A row that works locally hands its texts to the dataset's
// features, which filter the dataset the grid shows.
struct TDBGridEhSTFilter
{
    bool Visible = false;
    bool Local = false;
};

// What the find dialog looks for: a text in the display text of a column's
// cells (FieldName; every shown column when empty), downwards or upwards
// from the current cell, anywhere in the cell or as the whole cell;
// letters match in either case.
struct TDBGridEhFindParams
{
    QString Text;
    QString FieldName;
    bool Down = true;
    bool WholeCell = false;
};

// A data grid over the dataset of a data source: its columns (fields, widths,
// titles on several levels with sort markers, footers), frozen columns at
// the left, the current record in step with the dataset's cursor, rows
// selected by bookmarks, incremental search and the stored layout.
class TDBGridEh : public QTableView, public TDBGridColumnsHost
{
    Q_OBJECT

public:
    explicit TDBGridEh(QWidget *parent = nullptr);
    ~TDBGridEh() override;

    ::DataSource *GetDataSource() const;
    void SetDataSource(::DataSource *dataSource);
    // The source's dataset; nullptr without one.
    ::DataSet *GetDataSet() const;
    // The dataset is open (and the source passes it on).
    bool DataLinkActive() const;
    DataSetTableModel *Model() const { return m_model; }
    TDBGridColumnsEh *Columns() const { return m_columns.get(); }

    TDBGridOptions Options() const { return m_options; }
    void SetOptions(TDBGridOptions options);
    TDBGridEhOptions OptionsEh() const { return m_optionsEh; }
    void SetOptionsEh(TDBGridEhOptions options);
    int FrozenCols() const { return m_frozenCols; }
    void SetFrozenCols(int count);
    int FooterRowCount() const { return m_footerRowCount; }
    void SetFooterRowCount(int count);
    // Invalid: the window colour.
    QColor FooterColor() const { return m_footerColor; }
    void SetFooterColor(const QColor &color);
    TDBGridEhRowLayout RowLayout() const { return m_rowLayout; }
    int RowHeight() const { return m_rowLayout.RowHeight; }
    void SetRowHeight(int height);
    int RowLines() const { return m_rowLayout.RowLines; }
    void SetRowLines(int lines);
    bool UseMultiTitle() const { return m_useMultiTitle; }
    void SetUseMultiTitle(bool value);
    // The sort markers order the records in the dataset's own cursor rather
    // than through a new query.
    bool SortLocal() const { return m_sortLocal; }
    void SetSortLocal(bool value) { m_sortLocal = value; }
    // Columns that ask for it may draw their fields' pictures.
    bool DrawGraphicData() const { return m_drawGraphicData; }
    void SetDrawGraphicData(bool value);
    // Column widths are stretched or shrunk to fill the grid, for the columns
    // that fit (AutoFitColWidth).
    bool AutoFitColWidths() const { return m_autoFitColWidths; }
    void SetAutoFitColWidths(bool value);
    // The columns are fitted into at least this width: a narrower grid
    // scrolls instead of squeezing them further.
    int MinAutoFitWidth() const { return m_minAutoFitWidth; }
    void SetMinAutoFitWidth(int width);
    // The background of data cells.
    QColor Color() const;
    void SetColor(const QColor &color);
    // The backgrounds of the rows of even and of odd records (a column's
    // own colour goes before them); invalid: the grid's colour.
    QColor EvenRowColor() const { return m_evenRowColor.isValid() ? m_evenRowColor : Color(); }
    void SetEvenRowColor(const QColor &color);
    QColor OddRowColor() const { return m_oddRowColor.isValid() ? m_oddRowColor : Color(); }
    void SetOddRowColor(const QColor &color);
    TDBGridEhStyle *Style() const;
    void SetStyle(TDBGridEhStyle *style) { m_style = style; }
    TDBGridEhIndicatorTitle &IndicatorTitle() { return m_indicatorTitle; }
    const TDBGridEhIndicatorTitle &IndicatorTitle() const { return m_indicatorTitle; }
    // The program-wide menu of grid corners, emptied of what it held (the
    // items it owns are freed) and filled by the grid center for this grid.
    QMenu &BuildIndicatorTitleMenu();

    // The multi-selection.
    BookmarkList &SelectedRows() { return m_selectedRows; }
    const BookmarkList &SelectedRows() const { return m_selectedRows; }
    // Tells the grid that its selection was changed from outside.
    void SelectedRowsChanged();

    // The current column (its index in Columns); -1 without columns.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    TColumnEh *SelectedColumn() const;
    // How many characters the in-place editor of the current column takes:
    // a text field's size; 0 for no limit.
    virtual int GetEditLimit() const;

    // A bracket for many changes of columns and options: the grid takes
    // them in once at the end.
    void BeginLayout();
    void EndLayout();
    bool InLayout() const { return m_layoutLock > 0; }

    // The layout lines in a section of an ini file, named after the grid.
    void SaveColumnsLayoutIni(IniFile &ini, const QString &section, bool deleteSection);
    void RestoreColumnsLayoutIni(const IniFile &ini, const QString &section, TDBGridEhRestoreParams params);

    // The titles of the visible columns in their order.
    TDBGridEhTitleLayout TitleLayout() const;
    // The column of a model column, and the position of a column among the
    // visible ones (-1 when hidden).
    TColumnEh *ColumnOfSection(int section) const;
    int VisiblePosition(int section) const;

    // Rows as the user sees them: the first visible data row, how many data
    // rows fit, the row of the cursor.
    int TopRow() const;
    void SetTopRow(int row);
    int VisibleDataRowCount() const;
    int CurrentRow() const;

    // The parameters of a data cell as it is to be drawn.
    void DataCellParams(const QModelIndex &index, TColCellParamsEh &params);
    // The parameters of a title cell.
    void TitleCellParams(int section, TColCellParamsEh &params);
    // The text of a footer cell.
    QString FooterText(int section, int footerRow) const;

    // The sort markers changed: sorts through the dataset's features when
    // the grid marks sorting automatically.
    virtual void SortMarkedColumnsChanged();
    // Sorts the dataset as the sort markers say.
    void DefaultApplySorting();
    // Searches the column's field from the current record on for a display
    // text that starts with the text; whether a record was found (it is
    // current then).
    virtual bool LocateText(const QString &fieldName, const QString &text);
    // The incremental search as if the text had just been typed (it goes on
    // with what is typed next); the text searched so far.
    void StartInplaceSearch(const QString &text);
    QString InplaceSearchTyped() const { return m_searchText; }

    // TDBGridColumnsHost
    ::Field *FindColumnField(const QString &fieldName) const override;
    QFont GridFont() const override { return font(); }
    QColor GridColor() const override { return Color(); }
    void ColumnsChanged(TColumnEh *column) override;
    void SortMarkerChanged(TColumnEh *column) override;
    void FooterValueChanged(TColumnEh *column) override;

    // The grid's cell-parameter event, after the columns' own.
    std::function<void(TDBGridEh &grid, TColumnEh &column, TColCellParamsEh &params)> OnGetCellParams;
    std::function<void(TDBGridEh &grid)> OnSortMarkingChanged;
    std::function<void(TDBGridEh &grid)> OnSelectionChanged;

    // The filter row.
    TDBGridEhSTFilter STFilter() const { return m_stFilter; }
    void SetSTFilter(const TDBGridEhSTFilter &filter);
    // The conditions of the filter row's texts joined by "and"; a text that
    // cannot be a condition is left out (the row marks it). None while the
    // row is hidden.
    QString STFilterExpression() const;
    // The column's filter text, applied at once.
    void SetColumnFilterText(TColumnEh *column, const QString &text);
    // The filter row's texts apply: through the dataset's features, when
    // the row works locally.
    void ApplyFilter();
    // The height of the filter row; 0 while it is hidden.
    int FilterRowHeight() const;

    // The find dialog: shown (it stays open beside the grid) with the
    // columns to search in; FindText looks for the next matching cell in the
    // direction and makes it current (whether one was found); FindNext and
    // FindPrior look again for the last text, downwards or upwards (the
    // dialog when nothing was looked for yet).
    void ShowFindDialog();
    TDBGridEhFindDialog *FindDialog() const { return m_findDialog; }
    bool FindText(const TDBGridEhFindParams &params);
    const TDBGridEhFindParams &FindParams() const { return m_findParams; }
    bool FindNext();
    bool FindPrior();

    void keyboardSearch(const QString &search) override;
    // A click on a data row: Ctrl toggles the row's selection and Shift
    // selects the rows from the last one clicked, with dgMultiSelect; a plain
    // click drops the selection. Whether the click was taken.
    bool RowClicked(const QModelIndex &index, const QMouseEvent *event);
    // A click on a title: with dghAutoSortMarking and a title button, the
    // column's sort marker turns (none or up to down, down to up); with Ctrl
    // and dghMultiSortMarking the other columns keep theirs.
    void TitleClicked(int section, Qt::KeyboardModifiers modifiers);

Q_SIGNALS:
    // The grid's row under the cursor moved (the dataset scrolled).
    void currentRowMoved(int row);

protected:
    using ColumnsFactory = std::function<std::unique_ptr<TDBGridColumnsEh>(TDBGridEh *grid)>;
    TDBGridEh(QWidget *parent, const ColumnsFactory &createColumns);

    // The dataset's records or values changed.
    virtual void DataChanged();
    // The dataset became active or inactive.
    virtual void LinkActive(bool value);
    // The multi-selection changed.
    virtual void SelectionChanged();
    // Another column became current.
    virtual void ColEnter();
    // The grid's step of a data cell's parameters (after the columns').
    virtual void GetCellParams(TColumnEh &column, TColCellParamsEh &params);
    // The text the in-place search looks for, made from what was typed.
    virtual QString InplaceSearchText(const QString &fieldName, const QString &typed);

    // The footers' statistic values afresh.
    void UpdateFooterValues();

    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void Init();
    void ApplyColumns();
    void ApplyOptions();
    void ApplyRowHeight();
    void ApplyWidths();
    void PlaceFrozenView();
    void CornerClicked();
    // The column of the field becomes current and the grid takes the focus.
    void FocusField(::Field *field);
    void SearchTyped();
    void ToggleRowSelection(int row);
    // Ctrl+Delete: the current record goes, in a grid that edits, over a
    // dataset that may be changed; with dgConfirmDelete only after "OK".
    void DeleteRecordAsked();
    bool ActionKey(QKeyEvent *event);
    bool FindAgain(bool down);
    void FilterFollow();
    void ForgetFilteredDataSet();
    void SelectRange(int fromRow, int toRow);
    bool ShowCellHint(QHelpEvent *event);
    void SectionResized(int section, int oldSize, int newSize);
    void SectionMoved(int section, int oldVisual, int newVisual);
    TDBGridEhCellInfo CellInfo(const QModelIndex &index) const;
    void FillCellParams(const QModelIndex &index, TColumnEh *column, TColCellParamsEh &params);
    double AutoFitScale() const;

    DataSetTableModel *m_model;
    DataSetViewLink *m_link = nullptr;
    std::unique_ptr<TDBGridColumnsEh> m_columns;
    THeaderViewEh *m_header = nullptr;
    TDBGridEhFrozenView *m_frozenView = nullptr;
    TDBGridEhFooterBar *m_footerBar = nullptr;
    TDBGridEhFilterBar *m_filterBar = nullptr;
    TDBGridEhFindDialog *m_findDialog = nullptr;
    TDBGridEhSTFilter m_stFilter;
    // The dataset the filter row filtered last, and what it applied.
    QPointer<::DataSet> m_filteredDataSet;
    QString m_appliedFilter;
    TDBGridEhFindParams m_findParams;
    BookmarkList m_selectedRows;
    TDBGridOptions m_options = TDBGridOptions(dgTitles) | dgIndicator | dgColLines | dgTabs | dgCancelOnExit;
    TDBGridEhOptions m_optionsEh = TDBGridEhOptions(dghHighlightFocus) | dghColumnResize;
    int m_frozenCols = 0;
    int m_footerRowCount = 0;
    QColor m_footerColor;
    TDBGridEhRowLayout m_rowLayout;
    bool m_useMultiTitle = false;
    bool m_sortLocal = false;
    bool m_drawGraphicData = false;
    bool m_autoFitColWidths = false;
    int m_minAutoFitWidth = 0;
    QColor m_evenRowColor;
    QColor m_oddRowColor;
    TDBGridEhStyle *m_style = nullptr;
    TDBGridEhIndicatorTitle m_indicatorTitle;
    int m_layoutLock = 0;
    bool m_applyingColumns = false;
    int m_selectionAnchorRow = -1;
    QString m_searchText;
    QElapsedTimer m_sinceLastKey;
    QMetaObject::Connection m_focusConnection;
    bool m_inGeometries = false;
    // The values of the statistic footers, by section * 16 + footer row.
    QHash<int, QString> m_footerValues;
};
