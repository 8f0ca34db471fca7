#include "ReportFixture.h"

#include "LimitedChild.h"
#include "PictureFiles.h"
#include "Report/PageTextBounds.h"
#include "Report/PreparedReportFile.h"
#include "Report/ReportDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScopeGuard>
#include <QSet>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QtMath>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <new>

namespace {

// What a page text can name as a picture or a style sheet where no size
// tells what reading it gives: a pipe that nobody writes, an endless
// device, a file that the file system says is 2 GB (sparse, made at once).
struct Unreadable
{
    const char *Name;
    QString (*Make)(const QString &folder);
};

const Unreadable UnreadableFiles[] = {
    {"Pipe",
     [](const QString &folder) {
         const QString path = folder + QStringLiteral("/potok");
         EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         return path;
     }},
    {"Zeros", [](const QString &) { return QStringLiteral("/dev/zero"); }},
    {"Sparse2GB",
     [](const QString &folder) {
         QFile file(folder + QStringLiteral("/duzy.png"));
         EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(2LL * 1024 * 1024 * 1024));
         return file.fileName();
     }},
    // A regular file the kernel makes as it is read: for root it waits for
    // the kernel's next message, for anyone else it is not to be opened.
    {"KernelMessages", [](const QString &) { return QStringLiteral("/proc/kmsg"); }},
};

// How a page text names a file (%1).
struct Naming
{
    const char *Name;
    QString Html;
    bool Picture;
};

const Naming Namings[] = {
    {"Picture", QStringLiteral("<p>x<img src=\"%1\"/></p>"), true},
    {"ImportedStyleSheet", QStringLiteral("<style>@import url(%1);</style><p>x</p>"), false},
    {"LinkedStyleSheet", QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"/><p>x</p>"), false},
};

// The first page as the preview, the printer and every export paint it.
QImage FirstPage(const PreparedReport &report)
{
    const QSizeF inches = report.PageLayout().fullRect(QPageLayout::Inch).size();
    QImage page(qRound(inches.width() * 96), qRound(inches.height() * 96), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    report.PaintPage(painter, 0, 96);
    return page;
}

int BluePixels(const QImage &page)
{
    int count = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x)
            count += page.pixel(x, y) == qRgb(0, 0, 255);
    }
    return count;
}

// The bounds of what is painted blue.
QRect BlueArea(const QImage &page)
{
    QRect area;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixel(x, y) == qRgb(0, 0, 255))
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// The process's largest resident size so far, in bytes.
qint64 PeakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

QString SavedPicture(const QString &path, int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(width, height, format);
    picture.fill(Qt::blue);
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
}

} // namespace

class ReportResourcesTest : public ReportFixture
{
protected:
    void SetUp() override { LimitedChild::UseFreshProcesses(); }

    QString TemplateWithTitle(const QString &html) { return WriteTemplate(QStringLiteral("<title>%1</title>").arg(html), QStringLiteral("szablon.xml")); }
};

// A saved printout or a template whose page names a pipe as a picture or a
// style sheet held the program for ever, /dev/zero and a 2 GB file ran it
// out of memory: Qt's documents read any file they are given. Each opens
// within the limits of a child process, the picture shown as missing, the
// style sheet imported as none, also when the page is painted.
TEST_F(ReportResourcesTest, APictureOrStyleSheetThatIsNoReadableFileShowsMissingWithinLimits)
{
    for (const Unreadable &file : UnreadableFiles) {
        const QString name = file.Make(m_dir.path());
        for (const Naming &naming : Namings) {
            SCOPED_TRACE(std::string(file.Name) + " " + naming.Name);
            const QString html = naming.Html.arg(name);
            const auto showsMissing = [&](const PreparedReport &report) {
                FirstPage(report);
                return report.PageCount() == 1 && (!naming.Picture || report.Picture(name).isNull());
            };
            const QString saved = WriteBody(html);
            const QString templateFile = TemplateWithTitle(html);
            EXPECT_WITHIN_LIMITS([&] { return showsMissing(*PreparedReportFile::Load(saved)); });
            EXPECT_WITHIN_LIMITS([&] { return showsMissing(*Prepare(templateFile)); });
        }
    }
}

