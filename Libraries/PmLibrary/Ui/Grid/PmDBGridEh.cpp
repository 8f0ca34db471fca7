/*
 * Provides the program's data grid. Its columns carry export, graphic and statistic settings. A
 * data link listens to the dataset's observer messages to save and restore the current row's
 * distance from the top row. Layout store and decorator objects are created by class and owned by
 * the grid. A shared style colours rows and header cells, a grid center builds the indicator menu,
 * and a converter maps old property names. Initialize installs the center and the converter; the
 * first grid creates the shared style; Finalize restores the displaced style and center before
 * freeing the program's own objects.
 */
#include "Ui/Grid/PmDBGridEh.h"

#include "Core/PmPackageManager.h"
#include "Data/PmDataSetUtils.h"
#include "Db/DataSource.h"
#include "DbWidgets/DataSetTableModel.h"
#include "Rtl/ClassRegistry.h"
#include "Rtl/Exceptions.h"
#include "Rtl/ScopeCleanup.h"
#include "Ui/Application/PmApplication.h"
#include "Ui/Controls/PmControls.h"
#include "Ui/Grid/PmDBGridEhActions.h"
#include "Ui/Grid/PmDBGridEhColumnsDefineForm.h"
#include "Ui/Grid/PmDBGridEhLayoutStores.h"
#include "Ui/PmUiTexts.h"

#include <QApplication>
#include <QHeaderView>
#include <QTimer>

#include <algorithm>

namespace {

// Runs the work between the collection's BeginUpdate and EndUpdate, also
// when it raises.
void WithinUpdate(TCollection &collection, const std::function<void()> &work)
{
    collection.BeginUpdate();
    // The cleanup is created before the work runs, so EndUpdate follows BeginUpdate even when the
    // work throws.
    const auto end = ScopeCleanup([&collection] { collection.EndUpdate(); });
    work();
}

} // namespace

// ---------------------------------------------------------------- columns

TPmDBGridColumnEh::TPmDBGridColumnEh(QObject *collection)
    : TColumnEh(collection)
{
}

void TPmDBGridColumnEh::SetDrawGraphicData(bool value)
{
    // Returning on an unchanged value means ColumnChanged fires only on a real change.
    if (m_drawGraphicData == value)
        return;
    m_drawGraphicData = value;
    ColumnChanged();
}

void TPmDBGridColumnEh::SetStatisticKind(TPmStatisticKind kind)
{
    if (m_statisticKind == kind)
        return;
    m_statisticKind = kind;
    // Footer tooltips follow whether any statistic is chosen. skNone clears the footer's value
    // type; any other kind shows static text aligned like the column's cells.
    Footer().SetToolTips(kind != skNone);
    if (kind == skNone) {
        Footer().SetValueType(fvtNon);
        return;
    }
    Footer().SetValueType(fvtStaticText);
    Footer().SetAlignment(Alignment());
}

TPmDBGridEh *TPmDBGridColumnEh::Grid() const
{
    // Null when the column belongs to no collection, or when the collection's owner is not a
    // program grid.
    return Columns() ? qobject_cast<TPmDBGridEh *>(Columns()->GetOwner()) : nullptr;
}

QString TPmDBGridColumnEh::SortExpression() const
{
    const TPmDBGridEh *grid = Grid();
    // A field that has a criterion in the grid's column definitions sorts by that criterion's
    // order field instead of its own name.
    const TPmDaneKryterium *criterion = grid ? grid->CriterionOfField(FieldName()) : nullptr;
    return criterion ? criterion->OrderField() : FieldName();
}

bool TPmDBGridColumnEh::DrawsGraphic() const
{
    const ::Field *field = GetField();
    const TPmDBGridEh *grid = Grid();
    // A graphic is drawn only when all of these hold: the column's flag, the grid's flag, a bound
    // field, and a blob data type.
    return m_drawGraphicData && grid && grid->DrawGraphicData() && field && field->DataType() == ftBlob;
}

void TPmDBGridColumnEh::GetColCellParams(bool editMode, TColCellParamsEh &params)
{
    TPmDBGridEh *grid = Grid();
    // The grid's handler runs before the base method, so the base sees the params as the handler
    // left them.
    if (grid && grid->OnColumnGetCellParams)
        grid->OnColumnGetCellParams(*this, editMode, params);
    TColumnEh::GetColCellParams(editMode, params);
}

void TPmDBGridColumnEh::AssignTo(TPersistent *dest) const
{
    TColumnEh::AssignTo(dest);
    // The program's own settings are copied only when the target is also a program column. The
    // statistic goes through its setter, so the target's footer is set up to match.
    if (auto *column = qobject_cast<TPmDBGridColumnEh *>(dest)) {
        column->m_dataExportKind = m_dataExportKind;
        column->m_drawGraphicData = m_drawGraphicData;
        column->SetStatisticKind(m_statisticKind);
    }
}

TPmDbGridColumnsEh::TPmDbGridColumnsEh(TPmDBGridEh *grid, TDBGridColumnsHost *host)
    : TDBGridColumnsEh(grid, host, &TPmDBGridColumnEh::staticMetaObject)
{
}

void TPmDbGridColumnsEh::Update(TCollectionItem *item)
{
    TDBGridColumnsEh::Update(item);
    // Every item update reaches OnColumnsChanged, after the base collection has handled it.
    if (OnColumnsChanged)
        OnColumnsChanged();
}

// ---------------------------------------------------------------- collapsed calls

void TPmCollapsedCall::Run(const std::function<void()> &handling)
{
    // Calls that arrive while the handling runs are only counted. When the first run ends, however
    // many came collapse into one more run. Example: three nested calls during the first run give
    // one extra run, not three.
    if (m_running) {
        ++m_pending;
        return;
    }
    m_running = true;
    // The guard clears the flag also when the handling throws, so one failure does not swallow all
    // later calls.
    const auto clear = qScopeGuard([this] { m_running = false; });
    handling();
    if (m_pending > 0) {
        m_pending = 0;
        handling();
    }
}

