#include "Report/ReportOutput.h"

#include "Report/PreparedReport.h"
#include "Report/ReportError.h"
#include "Report/ReportGif.h"
#include "Report/ReportRtf.h"
#include "Report/ReportTexts.h"
#include "Rtl/FileSaveFailure.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocumentWriter>

#include <memory>
#include <new>
#include <vector>

namespace ReportOutput {

namespace {

constexpr qint64 BytesPerMegabyte = 1024 * 1024;

// Each writer's own setting where it has one: the quality of a JPEG (a
// PNG writer reads a quality as the inverse of its compression, so it keeps
// its default), and a TIFF compressed without loss (LZW) like a PNG.
struct PictureKind
{
    const char *Writer; // Qt's image writer; none for GIF, which giflib writes
    const char *Extension;
    int Quality = -1;
    int Compression = -1;
};

PictureKind pictureKind(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Png: return {"png", "png"};
    case PictureFormat::Bmp: return {"bmp", "bmp"};
    case PictureFormat::Jpeg: return {"jpeg", "jpg", 90};
    case PictureFormat::Tiff: return {"tiff", "tif", -1, 1};
    case PictureFormat::Gif: return {nullptr, "gif"};
    }
    return {"png", "png"};
}

QString pageFileName(const QString &fileName, int page, const char *extension)
{
    const QFileInfo info(fileName);
    return info.dir().filePath(QStringLiteral("%1-%2.%3").arg(info.completeBaseName()).arg(page).arg(
        info.suffix().isEmpty() ? QLatin1String(extension) : info.suffix()));
}

QSize pagePixels(const PreparedReport &report, int dpi)
{
    const QSizeF inches = report.PageLayout().fullRect(QPageLayout::Inch).size();
    return {qRound(inches.width() * dpi), qRound(inches.height() * dpi)};
}

QImage pageImage(const PreparedReport &report, int page, int dpi)
{
    QImage image(pagePixels(report, dpi), QImage::Format_RGB32);
    // Qt gives a null picture where the memory cannot hold it.
    if (image.isNull())
        throw std::bad_alloc();
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    report.PaintPage(painter, page, dpi);
    return image;
}

QByteArray encodedPicture(const QImage &image, const PictureKind &kind)
{
    if (!kind.Writer)
        return GifImage(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, kind.Writer);
    writer.setQuality(kind.Quality);
    writer.setCompression(kind.Compression);
    if (!writer.write(image))
        throw EReportError(ReportTexts::SPictureError.arg(QString::fromLatin1(kind.Writer).toUpper(), writer.errorString()));
    return bytes;
}

// A page's picture in the file format; one that the memory cannot hold, to
// paint or to encode, is refused saying how large it is.
QByteArray pagePicture(const PreparedReport &report, int page, int dpi, const PictureKind &kind)
{
    try {
        return encodedPicture(pageImage(report, page, dpi), kind);
    } catch (const std::bad_alloc &) {
        const QSize pixels = pagePixels(report, dpi);
        const qint64 bytes = qint64(pixels.width()) * pixels.height() * 4; // RGB32
        throw EReportError(ReportTexts::SPagePictureNoMemory.arg(page + 1)
                               .arg(pixels.width())
                               .arg(pixels.height())
                               .arg((bytes + BytesPerMegabyte - 1) / BytesPerMegabyte));
    }
}

// Why the file was not written, in Polish; the system's own words are the
// details.
[[noreturn]] void throwWriteFailure(const QSaveFile &file)
{
    EReportError error(ReportTexts::SWriteError.arg(QDir::toNativeSeparators(file.fileName()),
                                                    FileSaveFailureReason(file.fileName(), file.error())));
    error.SetDetails(file.errorString());
    throw error;
}

// Writes every file through a temporary file of its own; the targets are
// replaced only once all of them are written.
void writeAllWhole(const std::vector<std::pair<QString, QByteArray>> &files)
{
    std::vector<std::unique_ptr<QSaveFile>> saves;
    for (const auto &[name, bytes] : files) {
        auto file = std::make_unique<QSaveFile>(name);
        if (!file->open(QIODevice::WriteOnly) || file->write(bytes) != bytes.size())
            throwWriteFailure(*file);
        saves.push_back(std::move(file));
    }
    for (const auto &file : saves) {
        if (!file->commit())
            throwWriteFailure(*file);
    }
}

// The inner HTML of a document the report layer made ("<html><body>...").
QString innerBody(const QString &html)
{
    const qsizetype start = html.indexOf(QLatin1String("<body>"));
    const qsizetype end = html.lastIndexOf(QLatin1String("</body>"));
    return start < 0 || end < start ? html : html.mid(start + 6, end - start - 6);
}

} // namespace

void WriteFile(const QString &fileName, const QByteArray &bytes)
{
    writeAllWhole({{fileName, bytes}});
}

void ExportPdf(const PreparedReport &report, const QString &fileName, const PdfExportOptions &options)
{
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(options.Title);
        writer.setCreator(options.Creator);
        report.PaintPages(writer);
    }
    WriteFile(fileName, ProtectedPdf(pdf, options));
}

void ExportHtml(const PreparedReport &report, const QString &fileName)
{
    const ReportPageSettings &page = report.PageSettings();
    const QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\"/>\n<title>%1</title>\n</head>\n"
        "<body style=\"font-family: '%2'; font-size: %3pt\">\n<div style=\"width: %4px; margin: 0 auto\">\n%5\n</div>\n"
        "</body>\n</html>\n")
        .arg(QFileInfo(fileName).completeBaseName().toHtmlEscaped(), page.FontFamily.toHtmlEscaped())
        .arg(page.FontSize)
        .arg(qRound(report.ContentWidth()))
        .arg(report.WithEmbeddedPictures(innerBody(report.BodyHtml())));
    WriteFile(fileName, html.toUtf8());
}

void ExportRtf(const PreparedReport &report, const QString &fileName)
{
    WriteFile(fileName, RtfDocument(report));
}

void ExportOdt(const PreparedReport &report, const QString &fileName)
{
    // The OpenDocument writer closes its device when it is done, which a
    // save file must not be: the document is made in memory first.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "ODF");
    if (!writer.write(&report.Body()))
        throw EReportError(ReportTexts::SWriteError.arg(fileName, writer.device()->errorString()));
    WriteFile(fileName, buffer.data());
}

QStringList ExportPictures(const PreparedReport &report, const QString &fileName, PictureFormat format, int dpi)
{
    const PictureKind kind = pictureKind(format);
    if (kind.Writer && !QImageWriter::supportedImageFormats().contains(kind.Writer))
        throw EReportError(ReportTexts::SPictureFormatMissing.arg(QString::fromLatin1(kind.Writer).toUpper()));
    std::vector<std::pair<QString, QByteArray>> files;
    QStringList written;
    for (int page = 0; page < report.PageCount(); ++page) {
        written.append(pageFileName(fileName, page + 1, kind.Extension));
        files.emplace_back(written.back(), pagePicture(report, page, dpi, kind));
    }
    writeAllWhole(files);
    return written;
}

void Print(const PreparedReport &report, QPrinter &printer)
{
    printer.setFullPage(true);
    report.PaintPages(printer);
}

} // namespace ReportOutput
