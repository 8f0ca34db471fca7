/*
 * Encodes a QImage as a GIF in memory with giflib. The picture is turned into 8-bit indexed
 * colour, its colour table becomes a giflib colour map padded to a power of two, and each scan
 * line goes to giflib, whose output callback appends the encoded bytes to a QByteArray. Errors
 * from giflib become EReportError, or std::bad_alloc when giflib reports lack of memory. Deleters
 * on unique_ptrs close the GIF file and free the colour map when any step throws.
 */
#include "Report/ReportGif.h"

#include "Report/ReportError.h"
#include "Report/ReportTexts.h"

#include <QImage>

#include <gif_lib.h>

#include <memory>
#include <new>
#include <vector>

namespace {

// Output callback given to EGifOpen: UserData is the QByteArray passed there, and returning length
// tells giflib that every byte was taken.
int appendGifBytes(GifFileType *gif, const GifByteType *bytes, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(bytes), length);
    return length;
}

[[noreturn]] void gifFailed(int error)
{
    if (error == E_GIF_ERR_NOT_ENOUGH_MEM)
        throw std::bad_alloc();
    throw EReportError(ReportTexts::SGifError.arg(QString::fromLatin1(GifErrorString(error))));
}

struct GifCloser
{
    void operator()(GifFileType *gif) const
    {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

struct ColorMapFree
{
    void operator()(ColorMapObject *map) const { GifFreeMapObject(map); }
};

std::unique_ptr<ColorMapObject, ColorMapFree> colorMap(const QList<QRgb> &colors)
{
    // GIF needs a map of 2^bits entries; GifBitSize gives the bits for the count, e.g. 200 colours
    // give 8 bits and 256 entries, the last 56 left black.
    std::vector<GifColorType> entries(size_t(1) << GifBitSize(int(colors.size())), GifColorType{0, 0, 0});
    for (qsizetype i = 0; i < colors.size(); ++i)
        entries[size_t(i)] = {GifByteType(qRed(colors[i])), GifByteType(qGreen(colors[i])), GifByteType(qBlue(colors[i]))};
    // A null result is caught by the check after EGifOpen.
    return std::unique_ptr<ColorMapObject, ColorMapFree>(GifMakeMapObject(int(entries.size()), entries.data()));
}

} // namespace

QByteArray GifImage(const QImage &image)
{
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8);
    // Qt gives a null picture where the memory cannot hold it.
    if (indexed.isNull() && !image.isNull())
        throw std::bad_alloc();
    const auto palette = colorMap(indexed.colorTable());
    QByteArray bytes;
    int error = 0;
    // The address of bytes becomes gif->UserData, which appendGifBytes writes into.
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&bytes, appendGifBytes, &error));
    if (!gif || !palette)
        gifFailed(error ? error : E_GIF_ERR_NOT_ENOUGH_MEM);
    // The palette is the global colour map; the image descriptor covers the whole screen, is not
    // interlaced and has no local map.
    if (EGifPutScreenDesc(gif.get(), indexed.width(), indexed.height(), palette->BitsPerPixel, 0, palette.get()) == GIF_ERROR
        || EGifPutImageDesc(gif.get(), 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_ERROR)
        gifFailed(gif->Error);
    std::vector<GifPixelType> line(size_t(indexed.width()));
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar *pixels = indexed.constScanLine(y);
        // Copies only width bytes, leaving out the padding Qt may add at the end of a scan line.
        line.assign(pixels, pixels + indexed.width());
        if (EGifPutLine(gif.get(), line.data(), indexed.width()) == GIF_ERROR)
            gifFailed(gif->Error);
    }
    // Released first so the deleter does not close the file a second time after this close, whose
    // error is checked.
    GifFileType *finished = gif.release();
    if (EGifCloseFile(finished, &error) == GIF_ERROR)
        gifFailed(error);
    return bytes;
}
