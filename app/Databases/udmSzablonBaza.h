#pragma once

#include "Core/PmClasses.h"
#include "Rtl/Persistent.h"

#include <QString>

#include <exception>

namespace Fb {
class Connection;
}

// The base of the data modules that work on one of the program's Firebird
// databases: the session connection, the choice between the embedded engine
// (no server) and a server over TCP/IP, the module's default database file
// and the lock that holds back the refresh of datasets from the change
// register while the user edits.
class TdmSzablonBaza : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(QString DBSerwer READ DBSerwer WRITE SetDBSerwer)
    Q_PROPERTY(QString DBNazwaPliku READ DBNazwaPliku WRITE SetDBNazwaPliku)
    Q_PROPERTY(QString DBHaslo READ DBHaslo WRITE SetDBHaslo)

public:
    Q_INVOKABLE explicit TdmSzablonBaza(QObject *owner = nullptr);
    ~TdmSzablonBaza() override;

    Fb::Connection *adcSesja() const { return m_adcSesja; }

    // Setting a value other than the current one (letter case aside) while
    // the connection is open raises "Istnieje aktywne połączenie z bazą danych.".
    const QString &DBSerwer() const { return m_dbSerwer; }
    void SetDBSerwer(const QString &AValue);
    const QString &DBNazwaPliku() const { return m_dbNazwaPliku; }
    void SetDBNazwaPliku(const QString &AValue);
    // The database administrator's password the session logs in with; a
    // setting whose default is the one the databases are delivered with.
    const QString &DBHaslo() const { return m_dbHaslo; }
    void SetDBHaslo(const QString &AValue);

    // Without a server and a file the module's default file in the
    // program's folder; then the connection's protocol, server and file.
    virtual void PrepareDatabase();
    // Opens the session connection unless it is open.
    virtual void ConnectWithDatabase();

    // The cause of a failed connection that no connection setting explains,
    // for the user to read at once: no space left on the device where the
    // database or the engine's folders lie, an engine folder refused, or an
    // embedded database's file the user may not read or write (the rights
    // it lacks named). Empty for other failures.
    QString PrzyczynaPozaUstawieniami(const std::exception &ABlad) const;

    // Disabled while the refresh from the change register is held back.
    TPmLockCounter &DbOdswiezanie() const { return *m_dbOdswiezanie; }

protected:
    void SprawdzBrakPolaczenia() const;

    QString m_dbNazwaPlikuDomyslna;

private:
    Fb::Connection *m_adcSesja = nullptr;
    QString m_dbSerwer;
    QString m_dbNazwaPliku;
    QString m_dbHaslo;
    IntfPtr<TPmLockCounter> m_dbOdswiezanie;
};
