/*
 * Lists the export formats of a prepared report and runs them. A TWydrukEksport value indexes the
 * filter list, picks the extensions and selects the branch in WydrukEksportuj. Formats from weOds
 * onward export the report's sheet rather than its pages; ZestawieniePozycji first turns that
 * sheet into typed cells plus display texts. WydrukFormaty builds one ReportExportFormat per value
 * from wePdf through weCsv, and each of them calls WydrukEksportuj.
 */
#include "Printing/uWydrukiEksport.h"

#include "Printing/PrintingTexts.h"
#include "Printing/ZestawienieOds.h"
#include "Printing/ZestawienieXls.h"
#include "Printing/ZestawienieXml.h"

#include "Report/PreparedReport.h"
#include "Report/ReportOutput.h"
#include "Rtl/FormatUtils.h"

using ReportOutput::PictureFormat;

QStringList WydrukEksportFiltry()
{
    using namespace PrintingTexts;
    // The order must follow TWydrukEksport, because WydrukFormaty indexes this list by the enum
    // value.
    return {SEksportPdf, SEksportHtml, SEksportRtf, SEksportOdt, SEksportPng, SEksportBmp, SEksportJpeg,
            SEksportTiff, SEksportGif, SEksportOds, SEksportXls, SEksportXml, SEksportXlsx, SEksportCsv};
}

bool WydrukEksportPozycji(TWydrukEksport AFormat)
{
    // The sheet formats are the enum values from weOds onward, so any new page format must come
    // before weOds.
    return AFormat >= weOds;
}

QStringList WydrukEksportRozszerzenia(TWydrukEksport AFormat)
{
    switch (AFormat) {
    case wePdf: return {QStringLiteral("pdf")};
    case weHtml: return {QStringLiteral("html"), QStringLiteral("htm")};
    case weRtf: return {QStringLiteral("rtf")};
    case weOdt: return {QStringLiteral("odt")};
    case wePng: return {QStringLiteral("png")};
    case weBmp: return {QStringLiteral("bmp"), QStringLiteral("dib")};
    case weJpeg: return {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("jpe"), QStringLiteral("jfif")};
    case weTiff: return {QStringLiteral("tif"), QStringLiteral("tiff")};
    case weGif: return {QStringLiteral("gif")};
    case weOds: return {QStringLiteral("ods")};
    case weXls: return {QStringLiteral("xls")};
    case weXml: return {QStringLiteral("xml")};
    case weXlsx: return {QStringLiteral("xlsx")};
    case weCsv: return {QStringLiteral("csv")};
    }
    // Reached only for a value outside the listed cases, which gets no extensions.
    return {};
}

PdfExportOptions WydrukPdfOpcje()
{
    PdfExportOptions opcje;
    opcje.Subject = PrintingTexts::SEksportPdfTemat;
    opcje.Creator = PrintingTexts::SProgram;
    // Printing, changes, copying and annotations are allowed; no other permission is set.
    opcje.Permissions = PdfPermission::Print | PdfPermission::Modify | PdfPermission::Copy | PdfPermission::Annotate;
    return opcje;
}

namespace {

// A value of the sheet as a spreadsheet cell and as the text of a file of
// texts: numbers by the column's pattern, dates in the program's form.
std::pair<TGridExportCell, QString> KomorkaArkusza(const Variant &AWartosc, const QString &AFormat)
{
    // Empty and Null values give a blank cell with no text.
    if (AWartosc.IsEmptyOrNull())
        return {TGridExportCell(), QString()};
    if (AWartosc.IsNumeric()) {
        const double liczba = AWartosc.ToDouble();
        // With no column pattern a number shows at most four decimals and no trailing zeros.
        const QString tekst = FormatFloat(AFormat.isEmpty() ? QStringLiteral("0.####") : AFormat, liczba);
        // A number cell keeps an empty Text, so its shown text exists only in the display row.
        return {TGridExportCell{TGridExportCell::ckNumber, QString(), liczba}, tekst};
    }
    const QString tekst = AWartosc.type() == Variant::Type::DateTime
        ? FormatDateTime(FormatSettings::ShortDateFormat, AWartosc.ToDateTime())
        : VarToStr(AWartosc);
    // A value whose text is empty is treated as blank, like Null.
    if (tekst.isEmpty())
        return {TGridExportCell(), QString()};
    return {TGridExportCell{TGridExportCell::ckText, tekst}, tekst};
}

} // namespace

