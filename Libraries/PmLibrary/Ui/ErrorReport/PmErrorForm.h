#pragma once

#include "Core/PmClasses.h"
#include "Core/PmDateUtils.h"
#include "Rtl/DateTime.h"
#include "Rtl/Persistent.h"
#include "Rtl/PublishedProperties.h"
#include "Ui/Application/PmApplication.h"
#include "Ui/ErrorReport/SmtpClient.h"

#include <QDialog>
#include <QMutex>
#include <QPointer>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>

class QAction;
class QPlainTextEdit;
class TFExceptionDlg;
struct TPmVersionInfo;
namespace Ui {
class TFExceptionDlg;
}

namespace PmErrorForm {
Q_NAMESPACE

// How an exception is shown.
enum TPmExceptionAction {
    eaNone,     // not at all
    eaStandard, // the plain message box
    eaExtended  // the error dialog with report, log and screenshot
};
Q_ENUM_NS(TPmExceptionAction)

enum TPmExceptionSendKind { skMailApi, skSMTP };
Q_ENUM_NS(TPmExceptionSendKind)

enum TPmExceptionScreenShotFileFormat { ssffJpg, ssffPng };
Q_ENUM_NS(TPmExceptionScreenShotFileFormat)

} // namespace PmErrorForm

using PmErrorForm::TPmExceptionAction;
using PmErrorForm::TPmExceptionScreenShotFileFormat;
using PmErrorForm::TPmExceptionSendKind;
using enum PmErrorForm::TPmExceptionAction;
using enum PmErrorForm::TPmExceptionScreenShotFileFormat;
using enum PmErrorForm::TPmExceptionSendKind;

using TOnClassifyException =
    std::function<void(QObject *ASender, const std::exception &AException, TPmExceptionAction &AAction)>;
// The exception is nil for a report without one.
using TOnGetExceptMessage =
    std::function<void(QObject *ASender, const std::exception *AException, QString &AMessage)>;
using TPmFormNotifyEvent = std::function<void(QObject *Sender, QWidget *AForm)>;

// Where and how the error reporter keeps its screenshots.
class TPmExceptionScreenShotOptions : public TPmOwnedPersistent
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    PM_DEFAULT(Active, "True")
    Q_PROPERTY(bool AttachToMessage READ AttachToMessage WRITE SetAttachToMessage)
    PM_DEFAULT(AttachToMessage, "True")
    Q_PROPERTY(QString FileCustomExtension READ FileCustomExtension WRITE SetFileCustomExtension)
    PM_STORED(FileCustomExtension, IsFileCustomExtensionStored)
    Q_PROPERTY(PmErrorForm::TPmExceptionScreenShotFileFormat FileFormat READ FileFormat WRITE SetFileFormat)
    PM_DEFAULT(FileFormat, "ssffJpg")
    Q_PROPERTY(int ImageQuality READ ImageQuality WRITE SetImageQuality)
    PM_DEFAULT(ImageQuality, "50")
    Q_PROPERTY(QString SavePath READ SavePath WRITE SetSavePath)

public:
    Q_INVOKABLE explicit TPmExceptionScreenShotOptions(QObject *owner = nullptr);

    bool Active() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    // Reads True only while Active is True as well.
    bool AttachToMessage() const { return m_attachToMessage && m_active; }
    void SetAttachToMessage(bool attach) { m_attachToMessage = attach; }
    QString FileCustomExtension() const { return m_fileCustomExtension; }
    void SetFileCustomExtension(const QString &extension) { m_fileCustomExtension = extension; }
    Q_INVOKABLE bool IsFileCustomExtensionStored() const { return !m_fileCustomExtension.trimmed().isEmpty(); }
    TPmExceptionScreenShotFileFormat FileFormat() const { return m_fileFormat; }
    void SetFileFormat(TPmExceptionScreenShotFileFormat format) { m_fileFormat = format; }
    int ImageQuality() const { return m_imageQuality; }
    // PmException for a value outside 1..100; the old value stays.
    void SetImageQuality(int quality);
    QString SavePath() const { return m_savePath; }
    void SetSavePath(const QString &path) { m_savePath = path; }

    // ".jpg" or ".png", after the file format.
    QString FileExtension() const;

protected:
    void AssignTo(TPersistent *dest) const override;

private:
    bool m_active = true;
    bool m_attachToMessage = true;
    QString m_fileCustomExtension;
    TPmExceptionScreenShotFileFormat m_fileFormat = ssffJpg;
    int m_imageQuality = 50;
    QString m_savePath;
};

