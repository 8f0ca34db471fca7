/*
 * Captures the primary screen and writes images to disk as JPEG or PNG. JPEG is encoded by libjpeg
 * into a memory buffer and PNG by Qt's encoder into a QByteArray. Either byte array is then
 * written with QSaveFile, so the target file appears only once it is complete. Each failure, from
 * a null image to a failed commit, raises EFCreateError naming the file.
 */
#include "Ui/ErrorReport/ScreenCapture.h"

#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPixmap>
#include <QSaveFile>
#include <QScreen>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

// Base must stay the first member: jpegErrorExit turns the jpeg_error_mgr pointer that libjpeg
// passes back into this struct.
struct TJpegErrorManager
{
    jpeg_error_mgr Base;
    std::jmp_buf Jump;
};

void jpegErrorExit(j_common_ptr info)
{
    // Replaces libjpeg's default error exit, which ends the process, with a jump back to the
    // setjmp in encodeJpeg.
    std::longjmp(reinterpret_cast<TJpegErrorManager *>(info->err)->Jump, 1);
}

// Encodes RGB888 rows; false when libjpeg fails. Only plain C objects live in
// this frame, so the long jump out of libjpeg skips no destructor.
bool encodeJpeg(const QImage &rgb, int quality, unsigned char **data, unsigned long *size)
{
    jpeg_compress_struct compress;
    TJpegErrorManager errors;
    compress.err = jpeg_std_error(&errors.Base);
    errors.Base.error_exit = jpegErrorExit;
    if (setjmp(errors.Jump)) {
        jpeg_destroy_compress(&compress);
        return false;
    }
    jpeg_create_compress(&compress);
    // libjpeg allocates the output buffer and grows it through data and size; SaveImageAsJpeg
    // frees it with std::free.
    jpeg_mem_dest(&compress, data, size);
    compress.image_width = JDIMENSION(rgb.width());
    compress.image_height = JDIMENSION(rgb.height());
    compress.input_components = 3;
    compress.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compress);
    jpeg_set_quality(&compress, quality, TRUE);
    jpeg_start_compress(&compress, TRUE);
    while (compress.next_scanline < compress.image_height) {
        // QImage rows are 4-byte aligned: each row is handed over by itself.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(compress.next_scanline)));
        jpeg_write_scanlines(&compress, &row, 1);
    }
    jpeg_finish_compress(&compress);
    jpeg_destroy_compress(&compress);
    return true;
}

[[noreturn]] void raiseCreateError(const QString &fileName)
{
    throw EFCreateError(RtlTexts::SFCreateError.arg(fileName));
}

void writeWhole(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        raiseCreateError(fileName);
}

} // namespace

QImage GrabPrimaryScreen()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect area = screen->geometry();
    return screen->grabWindow(0, 0, 0, area.width(), area.height()).toImage();
}

void SaveImageAsJpeg(const QImage &image, const QString &fileName, int quality)
{
    if (image.isNull())
        raiseCreateError(fileName);
    // Three bytes per pixel, matching input_components = 3 and JCS_RGB.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    unsigned char *data = nullptr;
    unsigned long size = 0;
    const bool encoded = encodeJpeg(rgb, quality, &data, &size);
    // The bytes are copied out before the libjpeg buffer is freed, and the buffer is freed on
    // failure as well.
    const QByteArray bytes = encoded ? QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)) : QByteArray();
    std::free(data);
    if (!encoded)
        raiseCreateError(fileName);
    writeWhole(fileName, bytes);
}

void SaveImageAsPng(const QImage &image, const QString &fileName)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG"))
        raiseCreateError(fileName);
    writeWhole(fileName, bytes);
}