// ---------------------------------------------------------------- data link

// Listens to the observer messages of the grid's dataset, following the
// grid to another dataset.
class TPmGridDataLinkEh
{
public:
    // The listener passes every observer message to Notified. Listen adds it to, and removes it
    // from, the followed dataset's listeners.
    explicit TPmGridDataLinkEh(TPmDBGridEh *grid)
        : m_grid(grid),
          m_listener(new TPmObserverNotifierImplementor(
              [this](TObject *, QObject *, const QString &message, const IntfPtr<IInterface> &data) {
                  Notified(message, data);
              }))
    {
    }
    // Leaving the last dataset's listeners before destruction means no message reaches a link that
    // is gone.
    ~TPmGridDataLinkEh() { Listen(nullptr); }

    // The grid's dataset may have changed.
    void Follow() { Listen(m_grid->GetDataSet()); }

private:
    void Listen(::DataSet *dataSet)
    {
        // Following the same dataset again changes nothing, so the listener is never added twice
        // to one dataset.
        if (m_dataSet == dataSet)
            return;
        if (m_dataSet)
            TPmClassHelper::ObserverListenerRemove(m_dataSet.data(), m_listener.get());
        m_dataSet = dataSet;
        if (m_dataSet)
            TPmClassHelper::ObserverListenerAdd(m_dataSet.data(), m_listener.get());
    }

    void Notified(const QString &message, const IntfPtr<IInterface> &data)
    {
        // The begin message saves the grid's place; the matching end message restores it. When the
        // message data supports IPmIDGetter, its id is passed as the offset, otherwise 0.
        if (message == RECORD_POS_UPDATE_BEGIN) {
            IntfPtr<IPmIDGetter> id;
            m_grid->SaveRecordPos(false, Supports(data, id) ? id->GetId() : 0);
        } else if (message == RECORD_POS_UPDATE_END) {
            m_grid->RestoreRecordPos();
        }
    }

    TPmDBGridEh *m_grid;
    // QPointer makes a dataset destroyed first read as null, so it is not used for removal.
    QPointer<::DataSet> m_dataSet;
    IntfPtr<TPmObserverNotifierImplementor> m_listener;
};

// ---------------------------------------------------------------- grid

namespace {
void CreateSharedStyle();
} // namespace

TPmDBGridEh::TPmDBGridEh(QWidget *parent)
    : TDBGridEh(parent,
                [](TDBGridEh *grid) {
                    // The column factory gives the grid the program's column collection, whose
                    // items are TPmDBGridColumnEh.
                    return std::make_unique<TPmDbGridColumnsEh>(static_cast<TPmDBGridEh *>(grid), grid);
                }),
      m_dataLink(std::make_unique<TPmGridDataLinkEh>(this))
{
    // Record numbers are shown by default, and the first grid created also builds the shared
    // style.
    SetOptionsEh(OptionsEh() | dghShowRecNo);
    CreateSharedStyle();
    m_dataLink->Follow();
    // After each model synchronization the link checks the grid's dataset again and moves its
    // listener if the dataset is a different one.
    connect(Model(), &DataSetTableModel::synchronized, this, [this] { m_dataLink->Follow(); });
}

TPmDBGridEh::~TPmDBGridEh()
{
    // A failed save is reported; the grid goes anyway.
    RunGuarded(this, [this] { SaveColumns(); });
    // Replacing the decorator with null unlinks it from the observer manager before deleting it;
    // then the grid leaves the observables.
    ReplaceDecorator(nullptr);
    TPmClassHelper::ObserverObservableRemove(this);
}

// Column and row markers are painted in the cells and the fixed marker in the header, so each
// setter repaints only the viewport that shows it.
void TPmDBGridEh::SetShowColSelection(bool value)
{
    m_showColSelection = value;
    viewport()->update();
}

void TPmDBGridEh::SetShowFixedSelection(bool value)
{
    m_showFixedSelection = value;
    horizontalHeader()->viewport()->update();
}

void TPmDBGridEh::SetShowRowSelection(bool value)
{
    m_showRowSelection = value;
    viewport()->update();
}

// ---------------------------------------------------------------- layout store

const QMetaObject *TPmDBGridEh::LayoutStoreClass() const
{
    // The class is read off the store object itself; there is none without a store.
    return m_layoutStore ? m_layoutStore->metaObject() : nullptr;
}

void TPmDBGridEh::SetLayoutStoreClass(const QMetaObject *cls)
{
    // The same class keeps the existing store and its settings. Another class destroys the old
    // store before creating the new one.
    if (cls == LayoutStoreClass())
        return;
    m_layoutStore.reset();
    if (cls)
        m_layoutStore.reset(CreateInstance<TPmDbGridEhLayoutStoreBase>(cls, this));
}

QString TPmDBGridEh::LayoutStoreClassName() const
{
    return m_layoutStore ? TPmPackageManager::ClassToClassName(LayoutStoreClass()) : QString();
}

void TPmDBGridEh::SetLayoutStoreClassName(const QString &className)
{
    // An empty name removes the store. A name is looked up among the classes derived from the
    // layout store base.
    SetLayoutStoreClass(className.isEmpty() ? nullptr
                                            : TPmPackageManager::FindClass(
                                                  className, &TPmDbGridEhLayoutStoreBase::staticMetaObject));
}

void TPmDBGridEh::SetLayoutStore(const TPmDbGridEhLayoutStoreBase *store)
{
    // A store of the given store's class is created, then the given store's settings are copied
    // in; the given object itself is not kept.
    SetLayoutStoreClass(store ? store->metaObject() : nullptr);
    if (store)
        m_layoutStore->Assign(store);
}

// ------------------------------------------------------------------- decorator

