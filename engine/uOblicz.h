#pragma once

#include "engine/uKorekty.h"
#include "engine/uObliczeniaIntf.h"
#include "engine/uParserTaryfowy.h"
#include "engine/uStawki.h"
#include "engine/uUwagi.h"
#include "engine/uWagonyRodzaje.h"

#include "Core/PmClasses.h"
#include "Db/PreparedFields.h"
#include "Rtl/Currency.h"
#include "Rtl/DateTime.h"
#include "Rtl/Lists.h"
#include "Rtl/PublishedProperties.h"
#include "Rtl/Variant.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

// The edition object: the base of every tariff edition, which calculates
// the freight charge of one position of the positions dataset.

class DataSet;
class Field;
class TPmCategoryLogger;

namespace Oblicz {
Q_NAMESPACE

// The categories of a kind of carriage; rpAll stands for every kind when a
// list of kinds is asked for.
enum TRodzajePrzewozu {
    rpAll = 0x1,
    rpTabeleOplat = 0x2,
    rpStawkiZaKm = 0x4,
    rpKraj = 0x8,
    rpEksportImport = 0x10,
    rpTranzyt = 0x20
};
Q_ENUM_NS(TRodzajePrzewozu)
Q_DECLARE_FLAGS(TRodzajePrzewozuSet, TRodzajePrzewozu)
Q_FLAG_NS(TRodzajePrzewozuSet)

// The precision of the per-tonne sales rates.
enum TWynikiSprzedazDokladnosc { wsd2Miejsca, wsd4Miejsca };
Q_ENUM_NS(TWynikiSprzedazDokladnosc)

// Whose wagons carry the goods.
enum TWagonyRodzaje { wrPrzewoznika, wrPrywatne, wrInterfrigo };
Q_ENUM_NS(TWagonyRodzaje)

} // namespace Oblicz

Q_DECLARE_OPERATORS_FOR_FLAGS(Oblicz::TRodzajePrzewozuSet)

using Oblicz::TRodzajePrzewozu;
using Oblicz::TRodzajePrzewozuSet;
using Oblicz::TWagonyRodzaje;
using Oblicz::TWynikiSprzedazDokladnosc;
using enum Oblicz::TRodzajePrzewozu;
using enum Oblicz::TWynikiSprzedazDokladnosc;
using enum Oblicz::TWagonyRodzaje;

// One kind of carriage as the edition reports it.
struct TRodzajePrzewozuDane
{
    QString Nazwa; // the kind's symbol
    QString Opis;
    TWaluta Waluta = wlPLN;
    TRodzajePrzewozuSet Rodzaj;
    int Wartosc = 0; // the kind's id
};

// One automatic discount field: the row field holding the discount text
// that the edition generates for a formula.
class TObliczeniaOplatyDane : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(ObliczeniaIntf::TZnizkiRodzaje Rodzaj READ Rodzaj WRITE SetRodzaj)
    Q_PROPERTY(QString Pole READ Pole WRITE SetPole)

public:
    Q_INVOKABLE explicit TObliczeniaOplatyDane(QObject *collection = nullptr) : TCollectionItem(collection) {}

    TZnizkiRodzaje Rodzaj() const { return m_rodzaj; }
    void SetRodzaj(TZnizkiRodzaje value) { m_rodzaj = value; }
    const QString &Pole() const { return m_pole; }
    void SetPole(const QString &value) { m_pole = value; }

    void Assign(const TPersistent *source) override;

private:
    TZnizkiRodzaje m_rodzaj = zrTaryfowa;
    QString m_pole;
};

class TObliczeniaOplatyDaneColl : public TPmCollectionGeneric<TObliczeniaOplatyDane>
{
    Q_OBJECT

public:
    explicit TObliczeniaOplatyDaneColl(QObject *owner) : TPmCollectionGeneric(owner) {}

    void Dodaj(TZnizkiRodzaje ARodzaj, const QString &APole);
    // The index of the entry (the field compared without case), -1 when none.
    int IndexOf(TZnizkiRodzaje ARodzaj, const QString &APole) const;
};

// A kind of carriage offered by the edition's settings.
class TPrzewozyRodzajItem : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(int Id READ Id WRITE SetId)
    Q_PROPERTY(Oblicz::TRodzajePrzewozuSet Kategorie READ Kategorie WRITE SetKategorie)
    Q_PROPERTY(QString Opis READ Opis WRITE SetOpis)
    Q_PROPERTY(QString Symbol READ Symbol WRITE SetSymbol)
    Q_PROPERTY(Waluty::TWaluta Waluta READ Waluta WRITE SetWaluta)
    PM_DEFAULT(Waluta, "wlPLN")

