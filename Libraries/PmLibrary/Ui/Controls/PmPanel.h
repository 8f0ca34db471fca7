#pragma once

#include "Core/PmClasses.h"
#include "Core/PmObjectFactory.h"
#include "Rtl/Collections.h"
#include "Rtl/Interfaces.h"
#include "Rtl/PublishedProperties.h"

#include <QFrame>
#include <QPointer>

#include <functional>

class QWidget;
class TPmPanel;

namespace PmPanelEnums {
Q_NAMESPACE
enum TAnchorHorizontal { ahLeft, ahCenter, ahRight };
Q_ENUM_NS(TAnchorHorizontal)
enum TAnchorVertical { avTop, avCenter, avBottom };
Q_ENUM_NS(TAnchorVertical)
} // namespace PmPanelEnums
using PmPanelEnums::ahCenter;
using PmPanelEnums::ahLeft;
using PmPanelEnums::ahRight;
using PmPanelEnums::avBottom;
using PmPanelEnums::avCenter;
using PmPanelEnums::avTop;
using PmPanelEnums::TAnchorHorizontal;
using PmPanelEnums::TAnchorVertical;

// The sizes of one layout pass: the panel's size at the capture, its size
// now, and the offsets that children lying left of or above the panel are
// scaled around.
struct TPmPanelScale
{
    int BaseWidth = 0;
    int BaseHeight = 0;
    int Width = 0;
    int Height = 0;
    int OffsetLeft = 0;
    int OffsetTop = 0;
};

// The settings and the captured geometry of one child of a TPmPanel,
// matched to the child by its name.
class TControlDataItem : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(bool MoveHorizontal READ MoveHorizontal WRITE SetMoveHorizontal)
    PM_DEFAULT(MoveHorizontal, "True")
    Q_PROPERTY(bool MoveVertical READ MoveVertical WRITE SetMoveVertical)
    PM_DEFAULT(MoveVertical, "True")
    Q_PROPERTY(PmPanelEnums::TAnchorHorizontal AnchorHorizontal READ AnchorHorizontal WRITE SetAnchorHorizontal)
    PM_DEFAULT(AnchorHorizontal, "ahLeft")
    Q_PROPERTY(PmPanelEnums::TAnchorVertical AnchorVertical READ AnchorVertical WRITE SetAnchorVertical)
    PM_DEFAULT(AnchorVertical, "avTop")
    Q_PROPERTY(QString ControlName READ ControlName WRITE SetControlName)
    Q_PROPERTY(bool ResizeOnHeight READ ResizeOnHeight WRITE SetResizeOnHeight)
    PM_DEFAULT(ResizeOnHeight, "True")
    Q_PROPERTY(bool ResizeOnWidth READ ResizeOnWidth WRITE SetResizeOnWidth)
    PM_DEFAULT(ResizeOnWidth, "True")
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    PM_DEFAULT(Tag, "0")
    Q_PROPERTY(bool ToRightSide READ ToRightSide WRITE SetToRightSide STORED false)

public:
    Q_INVOKABLE explicit TControlDataItem(QObject *collection = nullptr) : TCollectionItem(collection) {}

    bool MoveHorizontal() const { return m_moveHorizontal; }
    void SetMoveHorizontal(bool value) { m_moveHorizontal = value; }
    bool MoveVertical() const { return m_moveVertical; }
    void SetMoveVertical(bool value) { m_moveVertical = value; }
    TAnchorHorizontal AnchorHorizontal() const { return m_anchorHorizontal; }
    // Also sets ToRightSide to (value == ahRight).
    void SetAnchorHorizontal(TAnchorHorizontal value);
    TAnchorVertical AnchorVertical() const { return m_anchorVertical; }
    void SetAnchorVertical(TAnchorVertical value) { m_anchorVertical = value; }
    QString ControlName() const { return m_controlName; }
    void SetControlName(const QString &name) { m_controlName = name; }
    bool ResizeOnHeight() const { return m_resizeOnHeight; }
    void SetResizeOnHeight(bool value) { m_resizeOnHeight = value; }
    bool ResizeOnWidth() const { return m_resizeOnWidth; }
    void SetResizeOnWidth(bool value) { m_resizeOnWidth = value; }
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    bool ToRightSide() const { return m_toRightSide; }
    // True also sets AnchorHorizontal to ahRight.
    void SetToRightSide(bool value);

    // The child, not owned; nullptr once it is freed.
    QWidget *Control() const { return m_control; }
    void SetControl(QWidget *control) { m_control = control; }
    bool ControlRead() const { return m_controlRead; }
    void SetControlRead(bool value) { m_controlRead = value; }
    // The captured geometry: left, top, right edge, bottom edge.
    int PosX() const { return m_posX; }
    int PosY() const { return m_posY; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetGeometry(const QRect &geometry);

    // Where the layout pass puts the child: scaled and anchored as the
    // settings say; autoSize and the child's current size decide the sizes
    // that are not scaled.
    QRect BoundsFor(const TPmPanelScale &scale, bool autoSize, const QSize &current) const;
    // Where the child goes without being resized (after a font change).
    QPoint PositionFor(const TPmPanelScale &scale, const QSize &current) const;

    // With a child its class name and its name (filling a blank
    // ControlName), without one "Control" and the index in four digits.
    QString DisplayName() const override;

protected:
    // Another entry gets every setting, not the geometry.
    void AssignTo(TPersistent *dest) const override;

private:
    bool m_moveHorizontal = true;
    bool m_moveVertical = true;
    TAnchorHorizontal m_anchorHorizontal = ahLeft;
    TAnchorVertical m_anchorVertical = avTop;
    QPointer<QWidget> m_control;
    mutable QString m_controlName;
    bool m_controlRead = false;
    bool m_resizeOnHeight = true;
    int m_width = 0;
    bool m_resizeOnWidth = true;
    int m_tag = 0;
    bool m_toRightSide = false;
    int m_height = 0;
    int m_posX = 0;
    int m_posY = 0;
};

