#pragma once

#include "Browse/uWybor.h"
#include "Goods/uTowaryIntf.h"
#include "Rtl/Exceptions.h"

#include <QPointer>

// The user cancelled a choice a selection needed: the selection ends
// without a change and without a message.
PM_DECLARE_EXCEPTION(EWyborPrzerwany, Exception);

// The RID data of goods.
struct TDaneRID
{
    QString Nazwa;
    QString NumerUN;
    QString Klasa;
    QString Klasyfikacja;
    QString GrupaPakowania;
};

// The NHM data of goods.
struct TDaneNHM
{
    QString Numer;
    QString Oznaczenia;
};

// Edits the host's record with the change and posts it; a failure cancels
// the edit and is raised again.
void RekordHostaZmien(IFRQ_HostWyboru &host, const std::function<void(::DataSet &rekord)> &zmiana);

// ---------------------------------------------------------------- NHM selection

// Takes the RID data of the goods chosen through the NHM selection from the
// current rows of the alphabetical and numerical lists.
class TWykonawcaWyboruNHMDaneRID : public TInterfacedObject, public IFRQ_WykonawcaWyboruRID
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_WykonawcaWyboruRID IFRQ_WykonawcaWyboru)

public:
    explicit TWykonawcaWyboruNHMDaneRID(TDaneRID &daneRID) : m_daneRID(daneRID) {}

    void SetDaneAlfa(::DataSet *dane) override { m_daneAlfa = dane; }
    void SetDaneNum(::DataSet *dane) override { m_daneNum = dane; }
    void Przygotuj() override {}
    void Wykonaj() override;

private:
    QPointer<::DataSet> m_daneAlfa;
    QPointer<::DataSet> m_daneNum;
    TDaneRID &m_daneRID;
};

// Copies the chosen NHM goods, and their RID data when they are dangerous
// goods, into the host's record.
class TWykonawcaWyboruNHM : public TInterfacedObject, public IFRQ_WykonawcaWyboruNHM, public IFRQ_WykonawcaWyboruHost
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_WykonawcaWyboruNHM IFRQ_WykonawcaWyboru IFRQ_WykonawcaWyboruHost)

public:
    TWykonawcaWyboruNHM() = default;

    void SetDane(::DataSet *dane) override { m_dane = dane; }
    void SetHost(const IntfPtr<IFRQ_HostWyboru> &host) override { m_host = host; }
    // The NHM list at the host's goods number.
    void Przygotuj() override;
    // Raises EWyborPrzerwany when the user cancels the choice among several
    // RID entries.
    void Wykonaj() override;

private:
    void DaneRIDOdczytaj(const QString &numerNHM);

    QPointer<::DataSet> m_dane;
    TDaneRID m_daneRID;
    IntfPtr<IFRQ_HostWyboru> m_host;
};

// The NHM selection: the goods of numbers longer than four characters.
class TKlientWyboruNHM : public TKlientWyboru, public IFRQ_KlientWyboruNHM
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_KlientWyboruNHM IFRQ_KlientWyboru)

public:
    TKlientWyboruNHM();

    // A cancelled choice inside the executor leaves the chooser open.
    void Wybrany() override;
};

// ---------------------------------------------------------------- RID selection

// Takes the NHM data of the goods chosen through the RID selection from the
// current row of the NHM list.
class TWykonawcaWyboruRIDDaneNHM : public TInterfacedObject, public IFRQ_WykonawcaWyboruNHM
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_WykonawcaWyboruNHM IFRQ_WykonawcaWyboru)

public:
    explicit TWykonawcaWyboruRIDDaneNHM(TDaneNHM &daneNHM) : m_daneNHM(daneNHM) {}

    void SetDane(::DataSet *dane) override { m_dane = dane; }
    void Przygotuj() override {}
    void Wykonaj() override;

private:
    QPointer<::DataSet> m_dane;
    TDaneNHM &m_daneNHM;
};

// Copies the chosen RID goods, with the NHM goods they fall under on the
// host's working date, into the host's record.
class TWykonawcaWyboruRID : public TInterfacedObject, public IFRQ_WykonawcaWyboruRID, public IFRQ_WykonawcaWyboruHost
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_WykonawcaWyboruRID IFRQ_WykonawcaWyboru IFRQ_WykonawcaWyboruHost)

public:
    TWykonawcaWyboruRID() = default;

    void SetDaneAlfa(::DataSet *dane) override { m_daneAlfa = dane; }
    void SetDaneNum(::DataSet *dane) override { m_daneNum = dane; }
    void SetHost(const IntfPtr<IFRQ_HostWyboru> &host) override { m_host = host; }
    // The alphabetical list at the host's goods name and UN number.
    void Przygotuj() override;
    // Raises EWyborPrzerwany when the user cancels the choice among several
    // NHM goods.
    void Wykonaj() override;

    // The condition of the NHM goods under the prefixes (separated by
    // spaces) valid on the date; empty without a prefix.
    static QString WarunekNHM(const QString &numeryNHM, TDateTime data);

private:
    void DaneNHMOdczytaj(const QString &numeryNHM);

    QPointer<::DataSet> m_daneAlfa;
    QPointer<::DataSet> m_daneNum;
    IntfPtr<IFRQ_HostWyboru> m_host;
    TDaneNHM m_daneNHM;
};

// The RID selection through the alphabetical list.
class TKlientWyboruRIDAlfa : public TKlientWyboru, public IFRQ_KlientWyboruRID
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_KlientWyboruRID IFRQ_KlientWyboru)

public:
    TKlientWyboruRIDAlfa();

    // A cancelled choice inside the executor leaves the chooser open.
    void Wybrany() override;
};