void TPmDBGridEh::ReplaceDecorator(TPmCustomDBGridEhDecorator *decorator)
{
    if (decorator == m_decorator.get())
        return;
    // The old decorator is unlinked from the observer manager before it is deleted, and the new
    // one is linked once the grid owns it. Without a manager the swap still happens.
    const IntfPtr<IPmObserverManager> manager = DefaultObserverManager();
    if (manager && m_decorator)
        manager->ObserverLinkUnRegister(this, m_decorator.get());
    m_decorator.reset(decorator);
    if (manager && m_decorator)
        manager->ObserverLinkRegister(this, m_decorator.get());
    viewport()->update();
}

const QMetaObject *TPmDBGridEh::DecoratorClass() const
{
    return m_decorator ? m_decorator->metaObject() : nullptr;
}

void TPmDBGridEh::SetDecoratorClass(const QMetaObject *cls)
{
    // A different class creates a fresh decorator; a null class removes the current one.
    if (cls != DecoratorClass())
        ReplaceDecorator(cls ? CreateInstance<TPmCustomDBGridEhDecorator>(cls, this) : nullptr);
}

QString TPmDBGridEh::DecoratorClassName() const
{
    return m_decorator ? TPmPackageManager::ClassToClassName(DecoratorClass()) : QString();
}

void TPmDBGridEh::SetDecoratorClassName(const QString &className)
{
    SetDecoratorClass(className.isEmpty() ? nullptr
                                          : TPmPackageManager::FindClass(
                                                className, &TPmCustomDBGridEhDecorator::staticMetaObject));
}

void TPmDBGridEh::SetDecorator(const TPmCustomDBGridEhDecorator *decorator)
{
    // Like SetLayoutStore: a new decorator of the same class, then its settings are copied from
    // the given one.
    SetDecoratorClass(decorator ? decorator->metaObject() : nullptr);
    if (decorator)
        m_decorator->Assign(decorator);
}

void TPmDBGridEh::SetDecoratorRef(TPmCustomDBGridEhDecorator *decorator)
{
    // The given decorator takes the grid as its owner and is held in m_decorator from then on, so
    // the next replacement deletes it.
    if (decorator)
        decorator->SetOwner(this);
    ReplaceDecorator(decorator);
}

void TPmDBGridEh::SetDecoratorActive(bool value)
{
    m_decoratorActive = value;
    viewport()->update();
}

void TPmDBGridEh::SetDecoratorOptions(TPmDbGridEhDecoratorOptions options)
{
    m_decoratorOptions = options;
    viewport()->update();
}

// A cell is worked out while the grid paints, where no message can be
// shown: the decorator's error is reported once painting is over.
void TPmDBGridEh::DecorateCell(TColumnEh &column, TColCellParamsEh &params)
{
    TPmDecoratedCell cell{params.Font, params.FontColor, params.Background, params.State, params.Row};
    try {
        m_decorator->GetCellParams(column, cell);
    } catch (const std::exception &) {
        // The exception is captured and rethrown from a zero-delay timer on the grid's thread, so
        // HandleException runs after painting. Because the timer has the grid as its context, it
        // is dropped if the grid is destroyed first.
        QTimer::singleShot(0, this, [this, error = std::current_exception()] {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception &) {
                HandleException(this);
            }
        });
    }
}

// The platform's style has coloured the cell already, so the column's own
// colour is what may win over the decorator.
void TPmDBGridEh::GetCellParams(TColumnEh &column, TColCellParamsEh &params)
{
    // With gdoColumnColorPriorDecorator set, and a valid column colour that differs from the
    // grid's, the background from before decorating is put back afterwards. The decorator's other
    // changes stay.
    std::optional<QColor> kept;
    if (m_decoratorOptions.testFlag(gdoColumnColorPriorDecorator) && column.Color().isValid()
        && column.Color() != Color())
        kept = params.Background;
    if (m_decorator && m_decoratorActive)
        DecorateCell(column, params);
    if (kept)
        params.Background = *kept;
    TDBGridEh::GetCellParams(column, params);
}

void TPmDBGridEh::WithLayoutStore(const std::function<void(TPmDbGridEhLayoutStoreBase &)> &work)
{
    // Without a store this does nothing, so loading and saving columns are then no-ops.
    if (m_layoutStore)
        work(*m_layoutStore);
}

void TPmDBGridEh::Loaded()
{
    // The store is told of loading first; the column layout is read from it after that.
    WithLayoutStore([](TPmDbGridEhLayoutStoreBase &store) { store.Loaded(); });
    LoadColumns();
}

void TPmDBGridEh::LoadColumns()
{
    WithLayoutStore([](TPmDbGridEhLayoutStoreBase &store) { store.LayoutLoad(); });
}

void TPmDBGridEh::SaveColumns()
{
    WithLayoutStore([](TPmDbGridEhLayoutStoreBase &store) { store.LayoutSave(); });
}

// ---------------------------------------------------------------- columns

TPmDBGridColumnEh *TPmDBGridEh::ColumnByFieldName(const QString &fieldName) const
{
    // FindColumn's result is cast directly, because the collection's items are of the program's
    // column class. A missing field gives null.
    return static_cast<TPmDBGridColumnEh *>(Columns()->FindColumn(fieldName));
}

int TPmDBGridEh::ColumnNumByFieldName(const QString &fieldName) const
{
    const TPmDBGridColumnEh *column = ColumnByFieldName(fieldName);
    return column ? column->Index() : -1;
}

void TPmDBGridEh::ColumnSelect(const QString &fieldName)
{
    const int index = ColumnNumByFieldName(fieldName);
    // An unknown field name leaves the selection unchanged.
    if (index >= 0)
        SetSelectedIndex(index);
}

