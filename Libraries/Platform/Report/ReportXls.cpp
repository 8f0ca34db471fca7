/*
 * Writes an Excel 97-2003 workbook with a single sheet: BIFF8 records in one stream, wrapped in an
 * OLE2 compound file by libgsf. XlsWorkbook first checks the sheet against the format's limits.
 * workbookStream then builds the worksheet substream before the globals, because building the
 * sheet gathers the shared-string table that the globals hold. Only after that is the sheet's
 * offset known, which the globals' BOUNDSHEET record needs. Row 0 holds the bold column titles,
 * and each record takes the next row. Failures raise EReportError.
 */
#include "Report/ReportXls.h"

#include "Report/ReportError.h"
#include "Report/ReportTexts.h"

#include <QHash>
#include <QtEndian>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The limits of a BIFF8 worksheet and of one record's data.
constexpr int MaxRows = 65536;
constexpr int MaxColumns = 256;
// The largest data part of one record; the shared-string table goes on in CONTINUE records past
// it.
constexpr qsizetype MaxRecordData = 8224;
// A smaller stream would go into the compound file's mini stream, which some
// readers of workbooks do not look in.
constexpr qsizetype MinStreamSize = 4096;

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
constexpr quint16 XfCell = 15;
// Index 16 uses font index 5, the bold one; index 15 (XfCell) uses font 0.
constexpr quint16 XfTitle = 16;

// Little-endian record data.
class RecordData
{
public:
    RecordData &u8(quint8 value)
    {
        m_bytes.append(char(value));
        return *this;
    }
    // Each writer appends the value's bytes in little-endian order and returns the object, so
    // calls chain into one record body.
    RecordData &u16(quint16 value) { return append(qToLittleEndian(value)); }
    RecordData &u32(quint32 value) { return append(qToLittleEndian(value)); }
    RecordData &f64(double value)
    {
        // memcpy copies the double's bit pattern without breaking aliasing rules.
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        return append(qToLittleEndian(bits));
    }
    RecordData &utf16(const QString &text)
    {
        // Writes UTF-16 code units, so a character outside the BMP takes two units, as does
        // text.size().
        for (const QChar character : text)
            u16(character.unicode());
        return *this;
    }
    const QByteArray &bytes() const { return m_bytes; }
    qsizetype size() const { return m_bytes.size(); }

private:
    template <typename T> RecordData &append(T value)
    {
        m_bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
        return *this;
    }
    QByteArray m_bytes;
};

// Prefixes the data with its type and its length as 16 bits; every caller keeps data within
// MaxRecordData, and the string table splits itself to do so.
void appendRecord(QByteArray &stream, quint16 type, const QByteArray &data)
{
    RecordData header;
    header.u16(type).u16(quint16(data.size()));
    stream += header.bytes() + data;
}

QByteArray bof(quint16 kind)
{
    // The kind tells the globals' BOF from the worksheet's.
    return RecordData().u16(0x0600).u16(kind).u16(0x0DBB).u16(0x07CC).u32(0).u32(0x06).bytes();
}

QByteArray font(bool bold)
{
    const QString name = QStringLiteral("Arial");
    // The name is written as a one-byte length in characters, a flags byte of 1 and then its
    // UTF-16 code units, the same form sheetNameData uses.
    return RecordData()
        .u16(200)
        .u16(0)
        .u16(0x7FFF)
        .u16(bold ? 700 : 400)
        .u16(0)
        .u8(0)
        .u8(0)
        .u8(0)
        .u8(0)
        .u8(quint8(name.size()))
        .u8(1)
        .utf16(name)
        .bytes();
}

QByteArray cellFormat(quint16 fontIndex, bool styleFormat)
{
    return RecordData()
        .u16(fontIndex)
        .u16(0)                                // "General"
        .u16(styleFormat ? 0xFFF5 : 0x0001)    // locked; a style format has no parent
        .u8(0x20)                              // aligned to the bottom
        .u8(0)
        .u8(0)
        .u8(styleFormat ? 0x00 : 0xF8)         // a cell format sets its own attributes
        .u32(0)
        .u32(0)                                // no borders
        .u16(0x20C0)                           // the automatic pattern colours
        .bytes();
}

QByteArray sheetNameData(const QString &name)
{
    return RecordData().u8(quint8(name.size())).u8(1).utf16(name).bytes();
}

