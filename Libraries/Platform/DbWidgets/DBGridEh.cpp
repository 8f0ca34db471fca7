/*
 * A data-aware QTableView over DataSetTableModel, together with process-wide hooks: a replaceable
 * default style, a replaceable center that builds the corner menu, and a registry of
 * per-dataset-class features that carry out sorting and filtering. The grid's TColumnEh collection
 * decides the model's column fields. ApplyColumns pushes column state into the model, the header,
 * the frozen view, the footer bar and the filter row, and m_applyingColumns keeps the header
 * signals it causes from writing back into the columns. Footer sums, averages and counts come from
 * FieldStatistic and are cached by section and footer row. Incremental search, the find dialog,
 * multi-row selection and the filter row work on the dataset through record numbers and bookmarks.
 */
#include "DbWidgets/DBGridEh.h"

#include "Db/DataSet.h"
#include "Db/DataSource.h"
#include "Db/Field.h"
#include "DbWidgets/DBGridEhFilter.h"
#include "DbWidgets/DBGridEhFindDialog.h"
#include "DbWidgets/DBGridEhViews.h"
#include "DbWidgets/DataSetTableModel.h"
#include "DbWidgets/DataSetViewLink.h"
#include "DbWidgets/DbWidgetsTexts.h"
#include "Rtl/FormatUtils.h"
#include "Rtl/RtlTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QToolTip>

#include <cmath>
#include <vector>

// ---------------------------------------------------------------- style

bool TDBGridEhStyle::CellHighlighted(const TDBGridEh &grid, const TDBGridEhCellInfo &cell)
{
    // A row in the multi-selection is always highlighted. Otherwise the current cell is, the whole
    // current row with dghRowHighlight when no rows are selected, or the current row under
    // dgRowSelect. Any of these shows only with dgAlwaysShowSelection, or with dghHighlightFocus
    // while the grid has focus.
    if (cell.Selected)
        return true;
    bool cellSelected = cell.CurrentRow && cell.CurrentColumn;
    if (grid.OptionsEh().testFlag(dghRowHighlight) && cell.CurrentRow && grid.SelectedRows().Count() == 0)
        cellSelected = true;
    const bool rowSelect = cell.CurrentRow && grid.Options().testFlag(dgRowSelect);
    const bool shown = grid.Options().testFlag(dgAlwaysShowSelection)
                       || (cell.GridFocused && grid.OptionsEh().testFlag(dghHighlightFocus));
    return (cellSelected || rowSelect) && shown;
}

bool TDBGridEhStyle::HighlightDataCellColor(const TDBGridEh &grid, const TDBGridEhCellInfo &cell, QColor &background,
                                            QColor &fontColor) const
{
    if (!CellHighlighted(grid, cell))
        return false;
    // Returning true makes FillCellParams add gdSelected to the cell state.
    background = grid.palette().color(QPalette::Highlight);
    fontColor = grid.palette().color(QPalette::HighlightedText);
    return true;
}

// The default leaves title colours as the columns set them.
void TDBGridEhStyle::FixedCellParams(const TDBGridEh &, int, QColor &, QColor &) const
{
}

namespace {

// The installed pointers live in function-local statics and start as null, which means the
// built-in object is used.
TDBGridEhStyle *&InstalledStyle()
{
    static TDBGridEhStyle *style = nullptr;
    return style;
}

TDBGridEhCenter *&InstalledCenter()
{
    static TDBGridEhCenter *center = nullptr;
    return center;
}

// Entries are kept in registration order and searched linearly.
std::vector<std::pair<const QMetaObject *, std::shared_ptr<TDatasetFeaturesEh>>> &FeaturesRegistry()
{
    static std::vector<std::pair<const QMetaObject *, std::shared_ptr<TDatasetFeaturesEh>>> registry;
    return registry;
}

} // namespace

TDBGridEhStyle *DBGridEhDefaultStyle()
{
    static TDBGridEhStyle builtIn;
    // The built-in style is used whenever none is installed; an installed style is not owned here.
    return InstalledStyle() ? InstalledStyle() : &builtIn;
}

void SetDBGridEhDefaultStyle(TDBGridEhStyle *style)
{
    InstalledStyle() = style;
}

// ---------------------------------------------------------------- center

namespace {

void AddVisibleColumnsMenu(TDBGridEh &grid, QMenu &menu)
{
    QMenu *columns = menu.addMenu(DbWidgetsTexts::SVisibleColumns);
    // Visible columns are counted first so the last visible column's entry can be disabled and the
    // user cannot hide every column. With one visible column, its action is disabled and the
    // hidden ones stay enabled.
    int shown = 0;
    for (const TCollectionItem *item : *grid.Columns())
        shown += static_cast<const TColumnEh *>(item)->Visible() ? 1 : 0;
    for (TCollectionItem *item : *grid.Columns()) {
        auto *column = static_cast<TColumnEh *>(item);
        QAction *action = columns->addAction(column->Title().Caption());
        action->setCheckable(true);
        action->setChecked(column->Visible());
        action->setEnabled(!column->Visible() || shown > 1);
        // The column is held by QPointer because the shared menu can outlive it; a deleted column
        // makes the toggle do nothing.
        QObject::connect(action, &QAction::toggled, &grid,
                         [column = QPointer<TColumnEh>(column)](bool checked) {
                             if (column)
                                 column->SetVisible(checked);
                         });
    }
}

bool AnySortMarked(const TDBGridEh &grid)
{
    // SortMarkedColumns may hold null entries; only a non-null entry counts as a marked column.
    return std::any_of(grid.Columns()->SortMarkedColumns().cbegin(), grid.Columns()->SortMarkedColumns().cend(),
                       [](const TColumnEh *column) { return column != nullptr; });
}

void ClearSortMarkers(TDBGridEh &grid)
{
    // Every marker and sort index is reset before the list is emptied. SortMarkedColumnsChanged
    // then runs the usual sorting path with no markers.
    for (TCollectionItem *item : *grid.Columns()) {
        TColumnTitleEh &title = static_cast<TColumnEh *>(item)->Title();
        title.SetSortMarker(smNoneEh);
        title.SetSortIndex(0);
    }
    grid.Columns()->SortMarkedColumns().clear();
    grid.SortMarkedColumnsChanged();
}

} // namespace

void TDBGridEhCenter::BuildIndicatorTitleMenu(TDBGridEh &grid, QMenu &menu)
{
    // UseGlobalMenu adds the standard entries. The grid's own DropdownMenu actions follow, with a
    // separator only when both parts have entries.
    if (grid.IndicatorTitle().UseGlobalMenu) {
        AddVisibleColumnsMenu(grid, menu);
        QAction *unsort = menu.addAction(DbWidgetsTexts::SClearSorting);
        unsort->setEnabled(AnySortMarked(grid));
        // The grid is held by QPointer for the same reason as the columns: the menu outlives any
        // one grid.
        QObject::connect(unsort, &QAction::triggered, &grid, [grid = QPointer<TDBGridEh>(&grid)] {
            if (grid)
                ClearSortMarkers(*grid);
        });
    }
    if (const QMenu *own = grid.IndicatorTitle().DropdownMenu) {
        if (!menu.isEmpty() && !own->isEmpty())
            menu.addSeparator();
        menu.addActions(own->actions());
    }
}

TDBGridEhCenter *DBGridEhCenter()
{
    static TDBGridEhCenter builtIn;
    return InstalledCenter() ? InstalledCenter() : &builtIn;
}

TDBGridEhCenter *SetDBGridEhCenter(TDBGridEhCenter *center)
{
    // Returns the previous center so a caller can put it back.
    return std::exchange(InstalledCenter(), center);
}

namespace {

QMenu *&IndicatorTitlePopupMenu()
{
    static QMenu *menu = nullptr;
    return menu;
}

} // namespace

