#include "engine/uStawki.h"

#include "engine/EngineFolders.h"
#include "engine/EngineTexts.h"
#include "Rtl/FileContent.h"
#include "Rtl/FileStamp.h"
#include "Rtl/SysUtils.h"

#include <QDir>
#include <QHash>
#include <QMutex>
#include <QStringDecoder>
#include <QVarLengthArray>

#include <optional>

#include <utility>

namespace {

const QChar RatesDecimalSeparator = QLatin1Char(',');
const QString DoubleBlank = QStringLiteral("  ");

// Bytes 0x80..0xFF of Windows-1250. The five bytes the code page leaves
// undefined become the control characters of the same number, as on
// Windows: the name repair relies on 0x90 and 0x98 arriving that way.
constexpr char16_t Windows1250High[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// What a Mazovia letter read as Windows-1250 looks like, and the letter.
const QHash<char16_t, char16_t> RateNameRepairs = {
    {0x0015, u'§'}, {0x2020, u'ą'}, {0x0164, u'ć'}, {0x0179, u'Ą'}, {0x0090, u'Ę'},
    {0x2018, u'ę'}, {0x2019, u'ł'}, {0x2022, u'Ć'}, {0x0098, u'Ś'}, {0x015B, u'Ł'},
    {0x017E, u'ś'}, {0x00A0, u'Ź'}, {0x02C7, u'Ż'}, {0x02D8, u'ó'}, {0x0141, u'Ó'},
    {0x00A4, u'ń'}, {0x0104, u'Ń'}, {0x00A6, u'ź'}, {0x00A7, u'ż'},
};

QString DecodeWindows1250(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte < 0x80 ? char16_t(byte) : Windows1250High[byte - 0x80]);
    }
    return text;
}

// A byte-order mark decides the encoding; without one the file is Windows-1250.
QString DecodeRateFile(const QByteArray &bytes)
{
    if (const auto encoding = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*encoding, QStringConverter::Flag::Default);
        return decoder(bytes);
    }
    return DecodeWindows1250(bytes);
}

// Far larger than any rate file: the largest shipped is 6 KB, and a band
// per kilometre up to 10,000 km with four rates would be about 450 KB. A
// larger file is no rate file, and reading it (a file of line breaks is an
// entry per line in a named-value file) would take memory without end.
constexpr qint64 MaxRateFileSize = 1024 * 1024;

// A rate file's lines, one at a time: lines end at CR LF, LF or CR; a break
// at the very end opens no new line.
class RateFileReader
{
public:
    explicit RateFileReader(const QString &fileName)
    {
        const FileContent file(fileName, MaxRateFileSize);
        file.RaiseUnlessOpened(QDir::toNativeSeparators(fileName));
        if (file.Result() == FileContent::Outcome::TooLarge)
            throw EConvertError(EngineTexts::SStawkiPlikZaDuzy.arg(QDir::toNativeSeparators(fileName))
                                    .arg(file.Size())
                                    .arg(MaxRateFileSize));
        m_text = DecodeRateFile(file.Bytes());
    }

    // The next line; nothing after the last.
    std::optional<QString> Next()
    {
        if (m_position >= m_text.size())
            return std::nullopt;
        const qsizetype start = m_position;
        qsizetype end = start;
        while (end < m_text.size() && m_text[end] != QLatin1Char('\r') && m_text[end] != QLatin1Char('\n'))
            ++end;
        m_position = end + 1;
        if (end + 1 < m_text.size() && m_text[end] == QLatin1Char('\r') && m_text[end + 1] == QLatin1Char('\n'))
            ++m_position;
        ++m_number;
        return m_text.mid(start, end - start);
    }

    // The number of the line Next gave last, from 1; after the last, how
    // many lines there are.
    int Number() const { return m_number; }

private:
    QString m_text;
    qsizetype m_position = 0;
    int m_number = 0;
};

// Trimming drops every control character and blank at both ends.
QString TrimLine(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= ' ')
        ++first;
    while (last > first && text[last - 1].unicode() <= ' ')
        --last;
    return text.mid(first, last - first);
}

QString RemoveBlanks(QString text)
{
    return text.remove(QLatin1Char(' '));
}

