/*
 * Builds PNG and ICO bytes directly: TransparentPng frames the header, the deflated rows and the
 * end marker with chunk, optionally adding a filler chunk to reach an exact size, and IconHolding
 * puts any PNG behind a one-entry icon directory.
 */
#include "PictureFiles.h"

#include <QtEndian>

#include <zlib.h>

#include <vector>

namespace PictureFiles {

namespace {

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray chunk(const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type, 4) + data;
    // The CRC covers the type and the data but not the length, as PNG requires; crc32(0, nullptr,
    // 0) yields zlib's starting value.
    const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size()));
    return bigEndian(quint32(data.size())) + typed + bigEndian(quint32(crc));
}

// The rows of transparent pixels, each with its filter byte, deflated a row
// at a time.
QByteArray deflatedRows(int width, int height)
{
    z_stream stream{};
    deflateInit(&stream, Z_BEST_SPEED);
    // One zero row serves for every line: a filter byte of 0 and width*4 zero bytes of RGBA, so
    // memory stays at one row however tall the picture is.
    std::vector<Bytef> row(size_t(width) * 4 + 1, 0);
    QByteArray deflated;
    std::vector<Bytef> out(1 << 16);
    // The extra pass at y == height feeds no input and calls Z_FINISH to close the stream.
    for (int y = 0; y <= height; ++y) {
        const bool last = y == height;
        stream.next_in = last ? nullptr : row.data();
        stream.avail_in = last ? 0 : uInt(row.size());
        do {
            stream.next_out = out.data();
            stream.avail_out = uInt(out.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            deflated.append(reinterpret_cast<const char *>(out.data()), qsizetype(out.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return deflated;
}

} // namespace

QByteArray TransparentPng(int width, int height, qint64 size)
{
    const QByteArray header = bigEndian(quint32(width)) + bigEndian(quint32(height)) + QByteArray("\x08\x06\x00\x00\x00", 5);
    QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", deflatedRows(width, height));
    const QByteArray end = chunk("IEND", QByteArray());
    // An ancillary, private chunk: 12 bytes and its data.
    constexpr qint64 ChunkFrame = 12;
    // Example: size 1000 with an 80-byte PNG so far and a 12-byte IEND gives 896 filler bytes, a
    // 908-byte chunk and 1000 bytes in all; within 12 bytes above the bare size the filler is
    // empty and the result comes out larger than asked.
    if (size > png.size() + end.size())
        png += chunk("ptPd", QByteArray(qsizetype(std::max<qint64>(size - png.size() - end.size() - ChunkFrame, 0)), '\0'));
    return png + end;
}

QByteArray IconHolding(const QByteArray &png, int toldWidth, int toldHeight)
{
    QByteArray icon;
    const auto little16 = [&](quint16 value) { icon.append(char(value & 0xff)).append(char(value >> 8)); };
    const auto little32 = [&](quint32 value) {
        little16(quint16(value & 0xffff));
        little16(quint16(value >> 16));
    };
    // 6 bytes of header and one 16-byte entry: the offset at which the PNG starts.
    constexpr quint32 DirectorySize = 6 + 16;
    little16(0); // reserved
    little16(1); // an icon
    little16(1); // one picture
    // 256 % 256 writes 0, which the ICO entry reads as 256.
    icon.append(char(toldWidth % 256)).append(char(toldHeight % 256));
    icon.append('\0').append('\0'); // no palette, reserved
    little16(1);  // planes
    little16(32); // bits a pixel
    little32(quint32(png.size()));
    little32(DirectorySize);
    return icon + png;
}

} // namespace PictureFiles
