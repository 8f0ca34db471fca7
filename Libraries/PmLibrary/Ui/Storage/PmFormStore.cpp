/*
 * Saves and restores a form's window placement, window state, active control and chosen properties
 * through a string store that subclasses can redirect. The store filters its owner's events: a
 * non-spontaneous show restores, a close first lets the form decide and saves only if it was
 * accepted, and the custom destroying event saves when nothing was saved yet. Values go through
 * DoReadString and DoWriteString in the resolved section, by default into a TPmCustomStoreHost
 * that keeps sections in memory and moves them in and out through read and save callbacks. Links
 * attached to the store load or save after each restore or save.
 */
#include "Ui/Storage/PmFormStore.h"

#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"
#include "Rtl/SysUtils.h"
#include "Ui/Application/PmApplication.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

const QString FormNameMacro = QStringLiteral("%FORM_NAME%");
const QString OwnerNameMacro = QStringLiteral("%OWNER_NAME%");

// Show command numbers written under "ShowCmd" and mapped back to a state by ReadState.
enum TShowCommand { scNormal = 1, scMinimized = 2, scMaximized = 3 };
// Flags of the placement: the minimized position is kept; the window goes
// back to maximized when restored.
constexpr int SetMinPosition = 1;
// Bits stored under "Flags".
constexpr int RestoreToMaximized = 2;

// Forms: windows of their own and the document windows of a frame.
bool IsFormWidget(const QWidget *widget)
{
    // A widget counts as a form when it is top-level, or when its parent is a QMdiSubWindow, i.e.
    // it is the content of a document window.
    return widget && (widget->isWindow() || qobject_cast<const QMdiSubWindow *>(widget->parentWidget()));
}

// The form that holds the widget (the widget itself when it is one).
QWidget *HoldingForm(QWidget *widget)
{
    // Walks up the parents; null when nothing in the chain is a form.
    while (widget && !IsFormWidget(widget))
        widget = widget->parentWidget();
    return widget;
}

// The widget whose geometry is the form's placement: the document window
// around a document form, else the form.
QWidget *PlacementWidget(QWidget *form)
{
    auto *subWindow = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    return subWindow ? subWindow : form;
}

bool IsMdiFrame(const QWidget *form)
{
    const auto *window = qobject_cast<const QMainWindow *>(form);
    // A frame is a QMainWindow whose central widget is a QMdiArea; ReadState defaults such frames
    // to maximized.
    return window && qobject_cast<const QMdiArea *>(window->centralWidget());
}

bool IsSizeable(const QWidget *widget)
{
    // Equal minimum and maximum sizes mean a fixed size, so ReadPosition keeps the current size
    // and only moves the window.
    return widget->minimumSize() != widget->maximumSize();
}

QString PointsText(const QList<int> &values)
{
    // E.g. {10,20,310,220} gives "10,20,310,220".
    QStringList texts;
    for (int value : values)
        texts.append(QString::number(value));
    return texts.join(QLatin1Char(','));
}

// Four integers of "%d,%d,%d,%d"; a missing or bad one takes its default.
QList<int> PointsFromText(const QString &text, const QList<int> &defaults)
{
    const QStringList parts = text.split(QLatin1Char(','));
    QList<int> values = defaults;
    // Each entry starts as its default and only a parsable part replaces it; extra parts are
    // ignored, e.g. "5,x" with defaults {1,2,3,4} gives {5,2,3,4}.
    for (int i = 0; i < values.size() && i < parts.size(); ++i)
        TryStrToInt(parts.at(i).trimmed(), values[i]);
    return values;
}

// The documents of a frame share its maximised mode, as the system's
// document frames have it; the document area shows only the active one
// maximised and puts the others back in their normal size.
bool ShownMaximized(const QWidget *window)
{
    if (window->isMaximized())
        return true;
    const auto *document = qobject_cast<const QMdiSubWindow *>(window);
    const QMdiArea *area = document ? document->mdiArea() : nullptr;
    if (!area)
        return false;
    const QList<QMdiSubWindow *> documents = area->subWindowList();
    // True when any document of the same area is maximized, so a normal-looking document behind a
    // maximized one is stored as maximized.
    return std::any_of(documents.cbegin(), documents.cend(),
                       [](const QMdiSubWindow *other) { return other->isMaximized(); });
}

