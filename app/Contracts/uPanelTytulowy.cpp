/*
 * A framed panel that stacks a caption label above content widgets in a vertical layout without
 * margins. The caption gets a bold 13-pixel font, white text on a dark fill and small inner
 * margins. The width and height setters go through ControlSetExtent.
 */
#include "Contracts/uPanelTytulowy.h"

#include "Ui/Controls/PmControls.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int WysokoscLiterTytulu = 13;
const QColor TloTytulu(0x1F, 0x3A, 0x68);

} // namespace

TPanelTytulowy::TPanelTytulowy(const QString &nazwa, const QString &tytul, QWidget *parent)
    : QFrame(parent)
    , m_lblTytul(new QLabel(tytul, this))
    , m_uklad(new QVBoxLayout(this))
{
    setObjectName(nazwa);
    m_lblTytul->setObjectName(QStringLiteral("lblTytul"));
    QFont litery = m_lblTytul->font();
    litery.setBold(true);
    litery.setPixelSize(WysokoscLiterTytulu);
    m_lblTytul->setFont(litery);
    // Without autofill, the label would not paint the Window colour from its palette behind the
    // text.
    m_lblTytul->setAutoFillBackground(true);
    QPalette kolory = m_lblTytul->palette();
    kolory.setColor(QPalette::Window, TloTytulu);
    kolory.setColor(QPalette::WindowText, Qt::white);
    m_lblTytul->setPalette(kolory);
    m_lblTytul->setContentsMargins(6, 3, 6, 3);
    m_uklad->setContentsMargins(0, 0, 0, 0);
    m_uklad->setSpacing(2);
    m_uklad->addWidget(m_lblTytul);
}

void TPanelTytulowy::ZawartoscDodaj(QWidget *zawartosc)
{
    // A stretch of 1 gives the content the height that is left over, while the caption keeps its
    // own height.
    m_uklad->addWidget(zawartosc, 1);
}

void TPanelTytulowy::SetWidth(int szerokosc)
{
    ControlSetExtent(this, Qt::Horizontal, szerokosc);
}

void TPanelTytulowy::SetHeight(int wysokosc)
{
    ControlSetExtent(this, Qt::Vertical, wysokosc);
}
