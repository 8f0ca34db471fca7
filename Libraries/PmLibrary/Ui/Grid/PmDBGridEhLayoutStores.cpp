/*
 * Keeps a grid's column layout in a store as name=value lines, and attaches settings storages to
 * controls' forms. TPmDbGridEhLayoutStoreSection turns the layout into lines through an in-memory
 * IniFile on save. On load it rebuilds the columns the lines name, restores the layout, then
 * reapplies what the criteria say about each column. Its two subclasses only decide where the
 * lines are read and written: a form store section, or an app storage string list. The injections
 * create a TPmFormStorage for a control, restore its properties at once and save them when the
 * control's form is being destroyed.
 */
#include "Ui/Grid/PmDBGridEhLayoutStores.h"

#include "Core/PmContainer.h"
#include "Core/PmObjectFactory.h"
#include "DbWidgets/DBGridEhLayout.h"
#include "Rtl/ClassRegistry.h"
#include "Rtl/IniFile.h"
#include "Rtl/Lists.h"
#include "Rtl/ScopeCleanup.h"
#include "Ui/Storage/PmAppStorage.h"
#include "Ui/Grid/PmDBGridEh.h"
#include "Ui/Storage/PmFormStorage.h"
#include "Ui/Storage/PmFormStore.h"
#include "Ui/Storage/PmProps.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

namespace {

// The column dialog's stored property path; every store made by CreateColumnsDefineStore gets it.
const QString ColumnsDefineStoredProp = QStringLiteral("PWybrane.Width");

QStringList SectionLines(const IniFile &ini, const QString &section)
{
    QStringList lines;
    // Keys come in the order ReadSection gives them, each joined back to its value with "=".
    for (const QString &key : ini.ReadSection(section))
        lines.append(key + QLatin1Char('=') + ini.ReadString(section, key, QString()));
    return lines;
}

// Each line's name (the part before the first "=") and value.
void ForEachLine(const QStringList &lines, const std::function<void(const QString &, const QString &)> &write)
{
    for (const QString &line : lines) {
        // A line without "=" gives the whole line as its name and an empty value, since left(-1)
        // returns everything: "abc" gives ("abc", ""), and "W=a=b" gives ("W", "a=b").
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        write(line.left(equals), equals < 0 ? QString() : line.mid(equals + 1));
    }
}

// Gives the column dialog a store of the kind given, holding its panel
// width, when the grid's store wants it and has its object.
template <class Store>
void CreateColumnsDefineStore(QWidget *form, const TPmDbGridEhLayoutStoreSection &gridStore, bool hasObject,
                              const std::function<void(Store &)> &configure)
{
    // Nothing is made unless the grid's store asks for the dialog's layout and has its storage
    // object.
    if (!gridStore.ColumnsDefineStored() || !hasObject)
        return;
    // The new store is a child of the dialog form and is destroyed with it; configure runs before
    // SetActive and Loaded, so its section and host are set before it is activated.
    auto *store = new Store(form);
    TPmDbGridEhLayoutStoreBase::ColumnsDefineFormStoredProps(*store->StoredProps());
    configure(*store);
    store->SetActive(true);
    store->Loaded();
}

} // namespace

// ---------------------------------------------------------------- base

TPmDbGridEhLayoutStoreBase::TPmDbGridEhLayoutStoreBase(QObject *grid)
    : m_grid(qobject_cast<TPmDBGridEh *>(grid))
{
    RemoveReferenceCount();
}

// Does nothing here; the two stores override it to give the column dialog its own store.
void TPmDbGridEhLayoutStoreBase::ColumnsDefineFormCreated(QWidget *)
{
}

void TPmDbGridEhLayoutStoreBase::ColumnsDefineFormStoredProps(TPmCompList &list)
{
    list.Add(ColumnsDefineStoredProp);
}

// ---------------------------------------------------------------- section store

TPmDbGridEhLayoutStoreSection::TPmDbGridEhLayoutStoreSection(QObject *grid)
    : TPmDbGridEhLayoutStoreBase(grid), m_storeSection(Grid() ? Grid()->objectName() : QString())
{
}

// An empty column-dialog section falls back to PmDbGridEhColumnsDefineSection.
QString TPmDbGridEhLayoutStoreSection::EffectiveColumnsDefineSection() const
{
    return m_columnsDefineSection.isEmpty() ? PmDbGridEhColumnsDefineSection : m_columnsDefineSection;
}

void TPmDbGridEhLayoutStoreSection::Loaded()
{
    // The section defaults to the grid's objectName at construction. If the name was still empty
    // then, Loaded takes it now; a section that has been set is kept.
    if (m_storeSection.isEmpty() && Grid())
        m_storeSection = Grid()->objectName();
}

