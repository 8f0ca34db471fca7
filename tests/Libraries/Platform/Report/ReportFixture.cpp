/*
 * Fixture for report tests: it builds two linked memory tables, a one-row parameters table and a
 * report bound to all of them. It also writes templates, saved printouts and raw files into the
 * fixture's temporary folder. Tests fill Wagony and Uwagi through AppendWagon and AppendRemark
 * before calling Prepare. SavedText prepares the master-detail template and saves it as a
 * printout, and WriteBody rewrites that printout's page text. Free helpers capture refusal
 * messages, build an oversized entity document and read PDFs back as text.
 */
#include "ReportFixture.h"

#include "Db/Field.h"
#include "Report/PreparedReportFile.h"

#include "ExportReaders.h"
#include "OversizedFiles.h"

#include "Report/ReportError.h"

#include <QFile>

ReportFixture::ReportFixture()
{
    FieldDefs &wagony = m_wagony.GetFieldDefs();
    wagony.Add(QStringLiteral("Id"), ftInteger);
    wagony.Add(QStringLiteral("Nazwa"), ftString, 40);
    wagony.Add(QStringLiteral("Masa"), ftFloat);
    wagony.Add(QStringLiteral("Kwota"), ftCurrency);
    m_wagony.CreateDataSet();

    FieldDefs &uwagi = m_uwagi.GetFieldDefs();
    uwagi.Add(QStringLiteral("Id"), ftInteger);
    uwagi.Add(QStringLiteral("Tresc"), ftString, 80);
    m_uwagi.CreateDataSet();

    // One posted row, so [WalutaSymbol] in the summary band resolves to PLN.
    m_parametry.GetFieldDefs().Add(QStringLiteral("WalutaSymbol"), ftString, 3);
    m_parametry.CreateDataSet();
    m_parametry.Append();
    m_parametry.FieldByName(QStringLiteral("WalutaSymbol"))->SetValue(QStringLiteral("PLN"));
    m_parametry.Post();

    // These names must match the dataset attributes the templates use, such as dataset="Wagony"
    // and dataset="Uwagi".
    m_report.SetDataSet(QStringLiteral("Wagony"), &m_wagony);
    m_report.SetDataSet(QStringLiteral("Uwagi"), &m_uwagi);
    m_report.SetParameters(&m_parametry);
    // Returns false for every name except KursEuro, compared case-insensitively, leaving those
    // names to the report. For KursEuro it sets 4.2512, which the page header formats with
    // '0.0000' as 4.2512.
    m_report.SetVariableHandler([](const QString &name, Variant &value) {
        if (name.compare(QLatin1String("KursEuro"), Qt::CaseInsensitive) != 0)
            return false;
        value = 4.2512;
        return true;
    });
}

QString ReportFixture::WriteTemplate(const QString &body, const QString &name)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report>\n%1\n</report>\n").arg(body).toUtf8());
    return path;
}