class TControlDataItems : public TOwnedCollection
{
    Q_OBJECT

public:
    explicit TControlDataItems(TPmPanel *panel);

    TControlDataItem *ControlData(int index) const { return static_cast<TControlDataItem *>(Items(index)); }
    bool IndexValid(int index) const { return index >= 0 && index < Count(); }
    int GetUpdateCount() const { return UpdateCount(); }

    TControlDataItem *Add(const QString &controlName);
    // By name, exactly, the last entry first; nullptr when none.
    TControlDataItem *Find(const QString &controlName) const;
    TControlDataItem *Find(const QWidget *control) const;
    // The entry named like the control, else a new one for it.
    TControlDataItem *FindOrAdd(QWidget *control);
    // The smallest captured left and top, never above 0.
    QPoint ComputeOffsets() const;
    void NilControls();
    // Orders the entries by display name, ignoring case.
    void Sort();
};

// Whether a control sizes itself; each rule may change the flag it gets.
class IPmControlAutoSizeInfo : public virtual IInterface
{
public:
    virtual void IsAutoSize(QWidget *control, bool &autoSize) = 0;
};
Q_DECLARE_INTERFACE(IPmControlAutoSizeInfo, "{1FE086BE-A334-4291-8A85-9DEDECE36AA1}")

class IPmControlAutoSizeInfoGroup : public virtual IPmControlAutoSizeInfo
{
public:
    virtual void Add(const IntfPtr<IPmControlAutoSizeInfo> &item) = 0;
};
Q_DECLARE_INTERFACE(IPmControlAutoSizeInfoGroup, "{6E853485-0356-4C93-8045-6FCF689A177A}")

// A handler that stands for an ordered group of handlers of its kind.
class IPmHandlersGroup : public virtual IInterface
{
public:
    // Appends a handler; one of another kind is ignored.
    virtual void AddHandler(const IntfPtr<IInterface> &handler) = 0;
};
Q_DECLARE_INTERFACE(IPmHandlersGroup, "{2D7A5C19-84E3-4B0F-A6D2-3E9B1C7F5A48}")

class TPmHandlersGroupBase : public TInterfacedObject, public IPmHandlersGroup
{
    Q_OBJECT
    Q_INTERFACES(IPmHandlersGroup)
};

// A group of handlers of the interface T, in the order they were added.
template <class T>
class TPmGenericGroupBase : public TPmHandlersGroupBase
{
public:
    const QList<IntfPtr<T>> &Items() const { return m_items; }
    void AddItem(const IntfPtr<T> &item) { m_items.append(item); }
    void AddHandler(const IntfPtr<IInterface> &handler) override
    {
        IntfPtr<T> item;
        if (Supports(handler, item))
            AddItem(item);
    }

