/*
 * Tests TPmExceptionControl and its dialog: how an exception is classified, what the report holds,
 * how log entries and screenshots are written and where they fall back, how the dialog shows,
 * copies and closes, what a second exception does while a dialog is open, and how the control
 * takes over the application's handler and is registered by name. The fixture gives each test a
 * temporary folder with a Log subfolder, a fixed clock, a user name, a log file and a screenshot
 * folder. It also clears the active window, so reports hold no window line unless a test sets one.
 * Modal boxes and dialogs are handled by ModalAnswers callbacks, given in the order they are
 * expected.
 */
#include "Ui/ErrorReport/PmErrorForm.h"
#include "TestTexts.h"

#include "Core/PmExcept.h"
#include "Rtl/ClassRegistry.h"
#include "Rtl/FormatUtils.h"
#include "UiTestSupport.h"
#include "Ui/ErrorReport/ExceptionTracking.h"
#include "Ui/Application/PmApplication.h"
#include "Ui/PmUiModules.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The line of the throw statement three lines below, which the report's location and call stack
// must name. It only holds while the throw stays exactly three lines down.
const int ConvertErrorLine = __LINE__ + 3;
// Kept out of line so it appears as a frame of its own in the recorded call stack.
[[gnu::noinline]] void throwConvertError()
{
    throw EConvertError(u("Nieprawidłowa liczba"));
}

// Calls the procedure with the exception the thrower raises.
void withThrown(const std::function<void()> &thrower, const std::function<void(const std::exception &)> &use)
{
    // Only std::exception descendants reach use; anything else leaves the test uncaught.
    try {
        thrower();
    } catch (const std::exception &exception) {
        use(exception);
    }
}

// A descendant of PmException, used to check that derived exceptions are classified like their
// base.
PM_DECLARE_EXCEPTION(EPmTestError, PmException);

const TDateTime ReportTime = TDateTime::Encode(2024, 1, 31, 14, 25, 30);
const QString ReportTimeText = u("2024-01-31 14:25:30");
// The screenshot's base name: the user name joined to the report time's digits, so it changes with
// either.
const QString ShotName = u("FrachtomatTT-20240131-142530");

class ExceptionControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkdir(u("Log"));
        // A fixed clock makes the report time and the screenshot name predictable.
        m_control.SetClock(IntfPtr<IPmCurrentDateTime>(new TTestClock(ReportTime)));
        m_control.SetUserName(u("FrachtomatTT"));
        m_control.SetLogFileName(LogFileName());
        m_control.ScreenShotsOptions()->SetSavePath(ShotFolder());
        // With no active window, reports carry no window line.
        QApplication::setActiveWindow(nullptr);
    }

    QString LogFileName() const { return m_dir.filePath(u("FrahtomatTT.log")); }
    QString ShotFolder() const { return m_dir.filePath(u("Log")); }
    QStringList ShotFiles() const { return QDir(ShotFolder()).entryList(QDir::Files); }

    // The log's text; fails the test when it starts with a byte-order mark.
    QString LogText() const
    {
        QFile log(LogFileName());
        if (!log.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = log.readAll();
        // The log is read as UTF-16 little-endian with no byte-order mark; a missing file gives an
        // empty string.
        EXPECT_FALSE(bytes.startsWith("\xFF\xFE")) << "byte-order mark";
        QStringDecoder decoder(QStringConverter::Utf16LE);
        return decoder.decode(bytes);
    }

    QStringList Report(const std::exception *exception, const QString &addMessage = {})
    {
        QStringList lines;
        m_control.BuildReport(lines, exception, addMessage, false, false);
        return lines;
    }

    // The start time depends on when the control was created, so the line is computed from
    // StartTime instead of being fixed.
    QString StartTimeLine() const
    {
        return u("Czas uruchomienia aplikacji: ") + FormatDateTime(u("yyyy-mm-dd hh:nn:ss"), m_control.StartTime());
    }

    QTemporaryDir m_dir;
    TPmExceptionControl m_control;
};