QMenu &DBGridEhIndicatorTitlePopupMenu()
{
    QMenu *&menu = IndicatorTitlePopupMenu();
    // One menu serves every grid, created without a parent on first use; BuildIndicatorTitleMenu
    // refills it for the grid that asks.
    if (!menu) {
        menu = new QMenu;
        menu->setObjectName(QStringLiteral("DBGridEhIndicatorTitlePopupMenu"));
        // Widgets go before the application does.
        qAddPostRoutine([] { delete std::exchange(IndicatorTitlePopupMenu(), nullptr); });
    }
    return *menu;
}

// ---------------------------------------------------------------- dataset features

void TDatasetFeaturesEh::ApplySorting(TDBGridEh &, ::DataSet &, bool)
{
}

void TDatasetFeaturesEh::ApplyFilter(TDBGridEh &, ::DataSet &, bool)
{
}

void TDatasetFeaturesEh::ClearFilter(TDBGridEh &, ::DataSet &)
{
}

void RegisterDatasetFeaturesEh(const QMetaObject *dataSetClass, std::shared_ptr<TDatasetFeaturesEh> features)
{
    // Registering a class again replaces its entry, so each class has at most one.
    UnregisterDatasetFeaturesEh(dataSetClass);
    FeaturesRegistry().emplace_back(dataSetClass, std::move(features));
}

void UnregisterDatasetFeaturesEh(const QMetaObject *dataSetClass)
{
    std::erase_if(FeaturesRegistry(), [dataSetClass](const auto &entry) { return entry.first == dataSetClass; });
}

