/*
 * Tests the report preview window from end to end. Each test fills the fixture with 150 wagons,
 * prepares a master-detail template with an outline, shows the preview offscreen and drives its
 * toolbar actions by object name. The fixture swaps the process-wide ReportPreviewEnvironment for
 * lambdas. They record dialog titles, filters, opened documents, errors and questions, and they
 * answer from fields the test sets before it triggers an action; TearDown puts the saved
 * environment back. The hooks given to Show decide which optional actions and export formats
 * exist. Some tests put default environment functions back and drive real Qt dialogs with timers,
 * under a temporary HOME and XDG profile.
 */
#include "LimitedChild.h"
#include "OversizedFiles.h"
#include "ReportFixture.h"

#include "ExportReaders.h"

#include "Report/PreparedReportFile.h"
#include "Report/ReportOutput.h"
#include "Report/ReportPreview.h"
#include "Report/ReportTexts.h"
#include "Rtl/RtlTexts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>

namespace {

// The preview's export to PDF.
ReportExportFormat PdfExportFormat()
{
    // The fields are, in order: the filter text, the flag that ATypedExtension passes as whether
    // the format is a sheet, the writer, and the extensions. The writer returns the list of files
    // it wrote, here only the one asked for.
    return {QStringLiteral("Dokument PDF (*.pdf)"), false,
            [](const PreparedReport &report, const QString &file) {
                ReportOutput::ExportPdf(report, file);
                return QStringList{file};
            },
            {QStringLiteral("pdf")}};
}

// ASSERT_TRUE inside a void helper returns from this helper only. The test is marked failed but
// goes on with its next step.
void WriteContent(const QString &fileName, const QByteArray &content)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << fileName.toStdString();
    file.write(content);
}

QByteArray ContentOf(const QString &fileName)
{
    QFile file(fileName);
    // An unreadable or absent file reads as "brak". That marker differs from the "stary" content
    // the tests plant and from real output, so a check can tell "never written" apart from "left
    // alone".
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("brak");
}

// A long report in the preview, shown offscreen, with the dialogs and
// services answered by the test.
class ReportPreviewTest : public ReportFixture
{
protected:
    // Using 150 wagons makes the report span several pages and gives the outline 150 entries. The
    // outline attribute "[Line]. [Nazwa]" yields texts like "150. Wagon 150".
    void SetUp() override
    {
        for (int id = 1; id <= 150; ++id)
            AppendWagon(id, QStringLiteral("Wagon %1").arg(id), id, Currency(id));
        m_template = WriteMasterDetailTemplate(QString(), QStringLiteral("outline=\"[Line]. [Nazwa]\""));
        // The environment is copied before any of its functions are replaced, so TearDown can
        // restore all of them, including those a test sets later.
        m_saved = ReportPreviewEnvironment::Current();
        ReportPreviewEnvironment &environment = ReportPreviewEnvironment::Current();
        // This records the title and filters of each file dialog and writes m_filter back through
        // the reference as the filter the user chose. It returns m_saveAs for save dialogs and
        // m_openFrom for open dialogs.
        environment.ChooseFile = [this](QWidget *, const QString &title, const QStringList &filters, int &filter, bool save) {
            m_fileTitles.append(title);
            m_filters = filters;
            filter = m_filter;
            return save ? m_saveAs : m_openFrom;
        };
        // The return value m_opens tells the preview whether opening succeeded. With false, the
        // edit action reports an error instead.
        environment.OpenDocument = [this](const QString &file) {
            m_opened.append(file);
            return m_opens;
        };
        environment.ShowError = [this](QWidget *, const QString &message) { m_errors.append(message); };
        // This stores the question as "title: question", the same form the replace-file test
        // builds for its expectation. The reply is m_answer, which is false ("no") unless a test
        // sets it.
        environment.Ask = [this](QWidget *, const QString &title, const QString &question) {
            m_questions.append(QStringLiteral("%1: %2").arg(title, question));
            return m_answer;
        };
        // Quick export writes into the fixture's m_dir, so the tests can list "Wydruk *.pdf"
        // there.
        environment.QuickExportFolder = [this] { return m_dir.path(); };
    }

    void TearDown() override { ReportPreviewEnvironment::Current() = m_saved; }

    // With default hooks there is no mail action and page setup stays disabled. The helper waits
    // up to 5 s for the window, then polls 50 times at 50 ms until the print preview widget counts
    // as many pages as the prepared report. After that it returns anyway, and the caller's page
    // checks fail.
    std::unique_ptr<ReportPreview> Show(ReportPreviewHooks hooks = {})
    {
        auto preview = std::make_unique<ReportPreview>(Prepare(m_template), std::move(hooks));
        preview->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(preview.get(), 5000));
        for (int wait = 0; wait < 50 && preview->Pages()->pageCount() != preview->Report().PageCount(); ++wait)
            QTest::qWait(50);
        return preview;
    }

    // Looking the action up by object name and failing on a disabled one keeps a trigger from
    // silently doing nothing. The ASSERTs return from this helper only.
    static void Trigger(ReportPreview &preview, const char *action)
    {
        QAction *found = preview.findChild<QAction *>(QLatin1String(action));
        ASSERT_NE(found, nullptr) << action;
        ASSERT_TRUE(found->isEnabled()) << action;
        found->trigger();
    }

    // Copy of the environment taken in SetUp and restored in TearDown.
    ReportPreviewEnvironment m_saved;
    QString m_template;
    QStringList m_fileTitles;
    QStringList m_filters;
    // Filter index handed back to the preview as the user's choice; with two formats, 1 selects
    // the second.
    int m_filter = 0;
    QString m_saveAs;
    QString m_openFrom;
    QStringList m_opened;
    // Result the fake OpenDocument gives back; false makes the edit action show an error.
    bool m_opens = true;
    QStringList m_errors;
    QStringList m_questions;
    // Reply to every question; false is "no".
    bool m_answer = false;
};

