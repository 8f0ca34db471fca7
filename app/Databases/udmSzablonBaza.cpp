#include "Databases/udmSzablonBaza.h"

#include "Databases/DatabasesTexts.h"
#include "engine/EngineFolders.h"
#include "Firebird/Connection.h"
#include "Rtl/Exceptions.h"

#include <QDir>

namespace {

bool InnaWartosc(const QString &ABiezaca, const QString &ANowa)
{
    return ABiezaca.compare(ANowa, Qt::CaseInsensitive) != 0;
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

void TdmSzablonBaza::ConnectWithDatabase()
{
    if (!m_adcSesja->Connected())
        m_adcSesja->Open();
}