// 44 characters of a picture's size made 32,051 pages. A picture larger
// than the page, by the size the text gives or by its own, is made as large
// as the page, keeping its shape.
TEST_F(ReportResourcesTest, APictureLargerThanThePageIsMadeAsLargeAsThePage)
{
    const QString logo = SavedPicture(Path(QStringLiteral("logo.png")), 24, 12);
    const QString wide = SavedPicture(Path(QStringLiteral("szeroki.png")), 4000, 20);
    const QString pictures[] = {
        QStringLiteral("<p><img src=\"%1\" width=\"2000000000\" height=\"2000000000\"/></p>").arg(logo),
        QStringLiteral("<p><img src=\"%1\" height=\"2000000000\"/></p>").arg(logo),
        QStringLiteral("<p><img src=\"%1\"/></p>").arg(wide),
    };
    for (const QString &html : pictures) {
        SCOPED_TRACE(html.toStdString());
        const QString saved = WriteBody(html);
        const QString templateFile = TemplateWithTitle(html);
        const auto fitsThePage = [](const PreparedReport &report) {
            const QRect blue = BlueArea(FirstPage(report));
            return report.PageCount() == 1 && !blue.isEmpty() && report.Body().idealWidth() <= report.ContentWidth()
                && blue.height() <= qCeil(report.ContentHeight());
        };
        EXPECT_WITHIN_LIMITS([&] { return fitsThePage(*PreparedReportFile::Load(saved)); });
        EXPECT_WITHIN_LIMITS([&] { return fitsThePage(*Prepare(templateFile)); });
    }
}

// A real picture of the template's folder shows on the page, and so it does
// once the printout is saved (the picture within) and opened again.
TEST_F(ReportResourcesTest, ARealPictureShowsFromATemplateAndFromASavedPrintout)
{
    SavedPicture(Path(QStringLiteral("logo.png")), 24, 12);
    const auto report = Prepare(TemplateWithTitle(QStringLiteral("<p><img src=\"logo.png\"/></p>")));
    EXPECT_EQ(BluePixels(FirstPage(*report)), 24 * 12);
    EXPECT_EQ(report->Picture(QStringLiteral("logo.png")).size(), QSize(24, 12));

    const QString saved = Path(QStringLiteral("z-obrazem.fpw"));
    PreparedReportFile::Save(*report, saved);
    EXPECT_EQ(BluePixels(FirstPage(*PreparedReportFile::Load(saved))), 24 * 12);
    // A saved printout that names the file shows it as well.
    const QString named = WriteBody(QStringLiteral("<p><img src=\"%1\"/></p>").arg(Path(QStringLiteral("logo.png"))));
    EXPECT_EQ(BluePixels(FirstPage(*PreparedReportFile::Load(named))), 24 * 12);
}

// The body was fitted to the page before the room of the page bands was
// set, reading whatever its memory held: after some other tests a logo came
// out as wide as the page. Made on memory where every number is none, the
// printout shows it at its own size.
TEST_F(ReportResourcesTest, APictureKeepsItsSizeWhateverThePrintoutsMemoryHeldBefore)
{
    SavedPicture(Path(QStringLiteral("logo.png")), 24, 12);
    alignas(PreparedReport) std::byte memory[sizeof(PreparedReport)];
    std::fill(std::begin(memory), std::end(memory), std::byte{0xff});
    auto *report = new (memory) PreparedReport(ReportPageSettings(), QStringLiteral("<p><img src=\"logo.png\"/></p>"), m_dir.path());
    const auto destroy = qScopeGuard([report] { report->~PreparedReport(); });
    report->ReserveBandHeights(0, 0);
    EXPECT_EQ(BluePixels(FirstPage(*report)), 24 * 12);
}

// A picture is decoded only when its pixels are within the bound, and a
// page that names one picture under many names (each read anew) decodes no
// more than a document's bound of all its pictures: the rest shows missing.
TEST_F(ReportResourcesTest, PicturesAreDecodedWithinTheirBounds)
{
    const int side = 4000;
    ASSERT_LE(qint64(side) * side, ReportDocument::MaxPicturePixels);
    // Of one bit a pixel, small and quickly made; decoded as large as any.
    const QString large = SavedPicture(Path(QStringLiteral("duzy.png")), side, side, QImage::Format_Mono);
    const QString tooLarge = SavedPicture(Path(QStringLiteral("za-duzy.png")), 5000, 5000, QImage::Format_Mono);
    const QString body = QStringLiteral("<p><img src=\"%1\" width=\"10\" height=\"10\"/></p>").arg(tooLarge)
                         + QStringLiteral("<p><img src=\"%1?0\" width=\"10\" height=\"10\"/></p>").arg(large);
    QString manyNames;
    for (int name = 1; name <= 100; ++name)
        manyNames += QStringLiteral("<p><img src=\"%1?%2\" width=\"10\" height=\"10\"/></p>").arg(large).arg(name);
    const QString saved = WriteBody(body + manyNames);
    EXPECT_WITHIN_LIMITS([&] {
        const auto report = PreparedReportFile::Load(saved);
        FirstPage(*report);
        int shown = 0;
        for (int name = 1; name <= 100; ++name)
            shown += !report->Picture(QStringLiteral("%1?%2").arg(large).arg(name)).isNull();
        return report->Picture(tooLarge).isNull() && report->Picture(large + QStringLiteral("?0")).size() == QSize(side, side)
            && shown > 0 && shown < 10;
    });
}

