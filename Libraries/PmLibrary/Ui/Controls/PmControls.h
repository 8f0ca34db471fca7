#pragma once

#include "Core/PmDelegates.h"
#include "Rtl/Interfaces.h"

#include <QFontMetrics>
#include <QPointer>
#include <QString>

#include <optional>

class QGroupBox;
class QListWidget;
class QModelIndex;
class QPainter;
class QRect;
class QStatusBar;
class QStyleOptionViewItem;
class QWidget;

// Walks from a control up through its parents. A form docked into another
// control is that control's child, so the walk goes on with the dock site.
class IControlParentsEnumerator : public virtual IInterface
{
public:
    virtual QWidget *GetCurrent() const = 0;
    virtual IntfPtr<IControlParentsEnumerator> GetEnumerator() = 0;
    virtual bool MoveNext() = 0;
};
Q_DECLARE_INTERFACE(IControlParentsEnumerator, "{90F0EEB9-A345-42D8-AF7F-0BBDA6317395}")

class TControlParentsEnumerator : public TInterfacedObject, public IControlParentsEnumerator
{
    Q_OBJECT
    Q_INTERFACES(IControlParentsEnumerator)

public:
    explicit TControlParentsEnumerator(QWidget *control) : m_start(control) {}

    QWidget *GetCurrent() const override { return m_current; }
    IntfPtr<IControlParentsEnumerator> GetEnumerator() override { return this; }
    // The first step yields the control itself, each further one its parent.
    bool MoveNext() override;

private:
    QPointer<QWidget> m_start;
    QPointer<QWidget> m_current;
    bool m_started = false;
};

// A delegate for key-up and key-down events: the key (set it to 0 to
// swallow it) and the modifiers held.
class TPmDelegateKeyUpDown : public TPmDelegate
{
    Q_OBJECT

public:
    explicit TPmDelegateKeyUpDown(QObject *owner = nullptr) : TPmDelegate(owner) {}

    virtual void Execute(QObject *sender, int &key, Qt::KeyboardModifiers shift) = 0;
};

// Focuses the control when it can take the focus (enabled, shown and
// focusable); whether it did.
bool ControlTrySetFocus(QWidget *control);
// With the service flag the program's focus service would focus the
// control; no such service exists here, so the answer is false.
bool ControlSetFocus(QWidget *control, bool useService);
// Focuses the control when it can, then its first descendant in tab order
// that takes the focus by tab; whether a descendant got it.
bool FocusFirstControl(QWidget *control);
// Moves the focus within the container to the next (or previous) control in
// tab order after the focused one, wrapping around; with tabStopsOnly only
// controls that take the focus by tab count. Whether a control got it.
bool ControlSelectNext(QWidget *container, bool forward, bool tabStopsOnly);
// The control and all its parents are shown (respectively enabled).
bool ControlVisibleWithParents(const QWidget *control);
bool ControlEnabledWithParents(const QWidget *control);
// Docks the control (a form included) into the site, filling its client
// area, and shows or hides it.
void ControlDockClient(QWidget *control, QWidget *dockSite, bool visible);
// Gives the control a width (horizontal) or height (vertical): inside a
// splitter of that orientation by moving the splitter's handles, the other
// parts sharing what is left as they shared it before, and the control keeps
// that size when the splitter is resized; elsewhere by resizing it. A size
// the control has already changes nothing, so that a store without a value
// keeps it.
void ControlSetExtent(QWidget *control, Qt::Orientation orientation, int size);
// Places the form over the middle of the application's main window (the
// visible main window), or of its screen when there is none.
void FormCenterOnMainForm(QWidget *form);
// A form: a dialog, a main window or any top-level window.
bool IsForm(const QWidget *widget);
// The nearest form among the control's parents; forms docked into another
// control are passed over unless includeDocked.
QWidget *ControlParentForm(const QWidget *control, bool includeDocked = false);
// The help context of a control, kept as its "HelpContext" property.
int ControlOwnHelpContext(const QWidget *control);
void SetControlHelpContext(QWidget *control, int context);
// The control's help context, else the first positive one of its parents.
int ControlHelpContext(QWidget *control);
// Optionally gives the box's children fonts of their own (so they stop
// following the box's), then makes the box's font bold.
void GroupBoxFontBold(QGroupBox *box, bool detachChildren);
// Owner-draw of a list or combo item: fills the item's rectangle and draws
// its text (or the text given) 2 pixels from the left, vertically centred.
void ListDrawItemCenter(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                        const std::optional<QString> &text = std::nullopt);
// The 1-based position of the current item among the selected items of a
// multi-select list; -1 when the current item is not selected.
int ListBoxFocusedSelectedPosition(const QListWidget *list);
// Makes the n-th (1-based) selected item the current one, keeping the
// selection.
void ListBoxFocusSelected(QListWidget *list, int position);
// True when the selected items form one unbroken run, or none is selected.
bool ListBoxSelectionContiguous(const QListWidget *list);
// The screen y coordinate of a y position inside the control.
int ControlScreenY(const QWidget *control, int y);
// Shortens the text with an end ellipsis to fit the width less the margin
// on both sides; no room at all leaves it empty.
void TextEllipsisFit(const QFontMetrics &metrics, QString &text, int width, int margin);
// The height word-wrapped text needs in the width less the margin on both
// sides (tabs expanded).
int TextWrappedHeight(const QFontMetrics &metrics, const QString &text, int width, int margin,
                      Qt::Alignment alignment);
// Draws the caption 2 pixels from the left and the value in bold right after
// it, both vertically centred on the taller of the two; the width used.
int DrawCaptionBoldValue(QPainter *painter, const QRect &rect, const QString &caption, const QString &value);
// A status bar's panels are its widgets in the order shown. Gives panel
// `index` the client width the other panels leave (nothing for an invalid
// index).
void StatusPanelFillWidth(QStatusBar *statusBar, int index);