// The rectangle kept is the window's normal one. A document window already
// shown maximized (or minimized) by its frame takes it as the size it goes
// back to and keeps its state: set directly, it would shrink the window
// that still counts as maximized, leaving the work area around it empty.
void SetNormalGeometry(QWidget *window, const QRect &normal)
{
    const Qt::WindowStates state = window->windowState();
    const Qt::WindowStates sized = Qt::WindowMaximized | Qt::WindowMinimized;
    // Top-level windows, and documents in no minimized or maximized state, take the rectangle
    // directly.
    if (window->isWindow() || !(state & sized)) {
        window->setGeometry(normal);
        return;
    }
    // Leaving the state, setting the rectangle and putting the state back makes the rectangle the
    // one the document returns to.
    window->setWindowState(state & ~sized);
    window->setGeometry(normal);
    window->setWindowState(state);
}

TPmWindowPlacement PlacementOf(QWidget *form)
{
    QWidget *window = PlacementWidget(form);
    const Qt::WindowStates state = window->windowState();
    TPmWindowPlacement placement;
    // Minimized wins over maximized; a document whose frame shows another document maximized is
    // stored as scMaximized.
    placement.ShowCmd = state.testFlag(Qt::WindowMinimized) ? scMinimized
                        : ShownMaximized(window)             ? scMaximized
                                                             : scNormal;
    // A window minimized from maximized is marked so it restores maximized.
    if (state.testFlag(Qt::WindowMinimized) && state.testFlag(Qt::WindowMaximized))
        placement.Flags |= RestoreToMaximized;
    // Only a minimized document window, not a top-level form, marks its minimized position as
    // kept.
    if (state.testFlag(Qt::WindowMinimized) && window != form)
        placement.Flags |= SetMinPosition;
    // A top-level window's normalGeometry is the size it restores to even while maximized; a
    // document window's geometry is in its area's coordinates.
    const QRect normal = window->isWindow() ? window->normalGeometry() : window->geometry();
    placement.NormalPosition = QRect(normal.topLeft(), normal.size());
    return placement;
}

} // namespace

QEvent::Type FormDestroyingEvent()
{
    // Registered on the first call, so every later call returns the same event type.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void NotifyFormDestroying(QWidget *form)
{
    QEvent event(FormDestroyingEvent());
    // sendEvent is synchronous, so the store's filter saves before the caller goes on to destroy
    // the form.
    QCoreApplication::sendEvent(form, &event);
}

// ---------------------------------------------------------------------------

TPmFormStoreLink::~TPmFormStoreLink()
{
    // Detaching removes this link from the store's list, so the store never calls a destroyed
    // link.
    SetStore(nullptr);
}

void TPmFormStoreLink::SetStore(TPmFormStore *store)
{
    // Moves the link from the old store's list to the new one; null detaches it.
    if (m_store)
        m_store->m_links.removeOne(this);
    m_store = store;
    if (m_store)
        m_store->m_links.append(this);
}

// ---------------------------------------------------------------------------

TPmFormStore::TPmFormStore(QObject *owner) : TComponent(owner), m_storedProps(std::make_unique<TPmCompList>())
{
    // A widget may become a form later (a window put into the document area).
    if (auto *form = qobject_cast<QWidget *>(owner)) {
        // Forms default to saving state and position; other owners keep their initial options.
        if (IsFormWidget(form))
            m_options = fpState | fpPosition;
        // The filter goes on any widget owner, because eventFilter checks on each event whether it
        // is a form yet.
        form->installEventFilter(this);
    }
}

TPmFormStore::~TPmFormStore()
{
    // Links may outlive the store; clearing their back pointer keeps their SetStore from touching
    // this freed store.
    for (TPmFormStoreLink *link : std::as_const(m_links))
        link->m_store = nullptr;
}

TPmCustomStoreHost *TPmFormStore::StoreHost() const
{
    return m_storeHost;
}

void TPmFormStore::SetStoreHost(TPmCustomStoreHost *host)
{
    m_storeHost = host;
}

void TPmFormStore::SetSection(const QString &section)
{
    m_section = section;
    // Invalidates the cache so the next ResolvedSection resolves the new text.
    m_sectionPrepared = false;
}

bool TPmFormStore::IsSectionStored() const
{
    return m_section.compare(FormNameMacro, Qt::CaseInsensitive) != 0;
}

QString TPmFormStore::ResolvedSection()
{
    // Resolved once and cached until SetSection, so later renames of the form are not picked up.
    if (!m_sectionPrepared) {
        m_sectionValue = ResolveSection(m_section);
        m_sectionPrepared = true;
    }
    return m_sectionValue;
}

QString TPmFormStore::ResolveSection(const QString &section) const
{
    auto *owner = qobject_cast<QWidget *>(Owner());
    // Only the bare macro is replaced here: the holding form's object name, or the owner's when no
    // form holds it.
    if (owner && section.compare(FormNameMacro, Qt::CaseInsensitive) == 0) {
        const QWidget *form = HoldingForm(owner);
        return (form ? form : owner)->objectName();
    }
    if (Owner() && section.compare(OwnerNameMacro, Qt::CaseInsensitive) == 0)
        return Owner()->objectName();
    return section;
}

TPmScreenInfo TPmFormStore::ScreenInfo() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    // Size of the primary screen and its rounded logical DPI; with no screen the
    // default-constructed info is returned.
    return {screen->geometry().width(), screen->geometry().height(), int(std::lround(screen->logicalDotsPerInch()))};
}