void TPmDbGridEhLayoutStoreSection::AssignTo(TPersistent *dest) const
{
    // Copies every section setting; the subclasses call this and then add their storage object.
    auto *store = qobject_cast<TPmDbGridEhLayoutStoreSection *>(dest);
    if (!store) {
        TPmDbGridEhLayoutStoreBase::AssignTo(dest);
        return;
    }
    store->m_columnsDefineSection = m_columnsDefineSection;
    store->m_columnsDefineStored = m_columnsDefineStored;
    store->m_storeOptions = m_storeOptions;
    store->m_storeParams = m_storeParams;
    store->m_storeSection = m_storeSection;
}

void TPmDbGridEhLayoutStoreSection::LayoutSave()
{
    TPmDBGridEh *grid = Grid();
    if (!grid || !Active())
        return;
    // The scratch IniFile is built on an empty name and serves only to collect the grid's layout
    // under its objectName section; that section becomes the lines.
    IniFile ini{QString()};
    grid->SaveColumnsLayoutIni(ini, grid->objectName(), true);
    WriteLines(SectionLines(ini, grid->objectName()));
}

void TPmDbGridEhLayoutStoreSection::LayoutLoad()
{
    TPmDBGridEh *grid = Grid();
    if (!grid || !Active())
        return;
    // The cleanup pairs BeginLayout with EndLayout and a viewport repaint, also when loading
    // throws.
    grid->BeginLayout();
    const auto endLayout = ScopeCleanup([grid] {
        grid->EndLayout();
        grid->viewport()->update();
    });
    const QStringList lines = ReadLines();
    // With no stored lines the columns stay as they are, but the criteria and sort markers below
    // are still applied.
    if (!lines.isEmpty()) {
        // Columns are rebuilt before the restore, so the layout lines find the columns they
        // describe.
        ChangeColumnsToLines(lines);
        IniFile ini{QString()};
        ForEachLine(lines, [&ini, grid](const QString &name, const QString &value) {
            // Lines with an empty name, such as "=x", are skipped.
            if (!name.isEmpty())
                ini.WriteString(grid->objectName(), name, value);
        });
        grid->RestoreColumnsLayoutIni(ini, grid->objectName(), m_storeParams);
    }
    ApplyCriteria();
    // Only when sort markers are among the restored parameters are the grid's sort-marked columns
    // tidied and their change signalled.
    if (m_storeParams.testFlag(grpSortMarkerEh)) {
        grid->SortMarkedColumnsRemoveNilColumns();
        grid->SortMarkedColumnsChanged();
    }
}

// The grid's columns become those the lines name, as far as the criteria
// know their fields.
void TPmDbGridEhLayoutStoreSection::ChangeColumnsToLines(const QStringList &lines)
{
    TPmDBGridEh *grid = Grid();
    // Grids without ColumnsDef keep their columns.
    if (!grid->ColumnsDef())
        return;
    TColumnList columns;
    for (const QString &line : lines) {
        const QString fieldName = DBGridEhLayout::FieldOfLine(line);
        // A line whose field has no criterion is dropped; if none remain, the columns are left
        // alone. The store options decide whether missing columns are added and whether columns
        // not in the lines are deleted.
        if (TPmDaneKryterium *criterion = grid->CriterionOfField(fieldName))
            columns.append({fieldName, TColumnData::FromCriterion(*criterion, *grid)});
    }
    if (!columns.isEmpty())
        grid->ChangeColumns(columns, m_storeOptions.testFlag(lsoColumnsAddMissing), false, true,
                            m_storeOptions.testFlag(lsoColumnsDeleteNotSaved));
}

// What the criteria say about a column wins over what was stored.
void TPmDbGridEhLayoutStoreSection::ApplyCriteria()
{
    TPmDBGridEh *grid = Grid();
    if (!grid->ColumnsDef())
        return;
    for (int index = grid->Columns()->Count() - 1; index >= 0; --index) {
        TPmDBGridColumnEh *column = grid->Columns()->Items(index);
        TPmDaneKryterium *criterion = grid->CriterionOfField(column->FieldName());
        if (!criterion)
            continue;
        column->SetAlignment(criterion->Alignment());
        column->Title().SetCaption(criterion->TitleCaption());
        column->Title().SetOrientation(criterion->TitleOrientation());
        column->SetEditMask(criterion->Maska());
        column->SetDataExportKind(criterion->DataExportKind());
        // Graphic fields draw their data and lose the title button.
        if (criterion->TypPola() == tpGraphic) {
            column->SetDrawGraphicData(true);
            column->Title().SetTitleButton(false);
        }
        ::Field *field = column->GetField();
        // The handler keeps the criterion pointer, so the criterion must outlive the field's
        // handler. Without get-text support the column takes the criterion's display format
        // instead.
        if (field && criterion->HasGetTextSupport())
            field->OnGetText = [criterion](Field &sender, QString &text, bool display) {
                criterion->FieldGetTextSupport(sender, text, display);
            };
        else
            column->SetDisplayFormat(criterion->DisplayFormat());
        criterion->PrepareObject(column);
    }
}