void TPmDBGridEh::ColumnsSetAutoWidth(bool value, const QStringList &revertFieldNames)
{
    // Auto-fit for the whole grid is off while the columns change and is put back afterwards.
    // Columns named in revertFieldNames, compared without case, get the opposite setting. Example:
    // value true with ["ID"] turns auto-width on for every column except ID.
    const bool autoFit = AutoFitColWidths();
    // Put back also when switching it off fails already.
    const auto restore = ScopeCleanup([this, autoFit] { SetAutoFitColWidths(autoFit); });
    SetAutoFitColWidths(false);
    for (int index = 0; index < Columns()->Count(); ++index) {
        TPmDBGridColumnEh *column = Columns()->Items(index);
        const bool reverted = revertFieldNames.contains(column->FieldName(), Qt::CaseInsensitive);
        column->SetAutoFitColWidth(reverted ? !value : value);
    }
}

void TPmDBGridEh::ClearFooterValue()
{
    // The main footer and every extra footer of each column are blanked inside one
    // BeginUpdate/EndUpdate pair.
    WithinUpdate(*Columns(), [this] {
        for (int index = 0; index < Columns()->Count(); ++index) {
            TPmDBGridColumnEh *column = Columns()->Items(index);
            column->Footer().SetValue(QString());
            for (TColumnFooterEh *footer : column->Footers())
                footer->SetValue(QString());
        }
    });
}

bool TPmDBGridEh::HasStatistic() const
{
    // True as soon as any column has a statistic kind other than skNone.
    for (int index = 0; index < Columns()->Count(); ++index) {
        if (Columns()->Items(index)->StatisticKind() != skNone)
            return true;
    }
    return false;
}

std::unique_ptr<BookmarkList> TPmDBGridEh::CreateBookmarkList() const
{
    // The list gets no dataset while the data link is inactive.
    return std::make_unique<BookmarkList>(DataLinkActive() ? GetDataSet() : nullptr);
}

QString TPmDatasetFeaturesEh::ColumnSortExpression(const TColumnEh &column)
{
    // Program columns give their sort expression, which may be a criterion's order field; other
    // columns give their field name.
    const auto *pmColumn = qobject_cast<const TPmDBGridColumnEh *>(&column);
    return pmColumn ? pmColumn->SortExpression() : column.FieldName();
}

TPmDaneKryterium *TPmDBGridEh::CriterionOfField(const QString &fieldName) const
{
    // Without column definitions there is no criterion.
    return m_columnsDef ? m_columnsDef->ListaKryteriow()->FindByFieldName(fieldName) : nullptr;
}

void TPmDBGridEh::ChangeColumns(const TColumnList &columns, bool addNotFound, bool setWidths, bool setFonts,
                                bool deleteNotSaved)
{
    // The layout is held while columns move, and auto-fit and frozen columns are switched off. The
    // cleanup restores them in reverse order and ends the layout, also when the change throws.
    BeginLayout();
    const bool autoFit = AutoFitColWidths();
    SetAutoFitColWidths(false);
    const int frozen = FrozenCols();
    SetFrozenCols(0);
    const auto restore = ScopeCleanup([this, autoFit, frozen] {
        SetFrozenCols(frozen);
        SetAutoFitColWidths(autoFit);
        EndLayout();
    });
    // Entries passed over take no place, so that only listed columns stay
    // in front of the place where deleting starts.
    WithinUpdate(*Columns(), [&] {
        // Fonts are assigned only on request; widths are added per column below.
        const TAssignColumnData fonts = setFonts ? TAssignColumnData(acdFont) : TAssignColumnData();
        int placed = 0;
        for (const TColumnListEntry &entry : columns) {
            const TColumnData *data = entry.Data.get();
            // Each entry with a known field is moved to the next place. An unknown field gets a
            // new column only with addNotFound, and a new column always receives its width.
            // Example: entries B, X (unknown, not added), A put B at 0 and A at 1; with
            // deleteNotSaved, every column from index 2 on is removed.
            TPmDBGridColumnEh *column = data ? ColumnByFieldName(data->FieldName) : nullptr;
            const bool added = data && !column && addNotFound;
            if (added)
                column = Columns()->Add();
            if (!column)
                continue;
            column->SetIndex(placed++);
            SetColumnData(*data, *column, setWidths || added ? fonts | acdWidth : fonts);
        }
        if (deleteNotSaved) {
            // Deleting from the end keeps the indices of the columns still to be visited valid.
            for (int index = Columns()->Count() - 1; index >= placed; --index)
                Columns()->Delete(index);
        }
    });
}

void TPmDBGridEh::DefineColumnsDefault(bool setWidths, bool setFonts)
{
    // Without column definitions nothing happens. Otherwise the default list is built and applied:
    // missing columns are added and unlisted ones deleted.
    if (!m_columnsDef)
        return;
    TColumnList columns;
    BuildColumnList(ColumnListSource(true), *this, columns);
    ChangeColumns(columns, true, setWidths, setFonts, true);
}

TColumnListSource TPmDBGridEh::ColumnListSource(bool useDefaults) const
{
    TColumnListSource source;
    source.Criteria = m_columnsDef;
    source.DefaultColumns = m_defaultColumns;
    source.UseDefaults = useDefaults;
    source.DetailOnly = m_columnsDefOptions.testFlag(cdoDetailOnly);
    // The allowed-field test is set only when a handler exists. Each field starts as allowed and
    // the handler may veto it. The lambda captures this, so the source must not outlive the grid.
    if (OnColumnsDefFieldsAllowed)
        source.Allowed = [this](const QString &fieldName) {
            bool allowed = true;
            OnColumnsDefFieldsAllowed(*const_cast<TPmDBGridEh *>(this), fieldName, allowed);
            return allowed;
        };
    return source;
}

void TPmDBGridEh::DefineColumns(int helpContext)
{
    if (!m_columnsDef)
        return;
    TFColumnsDefine dialog(*this);
    SetControlHelpContext(&dialog, helpContext);
    // The store can adjust the dialog before it opens.
    if (m_layoutStore)
        m_layoutStore->ColumnsDefineFormCreated(&dialog);
    dialog.Open();
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TColumnsDefineModel &model = dialog.Model();
    // On acceptance, the chosen columns replace the current ones with their fonts, keeping
    // existing widths. Then both frozen counts are applied and OnEndColumnsDefine is called.
    ChangeColumns(model.Chosen(), true, false, true, true);
    SetFrozenCols(model.FrozenLeft);
    SetFrozenColsRight(model.FrozenRight);
    if (OnEndColumnsDefine)
        OnEndColumnsDefine(*this);
}