TEST_F(ReportPreviewTest, EveryButtonIsThereWithAPolishHint)
{
    ReportPreviewHooks hooks;
    hooks.Mail = [](ReportPreview &) {};
    // Here only the hook's presence matters: it enables page setup. The null report it would
    // return is never used, because page setup is not triggered.
    hooks.Reprepare = [](const ReportPageSettings &) { return std::unique_ptr<PreparedReport>(); };
    const auto preview = Show(std::move(hooks));
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Podgląd wydruku"));
    // Qt shows an action's text where it has no hint of its own: the buttons
    // whose hint is their text are told by the status bar's tip.
    const std::pair<const char *, const char *> hints[] = {
        {"actDrukuj", "Drukowanie wydruku"},
        {"actOtworz", "Otwarcie wydruku zapisanego w pliku"},
        {"actZapisz", "Zapisanie wydruku w pliku, aby go później otworzyć bez obliczeń"},
        {"actEksport", "Zapisanie wydruku lub zestawienia pozycji do pliku w wybranym formacie"},
        {"actSzybkiEksport", "Zapisanie wydruku jako dokumentu PDF w folderze dokumentów, bez pytania o plik"},
        {"actPoczta", "Wysłanie wydruku pocztą elektroniczną"},
        {"actUstawieniaStrony", "Zmiana rozmiaru, orientacji i marginesów stron wydruku"},
        {"actEdycja", "Otwarcie szablonu wydruku w edytorze"},
        {"actNarzedzia", "Układ stron w podglądzie i pełny ekran"},
        {"actJednaStrona", "Jedna strona"},
        {"actDwieStrony", "Dwie strony obok siebie"},
        {"actWszystkieStrony", "Wszystkie strony"},
        {"actPelnyEkran", "Pełny ekran"},
        {"actZamknij", "Zamknij"},
        {"actPierwsza", "Pierwsza strona"},
        {"actPoprzednia", "Poprzednia strona"},
        {"actNastepna", "Następna strona"},
        {"actOstatnia", "Ostatnia strona"},
        {"actPomniejsz", "Pomniejsz"},
        {"actPowieksz", "Powiększ"},
        {"actSzerokoscStrony", "Szerokość strony"},
        {"actCalaStrona", "Cała strona"},
        {"actSzukajPoprzedni", "Znalezienie poprzedniego wystąpienia tekstu"},
        {"actSzukajNastepny", "Znalezienie następnego wystąpienia tekstu"},
        {"actKonspekt", "Pokazanie lub ukrycie konspektu wydruku"},
    };
    // Every listed action must exist, be enabled and carry the exact Polish tooltip.
    for (const auto &[name, hint] : hints) {
        const QAction *action = preview->findChild<QAction *>(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_TRUE(action->isEnabled()) << name;
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(hint)) << name;
        // Where the hint equals the action's text, the tooltip alone would match even with no hint
        // set. For those actions the status tip is checked as well.
        if (action->text() == QString::fromUtf8(hint)) {
            EXPECT_EQ(action->statusTip(), action->text()) << name;
        }
    }
    EXPECT_NE(preview->findChild<QLineEdit *>(QStringLiteral("edSzukaj")), nullptr);
    EXPECT_NE(preview->findChild<QSpinBox *>(QStringLiteral("sbStrona")), nullptr);
    // Without a mail hook there is no mail button, without a way to prepare
    // the report again no page setup.
    const auto plain = Show();
    EXPECT_EQ(plain->findChild<QAction *>(QStringLiteral("actPoczta")), nullptr);
    EXPECT_FALSE(plain->findChild<QAction *>(QStringLiteral("actUstawieniaStrony"))->isEnabled());
}

TEST_F(ReportPreviewTest, NavigatorZoomAndToolsMoveAndShowThePages)
{
    const auto preview = Show();
    const int pages = preview->Report().PageCount();
    // The test needs more than two pages, so that first, previous, next and last land on different
    // pages.
    ASSERT_GT(pages, 2);
    EXPECT_EQ(preview->findChild<QLabel *>(QStringLiteral("lblStron"))->text(), QStringLiteral("z %1").arg(pages));
    Trigger(*preview, "actOstatnia");
    EXPECT_EQ(preview->CurrentPage(), pages);
    Trigger(*preview, "actPoprzednia");
    EXPECT_EQ(preview->CurrentPage(), pages - 1);
    EXPECT_EQ(preview->findChild<QSpinBox *>(QStringLiteral("sbStrona"))->value(), pages - 1);
    Trigger(*preview, "actPierwsza");
    // "Previous" on page 1 stays on page 1, so navigation does not go below the first page.
    Trigger(*preview, "actPoprzednia");
    EXPECT_EQ(preview->CurrentPage(), 1);
    Trigger(*preview, "actNastepna");
    EXPECT_EQ(preview->CurrentPage(), 2);

    const qreal zoom = preview->Pages()->zoomFactor();
    Trigger(*preview, "actPowieksz");
    EXPECT_GT(preview->Pages()->zoomFactor(), zoom);
    Trigger(*preview, "actPomniejsz");
    // One step in followed by two steps out must end below the starting factor.
    Trigger(*preview, "actPomniejsz");
    EXPECT_LT(preview->Pages()->zoomFactor(), zoom);
    Trigger(*preview, "actSzerokoscStrony");
    // Page width and whole page switch the widget's zoom mode rather than setting a factor.
    EXPECT_EQ(preview->Pages()->zoomMode(), QPrintPreviewWidget::FitToWidth);
    Trigger(*preview, "actCalaStrona");
    EXPECT_EQ(preview->Pages()->zoomMode(), QPrintPreviewWidget::FitInView);

    Trigger(*preview, "actDwieStrony");
    EXPECT_EQ(preview->Pages()->viewMode(), QPrintPreviewWidget::FacingPagesView);
    Trigger(*preview, "actWszystkieStrony");
    EXPECT_EQ(preview->Pages()->viewMode(), QPrintPreviewWidget::AllPagesView);
    Trigger(*preview, "actJednaStrona");
    EXPECT_EQ(preview->Pages()->viewMode(), QPrintPreviewWidget::SinglePageView);
    Trigger(*preview, "actPelnyEkran");
    EXPECT_TRUE(preview->windowState() & Qt::WindowFullScreen);
    // Full screen toggles: the second trigger restores the normal state.
    Trigger(*preview, "actPelnyEkran");
    EXPECT_FALSE(preview->windowState() & Qt::WindowFullScreen);
}

