#pragma once

#include "Db/MemTable.h"
#include "Report/Report.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Two memory tables linked by Id, "Wagony" (master) and "Uwagi" (detail),
// a parameters row and a report over them; templates are written into a
// temporary folder.
class ReportFixture : public ::testing::Test
{
protected:
    ReportFixture();

    // Writes a template file whose <report> holds body; returns its path.
    QString WriteTemplate(const QString &body, const QString &name = QStringLiteral("wydruk.xml"));
    // A template with every band over the two tables: title, numbered
    // master rows with their remarks, a sum, page numbers in the footer, the
    // master rows' sheet; more rich text under the title and attributes of
    // the master band.
    QString WriteMasterDetailTemplate(const QString &title = QString(), const QString &outline = QString());
    void AppendWagon(int id, const QString &name, double mass, Currency charge);
    void AppendRemark(int id, const QString &text);
    std::unique_ptr<PreparedReport> Prepare(const QString &templateFile);
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    // Writes a file of the text (UTF-8) into the temporary folder.
    QString WriteFile(const QString &name, const QString &text);
    // The text of a saved printout of the master rows.
    QString SavedText();
    // A saved printout with its page text (the body) replaced.
    QString WriteBody(const QString &body, const QString &name = QStringLiteral("strona.fpw"));
    // A file of the name holding the bytes; its path.
    QString Written(const QString &name, const QByteArray &content);
    static QByteArray FileBytes(const QString &fileName);
    // Reads the document padded to the bound, then expects a copy one byte
    // over the bound and a sparse file of 2 GB refused unread, with the
    // message given the file and its size.
    void ExpectReadUpToTheBound(const QByteArray &document, qint64 bound, const std::function<void(const QString &)> &read,
                                const QString &tooLarge);

    QTemporaryDir m_dir;
    MemTable m_wagony;
    MemTable m_uwagi;
    MemTable m_parametry;
    Report m_report;
};

// The message a reading is refused with; a failure, and no message, when
// it reads.
QString RefusalOf(const std::function<void()> &read);

// A document of the root element holding an entity that expands to 10,000
// characters, beyond what Qt's XML readers take.
QByteArray EntityBeyondTheLimit(const QByteArray &root);

// The text of a PDF read back by pdftotext (pages first to last, 0 = all).
QString PdfText(const QString &fileName, int firstPage = 0, int lastPage = 0);
