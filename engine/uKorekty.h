#pragma once

#include "Core/PmClasses.h"
#include "Rtl/DateTime.h"
#include "Rtl/Lists.h"
#include "Rtl/PublishedProperties.h"
#include "Rtl/Variant.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Declarative corrections of an edition: rules with a validity period,
// conditions over the fields of a position's record, and modifications done
// by executor objects chosen by class name.

class DataSet;
class TCalcul;
class TPmCategoryLogger;
class TPmExpressionEvaluator;

namespace Korekty {
Q_NAMESPACE

// When a calculation correction runs: before the calculation, when a row
// property was set, after the tariff charge, after the calculation.
enum TKorektyObliczenZdarzenia {
    kozPrzedObliczeniami = 0x1,
    kozZmianaDanych = 0x2,
    kozPoOblTaryfowych = 0x4,
    kozPoObliczeniach = 0x8
};
Q_ENUM_NS(TKorektyObliczenZdarzenia)
Q_DECLARE_FLAGS(TKorektyObliczenZdarzeniaSet, TKorektyObliczenZdarzenia)
Q_FLAG_NS(TKorektyObliczenZdarzeniaSet)

enum TWarunkiOperatory { woOR, woAND };
Q_ENUM_NS(TWarunkiOperatory)

// mwkBrak: the executor runs only when the correction's conditions hold;
// mwkGlobalnaILokalna: it always runs and acts when those and its own
// condition hold; mwkLokalna: it always runs and decides by its own alone.
enum TModyfikacjaWarunkiKontrola { mwkBrak, mwkGlobalnaILokalna, mwkLokalna };
Q_ENUM_NS(TModyfikacjaWarunkiKontrola)

} // namespace Korekty

Q_DECLARE_OPERATORS_FOR_FLAGS(Korekty::TKorektyObliczenZdarzeniaSet)

using Korekty::TKorektyObliczenZdarzenia;
using Korekty::TKorektyObliczenZdarzeniaSet;
using Korekty::TModyfikacjaWarunkiKontrola;
using Korekty::TWarunkiOperatory;
using enum Korekty::TKorektyObliczenZdarzenia;
using enum Korekty::TWarunkiOperatory;
using enum Korekty::TModyfikacjaWarunkiKontrola;

// The name of an event as logged ("kozZmianaDanych" ...).
QString ZdarzenieNazwa(TKorektyObliczenZdarzenia AZdarzenie);

// What one run of corrections works on: the working date, the dataset whose
// current record is the position, the names of the fields changed so far
// (executors append to the caller's list), whether that list is ignored,
// and the event.
struct TKorektaDane
{
    TDate Data;
    DataSet *Dane = nullptr;
    QStringList &PolaZmienione;
    bool IgnorujPolaZmienione = false;
    TKorektyObliczenZdarzenia Zdarzenie = kozZmianaDanych;
};

// An expression over the fields of a dataset's current record, compiled on
// first use against the dataset of that run and again when the text or the
// dataset changes.
class TKorektaWyrazenie
{
public:
    TKorektaWyrazenie();
    ~TKorektaWyrazenie();
    TKorektaWyrazenie(const TKorektaWyrazenie &) = delete;
    TKorektaWyrazenie &operator=(const TKorektaWyrazenie &) = delete;

    const QString &Tekst() const { return m_tekst; }
    // A different text discards the compiled form.
    void SetTekst(const QString &value);
    bool Pusty() const { return m_tekst.trimmed().isEmpty(); }

    // The value on the dataset's current record; the expression engine's
    // errors pass on.
    Variant Wartosc(DataSet *ADane);
    // The value as a condition: no value (Null) is False; a value that is no
    // truth value raises the conversion error.
    bool Spelniony(DataSet *ADane);

private:
    QString m_tekst;
    std::unique_ptr<TPmExpressionEvaluator> m_evaluator;
};

// The validity of a correction, condition or modification.
class TKorektaElement : public TPersistent
{
    Q_OBJECT
    Q_PROPERTY(bool Aktywny READ Aktywny WRITE SetAktywny)
    PM_DEFAULT(Aktywny, "True")
    Q_PROPERTY(TDate ObowiazujeOd READ ObowiazujeOd WRITE SetObowiazujeOd)
    Q_PROPERTY(TDate ObowiazujeDo READ ObowiazujeDo WRITE SetObowiazujeDo)
    Q_PROPERTY(QString Opis READ Opis WRITE SetOpis)

public:
    // Called with the previous and the new date.
    using TDataZmiana = std::function<void(TDate APoprzednia, TDate ANowa)>;

    Q_INVOKABLE explicit TKorektaElement(QObject *owner = nullptr);