QWidget *TPmFormStore::Form() const
{
    return HoldingForm(qobject_cast<QWidget *>(Owner()));
}

void TPmFormStore::Loaded()
{
    if (Owner())
        m_storedProps->Resolve(Owner());
}

// ---------------------------------------------------------------------------
// The form's events.

bool TPmFormStore::eventFilter(QObject *watched, QEvent *event)
{
    // Events of other objects, and of the owner while it is no form, pass through unfiltered.
    if (watched != Owner() || !IsFormWidget(static_cast<QWidget *>(watched)))
        return false;
    // Only shows sent by the application restore; spontaneous ones from the window system do not.
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        FormShown();
    } else if (event->type() == QEvent::Close && !m_inCloseQuery) {
        FormCloseQuery(event);
        return true;
    } else if (event->type() == FormDestroyingEvent()) {
        FormDestroying();
    }
    return false;
}

void TPmFormStore::FormShown()
{
    // m_inRestore keeps a show caused by the restore from restoring again.
    if (!m_active || m_inRestore)
        return;
    m_inRestore = true;
    RunGuarded(this, [this] { RestoreFormPlacement(); });
    m_inRestore = false;
}

// The form's own handling decides first whether it may close; the placement
// is saved only when it does.
void TPmFormStore::FormCloseQuery(QEvent *event)
{
    m_inCloseQuery = true;
    QCoreApplication::sendEvent(Owner(), event);
    m_inCloseQuery = false;
    auto *form = qobject_cast<QWidget *>(Owner());
    // Saved only when the form accepted the close, the store is active and the form's window was
    // created.
    if (event->isAccepted() && m_active && form->testAttribute(Qt::WA_WState_Created))
        RunGuarded(this, [this] { SaveFormPlacement(); });
}

void TPmFormStore::FormDestroying()
{
    // A save that completed set m_saved, so a form saved at close is not saved again while being
    // destroyed.
    if (!m_active || m_saved)
        return;
    // m_destroying makes the save write Visible as 1.
    m_destroying = true;
    RunGuarded(this, [this] { SaveFormPlacement(); });
    m_destroying = false;
}

// ---------------------------------------------------------------------------
// Restore and save.

void TPmFormStore::NotifyLinks(bool restored)
{
    // In registration order: LoadPlacement after a restore, SavePlacement after a save.
    for (TPmFormStoreLink *link : std::as_const(m_links)) {
        if (restored)
            link->LoadPlacement();
        else
            link->SavePlacement();
    }
}

TPropsStorage TPmFormStore::PropsStorage()
{
    // A fresh props storage bound to this store's overridable read, write and erase methods, so a
    // subclass's target is used for properties too.
    TPropsStorage storage;
    storage.SetSection(ResolvedSection());
    storage.SetOnReadString([this](const QString &section, const QString &ident, const QString &defaultValue) {
        return DoReadString(section, ident, defaultValue);
    });
    storage.SetOnWriteString([this](const QString &section, const QString &ident, const QString &value) {
        DoWriteString(section, ident, value);
    });
    storage.SetOnEraseSection([this](const QString &section) { DoEraseSection(section); });
    return storage;
}

void TPmFormStore::RestoreProperties()
{
    if (!Owner())
        return;
    Loaded();
    try {
        PropsStorage().LoadObjectsProps(Owner(), m_storedProps.get());
    } catch (...) {
        // A property that cannot be read keeps its value.
    }
}

void TPmFormStore::SaveProperties()
{
    if (!Owner())
        return;
    Loaded();
    // Inside WithinSave, so a subclass can batch the property writes.
    WithinSave([this] { PropsStorage().StoreObjectsProps(Owner(), m_storedProps.get()); });
}

