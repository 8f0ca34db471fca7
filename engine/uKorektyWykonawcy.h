#pragma once

#include "engine/uKorekty.h"
#include "engine/uObliczeniaIntf.h"
#include "engine/uUwagi.h"

#include "Core/PmClasses.h"
#include "Rtl/Collections.h"
#include "Rtl/Lists.h"
#include "Rtl/PublishedProperties.h"
#include "Rtl/Variant.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>

// The executors that perform the modifications of corrections, and the
// remark handlers that the remarks they generate carry. Both are chosen by
// class name from the lists filled at start-up.

class DataSet;
class TCalcul;
class TCustomWykonawcaGeneratorUwag;

namespace KorektyWykonawcy {
Q_NAMESPACE

// The sound a signal executor plays: the sound alias it names, or one of
// the system's sounds.
enum TWykonawcaSygnalRodzaj { wsrAlias, wsrExclamation, wsrQuestion, wsrAsteriks, wsrHand };
Q_ENUM_NS(TWykonawcaSygnalRodzaj)

} // namespace KorektyWykonawcy

using KorektyWykonawcy::TWykonawcaSygnalRodzaj;
using enum KorektyWykonawcy::TWykonawcaSygnalRodzaj;

// ---------------------------------------------------------------- remark handlers

// The action of a generated remark, run when the user activates the remark.
// It lives by its references: those of its generator and of the remarks
// that carry it. It reaches the edition, the correction and the position's
// edit record through the generator that created it, and does nothing once
// that generator is gone.
class TCustomUwagaObsluga : public TPmInterfacedPersistent, public IFRQ_UwagiObsluga
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_UwagiObsluga)

public:
    explicit TCustomUwagaObsluga(QObject *owner = nullptr);
    ~TCustomUwagaObsluga() override;

    TCustomWykonawcaGeneratorUwag *GeneratorUwagi() const;
    void SetGeneratorUwagi(TCustomWykonawcaGeneratorUwag *value);

protected:
    // The generator's edition; nullptr without one.
    TCalcul *Taryfa() const;
    // The correction that holds the generator; nullptr without one.
    TKorektaEdycjiItem *Korekta() const;
    // Changes the position's edit record between Edit and Post; when the
    // change raises, the edit is cancelled and the exception passed on.
    void RekordEdytuj(const std::function<void(DataSet *ARekord)> &AZmiana);

private:
    QPointer<QObject> m_generatorUwagi;
    // The application's edit record, resolved on first use.
    IntfPtr<IFRQ_DaneObliczeniaEdycja> m_daneEdycja;
};

// Rewrites the conditions of the executors of its generator's correction
// by the Name=Value lines of Mapowanie, then has every position recalculated.
class TUwagaObslugaWarunekWymien : public TCustomUwagaObsluga
{
    Q_OBJECT
    Q_PROPERTY(TStringList *Mapowanie READ Mapowanie WRITE SetMapowanie)
    Q_PROPERTY(bool WymianaCzesciWarunku READ WymianaCzesciWarunku WRITE SetWymianaCzesciWarunku)
    PM_DEFAULT(WymianaCzesciWarunku, "False")

public:
    Q_INVOKABLE explicit TUwagaObslugaWarunekWymien(QObject *owner = nullptr);

    TStringList *Mapowanie() const { return m_mapowanie.get(); }
    // Copies the lines; nullptr clears them.
    void SetMapowanie(TStringList *value) { StringsAssignOrClear(m_mapowanie.get(), value); }
    bool WymianaCzesciWarunku() const { return m_wymianaCzesciWarunku; }
    void SetWymianaCzesciWarunku(bool value) { m_wymianaCzesciWarunku = value; }

    // With WymianaCzesciWarunku each line replaces the first word of the
    // condition as it was (words end at "(", ")" and blanks) that equals its
    // name, without case; what one line put in is never matched by another.
    // Without it a condition that is as a whole a line's name becomes the
    // line's value.
    QString WarunekWymien(const QString &AWarunek) const;
    void Wykonaj() override;

private:
    std::unique_ptr<TStringList> m_mapowanie;
    bool m_wymianaCzesciWarunku = false;
};