// The shared strings, split into CONTINUE records where a record is full:
// a string's characters may go on in the next record, which then starts
// with the string's flags again.
void appendStringTable(QByteArray &stream, const QStringList &texts, quint32 occurrences)
{
    QList<QByteArray> records;
    RecordData current;
    // The header holds the count of all text cells, then the count of distinct strings.
    current.u32(occurrences).u32(quint32(texts.size()));
    const auto close = [&] {
        records.append(current.bytes());
        current = RecordData();
    };
    for (const QString &text : texts) {
        // A new string needs its 3-byte header and one 2-byte character in the same record. For
        // example, at 8220 bytes, 8220 + 3 + 2 = 8225 > 8224, so the record is closed first; an
        // empty string needs only the 3 bytes.
        if (current.size() + 3 + (text.isEmpty() ? 0 : 2) > MaxRecordData)
            close();
        current.u16(quint16(text.size())).u8(1);
        for (qsizetype written = 0; written < text.size();) {
            // Whole characters that fit. For example, at 8000 bytes with 200 characters left,
            // (8224 - 8000) / 2 = 112 are written, filling the record to 8224, and the other 88 go
            // on in a CONTINUE record.
            const qsizetype fits = std::min((MaxRecordData - current.size()) / 2, text.size() - written);
            current.utf16(text.mid(written, fits));
            written += fits;
            if (written < text.size()) {
                close();
                // The continued part begins again with the flags byte 1 that follows each string's
                // length.
                current.u8(1);
            }
        }
    }
    // Closes the last record even when it holds only the header, so the SST record is always
    // written.
    close();
    // The first record is the SST and each later one a CONTINUE.
    for (qsizetype index = 0; index < records.size(); ++index)
        appendRecord(stream, index == 0 ? rtSst : rtContinue, records[index]);
}

// The widest row, counting the title row, sets the sheet's column count for DIMENSIONS and for the
// limit check.
qsizetype columnCount(const QStringList &titles, const QList<QList<SheetCell>> &rows)
{
    qsizetype count = titles.size();
    for (const QList<SheetCell> &row : rows)
        count = std::max(count, row.size());
    return count;
}

// The worksheet's substream; the texts of its cells go to the string table.
QByteArray worksheet(const QStringList &titles, const QList<QList<SheetCell>> &rows, QStringList &texts,
                     quint32 &occurrences)
{
    QHash<QString, quint32> indexes;
    // Counts every use and gives each distinct text the index of its first appearance. For
    // example, titles "A", "B" and a cell "A" give indexes 0, 1, 0, with three occurrences and two
    // texts.
    const auto textIndex = [&](const QString &text) {
        ++occurrences;
        auto found = indexes.constFind(text);
        if (found == indexes.constEnd()) {
            found = indexes.insert(text, quint32(texts.size()));
            texts.append(text);
        }
        return *found;
    };
    QByteArray sheet;
    appendRecord(sheet, rtBof, bof(0x0010));
    appendRecord(sheet, rtDimensions,
                 RecordData()
                     .u32(0)
                     .u32(quint32(rows.size() + 1))
                     .u16(0)
                     .u16(quint16(columnCount(titles, rows)))
                     .u16(0)
                     .bytes());
    appendRecord(sheet, rtWindow2,
                 RecordData().u16(0x06B6).u16(0).u16(0).u16(0x40).u16(0).u16(0).u16(0).u32(0).bytes());
    for (qsizetype column = 0; column < titles.size(); ++column)
        appendRecord(sheet, rtLabelSst,
                     RecordData().u16(0).u16(quint16(column)).u16(XfTitle).u32(textIndex(titles[column])).bytes());
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const QList<SheetCell> &cells = rows[row];
        for (qsizetype column = 0; column < cells.size(); ++column) {
            const SheetCell &cell = cells[column];
            RecordData data;
            // Cell rows are shifted by one past the title row; a cell that is neither number nor
            // text writes no record and stays blank.
            data.u16(quint16(row + 1)).u16(quint16(column)).u16(XfCell);
            if (cell.Kind == SheetCell::ckNumber)
                appendRecord(sheet, rtNumber, data.f64(cell.Number).bytes());
            else if (cell.Kind == SheetCell::ckText)
                appendRecord(sheet, rtLabelSst, data.u32(textIndex(cell.Text)).bytes());
        }
    }
    appendRecord(sheet, rtEof, {});
    return sheet;
}