std::shared_ptr<TDatasetFeaturesEh> GetDatasetFeaturesForDataSet(const ::DataSet *dataSet)
{
    if (!dataSet)
        return nullptr;
    // The search walks from the dataset's most derived class upwards, so an entry for a subclass
    // wins over one for its base.
    for (const QMetaObject *cls = dataSet->metaObject(); cls; cls = cls->superClass()) {
        for (const auto &[registered, features] : FeaturesRegistry()) {
            if (registered == cls)
                return features;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- statistics

namespace {

// Values of these types are summed in ::Currency instead of double.
bool ExactType(TFieldType type)
{
    return type == ftCurrency || type == ftBCD;
}

} // namespace

// Every record from 1 to RecordCount is read through ValueAt. Empty and null values are skipped
// and not counted. Example on an integer field with 2, null, 3: Count gives 2, Sum gives qint64 5
// and Avg gives 2.5.
Variant FieldStatistic(::DataSet &dataSet, const ::Field &field, TFieldStatistic statistic)
{
    const bool exact = ExactType(field.DataType());
    ::Currency exactSum;
    double sum = 0;
    int count = 0;
    Variant extreme;
    for (int recNo = 1; recNo <= dataSet.RecordCount(); ++recNo) {
        const Variant value = dataSet.ValueAt(recNo, field);
        if (value.IsEmptyOrNull())
            continue;
        ++count;
        if (statistic == TFieldStatistic::Count)
            continue;
        if (statistic == TFieldStatistic::Min || statistic == TFieldStatistic::Max) {
            const int order = Variant::Compare(value, extreme);
            // The first non-null value always becomes the extreme; after that only a strictly
            // smaller (Min) or larger (Max) value replaces it.
            if (extreme.IsEmptyOrNull() || (statistic == TFieldStatistic::Min ? order < 0 : order > 0))
                extreme = value;
        } else if (exact) {
            exactSum += value.ToCurrency();
        } else {
            sum += value.ToDouble();
        }
    }
    switch (statistic) {
    case TFieldStatistic::Count: return count;
    case TFieldStatistic::Min:
    // An extreme still unassigned means no value was found, and the result is Null.
    case TFieldStatistic::Max: return extreme.IsUnassigned() ? Variant::Null() : extreme;
    default: break;
    }
    // With no values, Sum and Avg give Null rather than zero.
    if (count == 0)
        return Variant::Null();
    if (statistic == TFieldStatistic::Avg)
        return exact ? Variant(exactSum / double(count)) : Variant(sum / count);
    if (exact)
        return exactSum;
    // Integer fields are summed as double, so the sum is rounded back to qint64 with llround.
    if (IsIntegerType(field.DataType()))
        return qint64(std::llround(sum));
    return sum;
}

QString FormatFieldValue(const ::Field &field, const QString &format, const Variant &value)
{
    if (value.IsEmptyOrNull())
        return QString();
    // An empty format falls back to the field's DisplayFormat. When both are empty, the value is
    // shown through ToString.
    const QString shown = format.isEmpty() ? field.DisplayFormat() : format;
    // Currency values go through FormatCurr so they are not converted to double.
    if (value.IsNumeric() && !shown.isEmpty())
        return value.type() == Variant::Type::Currency ? FormatCurr(shown, value.ToCurrency())
                                                       : FormatFloat(shown, value.ToDouble());
    if (field.IsDateTime() && !shown.isEmpty())
        return FormatDateTime(shown, value.ToDateTime());
    return value.ToString();
}

// ---------------------------------------------------------------- grid

TDBGridEh::TDBGridEh(QWidget *parent)
    : TDBGridEh(parent, [](TDBGridEh *grid) {
        return std::make_unique<TDBGridColumnsEh>(grid, grid, &TColumnEh::staticMetaObject);
    })
{
}

// m_model exists before the columns factory and Init run, because the columns ask the grid for
// fields while they are built.
TDBGridEh::TDBGridEh(QWidget *parent, const ColumnsFactory &createColumns)
    : QTableView(parent), m_model(new DataSetTableModel(this))
{
    m_columns = createColumns(this);
    Init();
}

TDBGridEh::~TDBGridEh()
{
    // What the grid's filter row set goes; the grid, half gone, hears
    // nothing of it.
    m_model->blockSignals(true);
    // Clearing the filter goes through the dataset's registered features, which may throw; a grid
    // being destroyed swallows any error.
    try {
        m_model->SetDataSource(nullptr);
        ForgetFilteredDataSet();
    } catch (...) {
        // A grid that goes has no one to report to; it goes all the same.
    }
    // The columns ask the grid for fields and tell it of changes while they go.
    m_applyingColumns = true;
    m_columns.reset();
}

void TDBGridEh::Init()
{
    // The custom header is installed before the model so it receives the model's sections. The
    // link needs selectionModel, which exists only after setModel.
    m_header = new THeaderViewEh(this, this);
    setHorizontalHeader(m_header);
    m_footerBar = new TDBGridEhFooterBar(this);
    m_filterBar = new TDBGridEhFilterBar(this);
    setModel(m_model);
    setItemDelegate(new TDBGridEhDelegate(this));
    m_link = new DataSetViewLink(m_model, selectionModel(), this);
    // The selection model never selects. Multi-row selection is kept in m_selectedRows by bookmark
    // instead.
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A minimum of 1 pixel lets ApplyRowHeight set rows smaller than the header's usual minimum.
    verticalHeader()->setMinimumSectionSize(1);
    // Cell text goes through the section's column so its display rules apply; sections without a
    // column use the field's DisplayText.
    m_model->SetCellText([this](int column, const ::Field &field) {
        const TColumnEh *shown = ColumnOfSection(column);
        return shown ? shown->DisplayTextOf(field) : field.DisplayText();
    });
    connect(m_model, &DataSetTableModel::activeChanged, this, [this](bool active) { LinkActive(active); });
    connect(m_model, &DataSetTableModel::recordsChanged, this, [this] { DataChanged(); });
    // The footer is repainted on every row change because field-value footers show the current
    // record.
    connect(m_model, &DataSetTableModel::currentRowChanged, this, [this](int row) {
        m_footerBar->update();
        Q_EMIT currentRowMoved(row);
    });
    // A reset caused by ApplyColumns itself, through SetColumnFields, is ignored here; any other
    // reset re-applies the columns.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        if (!m_applyingColumns)
            ApplyColumns();
    });
    connect(m_header, &THeaderViewEh::titleClicked, this, &TDBGridEh::TitleClicked);
    connect(m_header, &QHeaderView::sectionResized, this, &TDBGridEh::SectionResized);
    connect(m_header, &QHeaderView::sectionMoved, this, &TDBGridEh::SectionMoved);
    // updateGeometries and PlaceFrozenView check for a null m_frozenView because geometry updates
    // can already run before this line.
    m_frozenView = new TDBGridEhFrozenView(this);
    // The viewport is stacked under the frozen view, so the frozen columns are drawn over the
    // scrolling part.
    viewport()->stackUnder(m_frozenView);
    connect(horizontalScrollBar(), &QAbstractSlider::valueChanged, m_footerBar, qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QAbstractSlider::valueChanged, m_filterBar, &TDBGridEhFilterBar::Place);
    // Clicks on the first QAbstractButton found among the grid's children open the indicator title
    // menu.
    if (auto *corner = findChild<QAbstractButton *>())
        connect(corner, &QAbstractButton::clicked, this, &TDBGridEh::CornerClicked);
    // These run last because they use the frozen view, the footer bar and the filter bar created
    // above.
    ApplyOptions();
    ApplyRowHeight();
    ApplyColumns();
}

::DataSource *TDBGridEh::GetDataSource() const
{
    return m_model->GetDataSource();
}

void TDBGridEh::SetDataSource(::DataSource *dataSource)
{
    m_model->SetDataSource(dataSource);
    // The old focusControl connection is dropped on every change, so only the current data source
    // reaches FocusField.
    disconnect(m_focusConnection);
    if (dataSource)
        m_focusConnection = connect(dataSource, &::DataSource::focusControl, this, &TDBGridEh::FocusField);
}

void TDBGridEh::FocusField(::Field *field)
{
    // Takes the first visible column whose field name matches case-insensitively. A null field or
    // a field shown only in hidden columns changes nothing.
    for (int index = 0; field && index < m_columns->Count(); ++index)
        if (m_columns->Items(index)->FieldName().compare(field->FieldName(), Qt::CaseInsensitive) == 0
            && m_columns->Items(index)->Visible()) {
            SetSelectedIndex(index);
            if (isVisible() && isEnabled())
                setFocus();
            return;
        }
}

::DataSet *TDBGridEh::GetDataSet() const
{
    return m_model->GetDataSet();
}

bool TDBGridEh::DataLinkActive() const
{
    return m_model->Active();
}

void TDBGridEh::SetOptions(TDBGridOptions options)
{
    m_options = options;
    ApplyOptions();
}

void TDBGridEh::SetOptionsEh(TDBGridEhOptions options)
{
    m_optionsEh = options;
    ApplyOptions();
}

void TDBGridEh::ApplyOptions()
{
    horizontalHeader()->setVisible(m_options.testFlag(dgTitles));
    verticalHeader()->setVisible(m_options.testFlag(dgIndicator));
    setShowGrid(m_options.testFlag(dgColLines));
    setTabKeyNavigation(m_options.testFlag(dgTabs));
    m_model->SetEditable(m_options.testFlag(dgEditing));
    m_model->SetShowRecNo(m_optionsEh.testFlag(dghShowRecNo));
    // Editing by double click or the edit key is allowed only while dgEditing is set.
    setEditTriggers(m_options.testFlag(dgEditing) ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                                  : QAbstractItemView::NoEditTriggers);
    m_header->setSectionsMovable(m_optionsEh.testFlag(dghColumnMove));
    m_header->setSectionResizeMode(m_optionsEh.testFlag(dghColumnResize) ? QHeaderView::Interactive
                                                                         : QHeaderView::Fixed);
    viewport()->update();
}

void TDBGridEh::SetFrozenCols(int count)
{
    // Negative counts are clamped to 0, which means no frozen columns.
    m_frozenCols = std::max(0, count);
    ApplyColumns();
}

void TDBGridEh::SetFooterRowCount(int count)
{
    // The values are recomputed before the geometry, since the footer area's height depends on the
    // row count.
    m_footerRowCount = std::max(0, count);
    UpdateFooterValues();
    updateGeometries();
}

void TDBGridEh::SetFooterColor(const QColor &color)
{
    m_footerColor = color;
    m_footerBar->update();
}

void TDBGridEh::SetRowHeight(int height)
{
    m_rowLayout.RowHeight = height;
    ApplyRowHeight();
}

void TDBGridEh::SetRowLines(int lines)
{
    m_rowLayout.RowLines = lines;
    ApplyRowHeight();
}

void TDBGridEh::ApplyRowHeight()
{
    // Each text line gets 4 pixels of padding, and an explicit RowHeight wins. Example: font
    // height 16, RowLines 2, RowHeight 0 gives rows of 40.
    const int lineHeight = fontMetrics().height() + 4;
    const int height = m_rowLayout.RowHeight > 0 ? m_rowLayout.RowHeight
                                                 : lineHeight * std::max(1, m_rowLayout.RowLines);
    verticalHeader()->setDefaultSectionSize(height);
    // The frozen view takes the same row height so its rows line up with the table's.
    m_frozenView->verticalHeader()->setDefaultSectionSize(height);
    updateGeometries();
}

void TDBGridEh::SetUseMultiTitle(bool value)
{
    m_useMultiTitle = value;
    ApplyColumns();
}

void TDBGridEh::SetAutoFitColWidths(bool value)
{
    m_autoFitColWidths = value;
    ApplyColumns();
}

void TDBGridEh::SetDrawGraphicData(bool value)
{
    m_drawGraphicData = value;
    viewport()->update();
}

void TDBGridEh::SetMinAutoFitWidth(int width)
{
    m_minAutoFitWidth = std::max(0, width);
    ApplyColumns();
}

void TDBGridEh::SetEvenRowColor(const QColor &color)
{
    m_evenRowColor = color;
    viewport()->update();
}

void TDBGridEh::SetOddRowColor(const QColor &color)
{
    m_oddRowColor = color;
    viewport()->update();
}

QColor TDBGridEh::Color() const
{
    return palette().color(QPalette::Base);
}

void TDBGridEh::SetColor(const QColor &color)
{
    QPalette changed = palette();
    changed.setColor(QPalette::Base, color);
    setPalette(changed);
}

TDBGridEhStyle *TDBGridEh::Style() const
{
    // A grid's own style wins; otherwise the installed default, or the built-in one.
    return m_style ? m_style : DBGridEhDefaultStyle();
}

void TDBGridEh::SelectedRowsChanged()
{
    SelectionChanged();
}

int TDBGridEh::SelectedIndex() const
{
    if (currentIndex().isValid())
        return currentIndex().column();
    // Without a current index, column 0 counts as selected when the model has columns, else -1.
    return m_model->columnCount() > 0 ? 0 : -1;
}

void TDBGridEh::SetSelectedIndex(int index)
{
    const int row = m_model->CurrentRow();
    // Without a current row, or for an index outside the model's columns, nothing changes.
    if (row < 0 || index < 0 || index >= m_model->columnCount())
        return;
    // NoUpdate moves only the current index and leaves the selection model's selection alone.
    selectionModel()->setCurrentIndex(m_model->index(row, index), QItemSelectionModel::NoUpdate);
}

TColumnEh *TDBGridEh::SelectedColumn() const
{
    return ColumnOfSection(SelectedIndex());
}

int TDBGridEh::GetEditLimit() const
{
    const TColumnEh *column = SelectedColumn();
    const ::Field *field = column ? column->GetField() : nullptr;
    // Only a ftString field gives a limit, its Size; any other column gives 0.
    return field && field->DataType() == ftString ? field->Size() : 0;
}

void TDBGridEh::BeginLayout()
{
    ++m_layoutLock;
}

void TDBGridEh::EndLayout()
{
    // Nested BeginLayout calls are counted and only the outermost EndLayout applies the layout. An
    // extra EndLayout at 0 is ignored.
    if (m_layoutLock > 0 && --m_layoutLock == 0) {
        ApplyRowHeight();
        ApplyColumns();
    }
}

void TDBGridEh::SaveColumnsLayoutIni(IniFile &ini, const QString &section, bool deleteSection)
{
    DBGridEhLayout::Save(*m_columns, m_rowLayout, objectName(), ini, section, deleteSection);
}

void TDBGridEh::RestoreColumnsLayoutIni(const IniFile &ini, const QString &section, TDBGridEhRestoreParams params)
{
    DBGridEhLayout::Restore(*m_columns, m_rowLayout, ini, section, params);
    // The restore changes the row layout, so the row height is applied again here.
    ApplyRowHeight();
}

// ---------------------------------------------------------------- columns

::Field *TDBGridEh::FindColumnField(const QString &fieldName) const
{
    // Null while the link is inactive.
    const ::DataSet *dataSet = DataLinkActive() ? GetDataSet() : nullptr;
    return dataSet ? dataSet->FindField(fieldName) : nullptr;
}

void TDBGridEh::ColumnsChanged(TColumnEh *)
{
    // Changes arriving while columns are being applied or inside BeginLayout/EndLayout are
    // dropped; EndLayout applies everything at once.
    if (!m_applyingColumns && !InLayout())
        ApplyColumns();
}

void TDBGridEh::FooterValueChanged(TColumnEh *)
{
    m_footerBar->update();
}

void TDBGridEh::SortMarkerChanged(TColumnEh *)
{
    m_header->viewport()->update();
    m_frozenView->horizontalHeader()->viewport()->update();
}

TColumnEh *TDBGridEh::ColumnOfSection(int section) const
{
    // Sections map to columns by index; a model section beyond the collection has no column.
    return m_columns && section >= 0 && section < m_columns->Count() ? m_columns->Items(section) : nullptr;
}

int TDBGridEh::VisiblePosition(int section) const
{
    // A hidden section has no position; the result counts the visible sections before it. Example:
    // with sections 0 to 3 and section 1 hidden, section 3 is at position 2.
    if (section < 0 || section >= m_header->count() || m_header->isSectionHidden(section))
        return -1;
    int position = 0;
    for (int before = 0; before < section; ++before) {
        if (!m_header->isSectionHidden(before))
            ++position;
    }
    return position;
}

TDBGridEhTitleLayout TDBGridEh::TitleLayout() const
{
    QStringList captions;
    for (int section = 0; section < m_header->count(); ++section) {
        if (m_header->isSectionHidden(section))
            continue;
        const TColumnEh *column = ColumnOfSection(section);
        // A section without a column takes the model's header text.
        captions.append(column ? column->Title().Caption()
                               : m_model->headerData(section, Qt::Horizontal).toString());
    }
    return TDBGridEhTitleLayout(captions, m_useMultiTitle);
}

// The columns as the model, the title row, the frozen part and the footer
// show them.
void TDBGridEh::ApplyColumns()
{
    if (InLayout() || !m_columns)
        return;
    {
        // Put back also when a step fails, or the grid would never show its
        // columns again.
        const QScopedValueRollback applying(m_applyingColumns, true);
        QStringList fieldNames;
        for (const TCollectionItem *item : *m_columns)
            fieldNames.append(static_cast<const TColumnEh *>(item)->FieldName());
        // SetColumnFields may reset the model; the modelReset handler then sees the flag and does
        // not re-enter.
        m_model->SetColumnFields(fieldNames);
        for (int section = 0; section < m_model->columnCount(); ++section) {
            const TColumnEh *column = ColumnOfSection(section);
            setColumnHidden(section, column && !column->Visible());
        }
        ApplyWidths();
        m_header->updateGeometry();
        updateGeometries();
        // The frozen part is rebuilt after the widths and geometry, because its width follows the
        // section widths.
        m_frozenView->ShowColumns(m_frozenCols);
        PlaceFrozenView();
        UpdateFooterValues();
        m_filterBar->Sync();
        viewport()->update();
        m_header->viewport()->update();
    }
    // FilterFollow runs after the flag is restored, outside the scope, so changes it causes are
    // not ignored.
    FilterFollow();
}

double TDBGridEh::AutoFitScale() const
{
    // Without auto-fit the scale is 1.
    if (!m_autoFitColWidths)
        return 1.0;
    int fitting = 0;
    int fixed = 0;
    for (const TCollectionItem *item : *m_columns) {
        const auto *column = static_cast<const TColumnEh *>(item);
        if (column->Visible())
            (column->AutoFitColWidth() ? fitting : fixed) += column->Width();
    }
    // Example: viewport 600, minimum 0, fixed columns 100 and fitted columns 250 give a scale of
    // 2.0. With no fitted width or no space left, the scale stays 1.
    const int available = std::max(viewport()->width(), m_minAutoFitWidth) - fixed;
    return fitting > 0 && available > 0 ? double(available) / fitting : 1.0;
}

void TDBGridEh::ApplyWidths()
{
    // The flag keeps the sectionResized signals sent by resizeSection from writing widths back
    // into the columns.
    const QScopedValueRollback applying(m_applyingColumns, true);
    const double scale = AutoFitScale();
    for (int section = 0; section < m_model->columnCount(); ++section) {
        const TColumnEh *column = ColumnOfSection(section);
        if (!column)
            continue;
        const bool fits = column->AutoFitColWidth() && m_autoFitColWidths;
        const int width = fits ? int(std::lround(column->Width() * scale)) : column->Width();
        // A title that wraps breaks between its words, not inside them.
        m_header->resizeSection(section, std::max(width, m_header->TitleWordsWidth(section)));
    }
}

void TDBGridEh::SectionResized(int section, int, int newSize)
{
    // A resize caused by ApplyWidths or ApplyColumns is not written back.
    if (m_applyingColumns)
        return;
    if (TColumnEh *column = ColumnOfSection(section)) {
        const bool fits = column->AutoFitColWidth() && m_autoFitColWidths;
        const QScopedValueRollback applying(m_applyingColumns, true);
        // A fitted column stores the dragged size divided by the current scale, so the next
        // ApplyWidths gives that size again. At scale 2.0, dragging to 300 stores 150.
        column->SetWidth(fits ? int(std::lround(newSize / AutoFitScale())) : newSize);
    }
    m_frozenView->ShowColumns(m_frozenCols);
    PlaceFrozenView();
    m_footerBar->update();
    m_filterBar->Place();
}

// A title dragged elsewhere moves its column; the title row itself keeps
// the columns' order.
void TDBGridEh::SectionMoved(int section, int oldVisual, int newVisual)
{
    // Undoing the move sends sectionMoved again; the flag stops that from recursing.
    if (m_applyingColumns)
        return;
    {
        const QScopedValueRollback applying(m_applyingColumns, true);
        // The header's visual order goes back to the model's; the column moves in the collection
        // through SetIndex.
        m_header->moveSection(newVisual, oldVisual);
    }
    if (TColumnEh *column = ColumnOfSection(section))
        column->SetIndex(newVisual);
}

// ---------------------------------------------------------------- rows

int TDBGridEh::TopRow() const
{
    // With ScrollPerItem, the vertical scroll value is the index of the top row.
    return verticalScrollBar()->value();
}

void TDBGridEh::SetTopRow(int row)
{
    verticalScrollBar()->setValue(row);
}

int TDBGridEh::VisibleDataRowCount() const
{
    const int height = verticalHeader()->defaultSectionSize();
    // Only whole rows count. A viewport 100 high with rows of 24 gives 4.
    return height > 0 ? viewport()->height() / height : 0;
}

int TDBGridEh::CurrentRow() const
{
    return m_model->CurrentRow();
}

// ---------------------------------------------------------------- cells

TDBGridEhCellInfo TDBGridEh::CellInfo(const QModelIndex &index) const
{
    TDBGridEhCellInfo cell;
    cell.Row = index.row();
    cell.Column = index.column();
    const int recNo = m_model->RecNoOfRow(index.row());
    // Rows without a record number take row + 1, so even and odd colours keep alternating.
    cell.RecNo = recNo > 0 ? recNo : index.row() + 1;
    cell.CurrentRow = index.row() == m_model->CurrentRow();
    cell.CurrentColumn = index.column() == SelectedIndex();
    // Only rows with a record number can be selected, and the bookmark look-up is skipped while
    // nothing is selected.
    cell.Selected = m_options.testFlag(dgMultiSelect) && m_selectedRows.Count() > 0 && recNo > 0
                    && m_selectedRows.Contains(m_model->BookmarkOfRow(index.row()));
    cell.GridFocused = hasFocus();
    return cell;
}

void TDBGridEh::FillCellParams(const QModelIndex &index, TColumnEh *column, TColCellParamsEh &params)
{
    const TDBGridEhCellInfo cell = CellInfo(index);
    params.Row = index.row();
    // Stripes follow the record number: an even RecNo takes EvenRowColor.
    const QColor rowColor = cell.RecNo % 2 == 0 ? EvenRowColor() : OddRowColor();
    params.Background = column && column->Color().isValid() ? column->Color() : rowColor;
    params.Font = column ? column->Font() : font();
    params.FontColor = column && column->FontColor().isValid() ? column->FontColor()
                                                                : palette().color(QPalette::Text);
    const ::Field *field = m_model->FieldAt(index.column());
    // Alignment comes from the column, else from the field, else left.
    params.Alignment = column ? column->Alignment() : field ? field->Alignment() : taLeftJustify;
    params.ReadOnly = !m_options.testFlag(dgEditing) || (column && column->ReadOnly());
    if (cell.CurrentRow && cell.CurrentColumn) {
        params.State |= gdCurrent;
        if (cell.GridFocused)
            params.State |= gdFocused;
    }
    // The style may replace both colours; a true result also marks the cell as selected.
    if (Style()->HighlightDataCellColor(*this, cell, params.Background, params.FontColor))
        params.State |= gdSelected;
}

// Everything that decides how the cell looks reads the drawn record.
void TDBGridEh::DataCellParams(const QModelIndex &index, TColCellParamsEh &params)
{
    TColumnEh *column = ColumnOfSection(index.column());
    FillCellParams(index, column, params);
    ::Field *field = m_model->FieldAt(index.column());
    const int recNo = m_model->RecNoOfRow(index.row());
    // A missing field, or a row without a record that is not the insert row, keeps only the base
    // parameters.
    if (!field || (recNo == 0 && !m_model->IsInsertRow(index.row())))
        return;
    const auto work = [&] {
        params.Text = column ? column->DisplayTextOf(*field) : field->DisplayText();
        if (!column)
            return;
        column->GetColCellParams(false, params);
        GetCellParams(*column, params);
    };
    try {
        // Rows with a record number are read inside a RecordScope for that number; the insert row
        // is read as the dataset stands.
        if (recNo > 0) {
            ::DataSet::RecordScope scope(*GetDataSet(), recNo);
            work();
        } else {
            work();
        }
    } catch (const std::exception &) {
        // A cell that cannot be worked out is drawn plain; painting cannot
        // report, the same reading elsewhere does.
    }
}

void TDBGridEh::GetCellParams(TColumnEh &column, TColCellParamsEh &params)
{
    if (OnGetCellParams)
        OnGetCellParams(*this, column, params);
}

void TDBGridEh::TitleCellParams(int section, TColCellParamsEh &params)
{
    const TColumnEh *column = ColumnOfSection(section);
    params.Font = column ? column->Title().Font() : font();
    params.FontColor = column ? column->Title().FontColor() : QColor();
    params.Background = column ? column->Title().Color() : QColor();
    params.Alignment = column ? column->Title().Alignment() : taLeftJustify;
    // The style gets the last word on title colours; the built-in one changes nothing.
    Style()->FixedCellParams(*this, section, params.Background, params.FontColor);
}

QString TDBGridEh::FooterText(int section, int footerRow) const
{
    TColumnEh *column = ColumnOfSection(section);
    const TColumnFooterEh *footer = column ? column->FooterOfRow(footerRow) : nullptr;
    if (!footer)
        return QString();
    switch (footer->ValueType()) {
    case fvtStaticText: return footer->Value();
    case fvtFieldValue: {
        const ::Field *field = m_model->FieldAt(section);
        // Shows the current record's text, and nothing while there is no current row.
        return field && m_model->CurrentRow() >= 0 ? column->DisplayTextOf(*field) : QString();
    }
    case fvtSum:
    case fvtAvg:
    // Cache keys are section * 16 + footer row, distinct for footer rows 0 to 15; section 2, row 1
    // is key 33.
    case fvtCount: return m_footerValues.value(section * 16 + footerRow);
    default: return QString();
    }
}

void TDBGridEh::UpdateFooterValues()
{
    // The cache is emptied first, so an inactive link leaves these footers blank.
    m_footerValues.clear();
    ::DataSet *dataSet = DataLinkActive() ? GetDataSet() : nullptr;
    for (int section = 0; dataSet && section < m_model->columnCount(); ++section) {
        TColumnEh *column = ColumnOfSection(section);
        const ::Field *field = m_model->FieldAt(section);
        for (int footerRow = 0; column && field && footerRow < m_footerRowCount; ++footerRow) {
            const TColumnFooterEh *footer = column->FooterOfRow(footerRow);
            const TFooterValueType type = footer ? footer->ValueType() : fvtNon;
            if (type != fvtSum && type != fvtAvg && type != fvtCount)
                continue;
            const TFieldStatistic statistic = type == fvtSum   ? TFieldStatistic::Sum
                                              : type == fvtAvg ? TFieldStatistic::Avg
                                                               : TFieldStatistic::Count;
            const Variant value = FieldStatistic(*dataSet, *field, statistic);
            // Counts are shown as plain numbers; sums and averages use the column's DisplayFormat,
            // or the field's.
            m_footerValues.insert(section * 16 + footerRow, type == fvtCount
                                                                ? value.ToString()
                                                                : FormatFieldValue(*field, column->DisplayFormat(), value));
        }
    }
    m_footerBar->update();
}

// ---------------------------------------------------------------- events of the data

void TDBGridEh::DataChanged()
{
    UpdateFooterValues();
    viewport()->update();
    m_frozenView->viewport()->update();
}

void TDBGridEh::LinkActive(bool value)
{
    // Selected bookmarks belong to one dataset, so the selection is emptied whenever the link
    // turns on or off.
    m_selectedRows.SetDataSet(value ? GetDataSet() : nullptr);
    m_selectedRows.Clear();
    m_header->viewport()->update();
    UpdateFooterValues();
    m_filterBar->Sync();
    FilterFollow();
}

void TDBGridEh::SelectionChanged()
{
    if (OnSelectionChanged)
        OnSelectionChanged(*this);
    viewport()->update();
    m_frozenView->viewport()->update();
}

void TDBGridEh::ColEnter()
{
    viewport()->update();
}

// ---------------------------------------------------------------- sorting

void TDBGridEh::TitleClicked(int section, Qt::KeyboardModifiers modifiers)
{
    TColumnEh *column = ColumnOfSection(section);
    // Only titles with TitleButton react, and only with dghAutoSortMarking.
    if (!column || !m_optionsEh.testFlag(dghAutoSortMarking) || !column->Title().TitleButton())
        return;
    // Ctrl-click adds to the marking only with dghMultiSortMarking; any other click clears the
    // other columns' markers.
    const bool adding = m_optionsEh.testFlag(dghMultiSortMarking) && modifiers.testFlag(Qt::ControlModifier);
    // The first click marks smDownEh; a column marked down turns up, and any other state turns
    // down.
    const TSortMarkerEh next = column->Title().SortMarker() == smDownEh ? smUpEh : smDownEh;
    m_columns->BeginUpdate();
    if (!adding) {
        for (const TCollectionItem *item : *m_columns) {
            auto *other = static_cast<TColumnEh *>(const_cast<TCollectionItem *>(item));
            if (other != column)
                other->Title().SetSortMarker(smNoneEh);
        }
    }
    column->Title().SetSortMarker(next);
    m_columns->EndUpdate();
    SortMarkedColumnsChanged();
}

void TDBGridEh::SortMarkedColumnsChanged()
{
    if (OnSortMarkingChanged)
        OnSortMarkingChanged(*this);
    // The handler runs first; sorting is applied only with auto sort marking, and the markers are
    // repainted either way.
    if (m_optionsEh.testFlag(dghAutoSortMarking))
        DefaultApplySorting();
    SortMarkerChanged(nullptr);
}

void TDBGridEh::DefaultApplySorting()
{
    ::DataSet *dataSet = DataLinkActive() ? GetDataSet() : nullptr;
    // Sorting is carried out by the features registered for the dataset's class; without any, the
    // data stays as it is.
    if (const auto features = GetDatasetFeaturesForDataSet(dataSet))
        features->ApplySorting(*this, *dataSet, false);
}

// ---------------------------------------------------------------- in-place search

QString TDBGridEh::InplaceSearchText(const QString &, const QString &typed)
{
    // The text as typed, unchanged.
    return typed;
}

bool TDBGridEh::LocateText(const QString &fieldName, const QString &text)
{
    ::DataSet *dataSet = DataLinkActive() ? GetDataSet() : nullptr;
    const ::Field *field = dataSet ? dataSet->FindField(fieldName) : nullptr;
    if (!field || text.isEmpty())
        return false;
    const TColumnEh *column = m_columns->FindColumn(fieldName);
    const int count = dataSet->RecordCount();
    // The search wraps around, starting at the current record. With 5 records and the current one
    // 4, the order is 4, 5, 1, 2, 3. Matching is a case-insensitive prefix of the display text.
    const int start = std::max(dataSet->RecNo(), 1);
    for (int step = 0; step < count; ++step) {
        const int recNo = (start - 1 + step) % count + 1;
        QString display;
        {
            ::DataSet::RecordScope scope(*dataSet, recNo);
            display = column ? column->DisplayTextOf(*field) : field->DisplayText();
        }
        if (display.startsWith(text, Qt::CaseInsensitive)) {
            // The dataset moves by bookmark after the scope for reading has ended.
            dataSet->GotoBookmark(dataSet->BookmarkAt(recNo));
            return true;
        }
    }
    return false;
}

void TDBGridEh::keyboardSearch(const QString &search)
{
    if (!m_optionsEh.testFlag(dghIncSearch) || search.isEmpty())
        return;
    // Keys typed within the application's keyboard input interval add to the text; after a longer
    // pause a new search starts.
    if (!m_sinceLastKey.isValid() || m_sinceLastKey.elapsed() > QApplication::keyboardInputInterval())
        m_searchText.clear();
    m_searchText += search;
    SearchTyped();
}

void TDBGridEh::StartInplaceSearch(const QString &text)
{
    m_searchText = text;
    if (!text.isEmpty())
        SearchTyped();
}

void TDBGridEh::SearchTyped()
{
    // The timer restarts for StartInplaceSearch as well, so keys typed right after it add to its
    // text.
    m_sinceLastKey.start();
    const TColumnEh *column = SelectedColumn();
    const ::Field *field = m_model->FieldAt(SelectedIndex());
    // The column's field name is preferred over the model field's.
    const QString fieldName = column ? column->FieldName() : field ? field->FieldName() : QString();
    if (!fieldName.isEmpty())
        LocateText(fieldName, InplaceSearchText(fieldName, m_searchText));
}

// ---------------------------------------------------------------- filter row

void TDBGridEh::SetSTFilter(const TDBGridEhSTFilter &filter)
{
    m_stFilter = filter;
    m_header->updateGeometry();
    updateGeometries();
    m_filterBar->Sync();
    FilterFollow();
}

int TDBGridEh::FilterRowHeight() const
{
    return m_stFilter.Visible ? m_filterBar->RowHeight() : 0;
}

QString TDBGridEh::STFilterExpression() const
{
    if (!m_stFilter.Visible)
        return QString();
    QStringList conditions;
    for (int section = 0; section < m_model->columnCount(); ++section) {
        const TColumnEh *column = ColumnOfSection(section);
        const ::Field *field = m_model->FieldAt(section);
        if (!column || !field || !column->Visible())
            continue;
        // Hidden columns and columns without a field add no condition.
        const TSTFilterCondition condition = STFilterCondition(*field, column->STFilterText());
        if (!condition.Expression.isEmpty())
            conditions.append(condition.Expression);
    }
    // Conditions are joined with and: "A" and "B" become "A and B"; no conditions give an empty
    // expression.
    return conditions.join(QStringLiteral(" and "));
}

void TDBGridEh::SetColumnFilterText(TColumnEh *column, const QString &text)
{
    // The same text again does not reapply the filter.
    if (!column || column->STFilterText() == text)
        return;
    column->SetSTFilterText(text);
    ApplyFilter();
}

void TDBGridEh::ApplyFilter()
{
    ::DataSet *dataSet = DataLinkActive() ? GetDataSet() : nullptr;
    // A previously filtered dataset is cleared when the grid shows another one or the filter stops
    // being local.
    if (m_filteredDataSet && (m_filteredDataSet != dataSet || !m_stFilter.Local))
        ForgetFilteredDataSet();
    const auto features = GetDatasetFeaturesForDataSet(dataSet);
    // Only a local filter on a dataset with registered features is applied.
    if (!features || !m_stFilter.Local)
        return;
    m_filteredDataSet = dataSet;
    // The expression is recorded so FilterFollow can tell whether anything changed.
    m_appliedFilter = STFilterExpression();
    features->ApplyFilter(*this, *dataSet, false);
}

// The filter row's texts stay on the dataset the grid shows: another
// dataset takes them over, and a column that went takes its text along.
void TDBGridEh::FilterFollow()
{
    ::DataSet *filtered = m_stFilter.Local && DataLinkActive() ? GetDataSet() : nullptr;
    const QString expression = STFilterExpression();
    // Example: when the link goes inactive, filtered becomes null while m_filteredDataSet is still
    // set, so ApplyFilter runs and clears the old dataset's filter.
    if (m_filteredDataSet == filtered && expression == m_appliedFilter)
        return;
    if (m_filteredDataSet || !expression.isEmpty())
        ApplyFilter();
}

void TDBGridEh::ForgetFilteredDataSet()
{
    ::DataSet *dataSet = std::exchange(m_filteredDataSet, nullptr);
    m_appliedFilter.clear();
    if (const auto features = GetDatasetFeaturesForDataSet(dataSet))
        features->ClearFilter(*this, *dataSet);
}

// ---------------------------------------------------------------- find

void TDBGridEh::ShowFindDialog()
{
    // The dialog is created once as the grid's child and reused.
    if (!m_findDialog)
        m_findDialog = new TDBGridEhFindDialog(this);
    m_findDialog->Prepare();
    m_findDialog->show();
    m_findDialog->raise();
    m_findDialog->activateWindow();
}

bool TDBGridEh::FindText(const TDBGridEhFindParams &params)
{
    // The parameters are stored even when nothing is found, so FindNext and FindPrior repeat them.
    m_findParams = params;
    ::DataSet *dataSet = DataLinkActive() ? GetDataSet() : nullptr;
    if (!dataSet || params.Text.isEmpty())
        return false;
    QList<int> sections;
    for (int section = 0; section < m_model->columnCount(); ++section) {
        const TColumnEh *column = ColumnOfSection(section);
        // Without a field name, every visible section is searched; with one, only columns with
        // that field, hidden or not.
        const bool searched = params.FieldName.isEmpty()
                                  ? !isColumnHidden(section)
                                  : column && column->FieldName().compare(params.FieldName, Qt::CaseInsensitive) == 0;
        if (searched && m_model->FieldAt(section))
            sections.append(section);
    }
    if (sections.isEmpty())
        return false;
    const int step = params.Down ? 1 : -1;
    const int count = dataSet->RecordCount();
    int recNo = std::max(dataSet->RecNo(), 1);
    // Searching starts after the current cell. If the current column is not searched, place starts
    // before the first or after the last section, so the first step lands on the current record's
    // first or last section. Example: sections [1, 3, 4], section 3 selected, searching down:
    // section 4 of the current record is tried first, then section 1 of the next.
    int place = int(sections.indexOf(SelectedIndex()));
    if (place < 0)
        place = params.Down ? -1 : int(sections.size());
    for (;;) {
        place += step;
        if (place < 0 || place >= sections.size()) {
            recNo += step;
            // The search does not wrap; it ends with false past the first or last record.
            if (recNo < 1 || recNo > count)
                return false;
            place = params.Down ? 0 : int(sections.size()) - 1;
        }
        const int section = sections.at(place);
        const ::Field *field = m_model->FieldAt(section);
        const TColumnEh *column = ColumnOfSection(section);
        QString text;
        {
            ::DataSet::RecordScope scope(*dataSet, recNo);
            text = column ? column->DisplayTextOf(*field) : field->DisplayText();
        }
        // A whole cell must equal the text; otherwise containing it is enough. Both ignore case.
        const bool match = params.WholeCell ? text.compare(params.Text, Qt::CaseInsensitive) == 0
                                            : text.contains(params.Text, Qt::CaseInsensitive);
        if (match) {
            dataSet->GotoBookmark(dataSet->BookmarkAt(recNo));
            SetSelectedIndex(section);
            return true;
        }
    }
}

bool TDBGridEh::FindAgain(bool down)
{
    // Without an earlier search text, the dialog opens and the result is false.
    if (m_findParams.Text.isEmpty()) {
        ShowFindDialog();
        return false;
    }
    // Only the direction changes; the stored direction is updated after the search.
    TDBGridEhFindParams params = m_findParams;
    params.Down = down;
    const bool found = FindText(params);
    m_findParams.Down = down;
    return found;
}

bool TDBGridEh::FindNext()
{
    return FindAgain(true);
}

bool TDBGridEh::FindPrior()
{
    return FindAgain(false);
}

// ---------------------------------------------------------------- keys of the grid's own actions

bool TDBGridEh::ActionKey(QKeyEvent *event)
{
    // The keypad flag is masked, so keypad keys count like the main ones.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Ctrl+Delete is always taken by the grid, even when deleting is then refused.
    if (event->key() == Qt::Key_Delete && modifiers == Qt::ControlModifier) {
        DeleteRecordAsked();
        return true;
    }
    if (!m_optionsEh.testFlag(dghDialogFind))
        return false;
    if (event->matches(QKeySequence::Find)) {
        ShowFindDialog();
        return true;
    }
    // F3 searches down, Shift+F3 searches up.
    if (event->key() == Qt::Key_F3 && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        FindAgain(modifiers == Qt::NoModifier);
        return true;
    }
    return false;
}

void TDBGridEh::DeleteRecordAsked()
{
    ::DataSet *dataSet = DataLinkActive() ? GetDataSet() : nullptr;
    // Nothing happens without dgEditing, an active dataset, any record or the right to modify.
    if (!m_options.testFlag(dgEditing) || !dataSet || dataSet->IsEmpty() || !dataSet->CanModify())
        return;
    if (m_options.testFlag(dgConfirmDelete)) {
        QMessageBox box(QMessageBox::Question, RtlTexts::SMsgDlgConfirm, RtlTexts::SDeleteRecordQuestion,
                        QMessageBox::Ok | QMessageBox::Cancel, this);
        // The Cancel button gets the application's own text.
        box.button(QMessageBox::Cancel)->setText(RtlTexts::SMsgDlgCancel);
        if (box.exec() != QMessageBox::Ok)
            return;
    }
    dataSet->Delete();
}

// ---------------------------------------------------------------- selection

bool TDBGridEh::RowClicked(const QModelIndex &index, const QMouseEvent *event)
{
    // True means the click was handled and QTableView does not see it.
    if (!m_options.testFlag(dgMultiSelect) || !index.isValid() || event->button() != Qt::LeftButton)
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // A plain click sets the anchor, empties any selection and lets the table move the current
    // cell as usual.
    if (!modifiers.testAnyFlags(Qt::ControlModifier | Qt::ShiftModifier)) {
        m_selectionAnchorRow = index.row();
        if (m_selectedRows.Count() > 0) {
            m_selectedRows.Clear();
            SelectionChanged();
        }
        return false;
    }
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    // If the current row did not follow the click, the selection stays as it is.
    if (m_model->CurrentRow() != index.row())
        return true;
    // Shift extends from the anchor and keeps it; Ctrl toggles the row and makes it the new
    // anchor.
    if (modifiers.testFlag(Qt::ShiftModifier) && m_selectionAnchorRow >= 0) {
        SelectRange(m_selectionAnchorRow, index.row());
    } else {
        ToggleRowSelection(index.row());
        m_selectionAnchorRow = index.row();
    }
    SelectionChanged();
    return true;
}

void TDBGridEh::ToggleRowSelection(int row)
{
    const TBookmark bookmark = m_model->BookmarkOfRow(row);
    m_selectedRows.SetSelected(bookmark, !m_selectedRows.Contains(bookmark));
}

void TDBGridEh::SelectRange(int fromRow, int toRow)
{
    m_selectedRows.Clear();
    // Inclusive in either direction, and it replaces the earlier selection. Anchor 5 and row 2
    // select rows 2 to 5.
    for (int row = std::min(fromRow, toRow); row <= std::max(fromRow, toRow); ++row)
        m_selectedRows.SetSelected(m_model->BookmarkOfRow(row), true);
}

// ---------------------------------------------------------------- Qt events

void TDBGridEh::keyPressEvent(QKeyEvent *event)
{
    if (ActionKey(event))
        return;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter moves like Tab only outside editing; while editing, it goes to the table.
    if (enter && m_optionsEh.testFlag(dghEnterAsTab) && state() != QAbstractItemView::EditingState) {
        const QModelIndex next = moveCursor(MoveNext, Qt::NoModifier);
        if (next.isValid())
            selectionModel()->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
        return;
    }
    if (m_options.testFlag(dgMultiSelect) && event->matches(QKeySequence::SelectAll)) {
        m_selectedRows.SelectAll();
        SelectionChanged();
        return;
    }
    // The row before the move becomes the anchor if none is set yet.
    const int before = m_model->CurrentRow();
    const bool vertical = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down
                          || event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
    // Moving up or down ends the incremental search text.
    if (vertical)
        m_searchText.clear();
    QTableView::keyPressEvent(event);
    // Shift with a vertical key selects from the anchor to the new current row; a plain vertical
    // move makes the new row the anchor.
    if (vertical && m_options.testFlag(dgMultiSelect) && event->modifiers().testFlag(Qt::ShiftModifier)) {
        if (m_selectionAnchorRow < 0)
            m_selectionAnchorRow = before;
        SelectRange(m_selectionAnchorRow, m_model->CurrentRow());
        SelectionChanged();
    } else if (vertical) {
        m_selectionAnchorRow = m_model->CurrentRow();
    }
}

void TDBGridEh::mousePressEvent(QMouseEvent *event)
{
    if (!RowClicked(indexAt(event->position().toPoint()), event))
        QTableView::mousePressEvent(event);
}

void TDBGridEh::focusOutEvent(QFocusEvent *event)
{
    ::DataSet *dataSet = GetDataSet();
    // With dgCancelOnExit, leaving the grid cancels an inserted record that was never changed.
    if (m_options.testFlag(dgCancelOnExit) && dataSet && dataSet->State() == dsInsert && !dataSet->Modified())
        dataSet->Cancel();
    QTableView::focusOutEvent(event);
}

void TDBGridEh::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // Fitted widths depend on the viewport width, so they are worked out again on every resize.
    if (m_autoFitColWidths) {
        ApplyWidths();
        // The frozen part follows the widths the columns were fitted to.
        m_frozenView->ShowColumns(m_frozenCols);
    }
    PlaceFrozenView();
}