// A line of a file as an error message quotes it: control characters
// shown by their codes, a long line cut short.
QString QuotedLine(const QString &line)
{
    constexpr qsizetype MaxShown = 80;
    QString shown;
    for (const QChar c : line.left(MaxShown)) {
        if (c.category() == QChar::Other_Control)
            shown += QStringLiteral("\\x") + QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            shown += c;
    }
    return line.size() > MaxShown ? shown + QStringLiteral("…") : shown;
}

// What stands where a value was expected, as the error message shows it
// (quoted only when a message needs it).
class RateFileLine
{
public:
    RateFileLine(const QString &fileName, int number, const QString &text)
        : m_fileName(fileName), m_number(number), m_text(text) {}

    [[noreturn]] void Fail(const QString &expected) const
    {
        throw EConvertError(EngineTexts::SStawkiBladWiersza.arg(
            QDir::toNativeSeparators(m_fileName), QString::number(m_number), expected, QuotedLine(m_text)));
    }
    [[noreturn]] void FailAtEnd(const QString &expected) const
    {
        throw EConvertError(EngineTexts::SStawkiKoniecPliku.arg(
            QDir::toNativeSeparators(m_fileName), QString::number(m_number), expected));
    }
    int ToInt(const QString &part, const QString &expected) const
    {
        int value = 0;
        if (!TryStrToInt(part, value))
            Fail(expected);
        return value;
    }

private:
    QString m_fileName;
    int m_number;
    QString m_text;
};

TDane ParseNamedValue(const QString &name, const QString &value, bool twoValues, int line)
{
    TDane entry;
    entry.Line = line;
    entry.Name = ConvertRateName(name);
    if (!twoValues) {
        entry.Value1 = FixDecimalSeparator(TrimLine(value));
        return entry;
    }
    const qsizetype split = value.indexOf(DoubleBlank);
    if (split >= 0)
        entry.Value1 = FixDecimalSeparator(RemoveBlanks(value.left(split + 1)));
    entry.Value2 = FixDecimalSeparator(RemoveBlanks(value.mid(split + 1, 10)));
    return entry;
}

// One-line layout: a quoted name and its value on the same line.
TDane ParseOneLineEntry(const QString &line, bool twoValues, int number)
{
    const qsizetype firstQuote = line.indexOf(QLatin1Char('"'));
    const qsizetype secondQuote = firstQuote < 0 ? -1 : line.indexOf(QLatin1Char('"'), firstQuote + 1);
    if (secondQuote < 0)
        return ParseNamedValue(QString(), line, twoValues, number);
    return ParseNamedValue(line.left(secondQuote + 1), TrimLine(line.mid(secondQuote + 1)), twoValues, number);
}

// The parts of a text between its blanks.
using TBandParts = QVarLengthArray<QStringView, 8>;

TBandParts BlankSeparatedParts(QStringView text)
{
    TBandParts parts;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool blank = i == text.size() || text[i] == QLatin1Char(' ');
        if (blank && start >= 0) {
            parts.append(text.sliced(start, i - start));
            start = -1;
        } else if (!blank && start < 0) {
            start = i;
        }
    }
    return parts;
}

TTabela ParseBand(const RateFileLine &at, const QString &text)
{
    const QString fixed = FixDecimalSeparator(text);
    const TBandParts parts = BlankSeparatedParts(fixed);
    TTabela band;
    band.Odl1 = at.ToInt(parts.value(0).toString(), EngineTexts::SStawkiOczekiwanoOdl1);
    band.Odl2 = at.ToInt(parts.value(1).toString(), EngineTexts::SStawkiOczekiwanoOdl2);
    if (parts.size() < 3)
        at.Fail(EngineTexts::SStawkiOczekiwanoStawki.arg(1));
    if (parts.size() > 2 + int(band.Value.size()))
        at.Fail(EngineTexts::SStawkiOczekiwanoNajwyzej4);
    for (qsizetype column = 0; column + 2 < parts.size(); ++column) {
        if (!TryStrToCurr(parts[column + 2], band.Value[column]))
            at.Fail(EngineTexts::SStawkiOczekiwanoStawki.arg(column + 1));
    }
    return band;
}

// An indicator's text as the amount it is read to; nothing for a text that
// is no number, or a number beyond what an amount holds.
std::optional<Currency> IndicatorValue(const QString &text)
{
    double value = 0;
    if (!TryStrToFloat(text, value))
        return std::nullopt;
    try {
        return Currency::FromDouble(value);
    } catch (const EOverflow &) {
        return std::nullopt;
    }
}