// One field value that TUwagaObslugaUstawWartosciPol sets.
class TUwagaObslugaWartoscPolaItem : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString NazwaPola READ NazwaPola WRITE SetNazwaPola)
    Q_PROPERTY(Variant Wartosc READ Wartosc WRITE SetWartosc)

public:
    Q_INVOKABLE explicit TUwagaObslugaWartoscPolaItem(QObject *collection = nullptr) : TCollectionItem(collection) {}

    const QString &NazwaPola() const { return m_nazwaPola; }
    void SetNazwaPola(const QString &value) { m_nazwaPola = value; }
    const Variant &Wartosc() const { return m_wartosc; }
    void SetWartosc(const Variant &value) { m_wartosc = value; }

    // "NazwaPola=>Wartosc".
    QString DisplayName() const override;
    void Assign(const TPersistent *source) override;

private:
    QString m_nazwaPola;
    Variant m_wartosc;
};

class TUwagaObslugaWartosciPolColl : public TPmCollectionGeneric<TUwagaObslugaWartoscPolaItem>
{
    Q_OBJECT

public:
    explicit TUwagaObslugaWartosciPolColl(QObject *owner) : TPmCollectionGeneric(owner) {}
};

// Sets fields of the position's edit record, then has every position
// recalculated.
class TUwagaObslugaUstawWartosciPol : public TCustomUwagaObsluga
{
    Q_OBJECT
    Q_PROPERTY(TUwagaObslugaWartosciPolColl *Wartosci READ Wartosci WRITE SetWartosci)

public:
    Q_INVOKABLE explicit TUwagaObslugaUstawWartosciPol(QObject *owner = nullptr);

    TUwagaObslugaWartosciPolColl *Wartosci() const { return m_wartosci.get(); }
    // Copies the items.
    void SetWartosci(TUwagaObslugaWartosciPolColl *value);

    // A text value goes in through the field's text conversion, any other
    // value as it is. Nothing without items.
    void Wykonaj() override;

private:
    std::unique_ptr<TUwagaObslugaWartosciPolColl> m_wartosci;
};

// Puts Wartosc into a formula of the position's edit record as the
// automatic part remembered in PoleWartosci (empty: removes it).
class TUwagaObslugaKorektorZnizek : public TCustomUwagaObsluga
{
    Q_OBJECT
    Q_PROPERTY(QString PoleWartosci READ PoleWartosci WRITE SetPoleWartosci)
    Q_PROPERTY(ObliczeniaIntf::TZnizkiRodzaje Rodzaj READ Rodzaj WRITE SetRodzaj)
    Q_PROPERTY(QString Wartosc READ Wartosc WRITE SetWartosc)

public:
    Q_INVOKABLE explicit TUwagaObslugaKorektorZnizek(QObject *owner = nullptr);

    const QString &PoleWartosci() const { return m_poleWartosci; }
    void SetPoleWartosci(const QString &value) { m_poleWartosci = value; }
    TZnizkiRodzaje Rodzaj() const { return m_rodzaj; }
    void SetRodzaj(TZnizkiRodzaje value) { m_rodzaj = value; }
    const QString &Wartosc() const { return m_wartosc; }
    void SetWartosc(const QString &value) { m_wartosc = value; }

    void Wykonaj() override;

private:
    QString m_poleWartosci;
    TZnizkiRodzaje m_rodzaj = zrTaryfowa;
    QString m_wartosc;
    IntfPtr<IFRQ_KorektorZnizek> m_korektor;
};

// ---------------------------------------------------------------- executors

// The discount logic of the discount executors: an automatic part of the
// formula of kind Rodzaj, remembered in the field PoleWartosci. They start
// deciding by their own condition (mwkLokalna).
class TCustomWykonawcaKorektorZnizek : public TModyfikacjaWykonawca
{
    Q_OBJECT

public:
    explicit TCustomWykonawcaKorektorZnizek(QObject *owner = nullptr);