TEST_F(ReportPreviewTest, FindAndOutlineGoToThePagesOfWhatTheyName)
{
    const auto preview = Show();
    const int pages = preview->Report().PageCount();
    // Search ignores case: "wagon 150" finds "Wagon 150", which is on the last page because the
    // wagons are listed in id order.
    preview->findChild<QLineEdit *>(QStringLiteral("edSzukaj"))->setText(QStringLiteral("wagon 150"));
    Trigger(*preview, "actSzukajNastepny");
    EXPECT_EQ(preview->CurrentPage(), pages);
    EXPECT_EQ(preview->StatusText(), QStringLiteral("Znaleziono na stronie %1").arg(pages));
    preview->findChild<QLineEdit *>(QStringLiteral("edSzukaj"))->setText(QStringLiteral("Zestawienie przesyłek"));
    // Searching backwards for this text lands on page 1.
    Trigger(*preview, "actSzukajPoprzedni");
    EXPECT_EQ(preview->CurrentPage(), 1);
    preview->findChild<QLineEdit *>(QStringLiteral("edSzukaj"))->setText(QStringLiteral("brak takiego"));
    // A text found nowhere only sets the status message; the page is not checked here.
    Trigger(*preview, "actSzukajNastepny");
    EXPECT_EQ(preview->StatusText(), QStringLiteral("Nie znaleziono tekstu: brak takiego"));

    auto *outline = preview->findChild<QTreeWidget *>(QStringLiteral("twKonspekt"));
    // There is one outline entry for each of the 150 wagons, and the outline starts shown.
    ASSERT_EQ(outline->topLevelItemCount(), 150);
    EXPECT_TRUE(outline->isVisible());
    QTreeWidgetItem *last = outline->topLevelItem(149);
    EXPECT_EQ(last->text(0), QStringLiteral("150. Wagon 150"));
    // Emitting the signal directly stands in for a mouse click on the last entry.
    Q_EMIT outline->itemClicked(last, 0);
    EXPECT_EQ(preview->CurrentPage(), pages);
    Trigger(*preview, "actKonspekt");
    EXPECT_FALSE(outline->isVisible());
}

TEST_F(ReportPreviewTest, SaveOpenExportQuickExportEditAndPrintUseTheirFiles)
{
    QStringList written;
    ReportPreviewHooks hooks;
    // The PDF writer also logs each path it was handed, so the test can see exactly which file the
    // export chose.
    hooks.Formats = {{QStringLiteral("Dokument PDF (*.pdf)"), false,
                      [&](const PreparedReport &report, const QString &file) {
                          ReportOutput::ExportPdf(report, file);
                          written.append(file);
                          return QStringList{file};
                      },
                      {QStringLiteral("pdf")}},
                     {QStringLiteral("Dane (*.csv)"), true, [](const PreparedReport &, const QString &) { return QStringList(); },
                      {QStringLiteral("csv")}}};
    // The subject set here is expected in the quick-exported PDF's document info.
    hooks.PdfOptions.Subject = QStringLiteral("Eksport do pliku PDF");
    const auto preview = Show(std::move(hooks));

    // The name has no extension; saving adds ".fpw".
    m_saveAs = Path(QStringLiteral("zapisany"));
    Trigger(*preview, "actZapisz");
    ASSERT_TRUE(QFile::exists(Path(QStringLiteral("zapisany.fpw"))));
    // Saving offers only the saved-printout filter, never the export formats.
    EXPECT_EQ(m_filters, QStringList{QStringLiteral("Zapisany wydruk (*.fpw)")});

    m_saveAs = Path(QStringLiteral("eksport.pdf"));
    Trigger(*preview, "actEksport");
    // Export offers both formats. m_filter is 0, so the PDF writer receives the typed path
    // unchanged.
    EXPECT_EQ(m_filters.size(), 2);
    ASSERT_EQ(written, QStringList{m_saveAs});
    EXPECT_TRUE(PdfText(m_saveAs).contains(QStringLiteral("Wagon 150")));
    EXPECT_EQ(preview->StatusText(), QStringLiteral("Zapisano: %1").arg(m_saveAs));

    // Quick export asks for no file and writes one "Wydruk *.pdf" into the quick export folder.
    Trigger(*preview, "actSzybkiEksport");
    const QStringList quick = QDir(m_dir.path()).entryList({QStringLiteral("Wydruk *.pdf")});
    ASSERT_EQ(quick.size(), 1);
    EXPECT_TRUE(PdfInfoOf(Path(quick.first())).contains(QStringLiteral("Eksport do pliku PDF")));

    Trigger(*preview, "actEdycja");
    EXPECT_EQ(m_opened, QStringList{m_template});
    // With the opener now reporting failure, the second edit must show exactly one error naming
    // the template.
    m_opens = false;
    Trigger(*preview, "actEdycja");
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_TRUE(m_errors.first().startsWith(QStringLiteral("Nie można otworzyć szablonu wydruku %1").arg(m_template)));

    // A report opened from its file keeps its sheet: the spreadsheet
    // formats are offered as before.
    m_openFrom = Path(QStringLiteral("zapisany.fpw"));
    // The page count and sheet are taken before the saved file is opened, so the opened report can
    // be compared with them.
    const int pages = preview->Report().PageCount();
    const ReportSheet sheet = preview->Report().Sheet();
    ASSERT_EQ(sheet.Rows.size(), 150u);
    Trigger(*preview, "actOtworz");
    EXPECT_TRUE(preview->IsLoaded());
    EXPECT_EQ(preview->Report().PageCount(), pages);
    // The sheet format is still offered, because the opened report carries its rows and titles.
    EXPECT_EQ(preview->Formats().size(), 2u);
    EXPECT_EQ(preview->Report().Sheet().Titles, sheet.Titles);
    EXPECT_TRUE(preview->Report().Sheet().Rows == sheet.Rows);
    EXPECT_EQ(preview->findChild<QTreeWidget *>(QStringLiteral("twKonspekt"))->topLevelItemCount(), 150);

    // Printing is redirected to a PDF file. Its text must contain the footer of the last page,
    // "Strona N z N".
    ReportPreviewEnvironment::Current().SetUpPrinter = [this](QWidget *, QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Path(QStringLiteral("wydrukowany.pdf")));
        return true;
    };
    Trigger(*preview, "actDrukuj");
    EXPECT_TRUE(PdfText(Path(QStringLiteral("wydrukowany.pdf"))).contains(QStringLiteral("Strona %1 z %1").arg(pages)));
}