// Takes over the program's unhandled exceptions: each is shown not at all,
// in the plain message box, or in the error dialog, which comes with a
// report appended to the log, a screenshot, and the means to copy the report
// or mail it.
class TPmExceptionControl : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(bool AutoEnable READ AutoEnable WRITE SetAutoEnable)
    PM_DEFAULT(AutoEnable, "False")
    Q_PROPERTY(QString EmailAddress READ EmailAddress WRITE SetEmailAddress)
    PM_STORED(EmailAddress, IsEmailAddressStored)
    Q_PROPERTY(int HelpContext READ HelpContext WRITE SetHelpContext)
    PM_DEFAULT(HelpContext, "0")
    Q_PROPERTY(QString LogFileName READ LogFileName WRITE SetLogFileName)
    Q_PROPERTY(TPmExceptionScreenShotOptions *ScreenShotsOptions READ ScreenShotsOptions WRITE SetScreenShotsOptions)
    Q_PROPERTY(PmErrorForm::TPmExceptionSendKind SendKind READ SendKind WRITE SetSendKind)
    PM_DEFAULT(SendKind, "skMailApi")
    Q_PROPERTY(bool ShowDouble READ ShowDouble WRITE SetShowDouble)
    PM_DEFAULT(ShowDouble, "False")
    Q_PROPERTY(QString SMTPFromAddress READ SMTPFromAddress WRITE SetSMTPFromAddress)
    Q_PROPERTY(int SMTPMaxSendTime READ SMTPMaxSendTime WRITE SetSMTPMaxSendTime)
    PM_DEFAULT(SMTPMaxSendTime, "120")
    Q_PROPERTY(QString SMTPServerAddress READ SMTPServerAddress WRITE SetSMTPServerAddress)
    Q_PROPERTY(Smtp::TSmtpAuthType SMTPServerAuthType READ SMTPServerAuthType WRITE SetSMTPServerAuthType)
    PM_DEFAULT(SMTPServerAuthType, "smtpAuthAutoSelect")
    Q_PROPERTY(QString SMTPServerPort READ SMTPServerPort WRITE SetSMTPServerPort)
    PM_DEFAULT(SMTPServerPort, "smtp")
    Q_PROPERTY(QString SMTPUserName READ SMTPUserName WRITE SetSMTPUserName)
    Q_PROPERTY(TDateTime StartTime READ StartTime)
    Q_PROPERTY(QString UserName READ UserName WRITE SetUserName)

public:
    Q_INVOKABLE explicit TPmExceptionControl(QObject *owner = nullptr);
    ~TPmExceptionControl() override;

    bool AutoEnable() const { return m_autoEnable; }
    void SetAutoEnable(bool autoEnable);
    QString EmailAddress() const { return m_emailAddress; }
    void SetEmailAddress(const QString &address) { m_emailAddress = address; }
    Q_INVOKABLE bool IsEmailAddressStored() const;
    int HelpContext() const { return m_helpContext; }
    void SetHelpContext(int helpContext) { m_helpContext = helpContext; }
    QString LogFileName() const { return m_logFileName; }
    void SetLogFileName(const QString &fileName) { m_logFileName = fileName; }
    TPmExceptionScreenShotOptions *ScreenShotsOptions() const { return m_screenShotsOptions.get(); }
    void SetScreenShotsOptions(TPmExceptionScreenShotOptions *options) { m_screenShotsOptions->Assign(options); }
    TPmExceptionSendKind SendKind() const { return m_sendKind; }
    void SetSendKind(TPmExceptionSendKind kind) { m_sendKind = kind; }
    bool ShowDouble() const { return m_showDouble; }
    void SetShowDouble(bool showDouble) { m_showDouble = showDouble; }
    QString SMTPFromAddress() const { return m_smtpFromAddress; }
    void SetSMTPFromAddress(const QString &address) { m_smtpFromAddress = address; }
    int SMTPMaxSendTime() const { return m_smtpMaxSendTime; }
    void SetSMTPMaxSendTime(int seconds) { m_smtpMaxSendTime = seconds; }
    QString SMTPServerAddress() const { return m_smtp.Host; }
    void SetSMTPServerAddress(const QString &address) { m_smtp.Host = address; }
    TSmtpAuthType SMTPServerAuthType() const { return m_smtp.AuthType; }
    void SetSMTPServerAuthType(TSmtpAuthType authType) { m_smtp.AuthType = authType; }
    QString SMTPServerPort() const { return m_smtp.Port; }
    void SetSMTPServerPort(const QString &port) { m_smtp.Port = port; }
    QString SMTPUserName() const { return m_smtp.UserName; }
    void SetSMTPUserName(const QString &userName) { m_smtp.UserName = userName; }
    // Not published: a password is never written out with the settings.
    QString SMTPUserPassword() const { return m_smtp.Password; }
    void SetSMTPUserPassword(const QString &password) { m_smtp.Password = password; }
    TDateTime StartTime() const { return m_startTime; }
    QString UserName() const { return m_userName; }
    void SetUserName(const QString &userName) { m_userName = userName; }

    void SetClassifyException(const TOnClassifyException &handler) { m_classifyException = handler; }
    void SetGetAdditionalInfo(const TOnGetExceptMessage &handler) { m_getAdditionalInfo = handler; }
    void SetGetExceptMessage(const TOnGetExceptMessage &handler) { m_getExceptMessage = handler; }
    void SetOnExceptionDialogCreated(const TPmFormNotifyEvent &handler) { m_onExceptionDialogCreated = handler; }
    // The clock of the report times (the system clock unless replaced).
    void SetClock(const IntfPtr<IPmCurrentDateTime> &clock) { m_clock = clock; }

    // Installs the control as the application's exception handler, with
    // call-stack capture of every throw; Disable puts the previous handler
    // back. Nothing while the component is being designed.
    void Enable();
    void Disable();
    bool Enabled() const { return m_enabled; }

    TPmExceptionAction ExceptionShowKind(const std::exception &AException);
    // Shows the exception as ExceptionShowKind says.
    void RunOnException(const std::exception &AException);
    // The error dialog with the report.
    void ShowException(const std::exception &AException);
    // Appends the report to the log, with a screenshot when the options
    // allow; shows nothing.
    void SaveToLog(const std::exception *AException, const QString &AAddMessage);
    // Mails the report text and the image by SendKind; failures are shown.
    void SendReport(const QString &AMessage, const QString &AScreenFileName);
    // Mails a report of the mail settings with a new screenshot.
    void SendTest();

    // The report of the exception (nil: a report without one) into the
    // lines, appended to the log and with a new screenshot as the flags say.
    void BuildReport(QStringList &ALines, const std::exception *AException, const QString &AAddMessage, bool ALog,
                     bool AScreenShot);
    // A screenshot in the folder, named after the user and the time stamp
    // (empty: now); returns the file name, or the message that the folder is
    // missing. A file that cannot be saved goes to the temporary folder.
    QString TakeScreenShot(const QString &AFolder, const QString &AUserName, TDateTime AStamp);

    // The last screenshot, and whether it lies in the temporary folder.
    QString ScreenFileName() const { return m_screenFileName; }
    bool ScreenFileNameTemp() const { return m_screenFileNameTemp; }
    // Error dialogs being shown.
    int FormCount() const;
    // Set once the user chose to end the program after a double error.
    bool Terminating() const { return m_terminating; }
    // An SMTP exchange is under way.
    bool SMTPSending() const { return m_smtpSending; }