TEST(ExceptionScreenShotOptions, DefaultsQualityRangeExtensionAndAttachRule)
{
    TPmExceptionScreenShotOptions options;
    EXPECT_TRUE(options.Active());
    EXPECT_TRUE(options.AttachToMessage());
    EXPECT_EQ(options.FileFormat(), ssffJpg);
    EXPECT_EQ(options.ImageQuality(), 50);
    EXPECT_EQ(options.FileExtension(), u(".jpg"));
    options.SetFileFormat(ssffPng);
    EXPECT_EQ(options.FileExtension(), u(".png"));

    // Each value out of range throws and leaves the quality at 50. The range is 1 to 100
    // inclusive, so 100 is then accepted.
    for (int bad : {0, 101, -5}) {
        try {
            options.SetImageQuality(bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const PmException &e) {
            EXPECT_EQ(e.Message(), u("Nieprawidłowa wartość dla własności ImageQuality. Wartość musi mieścić się w "
                                     "zakresie od 1 do 100."));
        }
        EXPECT_EQ(options.ImageQuality(), 50);
    }
    options.SetImageQuality(100);
    EXPECT_EQ(options.ImageQuality(), 100);

    options.SetActive(false);
    // AttachToMessage reads false while the options are not active, but Assign copies the stored
    // flag.
    EXPECT_FALSE(options.AttachToMessage());
    TPmExceptionScreenShotOptions copy;
    copy.Assign(&options);
    copy.SetActive(true);
    EXPECT_TRUE(copy.AttachToMessage()) << "assigning copies the stored flag, not the reading";
    EXPECT_EQ(copy.ImageQuality(), 100);
    EXPECT_EQ(copy.FileFormat(), ssffPng);
}

struct ClassifyCase
{
    const char *name;
    std::function<void()> thrower;
    std::optional<TPmExceptionAction> classifiedAs; // what the handler sets; none: no handler
    TPmExceptionAction expected;
};

TEST_F(ExceptionControlTest, ClassificationDecidesBetweenNothingTheBoxAndTheDialog)
{
    // Without a handler, PmException and its descendants give eaStandard and other exceptions give
    // eaExtended. A handler's choice overrides either way.
    const ClassifyCase cases[] = {
        {"own exception", [] { throw PmException(u("Brak danych")); }, std::nullopt, eaStandard},
        {"descendant", [] { throw EPmTestError(u("Zła wartość")); }, std::nullopt, eaStandard},
        {"runtime exception", [] { throw EConvertError(u("x")); }, std::nullopt, eaExtended},
        {"C++ exception", [] { throw std::out_of_range("index"); }, std::nullopt, eaExtended},
        {"silenced", [] { throw PmException(u("Cicho")); }, eaNone, eaNone},
        {"made plain", [] { throw std::runtime_error("db"); }, eaStandard, eaStandard},
    };
    for (const ClassifyCase &c : cases) {
        // Reset each round so that a handler from an earlier case does not carry over.
        m_control.SetClassifyException(nullptr);
        if (c.classifiedAs) {
            m_control.SetClassifyException([&](QObject *sender, const std::exception &, TPmExceptionAction &action) {
                EXPECT_EQ(sender, &m_control);
                action = *c.classifiedAs;
            });
        }
        withThrown(c.thrower, [&](const std::exception &e) { EXPECT_EQ(m_control.ExceptionShowKind(e), c.expected) << c.name; });
    }
}

TEST_F(ExceptionControlTest, RunOnExceptionShowsTheBoxOrTheDialogAndOnlyTheDialogLogs)
{
    QStringList shown;
    // The first callback answers the message box, the second the dialog.
    ModalAnswers answers{[&](QWidget *box) {
                             shown << u("box: ") + MessageBoxText(box);
                             ClickButton(box, QMessageBox::Ok);
                         },
                         [&](QWidget *dialog) {
                             shown << u("dialog: ") + dialog->windowTitle();
                             dialog->close();
                         }};
    // An own exception shows the box only, writing neither a log entry nor a screenshot.
    withThrown([] { throw PmException(u("Brak taryfy")); }, [&](const std::exception &e) { m_control.RunOnException(e); });
    EXPECT_FALSE(QFile::exists(LogFileName()));
    EXPECT_TRUE(ShotFiles().isEmpty());

    // Only the message "cicho" is silenced, so the later runtime error still reaches the dialog.
    m_control.SetClassifyException([](QObject *, const std::exception &e, TPmExceptionAction &action) {
        if (ExceptionMessage(e) == u("cicho"))
            action = eaNone;
    });
    withThrown([] { throw std::runtime_error("cicho"); }, [&](const std::exception &e) { m_control.RunOnException(e); });
    EXPECT_FALSE(QFile::exists(LogFileName()));

    withThrown([] { throw std::runtime_error("awaria"); }, [&](const std::exception &e) { m_control.RunOnException(e); });
    EXPECT_EQ(shown, (QStringList{u("box: Brak taryfy"), u("dialog: Obsługa błędów")}));
    // Only the dialog path logs, and it takes exactly one screenshot, named after the user and the
    // time.
    EXPECT_TRUE(LogText().contains(u("\r\nawaria\r\n")));
    EXPECT_EQ(ShotFiles(), QStringList{ShotName + u(".jpg")});
}

// What an exception keeps for whoever looks further (a library's own
// words) is no part of its message: the box shows it only among its details
// and the report holds it after the message.
TEST_F(ExceptionControlTest, AnExceptionsDetailsAreShownOnlyOnRequestAndReported)
{
    PmException error(u("Nie wysłano wiadomości: Nie można połączyć się z serwerem SMTP (sprawdź adres i port)."));
    error.SetDetails(u("Failed to connect to 127.0.0.1 port 2699 after 0 ms: Couldn't connect to server"));
    const ShownMessage shown = MessageBoxShownBy([&] {
        withThrown([&] { throw error; }, [&](const std::exception &e) { m_control.RunOnException(e); });
    });
    EXPECT_EQ(shown.text, error.Message());
    EXPECT_EQ(shown.details, error.Details());
    withThrown([&] { throw error; }, [&](const std::exception &e) {
        // The report opens with the class name, a separator, the message, and then the details.
        EXPECT_EQ(Report(&e).mid(0, 4), (QStringList{u("PmException"), u("--"), error.Message(), error.Details()}));
    });
}

struct ReportCase
{
    const char *name;
    const char *windowName;                 // nullptr: no active window
    const char *addMessage;
    std::function<QString(QString)> rewrite; // GetExceptMessage, when set
    const char *additionalInfo;             // GetAdditionalInfo, when set
    QStringList expectedHead;               // the lines before the call stack
    bool infoLast;
};

TEST_F(ExceptionControlTest, ReportHoldsDescriptionTimesWindowLocationAndCallStack)
{
    m_control.Enable(); // records where exceptions are thrown
    const QString location = u("Exception EConvertError in ");
    const QString locationEnd = u(", line %1 of PmErrorFormTest.cpp").arg(ConvertErrorLine);
    // The first case ends with "Baza: TEST". In the second, the rewrite turns the description's
    // separator into a line break, so no separator line follows the class name. A blank additional
    // info of three spaces adds no last line, and the empty add message leaves an empty line.
    const ReportCase cases[] = {
        {"window and message", "FMain", "Import pliku", nullptr, "Baza: TEST",
         {u("EConvertError"), u("--"), u("Nieprawidłowa liczba"), StartTimeLine(), u("Czas: ") + ReportTimeText,
          u("Okno: FMain"), u("Import pliku"), u("--"), QString()},
         true},
        {"no window, empty message, rewritten description", nullptr, "",
         [](QString text) { return text.replace(u("\n--\n"), u("\r\n")); }, "   ",
         {u("EConvertError"), u("Nieprawidłowa liczba"), StartTimeLine(), u("Czas: ") + ReportTimeText, QString(),
          u("--"), QString()},
         false},
    };
    for (const ReportCase &c : cases) {
        QWidget window;
        if (c.windowName) {
            window.setObjectName(u(c.windowName));
            window.show();
            // Setting the active window is what adds the window line to the report.
            QApplication::setActiveWindow(&window);
        }
        m_control.SetGetExceptMessage(nullptr);
        if (c.rewrite) {
            m_control.SetGetExceptMessage([&](QObject *, const std::exception *, QString &text) { text = c.rewrite(text); });
        }
        // The handler must get the exception and an empty string to fill.
        m_control.SetGetAdditionalInfo([&](QObject *, const std::exception *e, QString &info) {
            EXPECT_TRUE(e);
            EXPECT_TRUE(info.isEmpty());
            info = u(c.additionalInfo);
        });
        withThrown(throwConvertError, [&](const std::exception &e) {
            const QStringList report = Report(&e, u(c.addMessage));
            // After the head come the throw location, an empty line, the call stack title and its
            // first frame; the location and the frame must both name the thrower and its line.
            const qsizetype head = c.expectedHead.size();
            ASSERT_GT(report.size(), head + 3) << c.name;
            EXPECT_EQ(report.mid(0, head), c.expectedHead) << c.name;
            EXPECT_TRUE(report[head].startsWith(location)) << report[head].toStdString();
            EXPECT_TRUE(report[head].contains(u("throwConvertError"))) << report[head].toStdString();
            EXPECT_TRUE(report[head].endsWith(locationEnd)) << report[head].toStdString();
            EXPECT_EQ(report.mid(head + 1, 2), (QStringList{QString(), u("Lista wywołań:")})) << c.name;
            EXPECT_TRUE(report[head + 3].contains(u("throwConvertError")));
            EXPECT_TRUE(report[head + 3].endsWith(u("PmErrorFormTest.cpp:%1").arg(ConvertErrorLine)))
                << report[head + 3].toStdString();
            EXPECT_EQ(report.last() == u(c.additionalInfo), c.infoLast) << c.name;
        });
        // Cleared so the next case, and the next test, start with no active window.
        QApplication::setActiveWindow(nullptr);
    }
}

struct LogCase
{
    const char *name;
    const char *userName;
    const char *header;
};

TEST_F(ExceptionControlTest, LogEntriesAreUtf16WithHeaderAndOneEmptyLineBetween)
{
    // The header ends with a space; with an empty user name, the user part is left out.
    const LogCase cases[] = {
        {"with user", "FrachtomatTT", "Błąd. Data: 2024-01-31 Czas: 14:25:30 Użytkownik: FrachtomatTT "},
        {"without user", "", "Błąd. Data: 2024-01-31 Czas: 14:25:30 "},
    };
    // Screenshots are turned off so logging writes no image files.
    m_control.ScreenShotsOptions()->SetActive(false);
    for (const LogCase &c : cases) {
        // Each case starts from an absent log, so the text holds only its two entries.
        QFile::remove(LogFileName());
        m_control.SetUserName(u(c.userName));
        withThrown(throwConvertError, [&](const std::exception &e) {
            m_control.SaveToLog(&e, u("pierwszy"));
            m_control.SaveToLog(&e, u("drugi"));
            const auto entry = [&](const char *message) {
                // Each entry is the header, CRLF, the report lines joined with CRLF, then CRLF
                // twice, which leaves one empty line between entries.
                return u(c.header) + u("\r\n") + Report(&e, u(message)).join(u("\r\n")) + u("\r\n\r\n");
            };
            EXPECT_EQ(LogText(), entry("pierwszy") + entry("drugi")) << c.name;
        });
    }
    EXPECT_TRUE(ShotFiles().isEmpty()) << "no screenshot while the options are not active";
}

TEST_F(ExceptionControlTest, ALogThatCannotBeWrittenIsSkippedSilently)
{
    // An empty name, a name in a missing folder and a name that is itself a folder must each be
    // skipped without throwing, and the missing folder must not be created.
    for (const QString &fileName : {QString(), m_dir.filePath(u("brak/FrahtomatTT.log")), m_dir.path()}) {
        m_control.SetLogFileName(fileName);
        withThrown(throwConvertError, [&](const std::exception &e) { EXPECT_NO_THROW(m_control.SaveToLog(&e, {})); });
    }
    EXPECT_FALSE(QFile::exists(m_dir.filePath(u("brak"))));
}

struct ShotCase
{
    const char *name;
    TPmExceptionScreenShotFileFormat format;
    const char *folder; // under the test folder
    bool blockTarget;   // a folder already has the screenshot's name
    const char *expected; // %1 the test folder, %2 the temporary folder
    const char *imageFormat;
    bool temporary;
};

TEST_F(ExceptionControlTest, ScreenshotIsNamedAfterUserAndTimeAndFallsBackToTheTemporaryFolder)
{
    QTemporaryDir tempFolder;
    // TMPDIR points at the test's own folder so the fallback lands there; the old value is put
    // back at the end.
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", tempFolder.path().toLocal8Bit());
    const ShotCase cases[] = {
        {"jpeg", ssffJpg, "Log", false, "%1/Log/FrachtomatTT-20240131-142530.jpg", "JPEG", false},
        {"png", ssffPng, "Log", false, "%1/Log/FrachtomatTT-20240131-142530.png", "PNG", false},
        {"missing folder", ssffJpg, "Brak", false, "Nie znaleziono katalogu do zapisu zrzutu ekranu: %1/Brak",
         nullptr, false},
        {"file cannot be written", ssffJpg, "Log", true, "%2/FrachtomatTT-20240131-142530.jpg", "JPEG", true},
    };
    // Each saved image must have the full size of the primary screen.
    const QSize screenSize = QGuiApplication::primaryScreen()->size();
    for (const ShotCase &c : cases) {
        m_control.ScreenShotsOptions()->SetFileFormat(c.format);
        m_control.ScreenShotsOptions()->SetSavePath(m_dir.filePath(u(c.folder)));
        // A folder with the screenshot's exact name blocks the file and forces the fallback to the
        // temporary folder. The earlier jpeg case's file is removed first so the folder can be
        // made.
        if (c.blockTarget) {
            QFile::remove(QDir(ShotFolder()).filePath(ShotName + u(".jpg")));
            QDir(ShotFolder()).mkdir(ShotName + u(".jpg"));
        }
        // With no exception, SaveToLog still takes the screenshot these cases check.
        m_control.SaveToLog(nullptr, {});
        const QString expected = u(c.expected).replace(u("%1"), m_dir.path()).replace(u("%2"), tempFolder.path());
        // For a missing folder, ScreenFileName holds an error text instead of a path, so no image
        // is loaded.
        EXPECT_EQ(m_control.ScreenFileName(), expected) << c.name;
        EXPECT_EQ(m_control.ScreenFileNameTemp(), c.temporary) << c.name;
        if (c.imageFormat) {
            QImage image;
            EXPECT_TRUE(image.load(expected, c.imageFormat)) << c.name;
            EXPECT_EQ(image.size(), screenSize) << c.name;
        }
    }
    qputenv("TMPDIR", savedTemp);
}

// Shows an exception and hands the open dialog, with the exception, to the
// inspection, which closes it.
void showAndInspect(TPmExceptionControl &control,
                    const std::function<void(TFExceptionDlg *, const std::exception &)> &inspect)
{
    // ModalAnswers hands the dialog opened by ShowException to inspect, which is responsible for
    // closing it.
    withThrown(throwConvertError, [&](const std::exception &e) {
        ModalAnswers answers{[&](QWidget *modal) {
            auto *dialog = qobject_cast<TFExceptionDlg *>(modal);
            ASSERT_TRUE(dialog);
            inspect(dialog, e);
        }};
        control.ShowException(e);
    });
}

TEST_F(ExceptionControlTest, DialogShowsTheReportCopiesItAndOffersSendingOnlyWithAnAddress)
{
    // With an address, the send button is enabled; with an empty one, it is disabled.
    for (const char *address : {"serwis@producent.test", ""}) {
        QFile::remove(LogFileName());
        m_control.SetEmailAddress(u(address));
        // Becomes null once the dialog is deleted.
        QPointer<TFExceptionDlg> shown;
        int createdCalls = 0;
        m_control.SetOnExceptionDialogCreated([&](QObject *sender, QWidget *form) {
            EXPECT_EQ(sender, &m_control);
            EXPECT_TRUE(qobject_cast<TFExceptionDlg *>(form));
            ++createdCalls;
        });
        QStringList expectedReport;
        showAndInspect(m_control, [&](TFExceptionDlg *dialog, const std::exception &e) {
            shown = dialog;
            expectedReport = Report(&e);
            // The shown report was written before the dialog could become the
            // active window; whether it is one by now depends on the platform.
            expectedReport.removeAll(u("Okno: ") + dialog->objectName());
            EXPECT_EQ(dialog->windowTitle(), u("Obsługa błędów"));
            EXPECT_EQ(dialog->ExceptionControl.data(), &m_control);
            // The dialog joins the report lines with LF, while the log uses CRLF.
            EXPECT_EQ(dialog->MDesc()->toPlainText(), expectedReport.join(QChar(u'\n')));
            EXPECT_TRUE(dialog->MDesc()->isReadOnly());
            EXPECT_EQ(m_control.FormCount(), 1);
            EXPECT_FALSE(dialog->findChild<QLabel *>(u("PSending"))->isVisible());
            EXPECT_EQ(dialog->findChild<QPushButton *>(u("BWyslij"))->isEnabled(), *address != 0) << address;
            QGuiApplication::clipboard()->clear();
            dialog->findChild<QPushButton *>(u("BKopiuj"))->click();
            EXPECT_EQ(QGuiApplication::clipboard()->text(), dialog->MDesc()->toPlainText());
            // OK closes the dialog, and the log entry and screenshot checked after the call must
            // then exist.
            dialog->findChild<QPushButton *>(u("BOK"))->click();
        });
        EXPECT_EQ(createdCalls, 1);
        EXPECT_TRUE(shown.isNull()) << "the dialog is freed when closed";
        EXPECT_EQ(m_control.FormCount(), 0);
        EXPECT_TRUE(LogText().contains(expectedReport.join(u("\r\n")))) << address;
        EXPECT_EQ(m_control.ScreenFileName(), ShotFolder() + u("/") + ShotName + u(".jpg"));
    }
}

TEST_F(ExceptionControlTest, ClosingTheDialogDeletesAScreenshotLeftInTheTemporaryFolder)
{
    QTemporaryDir tempFolder;
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", tempFolder.path().toLocal8Bit());
    // A folder of the screenshot's name blocks the Log folder, so the shot goes to the temporary
    // folder, and closing through AZamknij must delete it there.
    QDir(ShotFolder()).mkdir(ShotName + u(".jpg"));
    showAndInspect(m_control, [&](TFExceptionDlg *dialog, const std::exception &) {
        EXPECT_TRUE(m_control.ScreenFileNameTemp());
        EXPECT_TRUE(QFile::exists(m_control.ScreenFileName()));
        dialog->findChild<QAction *>(u("AZamknij"))->trigger();
    });
    EXPECT_EQ(m_control.ScreenFileName(), tempFolder.filePath(ShotName + u(".jpg")));
    EXPECT_FALSE(QFile::exists(m_control.ScreenFileName()));
    qputenv("TMPDIR", savedTemp);
}

// A screenshot that can be written neither in its folder nor in the
// temporary one (the disk or the memory ran out for it) must not hide the
// error the report is about: the report is shown and logged without one.
TEST_F(ExceptionControlTest, AScreenshotThatCannotBeWrittenAnywhereLeavesTheReportShown)
{
    QTemporaryDir tempFolder;
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", tempFolder.path().toLocal8Bit());
    // Blocking both folders leaves the screenshot nowhere to be written.
    for (const QString &folder : {ShotFolder(), tempFolder.path()})
        QDir(folder).mkdir(ShotName + u(".jpg"));
    QString shownReport;
    showAndInspect(m_control, [&](TFExceptionDlg *dialog, const std::exception &) {
        shownReport = dialog->MDesc()->toPlainText();
        dialog->close();
    });
    EXPECT_TRUE(shownReport.startsWith(u("EConvertError\n--\nNieprawidłowa liczba\n"))) << shownReport.toStdString();
    // Neither a file name nor the temporary flag remains after the failed screenshot.
    EXPECT_EQ(m_control.ScreenFileName(), QString());
    EXPECT_FALSE(m_control.ScreenFileNameTemp());
    EXPECT_TRUE(LogText().contains(u("\r\nNieprawidłowa liczba\r\n")));
    qputenv("TMPDIR", savedTemp);
}

struct DoubleCase
{
    const char *name;
    bool showDouble;
    QMessageBox::StandardButton answer; // to the double-error question; NoButton: none asked
    bool secondDialog;
};

// A second exception while the first one's dialog is open: the question
// when double dialogs are not allowed, then the second dialog unless the
// user ends the program. Only the first dialog takes a screenshot.
TEST_F(ExceptionControlTest, SecondExceptionWhileTheDialogIsOpen)
{
    const DoubleCase cases[] = {
        {"end the program", false, QMessageBox::Yes, false},
        {"go on", false, QMessageBox::No, true},
        {"double dialogs allowed", true, QMessageBox::NoButton, true},
    };
    for (const DoubleCase &c : cases) {
        // A fresh control for each case, so the ending state of one case does not carry into the
        // next.
        TPmExceptionControl control;
        control.SetClock(IntfPtr<IPmCurrentDateTime>(new TTestClock(ReportTime, 1)));
        control.SetUserName(u("FrachtomatTT"));
        control.SetLogFileName(LogFileName());
        control.SetShowDouble(c.showDouble);
        control.ScreenShotsOptions()->SetSavePath(ShotFolder());
        QFile::remove(LogFileName());
        for (const QString &file : ShotFiles())
            QFile::remove(QDir(ShotFolder()).filePath(file));

        QStringList seen;
        QList<ModalAnswers::TAnswer> steps{[&](QWidget *first) {
            seen << u("dialog");
            // The second exception is raised from a timer inside the first dialog's modal loop, so
            // it arrives while that dialog is open. The QPointer covers the dialog being closed
            // already by the time the timer fires.
            QTimer::singleShot(0, first, [&control, first = QPointer<QWidget>(first)] {
                withThrown([] { throw std::runtime_error("drugi"); },
                           [&](const std::exception &e) { control.ShowException(e); });
                if (first)
                    first->close();
            });
        }};
        if (c.answer != QMessageBox::NoButton) {
            steps << [&](QWidget *question) {
                seen << MessageBoxText(question);
                ClickButton(question, c.answer);
            };
        }
        if (c.secondDialog) {
            steps << [&](QWidget *second) {
                seen << u("dialog");
                EXPECT_EQ(control.FormCount(), 2);
                EXPECT_TRUE(static_cast<TFExceptionDlg *>(second)->MDesc()->toPlainText().contains(u("\ndrugi\n")));
                second->close();
            };
        }
        {
            ModalAnswers answers(steps);
            withThrown(throwConvertError, [&](const std::exception &e) { control.ShowException(e); });
        }
        QStringList expected{u("dialog")};
        if (c.answer != QMessageBox::NoButton)
            expected << u("Wystąpił podwójny błąd. Zakończyć aplikację?");
        if (c.secondDialog)
            expected << u("dialog");
        EXPECT_EQ(seen, expected) << c.name;
        // Choosing to end sets Terminating, and then no second dialog appears.
        EXPECT_EQ(control.Terminating(), !c.secondDialog) << c.name;
        EXPECT_EQ(control.FormCount(), 0) << c.name;
        // One log entry for each dialog shown.
        EXPECT_EQ(LogText().count(u("Błąd. Data: ")), c.secondDialog ? 2 : 1) << c.name;
        EXPECT_EQ(ShotFiles().size(), 1) << c.name;
        if (control.Terminating()) {
            // Once the user chose to end, nothing is shown any more.
            withThrown(throwConvertError, [&](const std::exception &e) { control.ShowException(e); });
            // The request to end the program was meant for its main loop;
            // one short run of it takes the request back for the next tests.
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
            QCoreApplication::exec();
        }
    }
}

TEST_F(ExceptionControlTest, EnabledControlTakesOverTheApplicationHandlerUntilDisabled)
{
    // No box or dialog may appear, since the classifier silences every exception.
    ModalAnswers noBoxes(QList<ModalAnswers::TAnswer>{});
    const TApplicationExceptionHandler before = [](QObject *, const std::exception &) {};
    SetApplicationExceptionHandler(before);
    QStringList classified;
    m_control.SetClassifyException([&](QObject *, const std::exception &e, TPmExceptionAction &action) {
        classified << ExceptionMessage(e);
        action = eaNone;
    });
    // Auto-enabling installs the control as the application's handler, so RunGuarded passes the
    // exception to its classifier.
    m_control.SetAutoEnable(true);
    EXPECT_TRUE(m_control.Enabled());
    RunGuarded(nullptr, [] { throw PmException(u("przechwycony")); });
    // Disabling puts the earlier handler back: the second exception goes to it unclassified, and
    // target_type shows the same callable type as before.
    m_control.SetAutoEnable(false);
    EXPECT_FALSE(m_control.Enabled());
    RunGuarded(nullptr, [] { throw PmException(u("już nie")); });
    EXPECT_EQ(classified, QStringList{u("przechwycony")});
    EXPECT_EQ(ApplicationExceptionHandler().target_type(), before.target_type());
    SetApplicationExceptionHandler(nullptr);
}

TEST(ExceptionControlRegistration, CreatedByNameAfterStartUpUntilShutDown)
{
    // The group's first module must be PmErrorForm. Initialize registers the class so FindClass
    // can create it by name, and Finalize removes it again.
    const TPmModuleGroup group = PmUiModules();
    const TPmModule &module = group.Modules.first();
    EXPECT_EQ(module.Name, u("PmErrorForm"));
    module.Initialize();
    QObject owner;
    auto *control = CreateInstance<TPmExceptionControl>(FindClass(u("TPmExceptionControl")), &owner);
    EXPECT_EQ(control->parent(), &owner);
    // Defaults of a newly created control: the port given by name, a 120-second send limit and
    // automatic choice of authentication.
    EXPECT_EQ(control->SMTPServerPort(), u("smtp"));
    EXPECT_EQ(control->SMTPMaxSendTime(), 120);
    EXPECT_EQ(control->SMTPServerAuthType(), smtpAuthAutoSelect);
    EXPECT_FALSE(control->IsEmailAddressStored());
    control->SetEmailAddress(control->EmailAddress().toUpper());
    EXPECT_FALSE(control->IsEmailAddressStored()) << "the default in another case is not stored";
    module.Finalize();
    EXPECT_EQ(GetClass(u("TPmExceptionControl")), nullptr);
}

} // namespace