// One export of page pictures checked against a memory limit.
struct PagePictureCase
{
    const char *name;
    ReportOutput::PictureFormat format;
    const char *extension;
    // The room left: a PNG has none for the page's picture, a GIF none for
    // the picture's palette colours besides it.
    rlim_t roomMb;
};

// The picture of a page set up as A0 takes 134 MB. Where the memory left
// cannot hold it, the export of the page pictures says so in Polish, naming
// the size, and writes nothing; the preview goes on, and the same pages go
// to a PDF.
TEST_F(ReportPreviewTest, APagePictureTheMemoryCannotHoldIsRefusedInPolishAndThePreviewGoesOn)
{
    LimitedChild::UseFreshProcesses();
    ReportPreviewEnvironment::Current().SetUpPage = [](QWidget *, QPageLayout &layout) {
        layout.setPageSize(QPageSize(QPageSize::A0));
        return true;
    };
    // The expected refusal fills its four placeholders in order: page 1, two further numbers, and
    // 134, the megabytes named above.
    const QString refusal = ReportTexts::SPagePictureNoMemory.arg(1).arg(4967).arg(7022).arg(134);
    const PagePictureCase cases[] = {
        {"png", ReportOutput::PictureFormat::Png, "png", 64},
        {"gif", ReportOutput::PictureFormat::Gif, "gif", 150},
    };
    for (const PagePictureCase &c : cases) {
        SCOPED_TRACE(c.name);
        ReportPreviewHooks hooks;
        hooks.Reprepare = [this](const ReportPageSettings &page) { return m_report.Prepare(page); };
        // The picture format comes first and PDF second, so m_filter 0 picks pictures and 1 picks
        // PDF.
        hooks.Formats = {{QStringLiteral("Obrazy stron (*.%1)").arg(QLatin1String(c.extension)), false,
                          [&c](const PreparedReport &report, const QString &file) {
                              return ReportOutput::ExportPictures(report, file, c.format);
                          },
                          {QLatin1String(c.extension)}},
                         PdfExportFormat()};
        // The lambda returns true only when every check holds.
        EXPECT_WITHIN_LIMITS([&] {
            const auto preview = Show(hooks);
            // Page setup reprepares the report on A0 pages through the hook, before any memory
            // limit is set.
            Trigger(*preview, "actUstawieniaStrony");
            // The room is left only now, in bytes (64 MB is 67108864), so only the export itself
            // has to fit into it.
            LimitedChild::LeaveRoom(c.roomMb * 1024 * 1024);
            m_saveAs = Path(QStringLiteral("strona.") + QLatin1String(c.extension));
            // m_filter is still 0 here, so this is the picture export that must be refused.
            Trigger(*preview, "actEksport");
            m_saveAs = Path(QStringLiteral("wydruk.pdf"));
            m_filter = 1;
            Trigger(*preview, "actEksport");
            // The lambda reports only a bool, so any unexpected errors are printed to make a
            // failure readable.
            if (m_errors != QStringList{refusal})
                std::fprintf(stderr, "%s\n", qPrintable(m_errors.join(u'\n')));
            // Success means one refusal and no "strona*" file. The preview must still be visible,
            // and the PDF of the same A0 pages must be written.
            return m_errors == QStringList{refusal}
                && QDir(m_dir.path()).entryList({QStringLiteral("strona*")}).isEmpty() && preview->isVisible()
                && PdfText(Path(QStringLiteral("wydruk.pdf"))).contains(QStringLiteral("Wagon 150"));
        });
    }
}