TWskazniki ParseIndicator(const RateFileLine &at, const QString &line)
{
    const QString text = TrimLine(FixDecimalSeparator(line));
    const qsizetype codeEnd = text.indexOf(DoubleBlank);
    if (codeEnd < 0)
        at.Fail(EngineTexts::SStawkiOczekiwanoKodu);
    TWskazniki row;
    row.Wskaz = at.ToInt(RemoveBlanks(text.left(codeEnd)), EngineTexts::SStawkiOczekiwanoKodu);
    QString rest = text.mid(codeEnd + 2);
    bool more = true;
    for (int column = 0; column < int(row.Value.size()) && more; ++column) {
        const bool last = column + 1 == int(row.Value.size());
        const qsizetype end = last ? -1 : rest.indexOf(DoubleBlank);
        more = end >= 0;
        const QString valueText = more ? rest.left(end) : rest;
        rest = rest.mid(end + 2);
        // The last value takes the rest of the line; a fourth value there would
        // run together with it once its blanks are gone.
        if (last && TrimLine(valueText).contains(DoubleBlank))
            at.Fail(EngineTexts::SStawkiOczekiwanoNajwyzej3);
        const std::optional<Currency> value = IndicatorValue(RemoveBlanks(valueText));
        if (!value)
            at.Fail(EngineTexts::SStawkiOczekiwanoWskaznika.arg(column + 1));
        row.Value[column] = *value;
    }
    return row;
}

// What a rate file gave: its entries and how many lines it has.
template <class T>
struct RateFile
{
    QList<T> Entries;
    int Lines = 0;
};

// The rate files read this session, by the file's name and how it was read,
// with the stamp of the file they came from.
template <class T>
class RateFileCache
{
public:
    template <class Read>
    RateFile<T> File(const QString &fileName, bool twoValues, Read read)
    {
        const FileStamp stamp(fileName);
        const Key key{fileName, twoValues};
        {
            const QMutexLocker lock(&m_lock);
            const auto found = m_files.constFind(key);
            if (stamp.Exists && found != m_files.cend() && found->Stamp == stamp)
                return found->File;
        }
        const RateFile<T> file = read();
        if (stamp.Exists) {
            const QMutexLocker lock(&m_lock);
            m_files.insert(key, {stamp, file});
        }
        return file;
    }

private:
    using Key = std::pair<QString, bool>;
    struct Read
    {
        FileStamp Stamp;
        RateFile<T> File;
    };
    QMutex m_lock;
    QHash<Key, Read> m_files;
};

template <class T>
RateFileCache<T> &RateFiles()
{
    static RateFileCache<T> cache;
    return cache;
}

void CheckColumn(int column, int columns)
{
    if (column < 1 || column > columns)
        throw EListError(RtlTexts::SListIndexError.arg(column));
}

} // namespace

QString ConvertRateName(const QString &name)
{
    QString result = name;
    for (QChar &c : result) {
        // Every letter repaired stands outside the printable ASCII.
        if (c.unicode() < u' ' || c.unicode() > u'~')
            c = QChar(RateNameRepairs.value(c.unicode(), c.unicode()));
    }
    return result;
}

QString FixDecimalSeparator(const QString &text)
{
    QString result = text;
    return result.replace(QLatin1Char('.'), RatesDecimalSeparator);
}

EConvertError RateFileEnded(const QString &fileName, int lines, int entry)
{
    return EConvertError(EngineTexts::SStawkiKoniecPliku.arg(QDir::toNativeSeparators(fileName), QString::number(lines + 1),
                                                             EngineTexts::SStawkiOczekiwanoPozycji.arg(entry)));
}

void TLDane::OdczytajZPliku(const QString &ANazwaPliku, bool ADwieWartosci)
{
    const RateFile<TDane> file = RateFiles<TDane>().File(ANazwaPliku, ADwieWartosci, [&] {
        RateFileReader lines(ANazwaPliku);
        RateFile<TDane> read;
        const std::optional<QString> first = lines.Next();
        const bool oneLineLayout = first && first->startsWith(QLatin1Char('"')) && !first->endsWith(QLatin1Char('"'));
        for (std::optional<QString> line = first; line; line = lines.Next()) {
            if (oneLineLayout) {
                read.Entries.append(ParseOneLineEntry(*line, ADwieWartosci, lines.Number()));
                continue;
            }
            const std::optional<QString> value = lines.Next();
            if (!value)
                RateFileLine(ANazwaPliku, lines.Number() + 1, QString()).FailAtEnd(EngineTexts::SStawkiOczekiwanoWartosci.arg(QuotedLine(*line)));
            read.Entries.append(ParseNamedValue(*line, *value, ADwieWartosci, lines.Number()));
        }
        read.Lines = lines.Number();
        return read;
    });
    Append(file.Entries, ANazwaPliku, file.Lines);
}

