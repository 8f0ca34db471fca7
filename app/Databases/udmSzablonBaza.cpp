#include "Databases/udmSzablonBaza.h"

#include "Databases/DatabasesTexts.h"
#include "engine/EngineFolders.h"
#include "Firebird/Connection.h"
#include "Firebird/FbEnvironment.h"
#include "Firebird/FbError.h"
#include "Rtl/Exceptions.h"
#include "Rtl/FileSaveFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

bool InnaWartosc(const QString &ABiezaca, const QString &ANowa)
{
    return ABiezaca.compare(ANowa, Qt::CaseInsensitive) != 0;
}

// Less than the smallest database the program makes: whatever it writes
// there fails.
constexpr qint64 MiejsceMinimalne = 1024 * 1024;

// The folder, or the nearest folder above it that exists.
QString NajblizszyIstniejacy(const QString &AFolder)
{
    QString istniejacy = QDir::cleanPath(AFolder);
    while (!QFileInfo::exists(istniejacy) && !QFileInfo(istniejacy).isRoot())
        istniejacy = QFileInfo(istniejacy).path();
    return istniejacy;
}

// The device of the folder (or of the nearest folder above it that exists)
// has no room left for the program's files.
bool BrakMiejsca(const QString &AFolder)
{
    const QStorageInfo urzadzenie(NajblizszyIstniejacy(AFolder));
    return urzadzenie.isValid() && urzadzenie.bytesAvailable() < MiejsceMinimalne;
}

// The folders the connection writes into: the database's (a file of the
// embedded engine) and the engine's own.
QStringList FolderyPolaczenia(const QString &ASerwer, const QString &APlik, const Fb::EFbError *ABlad)
{
    QStringList foldery;
    if (ABlad && !ABlad->FileName().isEmpty())
        foldery.append(QFileInfo(ABlad->FileName()).absolutePath());
    if (ASerwer.trimmed().isEmpty() && !APlik.trimmed().isEmpty())
        foldery.append(QFileInfo(APlik).absolutePath());
    const bool przygotowane = Fb::Environment::IsPrepared();
    foldery.append(przygotowane ? Fb::Environment::LockFolder() : Fb::Environment::DefaultLockFolder());
    foldery.append(przygotowane ? Fb::Environment::RootFolder() : Fb::Environment::DefaultRootFolder());
    foldery.removeAll(QString());
    return foldery;
}

// The rights the user lacks to an embedded database's file: to read it, to
// write it, or both.
QString BrakPrawPliku(const QFileInfo &APlik)
{
    const QString nazwa = QDir::toNativeSeparators(APlik.filePath());
    if (!APlik.isReadable())
        return (APlik.isWritable() ? DatabasesTexts::SPlikBezPrawaOdczytu : DatabasesTexts::SPlikBezPrawOdczytuIZapisu)
            .arg(nazwa);
    return APlik.isWritable() ? QString() : DatabasesTexts::SPlikBezPrawaZapisu.arg(nazwa);
}

// The first folder the user may not search on the way to the file, the
// folders its links lead through included: the link is there, the file it
// leads to cannot be reached. Empty when there is none.
QString FolderBezPrawaPrzeszukiwania(const QString &APlik)
{
    // As many links as the system follows on the way to one file.
    constexpr int MaksDowiazan = 40;
    QFileInfo plik(APlik);
    for (int dowiazanie = 0; dowiazanie <= MaksDowiazan; ++dowiazanie) {
        const QString zamkniety = FirstFolderNotSearchable(plik.absolutePath());
        if (!zamkniety.isEmpty() || !plik.isSymLink())
            return zamkniety;
        plik = QFileInfo(plik.symLinkTarget());
    }
    return QString();
}

// An embedded database the user may not open: the folder on its way the
// user may not search, the file the user may not read or write, or the
// folder it would be made in that the user may not write.
QString BrakPrawaDostepu(const QString &ASerwer, const QString &APlik)
{
    if (!ASerwer.trimmed().isEmpty() || APlik.trimmed().isEmpty())
        return QString();
    const QString zamkniety = FolderBezPrawaPrzeszukiwania(APlik);
    if (!zamkniety.isEmpty())
        return DatabasesTexts::SFolderBezPrawaPrzeszukiwania.arg(QDir::toNativeSeparators(APlik),
                                                                 QDir::toNativeSeparators(zamkniety));
    // A folder under the database's name is the settings' fault, not a right's.
    const QFileInfo plik(APlik);
    if (plik.exists())
        return plik.isFile() ? BrakPrawPliku(plik) : QString();
    const QString folder = NajblizszyIstniejacy(plik.absolutePath());
    return QFileInfo(folder).isWritable()
               ? QString()
               : DatabasesTexts::SFolderBezPrawaZapisu.arg(QDir::toNativeSeparators(APlik), QDir::toNativeSeparators(folder));
}

} // namespace

