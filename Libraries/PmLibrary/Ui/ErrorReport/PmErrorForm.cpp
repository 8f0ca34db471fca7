/*
 * Builds, logs, shows and sends error reports for exceptions that reach the application's
 * exception handler. Enable installs the control as that handler and starts exception tracking;
 * Disable undoes both. An extended report holds the description, times, active window, extra
 * message, throw location and call stack, is appended to the log, may take a screenshot and is
 * shown in a TFExceptionDlg. From the dialog the text is copied, or sent as a mail draft or over
 * SMTP. Closing the dialog removes a screenshot that fell back to the temporary folder.
 */
#include "Ui/ErrorReport/PmErrorForm.h"

#include "CoreGui/PmDialogs.h"
#include "Core/PmExcept.h"
#include "CoreGui/PmScreenCursor.h"
#include "Rtl/FormatUtils.h"
#include "Rtl/ScopeCleanup.h"
#include "Ui/ErrorReport/ExceptionTracking.h"
#include "Ui/PmUiTexts.h"
#include "Ui/ErrorReport/ScreenCapture.h"
#include "Ui/Application/VersionInfo.h"
#include "Ui/ErrorReport/XdgEmail.h"
#include "ui_PmErrorForm.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>

namespace {

const QString ReportTimeFormat = QStringLiteral("yyyy-mm-dd hh:nn:ss");
// Has no separators, so it can be part of a file name.
const QString ScreenShotStampFormat = QStringLiteral("yyyymmdd-hhnnss");
// The default recipient of error reports; the program's settings name the real one.
const QString DefaultEmailAddress = QStringLiteral("bledy@frachtomat.example");
// Each Process call in WaitForSmtp waits up to this long before events are processed again.
constexpr int SmtpPollMilliseconds = 10;

// The lines of a text as a list of lines takes them: a final line break
// opens no further line.
QStringList textLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    // Example: a, CRLF, b, LF splits into a, b and an empty last item, which is dropped. An empty
    // text gives no lines rather than one empty line.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void showErrorMessage(const QString &text, const QString &details = QString())
{
    // Carriage returns become line feeds, so texts broken by CR alone still show their line
    // breaks.
    MessageDlg(QString(text).replace(u'\r', u'\n'), mtError, QMessageBox::Ok, nullptr, details);
}

QWidget *activeForm()
{
    // Without a QApplication there are no windows to ask about.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) ? QApplication::activeWindow() : nullptr;
}

QString locationText(const std::exception &exception, const QList<TExceptionFrame> &stack)
{
    const QString className = ExceptionClassName(exception);
    // The line form needs both a line number and a procedure for the thrower frame; otherwise only
    // its address is used, 0 with no stack.
    if (!stack.isEmpty() && stack.first().Line > 0 && !stack.first().Procedure.isEmpty()) {
        const TExceptionFrame &thrower = stack.first();
        return PmUiTexts::SLocationWithLine.arg(className, thrower.Procedure, QString::number(thrower.Line),
                                                thrower.SourceFile);
    }
    return PmUiTexts::SLocationAddress.arg(className, AddressText(stack.isEmpty() ? 0 : stack.first().Address));
}

template <class TEnum>
QString enumValueName(TEnum value)
{
    // The enum must be registered with Q_ENUM; an unknown value gives an empty name.
    return QString::fromLatin1(QMetaEnum::fromType<TEnum>().valueToKey(int(value)));
}

QString smtpErrorPrefix(TSmtpRequest request)
{
    switch (request) {
    case smtpConnect: return PmUiTexts::SSmtpConnectError;
    case smtpHelo:
    case smtpMailFrom:
    case smtpRcptTo:
    case smtpEhlo: return PmUiTexts::SSmtpCommandError;
    case smtpData: return PmUiTexts::SSmtpDataError;
    case smtpQuit: return PmUiTexts::SSmtpQuitError;
    case smtpAuth: return PmUiTexts::SSmtpAuthError;
    }
    // Reached only for a value outside the listed requests, giving an empty prefix.
    return {};
}

// The report, the attachment line when there is an attachment, the version items.
QStringList mailBody(const QString &message, const QString &attachment, const TPmVersionInfo &version)
{
    QStringList body = textLines(message);
    if (!attachment.isEmpty())
        body << PmUiTexts::SAttachment + attachment;
    return body << version.Items;
}

} // namespace

