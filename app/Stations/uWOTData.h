#pragma once

#include "Core/PmClasses.h"
#include "Rtl/Exceptions.h"
#include "Ui/Lists/PmSelectData.h"

#include <QHash>
#include <QString>

// The stations of the rail network on one working date, their functions and
// links to junction stations, and the candidate routes between two stations.

PM_DECLARE_EXCEPTION(EStationNotFound, Exception);

// A station function (a kind of work the station does).
class TWOTFunctionData : public TObject
{
public:
    int Id = 0;
    QString Opis;
    QString Symbol;
};

// Every station function; owns them.
class TWOTFunctionsList : public TPmList
{
public:
    TWOTFunctionData *Items(int index) const { return static_cast<TWOTFunctionData *>(TPmList::Items(index)); }
    // Scans from the last; nullptr when absent.
    TWOTFunctionData *FindById(int AId) const;
};

// The functions of one station; does not own them.
class TWOTStationFunctionsList : public TList
{
public:
    TWOTFunctionData *Items(int index) const { return static_cast<TWOTFunctionData *>(TList::Items(index)); }
    // Orders by symbol: symbols that begin with a letter first, then the
    // others; within each group without regard to case.
    void SortToString();
};

enum TWOTStationType { stNormal, stNarrow, stWide };

// A set of track kinds.
class TWOTStationTypeSet
{
public:
    TWOTStationTypeSet() = default;
    TWOTStationTypeSet(std::initializer_list<TWOTStationType> types);
    bool Contains(TWOTStationType type) const { return m_bits & Bit(type); }
    bool IsEmpty() const { return m_bits == 0; }
    void Include(TWOTStationType type) { m_bits |= Bit(type); }
    friend bool operator==(const TWOTStationTypeSet &, const TWOTStationTypeSet &) = default;

private:
    static unsigned Bit(TWOTStationType type) { return 1u << unsigned(type); }
    unsigned m_bits = 0;
};

class TWOTStationData;

// The link of a station to a junction station, with the kilometres to it.
class TWOTJunctionData : public TFilterData
{
    Q_OBJECT
    Q_PROPERTY(int Odleglosc READ Odleglosc WRITE SetOdleglosc)

public:
    Q_INVOKABLE explicit TWOTJunctionData(QObject *owner = nullptr);

    int Odleglosc() const { return m_odleglosc; }
    void SetOdleglosc(int value) { m_odleglosc = value; }
    // Not owned.
    TWOTStationData *StacjaWezlowa() const { return m_stacjaWezlowa; }
    void SetStacjaWezlowa(TWOTStationData *value) { m_stacjaWezlowa = value; }

    void Assign(const TPersistent *source) override;

private:
    int m_odleglosc = 0;
    TWOTStationData *m_stacjaWezlowa = nullptr;
};

// The links of a station; owns them.
class TWOTJunctionsList : public TFilterList
{
public:
    TWOTJunctionData *Items(int index) const { return static_cast<TWOTJunctionData *>(TPmList::Items(index)); }
    const QMetaObject *ItemClass() const override { return &TWOTJunctionData::staticMetaObject; }
    // The link to the junction station with the id, scanning from the last;
    // -1 when absent.
    int IndexOf(int AStationId) const;
};

// One station of the working date.
class TWOTStationData : public TFilterData
{
    Q_OBJECT
    Q_PROPERTY(QString ZakresCzasu READ ZakresCzasu WRITE SetZakresCzasu)
    Q_PROPERTY(bool Graniczna READ Graniczna WRITE SetGraniczna)
    Q_PROPERTY(int Id READ Id WRITE SetId)
    Q_PROPERTY(QString Nazwa READ Nazwa WRITE SetNazwa)
    Q_PROPERTY(int Numer READ Numer WRITE SetNumer)
    Q_PROPERTY(bool WezlowaDoObliczen READ WezlowaDoObliczen WRITE SetWezlowaDoObliczen)
    Q_PROPERTY(bool Wezlowa READ Wezlowa)
    Q_PROPERTY(bool ZeStPrzejscia READ ZeStPrzejscia)
    Q_PROPERTY(QString NumerAsString READ NumerAsString WRITE SetNumerAsString)
    Q_PROPERTY(QString TypAsString READ TypAsString)
    Q_PROPERTY(QString CzynnosciAsString READ CzynnosciAsString)
    Q_PROPERTY(QString CzynnosciOpisAsString READ CzynnosciOpisAsString)

public:
    Q_INVOKABLE explicit TWOTStationData(QObject *owner = nullptr);
    ~TWOTStationData() override;

