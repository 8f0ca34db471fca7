#pragma once

#include <QPixmap>
#include <QSize>

// The program's own pictures, drawn rather than shipped: the splash picture
// and the logo of the information dialog.
QPixmap ObrazPowitalny(const QSize &ARozmiar);
QPixmap ObrazLogo(const QSize &ARozmiar);