public:
    Q_INVOKABLE explicit TPrzewozyRodzajItem(QObject *collection = nullptr) : TCollectionItem(collection) {}

    int Id() const { return m_id; }
    void SetId(int value) { m_id = value; }
    TRodzajePrzewozuSet Kategorie() const { return m_kategorie; }
    void SetKategorie(TRodzajePrzewozuSet value) { m_kategorie = value; }
    const QString &Opis() const { return m_opis; }
    void SetOpis(const QString &value) { m_opis = value; }
    const QString &Symbol() const { return m_symbol; }
    void SetSymbol(const QString &value) { m_symbol = value; }
    TWaluta Waluta() const { return m_waluta; }
    void SetWaluta(TWaluta value) { m_waluta = value; }

    // "Id - Symbol - Opis".
    QString DisplayName() const override;
    void Assign(const TPersistent *source) override;

private:
    int m_id = 0;
    TRodzajePrzewozuSet m_kategorie;
    QString m_opis;
    QString m_symbol;
    TWaluta m_waluta = wlPLN;
};

// A kind of carriage no longer offered, with the kind that replaces it.
class TPrzewozRodzajWylaczony : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(int IdWylaczony READ IdWylaczony WRITE SetIdWylaczony)
    Q_PROPERTY(int IdZastepczy READ IdZastepczy WRITE SetIdZastepczy)
    Q_PROPERTY(QString Opis READ Opis WRITE SetOpis)

public:
    Q_INVOKABLE explicit TPrzewozRodzajWylaczony(QObject *collection = nullptr) : TCollectionItem(collection) {}

    int IdWylaczony() const { return m_idWylaczony; }
    void SetIdWylaczony(int value) { m_idWylaczony = value; }
    int IdZastepczy() const { return m_idZastepczy; }
    void SetIdZastepczy(int value) { m_idZastepczy = value; }
    const QString &Opis() const { return m_opis; }
    void SetOpis(const QString &value) { m_opis = value; }

    void Assign(const TPersistent *source) override;

private:
    int m_idWylaczony = 0;
    int m_idZastepczy = 0;
    QString m_opis;
};

class TPrzewozyRodzajeColl : public TPmCollectionGeneric<TPrzewozyRodzajItem>
{
    Q_OBJECT

public:
    explicit TPrzewozyRodzajeColl(QObject *owner) : TPmCollectionGeneric(owner) {}
};

class TPrzewozyRodzajeWylaczoneColl : public TPmCollectionGeneric<TPrzewozRodzajWylaczony>
{
    Q_OBJECT

public:
    explicit TPrzewozyRodzajeWylaczoneColl(QObject *owner) : TPmCollectionGeneric(owner) {}

    // The first withdrawn kind AId: its substitute and description. False
    // and an empty description when AId is not withdrawn.
    bool Odszukaj(int AId, int &AIdZastepczy, QString &AOpis) const;
};

// What a line of a kind-of-carriage list carries.
class TRodzajPrzewozuInfo : public TObject
{
public:
    TRodzajPrzewozuInfo(int AId, bool ATranzyt, TWaluta AWaluta) : Id(AId), Tranzyt(ATranzyt), Waluta(AWaluta) {}

    int Id;
    bool Tranzyt;
    TWaluta Waluta;
};

// The lengths of intermodal units by symbol, the symbol compared without case.
class TObliczeniaUTI : public TInterfacedObject, public IObliczeniaUTI
{
    Q_OBJECT
    Q_INTERFACES(IObliczeniaUTI)

public:
    TObliczeniaUTI() = default;

    // Adds the symbol or replaces its length.
    void Dodaj(const QString &AJednostkaUTI, int ADlugosc);
    int Dlugosc(const QString &AJednostkaUTI) override;

private:
    QHash<QString, int> m_dlugosci;
};

// Start-up: registers the classes of the settings' items for creation by
// name. Shut-down: unregisters them.
void ObliczRejestruj();
void ObliczWyrejestruj();

