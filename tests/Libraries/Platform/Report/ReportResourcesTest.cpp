#include "ReportFixture.h"

#include "LimitedChild.h"
#include "Report/PreparedReportFile.h"
#include "Report/ReportDocument.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtMath>

#include <sys/stat.h>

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