    const QString &PoleWartosci() const { return m_poleWartosci; }
    void SetPoleWartosci(const QString &value) { m_poleWartosci = value; }
    TZnizkiRodzaje Rodzaj() const { return m_rodzaj; }
    void SetRodzaj(TZnizkiRodzaje value) { m_rodzaj = value; }
    const QString &Wartosc() const { return m_wartosc; }
    void SetWartosc(const QString &value) { m_wartosc = value; }

protected:
    // Puts AWyrazenie into the formula as the automatic part (an empty one
    // removes it); when the record changed, the formula field and
    // PoleWartosci join the changed fields.
    void ZnizkaWstaw(TKorektaDane &ADane, const QString &AWyrazenie);
    // When its own condition holds: Wartosc while the correction's running
    // result holds, else the part removed.
    void ZnizkaWgWyniku(TKorektaDane &ADane);

private:
    IntfPtr<IFRQ_KorektorZnizek> m_korektor;
    QString m_poleWartosci;
    TZnizkiRodzaje m_rodzaj = zrTaryfowa;
    QString m_wartosc;
};

class TWykonawcaKorektorZnizek : public TCustomWykonawcaKorektorZnizek
{
    Q_OBJECT
    Q_PROPERTY(QString PoleWartosci READ PoleWartosci WRITE SetPoleWartosci)
    Q_PROPERTY(ObliczeniaIntf::TZnizkiRodzaje Rodzaj READ Rodzaj WRITE SetRodzaj)
    Q_PROPERTY(QString Wartosc READ Wartosc WRITE SetWartosc)
    Q_PROPERTY(QString Warunek READ Warunek WRITE SetWarunek)

public:
    Q_INVOKABLE explicit TWykonawcaKorektorZnizek(QObject *owner = nullptr);

    void Wykonaj(TKorektaDane &ADane) override;
};

// Writes Wartosc into the field PoleWartosci when it differs.
class TWykonawcaKorektorDanych : public TModyfikacjaWykonawca
{
    Q_OBJECT
    Q_PROPERTY(QString PoleWartosci READ PoleWartosci WRITE SetPoleWartosci)
    Q_PROPERTY(Variant Wartosc READ Wartosc WRITE SetWartosc)
    Q_PROPERTY(QString Warunek READ Warunek WRITE SetWarunek)

public:
    Q_INVOKABLE explicit TWykonawcaKorektorDanych(QObject *owner = nullptr);

    const QString &PoleWartosci() const { return m_poleWartosci; }
    void SetPoleWartosci(const QString &value) { m_poleWartosci = value; }
    const Variant &Wartosc() const { return m_wartosc; }
    void SetWartosc(const Variant &value) { m_wartosc = value; }

    void Wykonaj(TKorektaDane &ADane) override;

private:
    QString m_poleWartosci;
    Variant m_wartosc;
};

// Gives "KodUTI" the edition's first unit code when the kind of carriage
// requires a code the edition does not know.
class TWykonawcaKorektorKoduUTI : public TModyfikacjaWykonawca
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TWykonawcaKorektorKoduUTI(QObject *owner = nullptr);

    void Wykonaj(TKorektaDane &ADane) override;
};

// Keeps "RodzajPrzewozuSymbol" the edition's symbol of "RodzajPrzewozu" (of
// the kind that replaces a withdrawn one); a kind the edition lacks keeps
// its symbol unless it is the changed field.
class TWykonawcaKorektorSymboluRodzajuPrzewozu : public TModyfikacjaWykonawca
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TWykonawcaKorektorSymboluRodzajuPrzewozu(QObject *owner = nullptr);

    void Wykonaj(TKorektaDane &ADane) override;
};

// Writes the value of an expression over the record into the field
// PoleWartosci, without counting the field as changed.
class TWykonawcaEvaluator : public TModyfikacjaWykonawca
{
    Q_OBJECT
    Q_PROPERTY(QString Warunek READ Warunek WRITE SetWarunek)
    Q_PROPERTY(QString PoleWartosci READ PoleWartosci WRITE SetPoleWartosci)
    Q_PROPERTY(QString Wyrazenie READ Wyrazenie WRITE SetWyrazenie)

public:
    Q_INVOKABLE explicit TWykonawcaEvaluator(QObject *owner = nullptr);

