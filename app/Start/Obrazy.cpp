/*
 * Draws the splash picture and the logo at any requested size with QPainter. Every length is a
 * fraction of the target rectangle, so the pictures scale with the requested size. RysujWagon,
 * shared by both pictures, draws a rail with a wagon body and two wheels.
 */
#include "Start/Obrazy.h"

#include "Start/AppTexts.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace {

const QColor KolorTla(10, 36, 106);
const QColor KolorSzyn(192, 192, 192);

// A wagon on two rails across the lower part of the rectangle.
void RysujWagon(QPainter &APainter, const QRectF &AObszar)
{
    // The rail sits 12% of the height above the bottom. For a height of 100, the rail is at
    // bottom-12, the body spans rail-45 to rail-12 and the wheels have radius 6 with centres at
    // rail-6. The wheels therefore touch both the body and the rail.
    const qreal szynaY = AObszar.bottom() - AObszar.height() * 0.12;
    // qMax keeps the rail at least one pixel thick in small pictures.
    APainter.setPen(QPen(KolorSzyn, qMax(1.0, AObszar.height() * 0.015)));
    APainter.drawLine(QPointF(AObszar.left(), szynaY), QPointF(AObszar.right(), szynaY));
    const QRectF pudlo(AObszar.left() + AObszar.width() * 0.2, szynaY - AObszar.height() * 0.45,
                       AObszar.width() * 0.6, AObszar.height() * 0.33);
    APainter.setPen(Qt::NoPen);
    APainter.setBrush(QColor(255, 251, 240));
    APainter.drawRoundedRect(pudlo, 4, 4);
    // The wheel radius scales with the area's height, not its width.
    const qreal promien = AObszar.height() * 0.06;
    APainter.setBrush(KolorSzyn);
    for (const qreal x : {pudlo.left() + pudlo.width() * 0.18, pudlo.right() - pudlo.width() * 0.18})
        APainter.drawEllipse(QPointF(x, szynaY - promien), promien, promien);
}

} // namespace

QPixmap ObrazPowitalny(const QSize &ARozmiar)
{
    QPixmap obraz(ARozmiar);
    QPainter painter(&obraz);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient tlo(0, 0, 0, ARozmiar.height());
    tlo.setColorAt(0, KolorTla);
    tlo.setColorAt(1, KolorTla.lighter(180));
    painter.fillRect(obraz.rect(), tlo);
    // The wagon takes the lower 55% of the picture; the title is centred in the upper half.
    RysujWagon(painter, QRectF(0, ARozmiar.height() * 0.45, ARozmiar.width(), ARozmiar.height() * 0.55));
    QFont czcionka = painter.font();
    // The title is a ninth of the height: 300 px gives 33 px type.
    czcionka.setPixelSize(ARozmiar.height() / 9);
    czcionka.setBold(true);
    painter.setFont(czcionka);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, ARozmiar.width(), ARozmiar.height() / 2), Qt::AlignCenter,
                     AppTexts::STytulProgramu);
    czcionka.setPixelSize(ARozmiar.height() / 20);
    czcionka.setBold(false);
    painter.setFont(czcionka);
    // The organisation's name is inset 12 px from the right edge and 6 px from the bottom.
    painter.drawText(obraz.rect().adjusted(0, 0, -12, -6), Qt::AlignRight | Qt::AlignBottom, AppTexts::SOrganizacja);
    return obraz;
}

QPixmap ObrazLogo(const QSize &ARozmiar)
{
    QPixmap obraz(ARozmiar);
    // The logo uses a flat background instead of the splash picture's gradient, with the wagon
    // filling the whole area.
    obraz.fill(KolorTla);
    QPainter painter(&obraz);
    painter.setRenderHint(QPainter::Antialiasing);
    RysujWagon(painter, QRectF(QPointF(0, 0), ARozmiar));
    return obraz;
}
