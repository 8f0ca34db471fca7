#pragma once

#include <QByteArray>

class QImage;

// The picture as a GIF file (giflib): its colours reduced to a palette of at
// most 256. Raises EReportError when giflib fails, std::bad_alloc when the
// memory runs out.
QByteArray GifImage(const QImage &image);