    const QString &PoleWartosci() const { return m_poleWartosci; }
    void SetPoleWartosci(const QString &value) { m_poleWartosci = value; }
    const QString &Wyrazenie() const { return m_wyrazenie.Tekst(); }
    void SetWyrazenie(const QString &value) { m_wyrazenie.SetTekst(value); }

    void Wykonaj(TKorektaDane &ADane) override;

private:
    QString m_poleWartosci;
    TKorektaWyrazenie m_wyrazenie;
};

// Puts the edition's whole-train discount for the position's mass into the
// formula, whatever the correction's result.
class TWykonawcaKorektorZnizekCalopoc : public TCustomWykonawcaKorektorZnizek
{
    Q_OBJECT
    Q_PROPERTY(QString PoleWartosci READ PoleWartosci WRITE SetPoleWartosci)
    Q_PROPERTY(ObliczeniaIntf::TZnizkiRodzaje Rodzaj READ Rodzaj WRITE SetRodzaj)

public:
    Q_INVOKABLE explicit TWykonawcaKorektorZnizekCalopoc(QObject *owner = nullptr);

    void Wykonaj(TKorektaDane &ADane) override;

    // The mass in whole tonnes (halves to the even one): the position's
    // "RazemMasa", or, when it is counted by wagons, the sum of "RazemMasa"
    // over the positions of its kind counted by wagons.
    static int MasaCalopoc(DataSet *ADane);
};

// Puts the contract's discount ("UmowaZnizka") into the tariff formula.
class TWykonawcaKorektorZnizekUmownych : public TCustomWykonawcaKorektorZnizek
{
    Q_OBJECT
    Q_PROPERTY(QString PoleWartosci READ PoleWartosci WRITE SetPoleWartosci)
    Q_PROPERTY(QString PoleWartosciZnizki READ PoleWartosciZnizki WRITE SetPoleWartosciZnizki)
    Q_PROPERTY(QString Warunek READ Warunek WRITE SetWarunek)

public:
    Q_INVOKABLE explicit TWykonawcaKorektorZnizekUmownych(QObject *owner = nullptr);

    const QString &PoleWartosciZnizki() const { return m_poleWartosciZnizki; }
    void SetPoleWartosciZnizki(const QString &value) { m_poleWartosciZnizki = value; }

    // Nothing while PoleWartosciZnizki is empty.
    void Wykonaj(TKorektaDane &ADane) override;

private:
    QString m_poleWartosciZnizki;
};

// Generates a remark of the position, with a handler of a class chosen from
// the handler list (ObslugaClassName, empty for none).
class TCustomWykonawcaGeneratorUwag : public TModyfikacjaWykonawca
{
    Q_OBJECT
    Q_PROPERTY(QString ObslugaClassName READ ObslugaClassName WRITE SetObslugaClassName)
    PM_HIDDEN(ObslugaClassName)
    Q_PROPERTY(TCustomUwagaObsluga *Obsluga READ Obsluga WRITE SetObsluga)
    Q_PROPERTY(bool RozwinMakra READ RozwinMakra WRITE SetRozwinMakra)
    PM_DEFAULT(RozwinMakra, "True")

public:
    explicit TCustomWykonawcaGeneratorUwag(QObject *owner = nullptr);
    ~TCustomWykonawcaGeneratorUwag() override;

    QString ObslugaClassName() const;
    // A new handler of the class the handler list names (EClassNotFound for
    // another name); empty: no handler.
    void SetObslugaClassName(const QString &value);
    TCustomUwagaObsluga *Obsluga() const { return m_obsluga; }
    // A handler of the object's class with its values; nullptr: none.
    void SetObsluga(TCustomUwagaObsluga *value);
    bool RozwinMakra() const { return m_rozwinMakra; }
    void SetRozwinMakra(bool value) { m_rozwinMakra = value; }
    const QString &Kod() const { return m_kod; }
    void SetKod(const QString &value) { m_kod = value; }
    TUwagiTypy Typ() const { return m_typ; }
    void SetTyp(TUwagiTypy value) { m_typ = value; }
    bool Wyrozniona() const { return m_wyrozniona; }
    void SetWyrozniona(bool value) { m_wyrozniona = value; }

