#pragma once

#include <QByteArray>

// Picture files made byte by byte, so that a test can have what no image
// writer makes: a picture of many pixels in a file of a few kilobytes, an
// icon whose header tells another size than the picture it holds, a real
// picture of an exact number of bytes.
namespace PictureFiles {

// A PNG of transparent pixels (8-bit RGBA), of as many bytes as it takes, or
// as the size when given: a chunk that readers pass over fills it up.
QByteArray TransparentPng(int width, int height, qint64 size = 0);

// An icon (ICO) of one picture whose directory entry tells the size given
// (1 to 256 pixels a side) and holds the PNG.
QByteArray IconHolding(const QByteArray &png, int toldWidth, int toldHeight);

} // namespace PictureFiles