// A saved printout that cannot be opened is told in Polish when the user
// opens it, what kept it from being opened and what to do, and the printout
// shown stays: one missing, a link to a file that is gone, one too large,
// one whose entities add too much text, one whose page has a header "nan"
// high (it opened with a negative count of pages).
TEST_F(ReportPreviewTest, OpeningAFileTheReaderRefusesTellsWhyAndKeepsThePrintout)
{
    const auto preview = Show();
    const int pages = preview->Report().PageCount();
    m_saveAs = Path(QStringLiteral("zapisany.fpw"));
    Trigger(*preview, "actZapisz");
    // The saved file's text is the base for the corrupted variants below.
    const QString text = QString::fromUtf8(FileBytes(m_saveAs));
    const QString large = Path(QStringLiteral("duzy.fpw"));
    // A sparse file of 2147483648 bytes has that size without using the disk. The reader's limit,
    // 67108864 bytes, is checked before parsing.
    ASSERT_TRUE(OversizedFiles::Sparse(large, OversizedFiles::TwoGigabytes));
    // The entity is "słowo " repeated 600 times, so 3600 characters. Referenced 20 times, it
    // expands to 72000 characters, over the 65536 limit.
    const QString entities =
        WriteFile(QStringLiteral("encje.fpw"), QString(text)
                                                 .replace(QStringLiteral("<body>"), QStringLiteral("<body>") + QStringLiteral("&e;").repeated(20))
                                                 .replace(QStringLiteral("<preparedReport"),
                                                          QStringLiteral("<!DOCTYPE preparedReport [<!ENTITY e \"%1\">]>\n<preparedReport")
                                                              .arg(QStringLiteral("słowo ").repeated(600))));
    // Every headerHeight attribute gets the value "nan", which the reader must reject as invalid.
    const QString header = WriteFile(QStringLiteral("naglowek.fpw"),
                                   QString(text).replace(QRegularExpression(QStringLiteral("headerHeight=\"[^\"]*\"")),
                                                         QStringLiteral("headerHeight=\"nan\"")));
    // This file is never created.
    const QString missing = Path(QStringLiteral("brak.fpw"));
    const QString link = Path(QStringLiteral("dowiazanie.fpw"));
    // This is a symbolic link to a file that does not exist, so the message names the link's
    // target.
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("usuniety.fpw")), link));
    const struct
    {
        QString File;
        QString Message;
    } cases[] = {
        {missing, ReportTexts::SPreparedFileUnreadable.arg(missing, RtlTexts::SFileMissing)},
        {link, ReportTexts::SPreparedFileUnreadable.arg(link, RtlTexts::SFileLinkBroken.arg(Path(QStringLiteral("usuniety.fpw"))))},
        {large, QStringLiteral("Plik %1 jest za duży: ma 2147483648 bajtów, a zapisany wydruk może mieć najwyżej 67108864 bajtów.").arg(large)},
        {entities, QStringLiteral("Plik %1 nie jest zapisanym wydrukiem: encje rozwijają się łącznie w tekst dłuższy niż 65536 znaków (wiersz ")
                       .arg(entities)},
        {header, QStringLiteral("Plik %1 nie jest zapisanym wydrukiem: nieprawidłowa wartość \"nan\" atrybutu \"headerHeight\"").arg(header)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.File.toStdString());
        // The errors are cleared so each case must produce exactly its own single message.
        m_errors.clear();
        m_openFrom = c.File;
        Trigger(*preview, "actOtworz");
        ASSERT_EQ(m_errors.size(), 1);
        EXPECT_TRUE(m_errors.first().startsWith(c.Message)) << m_errors.first().toStdString();
        // A refused file leaves the preview showing the report it had: nothing is loaded and the
        // page count is unchanged.
        EXPECT_FALSE(preview->IsLoaded());
        EXPECT_EQ(preview->Report().PageCount(), pages);
    }
}

TEST_F(ReportPreviewTest, PageSetupPreparesTheReportAgainOnTheChosenPages)
{
    QList<ReportPageSettings> asked;
    ReportPreviewHooks hooks;
    // This records each page setup the preview asks for and prepares the fixture's report on it.
    hooks.Reprepare = [&](const ReportPageSettings &page) {
        asked.append(page);
        return m_report.Prepare(page);
    };
    const auto preview = Show(std::move(hooks));
    const int portraitPages = preview->Report().PageCount();
    // The dialog turns the pages to landscape with 10 mm margins and leaves the size as it was.
    ReportPreviewEnvironment::Current().SetUpPage = [](QWidget *, QPageLayout &layout) {
        layout.setOrientation(QPageLayout::Landscape);
        layout.setMargins(QMarginsF(10, 10, 10, 10));
        return true;
    };
    Trigger(*preview, "actUstawieniaStrony");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().Orientation, QPageLayout::Landscape);
    // The size the dialog left alone stays A4.
    EXPECT_EQ(asked.first().Size, QPageSize::A4);
    EXPECT_EQ(preview->Report().PageSettings().MarginsMm, QMarginsF(10, 10, 10, 10));
    // Landscape A4 pages are shorter, so the same report needs more of them. The page label
    // follows the new count.
    EXPECT_GT(preview->Report().PageCount(), portraitPages);
    EXPECT_EQ(preview->findChild<QLabel *>(QStringLiteral("lblStron"))->text(),
              QStringLiteral("z %1").arg(preview->Report().PageCount()));

    // A cancelled dialog must not prepare the report again.
    ReportPreviewEnvironment::Current().SetUpPage = [](QWidget *, QPageLayout &) { return false; };
    Trigger(*preview, "actUstawieniaStrony");
    EXPECT_EQ(asked.size(), 1);
}

// Sets variables of the environment for a test and puts them back.
class ScopedEnvironment
{
public:
    // A null QString unsets the variable, while an empty one would set it to empty. Both whether
    // each variable was set and its old bytes are saved, so the destructor can restore absence as
    // well as value. The names are kept as pointers, so they must outlive the object, as the
    // literals passed here do.
    ScopedEnvironment(std::initializer_list<std::pair<const char *, QString>> values)
    {
        for (const auto &[name, value] : values) {
            m_saved.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, QFile::encodeName(value));
        }
    }
    // Puts each variable back as it was: with its old value if it was set, or removed if it was
    // not.
    ~ScopedEnvironment()
    {
        for (const auto &[name, set, value] : m_saved) {
            if (set)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
    }

private:
    struct Saved
    {
        const char *Name;
        bool Set;
        QByteArray Value;
    };
    std::vector<Saved> m_saved;
};

// Runs the action on the next modal window that opens, unless the owner of
// the wait goes first.
void OnNextModal(std::function<void(QWidget &)> action, QObject *owner = qApp)
{
    // Because the timer is owned by owner, destroying the owner ends the wait with no action run.
    // Every 20 ms the timer checks for an active modal window.
    auto *timer = new QTimer(owner);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // The timer is stopped before the action runs, so it cannot fire again on the same
            // window while the action runs.
            timer->stop();
            timer->deleteLater();
            action(*modal);
        }
    });
    timer->start();
}