    // The text with every "[expression]" replaced by the expression's value
    // on the current record; "[]" is dropped, and from a "[" that is never
    // closed on the text stays as it is.
    virtual QString TrescRozwin(DataSet *ADane);
    // The text as it is set.
    virtual QString TrescPobierz() const = 0;

    // When its own condition holds (and, with mwkGlobalnaILokalna, the
    // correction's): the remark with Kod of the current position is updated,
    // or a new one appended. Nothing without the edition's remarks store.
    void Wykonaj(TKorektaDane &ADane) override;

private:
    void ObslugaUtworz(const QMetaObject *AKlasa);

    bool m_rozwinMakra = true;
    QString m_kod;
    TUwagiTypy m_typ = utPodpowiedz;
    bool m_wyrozniona = false;
    TCustomUwagaObsluga *m_obsluga = nullptr;
    IntfPtr<IFRQ_UwagiObsluga> m_obslugaIntf;
    // The bracketed expressions, compiled on first use.
    std::map<QString, std::unique_ptr<TKorektaWyrazenie>> m_wyrazenia;
};

class TWykonawcaGeneratorUwag : public TCustomWykonawcaGeneratorUwag
{
    Q_OBJECT
    Q_PROPERTY(QString Tresc READ Tresc WRITE SetTresc)
    Q_PROPERTY(QString Kod READ Kod WRITE SetKod)
    Q_PROPERTY(Uwagi::TUwagiTypy Typ READ Typ WRITE SetTyp)
    PM_DEFAULT(Typ, "utPodpowiedz")
    Q_PROPERTY(bool Wyrozniona READ Wyrozniona WRITE SetWyrozniona)
    PM_DEFAULT(Wyrozniona, "False")
    Q_PROPERTY(QString Warunek READ Warunek WRITE SetWarunek)
    Q_PROPERTY(Korekty::TModyfikacjaWarunkiKontrola WarunkiKontrola READ WarunkiKontrola WRITE SetWarunkiKontrola)
    PM_DEFAULT(WarunkiKontrola, "mwkBrak")

public:
    Q_INVOKABLE explicit TWykonawcaGeneratorUwag(QObject *owner = nullptr);

    const QString &Tresc() const { return m_tresc; }
    void SetTresc(const QString &value) { m_tresc = value; }

    QString TrescPobierz() const override { return m_tresc; }

private:
    QString m_tresc;
};

// A remark of several lines.
class TWykonawcaGeneratorUwagWieleLinii : public TCustomWykonawcaGeneratorUwag
{
    Q_OBJECT
    Q_PROPERTY(TStringList *Tresc READ Tresc WRITE SetTresc)
    Q_PROPERTY(QString Kod READ Kod WRITE SetKod)
    Q_PROPERTY(Uwagi::TUwagiTypy Typ READ Typ WRITE SetTyp)
    PM_DEFAULT(Typ, "utPodpowiedz")
    Q_PROPERTY(bool Wyrozniona READ Wyrozniona WRITE SetWyrozniona)
    PM_DEFAULT(Wyrozniona, "False")
    Q_PROPERTY(QString Warunek READ Warunek WRITE SetWarunek)

public:
    Q_INVOKABLE explicit TWykonawcaGeneratorUwagWieleLinii(QObject *owner = nullptr);

    TStringList *Tresc() const { return m_tresc.get(); }
    // Copies the lines; nullptr clears them.
    void SetTresc(TStringList *value) { StringsAssignOrClear(m_tresc.get(), value); }

    // The lines joined by line breaks.
    QString TrescPobierz() const override;

private:
    std::unique_ptr<TStringList> m_tresc;
};

// Has the edition's owner recalculate every position (Wszystkie) or the
// current one.
class TWykonawcaPrzeliczeniePozycji : public TModyfikacjaWykonawca
{
    Q_OBJECT
    Q_PROPERTY(bool Wszystkie READ Wszystkie WRITE SetWszystkie)
    PM_DEFAULT(Wszystkie, "True")

public:
    Q_INVOKABLE explicit TWykonawcaPrzeliczeniePozycji(QObject *owner = nullptr);

