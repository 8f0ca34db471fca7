/*
 * Reads exported files back for tests by running external programs and capturing their standard
 * output. ReaderOutput runs a program with a one-minute limit and records a test failure if the
 * program does not finish or exits non-zero. PythonOutput hands one of the embedded Python scripts
 * to the interpreter, followed by the file name. Each script turns one format (HTML, RTF,
 * OpenDocument text, pictures, spreadsheets, mail) into plain lines or JSON. The public functions
 * return that output as text or parse it into Qt lists and objects.
 */
#include "ExportReaders.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// A fixed interpreter path. The scripts import PIL, openpyxl and xlrd, so that interpreter needs
// those modules.
const QString DebianPython = QStringLiteral("/usr/bin/python3");

// Prints the style of the first div, then one line per non-blank text run with whitespace
// collapsed, so "  a \n b " becomes "a b". Each img becomes a line: a data: URL is decoded and
// shown by its picture format and size, and any other source by its file name.
const char *HtmlReader = R"py(
import base64, io, sys
from html.parser import HTMLParser
from PIL import Image

class Reader(HTMLParser):
    def __init__(self):
        super().__init__()
        self.lines, self.div = [], None
    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == 'div' and self.div is None:
            self.div = attrs.get('style', '')
        if tag == 'img':
            src = attrs.get('src', '')
            if src.startswith('data:'):
                picture = Image.open(io.BytesIO(base64.b64decode(src.split(',', 1)[1])))
                self.lines.append('img: %s %dx%d' % (picture.format, picture.width, picture.height))
            else:
                self.lines.append('img: file ' + src)
    def handle_data(self, data):
        if data.strip():
            self.lines.append(' '.join(data.split()))

reader = Reader()
reader.feed(open(sys.argv[1], encoding='utf-8').read())
print('div-style: %s' % reader.div)
print('\n'.join(reader.lines))
)py";

// Converts the RTF to HTML with unrtf and then parses that. Without arguments it prints text
// lines, where p, br and tr start a new line and td adds a space. With the extra argument "table"
// it prints the rows as JSON lists of cell texts.
const char *RtfReader = R"py(
import json, re, subprocess, sys
from html.parser import HTMLParser
html = subprocess.run(['unrtf', '--html', sys.argv[1]], capture_output=True, check=True).stdout.decode('utf-8')

class Reader(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.pieces, self.rows = [], []
        # unrtf writes a cell's first character, when it is not ASCII, before
        # the cell's <td>: text between cells starts the next one.
        self.in_cell, self.before_cell = False, ''
    def handle_starttag(self, tag, attrs):
        if tag in ('p', 'br', 'tr', 'td'):
            self.pieces.append('\n' if tag != 'td' else ' ')
        if tag == 'tr':
            self.rows.append([])
            self.before_cell = ''
        if tag == 'td' and self.rows:
            self.rows[-1].append(self.before_cell)
            self.in_cell, self.before_cell = True, ''
    def handle_endtag(self, tag):
        if tag == 'td':
            self.in_cell = False
    def handle_data(self, data):
        self.pieces.append(data.replace('\n', ' '))
        if self.in_cell:
            self.rows[-1][-1] += data
        elif self.rows:
            self.before_cell += data.strip('\n')

reader = Reader()
reader.feed(html)
if sys.argv[2:] == ['table']:
    # Blanks and line breaks collapse; a no-break space stays.
    print(json.dumps([[re.sub(r'[ \t\r\n]+', ' ', cell).strip(' ') for cell in row] for row in reader.rows]))
else:
    for line in ''.join(reader.pieces).split('\n'):
        if line.strip():
            print(' '.join(line.split()))
)py";