void TPmFormStore::RestoreFormPlacement()
{
    // Cleared so a later destroy of this shown form can save again.
    m_saved = false;
    if (QWidget *form = Form()) {
        // Position goes first, so the normal rectangle is in place before the state maximizes or
        // minimizes the window.
        if (m_options.testFlag(fpPosition))
            ReadPosition(form, ScreenInfo());
        if (m_options.testFlag(fpState))
            ReadState(form);
    }
    NotifyLinks(true);
    RestoreProperties();
    // An active store refuses to save until this is set, so a form closed before it was ever shown
    // does not overwrite stored values with its defaults.
    m_restored = true;
    if (m_onRestorePlacement)
        m_onRestorePlacement(this);
    // The owner itself must be a form for its stored active control to be focused.
    if (m_options.testFlag(fpActiveControl) && IsFormWidget(qobject_cast<QWidget *>(Owner())))
        RestoreActiveControl(qobject_cast<QWidget *>(Owner()));
}

void TPmFormStore::SaveFormPlacement()
{
    if (m_active && !m_restored)
        return;
    WithinSave([this] {
        SaveProperties();
        QWidget *form = Form();
        if (form)
            WritePlacement(form, ScreenInfo());
        const QWidget *active = form ? form->focusWidget() : nullptr;
        if (m_options.testFlag(fpActiveControl) && active && active != form)
            DoWriteString(QStringLiteral("ActiveControl"), active->objectName());
        // Visible is 1 only for a save made while the form is being destroyed, 0 for one made at
        // close.
        DoWriteInteger(QStringLiteral("Visible"), m_destroying ? 1 : 0);
        // The values are in the storage now; a file that cannot be written
        // is reported once, not again when the form is destroyed.
        m_saved = true;
    });
    // Links are told outside WithinSave, after a subclass's update bracket has ended.
    NotifyLinks(false);
    if (m_onSavePlacement)
        m_onSavePlacement(this);
}