// ---------------------------------------------------------------- record position

void TPmDBGridEh::SaveRecordPos(bool useBookmarks, int offset)
{
    Q_UNUSED(useBookmarks); // the bookmark form is not used: the distance alone brings the place back
    // Calls nest: only the outermost call takes the position, and RestoreRecordPos acts only when
    // the count returns to zero.
    if (++m_recordPosLock != 1)
        return;
    ::DataSet *dataSet = DataLinkActive() ? GetDataSet() : nullptr;
    if (!dataSet) {
        // Without an active dataset the distance is 0, so nothing will be restored.
        m_recordDistance = 0;
        return;
    }
    // The distance is the current row's offset from the top row, shifted by the offset when the
    // move would leave the visible rows. Example: current row 10, top row 4, offset 3, with row 10
    // on the last visible line, gives 6 + 3 = 9.
    const int rowFromTop = CurrentRow() - TopRow();
    int adjusted = 0;
    if (offset > 0) {
        const bool onLastVisible = rowFromTop >= VisibleDataRowCount() - 1;
        if (onLastVisible || dataSet->RecNo() + offset >= dataSet->RecordCount())
            adjusted = offset;
    } else if (offset < 0) {
        // On the top row a negative offset counts as positive: offset -3 there gives distance 3.
        // Elsewhere it is subtracted, so row 6 from the top with offset -2 gives 4.
        adjusted = rowFromTop == 0 ? -offset : offset;
    }
    m_recordDistance = rowFromTop + adjusted;
}

void TPmDBGridEh::RestoreRecordPos()
{
    // An unmatched restore is ignored. Only the last of nested restores moves the grid, and the
    // distance is cleared after that.
    if (m_recordPosLock == 0)
        return;
    if (--m_recordPosLock > 0)
        return;
    RestoreRecordPosNow();
    m_recordDistance = 0;
}

void TPmDBGridEh::RestoreRecordPosNow()
{
    ::DataSet *dataSet = DataLinkActive() ? GetDataSet() : nullptr;
    // Distance 0 leaves the top row as it is.
    if (m_recordDistance == 0 || !dataSet)
        return;
    int distance = m_recordDistance;
    // A distance larger than the record count falls back to the current record number. Example:
    // distance 9 with 5 records and RecNo 3 sets the top row to the current row minus 3, never
    // below 0.
    if (dataSet->RecordCount() < distance)
        distance = dataSet->RecNo();
    SetTopRow(std::max(0, CurrentRow() - distance));
}

// ---------------------------------------------------------------- data and selection

void TPmDBGridEh::DataChanged()
{
    // Data-change notices that arrive while one is being handled collapse into one more base call.
    m_dataChange.Run([this] { TDBGridEh::DataChanged(); });
}

void TPmDBGridEh::LinkActive(bool value)
{
    // After the base switches the link, the data link follows the possibly new dataset and
    // observers receive DataLinkActiveChanged.
    TDBGridEh::LinkActive(value);
    m_dataLink->Follow();
    TPmClassHelper::ObserverNotify(this, DataLinkActiveChanged);
}

void TPmDBGridEh::SelectionChangedDisable()
{
    // Disable and Enable nest; each Disable needs one Enable.
    ++m_selectionChangedDisabled;
}

void TPmDBGridEh::SelectionChangedEnable()
{
    // An extra Enable is ignored. At the outermost Enable, any selection changes that came in
    // meanwhile produce a single base notification.
    if (m_selectionChangedDisabled == 0 || --m_selectionChangedDisabled > 0)
        return;
    if (m_selectionChangedCalls > 0) {
        m_selectionChangedCalls = 0;
        TDBGridEh::SelectionChanged();
    }
}

void TPmDBGridEh::SelectionChanged()
{
    if (m_selectionChangedDisabled > 0) {
        // While disabled, changes are only counted.
        ++m_selectionChangedCalls;
        return;
    }
    TDBGridEh::SelectionChanged();
}

void TPmDBGridEh::SelectedRowsSet()
{
    // Only an empty selection on an active link gets the current row selected and the change
    // announced; an existing selection is left alone.
    if (SelectedRows().Count() == 0 && DataLinkActive()) {
        SelectedRows().SetCurrentRowSelected(true);
        SelectedRowsChanged();
    }
}

void TPmDBGridEh::ColEnter()
{
    TDBGridEh::ColEnter();
    // A column change moves both the cell and header markers, so both viewports repaint when
    // either marker is shown.
    if (m_showColSelection || m_showFixedSelection) {
        viewport()->update();
        horizontalHeader()->viewport()->update();
    }
}

// ---------------------------------------------------------------- search

QString InplaceSearchDisplayText(const QString &typed, const QString &display)
{
    // Walks the displayed text beside the typed characters. A matching character uses up a typed
    // one; a non-matching separator is copied; the first non-matching letter or digit stops the
    // walk. The rest of the typed text is then appended. Example: typed "1234" and display
    // "12-34-56" give "12-34"; typed "12" and display "1A2" give "12".
    QString result;
    qsizetype next = 0;
    for (const QChar character : display) {
        if (next >= typed.size())
            break;
        if (character == typed.at(next))
            ++next;
        else if (character.isLetterOrNumber())
            break; // the current record's text goes another way: no more separators to learn from it
        result.append(character);
    }
    return result + typed.mid(next);
}

