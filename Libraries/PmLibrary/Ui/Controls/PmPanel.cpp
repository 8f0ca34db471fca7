/*
 * Keeps a frame's direct children in proportion as the frame is resized. A capture records each
 * child's geometry into an entry matched by object name and remembers the frame's size as the
 * base. Each later resize scales every entry from the base to the current size and applies its
 * move, resize and anchor settings. Adding or removing a child, or a child being freed, forces a
 * fresh capture before the next layout. A font change moves the children without resizing them and
 * then recaptures.
 */
#include "Ui/Controls/PmPanel.h"

#include "Rtl/Exceptions.h"
#include "Ui/Controls/PmControls.h"
#include "Ui/PmUiTexts.h"

#include <QChildEvent>
#include <QResizeEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// v + 0.5 truncated toward zero.
int Rounded(double value)
{
    return int(std::trunc(value + 0.5));
}

// Maps a captured value from the base size to the current one: value 100 with base 200 and size
// 300 gives 30000 / 200 = 150. baseSize must be nonzero, which the panel checks before any pass.
int Scaled(int value, int size, int baseSize)
{
    return Rounded(double(size) * value / baseSize);
}

// A captured position moved with the panel's size; one left of (or above)
// the panel is scaled around the offset.
int ScaledPosition(int position, int size, int baseSize, int offset)
{
    if (position >= 0)
        return Scaled(position, size, baseSize);
    // Example: position -10, offset 20, base 200, size 300: Scaled(10) is 15, minus 20 gives -5,
    // where scaling -10 directly would give -15.
    return Scaled(offset + position, size, baseSize) - offset;
}

IntfPtr<IPmControlAutoSizeInfoGroup> &AutoSizeGroup()
{
    // Built empty on the first call; PmPanelFinalize resets it, and a later call then builds a new
    // group.
    static IntfPtr<IPmControlAutoSizeInfoGroup> group;
    return group;
}

} // namespace

void TControlDataItem::SetAnchorHorizontal(TAnchorHorizontal value)
{
    m_anchorHorizontal = value;
    m_toRightSide = value == ahRight;
}

void TControlDataItem::SetToRightSide(bool value)
{
    m_toRightSide = value;
    if (value)
        m_anchorHorizontal = ahRight;
}

void TControlDataItem::SetGeometry(const QRect &geometry)
{
    m_posX = geometry.x();
    m_posY = geometry.y();
    // Edges are stored, not extents: QRect(10, 20, 30, 40) keeps 40 as the width field and 60 as
    // the height field, so right and bottom edges scale like positions.
    m_width = geometry.x() + geometry.width();
    m_height = geometry.y() + geometry.height();
}

QRect TControlDataItem::BoundsFor(const TPmPanelScale &scale, bool autoSize, const QSize &current) const
{
    // A child that does not move keeps its captured left and top.
    int x = m_moveHorizontal ? ScaledPosition(m_posX, scale.Width, scale.BaseWidth, scale.OffsetLeft) : m_posX;
    int y = m_moveVertical ? ScaledPosition(m_posY, scale.Height, scale.BaseHeight, scale.OffsetTop) : m_posY;

    const int bottom = Scaled(m_height, scale.Height, scale.BaseHeight);
    const int heightSpan = bottom - y;
    // The scaled span when resizing, else the child's current height when it sizes itself, else
    // the captured height.
    const int h = m_resizeOnHeight ? heightSpan : autoSize ? current.height() : m_height - m_posY;
    // Centring uses the current height; bottom anchoring pins the scaled bottom edge. Example: top
    // 10 and bottom 50 at base 200, now 300, no resize: y is 15, bottom 75, h 40, and avBottom
    // gives y 35.
    if (m_anchorVertical == avCenter)
        y += (heightSpan - current.height()) / 2;
    else if (m_anchorVertical == avBottom)
        y = bottom - h;

    const int right = Scaled(m_width, scale.Width, scale.BaseWidth);
    const int widthSpan = right - x;
    // Width takes the same three cases, and the horizontal anchor works against the scaled right
    // edge.
    const int w = m_resizeOnWidth ? widthSpan : autoSize ? current.width() : m_width - m_posX;
    if (m_anchorHorizontal == ahCenter)
        x += (widthSpan - current.width()) / 2;
    else if (m_anchorHorizontal == ahRight)
        x = right - w;
    return QRect(x, y, w, h);
}