void TPmFormStore::RestoreActiveControl(QWidget *form)
{
    const QString name = DoReadString(QStringLiteral("ActiveControl"), QString());
    // An empty stored name skips the lookup.
    auto *control = qobject_cast<QWidget *>(name.isEmpty() ? nullptr : FindComponentByName(form, name));
    // Focus goes only to an enabled control that accepts focus; otherwise focus stays where it is.
    if (control && control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
        control->setFocus();
}

// ---------------------------------------------------------------------------
// Placement keys.

QString TPmFormStore::ReadSuffixed(const QString &key, const TPmScreenInfo &screen)
{
    // E.g. key "NormPos" on a 1920x1080 screen first tries "NormPos(1920x1080)", then the plain
    // key unless fpSkipDefaultPos is set.
    const QString suffixed = key + QStringLiteral("(%1x%2)").arg(screen.Width).arg(screen.Height);
    const QString value = DoReadString(suffixed, QString());
    if (!value.isEmpty() || m_options.testFlag(fpSkipDefaultPos))
        return value;
    return DoReadString(key, QString());
}

void TPmFormStore::WriteSuffixed(const QString &key, const QString &value, const TPmScreenInfo &screen)
{
    // Both keys are written, so the plain one holds the latest placement from whatever screen.
    DoWriteString(key + QStringLiteral("(%1x%2)").arg(screen.Width).arg(screen.Height), value);
    DoWriteString(key, value);
}

void TPmFormStore::WritePlacement(QWidget *form, const TPmScreenInfo &screen)
{
    const TPmWindowPlacement placement = PlacementOf(form);
    const QRect &normal = placement.NormalPosition;
    DoWriteInteger(QStringLiteral("Flags"), placement.Flags);
    DoWriteInteger(QStringLiteral("ShowCmd"), placement.ShowCmd);
    DoWriteInteger(QStringLiteral("PixelsPerInch"), screen.PixelsPerInch);
    WriteSuffixed(QStringLiteral("MinMaxPos"),
                  PointsText({placement.MinPosition.x(), placement.MinPosition.y(), placement.MaxPosition.x(),
                              placement.MaxPosition.y()}),
                  screen);
    // Stored as left, top, right, bottom; a rectangle at (10,20) of size 300x200 becomes
    // "10,20,310,220".
    WriteSuffixed(QStringLiteral("NormPos"),
                  PointsText({normal.left(), normal.top(), normal.left() + normal.width(), normal.top() + normal.height()}),
                  screen);
}

void TPmFormStore::ReadPosition(QWidget *form, const TPmScreenInfo &screen)
{
    QWidget *window = PlacementWidget(form);
    const QRect current = window->isWindow() ? window->normalGeometry() : window->geometry();
    const QString minMax = ReadSuffixed(QStringLiteral("MinMaxPos"), screen);
    const QString normal = ReadSuffixed(QStringLiteral("NormPos"), screen);
    // Nothing changes when no position was stored, or when the stored DPI differs from the current
    // one; the default is the current DPI, so a missing PixelsPerInch passes.
    if ((minMax.isEmpty() && normal.isEmpty())
        || DoReadInteger(QStringLiteral("PixelsPerInch"), screen.PixelsPerInch) != screen.PixelsPerInch)
        return;
    // The current rectangle is the default, so missing or bad parts keep the current values.
    QList<int> rect = PointsFromText(normal, {current.left(), current.top(), current.left() + current.width(),
                                              current.top() + current.height()});
    if (!IsSizeable(window)) {
        rect[2] = rect[0] + current.width();
        rect[3] = rect[1] + current.height();
    }
    // A rectangle whose right edge is not past its left is ignored, e.g. "100,0,100,50".
    if (rect[0] < rect[2])
        SetNormalGeometry(window, QRect(rect[0], rect[1], rect[2] - rect[0], rect[3] - rect[1]));
}

void TPmFormStore::ReadState(QWidget *form)
{
    QWidget *window = PlacementWidget(form);
    // Frames default to maximized and other forms to normal; the default is used only when nothing
    // was stored and DefaultStateApplied allows it.
    Qt::WindowState state = IsMdiFrame(form) ? Qt::WindowMaximized : Qt::WindowNoState;
    const int showCmd = DoReadInteger(QStringLiteral("ShowCmd"), 0);
    // ShowCmd 0 means nothing stored; the state is left alone unless the subclass applies the
    // default.
    if (showCmd == 0 && !DefaultStateApplied())
        return;
    // Several show command numbers share a state; numbers outside these cases keep the default
    // state.
    switch (showCmd) {
    case 1:
    case 5:
    case 9:
        state = Qt::WindowNoState;
        break;
    case 2:
    case 6:
    case 7:
        state = Qt::WindowMinimized;
        break;
    case 3:
        state = Qt::WindowMaximized;
        break;
    default:
        break;
    }
    window->setWindowState(state);
    window->update();
}

// ---------------------------------------------------------------------------
// Values in the resolved section.

int TPmFormStore::DoReadInteger(const QString &ident, int defaultValue)
{
    // The default goes in as text, so a missing value parses back to it.
    return StrToInt(DoReadString(ident, QString::number(defaultValue)).trimmed());
}

TDateTime TPmFormStore::DoReadDate(const QString &ident, TDateTime defaultValue)
{
    // Only the date part is kept, as an integer.
    return TDateTime(DoReadInteger(ident, int(defaultValue.DateOf().Value)));
}

void TPmFormStore::DoWriteDate(const QString &ident, TDateTime value)
{
    DoWriteInteger(ident, int(value.DateOf().Value));
}

QString TPmFormStore::DoReadString(const QString &section, const QString &ident, const QString &defaultValue)
{
    // Without a host, reads give their defaults and writes are dropped.
    return m_storeHost ? m_storeHost->RestoreString(section, ident, defaultValue) : defaultValue;
}

void TPmFormStore::DoWriteString(const QString &section, const QString &ident, const QString &value)
{
    if (m_storeHost)
        m_storeHost->StoreString(section, ident, value);
}

QStringList TPmFormStore::DoReadSection(const QString &section)
{
    return m_storeHost ? m_storeHost->ReadSection(section) : QStringList();
}

void TPmFormStore::DoEraseSection(const QString &section)
{
    if (m_storeHost)
        m_storeHost->EraseSection(section);
}

// ---------------------------------------------------------------------------

int TPmValuePos::AsInteger() const
{
    return StrToInt(m_value);
}

TPmValuePos *TPmSectionValues::Find(const QString &ident)
{
    // Searched from the end, comparing idents with case; sections, unlike idents, match ignoring
    // case.
    const auto found = std::find_if(m_values.rbegin(), m_values.rend(),
                                    [&](const TPmValuePos &value) { return value.Ident() == ident; });
    return found == m_values.rend() ? nullptr : &*found;
}

void TPmSectionValues::Set(const QString &ident, const QString &value)
{
    // An existing ident is updated in place, so values keep their first-insertion order.
    if (TPmValuePos *existing = Find(ident))
        existing->SetValue(value);
    else
        m_values.emplace_back(ident, value);
}

TPmCustomStoreHost::TPmCustomStoreHost(QObject *owner) : TComponent(owner) {}

TPmCustomStoreHost::~TPmCustomStoreHost() = default;

TPmSectionValues *TPmCustomStoreHost::FindSection(const QString &section) const
{
    const auto found = std::find_if(m_sections.cbegin(), m_sections.cend(), [&](const auto &values) {
        return values->Name().compare(section, Qt::CaseInsensitive) == 0;
    });
    return found == m_sections.cend() ? nullptr : found->get();
}

const TPmValuePos *TPmCustomStoreHost::FindValue(const QString &section, const QString &ident) const
{
    TPmSectionValues *values = FindSection(section);
    return values ? values->Find(ident) : nullptr;
}

void TPmCustomStoreHost::StoreString(const QString &section, const QString &ident, const QString &value)
{
    TPmSectionValues *values = FindSection(section);
    // New sections are appended.
    if (!values)
        values = m_sections.emplace_back(std::make_unique<TPmSectionValues>(section)).get();
    values->Set(ident, value);
    // Set by every store, including records loaded by ReadData, so a later WriteData writes the
    // loaded data back.
    m_changed = true;
}

void TPmCustomStoreHost::StoreInteger(const QString &section, const QString &ident, int value)
{
    StoreString(section, ident, QString::number(value));
}

QString TPmCustomStoreHost::RestoreString(const QString &section, const QString &ident, const QString &defaultValue) const
{
    const TPmValuePos *value = FindValue(section, ident);
    return value ? value->Value() : defaultValue;
}

int TPmCustomStoreHost::RestoreInteger(const QString &section, const QString &ident, int defaultValue) const
{
    const TPmValuePos *value = FindValue(section, ident);
    return value ? value->AsInteger() : defaultValue;
}

QStringList TPmCustomStoreHost::ReadSection(const QString &section) const
{
    QStringList lines;
    if (const TPmSectionValues *values = FindSection(section)) {
        for (int i = 0; i < values->Count(); ++i)
            lines.append(values->Items(i).Ident() + QLatin1Char('=') + values->Items(i).Value());
    }
    return lines;
}

void TPmCustomStoreHost::EraseSection(const QString &section)
{
    // Removes every section whose name matches, ignoring case.
    std::erase_if(m_sections, [&](const auto &values) { return values->Name().compare(section, Qt::CaseInsensitive) == 0; });
}

int TPmCustomStoreHost::CountInSection(const QString &section) const
{
    const TPmSectionValues *values = FindSection(section);
    // -1 tells a missing section apart from an empty one.
    return values ? values->Count() : -1;
}

void TPmCustomStoreHost::ReadData()
{
    if (!m_onReadInit && !m_onReadRec && !m_onReadEnd)
        return;
    try {
        bool eof = false;
        // The read callbacks end the loop by setting eof; if Init sets it, no record is read.
        m_onReadInit(this, eof);
        while (!eof) {
            QString section, ident, value;
            m_onReadRec(this, section, ident, value, eof);
            // The record returned together with eof is still stored, so the callback sets eof on
            // its last record.
            StoreString(section, ident, value);
        }
    } catch (...) {
        // The end callback runs even when reading throws; the exception then goes on.
        m_onReadEnd(this);
        throw;
    }
    m_onReadEnd(this);
}

void TPmCustomStoreHost::WriteData()
{
    // Nothing is written unless the init and record callbacks are set and something changed.
    if (!m_onSaveInit || !m_onSaveRec || !m_changed)
        return;
    try {
        m_onSaveInit(this);
        // Sections, and the values in each, are passed last to first.
        for (auto section = m_sections.crbegin(); section != m_sections.crend(); ++section) {
            for (int i = (*section)->Count() - 1; i >= 0; --i)
                m_onSaveRec(this, (*section)->Name(), (*section)->Items(i).Ident(), (*section)->Items(i).Value());
        }
    } catch (...) {
        if (m_onSaveEnd)
            m_onSaveEnd(this, true);
        throw;
    }
    if (m_onSaveEnd)
        m_onSaveEnd(this, false);
    // Cleared only after success, so a failed write is tried again by the next WriteData.
    m_changed = false;
}