// ---------------------------------------------------------------- form store

TPmFormStoreDbGridEh::TPmFormStoreDbGridEh(QObject *grid)
    : TPmDbGridEhLayoutStoreSection(grid)
{
}

QString TPmFormStoreDbGridEh::EffectiveSection() const
{
    // Puts the store object's resolved section in front: "Main" and "dbg" give "Main_dbg"; without
    // a store object, the grid's section alone.
    return m_storeObject ? QStringLiteral("%1_%2").arg(m_storeObject->ResolvedSection(), StoreSection())
                         : StoreSection();
}

QStringList TPmFormStoreDbGridEh::ReadLines()
{
    // Expects m_storeObject to be set.
    return m_storeObject->DoReadSection(EffectiveSection());
}

void TPmFormStoreDbGridEh::WriteLines(const QStringList &lines)
{
    const QString section = EffectiveSection();
    // The section is erased first, so keys dropped from the layout do not survive from an earlier
    // save.
    m_storeObject->DoEraseSection(section);
    ForEachLine(lines, [this, &section](const QString &name, const QString &value) {
        m_storeObject->DoWriteString(section, name, value);
    });
}

void TPmFormStoreDbGridEh::ColumnsDefineFormCreated(QWidget *form)
{
    // The dialog's store gets the column-dialog section and the same host as the grid's store.
    CreateColumnsDefineStore<TPmFormStore>(form, *this, m_storeObject, [this](TPmFormStore &store) {
        store.SetSection(EffectiveColumnsDefineSection());
        store.SetStoreHost(m_storeObject->StoreHost());
    });
}

void TPmFormStoreDbGridEh::AssignTo(TPersistent *dest) const
{
    TPmDbGridEhLayoutStoreSection::AssignTo(dest);
    if (auto *store = qobject_cast<TPmFormStoreDbGridEh *>(dest))
        store->m_storeObject = m_storeObject;
}

// ---------------------------------------------------------------- settings store

TPmDbGridEhJediStore::TPmDbGridEhJediStore(QObject *grid)
    : TPmDbGridEhLayoutStoreSection(grid)
{
}

void TPmDbGridEhJediStore::SetStoreObject(TPmFormStorage *storage)
{
    // Setting the same storage again does nothing; a new non-null storage loads the layout at
    // once, and a null one only detaches.
    if (m_storeObject == storage)
        return;
    m_storeObject = storage;
    if (storage)
        LayoutLoad();
}

QString TPmDbGridEhJediStore::StoragePath() const
{
    // The parts are joined without a separator: "A/" and "dbg" give "A/dbg".
    return m_storeObject ? m_storeObject->ResolvedSection() + StoreSection() : StoreSection();
}

bool TPmDbGridEhJediStore::Active() const
{
    // Both the storage and its app storage are needed, so LayoutLoad and LayoutSave do nothing
    // without either.
    return m_storeObject && m_storeObject->AppStorage();
}

QStringList TPmDbGridEhJediStore::ReadLines()
{
    TStringList list;
    // Each line is one list item named "Item" under StoragePath.
    m_storeObject->AppStorage()->ReadStringList(StoragePath(), &list, true, QStringLiteral("Item"));
    return list.ToStringList();
}

void TPmDbGridEhJediStore::WriteLines(const QStringList &lines)
{
    TStringList list;
    for (const QString &line : lines)
        list.Add(line);
    m_storeObject->AppStorage()->WriteStringList(StoragePath(), &list, QStringLiteral("Item"));
}

void TPmDbGridEhJediStore::ColumnsDefineFormCreated(QWidget *form)
{
    // The dialog's storage uses the column-dialog section as its path, in the same app storage as
    // the grid's.
    CreateColumnsDefineStore<TPmFormStorage>(form, *this, m_storeObject, [this](TPmFormStorage &storage) {
        storage.SetAppStoragePath(EffectiveColumnsDefineSection());
        storage.SetAppStorage(m_storeObject->AppStorage());
    });
}

void TPmDbGridEhJediStore::AssignTo(TPersistent *dest) const
{
    TPmDbGridEhLayoutStoreSection::AssignTo(dest);
    if (auto *store = qobject_cast<TPmDbGridEhJediStore *>(dest))
        store->m_storeObject = m_storeObject;
}

// ---------------------------------------------------------------- destroy hook