// Runs the actions on the modal windows that open one after another, each
// on its own, while the owner lives.
void OnModals(std::vector<std::function<void(QWidget &)>> actions, QObject &owner)
{
    // The recursion ends when no action is left.
    if (actions.empty())
        return;
    const std::function<void(QWidget &)> first = actions.front();
    actions.erase(actions.begin());
    OnNextModal(
        [first, rest = std::move(actions), &owner](QWidget &modal) {
            // The wait for the next window is armed before this action closes the current one. A
            // window that the action's answer opens, such as a file dialog reopened after "No", is
            // then caught as well.
            OnModals(rest, owner);
            first(modal);
        },
        &owner);
}

// The modal window as the class, or closed when it is another.
template <class Window>
Window *ModalAs(QWidget &modal)
{
    // On a mismatch the test fails and the unexpected window is closed, so its modal loop returns
    // instead of blocking the test. Callers skip their action on the null result.
    auto *window = qobject_cast<Window *>(&modal);
    if (!window) {
        ADD_FAILURE() << modal.metaObject()->className() << " instead of " << Window::staticMetaObject.className();
        modal.close();
    }
    return window;
}

TEST_F(ReportPreviewTest, ATypedExtensionChoosesItsFormatOverTheChosenFilter)
{
    QStringList written;
    // Each format's writer logs "filter file name", so the test can see which format won and what
    // name it was given.
    const auto format = [&](const char *filter, bool sheet, const QStringList &extensions) {
        return ReportExportFormat{QString::fromUtf8(filter), sheet,
                                  [&written, filter](const PreparedReport &, const QString &file) {
                                      written.append(QStringLiteral("%1 %2").arg(QLatin1String(filter), QFileInfo(file).fileName()));
                                      return QStringList{file};
                                  },
                                  extensions};
    };
    ReportPreviewHooks hooks;
    hooks.Formats = {format("Dokument PDF (*.pdf)", false, {QStringLiteral("pdf")}),
                     format("Arkusz (*.xls)", true, {QStringLiteral("xls")}),
                     format("Obrazy (*.jpg)", false, {QStringLiteral("jpg"), QStringLiteral("jpeg")})};
    const auto preview = Show(std::move(hooks));
    const struct
    {
        const char *File;
        int Filter;
    } cases[] = {{"w5.xls", 0}, {"w5.PDF", 1}, {"w5.jpeg", 0}, {"w5.JPG", 1}, {"w5.dat", 1}, {"w5.txt", 2}, {"w5", 0}};
    for (const auto &c : cases) {
        m_saveAs = Path(QLatin1String(c.File));
        m_filter = c.Filter;
        Trigger(*preview, "actEksport");
    }
    // An extension of no format offered is no format's: the chosen one's
    // follows it.
    EXPECT_EQ(written, (QStringList{QStringLiteral("Arkusz (*.xls) w5.xls"), QStringLiteral("Dokument PDF (*.pdf) w5.PDF"),
                                    QStringLiteral("Obrazy (*.jpg) w5.jpeg"), QStringLiteral("Obrazy (*.jpg) w5.JPG"),
                                    QStringLiteral("Arkusz (*.xls) w5.dat.xls"), QStringLiteral("Obrazy (*.jpg) w5.txt.jpg"),
                                    QStringLiteral("Dokument PDF (*.pdf) w5.pdf")}));
}

// The save dialog asks before it replaces the file of the name typed; the
// preview asks before it replaces the file of a name that it completed with
// an extension. "No" writes nothing and opens the dialog again, where the
// user may choose another name or cancel.
TEST_F(ReportPreviewTest, AFileOfANameCompletedWithItsExtensionIsReplacedOnlyWhenTheUserSaysSo)
{
    ReportPreviewHooks hooks;
    hooks.Formats = {PdfExportFormat()};
    const auto preview = Show(std::move(hooks));
    QStringList typed;
    int dialogs = 0;
    // Each opening of the dialog takes the next typed name. Once the names run out it returns a
    // null string, which here ends the case as a cancel. The count checks how often the dialog
    // opened.
    ReportPreviewEnvironment::Current().ChooseFile = [&](QWidget *, const QString &, const QStringList &, int &, bool) {
        ++dialogs;
        return typed.isEmpty() ? QString() : Path(typed.takeFirst());
    };
    const auto content = [this](const char *name) { return ContentOf(Path(QLatin1String(name))); };
    const struct
    {
        const char *Action;
        const char *Typed; // the names typed, one for each time the dialog opens
        bool Answer;
        const char *Existing;
        const char *Asked; // the file asked about, if any
        int Dialogs;
        const char *Written;
    } cases[] = {
        {"actEksport", "w1.xyz", false, "w1.xyz.pdf", "w1.xyz.pdf", 2, nullptr},
        {"actEksport", "w2.xyz", true, "w2.xyz.pdf", "w2.xyz.pdf", 1, "w2.xyz.pdf"},
        {"actEksport", "w3", false, "w3.pdf", "w3.pdf", 2, nullptr},
        {"actEksport", "w4.xyz|w5", false, "w4.xyz.pdf", "w4.xyz.pdf", 2, "w5.pdf"},
        {"actEksport", "w6.pdf", false, "w6.pdf", nullptr, 1, "w6.pdf"},
        {"actEksport", "w7.xyz", false, "w7.xyz", nullptr, 1, "w7.xyz.pdf"},
        {"actZapisz", "zestaw1", false, "zestaw1.fpw", "zestaw1.fpw", 2, nullptr},
        {"actZapisz", "zestaw2", true, "zestaw2.fpw", "zestaw2.fpw", 1, "zestaw2.fpw"},
        {"actZapisz", "zestaw3.fpw", false, "zestaw3.fpw", nullptr, 1, "zestaw3.fpw"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Typed);
        // Each case first plants "stary" in its existing file, so any replacement shows in the
        // content.
        WriteContent(Path(QLatin1String(c.Existing)), "stary");
        typed = QString::fromUtf8(c.Typed).split(QLatin1Char('|'));
        dialogs = 0;
        m_questions.clear();
        m_answer = c.Answer;
        Trigger(*preview, c.Action);
        EXPECT_EQ(dialogs, c.Dialogs);
        const QString title = QLatin1String(c.Action) == QLatin1String("actZapisz") ? QStringLiteral("Zapisanie wydruku")
                                                                                     : QStringLiteral("Eksport wydruku");
        EXPECT_EQ(m_questions, c.Asked ? QStringList{QStringLiteral("%1: %2 już istnieje.\nCzy chcesz go zastąpić?")
                                                         .arg(title, QLatin1String(c.Asked))}
                                       : QStringList());
        // A file was replaced only when the written name is the existing one.
        const bool replaced = c.Written && qstrcmp(c.Written, c.Existing) == 0;
        EXPECT_EQ(content(c.Existing) == "stary", !replaced);
        if (c.Written) {
            // Whatever was written must exist and hold the new output, and the status names it.
            EXPECT_NE(content(c.Written), "brak");
            EXPECT_NE(content(c.Written), "stary");
            EXPECT_EQ(preview->StatusText(), QStringLiteral("Zapisano: %1").arg(Path(QLatin1String(c.Written))));
        }
    }
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ReportPreviewTest, QuickExportMakesTheDocumentsFolderOfAFreshProfile)
{
    const QTemporaryDir home;
    // A fresh home with no Documents folder keeps the machine's own profile out of the test.
    const ScopedEnvironment profile{{"HOME", home.path()}, {"XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config"))}};
    // The real quick export folder lookup is used, so the test sees where it writes and that it
    // makes the folder.
    ReportPreviewEnvironment::Current().QuickExportFolder = ReportPreviewEnvironment::Default().QuickExportFolder;
    const auto preview = Show();
    Trigger(*preview, "actSzybkiEksport");
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('\n')).toStdString();
    const QStringList quick = QDir(home.filePath(QStringLiteral("Documents"))).entryList({QStringLiteral("Wydruk *.pdf")});
    ASSERT_EQ(quick.size(), 1);
    // The status message ends with the name of the file written.
    EXPECT_TRUE(preview->StatusText().endsWith(quick.first()));
}

