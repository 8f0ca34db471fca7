/*
 * Rewrites a PDF made in memory with qpdf. The bytes are parsed, the title, subject and creator
 * that are not empty go into the trailer's /Info dictionary, and QPDFWriter writes the document
 * back to memory with R6 (AES-256) encryption, an empty user password and a random owner password.
 * Any std::exception thrown inside becomes an EReportError carrying its message.
 */
#include "Report/ReportPdf.h"

#include "Report/ReportError.h"
#include "Report/ReportTexts.h"

#include <QRandomGenerator>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

namespace {

// Eight 32-bit words from the system generator make 32 bytes, given as 64 hex characters.
std::string randomOwnerPassword()
{
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex().toStdString();
}

void setInfo(QPDF &pdf, const char *key, const QString &value)
{
    // An empty value leaves any existing entry as it was.
    if (value.isEmpty())
        return;
    QPDFObjectHandle trailer = pdf.getTrailer();
    QPDFObjectHandle info = trailer.getKey("/Info");
    // A missing /Info, or one that is not a dictionary, is replaced by a new indirect dictionary.
    if (!info.isDictionary()) {
        info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", info);
    }
    // toStdString gives UTF-8, which newUnicodeString takes.
    info.replaceKey(key, QPDFObjectHandle::newUnicodeString(value.toStdString()));
}

} // namespace

QByteArray ProtectedPdf(const QByteArray &pdf, const PdfExportOptions &options)
{
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        // The name only labels the input in qpdf's messages.
        document.processMemoryFile("report.pdf", pdf.constData(), size_t(pdf.size()));
        setInfo(document, "/Title", options.Title);
        setInfo(document, "/Subject", options.Subject);
        setInfo(document, "/Creator", options.Creator);

        QPDFWriter writer(document);
        writer.setOutputMemory();
        const PdfPermissions allowed = options.Permissions;
        // Each report permission sets two qpdf flags where they belong together: Annotate allows
        // annotations and form filling, Modify allows assembly and other changes; printing is full
        // or none, and accessibility is always allowed.
        writer.setR6EncryptionParameters(
            "", randomOwnerPassword().c_str(), /*allow_accessibility*/ true,
            /*allow_extract*/ allowed.testFlag(PdfPermission::Copy),
            /*allow_assemble*/ allowed.testFlag(PdfPermission::Modify),
            /*allow_annotate_and_form*/ allowed.testFlag(PdfPermission::Annotate),
            /*allow_form_filling*/ allowed.testFlag(PdfPermission::Annotate),
            /*allow_modify_other*/ allowed.testFlag(PdfPermission::Modify),
            allowed.testFlag(PdfPermission::Print) ? qpdf_r3p_full : qpdf_r3p_none,
            /*encrypt_metadata_aes*/ true);
        writer.write();
        const auto buffer = writer.getBufferSharedPointer();
        // The writer's buffer is copied into the QByteArray before the shared pointer releases it.
        return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
    } catch (const std::exception &error) {
        throw EReportError(ReportTexts::SPdfProtectionError.arg(QString::fromStdString(error.what())));
    }
}