QString TPmDBGridEh::InplaceSearchText(const QString &fieldName, const QString &typed)
{
    QString result = typed;
    ::DataSet *dataSet = DataLinkActive() ? GetDataSet() : nullptr;
    // Only a non-blank search on a field found in an active dataset is reshaped, and only when the
    // displayed text is longer than the stored string.
    const ::Field *field = dataSet && !typed.trimmed().isEmpty() ? dataSet->FindField(fieldName) : nullptr;
    if (field) {
        const QString display = field->DisplayText();
        if (display.size() > field->AsString().size())
            result = InplaceSearchDisplayText(typed, display);
    }
    // In every case the handler gets the last word on the text.
    InplaceSearchTextFormat(fieldName, result, true);
    return result;
}

void TPmDBGridEh::InplaceSearchTextFormat(const QString &fieldName, QString &searchText, bool display)
{
    if (OnInplaceSearchTextFormat)
        OnInplaceSearchTextFormat(*this, fieldName, searchText, display);
}

bool TPmDBGridEh::LocateText(const QString &fieldName, const QString &text)
{
    const bool found = TDBGridEh::LocateText(fieldName, text);
    // OnInplaceSearchLocated runs only after a successful locate.
    if (found && OnInplaceSearchLocated)
        OnInplaceSearchLocated(*this);
    return found;
}

int TPmDBGridEh::GetEditLimit() const
{
    const int limit = TDBGridEh::GetEditLimit();
    // Only when the base sets no limit (0) does a wide-string field of the selected column supply
    // its size. Otherwise the base's limit stands, and 0 stays 0 for other field types.
    const TColumnEh *column = limit == 0 ? SelectedColumn() : nullptr;
    const ::Field *field = column ? column->GetField() : nullptr;
    return field && field->DataType() == ftWideString ? field->Size() : limit;
}

bool TPmDBGridEh::ReadLegacyProperty(const QString &name, const QVariant &value)
{
    // Each legacy property goes to the shared converter, together with the grid's top-level
    // window.
    return PmDBGridEhPropertyConverter()->Read(this, name, value, window());
}

// ---------------------------------------------------------------- sort markers

void TPmDBGridEh::SortMarkersClear()
{
    // Markers, sort indices and the marked-column list are all cleared inside one update.
    WithinUpdate(*Columns(), [this] {
        for (int index = 0; index < Columns()->Count(); ++index) {
            TColumnTitleEh &title = Columns()->Items(index)->Title();
            title.SetSortMarker(smNoneEh);
            title.SetSortIndex(0);
        }
        Columns()->SortMarkedColumns().clear();
    });
}

void TPmDBGridEh::SortMarkserSet(const QString &fieldName, TSortMarkerEh order, int index)
{
    TPmDBGridColumnEh *column = ColumnByFieldName(fieldName);
    // An unknown field raises Exception instead of being skipped.
    if (!column)
        throw Exception(PmUiTexts::SNoColumnForField.arg(fieldName));
    column->Title().SetSortMarker(order);
    column->Title().SetSortIndex(index);
}

QString TPmDBGridEh::SortMarkersString(const QString &fieldSeparator, const QString &descSymbol,
                                       const QString &ascSymbol) const
{
    QStringList items;
    // Null entries in the marked list are skipped. smDownEh takes descSymbol, smUpEh takes
    // ascSymbol, and any other marker adds nothing. Example: separator ", " with "DESC" and "ASC"
    // gives "NAME ASC, DATE DESC".
    for (const TColumnEh *column : Columns()->SortMarkedColumns()) {
        if (!column)
            continue;
        QString item = TPmDatasetFeaturesEh::ColumnSortExpression(*column);
        if (column->Title().SortMarker() == smDownEh)
            item += QLatin1Char(' ') + descSymbol;
        else if (column->Title().SortMarker() == smUpEh)
            item += QLatin1Char(' ') + ascSymbol;
        items.append(item);
    }
    return items.join(fieldSeparator);
}

void TPmDBGridEh::SortMarkedColumnsRemoveNilColumns()
{
    QList<TColumnEh *> &marked = Columns()->SortMarkedColumns();
    // Walking backwards keeps each removal from shifting entries still to be checked.
    for (qsizetype index = marked.size() - 1; index >= 0; --index) {
        if (!marked.at(index))
            marked.removeAt(index);
    }
}

// ---------------------------------------------------------------- column delegates

TPmDbGridEhColumnsDelegateBase::TPmDbGridEhColumnsDelegateBase(QObject *owner)
    : TComponent(owner)
{
}

void TPmDbGridEhColumnsDelegateBase::SetColumn(TColumnEh *column)
{
    if (m_column == column)
        return;
    // Detach runs while the old column is still set, and then the watch on its grid is dropped.
    if (m_column) {
        Detach();
        disconnect(m_gridGone);
    }
    m_column = column;
    if (!m_column)
        return;
    // A column outside any collection gets no watch. Otherwise the grid's destruction clears the
    // column pointer, so a later SetColumn or the destructor skips Detach.
    if (QObject *grid = m_column->Columns() ? m_column->Columns()->GetOwner() : nullptr)
        m_gridGone = connect(grid, &QObject::destroyed, this, [this] { m_column = nullptr; });
    Attach();
}

TPmDbGridEhColumnsDataHintShowDelegateBase::TPmDbGridEhColumnsDataHintShowDelegateBase(QObject *owner)
    : TPmDbGridEhColumnsDelegateBase(owner)
{
}

TPmDbGridEhColumnsDataHintShowDelegateBase::~TPmDbGridEhColumnsDataHintShowDelegateBase()
{
    // Setting no column calls Detach, which puts the column's earlier handler back.
    SetColumn(nullptr);
}

void TPmDbGridEhColumnsDataHintShowDelegateBase::Attach()
{
    // The column's earlier handler is kept for Detach to restore. The new handler passes every
    // hint request to DataHintShow.
    m_previous = Column()->OnDataHintShow;
    Column()->OnDataHintShow = [this](TColumnEh &column, int row, TDBGridEhDataHintParams &params,
                                      bool &processed) { DataHintShow(column, row, params, processed); };
}

void TPmDbGridEhColumnsDataHintShowDelegateBase::Detach()
{
    Column()->OnDataHintShow = m_previous;
}