TGridExportTable ZestawieniePozycji(const ReportSheet &AArkusz)
{
    TGridExportTable tabela;
    tabela.Titles = AArkusz.Titles;
    for (const std::vector<Variant> &wartosci : AArkusz.Rows) {
        QStringList wiersz;
        QList<TGridExportCell> komorki;
        for (size_t kolumna = 0; kolumna < wartosci.size(); ++kolumna) {
            // A column without a format gets an empty pattern and so the default "0.####".
            const auto [komorka, tekst] = KomorkaArkusza(wartosci[kolumna], AArkusz.Formats.value(qsizetype(kolumna)));
            komorki.append(komorka);
            wiersz.append(tekst);
        }
        // Display and sheet rows are appended together so their indices match; the .ods writer
        // reads both at the same position.
        tabela.DisplayRows.append(wiersz);
        tabela.SheetRows.append(komorki);
    }
    return tabela;
}

QStringList WydrukEksportuj(const PreparedReport &AWydruk, TWydrukEksport AFormat, const QString &APlik)
{
    // Picture exports return the list of files ExportPictures produced instead of the single
    // APlik.
    const auto obrazy = [&](PictureFormat AObraz) { return ReportOutput::ExportPictures(AWydruk, APlik, AObraz); };
    const auto arkusz = [&](const QByteArray &ABajty) {
        ReportOutput::WriteFile(APlik, ABajty);
        return QStringList{APlik};
    };
    switch (AFormat) {
    case wePdf: ReportOutput::ExportPdf(AWydruk, APlik, WydrukPdfOpcje()); break;
    case weHtml: ReportOutput::ExportHtml(AWydruk, APlik); break;
    case weRtf: ReportOutput::ExportRtf(AWydruk, APlik); break;
    case weOdt: ReportOutput::ExportOdt(AWydruk, APlik); break;
    case wePng: return obrazy(PictureFormat::Png);
    case weBmp: return obrazy(PictureFormat::Bmp);
    case weJpeg: return obrazy(PictureFormat::Jpeg);
    case weTiff: return obrazy(PictureFormat::Tiff);
    case weGif: return obrazy(PictureFormat::Gif);
    case weOds: return arkusz(ZestawienieOds(ZestawieniePozycji(AWydruk.Sheet())));
    case weXls: return arkusz(ZestawienieXls(ZestawieniePozycji(AWydruk.Sheet())));
    case weXml: return arkusz(ZestawienieXml(ZestawieniePozycji(AWydruk.Sheet())));
    case weXlsx: return arkusz(GridExportXlsx(ZestawieniePozycji(AWydruk.Sheet()), PrintingTexts::SArkuszPozycje));
    // CSV is written by WriteGridExport and falls through to the single-file result below.
    case weCsv: WriteGridExport(ZestawieniePozycji(AWydruk.Sheet()), dbexCVS, APlik); break;
    }
    // Page exports and CSV write exactly the file named APlik.
    return {APlik};
}

std::vector<ReportExportFormat> WydrukFormaty()
{
    std::vector<ReportExportFormat> formaty;
    const QStringList filtry = WydrukEksportFiltry();
    // One entry per value from wePdf to weCsv; the filter list must have an entry at every one of
    // these indices.
    for (int format = wePdf; format <= weCsv; ++format) {
        const auto rodzaj = TWydrukEksport(format);
        formaty.push_back({filtry[format], WydrukEksportPozycji(rodzaj),
                           [rodzaj](const PreparedReport &AWydruk, const QString &APlik) {
                               return WydrukEksportuj(AWydruk, rodzaj, APlik);
                           },
                           WydrukEksportRozszerzenia(rodzaj)});
    }
    return formaty;
}
