/*
 * Binds grid processes and actions together and adapts a few data-aware widgets. An action holds a
 * process: the action's HandlesTarget accepts only a focused target the process handles, enables
 * itself from the process's AvailableTarget, and ExecuteTarget forwards to the process. Grid
 * processes and grid actions keep their grid in a QPointer, so a destroyed grid reads back as null
 * and makes them unavailable. Shortcuts of both action kinds are swallowed unless their control
 * has the focus. AddGridActions fills a grid's pop-up menu, and the bookmark decorator forwards to
 * a list that may be null.
 */
#include "Ui/Grid/PmDBGridEhActions.h"

#include "Db/BookmarkList.h"
#include "DbWidgets/DbDateEdit.h"
#include "DbWidgets/DbEdit.h"
#include "DbWidgets/DbLookupComboBox.h"
#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"
#include "Ui/Grid/PmDBGridEh.h"
#include "Ui/PmUiTexts.h"

#include <QApplication>
#include <QMenu>

namespace {

// A shortcut of an action bound to a control works only while the control
// has the focus.
bool ShortcutRefused(QEvent *event, const QWidget *control)
{
    // A shortcut with no control is refused too; every other event type passes, so only keyboard
    // shortcuts are filtered.
    return event->type() == QEvent::Shortcut && !(control && control->hasFocus());
}

} // namespace

// ---------------------------------------------------------------- processes

void TPmCustomControlProcess::Execute()
{
    // AvailableTarget is checked again on the current control, so running the process while its
    // grid is gone or lacks column definitions does nothing.
    QWidget *control = GetControl();
    if (AvailableTarget(control))
        ExecuteTarget(control);
}

TDBGridEh *TPmDbGridEhProcess::Grid() const
{
    // The QPointer becomes null once the grid is destroyed, and the cast gives null when the
    // widget is not a TDBGridEh.
    return qobject_cast<TDBGridEh *>(m_grid.data());
}

void TPmDbGridEhProcess::SetGrid(TDBGridEh *grid)
{
    m_grid = grid;
}

bool TPmDbGridEhProcess::Available()
{
    // The grid is tested first, so the base Available never asks AvailableTarget about a null
    // control.
    return Grid() && TPmCustomControlProcess::Available();
}

QWidget *TPmDbGridEhProcess::GetControl()
{
    return Grid();
}

bool TPmDbGridEhProcess::HandlesTarget(QWidget *target)
{
    // The base test only rejects null; the target must also cast to TPmDBGridEh.
    return TPmCustomControlProcess::HandlesTarget(target) && qobject_cast<TPmDBGridEh *>(target);
}

bool TPmDbGridEhColumnsDefineProcess::AvailableTarget(QWidget *target)
{
    const auto *grid = qobject_cast<TPmDBGridEh *>(target);
    // A grid whose ColumnsDef is null has no column dialog, so the process is unavailable for it.
    return grid && grid->ColumnsDef();
}

void TPmDbGridEhColumnsDefineProcess::ExecuteTarget(QWidget *target)
{
    auto *grid = qobject_cast<TPmDBGridEh *>(target);
    // The action can call this with any focused target the process accepts, so the cast is checked
    // again here.
    if (!grid)
        throw EInvalidCast(RtlTexts::SInvalidCast);
    grid->DefineColumns(m_helpContext);
}

void TPmDbGridEhColumnsDefineProcess::AssignTo(TPersistent *dest) const
{
    auto *process = qobject_cast<TPmDbGridEhColumnsDefineProcess *>(dest);
    if (!process) {
        TPmDbGridEhProcess::AssignTo(dest);
        return;
    }
    // Only the grid and the help context are copied; other destination types go to the base
    // AssignTo.
    process->SetGrid(Grid());
    process->m_helpContext = m_helpContext;
}

// ---------------------------------------------------------------- process actions

TPmCustomControlProcess *TPmCustomControlProcessAction::ControlProcess() const
{
    return qobject_cast<TPmCustomControlProcess *>(TPmCustomPermissionProcessAction::Process());
}

bool TPmCustomControlProcessAction::event(QEvent *event)
{
    TPmCustomControlProcess *process = ControlProcess();
    // With no process the control is null, so the shortcut is refused.
    if (ShortcutRefused(event, process ? process->GetControl() : nullptr))
        return true;
    return TPmCustomPermissionProcessAction::event(event);
}

bool TPmCustomControlProcessAction::HandlesTarget(QWidget *target)
{
    TPmCustomControlProcess *process = ControlProcess();
    // Enabling is a side effect of this check, so the enabled state follows the focused control
    // that was checked last.
    const bool handles = process && target && target->hasFocus() && process->HandlesTarget(target);
    if (handles)
        SetEnabled(process->AvailableTarget(target));
    return handles;
}

void TPmCustomControlProcessAction::ExecuteTarget(QWidget *target)
{
    if (TPmCustomControlProcess *process = ControlProcess())
        process->ExecuteTarget(target);
}

TPmDbGridEhColumnsDefineAction::TPmDbGridEhColumnsDefineAction(QObject *owner)
    : TPmCustomControlProcessAction(owner)
{
    SetCaption(PmUiTexts::SColumnsDefineActionCaption);
    SetHint(PmUiTexts::SColumnsDefineActionHint);
    auto *process = new TPmDbGridEhColumnsDefineProcess(this);
    // The action owns its process as a child; the Process property's write side copies settings
    // into it rather than replacing it.
    TPmCustomPermissionProcessAction::SetProcess(process);
}