// ---------------------------------------------------------------- style

namespace {

// One style object serves all program grids, together with the default style it displaced, which
// is put back at finalize.
struct SharedStyleState
{
    std::unique_ptr<TPmDBGridEhStyle> style;
    TDBGridEhStyle *previous = nullptr;
};

SharedStyleState &SharedStyle()
{
    static SharedStyleState state;
    return state;
}

// The program's colours, worked out from the palette of the day.
void PrepareProgramColors(TPmDBGridEhStyle &style)
{
    const QPalette palette = QApplication::palette();
    // The highlight base colour is fixed and its lighter variants come from ColorShiftByIntensity.
    // The last argument becomes m_colorFactor, which later shifts plain even rows.
    const QColor high(10, 36, 106);
    const QColor white(255, 255, 255);
    style.ColorsPrepare(white, ColorShiftByIntensity(high, 65), high, ColorShiftByIntensity(high, 80),
                        ColorShiftByIntensity(palette.color(QPalette::Button), 20), Qt::black,
                        ColorShiftByIntensity(white, 65), white, ColorShiftByIntensity(white, 80),
                        palette.color(QPalette::WindowText), 3);
}

// The program grid's own choice, else the style's.
bool Shows(const TDBGridEh &grid, bool (TPmDBGridEh::*ofGrid)() const, bool ofStyle)
{
    const auto *pmGrid = qobject_cast<const TPmDBGridEh *>(&grid);
    // Grids other than program grids use the style's own setting.
    return pmGrid ? (pmGrid->*ofGrid)() : ofStyle;
}

void CreateSharedStyle()
{
    SharedStyleState &shared = SharedStyle();
    // Only the first call builds the style; later grids reuse it. The old default is remembered
    // before it is replaced.
    if (shared.style)
        return;
    shared.style = std::make_unique<TPmDBGridEhStyle>();
    PrepareProgramColors(*shared.style);
    shared.previous = DBGridEhDefaultStyle();
    SetDBGridEhDefaultStyle(shared.style.get());
}

} // namespace

// The fixed-cell colours start from the palette, so FixedCellParams has colours before
// ColorsPrepare runs.
TPmDBGridEhStyle::TPmDBGridEhStyle()
    : m_fixedCurrentColor(ColorShiftByIntensity(QApplication::palette().color(QPalette::Button), 20)),
      m_fixedCurrentFontColor(QApplication::palette().color(QPalette::WindowText))
{
}

TPmDBGridEhStyle::~TPmDBGridEhStyle() = default;

void TPmDBGridEhStyle::ColorsPrepare(const QColor &color, const QColor &colorCurr, const QColor &colorHigh,
                                     const QColor &colorSel, const QColor &colorFixSel, const QColor &colorFont,
                                     const QColor &colorFontCurr, const QColor &colorFontHigh,
                                     const QColor &colorFontSel, const QColor &colorFontFixSel, int factor)
{
    // Selected rows share the current and highlight colours with normal rows and differ only in
    // base background and font colour.
    m_normal = std::make_unique<TRowColor>(color, colorCurr, colorHigh, colorFont, colorFontCurr, colorFontHigh,
                                           factor);
    m_selected = std::make_unique<TRowColor>(colorSel, colorCurr, colorHigh, colorFontSel, colorFontCurr,
                                             colorFontHigh, factor);
    m_colorFactor = factor;
    m_fixedCurrentColor = colorFixSel;
    m_fixedCurrentFontColor = colorFontFixSel;
    StyleChanged();
}

void TPmDBGridEhStyle::ColorsClear()
{
    // Without row colours, HighlightDataCellColor keeps the base style's result.
    m_normal.reset();
    m_selected.reset();
    StyleChanged();
}

void TPmDBGridEhStyle::SetDichromatic(bool value)
{
    m_dichromatic = value;
    StyleChanged();
}

void TPmDBGridEhStyle::StyleChanged()
{
    // Every TDBGridEh in the application repaints, since all of them may use this style as their
    // default.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *grid = qobject_cast<TDBGridEh *>(widget))
            grid->viewport()->update();
    }
}

bool TPmDBGridEhStyle::HighlightDataCellColor(const TDBGridEh &grid, const TDBGridEhCellInfo &cell,
                                              QColor &background, QColor &fontColor) const
{
    // The base result is returned in every case; only the colours change.
    const bool highlighted = TDBGridEhStyle::HighlightDataCellColor(grid, cell, background, fontColor);
    if (!m_normal)
        return highlighted;
    // m_selected is used whenever m_normal exists: ColorsPrepare and ColorsClear always set or
    // clear both together.
    const TRowColor &colors = cell.Selected ? *m_selected : *m_normal;
    const QColor highlightText = grid.palette().color(QPalette::HighlightedText);
    // The focused current cell, or the whole current row when the grid always shows its selection,
    // takes the highlight colours, and no further rule applies.
    if ((cell.CurrentRow && cell.CurrentColumn && cell.GridFocused)
        || (grid.Options().testFlag(dgAlwaysShowSelection) && cell.CurrentRow)) {
        background = colors.ColorHigh();
        fontColor = colors.ColorFontHigh();
        return highlighted;
    }
    // Striping applies only in dichromatic mode and only to even record numbers. Example: in the
    // marked row, RecNo 4 uses ColorSel2 and RecNo 5 uses ColorSel.
    const bool even = m_dichromatic && cell.RecNo % 2 == 0;
    const bool inRow = cell.CurrentRow && Shows(grid, &TPmDBGridEh::ShowRowSelection, ShowRowSelection);
    const bool inColumn = cell.CurrentColumn && Shows(grid, &TPmDBGridEh::ShowColSelection, ShowColSelection);
    if (inRow || inColumn) {
        background = even ? colors.ColorSel2() : colors.ColorSel();
        // The font colour is replaced only while it is still the palette's highlighted-text
        // colour; any other colour already set stays.
        if (fontColor == highlightText)
            fontColor = colors.ColorFontSel();
    } else if (cell.Selected) {
        background = even ? colors.Color2() : colors.Color();
        if (fontColor == highlightText)
            fontColor = colors.ColorFont();
    } else if (even && grid.EvenRowColor() == grid.OddRowColor()) {
        // A grid with rows of its own two colours alternates already.
        background = ColorShiftByIntensity(background, m_colorFactor);
    }
    return highlighted;
}