QByteArray workbookStream(const QString &sheetName, const QStringList &titles, const QList<QList<SheetCell>> &rows)
{
    QStringList texts;
    quint32 occurrences = 0;
    const QByteArray sheet = worksheet(titles, rows, texts, occurrences);

    // The globals up to the sheet's entry, whose offset of the sheet's
    // substream is known only when the globals are complete.
    QByteArray globals;
    appendRecord(globals, rtBof, bof(0x0005));
    appendRecord(globals, rtCodepage, RecordData().u16(1200).bytes());
    appendRecord(globals, rtWindow1,
                 RecordData().u16(0).u16(0).u16(0x3000).u16(0x2000).u16(0x38).u16(0).u16(0).u16(1).u16(0x258).bytes());
    for (int index = 0; index < 4; ++index)
        appendRecord(globals, rtFont, font(false));
    appendRecord(globals, rtFont, font(true)); // index 5: index 4 is never used
    for (int index = 0; index < XfCell; ++index)
        appendRecord(globals, rtXf, cellFormat(0, true));
    appendRecord(globals, rtXf, cellFormat(0, false));
    appendRecord(globals, rtXf, cellFormat(5, false));
    appendRecord(globals, rtStyle, RecordData().u16(0x8000).u8(0).u8(0xFF).bytes());
    const QByteArray name = sheetNameData(sheetName);
    QByteArray rest;
    appendStringTable(rest, texts, occurrences);
    appendRecord(rest, rtEof, {});
    // The offset counts the BOUNDSHEET record not yet appended: its 4-byte header, 6 bytes of
    // offset and flags, and the name. It also counts the string table and EOF that come between it
    // and the sheet. For a five-character name the record takes 4 + 6 + 12 = 22 bytes.
    const auto sheetStart = quint32(globals.size() + 4 + 6 + name.size() + rest.size());
    appendRecord(globals, rtBoundSheet, RecordData().u32(sheetStart).u16(0).bytes() + name);
    QByteArray stream = globals + rest + sheet;
    // Zero bytes after the last EOF bring a small workbook up to MinStreamSize.
    if (stream.size() < MinStreamSize)
        stream.append(MinStreamSize - stream.size(), '\0');
    return stream;
}

struct GObjectUnref
{
    // Lets unique_ptr release each GObject on scope exit, also when an exception is thrown.
    void operator()(void *object) const { g_object_unref(object); }
};

// The workbook stream in an OLE2 compound file.
QByteArray compoundFile(const QByteArray &stream)
{
    const std::unique_ptr<GsfOutput, GObjectUnref> memory(gsf_output_memory_new());
    {
        // The inner scope releases the outfile and its child before the memory's bytes are read.
        const std::unique_ptr<GsfOutfile, GObjectUnref> file(gsf_outfile_msole_new(memory.get()));
        const std::unique_ptr<GsfOutput, GObjectUnref> workbook(gsf_outfile_new_child(file.get(), "Workbook", FALSE));
        if (!workbook
            || !gsf_output_write(workbook.get(), size_t(stream.size()),
                                 reinterpret_cast<const guint8 *>(stream.constData()))
            || !gsf_output_close(workbook.get()) || !gsf_output_close(GSF_OUTPUT(file.get())))
            throw EReportError(ReportTexts::SXlsCompoundFileError);
    }
    // The buffer belongs to memory and is freed when memory is released at return, so QByteArray
    // copies it here.
    const guint8 *bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
    return QByteArray(reinterpret_cast<const char *>(bytes), qsizetype(gsf_output_size(memory.get())));
}

} // namespace

QByteArray XlsWorkbook(const QString &sheetName, const QStringList &titles, const QList<QList<SheetCell>> &rows)
{
    const qsizetype columns = columnCount(titles, rows);
    // The title row counts as a row: 65536 records make 65537 rows and are refused. Passing this
    // check also keeps every row and column number within the quint16 fields of the cell records.
    if (rows.size() + 1 > MaxRows || columns > MaxColumns)
        throw EReportError(ReportTexts::SXlsTooLarge.arg(sheetName).arg(rows.size() + 1).arg(columns));
    return compoundFile(workbookStream(sheetName, titles, rows));
}
