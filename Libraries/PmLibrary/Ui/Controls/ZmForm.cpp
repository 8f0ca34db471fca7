/*
 * Base window class TZmiennyForm and the form manager it registers with. A form with both a
 * manager and a non-empty id registers as the open window of that id's form type, and reports
 * entering and leaving edit mode. The manager finds form types by a case-insensitive search of its
 * collection. It refuses a second window for an id and a second form type in edit mode. The form
 * also sizes itself from its direct child controls, moves focus along the focus chain, and stores
 * and reapplies its designed size through filer properties.
 */
#include "Ui/Controls/ZmForm.h"

#include "Ui/Storage/PmFormStore.h"
#include "Ui/PmUiTexts.h"

#include <QMdiSubWindow>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Property names under which DefineProperties stores the designed size; reading fills
// m_heightNeeded and m_widthNeeded.
const QString HeightNeededName = QStringLiteral("HeightNeeded");
const QString WidthNeededName = QStringLiteral("WidthNeeded");

QList<QWidget *> ChildControls(const QWidget *form)
{
    // Only direct children count, so controls nested inside panels affect neither SizeSetting nor
    // the single-control check in Loaded.
    return form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

bool CanTakeFocus(const QWidget *widget, const QWidget *form, bool checkTabStop)
{
    // The focus policy must contain every bit of the needed one: with checkTabStop a
    // ClickFocus-only control is skipped, without it a TabFocus-only one is.
    const Qt::FocusPolicy needed = checkTabStop ? Qt::TabFocus : Qt::ClickFocus;
    return form->isAncestorOf(widget) && widget->isVisibleTo(form) && widget->isEnabled()
           && (widget->focusPolicy() & needed) == needed;
}

// The window a form id stands for: the document window around a document form.
QWidget *FrameOf(QWidget *form)
{
    // A form inside a QMdiSubWindow is restored and raised through that frame, which carries the
    // window state.
    auto *subWindow = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    return subWindow ? subWindow : form;
}

} // namespace

TZmiennyForm::TZmiennyForm(QWidget *parent) : QWidget(parent) {}

TZmiennyForm::~TZmiennyForm()
{
    NotifyFormDestroying(this);
    try {
        // Leaving edit mode reports RegisterEndOfEdit, so the manager's edit slot is free for
        // another form.
        if (OknoWEdycji())
            SetTrybEdycji(reBrak);
        // RegisterCloseForm raises EFormNotFound for an id without a form type; the catch keeps it
        // inside the destructor.
        if (m_formManager && !m_formIdString.isEmpty())
            m_formManager->RegisterCloseForm(m_formIdString);
    } catch (const std::exception &error) {
        // A window that goes cannot refuse to; the manager forgets it anyway.
        qWarning("%s", error.what());
    }
}

TFormManager *TZmiennyForm::FormManager() const
{
    return m_formManager;
}

void TZmiennyForm::RegisterOpen()
{
    // Nothing happens until both a manager and an id are set, so SetFormIdString and
    // SetFormManager work in either order and the later one registers.
    if (m_formManager && !m_formIdString.isEmpty())
        m_formManager->RegisterOpenForm(m_formIdString, this);
}

void TZmiennyForm::SetFormIdString(const QString &id)
{
    // The old id is released first, so its form type is left with no window.
    if (m_formManager && !m_formIdString.isEmpty())
        m_formManager->RegisterCloseForm(m_formIdString);
    m_formIdString = id;
    try {
        // May raise EFormNotFound, or EFormExist when another window already holds the id.
        RegisterOpen();
    } catch (...) {
        // Not registered: the id must not unregister the window that has it.
        m_formIdString.clear();
        throw;
    }
    // A form that was editing reports the end under the new id, which clears the manager's edit
    // slot.
    SetTrybEdycji(reBrak);
}

void TZmiennyForm::SetFormManager(TFormManager *manager)
{
    if (m_formManager)
        disconnect(m_formManager, &QObject::destroyed, this, nullptr);
    m_formManager = manager;
    if (!manager) {
        m_formIdString.clear();
        return;
    }
    // When the manager is destroyed the form detaches itself and its id is cleared.
    connect(manager, &QObject::destroyed, this, [this] { SetFormManager(nullptr); });
    RegisterOpen();
}

void TZmiennyForm::SetTrybEdycji(TRodzajEdycji mode)
{
    const bool reports = m_formManager && !m_formIdString.isEmpty();
    // Example: reEdycja to reDodanie is ignored, as the form is already editing. The manager is
    // told before the field changes, so an EFormInEdit leaves the form in reBrak.
    if (mode == reBrak && OknoWEdycji()) {
        if (reports)
            m_formManager->RegisterEndOfEdit(m_formIdString);
        m_trybEdycji = reBrak;
    } else if (mode != reBrak && !OknoWEdycji()) {
        if (reports)
            m_formManager->RegisterEdit(m_formIdString);
        m_trybEdycji = mode;
    }
}

void TZmiennyForm::ZamienKontrolki(QWidget *first, QWidget *second, bool flag)
{
    first->setVisible(!flag);
    first->setEnabled(!flag);
    second->setVisible(flag);
    second->setEnabled(flag);
}

void TZmiennyForm::SizeSetting()
{
    // Runs once per form; later calls change nothing, even after controls have moved.
    if (m_sizeSet)
        return;
    m_sizeSet = true;
    int bottom = 0;
    int right = 0;
    for (const QWidget *control : ChildControls(this)) {
        // Child windows are not part of the client area.
        if (control->isWindow())
            continue;
        bottom = std::max(bottom, control->y() + control->height());
        right = std::max(right, control->x() + control->width());
    }
    // The form only grows. Example: a 400-wide form whose controls reach 300 stays 400 wide, with
    // a minimum width of 300.
    resize(std::max(width(), right), std::max(height(), bottom));
    setMinimumSize(right, bottom);
}