TPmDbGridEhColumnsDefineProcess *TPmDbGridEhColumnsDefineAction::Process() const
{
    return qobject_cast<TPmDbGridEhColumnsDefineProcess *>(TPmCustomPermissionProcessAction::Process());
}

void TPmDbGridEhColumnsDefineAction::SetProcess(const TPmDbGridEhColumnsDefineProcess *process)
{
    Process()->Assign(process);
}

// ---------------------------------------------------------------- grid actions

bool TPmCustomDBGridEhAction::event(QEvent *event)
{
    if (ShortcutRefused(event, m_grid))
        return true;
    return TPmPermissionAction::event(event);
}

TPmDBGridEhExportAction::TPmDBGridEhExportAction(QObject *owner)
    : TPmCustomDBGridEhAction(owner), m_options(new TPmDBGridEhExportOptions(this))
{
    SetCaption(PmUiTexts::SExportActionCaption);
    SetHint(PmUiTexts::SExportActionHint);
    SetDisableIfNoHandler(false);
}

TPmDBGridEhExportAction::TPmDBGridEhExportAction(QObject *owner, TCustomActionList *list, TPmDBGridEh *grid)
    : TPmDBGridEhExportAction(owner)
{
    SetGrid(grid);
    SetActionList(list);
}

bool TPmDBGridEhExportAction::Update()
{
    // When the base left the state open and permission allows, a null grid or one whose data link
    // is inactive disables the export.
    const bool settled = TPmCustomDBGridEhAction::Update();
    if (!settled && Allowed())
        SetEnabled(Grid() && Grid()->DataLinkActive());
    return settled;
}

bool TPmDBGridEhExportAction::DefaultExecute()
{
    // The exporter is created on first use, parented to the action, and reused on later runs.
    if (!m_export)
        m_export = new TPmDBGridExport(this);
    TPmDBGridEh *grid = Grid();
    m_export->SetDBGridEh(grid);
    m_export->SetExportFormats(m_options->ExportFormats());
    // Any selection in the grid forces selected-only export even when the options say otherwise;
    // for example, options false with 3 selected rows exports just those 3.
    m_export->SetSelectedOnly(m_options->SelectedOnly() || (grid && grid->SelectedRows().Count() > 0));
    m_export->SetTitle(m_options->Title());
    m_export->Execute();
    return true;
}

void AddGridActions(TPmDBGridEh &grid, TCustomActionList *list, QWidget *menuOwner)
{
    // The columns action is added only for a grid with column definitions, while the export action
    // is always added; both are parented to menuOwner.
    if (grid.ColumnsDef()) {
        auto *columns = new TPmDbGridEhColumnsDefineAction(menuOwner);
        columns->Process()->SetGrid(&grid);
        columns->SetActionList(list);
        menuOwner->addAction(columns);
    }
    menuOwner->addAction(new TPmDBGridEhExportAction(menuOwner, list, &grid));
}

// ---------------------------------------------------------------- bookmark list

int TPmBMListEhDecorator::GetCount()
{
    // Each accessor here except GetItems tolerates a null list: the count is 0, the row is not
    // selected, the index is -1, the dataset is null and the setters do nothing.
    return m_list ? m_list->Count() : 0;
}

bool TPmBMListEhDecorator::GetCurrentRowSelected()
{
    return m_list && m_list->CurrentRowSelected();
}

TBookmark TPmBMListEhDecorator::GetItems(int index)
{
    // Unlike the other accessors, this indexes m_list directly, so call it only with a list and an
    // index below GetCount.
    return m_list->Items(index);
}

int TPmBMListEhDecorator::IndexOf(const TBookmark &bookmark) const
{
    return m_list ? m_list->IndexOf(bookmark) : -1;
}

void TPmBMListEhDecorator::SetCurrentRowSelected(bool value)
{
    if (m_list)
        m_list->SetCurrentRowSelected(value);
}

void TPmBMListEhDecorator::Clear()
{
    if (m_list)
        m_list->Clear();
}

DataSet *TPmBMListEhDecorator::GetDataSet()
{
    return m_list ? m_list->GetDataSet() : nullptr;
}

void TPmBMListEhDecorator::SelectAll()
{
    if (m_list)
        m_list->SelectAll();
}

IntfPtr<IPmBookmarkList> BMListEhToBookmarkList(BookmarkList *list)
{
    return IntfPtr<IPmBookmarkList>(new TPmBMListEhDecorator(list));
}

// ---------------------------------------------------------------- data-aware edits

TDateTime DBEditEhGetDateTime(const DbDateEdit &edit)
{
    const QDate date = edit.Value();
    // A null QDate maps to a default TDateTime; any other date becomes a date-time through
    // FromDate.
    return date.isNull() ? TDateTime() : TDateTime::FromDate(date);
}

void DBEditEhSetDateTime(DbDateEdit &edit, TDateTime value)
{
    // The inverse of the getter: an empty date-time clears the edit with a null QDate.
    edit.EnterValue(value.IsEmpty() ? QDate() : value.ToDate());
}

void DropDownBoxWidthFromColumns(DbLookupComboBox &box)
{
    box.SetDropDownBoxWidth(box.DropDownColumnsWidth());
}

bool IsDBEditEh(QObject *control, DbEdit **edit)
{
    auto *found = qobject_cast<DbEdit *>(control);
    // edit may be null when only the test is wanted; otherwise it receives the cast result, which
    // is null when control is not a DbEdit.
    if (edit)
        *edit = found;
    return found != nullptr;
}