    bool Wszystkie() const { return m_wszystkie; }
    void SetWszystkie(bool value) { m_wszystkie = value; }

    void Wykonaj(TKorektaDane &ADane) override;

private:
    bool m_wszystkie = true;
};

// Makes the correction's running result Wartosc when its own condition holds.
class TWykonawcaUstawiaczWarunku : public TModyfikacjaWykonawca
{
    Q_OBJECT
    Q_PROPERTY(bool Wartosc READ Wartosc WRITE SetWartosc)
    PM_DEFAULT(Wartosc, "False")
    Q_PROPERTY(QString Warunek READ Warunek WRITE SetWarunek)
    Q_PROPERTY(Korekty::TModyfikacjaWarunkiKontrola WarunkiKontrola READ WarunkiKontrola WRITE SetWarunkiKontrola)
    PM_DEFAULT(WarunkiKontrola, "mwkBrak")

public:
    Q_INVOKABLE explicit TWykonawcaUstawiaczWarunku(QObject *owner = nullptr);

    bool Wartosc() const { return m_wartosc; }
    void SetWartosc(bool value) { m_wartosc = value; }

    void Wykonaj(TKorektaDane &ADane) override;

private:
    bool m_wartosc = false;
};

// Makes the correction's running result the value of its own condition.
class TWykonawcaUstawiaczWarunkuWyrazenia : public TModyfikacjaWykonawca
{
    Q_OBJECT
    Q_PROPERTY(QString Warunek READ Warunek WRITE SetWarunek)
    Q_PROPERTY(Korekty::TModyfikacjaWarunkiKontrola WarunkiKontrola READ WarunkiKontrola WRITE SetWarunkiKontrola)
    PM_DEFAULT(WarunkiKontrola, "mwkBrak")

public:
    Q_INVOKABLE explicit TWykonawcaUstawiaczWarunkuWyrazenia(QObject *owner = nullptr);

    void Wykonaj(TKorektaDane &ADane) override;
};

// Plays a sound when its own condition holds.
class TWykonawcaSygnal : public TModyfikacjaWykonawca
{
    Q_OBJECT
    Q_PROPERTY(QString Alias READ Alias WRITE SetAlias)
    Q_PROPERTY(KorektyWykonawcy::TWykonawcaSygnalRodzaj Rodzaj READ Rodzaj WRITE SetRodzaj)
    PM_DEFAULT(Rodzaj, "wsrAlias")
    Q_PROPERTY(QString Warunek READ Warunek WRITE SetWarunek)

public:
    Q_INVOKABLE explicit TWykonawcaSygnal(QObject *owner = nullptr);

    const QString &Alias() const { return m_alias; }
    void SetAlias(const QString &value) { m_alias = value; }
    TWykonawcaSygnalRodzaj Rodzaj() const { return m_rodzaj; }
    void SetRodzaj(TWykonawcaSygnalRodzaj value) { m_rodzaj = value; }

    void Wykonaj(TKorektaDane &ADane) override;

private:
    QString m_alias;
    TWykonawcaSygnalRodzaj m_rodzaj = wsrAlias;
};

// What plays the signals: the application gives the engine one that
// reaches the system's sounds without waiting for them (the alias is
// meaningful for wsrAlias only). Without one signals are silent.
using TSygnalOdtwarzacz = std::function<void(TWykonawcaSygnalRodzaj ARodzaj, const QString &AAlias)>;
void SygnalOdtwarzaczUstaw(const TSygnalOdtwarzacz &AOdtwarzacz);
const TSygnalOdtwarzacz &SygnalOdtwarzacz();

// ---------------------------------------------------------------- registration

// The handler classes a generator may name, as entries "ClassName" or
// "ClassName=Display name"; nullptr outside the registration's life.
TStringList *ObslugiUwagKlasy();
// Start-up (after KorektyRejestruj): registers the executor and handler
// classes for creation by name, appends the executors to the executor list
// and creates the handler list, offered for a generator's Obsluga.
// Shut-down: undoes it all.
void KorektyWykonawcyRejestruj();
void KorektyWykonawcyWyrejestruj();