// The abstract base of every tariff edition. An edition class declares its
// identity as class information readable without an instance:
//   Q_CLASSINFO("TaryfaSymbol", "CGO_2006_01")  the edition's folder under DANE
//   Q_CLASSINFO("TaryfaNazwa", "TT PKP CARGO")
//   Q_CLASSINFO("TaryfaObowiazujeOd", "2005-07-01")
//   Q_CLASSINFO("TaryfaObowiazujeDo", "2006-01-31")
// and is created through Create, which completes the construction in the
// order the edition needs: rate tables, settings file, own corrections.
//
// The position is the current record of Dane; the edition reads some of its
// fields, writes some back (the row properties below run the calculation
// corrections for the field they set) and keeps every other result itself.
class TCalcul : public TPmPersistent
{
    Q_OBJECT
    Q_PROPERTY(QString DokumentNazwaPliku READ DokumentNazwaPliku WRITE SetDokumentNazwaPliku)
    PM_STORED(DokumentNazwaPliku, DokumentNazwaPlikuStored)
    Q_PROPERTY(QString DokumentURL READ DokumentURL WRITE SetDokumentURL)
    Q_PROPERTY(TStringList *KodyUTI READ KodyUTI WRITE SetKodyUTI)
    Q_PROPERTY(TKorektyEdycjiColl *KorektyEdycji READ KorektyEdycji WRITE SetKorektyEdycji)
    Q_PROPERTY(TKorektyObliczenColl *KorektyObliczen READ KorektyObliczen WRITE SetKorektyObliczen)
    Q_PROPERTY(TObliczeniaOplatyDaneColl *OplatyDane READ OplatyDane)
    Q_PROPERTY(TStringList *PrzewozyKategorie READ PrzewozyKategorie WRITE SetPrzewozyKategorie)
    Q_PROPERTY(TPrzewozyRodzajeColl *PrzewozyRodzaje READ PrzewozyRodzaje WRITE SetPrzewozyRodzaje)
    Q_PROPERTY(TPrzewozyRodzajeWylaczoneColl *PrzewozyRodzajeWylaczone READ PrzewozyRodzajeWylaczone WRITE
                   SetPrzewozyRodzajeWylaczone)

public:
    ~TCalcul() override;

    // A new edition of the class (a descendant of TCalcul): its construction
    // reads the rate files and the settings file and adds its own
    // corrections. Their errors pass on.
    static std::unique_ptr<TCalcul> Create(const QMetaObject *AKlasa);
    // The edition goes out of use and may be used again later as if new:
    // the current position's remarks are cleared as its destruction clears
    // them, the services and the position it was given are dropped, and the
    // inputs and results of the last position are those of a new edition.
    void UzycieZakoncz();

    // The class's identity. The symbol is required (Exception naming the
    // class when it has none); the others are empty or 0 when undeclared.
    static QString TaryfaSymbol(const QMetaObject *AKlasa);
    static QString TaryfaNazwa(const QMetaObject *AKlasa);
    static TDate TaryfaObowiazujeOd(const QMetaObject *AKlasa);
    static TDate TaryfaObowiazujeDo(const QMetaObject *AKlasa);
    // TaryfaObowiazujeOd <= AData <= TaryfaObowiazujeDo.
    static bool ObslugujeDate(const QMetaObject *AKlasa, TDate AData);
    QString TaryfaSymbol() const { return TaryfaSymbol(metaObject()); }
    QString TaryfaNazwa() const { return TaryfaNazwa(metaObject()); }
    TDate TaryfaObowiazujeOd() const { return TaryfaObowiazujeOd(metaObject()); }
    TDate TaryfaObowiazujeDo() const { return TaryfaObowiazujeDo(metaObject()); }

    // Settings (published: the content of the settings file).
    const QString &DokumentNazwaPliku() const { return m_dokumentNazwaPliku; }
    void SetDokumentNazwaPliku(const QString &value) { m_dokumentNazwaPliku = value; }
    // Whether the settings file stores DokumentNazwaPliku; the editions
    // store it when it differs from their default.
    Q_INVOKABLE virtual bool DokumentNazwaPlikuStored() const { return false; }
    const QString &DokumentURL() const { return m_dokumentURL; }
    void SetDokumentURL(const QString &value) { m_dokumentURL = value; }
    TStringList *KodyUTI() const { return m_kodyUTI.get(); }
    void SetKodyUTI(TStringList *value);
    TKorektyEdycjiColl *KorektyEdycji() const { return m_korektyEdycji.get(); }
    void SetKorektyEdycji(TKorektyEdycjiColl *value);
    TKorektyObliczenColl *KorektyObliczen() const { return m_korektyObliczen.get(); }
    void SetKorektyObliczen(TKorektyObliczenColl *value);
    TObliczeniaOplatyDaneColl *OplatyDane() const { return m_oplatyDane.get(); }
    TStringList *PrzewozyKategorie() const { return m_przewozyKategorie.get(); }
    // nullptr clears the list.
    void SetPrzewozyKategorie(TStringList *value);
    TPrzewozyRodzajeColl *PrzewozyRodzaje() const { return m_przewozyRodzaje.get(); }
    void SetPrzewozyRodzaje(TPrzewozyRodzajeColl *value);
    TPrzewozyRodzajeWylaczoneColl *PrzewozyRodzajeWylaczone() const { return m_przewozyRodzajeWylaczone.get(); }
    void SetPrzewozyRodzajeWylaczone(TPrzewozyRodzajeWylaczoneColl *value);

