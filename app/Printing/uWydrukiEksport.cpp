#include "Printing/uWydrukiEksport.h"

#include "Printing/PrintingTexts.h"

#include "Db/DataSet.h"
#include "Db/Field.h"
#include "Report/PreparedReport.h"
#include "Report/ReportOutput.h"
#include "Ui/Application/PmApplication.h"

#include <QAction>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QToolBar>

namespace {

bool DialogWyboru(QString &APlik, int &AFiltr)
{
    const QStringList filtry = WydrukEksportFiltry();
    QString filtr = filtry.value(AFiltr);
    APlik = QFileDialog::getSaveFileName(QApplication::activeWindow(), PrintingTexts::SEksportTytul, APlik,
                                         filtry.join(QStringLiteral(";;")), &filtr);
    AFiltr = int(filtry.indexOf(filtr));
    return !APlik.isEmpty() && AFiltr >= 0;
}

TWydrukEksportWybor &Wybor()
{
    static TWydrukEksportWybor wybor = DialogWyboru;
    return wybor;
}

} // namespace

QStringList WydrukEksportFiltry()
{
    return {PrintingTexts::SEksportPdf, PrintingTexts::SEksportHtml, PrintingTexts::SEksportOdt,
            PrintingTexts::SEksportPng, PrintingTexts::SEksportXlsx, PrintingTexts::SEksportCsv};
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

void WydrukEksportuj(const PreparedReport &AWydruk, DataSet &AWagony, TWydrukEksport AFormat, const QString &APlik)
{
    switch (AFormat) {
    case wePdf: ReportOutput::ExportPdf(AWydruk, APlik, PrintingTexts::SEksportPdfTemat); break;
    case weHtml: ReportOutput::ExportHtml(AWydruk, APlik); break;
    case weOdt: ReportOutput::ExportOdt(AWydruk, APlik); break;
    case wePng: ReportOutput::ExportPng(AWydruk, APlik); break;
    case weXlsx: WriteGridExport(ZestawieniePozycji(AWagony), dbexExcel, APlik); break;
    case weCsv: WriteGridExport(ZestawieniePozycji(AWagony), dbexCVS, APlik); break;
    }
}

void SetWydrukEksportWybor(TWydrukEksportWybor AWybor)
{
    Wybor() = AWybor ? std::move(AWybor) : DialogWyboru;
}

void WydrukEksportDodaj(QPrintPreviewDialog &APodglad, const PreparedReport &AWydruk, DataSet &AWagony)
{
    auto *pasek = APodglad.findChild<QToolBar *>();
    if (!pasek)
        return;
    QAction *eksport = pasek->addAction(PrintingTexts::SEksport);
    eksport->setObjectName(QStringLiteral("actEksport"));
    eksport->setToolTip(PrintingTexts::SEksportPodpowiedz);
    QObject::connect(eksport, &QAction::triggered, &APodglad, [&APodglad, &AWydruk, &AWagony] {
        RunGuarded(&APodglad, [&] {
            QString plik;
            int filtr = wePdf;
            if (Wybor()(plik, filtr))
                WydrukEksportuj(AWydruk, AWagony, TWydrukEksport(filtr), plik);
        });
    });
}