// Fails unless the archive's first entry is an uncompressed mimetype, then prints that entry. It
// then prints each non-empty paragraph and heading of content.xml, with whitespace collapsed.
const char *OdfReader = R"py(
import sys, zipfile
import xml.etree.ElementTree as ET
archive = zipfile.ZipFile(sys.argv[1])
assert archive.namelist()[0] == 'mimetype', archive.namelist()
assert archive.getinfo('mimetype').compress_type == zipfile.ZIP_STORED
print(archive.read('mimetype').decode())
paragraph = '{urn:oasis:names:tc:opendocument:xmlns:text:1.0}'
for element in ET.fromstring(archive.read('content.xml')).iter():
    if element.tag in (paragraph + 'p', paragraph + 'h'):
        text = ' '.join(''.join(element.itertext()).split())
        if text:
            print(text)
)py";

// Prints the picture's format and size, then the text that tesseract recognises in an RGB PNG
// copy. The --psm 6 option makes tesseract read the picture as one block of text.
const char *PictureReader = R"py(
import os, subprocess, sys, tempfile
from PIL import Image
picture = Image.open(sys.argv[1])
print('%s %dx%d' % (picture.format, picture.width, picture.height))
with tempfile.NamedTemporaryFile(suffix='.png') as png:
    picture.convert('RGB').save(png.name)
    # One thread: tesseract's threads only spin on a busy machine.
    environment = dict(os.environ, OMP_THREAD_LIMIT='1')
    print(subprocess.run(['tesseract', png.name, '-', '--psm', '6'], capture_output=True, text=True, check=True,
                         env=environment).stdout)
)py";

// Picks the parser by file extension, and any other extension is read as SpreadsheetML XML. The
// first row always holds only the sheet name, which is empty for CSV. Missing cells become empty
// strings. In ODS and SpreadsheetML, numeric cells become floats and every other cell becomes
// text. The utf-8-sig encoding drops a leading byte-order mark from CSV.
const char *SheetReader = R"py(
import json, sys, zipfile
import xml.etree.ElementTree as ET
name = sys.argv[1]
rows = []
if name.endswith('.xlsx'):
    import openpyxl
    sheet = openpyxl.load_workbook(name).active
    rows = [[sheet.title]] + [['' if c is None else c for c in r] for r in sheet.iter_rows(values_only=True)]
elif name.endswith('.xls'):
    import xlrd
    sheet = xlrd.open_workbook(name).sheet_by_index(0)
    rows = [[sheet.name]] + [sheet.row_values(r) for r in range(sheet.nrows)]
elif name.endswith('.csv'):
    import csv
    with open(name, newline='', encoding='utf-8-sig') as text:
        rows = [['']] + [row for row in csv.reader(text)]
elif name.endswith('.ods'):
    office = '{urn:oasis:names:tc:opendocument:xmlns:office:1.0}'
    table = '{urn:oasis:names:tc:opendocument:xmlns:table:1.0}'
    content = ET.fromstring(zipfile.ZipFile(name).read('content.xml'))
    sheet = next(content.iter(table + 'table'))
    rows = [[sheet.get(table + 'name')]]
    for row in sheet.iter(table + 'table-row'):
        cells = []
        for cell in row.iter(table + 'table-cell'):
            kind = cell.get(office + 'value-type')
            cells.append(float(cell.get(office + 'value')) if kind == 'float' else ''.join(cell.itertext()))
        rows.append(cells)
else:
    ss = '{urn:schemas-microsoft-com:office:spreadsheet}'
    sheet = next(ET.parse(name).getroot().iter(ss + 'Worksheet'))
    rows = [[sheet.get(ss + 'Name')]]
    for row in sheet.iter(ss + 'Row'):
        cells = []
        for cell in row.iter(ss + 'Cell'):
            data = cell.find(ss + 'Data')
            cells.append('' if data is None else float(data.text) if data.get(ss + 'Type') == 'Number' else data.text or '')
        rows.append(cells)
print(json.dumps(rows))
)py";