    // The settings file: read at construction when it exists; written (whole
    // or not at all) without the corrections the edition adds in code, so
    // that reading it back does not add them twice.
    const QString &TaryfaUstawieniaPlik() const { return m_taryfaUstawieniaPlik; }
    // The user's copy of the settings file, read instead of the shipped one
    // when it exists; empty without a user folder (EngineUserFolder).
    QString TaryfaUstawieniaPlikUzytkownika() const;
    void UstawieniaZapisz() const { UstawieniaZapisz(m_taryfaUstawieniaPlik); }
    void UstawieniaZapisz(const QString &APlik) const;

    // Wagon kinds, rate tables, log.
    IWagonyRodzajeOpisy *WagonyRodzajeOpisy() const { return m_wagonyRodzajeOpisy.get(); }
    TStawki *Stawki() const { return m_stawki.get(); }
    TPmCategoryLogger *Logger() const { return m_logger; }

    // Services and working data, handed over by the tariff manager.
    DataSet *Dane() const { return m_dane; }
    void SetDane(DataSet *value) { m_dane = value; }
    TDate DataBiezaca() const { return m_dataBiezaca; }
    void SetDataBiezaca(TDate value) { m_dataBiezaca = value; }
    const IntfPtr<IFRQ_ListaUwag_Dane> &Uwagi() const { return m_listaBledow; }
    void SetUwagi(const IntfPtr<IFRQ_ListaUwag_Dane> &value) { m_listaBledow = value; }
    const IntfPtr<IFRQ_UmowyObliczenia> &Umowy() const { return m_umowy; }
    void SetUmowy(const IntfPtr<IFRQ_UmowyObliczenia> &value) { m_umowy = value; }
    const IntfPtr<IFRQ_TaryfaObsluga> &TaryfaObsluga() const { return m_taryfaObsluga; }
    void SetTaryfaObsluga(const IntfPtr<IFRQ_TaryfaObsluga> &value) { m_taryfaObsluga = value; }
    TWynikiSprzedazDokladnosc WynikiSprzedazDokl() const { return m_wynikiSprzedazDokl; }
    void SetWynikiSprzedazDokl(TWynikiSprzedazDokladnosc value) { m_wynikiSprzedazDokl = value; }

    // Inputs of the position, set by the caller before the calculation.
    bool PrzesylkaCalopoc() const { return m_przesylkaCalopoc; }
    void SetPrzesylkaCalopoc(bool value) { m_przesylkaCalopoc = value; }
    bool PrzesylkaCalopocLiczWagon() const { return m_przesylkaCalopocLiczWagon; }
    void SetPrzesylkaCalopocLiczWagon(bool value) { m_przesylkaCalopocLiczWagon = value; }
    const QString &FormulaOplatyDodat() const { return m_formulaOplatyDodat; }
    void SetFormulaOplatyDodat(const QString &value) { m_formulaOplatyDodat = value; }
    const QString &FormulaZnizkaAkwizyc() const { return m_formulaZnizkaAkwizyc; }
    void SetFormulaZnizkaAkwizyc(const QString &value) { m_formulaZnizkaAkwizyc = value; }
    const QString &FormulaZnizkaPodstaw() const { return m_formulaZnizkaPodstaw; }
    void SetFormulaZnizkaPodstaw(const QString &value) { m_formulaZnizkaPodstaw = value; }
    const QString &FormulaZnizkaSprzedaz() const { return m_formulaZnizkaSprzedaz; }
    void SetFormulaZnizkaSprzedaz(const QString &value) { m_formulaZnizkaSprzedaz = value; }
    int IloscOsi() const { return m_iloscOsi; }
    void SetIloscOsi(int value) { m_iloscOsi = value; }
    int IlWagon() const { return m_ilWagon; }
    void SetIlWagon(int value) { m_ilWagon = value; }
    Currency MasaRazem() const { return m_masaRazem; }
    void SetMasaRazem(Currency value) { m_masaRazem = value; }
    int Pozycja() const { return m_pozycja; }
    void SetPozycja(int value) { m_pozycja = value; }
    int PrzewoznikId() const { return m_przewoznikId; }
    void SetPrzewoznikId(int value) { m_przewoznikId = value; }
    Currency StVAT() const { return m_stVAT; }
    void SetStVAT(Currency value) { m_stVAT = value; }
    Currency UTIBrutto() const { return m_utiBrutto; }
    void SetUTIBrutto(Currency value) { m_utiBrutto = value; }
    int UTIIlosc() const { return m_utiIlosc; }
    void SetUTIIlosc(int value) { m_utiIlosc = value; }
    int UTIKod() const { return m_utiKod; }
    void SetUTIKod(int value) { m_utiKod = value; }
    double WagonDlugosc() const { return m_wagonDlugosc; }
    void SetWagonDlugosc(double value) { m_wagonDlugosc = value; }
    Currency SprzedazNaToneNaleznoscUzyt() const { return m_sprzedazNaToneNaleznoscUzyt; }
    void SetSprzedazNaToneNaleznoscUzyt(Currency value) { m_sprzedazNaToneNaleznoscUzyt = value; }
    Currency SprzedazNaTonePrzewozneUzyt() const { return m_sprzedazNaTonePrzewozneUzyt; }
    void SetSprzedazNaTonePrzewozneUzyt(Currency value) { m_sprzedazNaTonePrzewozneUzyt = value; }