// %1 goes right after the centred heading in the title band. %2 is inserted inside the masterData
// start tag, so it must hold attributes. The detail band joins on Id through masterField.
QString ReportFixture::WriteMasterDetailTemplate(const QString &title, const QString &outline)
{
    return WriteTemplate(QStringLiteral(R"(
<page size="A4" margins="20,15,15,15" fontSize="10"/>
<title><p align="center"><b>Zestawienie przesyłek</b></p>%1</title>
<pageHeader><p>Kurs euro: [FormatFloat('0.0000', KursEuro)]</p></pageHeader>
<masterData dataset="Wagony" %2>
  <header><table width="100%"><tr><td width="10%">Lp.</td><td width="50%">Nazwa</td><td width="20%">Masa</td><td width="20%">Kwota</td></tr></table></header>
  <record><table width="100%"><tr><td width="10%">[Line].</td><td width="50%">[Nazwa]</td><td width="20%">[FormatFloat('0.0', Masa)] t</td><td width="20%" align="right">[FormatFloat('0.00', Kwota)]</td></tr></table></record>
  <detailData dataset="Uwagi" masterField="Id">
    <record><p style="margin-left: 20px">Uwaga [Line] do [Nazwa]: [Tresc]</p></record>
    <footer><p style="margin-left: 20px">Uwag: [count(*)]</p></footer>
  </detailData>
  <footer><p>Razem pozycji: [count(*)]</p></footer>
  <sheet><column title="Lp." value="Line"/><column title="Nazwa" value="Nazwa"/><column title="Masa" value="Masa" format="0.0"/>
    <column title="Kwota" value="Kwota" format="0.00"/></sheet>
</masterData>
<summary><p align="right">Razem: [FormatFloat('0.00', sum(Kwota))] [WalutaSymbol]</p></summary>
<pageFooter><p align="center">Strona [Page] z [TotalPages]</p></pageFooter>
)").arg(title, outline));
}

void ReportFixture::AppendWagon(int id, const QString &name, double mass, Currency charge)
{
    m_wagony.Append();
    m_wagony.FieldByName(QStringLiteral("Id"))->SetValue(id);
    m_wagony.FieldByName(QStringLiteral("Nazwa"))->SetValue(name);
    m_wagony.FieldByName(QStringLiteral("Masa"))->SetValue(mass);
    m_wagony.FieldByName(QStringLiteral("Kwota"))->SetValue(charge);
    m_wagony.Post();
}

void ReportFixture::AppendRemark(int id, const QString &text)
{
    m_uwagi.Append();
    m_uwagi.FieldByName(QStringLiteral("Id"))->SetValue(id);
    m_uwagi.FieldByName(QStringLiteral("Tresc"))->SetValue(text);
    m_uwagi.Post();
}

std::unique_ptr<PreparedReport> ReportFixture::Prepare(const QString &templateFile)
{
    m_report.LoadFromFile(templateFile);
    return m_report.Prepare();
}

QString ReportFixture::WriteFile(const QString &name, const QString &text)
{
    return Written(name, text.toUtf8());
}

QString ReportFixture::SavedText()
{
    // A wagon is added only when the table is empty, so the printout has a master row and repeated
    // calls add no duplicate. Each call overwrites zapisany.fpw.
    if (m_wagony.RecordCount() == 0)
        AppendWagon(1, QStringLiteral("Węgiel"), 58.5, Currency(100));
    const QString saved = Path(QStringLiteral("zapisany.fpw"));
    PreparedReportFile::Save(*Prepare(WriteMasterDetailTemplate()), saved);
    return QString::fromUtf8(FileBytes(saved));
}

QString ReportFixture::WriteBody(const QString &body, const QString &name)
{
    const QString text = SavedText();
    // The 6 is the length of "<body>". If the tag is missing, indexOf gives -1 and start becomes
    // 5, which is why start must exceed 5. For "<x><body>T</body>", start is 9, "</body>" is at
    // 10, and the single "T" is replaced.
    const qsizetype start = text.indexOf(QStringLiteral("<body>")) + 6;
    EXPECT_GT(start, 5);
    // The body is HTML-escaped because the saved file holds its page text escaped inside the XML.
    return WriteFile(name, QString(text).replace(start, text.indexOf(QStringLiteral("</body>")) - start, body.toHtmlEscaped()));
}

QString ReportFixture::Written(const QString &name, const QByteArray &content)
{
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A short write fails the test, since a truncated file would change what the reader sees.
    EXPECT_EQ(file.write(content), content.size());
    return file.fileName();
}

QByteArray ReportFixture::FileBytes(const QString &fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The first file is the document padded to exactly bound bytes and must read. Then a copy one byte
// over the bound and a sparse 2 GB file must each be refused.
void ReportFixture::ExpectReadUpToTheBound(const QByteArray &document, qint64 bound,
                                           const std::function<void(const QString &)> &read, const QString &tooLarge)
{
    const QString largest = Path(QStringLiteral("najwiekszy"));
    ASSERT_TRUE(OversizedFiles::Padded(largest, document, bound));
    EXPECT_NO_THROW(read(largest));
    const QString over = Path(QStringLiteral("za-duzy"));
    const QString sparse = Path(QStringLiteral("rzadki"));
    ASSERT_TRUE(OversizedFiles::Padded(over, document, bound + 1));
    ASSERT_TRUE(OversizedFiles::Sparse(sparse, OversizedFiles::TwoGigabytes));
    for (const auto &[file, size] : {std::pair{over, bound + 1}, std::pair{sparse, OversizedFiles::TwoGigabytes}}) {
        SCOPED_TRACE(size);
        const QString refusal = RefusalOf([&] { read(file); });
        // The message must equal tooLarge with the file path filled in first and the size second.
        EXPECT_EQ(refusal, tooLarge.arg(file).arg(size));
    }
}

// Only EReportError is caught; any other exception propagates. A read that throws nothing records
// a failure and returns an empty string.
QString RefusalOf(const std::function<void()> &read)
{
    try {
        read();
    } catch (const EReportError &error) {
        return error.Message();
    }
    ADD_FAILURE() << "read";
    return QString();
}

QByteArray EntityBeyondTheLimit(const QByteArray &root)
{
    // Each entity names the previous one ten times: a is 10 characters, b is 100, c is 1,000 and d
    // is 10,000. The root holds only &d;.
    return "<!DOCTYPE " + root + " [\n<!ENTITY a \"xxxxxxxxxx\">\n<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
           "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n]>\n<"
           + root + ">&d;</" + root + ">\n";
}

QString PdfText(const QString &fileName, int firstPage, int lastPage)
{
    QStringList arguments{QStringLiteral("-layout")};
    // The page range is passed only when firstPage is positive, and lastPage is used as given.
    if (firstPage > 0)
        arguments << QStringLiteral("-f") << QString::number(firstPage) << QStringLiteral("-l") << QString::number(lastPage);
    // The output file "-" makes pdftotext write the text to standard output, which ReaderOutput
    // returns.
    arguments << fileName << QStringLiteral("-");
    return ReaderOutput(QStringLiteral("pdftotext"), arguments);
}