Currency TLDane::Kwota(int AIndex, const QString &AWartosc, int AKolumna) const
{
    Currency kwota;
    if (!TryStrToCurr(AWartosc, kwota))
        RateFileLine(m_fileName, Get(AIndex).Line, AWartosc).Fail(EngineTexts::SStawkiOczekiwanoWartosciLiczby.arg(AKolumna));
    return kwota;
}

Currency TLDane::Wartosc(int AIndex) const
{
    return Kwota(AIndex, Get(AIndex).Value1, 1);
}

Currency TLDane::Wartosc2(int AIndex) const
{
    return Kwota(AIndex, Get(AIndex).Value2, 2);
}

int TLDane::Liczba(int AIndex) const
{
    const TDane &wpis = Get(AIndex);
    return RateFileLine(m_fileName, wpis.Line, wpis.Value1).ToInt(wpis.Value1.trimmed(), EngineTexts::SStawkiOczekiwanoLiczbyCalkowitej);
}

void TLTabela::OdczytajZPliku(const QString &ANazwaPliku)
{
    const RateFile<TTabela> file = RateFiles<TTabela>().File(ANazwaPliku, false, [&] {
        RateFileReader lines(ANazwaPliku);
        RateFile<TTabela> read;
        while (const std::optional<QString> line = lines.Next()) {
            const QString text = TrimLine(*line);
            if (!text.isEmpty())
                read.Entries.append(ParseBand(RateFileLine(ANazwaPliku, lines.Number(), *line), text));
        }
        read.Lines = lines.Number();
        return read;
    });
    Append(file.Entries, ANazwaPliku, file.Lines);
}

Currency TLTabela::OdczytajStawke(int AOdleglosc, int AKolumna) const
{
    CheckColumn(AKolumna, int(TTabela().Value.size()));
    for (const TTabela &band : m_items) {
        if (band.Odl1 <= AOdleglosc && AOdleglosc <= band.Odl2)
            return band.Value[AKolumna - 1];
    }
    return Currency();
}

void TLWskazniki::OdczytajZPliku(const QString &ANazwaPliku)
{
    const RateFile<TWskazniki> file = RateFiles<TWskazniki>().File(ANazwaPliku, false, [&] {
        RateFileReader lines(ANazwaPliku);
        RateFile<TWskazniki> read;
        while (const std::optional<QString> line = lines.Next())
            read.Entries.append(ParseIndicator(RateFileLine(ANazwaPliku, lines.Number(), *line), *line));
        read.Lines = lines.Number();
        return read;
    });
    Append(file.Entries, ANazwaPliku, file.Lines);
}

Currency TLWskazniki::OdczytajWskaznik(int AKod, int AKolumna) const
{
    CheckColumn(AKolumna, int(TWskazniki().Value.size()));
    for (const TWskazniki &row : m_items) {
        if (row.Wskaz == AKod)
            return row.Value[AKolumna - 1];
    }
    return Get(std::max(Count() - 1, 0)).Value[AKolumna - 1];
}

std::unique_ptr<TStawki> TStawki::Create(const QMetaObject *AKlasa)
{
    std::unique_ptr<TStawki> stawki(qobject_cast<TStawki *>(AKlasa->newInstance()));
    if (!stawki)
        throw Exception(EngineTexts::SStawkiKlasaBezKonstruktora.arg(QString::fromLatin1(AKlasa->className())));
    stawki->AfterConstruction();
    return stawki;
}

QString TStawki::PlikStawek(const QString &AKatalog, const QString &ANazwaPliku)
{
    // A file that is not there keeps the name as written, for the open
    // error to show.
    return EngineEditionFile(AKatalog, ANazwaPliku);
}

void TStawkiCalopociagowe::AfterConstruction()
{
    TStawki::AfterConstruction();
    CLPIloscOsi = 0;
    CLPMasaMin = 0;
    CLPMasa = QList<int>(CLPIloscProgow());
    CLPZnizka = QList<Currency>(CLPIloscProgow());
}
