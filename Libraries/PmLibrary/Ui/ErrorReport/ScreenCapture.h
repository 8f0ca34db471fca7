#pragma once

#include <QImage>
#include <QString>

// The whole primary screen, from its top-left corner, screen width by screen
// height; a null image when there is no screen.
QImage GrabPrimaryScreen();

// Write the image to the file, whole or not at all; EFCreateError "Nie można
// utworzyć pliku: ..." when the image cannot be encoded or written.
// JPEG quality runs from 1 to 100.
void SaveImageAsJpeg(const QImage &image, const QString &fileName, int quality);
void SaveImageAsPng(const QImage &image, const QString &fileName);