TdmSzablonBaza::TdmSzablonBaza(QObject *owner)
    : TComponent(owner), m_dbHaslo(DatabasesTexts::SHasloDomyslne), m_dbOdswiezanie(new TPmLockCounter)
{
    m_adcSesja = new Fb::Connection(this);
    m_adcSesja->setObjectName(QStringLiteral("adcSesja"));
    Fb::ConnectionParams &parametry = m_adcSesja->Params();
    parametry.SetValue(QStringLiteral("DriverID"), QStringLiteral("IB"));
    parametry.SetValue(Fb::ConnectionParams::UserName, QStringLiteral("sysdba"));
    parametry.SetValue(Fb::ConnectionParams::Password, m_dbHaslo);
    parametry.SetValue(Fb::ConnectionParams::Protocol, QStringLiteral("TCPIP"));
    parametry.SetValue(Fb::ConnectionParams::CharacterSet, QStringLiteral("WIN1250"));
}

TdmSzablonBaza::~TdmSzablonBaza() = default;

void TdmSzablonBaza::SprawdzBrakPolaczenia() const
{
    if (m_adcSesja->Connected())
        throw Exception(DatabasesTexts::SAktywnePolaczenie);
}

void TdmSzablonBaza::SetDBSerwer(const QString &AValue)
{
    if (!InnaWartosc(m_dbSerwer, AValue))
        return;
    SprawdzBrakPolaczenia();
    m_dbSerwer = AValue;
}

void TdmSzablonBaza::SetDBNazwaPliku(const QString &AValue)
{
    if (!InnaWartosc(m_dbNazwaPliku, AValue))
        return;
    SprawdzBrakPolaczenia();
    m_dbNazwaPliku = AValue;
}

void TdmSzablonBaza::SetDBHaslo(const QString &AValue)
{
    if (m_dbHaslo == AValue)
        return;
    SprawdzBrakPolaczenia();
    m_dbHaslo = AValue;
    m_adcSesja->Params().SetValue(Fb::ConnectionParams::Password, AValue);
}

void TdmSzablonBaza::PrepareDatabase()
{
    if (m_dbSerwer.trimmed().isEmpty() && m_dbNazwaPliku.trimmed().isEmpty()) {
        SetDBNazwaPliku(QDir::cleanPath(EngineProgramFolder() + QLatin1Char('/') + m_dbNazwaPlikuDomyslna));
        SetDBSerwer(QString());
    }
    Fb::ConnectionParams &parametry = m_adcSesja->Params();
    const bool lokalnie = m_dbSerwer.trimmed().isEmpty();
    parametry.SetValue(Fb::ConnectionParams::Protocol, lokalnie ? QStringLiteral("local") : QStringLiteral("TCPIP"));
    parametry.SetValue(Fb::ConnectionParams::Server, m_dbSerwer);
    parametry.SetValue(Fb::ConnectionParams::Database, m_dbNazwaPliku);
}

QString TdmSzablonBaza::PrzyczynaPozaUstawieniami(const std::exception &ABlad) const
{
    const auto *bladBazy = dynamic_cast<const Fb::EFbError *>(&ABlad);
    const QStringList foldery = FolderyPolaczenia(m_dbSerwer, m_dbNazwaPliku, bladBazy);
    const bool brakMiejsca = bladBazy && bladBazy->SystemError() == ENOSPC;
    for (const QString &folder : foldery) {
        if (BrakMiejsca(folder) || (brakMiejsca && folder == foldery.first()))
            return DatabasesTexts::SBrakMiejsca.arg(QDir::toNativeSeparators(folder));
    }
    if (dynamic_cast<const Fb::EFbEnvironmentError *>(&ABlad))
        return bladBazy->Message();
    return BrakPrawaDostepu(m_dbSerwer, m_dbNazwaPliku);
}

void TdmSzablonBaza::ConnectWithDatabase()
{
    if (!m_adcSesja->Connected())
        m_adcSesja->Open();
}
