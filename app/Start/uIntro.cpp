/*
 * Shows the splash picture in a frameless 561 by 351 window centred on the primary screen. The
 * window deletes itself when closed, and the guarded pointer Intro then reads null.
 */
#include "Start/uIntro.h"

#include "Start/Obrazy.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

QPointer<TIntro> Intro;

namespace {

const QSize RozmiarIntro(561, 351);

} // namespace

TIntro::TIntro(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Intro"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(RozmiarIntro);
    auto *obraz = new QLabel(this);
    obraz->setPixmap(ObrazPowitalny(RozmiarIntro));
    obraz->setGeometry(rect());
    if (const QScreen *ekran = QGuiApplication::primaryScreen())
        move(ekran->geometry().center() - rect().center());
}