// TPmExceptionScreenShotOptions

TPmExceptionScreenShotOptions::TPmExceptionScreenShotOptions(QObject *owner) : TPmOwnedPersistent(owner) {}

void TPmExceptionScreenShotOptions::SetImageQuality(int quality)
{
    // An unchanged value returns before the range check.
    if (quality == m_imageQuality)
        return;
    if (quality < 1 || quality > 100)
        throw PmException(PmUiTexts::SImageQualityRange);
    m_imageQuality = quality;
}

QString TPmExceptionScreenShotOptions::FileExtension() const
{
    // Every format other than PNG is saved as JPEG.
    return m_fileFormat == ssffPng ? QStringLiteral(".png") : QStringLiteral(".jpg");
}

void TPmExceptionScreenShotOptions::AssignTo(TPersistent *dest) const
{
    // Any other kind of destination falls back to the base assignment.
    auto *options = qobject_cast<TPmExceptionScreenShotOptions *>(dest);
    if (!options) {
        TPmOwnedPersistent::AssignTo(dest);
        return;
    }
    options->m_active = m_active;
    options->m_attachToMessage = m_attachToMessage;
    options->m_fileCustomExtension = m_fileCustomExtension;
    options->m_fileFormat = m_fileFormat;
    options->m_imageQuality = m_imageQuality;
    options->m_savePath = m_savePath;
}

// TPmExceptionControl

TPmExceptionControl::TPmExceptionControl(QObject *owner)
    : TComponent(owner), m_emailAddress(DefaultEmailAddress),
      m_screenShotsOptions(std::make_unique<TPmExceptionScreenShotOptions>(this)),
      m_clock(new TPmGenericCurrentDateTime)
{
    // Taken from the same clock as the exception times.
    m_startTime = Now();
}

TPmExceptionControl::~TPmExceptionControl()
{
    // Puts back the previous handler and stops tracking when this control installed them.
    Disable();
}

void TPmExceptionControl::SetAutoEnable(bool autoEnable)
{
    if (autoEnable == m_autoEnable)
        return;
    m_autoEnable = autoEnable;
    if (autoEnable)
        Enable();
    else
        Disable();
}

bool TPmExceptionControl::IsEmailAddressStored() const
{
    // An address counts as stored when it differs from the default, ignoring case.
    return m_emailAddress.compare(DefaultEmailAddress, Qt::CaseInsensitive) != 0;
}

void TPmExceptionControl::Enable()
{
    // A second Enable stacks neither handlers nor tracking levels.
    if ((ComponentState() & csDesigning) || m_enabled)
        return;
    // Kept, so that Disable restores this exact handler.
    m_previousHandler = ApplicationExceptionHandler();
    SetApplicationExceptionHandler([this](QObject *, const std::exception &exception) { RunOnException(exception); });
    StartExceptionTracking();
    m_enabled = true;
}

void TPmExceptionControl::Disable()
{
    if ((ComponentState() & csDesigning) || !m_enabled)
        return;
    SetApplicationExceptionHandler(m_previousHandler);
    m_previousHandler = nullptr;
    StopExceptionTracking();
    m_enabled = false;
}

TPmExceptionAction TPmExceptionControl::ExceptionShowKind(const std::exception &AException)
{
    // A PmException gets the standard display and anything else the extended one;
    // m_classifyException may change the choice, eaNone included.
    TPmExceptionAction action = dynamic_cast<const PmException *>(&AException) ? eaStandard : eaExtended;
    if (m_classifyException)
        m_classifyException(this, AException, action);
    return action;
}

void TPmExceptionControl::RunOnException(const std::exception &AException)
{
    switch (ExceptionShowKind(AException)) {
    case eaStandard: ShowStandardException(AException); break;
    case eaExtended: ShowException(AException); break;
    case eaNone: break;
    }
}

