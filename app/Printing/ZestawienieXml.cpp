/*
 * Writes an Excel 2003 XML spreadsheet: an mso-application processing instruction, then a Workbook
 * with one bold style "tytul" and one Worksheet. Its Table holds a title row followed by one Row
 * per sheet row. KomorkaXml turns each cell into Cell and Data and takes numbers and texts from
 * the cell itself, so the display texts of the table are not used.
 */
#include "Printing/ZestawienieXml.h"

#include "Printing/PrintingTexts.h"

#include <QXmlStreamWriter>

namespace {

const QString NsArkusz = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");

// Blank cells still produce an empty Cell, so later cells in the row keep their column positions.
void KomorkaXml(QXmlStreamWriter &AXml, const TGridExportCell &AKomorka, bool ATytul)
{
    AXml.writeStartElement(NsArkusz, QStringLiteral("Cell"));
    if (ATytul)
        AXml.writeAttribute(NsArkusz, QStringLiteral("StyleID"), QStringLiteral("tytul"));
    if (AKomorka.Kind != TGridExportCell::ckBlank) {
        AXml.writeStartElement(NsArkusz, QStringLiteral("Data"));
        const bool liczba = AKomorka.Kind == TGridExportCell::ckNumber;
        AXml.writeAttribute(NsArkusz, QStringLiteral("Type"), liczba ? QStringLiteral("Number") : QStringLiteral("String"));
        // 17 significant digits reproduce the double exactly; text cells write their Text as
        // characters, escaped by the writer.
        AXml.writeCharacters(liczba ? QString::number(AKomorka.Number, 'g', 17) : AKomorka.Text);
        AXml.writeEndElement();
    }
    AXml.writeEndElement();
}

} // namespace

QByteArray ZestawienieXml(const TGridExportTable &ATabela)
{
    QByteArray xml;
    QXmlStreamWriter zapis(&xml);
    zapis.setAutoFormatting(true);
    zapis.writeStartDocument();
    zapis.writeProcessingInstruction(QStringLiteral("mso-application"), QStringLiteral("progid=\"Excel.Sheet\""));
    // The same namespace is both the default one and bound to "ss", because unprefixed attributes
    // never belong to a default namespace; attributes therefore come out as ss:ID, ss:Type and so
    // on.
    zapis.writeDefaultNamespace(NsArkusz);
    zapis.writeNamespace(NsArkusz, QStringLiteral("ss"));
    zapis.writeStartElement(NsArkusz, QStringLiteral("Workbook"));
    zapis.writeStartElement(NsArkusz, QStringLiteral("Styles"));
    zapis.writeStartElement(NsArkusz, QStringLiteral("Style"));
    zapis.writeAttribute(NsArkusz, QStringLiteral("ID"), QStringLiteral("tytul"));
    zapis.writeEmptyElement(NsArkusz, QStringLiteral("Font"));
    zapis.writeAttribute(NsArkusz, QStringLiteral("Bold"), QStringLiteral("1"));
    zapis.writeEndElement();
    zapis.writeEndElement();
    zapis.writeStartElement(NsArkusz, QStringLiteral("Worksheet"));
    zapis.writeAttribute(NsArkusz, QStringLiteral("Name"), PrintingTexts::SArkuszPozycje);
    zapis.writeStartElement(NsArkusz, QStringLiteral("Table"));
    zapis.writeStartElement(NsArkusz, QStringLiteral("Row"));
    for (const QString &tytul : ATabela.Titles)
        KomorkaXml(zapis, TGridExportCell{TGridExportCell::ckText, tytul}, true);
    zapis.writeEndElement();
    for (const QList<TGridExportCell> &wiersz : ATabela.SheetRows) {
        zapis.writeStartElement(NsArkusz, QStringLiteral("Row"));
        for (const TGridExportCell &komorka : wiersz)
            KomorkaXml(zapis, komorka, false);
        zapis.writeEndElement();
    }
    zapis.writeEndDocument();
    return xml;
}