bool TDBGridEh::viewportEvent(QEvent *event)
{
    // A hint handled by ShowCellHint consumes the event; anything else goes to the table.
    if (event->type() == QEvent::ToolTip && ShowCellHint(static_cast<QHelpEvent *>(event)))
        return true;
    return QTableView::viewportEvent(event);
}

// A column with tool tips shows its hint handler's text, or else the text of
// a cell too narrow for it.
bool TDBGridEh::ShowCellHint(QHelpEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    TColumnEh *column = ColumnOfSection(index.column());
    const int recNo = index.isValid() ? m_model->RecNoOfRow(index.row()) : 0;
    // No hint for a column without tool tips, or for a row without a record.
    if (!column || !column->ToolTips() || recNo == 0)
        return false;
    TDBGridEhDataHintParams params;
    bool processed = false;
    if (column->OnDataHintShow) {
        ::DataSet::RecordScope scope(*GetDataSet(), recNo);
        column->OnDataHintShow(*column, index.row(), params, processed);
    }
    if (!processed) {
        params.HintStr = m_model->data(index).toString();
        // The cell's own text is kept only when it is wider than the column, with 4 pixels of
        // padding. In a column 100 wide, text of 97 is shown and text of 96 is not.
        if (fontMetrics().horizontalAdvance(params.HintStr) + 4 <= columnWidth(index.column()))
            params.HintStr.clear();
    }
    if (params.HintStr.isEmpty()) {
        // True is returned even when nothing is shown, so the table adds no tool tip of its own.
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(event->globalPos(), params.HintStr, viewport(), visualRect(index));
    return true;
}

// A frozen column never needs scrolling sideways; its row may need it upwards
// or downwards. Any other cell must not end up under the frozen columns.
void TDBGridEh::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    // For a scrolling column, the table scrolls first; a cell left under the frozen overlay is
    // then moved right by the overlap. Frozen width 120 and left edge 80 lower the scroll value by
    // 40.
    if (index.column() >= m_frozenCols) {
        QTableView::scrollTo(index, hint);
        const int frozenWidth = m_frozenCols > 0 ? m_frozenView->FrozenWidth() : 0;
        const int left = visualRect(index).left();
        if (left < frozenWidth)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left - frozenWidth);
        return;
    }
    // A frozen column only scrolls vertically, keeping the horizontal position.
    const int visible = std::max(1, VisibleDataRowCount());
    if (index.row() < TopRow())
        SetTopRow(index.row());
    else if (index.row() >= TopRow() + visible)
        SetTopRow(index.row() - visible + 1);
}