QPoint TControlDataItem::PositionFor(const TPmPanelScale &scale, const QSize &current) const
{
    // Unlike BoundsFor, both corners scale whatever the move flags say and without the offset for
    // negative positions; the current size is kept and only the anchors use it.
    int x = Scaled(m_posX, scale.Width, scale.BaseWidth);
    int y = Scaled(m_posY, scale.Height, scale.BaseHeight);
    const int bottom = Scaled(m_height, scale.Height, scale.BaseHeight);
    const int right = Scaled(m_width, scale.Width, scale.BaseWidth);
    if (m_anchorVertical == avCenter)
        y += (bottom - y - current.height()) / 2;
    else if (m_anchorVertical == avBottom)
        y = bottom - current.height();
    if (m_anchorHorizontal == ahCenter)
        x += (right - x - current.width()) / 2;
    else if (m_anchorHorizontal == ahRight)
        x = right - current.width();
    return QPoint(x, y);
}

QString TControlDataItem::DisplayName() const
{
    // Example: index 7 is shown as 0007.
    if (!m_control)
        return PmUiTexts::SControlDataDisplayName.arg(Index(), 4, 10, QLatin1Char('0'));
    // A blank name is filled from the child here, which is why m_controlName is mutable.
    if (m_controlName.trimmed().isEmpty())
        m_controlName = m_control->objectName();
    return QStringLiteral("%1 - %2").arg(QString::fromLatin1(m_control->metaObject()->className()),
                                         m_control->objectName());
}

void TControlDataItem::AssignTo(TPersistent *dest) const
{
    auto *target = qobject_cast<TControlDataItem *>(dest);
    if (!target) {
        TCollectionItem::AssignTo(dest);
        return;
    }
    target->SetAnchorHorizontal(m_anchorHorizontal);
    target->SetAnchorVertical(m_anchorVertical);
    target->SetControlName(m_controlName);
    target->SetMoveHorizontal(m_moveHorizontal);
    target->SetMoveVertical(m_moveVertical);
    target->SetResizeOnHeight(m_resizeOnHeight);
    target->SetResizeOnWidth(m_resizeOnWidth);
    target->SetTag(m_tag);
    // Last, because SetAnchorHorizontal above overwrote ToRightSide; this restores the source's
    // value.
    target->SetToRightSide(m_toRightSide);
}

TControlDataItems::TControlDataItems(TPmPanel *panel)
    : TOwnedCollection(panel, &TControlDataItem::staticMetaObject)
{
}

TControlDataItem *TControlDataItems::Add(const QString &controlName)
{
    auto *item = static_cast<TControlDataItem *>(TCollection::Add());
    item->SetControlName(controlName);
    return item;
}

TControlDataItem *TControlDataItems::Find(const QString &controlName) const
{
    // From the end, so with duplicate names the entry with the highest index is returned.
    for (int i = Count() - 1; i >= 0; --i) {
        if (ControlData(i)->ControlName() == controlName)
            return ControlData(i);
    }
    return nullptr;
}

TControlDataItem *TControlDataItems::Find(const QWidget *control) const
{
    for (int i = Count() - 1; i >= 0; --i) {
        if (ControlData(i)->Control() == control)
            return ControlData(i);
    }
    return nullptr;
}

TControlDataItem *TControlDataItems::FindOrAdd(QWidget *control)
{
    // Matches by object name, not pointer, so a new widget with an old name takes over that entry;
    // only a new entry is bound here.
    if (TControlDataItem *item = Find(control->objectName()))
        return item;
    TControlDataItem *item = Add(control->objectName());
    item->SetControl(control);
    return item;
}

QPoint TControlDataItems::ComputeOffsets() const
{
    QPoint offsets;
    // Starts from (0, 0), so an empty collection or children at non-negative positions give no
    // offset.
    for (int i = 0; i < Count(); ++i) {
        offsets.setX(qMin(offsets.x(), ControlData(i)->PosX()));
        offsets.setY(qMin(offsets.y(), ControlData(i)->PosY()));
    }
    return offsets;
}