    // Adds a handler where one may already be: with none it becomes the
    // handler; a group takes it as its last member; another handler is
    // replaced by a new TGroup holding it and then the new one.
    template <class TGroup>
    static void AddHandlerItem(IntfPtr<T> &current, const IntfPtr<T> &handler)
    {
        IntfPtr<IPmHandlersGroup> group;
        if (!current) {
            current = handler;
        } else if (Supports(current, group)) {
            group->AddHandler(IntfPtr<IInterface>(handler.get()));
        } else {
            auto *created = new TGroup;
            const IntfPtr<T> replacement(created);
            created->AddItem(current);
            created->AddItem(handler);
            current = replacement;
        }
    }

private:
    QList<IntfPtr<T>> m_items;
};

// Passes the flag through every member in order.
class TPmPanelControlAutoSizeInfoGroup : public TPmGenericGroupBase<IPmControlAutoSizeInfo>,
                                         public IPmControlAutoSizeInfoGroup
{
    Q_OBJECT
    Q_INTERFACES(IPmControlAutoSizeInfo IPmControlAutoSizeInfoGroup)

public:
    void IsAutoSize(QWidget *control, bool &autoSize) override;
    void Add(const IntfPtr<IPmControlAutoSizeInfo> &item) override { AddItem(item); }
};

// The process-wide group, made on first use.
IntfPtr<IPmControlAutoSizeInfoGroup> PmPanelControlAutoSizeInfoGroup();

// Offers the process-wide group through the service registry.
class TPmPanelFactoriesPreparator : public TPmFactoriesPreparator
{
    Q_OBJECT

public:
    void Prepare() override;
};

// A panel that keeps the relative places and sizes of its children when it
// is resized. With Active set it captures every child's geometry at its
// current size (the base size) and, whenever its size changes, places each
// child proportionally as the child's entry in ControlsData says. A child
// added or removed later is captured anew before the next layout, at the
// size its siblings were placed for.
//
// A child sizes itself when it has a true "AutoSize" property, as the
// process-wide auto-size group and OnControlIsAutoSize may decide
// otherwise.
class TPmPanel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    PM_DEFAULT(Active, "False")
    Q_PROPERTY(TControlDataItems *ControlsData READ ControlsData WRITE SetControlsData)
    Q_PROPERTY(int Width READ Width WRITE SetWidth STORED false)
    Q_PROPERTY(int Height READ Height WRITE SetHeight STORED false)

public:
    using TControlIsAutoSize = std::function<void(TPmPanel *sender, QWidget *control, bool &autoSize)>;

    explicit TPmPanel(QWidget *parent = nullptr);
    ~TPmPanel() override;

    bool Active() const { return m_active; }
    // Then a capture.
    void SetActive(bool value);
    bool IsActive() const { return m_active; }
    TControlDataItems *ControlsData() const { return m_controlsData; }
    void SetControlsData(const TControlDataItems *value) { m_controlsData->Assign(value); }
    int BaseWidth() const { return m_baseWidth; }
    int BaseHeight() const { return m_baseHeight; }
    // The panel's size, as a form's storage keeps it; inside a splitter
    // setting it moves the splitter's handle.
    int Width() const { return width(); }
    void SetWidth(int width);
    int Height() const { return height(); }
    void SetHeight(int height);
    // While disabled, size changes of the panel do not move its children.
    IPmLockCounter *ControlsCanChange() const { return m_controlsCanChange.get(); }

    // Captures the children's geometry at the current size.
    void ReadControlsData();
    // The control's entry takes its current geometry; ERangeError
    // "Nie znaleziono kontrolki o nazwie: %s" when it has none.
    void ChangeControlData(QWidget *control);
    // Moves the control here from its panel (its current parent when
    // nullptr), taking its entry's settings along, then captures.
    void MoveControlFrom(QWidget *control, TPmPanel *from);
    // Gives the font to the children whose entry has the tag.
    void SetFontTag(const QFont &font, int tag);
    // Focuses the first child in tab order that takes the focus.
    void SetFocus();

    TControlIsAutoSize OnControlIsAutoSize;

protected:
    // Whether the control sizes itself.
    virtual bool IsControlAutoSize(QWidget *control);

    void resizeEvent(QResizeEvent *event) override;
    void childEvent(QChildEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void CaptureAt(const QSize &base);
    void LayoutPass();
    void PlaceWithoutResizing();
    TPmPanelScale ScaleNow() const;
    bool SomeEntryLostControl() const;

    TControlDataItems *m_controlsData;
    IntfPtr<IPmLockCounter> m_controlsCanChange;
    bool m_active = false;
    bool m_capturePending = false;
    int m_baseWidth = 0;
    int m_baseHeight = 0;
};

// Start-up of the panel unit: the auto-size group in the service registry.
void PmPanelInitialize();
void PmPanelFinalize();
