/*
 * Shows the station grid frame in a tool dialog with a status bar that counts the filtered
 * stations. The frame's Selected and Closed signals become accept and reject. While shown, the
 * dialog holds one normal screen-cursor level, and m_cursorPushed makes sure it is popped once, on
 * hide or on destruction. Key events of the child widgets that exist at construction are watched,
 * so the release of an Esc whose press reached one of them (other than the filter edit) rejects
 * the dialog.
 */
#include "Stations/uFStacjeWybor.h"

#include "Stations/StationsTexts.h"

#include "CoreGui/PmScreenCursor.h"
#include "Rtl/FormatUtils.h"
#include "Ui/Controls/PmControls.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int WorkAreaMargin = 10;

// The coordinate that keeps [value, value + size) inside [low, high - margin).
int Inside(int value, int size, int high)
{
    // Only the far edge is pulled in, never the near one. For example, with high 1280, value 700
    // and size 651, 1351 exceeds 1270, so the result is 1270 - 651 = 619; a value of 100 stays
    // 100.
    return value + size > high - WorkAreaMargin ? high - WorkAreaMargin - size : value;
}

} // namespace

TFStacjaWybor::TFStacjaWybor(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_frStacjeGrid(new TFrStacjeGrid(this)), m_statusBar(new QStatusBar(this))
{
    setWindowTitle(StationsTexts::SWyborStacji);
    setSizeGripEnabled(true);
    resize(651, 410);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_frStacjeGrid->setObjectName(QStringLiteral("FrStacjeGrid"));
    layout->addWidget(m_frStacjeGrid, 1);
    layout->addWidget(m_statusBar);
    m_frStacjeGrid->SetHelpContext(HelpContextWyboru);
    // Any data change in the frame, such as a refilter, rewrites the count.
    m_frStacjeGrid->SetOnDataChanged([this](TObject *) { StationsCountShow(); });
    connect(m_frStacjeGrid, &TFrStacjeGrid::Selected, this, &QDialog::accept);
    connect(m_frStacjeGrid, &TFrStacjeGrid::Closed, this, &QDialog::reject);
    // Only widgets present now, the grid frame's own children included, get the filter; widgets
    // created later are not watched.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

TFStacjaWybor::~TFStacjaWybor()
{
    // Covers destruction while still shown, when no hide event has popped the level.
    if (m_cursorPushed)
        PopScreenCursorLevel();
}

void TFStacjaWybor::StationsCountShow()
{
    const TWOTStationsList *list = m_frStacjeGrid->StationsList();
    // No attached list shows 0 stations.
    const int count = list ? list->FilteredCount() : 0;
    m_statusBar->showMessage(StationsTexts::SLiczbaStacji.arg(FormatFloat(QStringLiteral("###,##0"), count)));
}

void TFStacjaWybor::SetPosition(const QPoint &APoint)
{
    const QScreen *screen = QGuiApplication::screenAt(APoint);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Without any screen, a 1024×768 area at the origin is assumed.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize size = frameGeometry().size();
    // Only a negative x is replaced by the margin; y is passed through unchanged.
    const int x = APoint.x() < 0 ? WorkAreaMargin : APoint.x();
    move(Inside(x, size.width(), area.left() + area.width()), Inside(APoint.y(), size.height(), area.top() + area.height()));
}

// The window works with the normal cursor while its caller shows the busy one.
void TFStacjaWybor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ControlTrySetFocus(m_frStacjeGrid->SG());
    // The flag keeps a single push for each show and hide pair, even if show events repeat.
    if (!m_cursorPushed) {
        PushScreenCursorLevel(crDefault);
        m_cursorPushed = true;
    }
}

void TFStacjaWybor::hideEvent(QHideEvent *event)
{
    if (m_cursorPushed) {
        PopScreenCursorLevel();
        m_cursorPushed = false;
    }
    QDialog::hideEvent(event);
}

bool TFStacjaWybor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        // Esc in the filter edit clears the filter and leaves the window open.
        const int key = static_cast<QKeyEvent *>(event)->key();
        // The flag is recomputed on every press, so any other key in between cancels a pending
        // Enter or Esc.
        m_activeKeys = watched != m_frStacjeGrid->EFilter()
                      && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape);
    } else if (event->type() == QEvent::KeyRelease) {
        const auto *release = static_cast<QKeyEvent *>(event);
        // Auto-repeat releases are ignored, and a hidden window is not rejected twice.
        if (release->key() == Qt::Key_Escape && !release->isAutoRepeat() && m_activeKeys && isVisible()) {
            // Cleared before reject so that a second release cannot close the window again.
            m_activeKeys = false;
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