void TControlDataItems::NilControls()
{
    for (int i = 0; i < Count(); ++i)
        ControlData(i)->SetControl(nullptr);
}

void TControlDataItems::Sort()
{
    QList<TControlDataItem *> items;
    for (int i = 0; i < Count(); ++i)
        items.append(ControlData(i));
    // Stable, so entries with names that compare equal keep their order; DisplayName may fill
    // blank names while comparing.
    std::stable_sort(items.begin(), items.end(), [](const TControlDataItem *a, const TControlDataItem *b) {
        return a->DisplayName().compare(b->DisplayName(), Qt::CaseInsensitive) < 0;
    });
    for (int i = 0; i < int(items.size()); ++i)
        items[i]->SetIndex(i);
}

void TPmPanelControlAutoSizeInfoGroup::IsAutoSize(QWidget *control, bool &autoSize)
{
    // Each rule sees the flag left by the one before, so the last to change it decides; with no
    // rules it stays as given.
    for (const IntfPtr<IPmControlAutoSizeInfo> &item : Items())
        item->IsAutoSize(control, autoSize);
}

IntfPtr<IPmControlAutoSizeInfoGroup> PmPanelControlAutoSizeInfoGroup()
{
    IntfPtr<IPmControlAutoSizeInfoGroup> &group = AutoSizeGroup();
    if (!group)
        group = new TPmPanelControlAutoSizeInfoGroup;
    return group;
}

void TPmPanelFactoriesPreparator::Prepare()
{
    Factories().Add(
        new TPmMethodFactory<IPmControlAutoSizeInfoGroup>([](QObject *) { return PmPanelControlAutoSizeInfoGroup(); }));
}

TPmPanel::TPmPanel(QWidget *parent)
    : QFrame(parent)
    , m_controlsData(new TControlDataItems(this))
    , m_controlsCanChange(new TPmLockCounter)
{
}

TPmPanel::~TPmPanel()
{
    delete m_controlsData;
}

void TPmPanel::SetWidth(int width)
{
    ControlSetExtent(this, Qt::Horizontal, width);
}

void TPmPanel::SetHeight(int height)
{
    ControlSetExtent(this, Qt::Vertical, height);
}

void TPmPanel::SetActive(bool value)
{
    m_active = value;
    // Turning Active off makes the capture return at once, keeping the old entries and base.
    ReadControlsData();
}

void TPmPanel::ReadControlsData()
{
    CaptureAt(size());
}

void TPmPanel::CaptureAt(const QSize &base)
{
    // With no capture at a zero size, a later Scaled never divides by zero.
    if (!m_active || base.width() == 0 || base.height() == 0)
        return;
    m_capturePending = false;
    for (int i = 0; i < m_controlsData->Count(); ++i)
        m_controlsData->ControlData(i)->SetControlRead(false);
    const QList<QWidget *> children = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // Children are walked backwards, so when two share a name the one earlier in child order is
    // handled last and its geometry wins.
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        if ((*child)->isWindow())
            continue;
        TControlDataItem *item = m_controlsData->FindOrAdd(*child);
        // Rebinds a found entry too, which may have lost its child or be taken over by another
        // widget.
        item->SetControl(*child);
        item->SetGeometry((*child)->geometry());
        item->SetControlRead(true);
    }
    // Deleting from the end keeps the indexes still to be checked valid.
    for (int i = m_controlsData->Count() - 1; i >= 0; --i) {
        if (!m_controlsData->ControlData(i)->ControlRead())
            m_controlsData->Delete(i);
    }
    m_controlsData->Sort();
    // The geometry is recorded as it stands, so the base must be the size the children were placed
    // for.
    m_baseWidth = base.width();
    m_baseHeight = base.height();
}

void TPmPanel::ChangeControlData(QWidget *control)
{
    TControlDataItem *item = m_controlsData->Find(control->objectName());
    if (!item)
        throw ERangeError(PmUiTexts::SControlNotFound.arg(control->objectName()));
    item->SetGeometry(control->geometry());
}