int TPmExceptionControl::ChangeFormCount(int delta)
{
    QMutexLocker locker(&m_formCountLock);
    // Never below zero; the count after the change tells ShowException whether a report is nested.
    m_formCount = std::max(0, m_formCount + delta);
    return m_formCount;
}

int TPmExceptionControl::FormCount() const
{
    QMutexLocker locker(&m_formCountLock);
    return m_formCount;
}

bool TPmExceptionControl::AskTerminateOnDoubleException()
{
    // Any answer other than Yes keeps the application running, and the nested report is shown
    // after all.
    if (MessageDlg(PmUiTexts::SDoubleException, mtError, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    // Later ShowException calls return at once while the loop winds down.
    m_terminating = true;
    // As the end of the main loop: no window is asked whether it may close.
    QCoreApplication::exit(0);
    return true;
}

void TPmExceptionControl::ShowException(const std::exception &AException)
{
    if (m_terminating)
        return;
    // Counted before the dialog opens, so an exception raised during this dialog's loop sees a
    // count of 2.
    const int formCount = ChangeFormCount(+1);
    // The count is given back on every return, the early ones included.
    const auto release = qScopeGuard([this] { ChangeFormCount(-1); });
    // With m_showDouble set, nested reports are shown without the question.
    if (!m_showDouble && formCount > 1 && AskTerminateOnDoubleException())
        return;
    const std::unique_ptr<TFExceptionDlg> dialog(CreateExceptionDialog());
    dialog->ExceptionControl = this;
    dialog->SetHelpContext(m_helpContext);
    QStringList report;
    // Only the outermost report (count 1) takes a screenshot.
    BuildReport(report, &AException, QString(), true, formCount == 1);
    dialog->SetReport(report);
    dialog->exec();
}

TFExceptionDlg *TPmExceptionControl::CreateExceptionDialog()
{
    auto *dialog = new TFExceptionDlg;
    // The callback may adjust the dialog before it is filled.
    if (m_onExceptionDialogCreated)
        m_onExceptionDialogCreated(this, dialog);
    return dialog;
}

void TPmExceptionControl::SaveToLog(const std::exception *AException, const QString &AAddMessage)
{
    QStringList report;
    // The report is logged and its lines are dropped; a screenshot is taken when screenshots are
    // active.
    BuildReport(report, AException, AAddMessage, true, m_screenShotsOptions->Active());
}

TDateTime TPmExceptionControl::Now()
{
    return m_clock->Now();
}

QStringList TPmExceptionControl::ExceptionDescription(const std::exception *exception)
{
    if (!exception)
        return {};
    // Example: class name, a line of two dashes, the message, then any details; m_getExceptMessage
    // may rewrite the whole text before it is split.
    QString description = ExceptionClassName(*exception) + QStringLiteral("\n--\n") + ExceptionMessage(*exception);
    if (const QString details = ExceptionDetails(*exception); !details.isEmpty())
        description += u'\n' + details;
    if (m_getExceptMessage)
        m_getExceptMessage(this, exception, description);
    return textLines(description);
}

void TPmExceptionControl::BuildReport(QStringList &ALines, const std::exception *AException,
                                      const QString &AAddMessage, bool ALog, bool AScreenShot)
{
    ALines.clear();
    // A null exception adds no description, so the report starts with the times.
    ALines << ExceptionDescription(AException);
    // One value serves both the time line and the screenshot name.
    const TDateTime now = Now();
    ALines << PmUiTexts::SAppStartTime + FormatDateTime(ReportTimeFormat, m_startTime);
    ALines << PmUiTexts::SExceptionTime + FormatDateTime(ReportTimeFormat, now);
    if (QWidget *form = activeForm())
        ALines << PmUiTexts::SActiveWindow + form->objectName();
    // An empty extra message still adds one empty line before the separator.
    ALines << (AAddMessage.isEmpty() ? QStringList{QString()} : textLines(AAddMessage));
    ALines << QStringLiteral("--");
    // Without an exception, ExceptionStack gives the newest stack recorded on this thread.
    const QList<TExceptionFrame> stack = ExceptionStack(AException);
    if (AException)
        ALines << QString() << locationText(*AException, stack);
    ALines << QString() << PmUiTexts::SCallStack;
    for (const TExceptionFrame &frame : stack)
        ALines << ExceptionFrameText(frame);
    if (m_getAdditionalInfo) {
        QString info;
        m_getAdditionalInfo(this, AException, info);
        // Extra info of blank characters alone is left out.
        if (!info.trimmed().isEmpty())
            ALines << info;
    }
    if (ALog)
        AppendToLog(ALines);
    if (AScreenShot) {
        // Cleared first, so a failed screenshot leaves no name from an earlier report.
        m_screenFileName.clear();
        try {
            // TakeScreenShot may return a text about a missing folder instead of a file name, and
            // that text is kept here.
            m_screenFileName = TakeScreenShot(m_screenShotsOptions->SavePath(), m_userName, now);
        } catch (const std::exception &) {
            // A screenshot that cannot be written even in the temporary
            // folder (the memory or the disk ran out) must not hide the
            // error the report is about: the report goes without one.
        }
    }
}

void TPmExceptionControl::AppendToLog(const QStringList &lines)
{
    if (m_logFileName.isEmpty())
        return;
    try {
        QFile log(m_logFileName);
        // A log that cannot be opened is skipped without a message.
        if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        const TDateTime now = Now();
        QString header = PmUiTexts::SLogHeader.arg(FormatDateTime(FormatSettings::ShortDateFormat, now),
                                                   FormatDateTime(FormatSettings::LongTimeFormat, now));
        if (!m_userName.isEmpty())
            header += PmUiTexts::SLogUser.arg(m_userName);
        WriteLineToStream(&log, header);
        // Lines are joined with CRLF and closed with one; an empty report writes an empty string.
        WriteLineToStream(&log, lines.isEmpty() ? QString() : lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    } catch (const std::exception &) {
        // A log that cannot be written must not hide the report.
    }
}

QString TPmExceptionControl::TakeScreenShot(const QString &AFolder, const QString &AUserName, TDateTime AStamp)
{
    // Reset first; only the temporary-folder fallback sets it.
    m_screenFileNameTemp = false;
    // A missing folder returns a message text instead of a file name, and no image is taken.
    if (AFolder.isEmpty() || !QFileInfo(AFolder).isDir())
        return PmUiTexts::SNoScreenShotFolder.arg(AFolder);
    // An empty stamp, as SendTest passes, takes the current time.
    const TDateTime stamp = AStamp.IsEmpty() ? Now() : AStamp;
    const QString baseName =
        AUserName + u'-' + FormatDateTime(ScreenShotStampFormat, stamp) + m_screenShotsOptions->FileExtension();
    const QImage screen = GrabPrimaryScreen();
    const auto save = [&](const QString &fileName) {
        if (m_screenShotsOptions->FileFormat() == ssffPng)
            SaveImageAsPng(screen, fileName);
        else
            SaveImageAsJpeg(screen, fileName, m_screenShotsOptions->ImageQuality());
    };
    const QString fileName = QDir(AFolder).filePath(baseName);
    // A failed save in the chosen folder is retried in the temporary folder; a second failure
    // propagates.
    try {
        save(fileName);
        return fileName;
    } catch (const std::exception &) {
        const QString tempFileName = QDir(QDir::tempPath()).filePath(baseName);
        save(tempFileName);
        // Marks the file for removal when the dialog closes.
        m_screenFileNameTemp = true;
        return tempFileName;
    }
}

void TPmExceptionControl::SendReport(const QString &AMessage, const QString &AScreenFileName)
{
    // An address of blanks alone sends nothing.
    if (m_emailAddress.trimmed().isEmpty())
        return;
    try {
        const TPmVersionInfo version = ReadVersionInfo();
        if (m_sendKind == skSMTP)
            SendBySmtp(AMessage, AScreenFileName, version);
        else
            SendByMailApi(AMessage, AScreenFileName, version);
    } catch (const std::exception &exception) {
        // Any send failure ends in an error message; nothing propagates to the caller.
        showErrorMessage(PmUiTexts::SSendReportError.arg(ExceptionMessage(exception)), ExceptionDetails(exception));
    }
}

void TPmExceptionControl::SendByMailApi(const QString &message, const QString &screenFileName,
                                        const TPmVersionInfo &version)
{
    // The draft gets the screenshot only with AttachToMessage; SMTP attaches any non-empty file
    // name.
    const QString attachment = m_screenShotsOptions->AttachToMessage() ? screenFileName : QString();
    OpenMailDraft({m_emailAddress, PmUiTexts::SReportSubject + version.ProductName,
                   mailBody(message, attachment, version).join(u'\n'), attachment});
}

void TPmExceptionControl::SendBySmtp(const QString &message, const QString &screenFileName,
                                     const TPmVersionInfo &version)
{
    if (!m_smtpClient) {
        // Created once and kept; its done callback ends the wait in WaitForSmtp.
        m_smtpClient = std::make_unique<TSmtpClient>();
        m_smtpClient->SetOnRequestDone([this](TSmtpRequest request, int error) { SmtpRequestDone(request, error); });
    }
    TSmtpMail mail;
    mail.FromName = m_userName.trimmed().isEmpty() ? QString() : m_userName;
    mail.FromAddress = m_smtpFromAddress;
    mail.ToAddress = m_emailAddress;
    mail.Subject = PmUiTexts::SReportSubject + version.ProductName;
    mail.BodyLines = mailBody(message, screenFileName, version);
    if (!screenFileName.isEmpty())
        mail.Attachments << screenFileName;
    try {
        // Connect only starts the exchange; when it fails, the client is dropped and the next send
        // builds a new one.
        m_smtpClient->Connect(m_smtp, m_smtpFromAddress, {m_emailAddress}, ComposeMail(mail), m_smtpMaxSendTime);
    } catch (...) {
        m_smtpClient.reset();
        throw;
    }
    // WaitForSmtp runs until SmtpRequestDone clears this, or the time runs out.
    m_smtpSending = true;
    WaitForSmtp();
}

void TPmExceptionControl::WaitForSmtp()
{
    QElapsedTimer waited;
    waited.start();
    // A negative limit means no limit. Example: 30 seconds allows 30000 ms of polling.
    while (m_smtpSending && m_smtpClient && (m_smtpMaxSendTime < 0 || waited.elapsed() < m_smtpMaxSendTime * 1000LL)) {
        m_smtpClient->Process(SmtpPollMilliseconds);
        // Events are processed so the interface keeps painting between polls.
        QCoreApplication::processEvents();
    }
    // A client still connected after the loop is aborted, and its pending request is reported with
    // the limit message.
    if (m_smtpClient && m_smtpClient->Connected()) {
        const TSmtpRequest pending = m_smtpClient->Request();
        const QString cause = m_smtpClient->LimitMessage(m_smtpMaxSendTime);
        m_smtpClient->Abort();
        m_smtpSending = false;
        ShowSmtpError(pending, cause);
    }
    m_smtpSending = false;
}

void TPmExceptionControl::SmtpRequestDone(TSmtpRequest request, int error)
{
    // A failed request ends the wait and is shown; a success ends it only for QUIT.
    if (error != 0) {
        m_smtpSending = false;
        ShowSmtpError(request, m_smtpClient->ErrorMessage(), m_smtpClient->ErrorDetail());
    } else if (request == smtpQuit) {
        m_smtpSending = false;
    }
}

void TPmExceptionControl::ShowSmtpError(TSmtpRequest request, const QString &errorText, const QString &detail)
{
    showErrorMessage(PmUiTexts::SSmtpErrorText.arg(smtpErrorPrefix(request), errorText, PmUiTexts::SSmtpNotCompleted),
                     detail);
}

void TPmExceptionControl::SendTest()
{
    // An empty TDateTime makes TakeScreenShot use the current time.
    const QString screenFileName = TakeScreenShot(m_screenShotsOptions->SavePath(), m_userName, TDateTime());
    // Settings only; the password shows as none or exist, never its value.
    const QStringList text{
        QStringLiteral("E-mail address: ") + m_emailAddress,
        QStringLiteral("Send kind: ") + enumValueName(m_sendKind),
        QStringLiteral("From address: ") + m_smtpFromAddress,
        QStringLiteral("Max send time: ") + QString::number(m_smtpMaxSendTime),
        QStringLiteral("SMTP address: ") + m_smtp.Host,
        QStringLiteral("SMTP auth type: ") + enumValueName(m_smtp.AuthType),
        QStringLiteral("SMTP port: ") + m_smtp.Port,
        QStringLiteral("SMTP username: ") + m_smtp.UserName,
        QStringLiteral("SMTP user password: ") + (m_smtp.Password.isEmpty() ? QStringLiteral("none") : QStringLiteral("exist"))};
    // Goes the same way as a real report, so an empty address sends nothing.
    SendReport(text.join(u'\n'), screenFileName);
}

// TFExceptionDlg

TFExceptionDlg::TFExceptionDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::TFExceptionDlg>())
{
    m_ui->setupUi(this);
    QFont fixed(QStringLiteral("Courier New"));
    // The style hint picks another monospace font where the named one is missing, keeping the
    // report's columns aligned.
    fixed.setStyleHint(QFont::Monospace);
    fixed.setFixedPitch(true);
    m_ui->MDesc->setFont(fixed);
    // Added to the dialog, so its shortcut works while the dialog has focus.
    addAction(m_ui->AZamknij);
    connect(m_ui->AZamknij, &QAction::triggered, this, &QDialog::close);
    connect(m_ui->BOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->BKopiuj, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { CopyReport(); }); });
    connect(m_ui->BWyslij, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { SendReport(); }); });
}

