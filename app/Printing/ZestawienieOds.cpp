/*
 * Builds an OpenDocument spreadsheet (.ods) in memory from a grid export table. TrescOds writes
 * content.xml: a bold cell style "tytul", then one table with a title row and one row per sheet
 * row. ManifestOds writes the manifest that lists the package root and content.xml. ArchiwumZip
 * packs the named entries into a zip through a libzip memory buffer and stores only the first
 * entry uncompressed, so ZestawienieOds must pass "mimetype" first. Every libzip failure becomes a
 * PmException through BladZip.
 */
#include "Printing/ZestawienieOds.h"

#include "Printing/PrintingTexts.h"

#include "Core/PmExcept.h"

#include <QXmlStreamWriter>

#include <zip.h>

#include <memory>
#include <vector>

namespace {

const QString NsOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString NsTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString NsText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString NsStyle = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString NsFo = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString NsManifest = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
const QByteArray TypOds = "application/vnd.oasis.opendocument.spreadsheet";

// Writes one table-cell. A number cell gets value-type float and its exact value, while its
// visible paragraph is ATekst, the formatted text. A text cell gets value-type string. A blank
// cell gets neither attributes nor paragraph, so it stays an empty element that still takes up its
// column.
void KomorkaOds(QXmlStreamWriter &AXml, const TGridExportCell &AKomorka, const QString &ATekst, bool ATytul)
{
    AXml.writeStartElement(NsTable, QStringLiteral("table-cell"));
    if (ATytul)
        AXml.writeAttribute(NsTable, QStringLiteral("style-name"), QStringLiteral("tytul"));
    if (AKomorka.Kind == TGridExportCell::ckNumber) {
        AXml.writeAttribute(NsOffice, QStringLiteral("value-type"), QStringLiteral("float"));
        // 17 significant digits are enough to reproduce any double exactly, so the stored value
        // matches the source number even when the shown text is rounded.
        AXml.writeAttribute(NsOffice, QStringLiteral("value"), QString::number(AKomorka.Number, 'g', 17));
    } else if (AKomorka.Kind == TGridExportCell::ckText) {
        AXml.writeAttribute(NsOffice, QStringLiteral("value-type"), QStringLiteral("string"));
    }
    if (AKomorka.Kind != TGridExportCell::ckBlank)
        AXml.writeTextElement(NsText, QStringLiteral("p"), ATekst);
    AXml.writeEndElement();
}

QByteArray TrescOds(const TGridExportTable &ATabela)
{
    QByteArray xml;
    QXmlStreamWriter zapis(&xml);
    zapis.writeStartDocument();
    // The prefixes are declared before the root element is written, so they are bound once on
    // document-content and every later element and attribute uses them.
    for (const auto &[ns, prefiks] : {std::pair{NsOffice, "office"}, {NsTable, "table"}, {NsText, "text"},
                                      {NsStyle, "style"}, {NsFo, "fo"}})
        zapis.writeNamespace(ns, QLatin1String(prefiks));
    zapis.writeStartElement(NsOffice, QStringLiteral("document-content"));
    zapis.writeAttribute(NsOffice, QStringLiteral("version"), QStringLiteral("1.2"));
    zapis.writeStartElement(NsOffice, QStringLiteral("automatic-styles"));
    zapis.writeStartElement(NsStyle, QStringLiteral("style"));
    zapis.writeAttribute(NsStyle, QStringLiteral("name"), QStringLiteral("tytul"));
    zapis.writeAttribute(NsStyle, QStringLiteral("family"), QStringLiteral("table-cell"));
    // An attribute can be added until the next write call, so font-weight lands on the empty
    // text-properties element.
    zapis.writeEmptyElement(NsStyle, QStringLiteral("text-properties"));
    zapis.writeAttribute(NsFo, QStringLiteral("font-weight"), QStringLiteral("bold"));
    zapis.writeEndElement();
    zapis.writeEndElement();
    zapis.writeStartElement(NsOffice, QStringLiteral("body"));
    zapis.writeStartElement(NsOffice, QStringLiteral("spreadsheet"));
    zapis.writeStartElement(NsTable, QStringLiteral("table"));
    zapis.writeAttribute(NsTable, QStringLiteral("name"), PrintingTexts::SArkuszPozycje);
    zapis.writeEmptyElement(NsTable, QStringLiteral("table-column"));
    // One column element repeated once per title, and never fewer than 1: three titles give "3",
    // an empty title list gives "1".
    zapis.writeAttribute(NsTable, QStringLiteral("number-columns-repeated"), QString::number(std::max<qsizetype>(ATabela.Titles.size(), 1)));
    zapis.writeStartElement(NsTable, QStringLiteral("table-row"));
    for (const QString &tytul : ATabela.Titles)
        KomorkaOds(zapis, TGridExportCell{TGridExportCell::ckText, tytul}, tytul, true);
    zapis.writeEndElement();
    for (qsizetype wiersz = 0; wiersz < ATabela.SheetRows.size(); ++wiersz) {
        zapis.writeStartElement(NsTable, QStringLiteral("table-row"));
        const QList<TGridExportCell> &komorki = ATabela.SheetRows[wiersz];
        for (qsizetype kolumna = 0; kolumna < komorki.size(); ++kolumna)
            KomorkaOds(zapis, komorki[kolumna], ATabela.DisplayRows.value(wiersz).value(kolumna, komorki[kolumna].Text), false);
        zapis.writeEndElement();
    }
    // writeEndDocument closes every element still open: table, spreadsheet, body and
    // document-content.
    zapis.writeEndDocument();
    return xml;
}

QByteArray ManifestOds()
{
    QByteArray xml;
    QXmlStreamWriter zapis(&xml);
    zapis.writeStartDocument();
    zapis.writeNamespace(NsManifest, QStringLiteral("manifest"));
    zapis.writeStartElement(NsManifest, QStringLiteral("manifest"));
    zapis.writeAttribute(NsManifest, QStringLiteral("version"), QStringLiteral("1.2"));
    for (const auto &[sciezka, typ] : {std::pair{"/", TypOds}, {"content.xml", QByteArray("text/xml")}}) {
        zapis.writeEmptyElement(NsManifest, QStringLiteral("file-entry"));
        zapis.writeAttribute(NsManifest, QStringLiteral("full-path"), QLatin1String(sciezka));
        // Compared by content, so only the root entry gets a version attribute.
        if (QByteArray(sciezka) == "/")
            zapis.writeAttribute(NsManifest, QStringLiteral("version"), QStringLiteral("1.2"));
        zapis.writeAttribute(NsManifest, QStringLiteral("media-type"), QString::fromLatin1(typ));
    }
    zapis.writeEndDocument();
    return xml;
}

// Puts libzip's description into the SBladArchiwum message and throws, so callers never continue
// after a libzip failure.
[[noreturn]] void BladZip(const char *AOpis)
{
    throw PmException(PrintingTexts::SBladArchiwum.arg(QString::fromUtf8(AOpis)));
}

// The entries packed in a zip in memory, the first one stored uncompressed
// (OpenDocument wants its "mimetype" so).
QByteArray ArchiwumZip(const std::vector<std::pair<const char *, QByteArray>> &APliki)
{
    zip_error_t blad;
    zip_error_init(&blad);
    // An empty, growable buffer source that the archive writes into and that is read back at the
    // end.
    zip_source_t *bufor = zip_source_buffer_create(nullptr, 0, 0, &blad);
    if (!bufor)
        BladZip(zip_error_strerror(&blad));
    // Releases this function's reference to the buffer on every exit, including the exceptions
    // thrown below.
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> wynik(bufor, zip_source_free);
    zip_t *archiwum = zip_open_from_source(bufor, ZIP_TRUNCATE, &blad);
    if (!archiwum)
        BladZip(zip_error_strerror(&blad));
    // The archive must not free the buffer it writes into when it closes.
    zip_source_keep(bufor);
    // The message is copied before zip_discard because the text belongs to the archive that
    // discard frees.
    const auto porzuc = [archiwum] {
        const QByteArray opis = zip_strerror(archiwum);
        zip_discard(archiwum);
        BladZip(opis.constData());
    };
    for (const auto &[nazwa, tresc] : APliki) {
        // Data is not copied (freep 0), so the bytes must stay alive until zip_close; APliki
        // outlives the whole call.
        zip_source_t *plik = zip_source_buffer(archiwum, tresc.constData(), zip_uint64_t(tresc.size()), 0);
        // A null source skips the add and counts as a failed add with index -1.
        const zip_int64_t indeks = plik ? zip_file_add(archiwum, nazwa, plik, ZIP_FL_ENC_UTF_8) : -1;
        if (indeks < 0) {
            // After a failed add the source still belongs to this code, so it is freed here;
            // freeing null does nothing.
            zip_source_free(plik);
            porzuc();
        }
        // In a truncated new archive the indices follow the order of APliki, so index 0 is the
        // first entry and is stored, and all others are deflated.
        zip_set_file_compression(archiwum, zip_uint64_t(indeks), indeks == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    // zip_close writes the whole archive into the buffer. On failure the archive is still open, so
    // it is discarded.
    if (zip_close(archiwum) < 0)
        porzuc();
    // The buffer is reopened for reading, its size is found by seeking to the end, and it is read
    // back from the start.
    if (zip_source_open(bufor) < 0)
        BladZip(zip_error_strerror(zip_source_error(bufor)));
    zip_source_seek(bufor, 0, SEEK_END);
    QByteArray bajty(qsizetype(zip_source_tell(bufor)), Qt::Uninitialized);
    zip_source_seek(bufor, 0, SEEK_SET);
    const zip_int64_t przeczytane = zip_source_read(bufor, bajty.data(), zip_uint64_t(bajty.size()));
    zip_source_close(bufor);
    // A short read counts as a failure, so a truncated zip is never returned.
    if (przeczytane != bajty.size())
        BladZip(zip_error_strerror(zip_source_error(bufor)));
    return bajty;
}

} // namespace

QByteArray ZestawienieOds(const TGridExportTable &ATabela)
{
    return ArchiwumZip({{"mimetype", TypOds}, {"content.xml", TrescOds(ATabela)}, {"META-INF/manifest.xml", ManifestOds()}});
}