namespace {

// The form a control lives on: its window, or the document window of the
// main window's work area that holds it.
QWidget *FormaKontrolki(QWidget *control)
{
    QWidget *form = control;
    // Climbs until it reaches a window or a widget directly inside an MDI subwindow; for an MDI
    // child that inner widget is returned, not the subwindow. control must not be null.
    while (!form->isWindow() && !qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        form = form->parentWidget();
    return form;
}

} // namespace

TPmFormDestroyFormStorageSave::TPmFormDestroyFormStorageSave(TPmFormStorage *storage)
    : QObject(storage), m_storage(storage)
{
    // The hook is a child of the storage and goes with it; a storage whose owner is not a widget
    // gets no filter.
    if (auto *owner = qobject_cast<QWidget *>(storage->Owner()))
        FormaKontrolki(owner)->installEventFilter(this);
}

bool TPmFormDestroyFormStorageSave::eventFilter(QObject *, QEvent *event)
{
    // Saves when the form reports it is being destroyed; returning false lets every event pass on.
    if (event->type() == FormDestroyingEvent())
        m_storage->SaveProperties();
    return false;
}

// ---------------------------------------------------------------- injections

namespace {

// A storage of the control's settings under the store id, in the program's
// per-user settings, written when the control's form goes.
TPmFormStorage *CreateControlStorage(QWidget *control, const QString &storeId)
{
    // The storage is a child of the control. Its options are cleared, and its app storage comes
    // from the IPmAppStorageSource resolved from the global container.
    auto *storage = new TPmFormStorage(control);
    storage->SetAppStoragePath(storeId);
    storage->SetOptions({});
    storage->SetAppStorage(GlobalContainer().Resolve<IPmAppStorageSource>()->GetAppStorage());
    return storage;
}

void StartStoring(TPmFormStorage *storage)
{
    // The save hook is made before restoring and belongs to the storage.
    new TPmFormDestroyFormStorageSave(storage);
    storage->RestoreProperties();
}

} // namespace

TSzablonGridStoreInjection::TSzablonGridStoreInjection(QObject *)
{
}

void TSzablonGridStoreInjection::Execute(QWidget *control, const QString &storeId)
{
    TPmFormStorage *storage = CreateControlStorage(control, storeId);
    // findChild searches the whole subtree for a grid named "dbg"; without one, only the two fixed
    // properties are stored.
    auto *grid = control->findChild<TPmDBGridEh *>(QStringLiteral("dbg"));
    if (grid) {
        grid->SetLayoutStoreClass(&TPmDbGridEhJediStore::staticMetaObject);
        // The cast depends on the layout store class set just above; SetStoreObject loads the
        // grid's layout immediately.
        static_cast<TPmDbGridEhJediStore *>(grid->LayoutStore())->SetStoreObject(storage);
    }
    storage->StoredProps()->SetTexts({QStringLiteral("pDetale.Height"), QStringLiteral("aDetaleNazwa.Checked")});
    StartStoring(storage);
}

TFormPropsStoreInjection::TFormPropsStoreInjection(QObject *)
{
}

void TFormPropsStoreInjection::Execute(QWidget *control, const QString &storeId)
{
    // Without stored property texts no storage is created.
    if (m_storedProps.isEmpty())
        return;
    TPmFormStorage *storage = CreateControlStorage(control, storeId);
    storage->StoredProps()->SetTexts(m_storedProps);
    StartStoring(storage);
}

// ---------------------------------------------------------------- registration

namespace {

class TPmDBGridEhLayoutStoresFactories : public TPmFactoriesPreparator
{
public:
    void Prepare() override
    {
        // Each injection's interface id is mapped to its class's meta object, so a request for
        // that id creates that class.
        Factories().Add(new TPmObjectFactory(InterfaceId<IFRQ_SzablonGridStoreInjection>(),
                                             &TSzablonGridStoreInjection::staticMetaObject));
        Factories().Add(new TPmObjectFactory(InterfaceId<IFRQ_FormPropsStoreInjection>(),
                                             &TFormPropsStoreInjection::staticMetaObject));
    }
};

} // namespace

void PmDBGridEhLayoutStoresRegister()
{
    TPmFactoriesPreparator::PrepareFactories<TPmDBGridEhLayoutStoresFactories>();
    // The two store classes become selectable under these display names;
    // PmDBGridEhLayoutStoresUnregister undoes both this and the factory step.
    RegisterSelectableClass<TPmFormStoreDbGridEh>(PmDbGridEhLayoutStoreClassListId, QStringLiteral("PmLibrary Store"));
    RegisterSelectableClass<TPmDbGridEhJediStore>(PmDbGridEhLayoutStoreClassListId, QStringLiteral("JediVCL Store"));
}

void PmDBGridEhLayoutStoresUnregister()
{
    TPmFactoriesPreparator::UnprepareFactories<TPmDBGridEhLayoutStoresFactories>();
    UnregisterSelectableClass(PmDbGridEhLayoutStoreClassListId, &TPmFormStoreDbGridEh::staticMetaObject);
    UnregisterSelectableClass(PmDbGridEhLayoutStoreClassListId, &TPmDbGridEhJediStore::staticMetaObject);
}