    // Results of the calculation.
    struct TWyniki
    {
        Currency OplataPodstawowa;
        Currency WspKorygujacy;
        Currency TaryfNaleznosc;
        Currency TaryfNaToneNaleznosc;
        Currency AkwizycNaleznosc;
        Currency AkwizycNaleznoscBr;
        Currency AkwizycNaToneNaleznosc;
        Currency AkwizycNaToneNaleznoscBr;
        Currency AkwizycNaTonePrzewozne;
        Currency AkwizycNaTonePrzewozneBr;
        Currency AkwizycOplatyDod;
        Currency AkwizycPrzewozne;
        Currency AkwizycPrzewozneBr;
        Currency AkwizycVAT;
        Currency SprzedazNaleznosc;
        Currency SprzedazNaleznoscBr;
        Currency SprzedazNaToneNaleznosc;
        Currency SprzedazNaToneNaleznoscBr;
        Currency SprzedazNaTonePrzewozne;
        Currency SprzedazNaTonePrzewozneBr;
        Currency SprzedazOplatyDod;
        Currency SprzedazPrzewozne;
        Currency SprzedazPrzewozneBr;
        Currency SprzedazVAT;
    };
    const TWyniki &Wyniki() const { return m_wyniki; }
    Currency OplataPodstawowa() const { return m_wyniki.OplataPodstawowa; }
    void SetOplataPodstawowa(Currency value) { m_wyniki.OplataPodstawowa = value; }
    Currency WspKorygujacy() const { return m_wyniki.WspKorygujacy; }
    Currency TaryfNaleznosc() const { return m_wyniki.TaryfNaleznosc; }
    Currency TaryfNaToneNaleznosc() const { return m_wyniki.TaryfNaToneNaleznosc; }
    Currency AkwizycNaleznosc() const { return m_wyniki.AkwizycNaleznosc; }
    Currency AkwizycNaleznoscBr() const { return m_wyniki.AkwizycNaleznoscBr; }
    Currency AkwizycNaToneNaleznosc() const { return m_wyniki.AkwizycNaToneNaleznosc; }
    Currency AkwizycNaToneNaleznoscBr() const { return m_wyniki.AkwizycNaToneNaleznoscBr; }
    Currency AkwizycNaTonePrzewozne() const { return m_wyniki.AkwizycNaTonePrzewozne; }
    Currency AkwizycNaTonePrzewozneBr() const { return m_wyniki.AkwizycNaTonePrzewozneBr; }
    Currency AkwizycOplatyDod() const { return m_wyniki.AkwizycOplatyDod; }
    Currency AkwizycPrzewozne() const { return m_wyniki.AkwizycPrzewozne; }
    Currency AkwizycPrzewozneBr() const { return m_wyniki.AkwizycPrzewozneBr; }
    Currency AkwizycVAT() const { return m_wyniki.AkwizycVAT; }
    Currency SprzedazNaleznosc() const { return m_wyniki.SprzedazNaleznosc; }
    Currency SprzedazNaleznoscBr() const { return m_wyniki.SprzedazNaleznoscBr; }
    Currency SprzedazNaToneNaleznosc() const { return m_wyniki.SprzedazNaToneNaleznosc; }
    Currency SprzedazNaToneNaleznoscBr() const { return m_wyniki.SprzedazNaToneNaleznoscBr; }
    Currency SprzedazNaTonePrzewozne() const { return m_wyniki.SprzedazNaTonePrzewozne; }
    Currency SprzedazNaTonePrzewozneBr() const { return m_wyniki.SprzedazNaTonePrzewozneBr; }
    Currency SprzedazOplatyDod() const { return m_wyniki.SprzedazOplatyDod; }
    Currency SprzedazPrzewozne() const { return m_wyniki.SprzedazPrzewozne; }
    Currency SprzedazPrzewozneBr() const { return m_wyniki.SprzedazPrzewozneBr; }
    Currency SprzedazVAT() const { return m_wyniki.SprzedazVAT; }
    TWaluta Waluta() const { return m_waluta; }
    void SetWaluta(TWaluta value) { m_waluta = value; }
    QString WalutaSymbol() const { return CurrencySymbol(m_waluta); }
    TDate PodstawaObliczenData() const { return m_podstawaObliczenData; }
    void SetPodstawaObliczenData(TDate value) { m_podstawaObliczenData = value; }
    const QString &PodstawaObliczenTekst() const { return m_podstawaObliczenTekst; }
    void SetPodstawaObliczenTekst(const QString &value) { m_podstawaObliczenTekst = value; }
    bool PrzeliczWszystkie() const { return m_przeliczWszystkie; }
    // Zeroes the results of a calculation (not the inputs): each calculation
    // starts from them, so that a step that computes nothing for a position
    // leaves no value of the position before.
    void WynikiWyczysc() { m_wyniki = TWyniki(); }