// Prints JSON with From, To and Subject, the class names of any parse defects, and, for each
// non-multipart part, its type, charset, transfer encoding and file name. Text content becomes
// lines with CRLF normalised and one trailing empty line dropped, so "a\r\nb\r\n" gives ["a",
// "b"]. Binary content becomes base64.
const char *MailReader = R"py(
import base64, email, email.policy, json, sys
with open(sys.argv[1], 'rb') as received:
    mail = email.message_from_binary_file(received, policy=email.policy.default)
parts = []
for part in mail.walk():
    if part.is_multipart():
        continue
    content = part.get_content()
    read = {'type': part.get_content_type(), 'charset': part.get_content_charset(),
            'encoding': part.get('Content-Transfer-Encoding'), 'filename': part.get_filename()}
    if isinstance(content, str):
        lines = content.replace('\r\n', '\n').split('\n')
        read['lines'] = lines[:-1] if lines[-1] == '' else lines
    else:
        read['base64'] = base64.b64encode(content).decode()
    parts.append(read)
defects = [type(d).__name__ for part in mail.walk() for d in part.defects]
print(json.dumps({'from': str(mail['From']), 'to': str(mail['To']), 'subject': str(mail['Subject']),
                  'defects': defects, 'parts': parts}))
)py";

} // namespace

QString ReaderOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // 60000 ms is one minute. The checks use EXPECT, not ASSERT, so whatever output was read is
    // still returned and the test goes on.
    const bool finished = process.waitForFinished(60000);
    EXPECT_TRUE(finished) << program.toStdString() << " did not finish";
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PythonOutput(const QString &script, const QStringList &arguments)
{
    // With -c the script text runs directly, and the arguments after it become sys.argv[1:], so
    // the file name is sys.argv[1].
    return ReaderOutput(DebianPython, QStringList{QStringLiteral("-c"), script} + arguments);
}

QString PdfTextOf(const QString &fileName)
{
    // -layout keeps the page's column positions, and "-" sends the text to standard output.
    return ReaderOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fileName, QStringLiteral("-")});
}

QString PdfEncryptionOf(const QString &fileName)
{
    return ReaderOutput(QStringLiteral("qpdf"), {QStringLiteral("--show-encryption"), fileName});
}

QString PdfInfoOf(const QString &fileName)
{
    return ReaderOutput(QStringLiteral("pdfinfo"), {fileName});
}

QString HtmlTextOf(const QString &fileName)
{
    return PythonOutput(QString::fromUtf8(HtmlReader), {fileName});
}

QString RtfTextOf(const QString &fileName)
{
    return PythonOutput(QString::fromUtf8(RtfReader), {fileName});
}

QList<QStringList> RtfTableOf(const QString &fileName)
{
    QList<QStringList> rows;
    // If the output is not a JSON array, for example after a failed script, array() is empty and
    // so is the result.
    const QJsonArray read =
        QJsonDocument::fromJson(PythonOutput(QString::fromUtf8(RtfReader), {fileName, QStringLiteral("table")}).toUtf8())
            .array();
    for (const QJsonValue &row : read)
        rows.append(row.toVariant().toStringList());
    return rows;
}

QString OdfTextOf(const QString &fileName)
{
    return PythonOutput(QString::fromUtf8(OdfReader), {fileName});
}

QString PictureTextOf(const QString &fileName)
{
    return PythonOutput(QString::fromUtf8(PictureReader), {fileName});
}

QList<QVariantList> SheetRowsOf(const QString &fileName)
{
    QList<QVariantList> rows;
    const QJsonArray read = QJsonDocument::fromJson(PythonOutput(QString::fromUtf8(SheetReader), {fileName}).toUtf8()).array();
    for (const QJsonValue &row : read)
        rows.append(row.toArray().toVariantList());
    return rows;
}

QJsonObject MailOf(const QString &fileName)
{
    // Output that is not a JSON object gives an empty object.
    return QJsonDocument::fromJson(PythonOutput(QString::fromUtf8(MailReader), {fileName}).toUtf8()).object();
}
