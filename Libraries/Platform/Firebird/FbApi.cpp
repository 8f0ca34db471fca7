#include "Firebird/FbApi.h"

#include "Firebird/CharSetCodec.h"
#include "Firebird/FbEnvironment.h"
#include "Firebird/FbTexts.h"
#include "Rtl/RtlTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <atomic>
#include <csignal>

namespace Fb::Api {

Firebird::IMaster *Master()
{
    static Firebird::IMaster *master = [] {
        Environment::EnsurePrepared();
        return Firebird::fb_get_master_interface();
    }();
    return master;
}

Firebird::IUtil *Util()
{
    return Master()->getUtilInterface();
}

struct ProcessSignalsKept::Saved
{
    struct sigaction Interrupt;
    struct sigaction Terminate;
};

ProcessSignalsKept::ProcessSignalsKept()
{
    static std::atomic<bool> entered = false;
    if (entered.exchange(true))
        return;
    m_saved = std::make_unique<Saved>();
    sigaction(SIGINT, nullptr, &m_saved->Interrupt);
    sigaction(SIGTERM, nullptr, &m_saved->Terminate);
}

ProcessSignalsKept::~ProcessSignalsKept()
{
    if (!m_saved)
        return;
    sigaction(SIGINT, &m_saved->Interrupt, nullptr);
    sigaction(SIGTERM, &m_saved->Terminate, nullptr);
}

Status::Status() : m_wrapper(Master()->getStatus())
{}

Status::~Status()
{
    m_wrapper.dispose();
}

XpbBuilder NewXpb(unsigned kind)
{
    Status status;
    return XpbBuilder(Call([&] { return Util()->getXpbBuilder(&status, kind, nullptr, 0); }));
}

namespace {

// The engine's words for what the user can mend are said in the user's
// language: a full disk, a file the user may not reach, a database the user
// may not write. Empty for the rest.
QString MessageForTheUser(int systemError, const QString &file, const QStringList &refusedPrivilege)
{
    if (systemError == ENOSPC)
        return FbTexts::SNoSpaceLeft.arg(QDir::toNativeSeparators(QFileInfo(file).absolutePath()));
    if ((systemError == EACCES || systemError == EPERM) && !file.isEmpty())
        return FbTexts::SNoAccessToFile.arg(QDir::toNativeSeparators(file));
    if (refusedPrivilege.value(0) == u"read-write" && refusedPrivilege.value(1) == u"database")
        return FbTexts::SNoWriteAccessToDatabase.arg(QDir::toNativeSeparators(refusedPrivilege.value(2)));
    return QString();
}

} // namespace

EFbError ErrorFromStatus(Firebird::IStatus *status, const CharSetCodec *codec)
{
    QList<qint64> codes;
    int systemError = 0;
    // An I/O error names the operation and then the file; a refused
    // privilege the access, the kind of object and the object.
    QStringList ioArguments;
    QStringList privilegeArguments;
    const intptr_t *vector = status->getErrors();
    for (const intptr_t *item = vector; *item != isc_arg_end;) {
        const intptr_t kind = item[0];
        if (kind == isc_arg_gds)
            codes.append(qint64(item[1]));
        else if (kind == isc_arg_unix)
            systemError = int(item[1]);
        else if (kind == isc_arg_string && !codes.isEmpty() && codes.last() == isc_io_error)
            ioArguments.append(QString::fromUtf8(reinterpret_cast<const char *>(item[1])));
        else if (kind == isc_arg_string && !codes.isEmpty() && codes.last() == isc_no_priv)
            privilegeArguments.append(QString::fromUtf8(reinterpret_cast<const char *>(item[1])));
        // Only isc_arg_cstring carries a length before its value.
        item += kind == isc_arg_cstring ? 3 : 2;
    }
    char buffer[4096];
    Util()->formatStatus(buffer, sizeof buffer, status);
    const int sqlCode = int(isc_sqlcode(reinterpret_cast<const ISC_STATUS *>(vector)));
    const QString file = ioArguments.value(1);
    const QString engineText = (codec ? codec->Decode(buffer) : QString::fromUtf8(buffer)).trimmed();
    const QString forTheUser = MessageForTheUser(systemError, file, privilegeArguments);
    QString message = forTheUser.isEmpty() ? engineText : forTheUser;
    // The engine's consistency checks stop its work with the database; its
    // words stay as the detail of what the user is told to do.
    if (forTheUser.isEmpty() && codes.contains(StatusCodes::BugCheck))
        message = FbTexts::SEngineStopped.arg(engineText);
    // The engine short of memory is the program short of memory.
    if (forTheUser.isEmpty() && codes.contains(isc_virmemexh))
        message = RtlTexts::SOutOfMemoryStopped;
    EFbError error(message, codes, sqlCode, forTheUser.isEmpty() ? AccessCodes::None : AccessCodes::TheUsersToMend);
    error.SetSystemError(systemError, file);
    error.SetEngineText(engineText);
    return error;
}

} // namespace Fb::Api