    bool Aktywny() const { return m_aktywny; }
    void SetAktywny(bool value) { m_aktywny = value; }
    TDate ObowiazujeOd() const { return m_obowiazujeOd; }
    void SetObowiazujeOd(TDate value);
    TDate ObowiazujeDo() const { return m_obowiazujeDo; }
    void SetObowiazujeDo(TDate value);
    const QString &Opis() const { return m_opis; }
    void SetOpis(const QString &value) { m_opis = value; }

    void SetOnObowiazujeOdZmiana(const TDataZmiana &handler) { m_onObowiazujeOdZmiana = handler; }
    void SetOnObowiazujeDoZmiana(const TDataZmiana &handler) { m_onObowiazujeDoZmiana = handler; }
    TPmCategoryLogger *Logger() const { return m_logger; }
    void SetLogger(TPmCategoryLogger *value) { m_logger = value; }

    // Opis, then " (od: <start> do: <end>)" with each date shown only when
    // it limits the period.
    QString Tekst() const;
    // In force always, described as AOpis.
    void InitAlways(const QString &AOpis);
    // Active and AData within the period, both limits included.
    bool Wykonaj(TDate AData) const;

    void Assign(const TPersistent *source) override;

private:
    bool m_aktywny = true;
    TDate m_obowiazujeOd;
    TDate m_obowiazujeDo;
    QString m_opis;
    TDataZmiana m_onObowiazujeOdZmiana;
    TDataZmiana m_onObowiazujeDoZmiana;
    TPmCategoryLogger *m_logger = nullptr;
};

// An item with a validity element. Created in a correction collection, it
// starts with the collection's dates and logger.
class TKorektaElementItem : public TCollectionItem
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TKorektaElementItem(QObject *collection = nullptr);
    ~TKorektaElementItem() override;

    TKorektaElement *Element() const { return m_element; }
    // Copies the values.
    void SetElement(TKorektaElement *value);
    TPmCategoryLogger *Logger() const { return m_logger; }
    // Hands the logger to the item and its parts.
    virtual void UstawLogger(TPmCategoryLogger *ALogger);

    // The element's text, or the default display name when it is empty.
    QString DisplayName() const override;
    // From another item with validity: its element and every published
    // property both classes have.
    void Assign(const TPersistent *source) override;

private:
    TKorektaElement *m_element;
    TPmCategoryLogger *m_logger = nullptr;
};

// An owned collection of items with validity: carries the dates of the
// correction it belongs to and hands them and its logger to new items.
class TKorektaElementsCollection : public TPmCollectionBase
{
    Q_OBJECT

public:
    TKorektaElementsCollection(QObject *owner, const QMetaObject *itemClass);

    TDate ObowiazujeOd() const { return m_obowiazujeOd; }
    TDate ObowiazujeDo() const { return m_obowiazujeDo; }
    // The items that kept the collection's previous date take the new one.
    void SetObowiazujeOd(TDate value);
    void SetObowiazujeDo(TDate value);
    TPmCategoryLogger *Logger() const { return m_logger; }
    void UstawLogger(TPmCategoryLogger *ALogger);

    TKorektaElementItem *Element(int AIndex) const { return static_cast<TKorektaElementItem *>(Items(AIndex)); }

private:
    TDate m_obowiazujeOd;
    TDate m_obowiazujeDo;
    TPmCategoryLogger *m_logger = nullptr;
};

// One condition: a Boolean expression over the fields of the position.
class TWarunek : public TKorektaElementItem
{
    Q_OBJECT
    Q_PROPERTY(TKorektaElement *Element READ Element WRITE SetElement)
    Q_PROPERTY(QString Wyrazenie READ Wyrazenie WRITE SetWyrazenie)

public:
    Q_INVOKABLE explicit TWarunek(QObject *collection = nullptr);

    const QString &Wyrazenie() const { return m_wyrazenie.Tekst(); }
    void SetWyrazenie(const QString &value) { m_wyrazenie.SetTekst(value); }

    // False for an empty expression; otherwise its value on the current record.
    bool Zgodny(const TKorektaDane &ADane);


private:
    TKorektaWyrazenie m_wyrazenie;
};

class TWarunkiColl : public TKorektaElementsCollection
{
    Q_OBJECT

public:
    explicit TWarunkiColl(QObject *owner);

    TWarunek *Items(int AIndex) const { return static_cast<TWarunek *>(TCollection::Items(AIndex)); }
    TWarunek *Add() { return static_cast<TWarunek *>(TCollection::Add()); }