    // Fields of the current row of Dane. A setter writes only a different
    // value and then, either way, runs the calculation corrections for the
    // event kozZmianaDanych with that field as the changed one.
    int DrogaKmTaryfowa() const;
    void SetDrogaKmTaryfowa(int value);
    int DrogaKm() const;
    void SetDrogaKm(int value);
    bool DrogaUstalona() const;
    Currency Masa() const;
    int MasaTaryfowa() const;
    void SetMasaTaryfowa(int value);
    QString WagonyRodzaje() const;
    Currency OplataTaryfowa() const;
    void SetOplataTaryfowa(Currency value);
    Currency OplataNalezna() const;
    void SetOplataNalezna(Currency value);
    Currency PrzewozneTaryfowe() const;
    void SetPrzewozneTaryfowe(Currency value);
    // The row's kind of carriage ("RodzajPrzewozu").
    int RodzajPrzewozu() const;

    // Kinds of carriage.
    virtual void RodzajPrzewozuDane(int AIndex, TRodzajePrzewozuDane &ADane) const;
    virtual int RodzajPrzewozuOstatni() const;
    virtual int RodzajPrzewozuPierwszy() const { return 0; }
    // AValue when it lies between the smallest and the largest kind id,
    // else the default kind (AValue unchanged when the edition has no kinds).
    virtual int RodzajPrzewozuPoprawny(int AValue) const;
    // The kind that the settings' withdrawn kinds put in place of an id the
    // edition does not have; the id itself otherwise.
    int RodzajPrzewozuZastepczy(int ARodzaj) const;
    // The symbol of the kind with the id; empty when none.
    QString NazwaRodzajuPrzewozu(int ARodzaj) const;
    // The index of the kind with the id; -1 when none.
    int RodzajPrzewozuIndeks(int AValue) const;
    int RodzajPrzewozuDomyslny() const;
    // The currency of the kind that RodzajPrzewozuPoprawny gives for the id;
    // PLN for an id that no kind has (inside the range of ids).
    TWaluta RodzajPrzewozuWaluta(int ARodzaj) const;
    // Frees the list's objects and fills it with the kinds of the category
    // (every kind for rpAll): "symbol;currency;description", each line
    // carrying a TRodzajPrzewozuInfo that the list's objects own.
    virtual void ListaRodzajowPrzewozu(TStringList *ALista, TRodzajePrzewozu ARodzaj) const;
    // Frees the list's objects and fills it with PrzewozyKategorie.
    virtual void ListaRodzajowObliczen(TStringList *ALista) const;
    virtual void ListaKodowUTI(TStringList *ALista) const;

