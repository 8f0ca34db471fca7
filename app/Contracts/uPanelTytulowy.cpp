#include "Contracts/uPanelTytulowy.h"

#include <QLabel>
#include <QSplitter>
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
    m_uklad->addWidget(zawartosc, 1);
}

void TPanelTytulowy::SetWidth(int szerokosc)
{
    RozmiarWSplitterze(Qt::Horizontal, szerokosc);
}

void TPanelTytulowy::SetHeight(int wysokosc)
{
    RozmiarWSplitterze(Qt::Vertical, wysokosc);
}

void TPanelTytulowy::RozmiarWSplitterze(Qt::Orientation kierunek, int rozmiar)
{
    // A storage without a value gives the size the panel has.
    if (rozmiar == (kierunek == Qt::Horizontal ? width() : height()))
        return;
    auto *splitter = qobject_cast<QSplitter *>(parentWidget());
    if (!splitter || splitter->orientation() != kierunek) {
        if (kierunek == Qt::Horizontal)
            resize(rozmiar, height());
        else
            resize(width(), rozmiar);
        return;
    }
    QList<int> rozmiary = splitter->sizes();
    const int indeks = splitter->indexOf(this);
    int suma = 0;
    for (int r : rozmiary)
        suma += r;
    // Before the first layout the splitter has no sizes: the rest goes to the others.
    if (suma <= rozmiar)
        suma = rozmiar + 1;
    const int reszta = suma - rozmiar;
    for (int i = 0; i < rozmiary.size(); ++i)
        rozmiary[i] = i == indeks ? rozmiar : reszta / std::max<qsizetype>(1, rozmiary.size() - 1);
    splitter->setSizes(rozmiary);
}
