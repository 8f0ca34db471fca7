#pragma once

#include "Core/PmProcesses.h"
#include "Data/PmDBUtils.h"
#include "Ui/Actions/PmActions.h"
#include "Ui/Grid/PmDBGridEhExport.h"

#include <QPointer>

class BookmarkList;
class DbDateEdit;
class DbEdit;
class DbLookupComboBox;
class TDBGridEh;
class TPmDBGridEh;

// A process run on a control: available and run as its control allows.
class TPmCustomControlProcess : public TPmCustomProcess
{
    Q_OBJECT

public:
    explicit TPmCustomControlProcess(QObject *owner = nullptr) : TPmCustomProcess(owner) {}

    virtual bool AvailableTarget(QWidget *target) { Q_UNUSED(target); return true; }
    virtual void ExecuteTarget(QWidget *target) { Q_UNUSED(target); }
    virtual QWidget *GetControl() = 0;
    virtual bool HandlesTarget(QWidget *target) { return target != nullptr; }

    bool Available() override { return AvailableTarget(GetControl()); }
    void Execute() override;
};

// A process on a grid, which it lets go when the grid goes.
class TPmDbGridEhProcess : public TPmCustomControlProcess
{
    Q_OBJECT

public:
    explicit TPmDbGridEhProcess(QObject *owner = nullptr) : TPmCustomControlProcess(owner) {}

    TDBGridEh *Grid() const;
    void SetGrid(TDBGridEh *grid);

    bool Available() override;
    QWidget *GetControl() override;
    bool HandlesTarget(QWidget *target) override;

private:
    QPointer<QWidget> m_grid;
};

// Opens the column dialog of a program grid that has criteria.
class TPmDbGridEhColumnsDefineProcess : public TPmDbGridEhProcess
{
    Q_OBJECT
    Q_PROPERTY(TDBGridEh *Grid READ Grid WRITE SetGrid)
    Q_PROPERTY(int HelpContext READ HelpContext WRITE SetHelpContext)
    PM_DEFAULT(HelpContext, "0")

public:
    Q_INVOKABLE explicit TPmDbGridEhColumnsDefineProcess(QObject *owner = nullptr) : TPmDbGridEhProcess(owner) {}

    int HelpContext() const { return m_helpContext; }
    void SetHelpContext(int value) { m_helpContext = value; }

    bool AvailableTarget(QWidget *target) override;
    // Raises EInvalidCast for a control that is not a program grid.
    void ExecuteTarget(QWidget *target) override;

protected:
    void AssignTo(TPersistent *dest) const override;

private:
    int m_helpContext = 0;
};

// A permission action over a process on a control: its shortcut works only
// while the control has the focus, and it acts on a focused control the
// process handles.
class TPmCustomControlProcessAction : public TPmCustomPermissionProcessAction
{
    Q_OBJECT

public:
    explicit TPmCustomControlProcessAction(QObject *owner = nullptr) : TPmCustomPermissionProcessAction(owner) {}

    TPmCustomControlProcess *ControlProcess() const;

protected:
    bool event(QEvent *event) override;
    bool HandlesTarget(QWidget *target) override;
    void ExecuteTarget(QWidget *target) override;
};

// "Kolumny...": the column dialog of its grid.
class TPmDbGridEhColumnsDefineAction : public TPmCustomControlProcessAction
{
    Q_OBJECT
    Q_PROPERTY(TPmDbGridEhColumnsDefineProcess *Process READ Process WRITE SetProcess)

public:
    Q_INVOKABLE explicit TPmDbGridEhColumnsDefineAction(QObject *owner = nullptr);

    TPmDbGridEhColumnsDefineProcess *Process() const;
    // Copies the settings into the action's own process.
    void SetProcess(const TPmDbGridEhColumnsDefineProcess *process);
};

// An action on one program grid; its shortcut works only while the grid
// has the focus.
class TPmCustomDBGridEhAction : public TPmPermissionAction
{
    Q_OBJECT

public:
    explicit TPmCustomDBGridEhAction(QObject *owner = nullptr) : TPmPermissionAction(owner) {}

    TPmDBGridEh *Grid() const { return m_grid; }
    virtual void SetGrid(TPmDBGridEh *grid) { m_grid = grid; }

protected:
    bool event(QEvent *event) override;

private:
    QPointer<TPmDBGridEh> m_grid;
};

// "Eksportuj": the grid's rows into a file; the rows selected in the grid
// only, when there are any.
class TPmDBGridEhExportAction : public TPmCustomDBGridEhAction
{
    Q_OBJECT
    Q_PROPERTY(TPmDBGridEh *Grid READ Grid WRITE SetGrid)
    Q_PROPERTY(TPmDBGridEhExportOptions *Options READ Options WRITE SetOptions)

public:
    Q_INVOKABLE explicit TPmDBGridEhExportAction(QObject *owner = nullptr);
    TPmDBGridEhExportAction(QObject *owner, TCustomActionList *list, TPmDBGridEh *grid);

    TPmDBGridEhExportOptions *Options() const { return m_options; }
    void SetOptions(const TPmDBGridEhExportOptions *options) { m_options->Assign(options); }

    // Enabled with a grid over an open dataset, unless the permission or
    // OnUpdate settled it.
    bool Update() override;

protected:
    bool DefaultExecute() override;

private:
    TPmDBGridEhExportOptions *m_options;
    TPmDBGridExport *m_export = nullptr;
};

// The grid's own actions for its pop-up menu: the column dialog (only for
// a grid with criteria) and the export.
void AddGridActions(TPmDBGridEh &grid, TCustomActionList *list, QWidget *menuOwner);

// The data layer's bookmark list over a grid's selection.
class TPmBMListEhDecorator : public TInterfacedObject, public IPmBookmarkList
{
    Q_OBJECT
    Q_INTERFACES(IPmBookmarkList)

public:
    explicit TPmBMListEhDecorator(BookmarkList *list) : m_list(list) {}

    int GetCount() override;
    bool GetCurrentRowSelected() override;
    TBookmark GetItems(int index) override;
    // The bookmark's place in the list; -1 when it is not there (or there
    // is no list).
    int IndexOf(const TBookmark &bookmark) const;
    void SetCurrentRowSelected(bool value) override;
    void Clear() override;
    DataSet *GetDataSet() override;
    void SelectAll() override;

private:
    BookmarkList *m_list;
};

IntfPtr<IPmBookmarkList> BMListEhToBookmarkList(BookmarkList *list);

// The date of a data-aware date edit as a date-time; 0 while it is empty.
TDateTime DBEditEhGetDateTime(const DbDateEdit &edit);
// Enters the date (0 empties the edit).
void DBEditEhSetDateTime(DbDateEdit &edit, TDateTime value);
// The lookup box's drop-down as wide as its columns together.
void DropDownBoxWidthFromColumns(DbLookupComboBox &box);
// Whether the control is a data-aware edit; the edit when it is.
bool IsDBEditEh(QObject *control, DbEdit **edit = nullptr);