    const QString &ZakresCzasu() const { return m_zakresCzasu; }
    void SetZakresCzasu(const QString &value) { m_zakresCzasu = value; }
    TWOTStationFunctionsList &Czynnosci() { return m_czynnosci; }
    const TWOTStationFunctionsList &Czynnosci() const { return m_czynnosci; }
    bool Graniczna() const { return m_graniczna; }
    void SetGraniczna(bool value) { m_graniczna = value; }
    int Id() const { return m_id; }
    void SetId(int value) { m_id = value; }
    const QString &Nazwa() const { return m_nazwa; }
    void SetNazwa(const QString &value) { m_nazwa = value; }
    int Numer() const { return m_numer; }
    void SetNumer(int value) { m_numer = value; }
    TWOTJunctionsList &StacjeWezlowe() { return m_stacjeWezlowe; }
    const TWOTJunctionsList &StacjeWezlowe() const { return m_stacjeWezlowe; }
    TWOTStationType Typ() const { return m_typ; }
    void SetTyp(TWOTStationType value) { m_typ = value; }
    bool WezlowaDoObliczen() const { return m_wezlowaDoObliczen; }
    void SetWezlowaDoObliczen(bool value) { m_wezlowaDoObliczen = value; }

    // A junction station has no links.
    bool Wezlowa() const { return m_stacjeWezlowe.Count() == 0; }
    // One of its links leads to a station that is no junction station.
    bool ZeStPrzejscia() const;
    QString NumerAsString() const;
    void SetNumerAsString(const QString &value);
    QString TypAsString() const;
    QString CzynnosciAsString();
    QString CzynnosciOpisAsString();

    bool IsWezlowa(int AId) const;
    // 1 for a station without functions.
    int SelectType(int col, int row) override;
    // Every property: the functions as references, the links as new links.
    void Assign(const TPersistent *source) override;
    void Clear();

private:
    QString m_zakresCzasu;
    TWOTStationFunctionsList m_czynnosci;
    bool m_graniczna = false;
    int m_id = 0;
    QString m_nazwa;
    int m_numer = 0;
    TWOTJunctionsList m_stacjeWezlowe;
    TWOTStationType m_typ = stNormal;
    bool m_wezlowaDoObliczen = false;
};

enum TStationsSort { ssId, ssNumber, ssName, ssIsJunction };

// The stations of a date, with a filter by name or number, track kind,
// border and junction stations.
class TWOTStationsList : public TFilterList
{
public:
    explicit TWOTStationsList(bool AOwnsObjects = true);

    TWOTStationData *Items(int index) const { return static_cast<TWOTStationData *>(TPmList::Items(index)); }
    const QMetaObject *ItemClass() const override { return &TWOTStationData::staticMetaObject; }

    bool FilterBorder() const { return m_filterBorder; }
    void SetFilterBorder(bool value) { m_filterBorder = value; }
    bool FilterJunction() const { return m_filterJunction; }
    void SetFilterJunction(bool value) { m_filterJunction = value; }
    // Setting the name clears the number, and the other way round.
    const QString &FilterName() const { return m_filterName; }
    void SetFilterName(const QString &value);
    const QString &FilterNumber() const { return m_filterNumber; }
    void SetFilterNumber(const QString &value);
    TWOTStationTypeSet FilterType() const { return m_filterType; }
    void SetFilterType(TWOTStationTypeSet value) { m_filterType = value; }
    // A new value sets the junction filter and applies the filter.
    bool JunctionsOnly() const { return m_junctionsOnly; }
    void SetJunctionsOnly(bool value);

    TWOTStationData *FindById(int AId) const;
    TWOTStationData *FindByNumber(int ANumber) const;
    // The station of the number without a border crossing in its name
    // (no "/"), scanning from the last; nullptr when there is none.
    TWOTStationData *FindPlainByNumber(int ANumber) const;
    TWOTStationData *FindByName(const QString &AName) const;
    // Raises EStationNotFound when absent.
    TWOTStationData *StationById(int AId) const;
    // The station of this list with the number of the station AOldId of
    // AOldList; raises Exception without AOldList.
    TWOTStationData *FindByOldId(const TWOTStationsList *AOldList, int AOldId) const;

    int IndexOfId(int AId) const;
    int IndexOf(int ANumber) const;
    // Partial: the first whose name begins with AName (letter case counts);
    // whole: the last whose name equals it without regard to case.
    int IndexOf(const QString &AName, bool APartial) const;
    int IndexOfNumber(const QString &ANumber, bool APartial) const;

    void RefreshFilter();
    void RefreshVisible();
    void ClearFilter();
    void ClearFilterValues();
    void ClearVisible() { VisibleSet(true); }
    // The direction holds until the next call.
    void Sort(TStationsSort ASortBy, bool AAscending);

protected:
    void Notify(TObject *item, TListNotification action) override;

private:
    bool Passes(const TWOTStationData *station) const;
    int IndexWhere(const std::function<bool(const TWOTStationData *)> &matches, bool fromLast) const;

