#pragma once

#include "Stations/uWOTData.h"

#include "Databases/udmSzablonBaza.h"
#include "Core/PmExcept.h"
#include "Rtl/DateTime.h"

#include <QString>

#include <memory>

class MemTable;
class WotCrypt;

// The network has no station on a date: a date the database does not cover
// (or an empty database). A situation of the user's data, not a fault.
PM_DECLARE_EXCEPTION(EBrakStacjiNaDzien, PmException);

namespace Fb {
class Connection;
class Query;
class Statement;
class Transaction;
}

// The tariff-distance database: the stations of the rail network on one
// working date with their functions and links to junction stations, and the
// tariff distance between two stations as the shortest of the candidate
// routes through the junction network.
class TDMWOT : public TdmSzablonBaza
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TDMWOT(QObject *owner = nullptr);
    ~TDMWOT() override;

    // The session logs in as the user WOK with the role R_WOT; DBHaslo
    // starts as the setting "DBWotHaslo" of the machine's key
    // "Software\Pelmor\FrachtomatTT", else the password the database is
    // delivered with.

    bool Changed() const { return m_changed; }
    void ChangedClear() { m_changed = false; }
    TDateTime CurrentDate() const { return m_currentDate; }
    // The begin of the first distance period (by its begin) that holds
    // CurrentDate; CurrentDate when none does; 0 before the periods were read.
    TDateTime CurrentPeriodBegin() const;
    // The validity periods of the distance data (all columns of t_okresy, by
    // their begin), read with the first date; closed until then.
    MemTable *admOkresy() const { return m_admOkresy; }
    // A new table over the periods' records, owned by the module; the
    // periods are read first when they were not.
    MemTable *ReadWOTList();
    // The text of the status bar's distance panel: "WOT PKP od: " and the
    // period's begin as a short date, none when it is not a day.
    QString CurrentPeriodText() const;
    TWOTFunctionsList &Functions() { return m_functions; }
    // The stations of CurrentDate; the list object stays, its stations are
    // replaced at every new date.
    TWOTStationsList &Stations() { return m_stations; }

    // Loads the data of a date unless it is loaded. The date becomes current
    // only when every station, function and link was read: after a failure
    // the previous date's data stay and the next call tries again. A date
    // without any station raises EBrakStacjiNaDzien.
    void ReadWOTData(TDateTime ADate);
    // When both stations are broad-gauge ones, a border-crossing variant
    // (a name with "/") is replaced by the station of the same number
    // without one. Returns the warning to show the user once, empty when
    // nothing was replaced; the caller shows it.
    QString CheckStations(int &AStation1Id, int &AStation2Id);
    // The candidate routes between two stations. A route that needs a
    // junction distance the database lacks is left out; when that leaves no
    // route the error is raised.
    void ComputeDistances(int AStation1Id, int AStation2Id, TWOTDistancesList &ADistances);
    // The distance between two junction stations, in either order.
    void ReadDistance(int AStation1Id, int AStation2Id, int &ADistance);

Q_SIGNALS:
    // A warning for the user that a caller outside the user's dialogs (the
    // distance correction) hands on; the program shows it.
    void Ostrzezenie(const QString &ATekst);

private:
    void ReadPeriods();
    void ReadFunctions();
    void ReadStations(TWOTStationsList &AStations);
    void ReadStationFunctions(TWOTStationsList &AStations);
    void ReadStationLinks(TWOTStationsList &AStations);
    // The station with the number and no border crossing in its name.
    int PlainLHSStation(const TWOTStationData *AStation) const;
    void AddRoute(const TWOTObliczeniaStacja &AFrom, const TWOTObliczeniaStacja &ATo, bool ACommonLine,
                  TWOTDistancesList &ADistances);
    Fb::Statement &DistanceStatement();
    // The module only reads: one read-only transaction that sees what is
    // committed serves every query and stays open, so that a route does not
    // wait for a commit of each query.
    Fb::Transaction *Odczyt();
    // The database's key from the settings, read on first use.
    const WotCrypt &Szyfr();

    bool m_changed = false;
    TDateTime m_currentDate;
    TWOTFunctionsList m_functions;
    bool m_functionsPrepared = false;
    bool m_okresyPrepared = false;
    Fb::Query *m_adqOkresy;
    MemTable *m_admOkresy;
    TWOTStationsList m_stations;
    Fb::Transaction *m_odczyt;
    std::unique_ptr<WotCrypt> m_szyfr;
    std::unique_ptr<Fb::Statement> m_adqOdlegloscOblicz;
};

// The program's one tariff-distance module; nullptr while there is none.
extern TDMWOT *DMWOT;