void TPmPanel::MoveControlFrom(QWidget *control, TPmPanel *from)
{
    if (!from)
        from = qobject_cast<TPmPanel *>(control->parentWidget());
    // Without a source panel the control is neither moved nor given an entry.
    if (!from)
        return;
    if (const TControlDataItem *source = from->ControlsData()->Find(control))
        m_controlsData->FindOrAdd(control)->Assign(source);
    const bool shown = !control->isHidden();
    // Reparenting hides a widget in Qt, so its visibility before the move is restored.
    control->setParent(this);
    control->setVisible(shown);
    ReadControlsData();
}

void TPmPanel::SetFontTag(const QFont &font, int tag)
{
    for (int i = 0; i < m_controlsData->Count(); ++i) {
        const TControlDataItem *item = m_controlsData->ControlData(i);
        if (item->Tag() == tag && item->Control())
            item->Control()->setFont(font);
    }
}

void TPmPanel::SetFocus()
{
    // Walks the focus chain from the panel back round to itself, trying only direct children.
    for (QWidget *w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if (w->parentWidget() == this && ControlTrySetFocus(w))
            return;
    }
}

bool TPmPanel::IsControlAutoSize(QWidget *control)
{
    // A missing property gives false; the shared rules and then the callback may each override it.
    bool autoSize = control->property("AutoSize").toBool();
    PmPanelControlAutoSizeInfoGroup()->IsAutoSize(control, autoSize);
    if (OnControlIsAutoSize)
        OnControlIsAutoSize(this, control, autoSize);
    return autoSize;
}

void TPmPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // While inactive or while ControlsCanChange is disabled, resizes leave the children and the
    // base alone.
    if (!m_active || m_controlsCanChange->Disabled())
        return;
    if (m_capturePending || SomeEntryLostControl())
        CaptureAt(event->oldSize().isValid() ? event->oldSize() : size());
    LayoutPass();
}

void TPmPanel::childEvent(QChildEvent *event)
{
    QFrame::childEvent(event);
    // Any QObject child added or removed makes the next resize capture again first.
    if (event->added() || event->removed())
        m_capturePending = true;
}

void TPmPanel::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() != QEvent::FontChange || m_baseWidth == 0 || m_baseHeight == 0)
        return;
    // Children keep their new sizes and only move, then the capture at this size makes the next
    // resize start from them.
    PlaceWithoutResizing();
    ReadControlsData();
}

TPmPanelScale TPmPanel::ScaleNow() const
{
    const QPoint offsets = m_controlsData->ComputeOffsets();
    // Offsets are twice the most negative captured left and top: a leftmost child at -10 gives
    // OffsetLeft 20.
    return {m_baseWidth, m_baseHeight, width(), height(), 2 * std::abs(offsets.x()), 2 * std::abs(offsets.y())};
}

void TPmPanel::LayoutPass()
{
    if (m_baseWidth == 0 || m_baseHeight == 0)
        return;
    const TPmPanelScale scale = ScaleNow();
    for (int i = m_controlsData->Count() - 1; i >= 0; --i) {
        const TControlDataItem *item = m_controlsData->ControlData(i);
        if (QWidget *control = item->Control())
            control->setGeometry(item->BoundsFor(scale, IsControlAutoSize(control), control->size()));
    }
}

void TPmPanel::PlaceWithoutResizing()
{
    const TPmPanelScale scale = ScaleNow();
    for (int i = 0; i < m_controlsData->Count(); ++i) {
        const TControlDataItem *item = m_controlsData->ControlData(i);
        if (QWidget *control = item->Control())
            control->move(item->PositionFor(scale, control->size()));
    }
}

bool TPmPanel::SomeEntryLostControl() const
{
    for (int i = m_controlsData->Count() - 1; i >= 0; --i) {
        if (!m_controlsData->ControlData(i)->Control())
            return true;
    }
    return false;
}

void PmPanelInitialize()
{
    TPmFactoriesPreparator::PrepareFactories<TPmPanelFactoriesPreparator>();
}

void PmPanelFinalize()
{
    TPmFactoriesPreparator::UnprepareFactories<TPmPanelFactoriesPreparator>();
    AutoSizeGroup().reset();
}
