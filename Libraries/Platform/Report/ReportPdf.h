#pragma once

#include <QByteArray>
#include <QFlags>
#include <QString>

// What a reader of a written PDF may do with it without its owner password.
enum class PdfPermission { Print = 1, Modify = 2, Copy = 4, Annotate = 8 };
Q_DECLARE_FLAGS(PdfPermissions, PdfPermission)
Q_DECLARE_OPERATORS_FOR_FLAGS(PdfPermissions)

// The document information and protection of a PDF export.
struct PdfExportOptions
{
    QString Title;
    QString Subject;
    QString Creator;
    PdfPermissions Permissions = PdfPermission::Print | PdfPermission::Modify | PdfPermission::Copy
        | PdfPermission::Annotate;
};

// The PDF with the title, subject and creator in its information dictionary,
// encrypted (AES-256) so that it opens without a password but allows only
// the permissions given. The owner password, which could lift them, is
// random and kept nowhere. Raises EReportError when the PDF cannot be read.
QByteArray ProtectedPdf(const QByteArray &pdf, const PdfExportOptions &options);