void TDBGridEh::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // currentChanged can run before Init has created the frozen view.
    if (m_frozenView)
        m_frozenView->viewport()->update();
    if (current.column() != previous.column())
        ColEnter();
}

// The footer rows take the bottom of the area the data rows had: the table's
// own geometry leaves no margin there, so the margin is added after it and
// the vertical scroll range worked out for the smaller area.
void TDBGridEh::updateGeometries()
{
    if (!m_frozenView) {
        QTableView::updateGeometries();
        return;
    }
    // setViewportMargins calls updateGeometries again; the flag stops that call.
    if (m_inGeometries)
        return;
    m_inGeometries = true;
    QTableView::updateGeometries();
    // The footer is as tall as its rows: 2 footer rows of 24 take 48 pixels.
    const int footerHeight = m_footerRowCount * verticalHeader()->defaultSectionSize();
    if (footerHeight > 0) {
        const QMargins margins = viewportMargins();
        setViewportMargins(margins.left(), margins.top(), margins.right(), footerHeight);
        const QRect area = viewport()->geometry();
        // The vertical header is placed again to match the shortened data area.
        if (verticalHeader()->isVisible())
            verticalHeader()->setGeometry(area.left() - margins.left(), area.top(), margins.left(), area.height());
        const int fit = std::max(1, VisibleDataRowCount());
        // The range lets the last row show at the bottom: 100 rows with 20 that fit give 0 to 80.
        verticalScrollBar()->setRange(0, std::max(0, m_model->rowCount() - fit));
        verticalScrollBar()->setPageStep(fit);
        // The footer bar sits right below the viewport, across its width.
        m_footerBar->setGeometry(frameWidth(), area.bottom() + 1, area.right() + 1 - frameWidth(), footerHeight);
        m_footerBar->show();
        m_footerBar->update();
    } else {
        m_footerBar->hide();
    }
    PlaceFrozenView();
    m_filterBar->Place();
    m_inGeometries = false;
}