void TZmiennyForm::SelectNext(QWidget *control, bool forward, bool checkTabStop)
{
    QWidget *next = control;
    // The walk starts after the control; coming back to it means a full round found no candidate,
    // so the focus stays.
    do {
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
    } while (next != control && !CanTakeFocus(next, this, checkTabStop));
    if (next != control)
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void TZmiennyForm::DefineProperties(TFiler *filer)
{
    // Values are read from text with toInt, so unreadable text gives 0. Writing uses the form's
    // current size, not the field read in.
    const auto definer = [filer](const QString &name, int &field, const std::function<int()> &current) {
        filer->DefineProperty(
            name, [&field](TReader &reader) { field = reader.ReadString().toInt(); },
            [current](TWriter &writer) { writer.WriteString(QString::number(current())); }, true);
    };
    definer(HeightNeededName, m_heightNeeded, [this] { return height(); });
    definer(WidthNeededName, m_widthNeeded, [this] { return width(); });
}

void TZmiennyForm::Loaded()
{
    // A stored size of 0 leaves that dimension alone. Example: stored width 640 and height 0 on a
    // 500x300 form gives 640x300.
    const bool widthDiffers = m_widthNeeded > 0 && m_widthNeeded != width();
    const bool heightDiffers = m_heightNeeded > 0 && m_heightNeeded != height();
    if (widthDiffers || heightDiffers)
        resize(m_widthNeeded > 0 ? m_widthNeeded : width(), m_heightNeeded > 0 ? m_heightNeeded : height());
    const QList<QWidget *> controls = ChildControls(this);
    // A lone child with no layout gets a margin-free vertical layout, so it follows the form's
    // size.
    if (controls.size() == 1 && !layout()) {
        auto *fill = new QVBoxLayout(this);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(controls.first());
    }
    if (windowState().testFlag(Qt::WindowMaximized))
        setWindowState(windowState() | Qt::WindowMaximized);
}

// ---------------------------------------------------------------------------

TFormType::TFormType(QObject *collection) : TCollectionItem(collection) {}

void TFormType::SetName(const QString &name)
{
    // Names are unique in the collection ignoring case, matching how FormTypeOf finds types; an
    // item outside a collection takes any name.
    if (const TCollection *types = Collection()) {
        for (const TCollectionItem *item : *types) {
            const auto *type = static_cast<const TFormType *>(item);
            if (type != this && type->m_name.compare(name, Qt::CaseInsensitive) == 0)
                throw Exception(PmUiTexts::SCollectionNameExists.arg(name));
        }
    }
    m_name = name;
}

TFormManager::TFormManager(QObject *owner) : TComponent(owner), m_formTypes(std::make_unique<TFormTypes>(this)) {}

TFormManager::~TFormManager() = default;

TFormType *TFormManager::FormTypeOf(const QString &id) const
{
    // Searched from the last item; ids differing only in case find the same type.
    for (int i = m_formTypes->Count() - 1; i >= 0; --i) {
        if (m_formTypes->Items(i)->Name().compare(id, Qt::CaseInsensitive) == 0)
            return m_formTypes->Items(i);
    }
    throw EFormNotFound(PmUiTexts::SFormNotFound.arg(id));
}

void TFormManager::RegisterOpenForm(const QString &id, QWidget *form)
{
    TFormType *type = FormTypeOf(id);
    // The same window registering again is accepted, so RegisterOpen may run more than once for
    // one form.
    if (type->Form() && type->Form() != form)
        throw EFormExist(PmUiTexts::SFormExists.arg(id));
    type->SetForm(form);
}

void TFormManager::RegisterCloseForm(const QString &id)
{
    FormTypeOf(id)->SetForm(nullptr);
}

QWidget *TFormManager::GetForm(const QString &id) const
{
    return FormTypeOf(id)->Form();
}

void TFormManager::RegisterEdit(const QString &id)
{
    TFormType *type = FormTypeOf(id);
    // Only one form type may be in edit mode; the same type asking again keeps it.
    if (m_editForm && m_editForm != type)
        throw EFormInEdit(PmUiTexts::SFormInEdit.arg(m_editForm->Name()));
    m_editForm = type;
}

void TFormManager::RegisterEndOfEdit(const QString &id)
{
    // Any id ends the edit; EFormNotInEdit is raised only when the slot is empty.
    if (!m_editForm)
        throw EFormNotInEdit(PmUiTexts::SFormNotInEdit.arg(id));
    m_editForm = nullptr;
}

void TFormManager::WindowExists(const QString &id) const
{
    // An unknown id raises EFormNotFound inside GetForm; a known id with no window raises
    // EFormExist with the not-open text.
    if (!GetForm(id))
        throw EFormExist(PmUiTexts::SFormNotOpen.arg(id));
}

void TFormManager::ShowWindow(const QString &id) const
{
    QWidget *form = GetForm(id);
    if (!form)
        return;
    QWidget *window = FrameOf(form);
    // A minimized window comes back to the normal state; a maximized one stays maximized.
    if (!window->windowState().testFlag(Qt::WindowMaximized))
        window->setWindowState(Qt::WindowNoState);
    window->raise();
    window->activateWindow();
}

void TFormManager::CheckWindow(const QString &id) const
{
    // ShowWindow alone ignores an id without a window; CheckWindow raises for it first.
    WindowExists(id);
    ShowWindow(id);
}
