#include "Report/ReportOutput.h"

#include "Report/PreparedReport.h"
#include "Report/ReportError.h"
#include "Report/ReportTexts.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocumentWriter>

#include <functional>

namespace ReportOutput {

namespace {

// Writes through a temporary file that replaces the target only when the
// whole content is written.
void writeWhole(const QString &fileName, const std::function<bool(QIODevice &)> &write)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EReportError(ReportTexts::SWriteError.arg(fileName, file.errorString()));
    if (!write(file)) {
        file.cancelWriting();
        throw EReportError(ReportTexts::SWriteError.arg(fileName, file.errorString()));
    }
    if (!file.commit())
        throw EReportError(ReportTexts::SWriteError.arg(fileName, file.errorString()));
}

QString pageFileName(const QString &fileName, int page)
{
    const QFileInfo info(fileName);
    return info.dir().filePath(QStringLiteral("%1-%2.%3").arg(info.completeBaseName()).arg(page).arg(
        info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix()));
}

QImage pageImage(const PreparedReport &report, int page, int dpi)
{
    const QSizeF inches = report.PageLayout().fullRect(QPageLayout::Inch).size();
    QImage image(qRound(inches.width() * dpi), qRound(inches.height() * dpi), QImage::Format_RGB32);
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

} // namespace

void ExportPdf(const PreparedReport &report, const QString &fileName, const QString &title)
{
    writeWhole(fileName, [&](QIODevice &device) {
        QPdfWriter writer(&device);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Frachtomat taryfowy"));
        report.PaintPages(writer);
        return true;
    });
}

void ExportHtml(const PreparedReport &report, const QString &fileName)
{
    writeWhole(fileName, [&](QIODevice &device) {
        return device.write(report.Body().toHtml().toUtf8()) >= 0;
    });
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
    writeWhole(fileName, [&](QIODevice &device) { return device.write(buffer.data()) == buffer.data().size(); });
}

QStringList ExportPng(const PreparedReport &report, const QString &fileName, int dpi)
{
    std::vector<QImage> images;
    for (int page = 0; page < report.PageCount(); ++page)
        images.push_back(pageImage(report, page, dpi));
    QStringList written;
    for (size_t page = 0; page < images.size(); ++page) {
        const QString name = pageFileName(fileName, int(page) + 1);
        writeWhole(name, [&](QIODevice &device) { return images[page].save(&device, "PNG"); });
        written.append(name);
    }
    return written;
}

void Print(const PreparedReport &report, QPrinter &printer)
{
    printer.setFullPage(true);
    report.PaintPages(printer);
}

QPrintPreviewDialog *CreatePreview(const PreparedReport &report, QPrinter &printer, QWidget *parent)
{
    printer.setFullPage(true);
    printer.setPageLayout(report.PageLayout());
    auto *dialog = new QPrintPreviewDialog(&printer, parent);
    dialog->setWindowTitle(ReportTexts::SPreviewTitle);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [&report](QPrinter *target) { Print(report, *target); });
    return dialog;
}

void Preview(const PreparedReport &report, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    std::unique_ptr<QPrintPreviewDialog> dialog(CreatePreview(report, printer, parent));
    dialog->exec();
}

} // namespace ReportOutput