// A style sheet that imports itself under many names, or whose selectors
// the reader would match against every element of the page for minutes, is
// imported as none once the document's bound is reached.
TEST_F(ReportResourcesTest, StyleSheetsAreImportedWithinTheirBounds)
{
    QString importing;
    for (int name = 1; name <= 5000; ++name)
        importing += QStringLiteral("@import url(%1?%2);\n").arg(Path(QStringLiteral("arkusz.css"))).arg(name);
    WriteFile(QStringLiteral("arkusz.css"), importing + QStringLiteral("p { color: red }\n").repeated(100));
    WriteFile(QStringLiteral("reguly.css"), QStringLiteral("b{}").repeated(100000));
    const QString bold = QStringLiteral("<b>x</b> ").repeated(1000);
    const QString pages[] = {
        QStringLiteral("<style>@import url(%1);</style><p>x</p>").arg(Path(QStringLiteral("arkusz.css"))),
        QStringLiteral("<style>@import url(%1);</style><p>%2</p>").arg(Path(QStringLiteral("reguly.css")), bold),
    };
    for (const QString &page : pages) {
        const QString saved = WriteBody(page);
        EXPECT_WITHIN_LIMITS([&] { return PreparedReportFile::Load(saved)->PageCount() == 1; });
    }
}

// The fonts a style sheet names count with those of the page: a style sheet
// that would make more than a page may name is imported as none.
TEST_F(ReportResourcesTest, AStyleSheetIsImportedOnlyWhileItsFontsAreWithinThePagesBound)
{
    // Families alone make one font more than they are, the document's own.
    const struct
    {
        qsizetype Families;
        bool Imported;
    } cases[] = {{PageTextBounds::MaxFonts - 1, true}, {PageTextBounds::MaxFonts, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Families);
        QString sheet = QStringLiteral("p { font-family: 'Rodzina 1' }\n");
        for (qsizetype family = 2; family <= c.Families; ++family)
            sheet += QStringLiteral(".r%1 { font-family: 'Rodzina %1' }\n").arg(family);
        const QString file = WriteFile(QStringLiteral("czcionki.css"), sheet);
        const auto report = PreparedReportFile::Load(WriteBody(QStringLiteral("<style>@import url(%1);</style><p>x</p>").arg(file)));
        const QTextCharFormat format = report->Body().begin().begin().fragment().charFormat();
        EXPECT_EQ(format.font().family() == QLatin1String("Rodzina 1"), c.Imported);
    }
}

// The README promises pictures of up to 16 MB: a real picture of exactly
// 16 MiB shows, one byte more and it is missing.
TEST_F(ReportResourcesTest, APictureOfSixteenMebibytesShowsAndOfOneByteMoreIsMissing)
{
    constexpr qint64 SixteenMebibytes = 16 * 1024 * 1024;
    const QString largest = Written(QStringLiteral("najwiekszy.png"), PictureFiles::TransparentPng(16, 16, SixteenMebibytes));
    const QString over = Written(QStringLiteral("za-duzy.png"), PictureFiles::TransparentPng(16, 16, SixteenMebibytes + 1));
    ASSERT_EQ(QFileInfo(largest).size(), SixteenMebibytes);
    ASSERT_EQ(QFileInfo(over).size(), SixteenMebibytes + 1);
    const QString html = QStringLiteral("<p><img src=\"%1\"/></p><p><img src=\"%2\"/></p>").arg(largest, over);
    const auto showsTheLargestOnly = [&](const PreparedReport &report) {
        return report.Picture(largest).size() == QSize(16, 16) && report.Picture(over).isNull();
    };
    const QString saved = WriteBody(html);
    const QString templateFile = TemplateWithTitle(html);
    EXPECT_WITHIN_LIMITS([&] { return showsTheLargestOnly(*PreparedReportFile::Load(saved)); });
    EXPECT_WITHIN_LIMITS([&] { return showsTheLargestOnly(*Prepare(templateFile)); });
}