    // woOR: the first condition in force that holds decides, no condition at
    // all holds too. woAND: conditions out of force are passed over, one in
    // force that fails decides, and at least one must have held.
    bool Zgodne(const TKorektaDane &ADane, TWarunkiOperatory AOperator);
};

class TModyfikacjaItem;

// The base of every executor of a modification.
class TModyfikacjaWykonawca : public TPmPersistent
{
    Q_OBJECT

public:
    explicit TModyfikacjaWykonawca(QObject *owner = nullptr);
    ~TModyfikacjaWykonawca() override;

    // An executor of the class with its defaults set (UstawDomyslne).
    static std::unique_ptr<TModyfikacjaWykonawca> Utworz(const QMetaObject *AKlasa);

    TModyfikacjaItem *Owner() const { return m_owner; }
    void SetOwner(TModyfikacjaItem *value) { m_owner = value; }
    QObject *GetOwner() const override;
    // The edition the modification belongs to.
    TCalcul *Taryfa() const { return m_taryfa; }
    void SetTaryfa(TCalcul *value) { m_taryfa = value; }
    // The running result of the correction's conditions.
    bool WarunkiWynik() const { return m_warunkiWynik; }
    void SetWarunkiWynik(bool value) { m_warunkiWynik = value; }
    // The correction's condition result when its modifications began.
    bool WarunkiKorektora() const { return m_warunkiKorektora; }
    void SetWarunkiKorektora(bool value) { m_warunkiKorektora = value; }
    // The executor's own condition; descendants publish it.
    const QString &Warunek() const { return m_warunek.Tekst(); }
    void SetWarunek(const QString &value) { m_warunek.SetTekst(value); }
    TModyfikacjaWarunkiKontrola WarunkiKontrola() const { return m_warunkiKontrola; }
    void SetWarunkiKontrola(TModyfikacjaWarunkiKontrola value) { m_warunkiKontrola = value; }
    TPmCategoryLogger *Logger() const { return m_logger; }
    void SetLogger(TPmCategoryLogger *value) { m_logger = value; }

    // True without a condition; otherwise its value on the current record.
    bool WarunekSpelniony(DataSet *ADataSet);

    // The executor's defaults, set once it is created.
    virtual void UstawDomyslne() {}
    virtual void Wykonaj(TKorektaDane &ADane) = 0;

    // Writes the value into the field of the current record only when it
    // differs from the stored one, and then adds the field's name to the
    // changed fields. True when it wrote.
    static bool UstawWartoscPola(TKorektaDane &ADane, const QString &APole, const Variant &AWartosc);

private:
    TKorektaWyrazenie m_warunek;
    TModyfikacjaItem *m_owner = nullptr;
    TCalcul *m_taryfa = nullptr;
    bool m_warunkiWynik = false;
    TModyfikacjaWarunkiKontrola m_warunkiKontrola = mwkBrak;
    TPmCategoryLogger *m_logger = nullptr;
    bool m_warunkiKorektora = false;
};

// The executor classes that a modification may name, as entries "ClassName"
// or "ClassName=Display name". Filled by the executors' start-up
// registration; nullptr outside the registration's life.
TStringList *WykonawcyKlasy();
// An executor class for creation by name and among those the list offers;
// undone by WykonawcaWyrejestruj.
void WykonawcaRejestruj(const QMetaObject *AKlasa);
void WykonawcaWyrejestruj(const QMetaObject *AKlasa);
// The class a list of class names offers under the name (a "pkg::" part
// names no package here): EClassNotFound with AKomunikat (%1 the name) for a
// name the list does not hold; the package manager's errors for a listed
// name of no registered class of the family ABaza.
const QMetaObject *KlasaZListy(const TStringList *AKlasy, const QString &AClassName, const QMetaObject *ABaza,
                               const QString &AKomunikat);
// The class the executor list names (KlasaZListy over WykonawcyKlasy).
const QMetaObject *WykonawcaKlasa(const QString &AClassName);
// Start-up: registers the classes of a correction's parts for creation by
// name, creates the empty list and offers it for the executor of a
// modification (the Wykonawca property named by WykonawcaClassName).
// Shut-down: undoes it all.
void KorektyRejestruj();
void KorektyWyrejestruj();

// One modification: its executor, chosen by class name, and its validity.
class TModyfikacjaItem : public TKorektaElementItem
{
    Q_OBJECT
    Q_PROPERTY(QString WykonawcaClassName READ WykonawcaClassName WRITE SetWykonawcaClassName)
    Q_PROPERTY(TModyfikacjaWykonawca *Wykonawca READ Wykonawca WRITE SetWykonawca)
    Q_PROPERTY(TKorektaElement *Element READ Element WRITE SetElement)

public:
    Q_INVOKABLE explicit TModyfikacjaItem(QObject *collection = nullptr);
    ~TModyfikacjaItem() override;