// A fresh profile has no documents folder yet: it is made, as the quick
// export makes it. A folder chosen last that is gone since is not where
// the dialog opens.
TEST_F(ReportPreviewTest, TheFileDialogsOpenInTheDocumentsFolderThenWhereTheUserChoseLastWhileItIsThere)
{
    const QTemporaryDir home;
    const ScopedEnvironment profile{{"HOME", home.path()}, {"XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config"))}};
    const QString documents = home.filePath(QStringLiteral("Documents"));
    const QString elsewhere = home.filePath(QStringLiteral("faktury"));
    // Documents must not exist yet, so a dialog opening there shows that the preview made it.
    ASSERT_FALSE(QFileInfo::exists(documents));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // The default chooser shows a real QFileDialog, which the timer below fills in and accepts.
    ReportPreviewEnvironment::Current().ChooseFile = ReportPreviewEnvironment::Default().ChooseFile;
    ReportPreviewHooks hooks;
    hooks.Formats = {PdfExportFormat()};
    const auto preview = Show(std::move(hooks));
    QStringList opened;
    // The wait is armed first, because Trigger blocks inside the dialog's modal loop until the
    // timer's action accepts it.
    const auto save = [&](const char *action, const QString &file) {
        OnNextModal([&opened, file](QWidget &modal) {
            auto *dialog = qobject_cast<QFileDialog *>(&modal);
            ASSERT_NE(dialog, nullptr) << modal.metaObject()->className();
            opened.append(dialog->directory().absolutePath());
            // Typed, as the user does: the dialog leaves a focused name alone.
            dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(file);
            static_cast<QDialog *>(dialog)->accept();
        });
        Trigger(*preview, action);
    };
    save("actEksport", QDir(elsewhere).filePath(QStringLiteral("w.pdf")));
    save("actZapisz", QDir(elsewhere).filePath(QStringLiteral("w.fpw")));
    // The first dialog opens in Documents. The second opens in the folder chosen by the first,
    // even though the action differs.
    EXPECT_EQ(opened, (QStringList{documents, elsewhere}));
    EXPECT_TRUE(QFileInfo(documents).isDir());
    EXPECT_TRUE(QFile::exists(QDir(elsewhere).filePath(QStringLiteral("w.pdf"))));
    EXPECT_TRUE(QFile::exists(QDir(elsewhere).filePath(QStringLiteral("w.fpw"))));

    // With the last chosen folder gone, the next dialog falls back to Documents.
    ASSERT_TRUE(QDir(elsewhere).removeRecursively());
    save("actEksport", QDir(documents).filePath(QStringLiteral("w.pdf")));
    EXPECT_EQ(opened, (QStringList{documents, elsewhere, documents}));
    EXPECT_TRUE(QFile::exists(QDir(documents).filePath(QStringLiteral("w.pdf"))));
}

