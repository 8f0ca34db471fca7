// Opening a saved printout (.fpw), as the preview's "Otwórz" does: the
// largest page of each shape that the bounds of a page's rich text accept
// (words and runs without a space in the longest paragraphs, rows of the
// largest tables, paragraphs, style rules for every element, cells of one
// row of the largest tables,
// horizontal rules, and the shapes of PageShapes: tables within tables,
// small tables, spanned cells, pictures, fonts, pages), and a real printout
// of 10,000 positions on the shipped template. None may take longer to open
// than the real printout. Each file is opened by a process of its own under a
// 1 GB address-space limit, as the tests limit the hostile files; reports
// its processor time (the iteration time), its peak memory ("peak_mb"),
// whether it opened ("opened", 0 when it ran out of memory or failed) and
// what its page holds.
#include "BenchIterations.h"
#include "CzasWatku.h"
#include "WydrukPozycji.h"

#include "PageShapes.h"
#include "PrivateFolders.h"
#include "Report/PageTextBounds.h"
#include "Report/PreparedReportFile.h"
#include "Report/RichTextNesting.h"
#include "Report/ReportDocument.h"
#include "Report/RichTextSize.h"
#include "Rtl/Exceptions.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <sys/resource.h>

#include <cstdio>
#include <new>

namespace {

const char OpenSwitch[] = "--otworz";
constexpr rlim_t MemoryLimit = 1024ull * 1024 * 1024;

// The largest page text of each shape that the bounds accept (smaller in
// the smoke run).
QString PageOfShape(const QString &folder, const QString &shape)
{
    for (const PageShapes::Shape &bound : PageShapes::AtTheirBounds) {
        if (shape == QLatin1String(bound.Name))
            return bound.Make(folder, BenchAmount(1, 100));
    }
    const auto bound = [](qsizetype value) { return BenchAmount(int(value), int(value / 100)); };
    const int elements = bound(PageTextBounds::MaxElements);
    const int cells = bound(PageTextBounds::MaxCells);
    const int characters = bound(PageTextBounds::MaxCharacters);
    // Paragraphs of text as long as a block may be.
    const auto paragraphs = [characters](const QString &piece) {
        const qsizetype pieces = PageTextBounds::MaxBlockLength / piece.size();
        return QStringLiteral("<p>%1</p>").arg(piece.repeated(pieces)).repeated(characters / (pieces * piece.size()));
    };
    if (shape == QLatin1String("words"))
        return paragraphs(QStringLiteral("abcdefg "));
    if (shape == QLatin1String("unbroken_runs"))
        return paragraphs(QString(PageTextBounds::MaxUnbrokenRun, QLatin1Char('x')) + QLatin1Char(' '));
    // As many cells as a page may have, in tables as large as one may be.
    const auto tables = [cells](const QString &opening, const QString &cell, const QString &closing) {
        const int perTable = int(std::min<qsizetype>(cells, PageTextBounds::MaxTableCells));
        return (opening + cell.repeated(perTable) + closing).repeated(cells / perTable);
    };
    if (shape == QLatin1String("table_rows"))
        return tables(QStringLiteral("<table>"), QStringLiteral("<tr><td>ab</td></tr>"), QStringLiteral("</table>"));
    if (shape == QLatin1String("paragraphs"))
        return QStringLiteral("<p>ab</p>").repeated(elements);
    if (shape == QLatin1String("style_rules")) {
        // The rules of the issue's page, with as many elements as they may
        // have, a cell and a bold text each.
        const int rules = 2000;
        return QStringLiteral("<style>%1</style>").arg(QStringLiteral("* * * * * b{} ").repeated(rules))
               + QStringLiteral("<td><b>ab</b></td>").repeated(bound(ReportDocument::MaxStyleMatches / rules) / 2 - 1);
    }
    if (shape == QLatin1String("row_cells"))
        return tables(QStringLiteral("<table><tr>"), QStringLiteral("<td>ab</td>"), QStringLiteral("</tr></table>"));
    return QStringLiteral("<hr>").repeated(elements);
}

// A printout of 10,000 positions saved, with its page text, made once.
const QString &RealPrintout(const QTemporaryDir &folder)
{
    static const QString file = [&] {
        const QString name = folder.filePath(QStringLiteral("pozycje.fpw"));
        WydrukPozycji wydruk(BenchAmount(10000, 20));
        PreparedReportFile::Save(*wydruk.wydruki.Przygotuj(), name);
        return name;
    }();
    return file;
}

// A saved printout of one page whose body is the text.
QString SavedPage(const QTemporaryDir &folder, const QString &shape, const QString &body)
{
    const QString name = folder.filePath(shape + QStringLiteral(".fpw"));
    QFile file(name);
    file.open(QIODevice::WriteOnly);
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<preparedReport version=\"1\">"
                              "<page size=\"A4\" orientation=\"portrait\" margins=\"15,15,15,15\" font=\"DejaVu Sans\" "
                              "fontSize=\"9\" headerHeight=\"0\" footerHeight=\"0\"/><body>%1</body></preparedReport>\n")
                   .arg(body.toHtmlEscaped())
                   .toUtf8());
    return name;
}