// What a document reads counts toward what it may read in all (256 MiB):
// a page that names one file of 16 MiB under 17 names reads it until that
// ends, however small the picture it holds.
TEST_F(ReportResourcesTest, OneFileUnderSeventeenNamesIsReadUntilTheDocumentsBoundEnds)
{
    const QString picture = Written(QStringLiteral("obraz.png"), PictureFiles::TransparentPng(16, 16, 16 * 1024 * 1024));
    QString html;
    for (int name = 1; name <= 17; ++name)
        html += QStringLiteral("<p><img src=\"%1?%2\"/></p>").arg(picture).arg(name);
    const auto theBoundEndsTheReading = [&](const PreparedReport &report) {
        return !report.Picture(picture + QStringLiteral("?1")).isNull() && report.Picture(picture + QStringLiteral("?17")).isNull();
    };
    const QString saved = WriteBody(html);
    const QString templateFile = TemplateWithTitle(html);
    EXPECT_WITHIN_LIMITS([&] { return theBoundEndsTheReading(*PreparedReportFile::Load(saved)); });
    EXPECT_WITHIN_LIMITS([&] { return theBoundEndsTheReading(*Prepare(templateFile)); });
}

// An icon whose header tells 16x16 but which holds a PNG of 5600x5600 was
// decoded whole (120 MiB, below Qt's own limit) before any bound was asked,
// and sixteen such names held 16 times that. Its decoder may allocate no
// more than a picture's bound: it shows missing, and the process grows by
// far less than the picture.
TEST_F(ReportResourcesTest, AnIconThatTellsASmallerSizeThanItHoldsIsDecodedWithinTheBound)
{
    const QString icon = Written(QStringLiteral("ikona.ico"), PictureFiles::IconHolding(PictureFiles::TransparentPng(5600, 5600), 16, 16));
    QString html;
    for (int name = 1; name <= 16; ++name)
        html += QStringLiteral("<p><img src=\"%1?%2\"/></p>").arg(icon).arg(name);
    const auto decodedWithinTheBound = [&](const std::function<std::unique_ptr<PreparedReport>()> &open) {
        const qint64 before = PeakMemory();
        const auto report = open();
        FirstPage(*report);
        constexpr qint64 FarLessThanThePicture = 64 * 1024 * 1024;
        return report->Picture(icon + QStringLiteral("?1")).isNull() && PeakMemory() - before < FarLessThanThePicture;
    };
    const QString saved = WriteBody(html);
    const QString templateFile = TemplateWithTitle(html);
    EXPECT_WITHIN_LIMITS([&] { return decodedWithinTheBound([&] { return PreparedReportFile::Load(saved); }); });
    EXPECT_WITHIN_LIMITS([&] { return decodedWithinTheBound([&] { return Prepare(templateFile); }); });
}

// A picture in the page bands was decoded again for every page, each page
// with a bound of its own. It is decoded once for the printout: every
// page's band shows the same picture, from a template and from the saved
// printout (which holds it within each page's band).
TEST_F(ReportResourcesTest, APictureInThePageBandsIsDecodedOnceForEveryPage)
{
    SavedPicture(Path(QStringLiteral("logo.png")), 24, 12);
    const QString breaks = QStringLiteral("<p>a</p>") + QStringLiteral("<p style=\"page-break-before:always\">b</p>").repeated(9);
    const QString templateFile = WriteTemplate(QStringLiteral("<pageHeader><p><img src=\"logo.png\"/></p></pageHeader><title>%1</title>")
                                                   .arg(breaks),
                                               QStringLiteral("szablon.xml"));
    const auto decodedOnce = [](const PreparedReport &report, const QString &name) {
        QSet<qint64> pictures;
        for (int page = 0; page < report.PageCount(); ++page)
            pictures.insert(report.PageHeader(page)->resource(QTextDocument::ImageResource, QUrl(name)).value<QPixmap>().cacheKey());
        return report.PageCount() == 10 && pictures.size() == 1;
    };
    const auto report = Prepare(templateFile);
    EXPECT_TRUE(decodedOnce(*report, QStringLiteral("logo.png")));
    const QString saved = Path(QStringLiteral("z-logo.fpw"));
    PreparedReportFile::Save(*report, saved);
    const auto opened = PreparedReportFile::Load(saved);
    const QString embedded = opened->PageHeaders().first();
    const qsizetype start = embedded.indexOf(QStringLiteral("data:"));
    ASSERT_GE(start, 0);
    EXPECT_TRUE(decodedOnce(*opened, embedded.mid(start, embedded.indexOf(QLatin1Char('"'), start) - start)));
}