protected:
    // A new error dialog (the caller owns it), announced to
    // OnExceptionDialogCreated.
    virtual TFExceptionDlg *CreateExceptionDialog();

private:
    TDateTime Now();
    QStringList ExceptionDescription(const std::exception *exception);
    void AppendToLog(const QStringList &lines);
    int ChangeFormCount(int delta);
    bool AskTerminateOnDoubleException();
    void SendByMailApi(const QString &message, const QString &screenFileName, const TPmVersionInfo &version);
    void SendBySmtp(const QString &message, const QString &screenFileName, const TPmVersionInfo &version);
    void WaitForSmtp();
    void SmtpRequestDone(TSmtpRequest request, int error);
    void ShowSmtpError(TSmtpRequest request, const QString &errorText, const QString &detail = QString());

    bool m_autoEnable = false;
    QString m_emailAddress;
    int m_helpContext = 0;
    QString m_logFileName;
    std::unique_ptr<TPmExceptionScreenShotOptions> m_screenShotsOptions;
    TPmExceptionSendKind m_sendKind = skMailApi;
    bool m_showDouble = false;
    QString m_smtpFromAddress;
    int m_smtpMaxSendTime = 120;
    TSmtpSettings m_smtp;
    TDateTime m_startTime;
    QString m_userName;
    TOnClassifyException m_classifyException;
    TOnGetExceptMessage m_getAdditionalInfo;
    TOnGetExceptMessage m_getExceptMessage;
    TPmFormNotifyEvent m_onExceptionDialogCreated;
    IntfPtr<IPmCurrentDateTime> m_clock;

    bool m_enabled = false;
    TApplicationExceptionHandler m_previousHandler;
    mutable QMutex m_formCountLock;
    int m_formCount = 0;
    bool m_terminating = false;
    QString m_screenFileName;
    bool m_screenFileNameTemp = false;
    std::unique_ptr<TSmtpClient> m_smtpClient;
    bool m_smtpSending = false;
};

// The error dialog "Obsługa błędów": the report, and buttons to copy it or
// mail it through the control that created the dialog.
class TFExceptionDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TFExceptionDlg(QWidget *parent = nullptr);
    ~TFExceptionDlg() override;

    QPointer<TPmExceptionControl> ExceptionControl;

    int HelpContext() const { return m_helpContext; }
    void SetHelpContext(int helpContext) { m_helpContext = helpContext; }
    // The memo with the report.
    QPlainTextEdit *MDesc() const;
    void SetReport(const QStringList &lines);

    // The buttons' work.
    void CopyReport();
    void SendReport();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TFExceptionDlg> m_ui;
    QAction *m_closeAction = nullptr;
    int m_helpContext = 0;
};