// The page text of a saved printout.
QString BodyOf(const QString &file)
{
    QFile saved(file);
    saved.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&saved);
    xml.readNextStartElement();
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("body"))
            return xml.readElementText();
        xml.skipCurrentElement();
    }
    return QString();
}

// In the child: opens the file under the limit and tells what it took.
int OpenUnderTheLimit(const QString &file)
{
    const rlimit limit{MemoryLimit, MemoryLimit};
    setrlimit(RLIMIT_AS, &limit);
    const double start = CzasWatku();
    int pages = -1;
    try {
        pages = PreparedReportFile::Load(file)->PageCount();
    } catch (const Exception &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "std::bad_alloc\n");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("cpu=%f pages=%d peak_kb=%ld\n", CzasWatku() - start, pages, usage.ru_maxrss);
    return 0;
}

void BM_Otworz(benchmark::State &state, const QString &shape)
{
    static const QTemporaryDir folder;
    const QString file =
        shape == QLatin1String("real_10000_positions") ? RealPrintout(folder)
                                                      : SavedPage(folder, shape, PageOfShape(folder.path(), shape));
    const QString body = BodyOf(file);
    const RichTextSize::Measure page = RichTextSize::Of(body);
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QLatin1String(OpenSwitch), file});
        child.waitForFinished(-1);
        const QRegularExpressionMatch told =
            QRegularExpression(QStringLiteral(R"(cpu=([0-9.]+) pages=(-?[0-9]+) peak_kb=([0-9]+))"))
                .match(QString::fromLatin1(child.readAllStandardOutput()));
        state.SetIterationTime(told.captured(1).toDouble());
        state.counters["pages"] = told.captured(2).toInt();
        state.counters["opened"] = told.hasMatch() && told.captured(2).toInt() > 0;
        state.counters["peak_mb"] = told.captured(3).toDouble() / 1024;
    }
    state.counters["elements"] = double(page.Elements);
    state.counters["cells"] = double(RichTextNesting::Of(body).TableCells);
    state.counters["characters"] = double(page.Characters);
    state.counters["longest_block"] = double(page.LongestBlock);
    state.counters["longest_run"] = double(page.LongestRun);
    state.counters["page_text"] = double(body.size());
}

} // namespace

#define BM_SHAPE(shape) \
    BENCHMARK_CAPTURE(BM_Otworz, shape, QStringLiteral(#shape))->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1)
BM_SHAPE(words);
BM_SHAPE(table_rows);
BM_SHAPE(paragraphs);
BM_SHAPE(unbroken_runs);
BM_SHAPE(style_rules);
BM_SHAPE(row_cells);
BM_SHAPE(horizontal_rules);
BM_SHAPE(NestedTables);
BM_SHAPE(SmallTables);
BM_SHAPE(SpannedCells);
BM_SHAPE(Pictures);
BM_SHAPE(Fonts);
BM_SHAPE(Pages);
BM_SHAPE(real_10000_positions);

// The child that opens a file needs no engine.
int main(int argc, char **argv)
{
    const PrivateFolders folders;
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], OpenSwitch) == 0)
        return OpenUnderTheLimit(QString::fromLocal8Bit(argv[2]));
    WydrukiBenchmarkiUruchom(argc, argv);
    return 0;
}
