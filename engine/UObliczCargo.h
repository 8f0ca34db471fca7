#pragma once

#include "engine/uKorektyWykonawcy.h"
#include "engine/uObliczCalopociagowe.h"
#include "engine/uStawkiCargo.h"

#include <QList>
#include <QPair>

// The standard-gauge carrier's goods tariff: the base of every Cargo edition
// and its first edition (2005-07-01 to 2006-01-31). Its kinds of carriage,
// the charge routine of each kind, and the corrections of whole-train
// consignments that every Cargo edition builds from.
class TCalculCargo : public TCalculCalopociagowe
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "CGO_2006_01")
    Q_CLASSINFO("TaryfaNazwa", "TT PKP CARGO")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2005-07-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2006-01-31")

public:
    Q_INVOKABLE explicit TCalculCargo(QObject *owner = nullptr) : TCalculCalopociagowe(owner) {}

    bool WynikiPokazIloscUTI() const override;
    bool DokumentNazwaPlikuStored() const override;

    void RodzajPrzewozuDane(int AIndex, TRodzajePrzewozuDane &ADane) const override;
    int RodzajPrzewozuOstatni() const override;
    int RodzajPrzewozuPierwszy() const override { return 0; }
    // The six kinds of calculation, one per category in its order.
    void ListaRodzajowObliczen(TStringList *ALista) const override;

    bool MasaZerowa(int ARodzajPrzes) const override;
    bool PrzesylkaUTIDostepna(int ARodzPrzes) const override;
    bool WagonyPrywatneUstaw(int ARodzajPrzesylki) const override;
    // The private-wagon discount ("-15%") for the kinds that have one.
    QString WagonyRodzajeZnizka(int ARodzajPrzesylki, TWagonyRodzaje ARodzaj) override;

    // The tariff charge of the row's kind, then the corrections after it.
    void ObliczeniaTaryfowe() override;
    // Kinds 11, 12 (locomotives) and 13 to 16, 19, 20 (per axle-kilometre).
    void Lokomotywy() override;
    void OsioKilometry() override;
    // The charge of intermodal units (kinds 5, 6).
    void ObliczUTI();

    // The per-axle-kilometre rate of the row's kind; 0 for a kind without one.
    virtual Currency StawkaOsiowa();
    // Loaded wagons (kinds 0, 1), empty wagons (9, 10 and 7, 8), coupling
    // wagons (17, 18).
    virtual void OplataWagonZLadunkiem();
    virtual void OplataWagonProznyE2();
    virtual void OplataWagonProznyE1();
    virtual void WagonSprzegowy();

    TStawkiCargo *StawkiCargo() const { return static_cast<TStawkiCargo *>(Stawki()); }

protected:
    const QMetaObject *StawkiKlasa() const override { return &TStawkiCargo::staticMetaObject; }
    // The settings file and the tariff document of the edition's own folder.
    void Utworz() override;
    void KorektyPredefiniowaneDodaj() override;
    void PrzesylkaCalopocDostepnosc(int ARodzPrzes, bool &ADostepna, bool &ADostepnaWagonami) const override;
    void PrzesylkaUTIKodWymaganyUstal(int ARodzPrzes, bool &AWymagany) const override;

    // The kinds of carriage by index (their ids may differ from the index).
    virtual const QList<TRodzajePrzewozuDane> &RodzajePrzewozu() const;
    // The kinds with the symbols of the kinds of the given ids replaced
    // (the tariff's paragraphs renumbered).
    static QList<TRodzajePrzewozuDane> RodzajePrzenumerowane(QList<TRodzajePrzewozuDane> ARodzaje,
                                                            const QList<QPair<int, QString>> &ASymbole);
    // The kinds without those of the given ids.
    static QList<TRodzajePrzewozuDane> RodzajeBez(QList<TRodzajePrzewozuDane> ARodzaje, const QList<int> &AIds);
    QString DokumentDomyslny() const;

    // The text of the private-wagon discount ("-15%") of the rate set, and
    // the kinds that earn it up to 2009: 0 to 10 and any id above 20.
    QString ZnizkaWagonuPrywatnego() const;
    static bool RodzajZeZnizkaWagonu(int ARodzajPrzesylki);
    // An automatic discount field (zrTaryfowa) of the edition, unless the
    // settings file holds it already.
    void OplataAutomatycznaDodaj(const QString &APole);

    // The rate of the table at the tariff distance, looked up only for a positive distance.
    Currency StawkaTabeli(const TLTabela &ATabela, int AKolumna) const;
    void WspolczynnikUstaw(Currency AWartosc) { WynikiZmien().WspKorygujacy = AWartosc; }

    // OplataNalezna from the tariff charge through the base-charge formula,
    // then the carriage charge for AIlosc (wagons, units or a whole train).
    void OplataZakoncz(int AIlosc);
    // The charge of a per-km rate: the rate rounded, then km times the due
    // charge for each wagon.
    void OplataZaKm(Currency AStawka);

    // The corrections of whole-train consignments.
    // Whole trains available (AWlaczona) and counted by wagons (AWagonami) as 1 or 0.
    void KorektaDostepnoscCalopocDodaj(int AWlaczona, int AWagonami);
    // An entered whole train, or one by wagons, switched off where not available.
    void KorektaWylaczenieCalopocDodaj();
    // The whole-train discount text, an automatic discount field of the edition.
    void KorektaZnizkaCalopocDodaj();
    // A whole train counted by wagons is a whole train; one not so counted is none.
    void KorektaCalopocWagonamiDodaj();

private:
    void OplataWagonSamochody();
    void OplataWagonYstad();
    // The row's kind when the edition has it, -1 for any other.
    int RodzajCargo() const;
};

// A remark's action for the minimum charge of a correction: it switches
// that correction's other remark generators on and its own off, sets its
// other modifications active as UstawienieKorektorow says, and has every
// position recalculated.
class TUwagaObslugaOplataMinZmien : public TCustomUwagaObsluga
{
    Q_OBJECT
    Q_PROPERTY(bool UstawienieKorektorow READ UstawienieKorektorow WRITE SetUstawienieKorektorow)
    PM_DEFAULT(UstawienieKorektorow, "False")

public:
    Q_INVOKABLE explicit TUwagaObslugaOplataMinZmien(QObject *owner = nullptr) : TCustomUwagaObsluga(owner) {}

    bool UstawienieKorektorow() const { return m_ustawienieKorektorow; }
    void SetUstawienieKorektorow(bool value) { m_ustawienieKorektorow = value; }

    void Wykonaj() override;

private:
    bool m_ustawienieKorektorow = false;
};

// Start-up: the remark handler of the Cargo editions, for creation by name
// and among the handlers a remark generator offers. Shut-down: undone.
void ObliczCargoRejestruj();
void ObliczCargoWyrejestruj();
