#include "ReportFixture.h"

#include "Report/ReportError.h"
#include "Report/ReportOutput.h"

#include <QApplication>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>

namespace {

class ReportOutputTest : public ReportFixture
{
protected:
    void AppendSmallCalculation()
    {
        AppendWagon(1, QStringLiteral("Węgiel kamienny"), 58.5, Currency::FromDouble(1234.56));
        AppendWagon(2, QStringLiteral("Żwir"), 40, Currency::FromDouble(100.04));
        AppendWagon(3, QStringLiteral("Koks"), 25.25, Currency::FromDouble(15.40));
        AppendRemark(1, QStringLiteral("wagon prywatny"));
        AppendRemark(3, QStringLiteral("przesyłka nadzwyczajna"));
        AppendRemark(1, QStringLiteral("masa ustalona"));
    }

    void AppendManyWagons(int count)
    {
        for (int id = 1; id <= count; ++id)
            AppendWagon(id, QStringLiteral("Wagon %1").arg(id), id, Currency(id));
    }
};

TEST_F(ReportOutputTest, PdfHoldsMasterRowsWithTheirDetailsSumAndPageNumbers)
{
    AppendSmallCalculation();
    const auto report = Prepare(WriteMasterDetailTemplate());
    const QString pdf = Path(QStringLiteral("wydruk.pdf"));
    ReportOutput::ExportPdf(*report, pdf, QStringLiteral("Zestawienie"));

    const QString text = PdfText(pdf);
    const QStringList inOrder = {
        QStringLiteral("Kurs euro: 4,2512"),
        QStringLiteral("Zestawienie przesyłek"),
        QStringLiteral("1.  Węgiel kamienny"),
        QStringLiteral("Uwaga 1 do Węgiel kamienny: wagon prywatny"),
        QStringLiteral("Uwaga 2 do Węgiel kamienny: masa ustalona"),
        QStringLiteral("Uwag: 2"),
        QStringLiteral("2.  Żwir"),
        QStringLiteral("3.  Koks"),
        QStringLiteral("Uwaga 1 do Koks: przesyłka nadzwyczajna"),
        QStringLiteral("Uwag: 1"),
        QStringLiteral("Razem pozycji: 3"),
        QStringLiteral("Razem: 1350,00 PLN"),
        QStringLiteral("Strona 1 z 1"),
    };
    qsizetype from = 0;
    for (const QString &expected : inOrder) {
        const qsizetype at = text.simplified().indexOf(QString(expected).simplified(), from);
        ASSERT_GE(at, 0) << "missing after position " << from << ": " << expected.toStdString() << "\n"
                         << text.toStdString();
        from = at;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("1234,56")));
    EXPECT_TRUE(text.contains(QStringLiteral("58,5 t")));
    // The second wagon has no remarks: no remark count under it.
    EXPECT_EQ(text.count(QStringLiteral("Uwag:")), 2);
}

TEST_F(ReportOutputTest, PageBandsNumberEveryPageOfALongPrintout)
{
    AppendManyWagons(150);
    const auto report = Prepare(WriteMasterDetailTemplate());
    ASSERT_GT(report->PageCount(), 2);
    const QString pdf = Path(QStringLiteral("dlugi.pdf"));
    ReportOutput::ExportPdf(*report, pdf);

    const QString total = QString::number(report->PageCount());
    for (int page = 1; page <= report->PageCount(); ++page) {
        const QString text = PdfText(pdf, page, page);
        EXPECT_TRUE(text.contains(QStringLiteral("Strona %1 z %2").arg(page).arg(total))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Kurs euro"))) << page;
    }
    const QString last = PdfText(pdf, report->PageCount(), report->PageCount());
    EXPECT_TRUE(last.contains(QStringLiteral("Razem: 11325,00 PLN"))) << last.toStdString();
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Wagon 150")));
}

TEST_F(ReportOutputTest, HtmlOdtAndPngExportsWriteTheirFiles)
{
    AppendManyWagons(80);
    const auto report = Prepare(WriteMasterDetailTemplate());

    const QString html = Path(QStringLiteral("wydruk.html"));
    ReportOutput::ExportHtml(*report, html);
    QFile htmlFile(html);
    ASSERT_TRUE(htmlFile.open(QIODevice::ReadOnly));
    const QString htmlText = QString::fromUtf8(htmlFile.readAll());
    EXPECT_TRUE(htmlText.contains(QStringLiteral("Wagon 80")));
    EXPECT_TRUE(htmlText.contains(QStringLiteral("Zestawienie przesyłek")));

    const QString odt = Path(QStringLiteral("wydruk.odt"));
    ReportOutput::ExportOdt(*report, odt);
    QFile odtFile(odt);
    ASSERT_TRUE(odtFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(odtFile.read(2) == "PK"); // an OpenDocument file is a zip archive

    const QStringList pages = ReportOutput::ExportPng(*report, Path(QStringLiteral("strona.png")), 50);
    ASSERT_EQ(pages.size(), report->PageCount());
    EXPECT_EQ(pages.first(), Path(QStringLiteral("strona-1.png")));
    for (const QString &page : pages) {
        QImage image(page);
        ASSERT_FALSE(image.isNull()) << page.toStdString();
        EXPECT_NEAR(image.width(), 210 / 25.4 * 50, 1);
    }
}

TEST_F(ReportOutputTest, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft)
{
    AppendSmallCalculation();
    const auto report = Prepare(WriteMasterDetailTemplate());
    const QString pdf = Path(QStringLiteral("brak/wydruk.pdf"));
    try {
        ReportOutput::ExportPdf(*report, pdf);
        FAIL() << "no error";
    } catch (const EReportError &error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Nie można zapisać pliku %1").arg(pdf)))
            << error.Message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(ReportOutputTest, PreviewOpensOffscreenWithEveryPage)
{
    AppendManyWagons(150);
    const auto report = Prepare(WriteMasterDetailTemplate());
    QPrinter printer(QPrinter::HighResolution);
    std::unique_ptr<QPrintPreviewDialog> dialog(ReportOutput::CreatePreview(*report, printer));
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get(), 5000));
    auto *pages = dialog->findChild<QPrintPreviewWidget *>();
    ASSERT_NE(pages, nullptr);
    for (int wait = 0; wait < 50 && pages->pageCount() != report->PageCount(); ++wait)
        QTest::qWait(100);
    EXPECT_EQ(pages->pageCount(), report->PageCount());
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    dialog->close();
}

} // namespace
