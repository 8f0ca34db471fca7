#include "Printing/uWydrukiEksport.h"

#include "Printing/PrintingTexts.h"
#include "Printing/ZestawienieOds.h"
#include "Printing/ZestawienieXls.h"
#include "Printing/ZestawienieXml.h"

#include "Db/DataSet.h"
#include "Db/Field.h"
#include "Report/PreparedReport.h"
#include "Report/ReportOutput.h"

#include <QFileInfo>
#include <QRegularExpression>

using ReportOutput::PictureFormat;

QStringList WydrukEksportFiltry()
{
    using namespace PrintingTexts;
    return {SEksportPdf, SEksportHtml, SEksportRtf, SEksportOdt, SEksportPng, SEksportBmp, SEksportJpeg,
            SEksportTiff, SEksportGif, SEksportOds, SEksportXls, SEksportXml, SEksportXlsx, SEksportCsv};
}

bool WydrukEksportPozycji(TWydrukEksport AFormat)
{
    return AFormat >= weOds;
}

QString WydrukEksportPlik(const QString &APlik, TWydrukEksport AFormat)
{
    if (!QFileInfo(APlik).suffix().isEmpty())
        return APlik;
    static const QRegularExpression maska(QStringLiteral(R"(\*\.(\w+)\))"));
    const QRegularExpressionMatch rozszerzenie = maska.match(WydrukEksportFiltry().value(AFormat));
    return rozszerzenie.hasMatch() ? APlik + QLatin1Char('.') + rozszerzenie.captured(1) : APlik;
}

PdfExportOptions WydrukPdfOpcje()
{
    PdfExportOptions opcje;
    opcje.Subject = PrintingTexts::SEksportPdfTemat;
    opcje.Creator = PrintingTexts::SProgram;
    opcje.Permissions = PdfPermission::Print | PdfPermission::Modify | PdfPermission::Copy | PdfPermission::Annotate;
    return opcje;
}

TGridExportTable ZestawieniePozycji(DataSet &AWagony)
{
    QList<Field *> pola;
    TGridExportTable tabela;
    for (Field *pole : AWagony.Fields()) {
        if (!pole->Visible())
            continue;
        pola.append(pole);
        tabela.Titles.append(pole->DisplayLabel());
    }
    for (int rekord = 1; rekord <= AWagony.RecordCount(); ++rekord) {
        const DataSet::RecordScope naRekordzie(AWagony, rekord);
        QStringList wiersz;
        QList<TGridExportCell> komorki;
        for (const Field *pole : pola) {
            wiersz.append(pole->DisplayText());
            if (pole->IsNull())
                komorki.append(TGridExportCell());
            else if (pole->IsNumeric())
                komorki.append(TGridExportCell{TGridExportCell::ckNumber, QString(), pole->AsFloat()});
            else
                komorki.append(TGridExportCell{TGridExportCell::ckText, pole->DisplayText()});
        }
        tabela.DisplayRows.append(wiersz);
        tabela.SheetRows.append(komorki);
    }
    return tabela;
}

QStringList WydrukEksportuj(const PreparedReport &AWydruk, DataSet &AWagony, TWydrukEksport AFormat, const QString &APlik)
{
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
    case weOds: return arkusz(ZestawienieOds(ZestawieniePozycji(AWagony)));
    case weXls: return arkusz(ZestawienieXls(ZestawieniePozycji(AWagony)));
    case weXml: return arkusz(ZestawienieXml(ZestawieniePozycji(AWagony)));
    case weXlsx: WriteGridExport(ZestawieniePozycji(AWagony), dbexExcelXlsx, APlik); break;
    case weCsv: WriteGridExport(ZestawieniePozycji(AWagony), dbexCVS, APlik); break;
    }
    return {APlik};
}

std::vector<ReportExportFormat> WydrukFormaty(DataSet &AWagony)
{
    std::vector<ReportExportFormat> formaty;
    const QStringList filtry = WydrukEksportFiltry();
    for (int format = wePdf; format <= weCsv; ++format) {
        const auto rodzaj = TWydrukEksport(format);
        formaty.push_back({filtry[format], WydrukEksportPozycji(rodzaj),
                           [&AWagony, rodzaj](const PreparedReport &AWydruk, const QString &APlik) {
                               return WydrukEksportuj(AWydruk, AWagony, rodzaj, WydrukEksportPlik(APlik, rodzaj));
                           }});
    }
    return formaty;
}