    // The class name of the executor, empty without one.
    QString WykonawcaClassName() const;
    // Replaces the executor by a new one of the named class (WykonawcaKlasa).
    void SetWykonawcaClassName(const QString &value);
    TModyfikacjaWykonawca *Wykonawca() const { return m_wykonawca.get(); }
    // Takes the object's class and copies its values into an executor of
    // the item's own; nullptr frees the executor.
    void SetWykonawca(TModyfikacjaWykonawca *value);
    // Adopts the executor created by the caller.
    void UstawWykonawce(std::unique_ptr<TModyfikacjaWykonawca> AWykonawca);

    void UstawLogger(TPmCategoryLogger *ALogger) override;

    // Runs the executor with the correction's condition result and the
    // running result, which the executor may change.
    void Wykonaj(TKorektaDane &ADane, bool AWarunekKorektora, bool &AWarunkiWynik);


private:
    void ZamienWykonawce(const QMetaObject *AKlasa);
    TCalcul *TaryfaWlasciciel() const;

    std::unique_ptr<TModyfikacjaWykonawca> m_wykonawca;
};

class TModyfikacjaColl : public TKorektaElementsCollection
{
    Q_OBJECT

public:
    explicit TModyfikacjaColl(QObject *owner);

    TModyfikacjaItem *Items(int AIndex) const { return static_cast<TModyfikacjaItem *>(TCollection::Items(AIndex)); }
    TModyfikacjaItem *Add() { return static_cast<TModyfikacjaItem *>(TCollection::Add()); }

    // The modifications in order; each sees the running result as the
    // earlier ones left it.
    void Wykonaj(TKorektaDane &ADane, bool &AWarunkiWynik);
};

// One correction run while the user edits a position.
class TKorektaEdycjiItem : public TKorektaElementItem
{
    Q_OBJECT
    Q_PROPERTY(TKorektaElement *Element READ Element WRITE SetElement)
    Q_PROPERTY(TModyfikacjaColl *Modyfikacje READ Modyfikacje WRITE SetModyfikacje)
    Q_PROPERTY(TModyfikacjaColl *ModyfikacjePrzeciwne READ ModyfikacjePrzeciwne WRITE SetModyfikacjePrzeciwne)
    PM_STORED(ModyfikacjePrzeciwne, ModyfikacjePrzeciwneStored)
    Q_PROPERTY(TStringList *PolaZmienione READ PolaZmienione WRITE SetPolaZmienione)
    Q_PROPERTY(bool PolaZmienioneWarunki READ PolaZmienioneWarunki WRITE SetPolaZmienioneWarunki)
    PM_DEFAULT(PolaZmienioneWarunki, "False")
    Q_PROPERTY(bool PominGdyPoprzedniaWprowadzona READ PominGdyPoprzedniaWprowadzona WRITE SetPominGdyPoprzedniaWprowadzona)
    PM_DEFAULT(PominGdyPoprzedniaWprowadzona, "False")
    Q_PROPERTY(TWarunkiColl *Warunki READ Warunki WRITE SetWarunki)
    Q_PROPERTY(bool WarunkiKontrolaWewn READ WarunkiKontrolaWewn WRITE SetWarunkiKontrolaWewn)
    PM_DEFAULT(WarunkiKontrolaWewn, "True")
    Q_PROPERTY(Korekty::TWarunkiOperatory WarunkiOperator READ WarunkiOperator WRITE SetWarunkiOperator)
    PM_DEFAULT(WarunkiOperator, "woOR")

public:
    Q_INVOKABLE explicit TKorektaEdycjiItem(QObject *collection = nullptr);
    ~TKorektaEdycjiItem() override;

