#pragma once

#include "engine/uObliczCalopociagowe.h"
#include "engine/uObliczeniaIntf.h"
#include "engine/uStawkiLHS.h"

#include "Rtl/Interfaces.h"

#include <QList>
#include <QString>
#include <QStringList>

// The paragraph symbols of the per-km kinds of carriage in one year's
// tariff: locomotives, own wheels and tare wagons (ids 105 to 107), the
// refrigerating wagon (id 110), the construction wagon (108) and the
// coupling wagon (109).
struct TParagrafyLHS
{
    const char *Tabor;
    const char *Agregat;
    const char *Budowlany;
    const char *Sprzegowy;
};

// The eleven kinds of carriage of the broad-gauge tariff up to 2017, by
// index 100 to 110, with the year's paragraphs.
QList<TRodzajePrzewozuDane> RodzajePrzewozuLHS(const TParagrafyLHS &AParagrafy);

// The broad-gauge carrier's goods tariff: the base of every LHS edition
// and its first edition (2005-07-01 to 2006-01-31). Its kinds of carriage,
// the charge routine of each kind and the rate set of the edition folder.
class TCalculLHS : public TCalculCalopociagowe
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "LHS_2006_01")
    Q_CLASSINFO("TaryfaNazwa", "TT PKP LHS")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2005-07-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2006-01-31")

public:
    Q_INVOKABLE explicit TCalculLHS(QObject *owner = nullptr) : TCalculCalopociagowe(owner) {}

    bool DokumentNazwaPlikuStored() const override;

    // The kinds by index 100 on (their ids may differ from the index).
    void RodzajPrzewozuDane(int AIndex, TRodzajePrzewozuDane &ADane) const override;
    int RodzajPrzewozuOstatni() const override;
    int RodzajPrzewozuPierwszy() const override { return 100; }

    bool PrzesylkaUTIDostepna(int ARodzPrzes) const override;
    // "-15%" for a private or special wagon of a kind that earns it.
    QString WagonyRodzajeZnizka(int ARodzajPrzesylki, TWagonyRodzaje ARodzaj) override;

    // The corrections after the tariff step, the charge of the row's kind,
    // and those corrections again.
    void ObliczeniaTaryfowe() override;
    // Kind 105: the rate per km for each wagon.
    void Lokomotywy() override;
    // Kinds 106, 107, 108 and 110: the rate per axle-km.
    void OsioKilometry() override;
    // Kind 103: intermodal units.
    virtual void OplataUTI();
    virtual Currency WspolczynnikUTI();
    // Kind 100: a loaded wagon.
    virtual void OplataWagonZLadunkiem();
    // Kind 104: an empty wagon.
    virtual void OplataWagonProzny();

    // The automatic discount fields that the edition's code fills; the
    // construction sets them, a settings writer that dropped them too.
    virtual void OplatyDaneUstaw();

    TStawkiLHS *StawkiLHS() const { return static_cast<TStawkiLHS *>(Stawki()); }

protected:
    const QMetaObject *StawkiKlasa() const override { return &TStawkiLHS::staticMetaObject; }
    // The settings file, the tariff document and the automatic fields.
    void Utworz() override;
    // The edition's rate set, which must be an LHS one.
    void StawkiUtworz() override;
    void PrzesylkaCalopocDostepnosc(int ARodzPrzes, bool &ADostepna, bool &ADostepnaWagonami) const override;
    void PrzesylkaUTIKodWymaganyUstal(int ARodzPrzes, bool &AWymagany) const override;

    // The kinds of carriage of the year, by index from 100 on.
    virtual const QList<TRodzajePrzewozuDane> &RodzajePrzewozu() const;
    QString DokumentDomyslny() const;

    // The charge of the row's kind by the tariff of 2005 to 2017.
    void OplataWgRodzaju();
    // The charge of the kinds that every year charges alike (loaded and
    // empty wagons, locomotives, per axle-km); nothing for another kind.
    void OplataRodzajuStalego(int ARodzaj);
    // Kinds 101 and 102: car-carrying wagons.
    void OplataSamochody();
    // Kind 109: a coupling wagon.
    void OplataWagonSprzegowy();
    // 2 up to 23.4 m, 3 below 27 m, 4 from 27 m on.
    int KlasaDlugosciWagonu() const;
    // The intermodal coefficient of the size classes: class 1 up to the
    // code AOstatniKodKlasy1, class 2 up to AOstatniKodKlasy2, class 3 for
    // any other; one unit of class 1 counts as class 2.
    Currency WspolczynnikUTIKlas(int AOstatniKodKlasy1, int AOstatniKodKlasy2);

    // The rate of the table's column at the tariff distance; 0 without a distance.
    Currency StawkaTabeli(const TLTabela &ATabela, int AKolumna) const;
    // OplataNalezna from the tariff charge through the base-charge formula,
    // then the carriage charge for AIlosc (wagons, units, a whole train, km).
    void OplataZakoncz(int AIlosc);
    void WspolczynnikUstaw(Currency AWartosc) { WynikiZmien().WspKorygujacy = AWartosc; }
    // The row's station numbers as text.
    QString StacjaNadaniaNr() const;
    QString StacjaPrzeznaczNr() const;
};

// Whether a journey on the broad-gauge line runs towards the border
// crossing or away from it: the line's stations are listed from the border
// inland, so a journey to a station further down the list leaves the border.
class TLiniaLHS : public TInterfacedObject, public ILiniaLHS
{
    Q_OBJECT
    Q_INTERFACES(ILiniaLHS)

public:
    Q_INVOKABLE TLiniaLHS() = default;

    // lkNieokreslony when either station (a number, padded with "0" to six
    // digits) is not on the line.
    TLHSKierunek KierunekRelacji(const QString &AStacjaNadaniaNr, const QString &AStacjaPrzeznaczeniaNr) override;

private:
    const QStringList FStacjeLHS = {
        QStringLiteral("066126"), QStringLiteral("065953"), QStringLiteral("065946"), QStringLiteral("066415"),
        QStringLiteral("065839"), QStringLiteral("064147"), QStringLiteral("064188"), QStringLiteral("064113"),
        QStringLiteral("064329"), QStringLiteral("074286")};
};