// The question comes as the save dialog's own, in Polish and keeping the
// file unless told otherwise; "No" opens the dialog again where it was.
TEST_F(ReportPreviewTest, TheQuestionBeforeAFileOfACompletedNameIsReplacedIsTheSaveDialogsOwn)
{
    const QTemporaryDir home;
    const ScopedEnvironment profile{{"HOME", home.path()}, {"XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config"))}};
    const QDir folder(home.filePath(QStringLiteral("faktury")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    // The file that the completed name will hit; its content must stay "stary".
    WriteContent(folder.filePath(QStringLiteral("w1.xyz.pdf")), "stary");
    ReportPreviewEnvironment::Current().ChooseFile = ReportPreviewEnvironment::Default().ChooseFile;
    // The default Ask shows a real QMessageBox, so its title, icon, buttons and default button can
    // be checked.
    ReportPreviewEnvironment::Current().Ask = ReportPreviewEnvironment::Default().Ask;
    ReportPreviewHooks hooks;
    hooks.Formats = {PdfExportFormat()};
    const auto preview = Show(std::move(hooks));
    QString question;
    QStringList answers;
    QString reopenedIn;
    // The object owns the waiting timers, so any still waiting are deleted when the test ends.
    QObject waits;
    // The expected sequence is: file dialog with "w1.xyz", the question about "w1.xyz.pdf"
    // answered "No", then the reopened dialog, which is cancelled.
    OnModals({[&](QWidget &modal) {
                  if (auto *dialog = ModalAs<QFileDialog>(modal)) {
                      dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(folder.filePath(QStringLiteral("w1.xyz")));
                      static_cast<QDialog *>(dialog)->accept();
                  }
              },
              [&](QWidget &modal) {
                  if (auto *box = ModalAs<QMessageBox>(modal)) {
                      question = QStringLiteral("%1: %2").arg(box->windowTitle(), box->text());
                      EXPECT_EQ(box->icon(), QMessageBox::Warning);
                      answers = QStringList{box->button(QMessageBox::Yes)->text(), box->button(QMessageBox::No)->text()};
                      // "No" is the default button, so pressing Enter keeps the file.
                      EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
                      box->button(QMessageBox::No)->click();
                  }
              },
              [&](QWidget &modal) {
                  if (auto *dialog = ModalAs<QFileDialog>(modal)) {
                      reopenedIn = dialog->directory().absolutePath();
                      static_cast<QDialog *>(dialog)->reject();
                  }
              }},
             waits);
    Trigger(*preview, "actEksport");
    EXPECT_EQ(question, QStringLiteral("Eksport wydruku: w1.xyz.pdf już istnieje.\nCzy chcesz go zastąpić?"));
    EXPECT_EQ(answers, (QStringList{QStringLiteral("&Tak"), QStringLiteral("&Nie")}));
    EXPECT_EQ(reopenedIn, folder.absolutePath());
    // After "No" and the cancel, the folder holds only the planted file, with its old content.
    EXPECT_EQ(folder.entryList(QDir::Files), QStringList{QStringLiteral("w1.xyz.pdf")});
    EXPECT_EQ(ContentOf(folder.filePath(QStringLiteral("w1.xyz.pdf"))), QByteArray("stary"));
}

TEST_F(ReportPreviewTest, EditOpensTheTemplateInTheDesktopsProgramOrSaysThatNoneDoes)
{
    // xdg-open of a desktop of no known kind, finding the program by the
    // user's MIME defaults; nothing else of the machine's takes part.
    const QTemporaryDir profile;
    const QDir folder(profile.path());
    const QString opened = folder.filePath(QStringLiteral("otwarte"));
    const QString emptyMailcap = folder.filePath(QStringLiteral("mailcap"));
    // Opening the file for writing creates it empty. Pointing MAILCAPS at it leaves no mailcap
    // entry to fall back on.
    QFile(emptyMailcap).open(QIODevice::WriteOnly);
    const ScopedEnvironment desktop{{"HOME", profile.path()},
                                    {"XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config"))},
                                    {"XDG_DATA_HOME", folder.filePath(QStringLiteral("data"))},
                                    {"XDG_DATA_DIRS", folder.filePath(QStringLiteral("system"))},
                                    {"XDG_CURRENT_DESKTOP", QString()},
                                    {"DESKTOP_SESSION", QString()},
                                    {"KDE_FULL_SESSION", QString()},
                                    {"GNOME_DESKTOP_SESSION_ID", QString()},
                                    {"MAILCAPS", emptyMailcap},
                                    {"BROWSER", QStringLiteral("false")},
                                    {"DISPLAY", QStringLiteral(":54")},
                                    {"WAYLAND_DISPLAY", QString()}};
    // The real document opener is used, so the opener runs under the environment set above.
    ReportPreviewEnvironment::Current().OpenDocument = ReportPreviewEnvironment::Default().OpenDocument;
    const auto preview = Show();
    // The opener counts as done once qApp has no QProcess child left.
    const auto openerDone = [] { return qApp->findChildren<QProcess *>().isEmpty(); };

    Trigger(*preview, "actEdycja");
    // With no program for the template's type, exactly one error is expected, with the full
    // message.
    QTRY_VERIFY_WITH_TIMEOUT(openerDone(), 60000);
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_EQ(m_errors.first(), QStringLiteral("Nie można otworzyć szablonu wydruku %1: w systemie nie ma programu do edycji "
                                               "plików tego rodzaju.").arg(m_template));

    // Now an application entry for XML types is made the user's default. Its script writes the
    // path it was given into "otwarte".
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("data/applications"))));
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("config"))));
    const QString editor = folder.filePath(QStringLiteral("edytor.sh"));
    QFile script(editor);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n").arg(opened).toUtf8());
    script.close();
    // The script must be executable by its owner for the entry's Exec line to run it.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    QFile entry(folder.filePath(QStringLiteral("data/applications/edytor.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=Edytor\nExec=%1 %f\nMimeType=text/xml;application/xml;\n")
                    .arg(editor).toUtf8());
    entry.close();
    QFile defaults(folder.filePath(QStringLiteral("config/mimeapps.list")));
    ASSERT_TRUE(defaults.open(QIODevice::WriteOnly));
    defaults.write("[Default Applications]\ntext/xml=edytor.desktop\napplication/xml=edytor.desktop\n");
    defaults.close();
    Trigger(*preview, "actEdycja");
    QTRY_VERIFY_WITH_TIMEOUT(openerDone(), 60000);
    // No new error is shown once a program opens the file.
    EXPECT_EQ(m_errors.size(), 1);
    QFile written(opened);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The program received the template's path as its argument.
    EXPECT_EQ(QString::fromLocal8Bit(written.readAll()), m_template);
}

} // namespace