    // What the edition offers for a kind (a negative kind: the row's).
    bool PrzesylkaCalopocDostepna(int ARodzPrzes) const;
    bool PrzesylkaCalopocDostepnaWagonami(int ARodzPrzes) const;
    bool PrzesylkaUTIKodWymagany(int ARodzPrzes) const;
    virtual bool WynikiPokazIloscUTI() const;
    virtual bool PrzesylkaUTIDostepna(int ARodzPrzes) const { return false; }
    virtual bool MasaPodpowiedz() const { return false; }
    virtual bool MasaZerowa(int ARodzajPrzes) const { return false; }
    virtual bool WagonyPrywatneUstaw(int ARodzajPrzesylki) const { return false; }
    virtual QString PrzesylkaCalopocZnizka(int AMasa, int AIloscOsi) = 0;
    virtual QString WagonyRodzajeZnizka(int ARodzajPrzesylki, TWagonyRodzaje ARodzaj) = 0;

    // The calculation of the position for the date, ANaDzien being the day
    // the contracts are checked for. The caller has set the remarks store's
    // current id to the position; its remarks are cleared first. The
    // results stay in the properties until the next calculation; only the
    // row fields the steps name are written.
    virtual void ObliczeniaWykonaj(TDate ANaDzien);

    // Calculation steps every edition shares, in the order of ObliczeniaWykonaj.
    virtual bool ObliczeniaPrzygotuj();
    // The tariff charge; it ends with the corrections after the tariff step.
    virtual void ObliczeniaTaryfowe() { KorektyPoOblTaryfowych(); }
    // True when a contract gave the charge (no contract service: False).
    virtual bool ObliczeniaUmowy(TDate ANaDzien);
    virtual void Zaokraglij();
    virtual void ObliczFormuly();
    virtual void ObliczVAT();
    virtual void ObliczeniaZakoncz();
    virtual void Lokomotywy() {}
    virtual void OsioKilometry() {}
    virtual void KorektyPoOblTaryfowych();
    virtual void Clear();

    // A formula of the position applied to a base amount: a blank formula
    // leaves the amount; one that cannot be evaluated gives 0 and a critical
    // remark with the formula's code.
    Currency ObliczFormulaAkwizyc(Currency AWartosc);
    Currency ObliczFormulaOpDodat(Currency AWartosc);
    // From the contract step that found a contract discount up to the next
    // calculation, that discount is applied after the position's own base
    // formula.
    Currency ObliczFormulaPodstaw(Currency AWartosc);
    Currency ObliczFormulaSprzedaz(Currency AWartosc);

    // Runs the edit-time corrections on the current record of ADataSet.
    void KorektyEdycjiWykonaj(DataSet *ADataSet, TDate AData, QStringList &APolaZmienione,
                              bool AIgnorujPolaZmienione);
    // A remark of the position through Uwagi (AIndex -1 appends); nothing without Uwagi.
    void BledyDodaj(TUwagiTypy ATyp, const QString &AKomunikat, const QString &AKod, bool AWyrozniony,
                    int AIndex = -1);
    // Asks the owner to recalculate (every position with AWszystkie)
    // without running the corrections first; nothing without TaryfaObsluga.
    void ZmianaObliczen(bool AWszystkie);

protected:
    explicit TCalcul(QObject *owner = nullptr);

    // The edition's construction once its class is complete; an edition
    // runs the inherited steps first and then names its settings file and
    // its document (TaryfaUstawieniaPlik, DokumentNazwaPliku).
    virtual void Utworz();
    // Reads the settings file when it exists, then adds the corrections of
    // the edition's code after those of the file.
    virtual void AfterConstruction();
    virtual void KorektyPredefiniowaneDodaj() {}
    virtual void WagonyRodzajeRejestruj();
    virtual const QMetaObject *StawkiKlasa() const = 0;
    virtual void StawkiUtworz();
    virtual void StawkiOdczytaj();
    virtual void PrzesylkaCalopocDostepnosc(int ARodzPrzes, bool &ADostepna, bool &ADostepnaWagonami) const;
    virtual void PrzesylkaUTIKodWymaganyUstal(int ARodzPrzes, bool &AWymagany) const;

    void SetTaryfaUstawieniaPlik(const QString &value) { m_taryfaUstawieniaPlik = value; }
    // The file of the edition's folder: program folder/DANE/<symbol>/<name>.
    QString PlikEdycji(const QString &ANazwa) const;

