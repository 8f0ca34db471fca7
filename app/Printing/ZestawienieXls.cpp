#include "Printing/ZestawienieXls.h"

#include "Printing/PrintingTexts.h"

#include "Core/PmExcept.h"

#include <QtEndian>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>

#include <cstring>
#include <memory>

namespace {

// The limits of a BIFF8 worksheet and of one record's data.
constexpr int MaksWierszy = 65536;
constexpr int MaksKolumn = 256;
constexpr qsizetype MaksDanychRekordu = 8224;
// A smaller stream would go into the compound file's mini stream, which some
// readers of workbooks do not look in.
constexpr qsizetype MinStrumienia = 4096;

// The record types written.
enum : quint16 {
    rtBof = 0x0809,
    rtEof = 0x000A,
    rtCodepage = 0x0042,
    rtWindow1 = 0x003D,
    rtFont = 0x0031,
    rtXf = 0x00E0,
    rtStyle = 0x0293,
    rtBoundSheet = 0x0085,
    rtSst = 0x00FC,
    rtContinue = 0x003C,
    rtDimensions = 0x0200,
    rtWindow2 = 0x023E,
    rtLabelSst = 0x00FD,
    rtNumber = 0x0203
};

// The cell formats: 15 style formats that every workbook has, the normal
// cell format and the bold one of the titles.
constexpr quint16 XfKomorki = 15;
constexpr quint16 XfTytulu = 16;

// Little-endian record data.
class Dane
{
public:
    Dane &u8(quint8 AWartosc) { m_bajty.append(char(AWartosc)); return *this; }
    Dane &u16(quint16 AWartosc) { return dopisz(qToLittleEndian(AWartosc)); }
    Dane &u32(quint32 AWartosc) { return dopisz(qToLittleEndian(AWartosc)); }
    Dane &f64(double AWartosc)
    {
        quint64 bity;
        std::memcpy(&bity, &AWartosc, sizeof bity);
        return dopisz(qToLittleEndian(bity));
    }
    Dane &utf16(const QString &ATekst)
    {
        for (const QChar znak : ATekst)
            u16(znak.unicode());
        return *this;
    }
    const QByteArray &Bajty() const { return m_bajty; }
    qsizetype Rozmiar() const { return m_bajty.size(); }

private:
    template <typename T> Dane &dopisz(T AWartosc)
    {
        m_bajty.append(reinterpret_cast<const char *>(&AWartosc), sizeof AWartosc);
        return *this;
    }
    QByteArray m_bajty;
};

void Rekord(QByteArray &AStrumien, quint16 ATyp, const QByteArray &ADane)
{
    Dane naglowek;
    naglowek.u16(ATyp).u16(quint16(ADane.size()));
    AStrumien += naglowek.Bajty() + ADane;
}

QByteArray Bof(quint16 ARodzaj)
{
    return Dane().u16(0x0600).u16(ARodzaj).u16(0x0DBB).u16(0x07CC).u32(0).u32(0x06).Bajty();
}

QByteArray Czcionka(bool APogrubiona)
{
    const QString nazwa = QStringLiteral("Arial");
    return Dane().u16(200).u16(0).u16(0x7FFF).u16(APogrubiona ? 700 : 400).u16(0).u8(0).u8(0).u8(0).u8(0)
        .u8(quint8(nazwa.size())).u8(1).utf16(nazwa).Bajty();
}

QByteArray FormatKomorki(quint16 ACzcionka, bool AStylu)
{
    return Dane()
        .u16(ACzcionka)
        .u16(0)                           // "General"
        .u16(AStylu ? 0xFFF5 : 0x0001)    // locked; a style format has no parent
        .u8(0x20)                         // aligned to the bottom
        .u8(0).u8(0)
        .u8(AStylu ? 0x00 : 0xF8)         // a cell format sets its own attributes
        .u32(0).u32(0)                    // no borders
        .u16(0x20C0)                      // the automatic pattern colours
        .Bajty();
}

QByteArray ArkuszNazwa(const QString &ANazwa)
{
    return Dane().u8(quint8(ANazwa.size())).u8(1).utf16(ANazwa).Bajty();
}

// The shared strings, split into CONTINUE records where a record is full:
// a string's characters may go on in the next record, which then starts
// with the string's flags again.
void TablicaTekstow(QByteArray &AStrumien, const QStringList &ATeksty, quint32 AWystapienia)
{
    QList<QByteArray> rekordy;
    Dane biezacy;
    biezacy.u32(AWystapienia).u32(quint32(ATeksty.size()));
    const auto zamknij = [&] {
        rekordy.append(biezacy.Bajty());
        biezacy = Dane();
    };
    for (const QString &tekst : ATeksty) {
        if (biezacy.Rozmiar() + 3 + (tekst.isEmpty() ? 0 : 2) > MaksDanychRekordu)
            zamknij();
        biezacy.u16(quint16(tekst.size())).u8(1);
        for (qsizetype znak = 0; znak < tekst.size();) {
            const qsizetype miesci = std::min((MaksDanychRekordu - biezacy.Rozmiar()) / 2, tekst.size() - znak);
            biezacy.utf16(tekst.mid(znak, miesci));
            znak += miesci;
            if (znak < tekst.size()) {
                zamknij();
                biezacy.u8(1);
            }
        }
    }
    zamknij();
    for (qsizetype i = 0; i < rekordy.size(); ++i)
        Rekord(AStrumien, i == 0 ? rtSst : rtContinue, rekordy[i]);
}

qsizetype LiczbaKolumn(const TGridExportTable &ATabela)
{
    qsizetype kolumn = ATabela.Titles.size();
    for (const QList<TGridExportCell> &wiersz : ATabela.SheetRows)
        kolumn = std::max(kolumn, wiersz.size());
    return kolumn;
}

// The worksheet's substream; the texts of its cells go to the string table.
QByteArray Arkusz(const TGridExportTable &ATabela, QStringList &ATeksty, quint32 &AWystapienia)
{
    QHash<QString, quint32> indeksy;
    const auto tekstu = [&](const QString &ATekst) {
        ++AWystapienia;
        auto znaleziony = indeksy.constFind(ATekst);
        if (znaleziony == indeksy.constEnd()) {
            znaleziony = indeksy.insert(ATekst, quint32(ATeksty.size()));
            ATeksty.append(ATekst);
        }
        return *znaleziony;
    };
    const qsizetype kolumn = LiczbaKolumn(ATabela);
    QByteArray arkusz;
    Rekord(arkusz, rtBof, Bof(0x0010));
    Rekord(arkusz, rtDimensions,
           Dane().u32(0).u32(quint32(ATabela.SheetRows.size() + 1)).u16(0).u16(quint16(kolumn)).u16(0).Bajty());
    Rekord(arkusz, rtWindow2, Dane().u16(0x06B6).u16(0).u16(0).u16(0x40).u16(0).u16(0).u16(0).u32(0).Bajty());
    for (qsizetype kolumna = 0; kolumna < ATabela.Titles.size(); ++kolumna)
        Rekord(arkusz, rtLabelSst,
               Dane().u16(0).u16(quint16(kolumna)).u16(XfTytulu).u32(tekstu(ATabela.Titles[kolumna])).Bajty());
    for (qsizetype wiersz = 0; wiersz < ATabela.SheetRows.size(); ++wiersz) {
        const QList<TGridExportCell> &komorki = ATabela.SheetRows[wiersz];
        for (qsizetype kolumna = 0; kolumna < komorki.size(); ++kolumna) {
            const TGridExportCell &komorka = komorki[kolumna];
            Dane dane;
            dane.u16(quint16(wiersz + 1)).u16(quint16(kolumna)).u16(XfKomorki);
            if (komorka.Kind == TGridExportCell::ckNumber)
                Rekord(arkusz, rtNumber, dane.f64(komorka.Number).Bajty());
            else if (komorka.Kind == TGridExportCell::ckText)
                Rekord(arkusz, rtLabelSst, dane.u32(tekstu(komorka.Text)).Bajty());
        }
    }
    Rekord(arkusz, rtEof, {});
    return arkusz;
}

QByteArray Skoroszyt(const TGridExportTable &ATabela)
{
    QStringList teksty;
    quint32 wystapienia = 0;
    const QByteArray arkusz = Arkusz(ATabela, teksty, wystapienia);

    // The globals up to the sheet's entry, whose offset of the sheet's
    // substream is known only when the globals are complete.
    QByteArray globalne;
    Rekord(globalne, rtBof, Bof(0x0005));
    Rekord(globalne, rtCodepage, Dane().u16(1200).Bajty());
    Rekord(globalne, rtWindow1, Dane().u16(0).u16(0).u16(0x3000).u16(0x2000).u16(0x38).u16(0).u16(0).u16(1).u16(0x258).Bajty());
    for (int czcionka = 0; czcionka < 4; ++czcionka)
        Rekord(globalne, rtFont, Czcionka(false));
    Rekord(globalne, rtFont, Czcionka(true)); // index 5: index 4 is never used
    for (int styl = 0; styl < XfKomorki; ++styl)
        Rekord(globalne, rtXf, FormatKomorki(0, true));
    Rekord(globalne, rtXf, FormatKomorki(0, false));
    Rekord(globalne, rtXf, FormatKomorki(5, false));
    Rekord(globalne, rtStyle, Dane().u16(0x8000).u8(0).u8(0xFF).Bajty());
    const QByteArray nazwa = ArkuszNazwa(PrintingTexts::SArkuszPozycje);
    QByteArray reszta;
    TablicaTekstow(reszta, teksty, wystapienia);
    Rekord(reszta, rtEof, {});
    const quint32 poczatekArkusza = quint32(globalne.size() + 4 + 6 + nazwa.size() + reszta.size());
    Rekord(globalne, rtBoundSheet, Dane().u32(poczatekArkusza).u16(0).Bajty() + nazwa);
    QByteArray strumien = globalne + reszta + arkusz;
    if (strumien.size() < MinStrumienia)
        strumien.append(MinStrumienia - strumien.size(), '\0');
    return strumien;
}

struct GObjectUnref
{
    void operator()(void *AObiekt) const { g_object_unref(AObiekt); }
};

// The workbook stream in an OLE2 compound file.
QByteArray PlikZlozony(const QByteArray &AStrumien)
{
    const std::unique_ptr<GsfOutput, GObjectUnref> pamiec(gsf_output_memory_new());
    {
        const std::unique_ptr<GsfOutfile, GObjectUnref> plik(gsf_outfile_msole_new(pamiec.get()));
        const std::unique_ptr<GsfOutput, GObjectUnref> skoroszyt(gsf_outfile_new_child(plik.get(), "Workbook", FALSE));
        if (!skoroszyt || !gsf_output_write(skoroszyt.get(), size_t(AStrumien.size()),
                                            reinterpret_cast<const guint8 *>(AStrumien.constData()))
            || !gsf_output_close(skoroszyt.get()) || !gsf_output_close(GSF_OUTPUT(plik.get())))
            throw PmException(PrintingTexts::SBladPlikuZlozonego);
    }
    const guint8 *bajty = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(pamiec.get()));
    return QByteArray(reinterpret_cast<const char *>(bajty), qsizetype(gsf_output_size(pamiec.get())));
}

} // namespace

QByteArray ZestawienieXls(const TGridExportTable &ATabela)
{
    const qsizetype kolumn = LiczbaKolumn(ATabela);
    if (ATabela.SheetRows.size() + 1 > MaksWierszy || kolumn > MaksKolumn)
        throw PmException(PrintingTexts::SXlsZaDuzo.arg(ATabela.SheetRows.size() + 1).arg(kolumn));
    return PlikZlozony(Skoroszyt(ATabela));
}