TFExceptionDlg::~TFExceptionDlg() = default;

QPlainTextEdit *TFExceptionDlg::MDesc() const
{
    return m_ui->MDesc;
}

void TFExceptionDlg::SetReport(const QStringList &lines)
{
    // Repaints are held back while a long text is replaced.
    m_ui->MDesc->setUpdatesEnabled(false);
    m_ui->MDesc->setPlainText(lines.join(u'\n'));
    m_ui->MDesc->setUpdatesEnabled(true);
}

void TFExceptionDlg::showEvent(QShowEvent *event)
{
    // Checked each time the dialog shows: Send needs a control with an address.
    m_ui->BWyslij->setEnabled(ExceptionControl && !ExceptionControl->EmailAddress().isEmpty());
    QDialog::showEvent(event);
}

void TFExceptionDlg::CopyReport()
{
    QGuiApplication::clipboard()->setText(m_ui->MDesc->toPlainText());
}

void TFExceptionDlg::SendReport()
{
    if (!ExceptionControl)
        return;
    BeginWaitCursor();
    m_ui->PSending->show();
    m_ui->PSending->raise();
    // The sending panel is painted before the window is disabled; the cleanup undoes every step
    // even when sending throws.
    repaint();
    setEnabled(false);
    // The dialog cannot be closed while WaitForSmtp processes events.
    m_ui->AZamknij->setEnabled(false);
    const auto restore = ScopeCleanup([this] {
        m_ui->AZamknij->setEnabled(true);
        setEnabled(true);
        m_ui->PSending->hide();
        EndWaitCursor();
    });
    // Sends the text as it stands in the dialog, edits included, with the report's screenshot.
    ExceptionControl->SendReport(m_ui->MDesc->toPlainText(), ExceptionControl->ScreenFileName());
}

void TFExceptionDlg::done(int result)
{
    // Only a screenshot that fell back to the temporary folder is removed; one in the configured
    // folder stays.
    if (ExceptionControl && ExceptionControl->ScreenFileNameTemp())
        QFile::remove(ExceptionControl->ScreenFileName());
    QDialog::done(result);
}