    bool m_filterBorder = false;
    bool m_filterJunction = false;
    QString m_filterName;
    QString m_filterNumber;
    TWOTStationTypeSet m_filterType;
    bool m_junctionsOnly = false;
    mutable QHash<int, TWOTStationData *> m_byId;
    mutable bool m_byIdStale = true;
};

// Walks the stations of a list in order.
class TWOTStationsListEnumerator : public TPmListEnumeratorTemplate
{
public:
    explicit TWOTStationsListEnumerator(const TWOTStationsList *list) : TPmListEnumeratorTemplate(list) {}
    TWOTStationData *Current() const { return static_cast<const TWOTStationsList *>(List())->Items(Index()); }
};

// One way of a station into the junction network: the station, the link to
// an intermediate station (or none), the link to the junction station the
// route uses (or none).
class TWOTObliczeniaStacja : public TObject
{
public:
    TWOTStationData *Stacja = nullptr;
    TWOTJunctionData *StacjaPosredna = nullptr;
    TWOTJunctionData *StacjaWezlowa = nullptr;
};

// The ways of a station into the junction network; owns them.
class TWOTObliczeniaStacjeLista : public TPmList
{
public:
    TWOTObliczeniaStacja *Items(int index) const { return static_cast<TWOTObliczeniaStacja *>(TPmList::Items(index)); }
    void Add(TWOTStationData *AStacja, TWOTJunctionData *APosrednia, TWOTJunctionData *AWezlowa);
    // Directly for a junction station or one distances are computed from;
    // else through each link, and through the links of a link's station when
    // that is a standard-gauge station's link to an ordinary station.
    void Wypelnij(TWOTStationData *AStacja);
    // Every way of this list ends at a junction station of the same number
    // as one of the other list's ways; false when either is empty.
    bool WspolnaLinia(const TWOTObliczeniaStacjeLista &AInne) const;
};

// A candidate route between two stations.
class TWOTDistanceData : public TFilterData
{
    Q_OBJECT
    Q_PROPERTY(int OdlegloscWezl1i2 READ OdlegloscWezl1i2 WRITE SetOdlegloscWezl1i2)
    Q_PROPERTY(bool WspolnaLinia READ WspolnaLinia WRITE SetWspolnaLinia)
    Q_PROPERTY(int OdlegloscStyczna1 READ OdlegloscStyczna1)
    Q_PROPERTY(int OdlegloscStyczna2 READ OdlegloscStyczna2)
    Q_PROPERTY(int OdlegloscWezl1 READ OdlegloscWezl1)
    Q_PROPERTY(int OdlegloscWezl2 READ OdlegloscWezl2)
    Q_PROPERTY(int Odleglosc READ Odleglosc)

public:
    Q_INVOKABLE explicit TWOTDistanceData(QObject *owner = nullptr);

    TWOTStationData *Stacja1 = nullptr;
    TWOTStationData *Stacja2 = nullptr;
    TWOTJunctionData *StacjaStyczna1 = nullptr;
    TWOTJunctionData *StacjaStyczna2 = nullptr;
    TWOTJunctionData *StWezlowa1 = nullptr;
    TWOTJunctionData *StWezlowa2 = nullptr;

    int OdlegloscWezl1i2() const { return m_odlegloscWezl1i2; }
    void SetOdlegloscWezl1i2(int value) { m_odlegloscWezl1i2 = value; }
    bool WspolnaLinia() const { return m_wspolnaLinia; }
    void SetWspolnaLinia(bool value) { m_wspolnaLinia = value; }
    int OdlegloscStyczna1() const { return KmOf(StacjaStyczna1); }
    int OdlegloscStyczna2() const { return KmOf(StacjaStyczna2); }
    int OdlegloscWezl1() const { return KmOf(StWezlowa1); }
    int OdlegloscWezl2() const { return KmOf(StWezlowa2); }
    // The junction station at each end: that of the junction link, else of
    // the intermediate link, else the station itself.
    TWOTStationData *StWezlowa1Data() const;
    TWOTStationData *StWezlowa2Data() const;
    int Odleglosc() const;
    // Whether Odleglosc counts the distance between the junction stations:
    // not on a common line, nor when one station hangs on the other.
    bool OdlegloscWezlowUzyta() const;

    // 1 for columns 1 to 3, 2 for columns 4 to 6.
    int SelectType(int col, int row) override;

private:
    static int KmOf(const TWOTJunctionData *link) { return link ? link->Odleglosc() : 0; }

    int m_odlegloscWezl1i2 = 0;
    bool m_wspolnaLinia = false;
};

// Candidate routes; owns them.
class TWOTDistancesList : public TFilterList
{
public:
    TWOTDistanceData *Items(int index) const { return static_cast<TWOTDistanceData *>(TPmList::Items(index)); }
    const QMetaObject *ItemClass() const override { return &TWOTDistanceData::staticMetaObject; }
    // The shortest route; of equal ones the later; -1 for none.
    int IndexOfBest() const;
};