    TModyfikacjaColl *Modyfikacje() const { return m_modyfikacje; }
    // The three collections copy the given items; nullptr empties them.
    void SetModyfikacje(TModyfikacjaColl *value) { KopiujKolekcje(m_modyfikacje, value); }
    TModyfikacjaColl *ModyfikacjePrzeciwne() const { return m_modyfikacjePrzeciwne; }
    void SetModyfikacjePrzeciwne(TModyfikacjaColl *value) { KopiujKolekcje(m_modyfikacjePrzeciwne, value); }
    Q_INVOKABLE bool ModyfikacjePrzeciwneStored() const { return m_modyfikacjePrzeciwne->Count() > 0; }
    TStringList *PolaZmienione() const { return m_polaZmienione; }
    // Copies the names; nullptr clears them.
    void SetPolaZmienione(TStringList *value);
    bool PolaZmienioneWarunki() const { return m_polaZmienioneWarunki; }
    void SetPolaZmienioneWarunki(bool value) { m_polaZmienioneWarunki = value; }
    bool PominGdyPoprzedniaWprowadzona() const { return m_pominGdyPoprzedniaWprowadzona; }
    void SetPominGdyPoprzedniaWprowadzona(bool value) { m_pominGdyPoprzedniaWprowadzona = value; }
    TWarunkiColl *Warunki() const { return m_warunki; }
    void SetWarunki(TWarunkiColl *value) { KopiujKolekcje(m_warunki, value); }
    bool WarunkiKontrolaWewn() const { return m_warunkiKontrolaWewn; }
    void SetWarunkiKontrolaWewn(bool value) { m_warunkiKontrolaWewn = value; }
    TWarunkiOperatory WarunkiOperator() const { return m_warunkiOperator; }
    void SetWarunkiOperator(TWarunkiOperatory value) { m_warunkiOperator = value; }

    void UstawLogger(TPmCategoryLogger *ALogger) override;

    // Runs the correction: the modifications when its conditions hold (or
    // always with WarunkiKontrolaWewn), else the opposite ones. Its result
    // is the running result after the modifications; False when it is out
    // of force, filtered out by the changed fields, or ran the opposite ones.
    virtual bool Wykonaj(TKorektaDane &ADane);


private:
    static void KopiujKolekcje(TCollection *ADocelowa, const TCollection *AZrodlo);
    bool PolaZmienioneZgodne(const TKorektaDane &ADane) const;
    void ObowiazujeOdZmiana(TDate ANowa);
    void ObowiazujeDoZmiana(TDate ANowa);

    TModyfikacjaColl *m_modyfikacje;
    TModyfikacjaColl *m_modyfikacjePrzeciwne;
    TStringList *m_polaZmienione;
    bool m_polaZmienioneWarunki = false;
    bool m_pominGdyPoprzedniaWprowadzona = false;
    TWarunkiColl *m_warunki;
    bool m_warunkiKontrolaWewn = true;
    TWarunkiOperatory m_warunkiOperator = woOR;
};

// One correction run by the calculation at the events it names.
class TKorektaObliczenItem : public TKorektaEdycjiItem
{
    Q_OBJECT
    Q_PROPERTY(Korekty::TKorektyObliczenZdarzeniaSet Zdarzenia READ Zdarzenia WRITE SetZdarzenia)
    PM_DEFAULT(Zdarzenia, "kozZmianaDanych")

public:
    Q_INVOKABLE explicit TKorektaObliczenItem(QObject *collection = nullptr);

    TKorektyObliczenZdarzeniaSet Zdarzenia() const { return m_zdarzenia; }
    void SetZdarzenia(TKorektyObliczenZdarzeniaSet value) { m_zdarzenia = value; }

    // False, without running, for an event it does not name.
    bool Wykonaj(TKorektaDane &ADane) override;


private:
    TKorektyObliczenZdarzeniaSet m_zdarzenia = kozZmianaDanych;
};

// Corrections run in order. An item flagged PominGdyPoprzedniaWprowadzona
// is passed over while the last correction that ran held.
class TCustomKorektyCollection : public TPmCollectionBase
{
    Q_OBJECT

public:
    TCustomKorektyCollection(QObject *owner, const QMetaObject *itemClass);

    TPmCategoryLogger *Logger() const { return m_logger; }
    void UstawLogger(TPmCategoryLogger *ALogger);

    TKorektaEdycjiItem *Korekta(int AIndex) const { return static_cast<TKorektaEdycjiItem *>(Items(AIndex)); }

    void Wykonaj(TKorektaDane &ADane);

private:
    TPmCategoryLogger *m_logger = nullptr;
};

class TKorektyEdycjiColl : public TCustomKorektyCollection
{
    Q_OBJECT

public:
    explicit TKorektyEdycjiColl(QObject *owner);

    TKorektaEdycjiItem *Items(int AIndex) const { return Korekta(AIndex); }
    TKorektaEdycjiItem *Add() { return static_cast<TKorektaEdycjiItem *>(TCollection::Add()); }
};

class TKorektyObliczenColl : public TCustomKorektyCollection
{
    Q_OBJECT

public:
    explicit TKorektyObliczenColl(QObject *owner);

    TKorektaObliczenItem *Items(int AIndex) const { return static_cast<TKorektaObliczenItem *>(Korekta(AIndex)); }
    TKorektaObliczenItem *Add() { return static_cast<TKorektaObliczenItem *>(TCollection::Add()); }
};