    // The calculation corrections for an event, or for one changed field
    // (event kozZmianaDanych). Their exceptions are logged and passed on.
    void KorektyObliczenWykonaj(TKorektyObliczenZdarzenia AZdarzenie);
    void KorektyObliczenWykonaj(const QString &APoleZmienione);

    TParserTaryfowy *Parser() const { return m_parser.get(); }
    TWyniki &WynikiZmien() { return m_wyniki; }
    void SetPrzeliczWszystkie(bool value) { m_przeliczWszystkie = value; }

private:
    enum TPoleWiersza {
        pwDrogaKmTaryfowa,
        pwDrogaKm,
        pwDrogaUstalona,
        pwMasa,
        pwMasaTaryfowa,
        pwWagonyRodzaje,
        pwOplataTaryfowa,
        pwOplataNalezna,
        pwPrzewozneTaryfowe
    };
    Field *PoleWiersza(TPoleWiersza APole) const;
    // The other row fields of the calculation.
    enum TPoleObliczen { poRodzajPrzewozu = pwPrzewozneTaryfowe + 1, poOplataRodzaj, poUmowaZnizka, poRazemMasa };
    Field *PoleObliczen(TPoleObliczen APole) const;
    void UstawPoleWiersza(TPoleWiersza APole, const Variant &AWartosc);
    int RodzajWiersza(int ARodzPrzes) const;
    Currency ObliczFormula(const QString &AFormula, const QString &ANazwa, const QString &AKod, Currency AWartosc);
    void TaryfaOblicz();
    void RodzajBrakujacyZglos();
    void ObliczNaTone();
    void KorektyObliczenUruchom(TKorektyObliczenZdarzenia AZdarzenie, QStringList &APolaZmienione);
    void RodzajWylaczonyZastap();

    std::unique_ptr<TObliczeniaOplatyDaneColl> m_oplatyDane;
    std::unique_ptr<TPrzewozyRodzajeWylaczoneColl> m_przewozyRodzajeWylaczone;
    IntfPtr<TWagonyRodzajeOpisy> m_wagonyRodzajeOpisy;
    DataSet *m_dane = nullptr;
    // The row fields the calculation reads and writes, by TPoleWiersza and
    // then TPoleObliczen.
    mutable PreparedFields m_polaDanych;
    TDate m_dataBiezaca;
    std::unique_ptr<TKorektyEdycjiColl> m_korektyEdycji;
    std::unique_ptr<TKorektyObliczenColl> m_korektyObliczen;
    bool m_przesylkaCalopoc = false;
    QString m_formulaOplatyDodat;
    QString m_formulaZnizkaAkwizyc;
    QString m_formulaZnizkaPodstaw;
    QString m_formulaZnizkaSprzedaz;
    int m_iloscOsi = 0;
    int m_ilWagon = 1;
    IntfPtr<IFRQ_ListaUwag_Dane> m_listaBledow;
    Currency m_masaRazem;
    std::unique_ptr<TParserTaryfowy> m_parser;
    TDate m_podstawaObliczenData;
    QString m_podstawaObliczenTekst;
    int m_pozycja = 0;
    bool m_przeliczWszystkie = false;
    bool m_przesylkaCalopocLiczWagon = false;
    int m_przewoznikId = 0;
    Currency m_stVAT;
    IntfPtr<IFRQ_UmowyObliczenia> m_umowy;
    Currency m_utiBrutto;
    int m_utiIlosc = 0;
    int m_utiKod = 0;
    double m_wagonDlugosc = 0;
    TWaluta m_waluta = wlPLN;
    TWynikiSprzedazDokladnosc m_wynikiSprzedazDokl = wsd4Miejsca;
    IntfPtr<IFRQ_TaryfaObsluga> m_taryfaObsluga;
    QString m_dokumentNazwaPliku;
    QString m_dokumentURL;
    std::unique_ptr<TPrzewozyRodzajeColl> m_przewozyRodzaje;
    std::unique_ptr<TStringList> m_przewozyKategorie;
    std::unique_ptr<TStringList> m_kodyUTI;
    TPmCategoryLogger *m_logger = nullptr;
    Currency m_sprzedazNaToneNaleznoscUzyt;
    Currency m_sprzedazNaTonePrzewozneUzyt;
    TWyniki m_wyniki;
    std::unique_ptr<TStawki> m_stawki;
    QString m_taryfaUstawieniaPlik;
    // The contract's discount the tariff is calculated again with.
    QString m_znizkaUmowna;
    // The corrections the edition's code added (not stored in the settings file).
    QList<QPointer<TKorektaEdycjiItem>> m_korektyPredefiniowane;
};