void TPmDBGridEhStyle::FixedCellParams(const TDBGridEh &grid, int column, QColor &background,
                                       QColor &fontColor) const
{
    TDBGridEhStyle::FixedCellParams(grid, column, background, fontColor);
    // Only the header of the selected column takes the fixed current colours, and only when fixed
    // selection is shown; a negative column never does.
    if (column >= 0 && column == grid.SelectedIndex()
        && Shows(grid, &TPmDBGridEh::ShowFixedSelection, ShowFixedSelection)) {
        background = m_fixedCurrentColor;
        fontColor = m_fixedCurrentFontColor;
    }
}

TPmDBGridEhStyle *PmDBGridEhSharedStyle()
{
    // Null until the first grid is created, and again after finalize.
    return SharedStyle().style.get();
}

// ---------------------------------------------------------------- center

TPmDbGridEhCenter::TPmDbGridEhCenter(QObject *owner)
    : TComponent(owner)
{
}

void TPmDbGridEhCenter::BuildIndicatorTitleMenu(TDBGridEh &grid, QMenu &menu)
{
    // The global indicator menu is used only when the grid asks for it and one is set; otherwise
    // the base builds the menu.
    if (!grid.IndicatorTitle().UseGlobalMenu || !m_indicatorMenu) {
        TDBGridEhCenter::BuildIndicatorTitleMenu(grid, menu);
        return;
    }
    auto *pmGrid = qobject_cast<TPmDBGridEh *>(&grid);
    // The shared actions are pointed at this grid before they are added, so they act on the grid
    // whose menu is open. The grid's own dropdown actions follow, after a separator when the menu
    // already has items.
    for (QAction *item : m_indicatorMenu->actions()) {
        if (auto *action = qobject_cast<TPmCustomDBGridEhAction *>(item); action && pmGrid)
            action->SetGrid(pmGrid);
        menu.addAction(item);
    }
    if (const QMenu *own = grid.IndicatorTitle().DropdownMenu) {
        if (!menu.isEmpty())
            menu.addSeparator();
        menu.addActions(own->actions());
    }
}

// ---------------------------------------------------------------- property converter

namespace {

const QStringList OldDataStoreNames{QStringLiteral("DataStore"), QStringLiteral("DataStoreParams"),
                                    QStringLiteral("DataStoreSection")};

} // namespace

TPmDBGridEhPropertyConverter::TPmDBGridEhPropertyConverter()
{
    // The old names map onto the layout store's nested properties and onto the renamed decorator
    // flag.
    AddMap(QStringLiteral("DataStore"), QStringLiteral("LayoutStore.StoreObject"));
    AddMap(QStringLiteral("DataStoreParams"), QStringLiteral("LayoutStore.StoreParams"));
    AddMap(QStringLiteral("DataStoreSection"), QStringLiteral("LayoutStore.StoreSection"));
    AddMap(QStringLiteral("DecoratorsActive"), QStringLiteral("DecoratorActive"));
}

void TPmDBGridEhPropertyConverter::DoConvert(QObject *instance, const QString &oldName, bool &, const QString &)
{
    auto *grid = qobject_cast<TPmDBGridEh *>(instance);
    // Any old data-store property, compared without case, on a grid with no store gives that grid
    // a TPmFormStoreDbGridEh store. Later old properties find the store present and change
    // nothing.
    if (grid && !grid->LayoutStore() && OldDataStoreNames.contains(oldName, Qt::CaseInsensitive))
        grid->SetLayoutStoreClass(&TPmFormStoreDbGridEh::staticMetaObject);
}

// ---------------------------------------------------------------- start-up

namespace {

// Holds the center, the center it replaced and the converter, from initialize to finalize.
struct GridUnitState
{
    std::unique_ptr<TPmDbGridEhCenter> center;
    TDBGridEhCenter *previousCenter = nullptr;
    std::unique_ptr<TPmDBGridEhPropertyConverter> converter;
};

GridUnitState &GridUnit()
{
    static GridUnitState state;
    return state;
}

} // namespace

TPmDbGridEhCenter *PmDbGridEhCenter()
{
    return GridUnit().center.get();
}

TPmDBGridEhPropertyConverter *PmDBGridEhPropertyConverter()
{
    return GridUnit().converter.get();
}

void PmDBGridEhInitialize()
{
    GridUnitState &unit = GridUnit();
    unit.center = std::make_unique<TPmDbGridEhCenter>();
    unit.center->setObjectName(QStringLiteral("PmDbGridEhCenter"));
    // SetDBGridEhCenter returns the previous center, which is kept to be put back at finalize.
    unit.previousCenter = SetDBGridEhCenter(unit.center.get());
    RegisterSelectableClassList(PmDbGridEhLayoutStoreClassListId, &TPmDbGridEhLayoutStoreBase::staticMetaObject);
    unit.converter = std::make_unique<TPmDBGridEhPropertyConverter>();
}

void PmDBGridEhFinalize()
{
    // The shared style is undone here too, since grids create it on demand. The previous default
    // and center are restored before the program's objects are destroyed, so the library is never
    // left holding freed objects.
    SharedStyleState &shared = SharedStyle();
    if (shared.style) {
        SetDBGridEhDefaultStyle(shared.previous);
        shared.style.reset();
    }
    GridUnitState &unit = GridUnit();
    SetDBGridEhCenter(unit.previousCenter);
    unit.center.reset();
    UnregisterSelectableClassList(PmDbGridEhLayoutStoreClassListId);
    unit.converter.reset();
}