void TDBGridEh::PlaceFrozenView()
{
    if (!m_frozenView)
        return;
    const int width = m_frozenView->FrozenWidth();
    // The frozen view is hidden when there are no frozen columns or they have no width.
    if (m_frozenCols == 0 || width == 0) {
        m_frozenView->hide();
        return;
    }
    const QRect area = viewport()->geometry();
    // The frozen view also covers the title row when that is visible, and is never wider than the
    // viewport.
    const int top = horizontalHeader()->isVisible() ? horizontalHeader()->geometry().top() : area.top();
    m_frozenView->setGeometry(area.left(), top, std::min(width, area.width()), area.bottom() + 1 - top);
    m_frozenView->horizontalHeader()->setVisible(horizontalHeader()->isVisible());
    m_frozenView->show();
}

QMenu &TDBGridEh::BuildIndicatorTitleMenu()
{
    QMenu &menu = DBGridEhIndicatorTitlePopupMenu();
    // clear() frees the actions the menu owns, not its submenus.
    menu.clear();
    // Submenus such as the visible-columns menu are direct children; deleting them keeps them from
    // piling up on each rebuild.
    qDeleteAll(menu.findChildren<QMenu *>(Qt::FindDirectChildrenOnly));
    DBGridEhCenter()->BuildIndicatorTitleMenu(*this, menu);
    return menu;
}

void TDBGridEh::CornerClicked()
{
    QMenu &menu = BuildIndicatorTitleMenu();
    // An empty menu is not shown; a filled one opens just below the title row at the grid's left
    // edge.
    if (!menu.isEmpty())
        menu.exec(mapToGlobal(QPoint(0, horizontalHeader()->height())));
}
