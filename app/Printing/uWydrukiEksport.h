#pragma once

#include "Ui/Grid/PmDBGridEhExport.h"

#include <QStringList>

class DataSet;
class PreparedReport;
class QPrintPreviewDialog;

// The files a printout is saved to from its preview: the pages (PDF, HTML,
// ODT, a PNG picture per page) and the spreadsheet of the positions.
enum TWydrukEksport { wePdf, weHtml, weOdt, wePng, weXlsx, weCsv };

// The save dialog's filters, in the order of TWydrukEksport.
QStringList WydrukEksportFiltry();

// The visible fields of the positions under their labels, a row a position.
TGridExportTable ZestawieniePozycji(DataSet &AWagony);

// Writes the file whole or not at all; raises with the reason.
void WydrukEksportuj(const PreparedReport &AWydruk, DataSet &AWagony, TWydrukEksport AFormat, const QString &APlik);

// Asks for the file: the filter chosen (0-based index) comes back; false
// when the user cancels. Tests put their own in.
using TWydrukEksportWybor = std::function<bool(QString &APlik, int &AFiltr)>;
void SetWydrukEksportWybor(TWydrukEksportWybor AWybor);

// Adds the export button to the preview's tool bar.
void WydrukEksportDodaj(QPrintPreviewDialog &APodglad, const PreparedReport &AWydruk, DataSet &AWagony);
