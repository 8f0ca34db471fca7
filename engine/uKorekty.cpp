/*
 * Implements corrections: rule items with a validity period, conditions evaluated as expressions
 * over a dataset's current record, and modifications carried out by executor objects chosen by
 * class name. An edit correction checks its period, then optionally the changed fields, then its
 * conditions. If the conditions hold it runs its modifications; otherwise it runs its opposite
 * modifications. Collections run their items in order and pass along whether the previous item
 * applied. Period dates cascade from a collection to the items still holding its old date, and
 * from an item to its three inner collections. KorektyRejestruj creates the executor class list,
 * so it must run before any executor is registered.
 */
#include "engine/uKorekty.h"

#include "engine/EngineLog.h"
#include "engine/EngineTexts.h"
#include "engine/uOblicz.h"

#include "Core/PmDxCustomClassProperty.h"
#include "Core/PmPackageManager.h"
#include "Data/PmADUtils.h"
#include "Rtl/ClassRegistry.h"
#include "Db/DataSet.h"
#include "Db/Field.h"
#include "Rtl/Exceptions.h"
#include "Rtl/SysUtils.h"

#include <QMetaEnum>

namespace {

// Returns the logger of whichever of the two collection kinds holds an item, or nullptr for any
// other owner.
TPmCategoryLogger *LoggerKolekcji(QObject *ACollection)
{
    if (const auto *elementy = qobject_cast<TKorektaElementsCollection *>(ACollection))
        return elementy->Logger();
    if (const auto *korekty = qobject_cast<TCustomKorektyCollection *>(ACollection))
        return korekty->Logger();
    return nullptr;
}

// Names of the registered executor classes. It is null outside the KorektyRejestruj to
// KorektyWyrejestruj window, and both functions use it as their already-done check.
std::unique_ptr<TStringList> g_wykonawcyKlasy;

} // namespace

QString ZdarzenieNazwa(TKorektyObliczenZdarzenia AZdarzenie)
{
    // Gives the enum key of the event; a value with no key gives an empty string.
    return QString::fromLatin1(QMetaEnum::fromType<TKorektyObliczenZdarzenia>().valueToKey(AZdarzenie));
}

// TKorektaWyrazenie

TKorektaWyrazenie::TKorektaWyrazenie() = default;
TKorektaWyrazenie::~TKorektaWyrazenie() = default;

void TKorektaWyrazenie::SetTekst(const QString &value)
{
    if (value == m_tekst)
        return;
    m_tekst = value;
    // A new text drops the built evaluator, so the next Wartosc builds one from the new text;
    // setting the same text keeps the evaluator.
    m_evaluator.reset();
}

Variant TKorektaWyrazenie::Wartosc(DataSet *ADane)
{
    // The evaluator is bound to one dataset; when asked about another dataset it is rebuilt for
    // that one.
    if (m_evaluator && m_evaluator->DataSource()->GetDataSet() != ADane)
        m_evaluator.reset();
    ExpressionEvaluatorEnsure(m_evaluator, ADane, m_tekst, {});
    return m_evaluator->Evaluate();
}

bool TKorektaWyrazenie::Spelniony(DataSet *ADane)
{
    const Variant wynik = Wartosc(ADane);
    // An empty or null result counts as not fulfilled rather than being converted to a boolean.
    return !wynik.IsEmptyOrNull() && wynik.ToBool();
}

// TKorektaElement

TKorektaElement::TKorektaElement(QObject *)
    : m_obowiazujeDo(OpenEndDate())
{
}

void TKorektaElement::SetObowiazujeOd(TDate value)
{
    if (value == m_obowiazujeOd)
        return;
    const TDate poprzednia = m_obowiazujeOd;
    m_obowiazujeOd = value;
    // The callback gets the old and the new date and runs only on a real change.
    // TKorektaEdycjiItem uses it to pass the date down to its collections.
    if (m_onObowiazujeOdZmiana)
        m_onObowiazujeOdZmiana(poprzednia, value);
}

void TKorektaElement::SetObowiazujeDo(TDate value)
{
    if (value == m_obowiazujeDo)
        return;
    const TDate poprzednia = m_obowiazujeDo;
    m_obowiazujeDo = value;
    if (m_onObowiazujeDoZmiana)
        m_onObowiazujeDoZmiana(poprzednia, value);
}

QString TKorektaElement::Tekst() const
{
    QString okres;
    // A date value of 0 or less is taken as no start, and a year of 4000 or later as no end. A
    // period open at both ends therefore shows only the description.
    if (m_obowiazujeOd.Value > 0)
        okres = QStringLiteral("od: ") + DateToStr(m_obowiazujeOd);
    if (m_obowiazujeDo.ToDate().year() < 4000)
        okres += QStringLiteral(" do: ") + DateToStr(m_obowiazujeDo);
    return okres.isEmpty() ? m_opis : m_opis + QStringLiteral(" (%1)").arg(okres);
}

void TKorektaElement::InitAlways(const QString &AOpis)
{
    // Resets the period through the setters, so the change callbacks fire and any inner
    // collections follow.
    SetObowiazujeOd(TDate());
    SetObowiazujeDo(OpenEndDate());
    m_opis = AOpis;
}

// Checks the active flag, then the start, then the end, with both bounds inclusive. Each failure
// is logged as a warning giving its own reason.
bool TKorektaElement::Wykonaj(TDate AData) const
{
    if (!m_aktywny) {
        LogOstrzezenie(m_logger, EngineTexts::SKorektaNieaktywny);
        return false;
    }
    if (AData < m_obowiazujeOd) {
        LogOstrzezenie(m_logger, EngineTexts::SKorektaPrzedOkresem);
        return false;
    }
    if (AData > m_obowiazujeDo) {
        LogOstrzezenie(m_logger, EngineTexts::SKorektaPoOkresie);
        return false;
    }
    LogWiadomosc(m_logger, EngineTexts::SKorektaWOkresie);
    return true;
}

void TKorektaElement::Assign(const TPersistent *source)
{
    // Another element is copied property by property; anything else goes to the base Assign.
    if (qobject_cast<const TKorektaElement *>(source))
        AssignProperties(source, this);
    else
        TPersistent::Assign(source);
}

// TKorektaElementItem

TKorektaElementItem::TKorektaElementItem(QObject *collection)
    : TCollectionItem(collection), m_element(new TKorektaElement)
{
    // A new item starts with the period of the collection it is created in. Because of this, a
    // later date change on the collection treats the item as following the collection.
    if (const auto *elementy = qobject_cast<TKorektaElementsCollection *>(collection)) {
        m_element->SetObowiazujeOd(elementy->ObowiazujeOd());
        m_element->SetObowiazujeDo(elementy->ObowiazujeDo());
    }
    m_logger = LoggerKolekcji(collection);
    m_element->SetLogger(m_logger);
}

// The item owns m_element from construction until here.
TKorektaElementItem::~TKorektaElementItem()
{
    delete m_element;
}

void TKorektaElementItem::SetElement(TKorektaElement *value)
{
    // The given element's values are copied into the owned element, which is kept; a null value
    // changes nothing.
    if (value)
        m_element->Assign(value);
}

void TKorektaElementItem::UstawLogger(TPmCategoryLogger *ALogger)
{
    m_logger = ALogger;
    m_element->SetLogger(ALogger);
}

QString TKorektaElementItem::DisplayName() const
{
    const QString tekst = m_element->Tekst();
    // Falls back to the base name when the element has neither a description nor a period.
    return tekst.isEmpty() ? TCollectionItem::DisplayName() : tekst;
}

void TKorektaElementItem::Assign(const TPersistent *source)
{
    const auto *item = qobject_cast<const TKorektaElementItem *>(source);
    if (!item) {
        TCollectionItem::Assign(source);
        return;
    }
    SetElement(item->Element());
    AssignProperties(source, this);
}

// TKorektaElementsCollection

TKorektaElementsCollection::TKorektaElementsCollection(QObject *owner, const QMetaObject *itemClass)
    : TPmCollectionBase(owner, itemClass, &TKorektaElementItem::staticMetaObject), m_obowiazujeDo(OpenEndDate())
{
}

void TKorektaElementsCollection::SetObowiazujeOd(TDate value)
{
    // Only items whose start still equals the collection's old start are moved, so an item given
    // its own date keeps it. Example: with the collection and two items at A and a third item at
    // B, setting C moves the two A items to C while the B item stays.
    for (int i = 0; i < Count(); ++i) {
        if (Element(i)->Element()->ObowiazujeOd() == m_obowiazujeOd)
            Element(i)->Element()->SetObowiazujeOd(value);
    }
    m_obowiazujeOd = value;
}

void TKorektaElementsCollection::SetObowiazujeDo(TDate value)
{
    // As with the start, items that have their own end date keep it.
    for (int i = 0; i < Count(); ++i) {
        if (Element(i)->Element()->ObowiazujeDo() == m_obowiazujeDo)
            Element(i)->Element()->SetObowiazujeDo(value);
    }
    m_obowiazujeDo = value;
}

void TKorektaElementsCollection::UstawLogger(TPmCategoryLogger *ALogger)
{
    m_logger = ALogger;
    // Every item gets the new logger, and item overrides pass it on to their own parts.
    for (int i = 0; i < Count(); ++i)
        Element(i)->UstawLogger(ALogger);
}

// TWarunek

TWarunek::TWarunek(QObject *collection)
    : TKorektaElementItem(collection)
{
}

bool TWarunek::Zgodny(const TKorektaDane &ADane)
{
    // An empty expression makes the condition fail rather than pass.
    if (m_wyrazenie.Pusty()) {
        LogWiadomosc(Logger(), EngineTexts::SKorektaWyrazeniePuste);
        return false;
    }
    LogWiadomosc(Logger(), [this] { return EngineTexts::SKorektaWyrazenie.arg(Wyrazenie()); });
    const bool wynik = m_wyrazenie.Spelniony(ADane.Dane);
    LogWiadomosc(Logger(), [wynik] { return EngineTexts::SKorektaWynikWarunku.arg(BoolToStr(wynik)); });
    return wynik;
}

// TWarunkiColl

TWarunkiColl::TWarunkiColl(QObject *owner)
    : TKorektaElementsCollection(owner, &TWarunek::staticMetaObject)
{
}

bool TWarunkiColl::Zgodne(const TKorektaDane &ADane, TWarunkiOperatory AOperator)
{
    bool wynik = false;
    // OR: an empty collection is true. Otherwise items are tried until one is both in its period
    // and fulfilled; items out of period count as false.
    if (AOperator == woOR) {
        LogWiadomosc(Logger(), EngineTexts::SKorektaOperatorOR);
        wynik = Count() == 0;
        for (int i = 0; i < Count() && !wynik; ++i)
            wynik = Items(i)->Element()->Wykonaj(ADane.Data) && Items(i)->Zgodny(ADane);
    } else {
        LogWiadomosc(Logger(), EngineTexts::SKorektaOperatorAND);
        // AND: items out of period are skipped, and the first unfulfilled item stops the loop with
        // false.
        for (int i = 0; i < Count(); ++i) {
            if (!Items(i)->Element()->Wykonaj(ADane.Data))
                continue;
            wynik = Items(i)->Zgodny(ADane);
            if (!wynik) {
                LogWiadomosc(Logger(), EngineTexts::SKorektaWarunekNiespelniony);
                break;
            }
        }
    }
    LogWiadomosc(Logger(), wynik ? EngineTexts::SKorektaWarunkiZgodne : EngineTexts::SKorektaWarunkiNiezgodne);
    return wynik;
}

// TModyfikacjaWykonawca

TModyfikacjaWykonawca::TModyfikacjaWykonawca(QObject *owner)
    : TPmPersistent(owner)
{
}

TModyfikacjaWykonawca::~TModyfikacjaWykonawca() = default;

// Creates the object by class through the package manager and applies the class's defaults before
// handing ownership to the caller.
std::unique_ptr<TModyfikacjaWykonawca> TModyfikacjaWykonawca::Utworz(const QMetaObject *AKlasa)
{
    std::unique_ptr<TModyfikacjaWykonawca> wykonawca(
        static_cast<TModyfikacjaWykonawca *>(TPmPackageManager::CreateObject(AKlasa)));
    wykonawca->UstawDomyslne();
    return wykonawca;
}

QObject *TModyfikacjaWykonawca::GetOwner() const
{
    return m_owner;
}

bool TModyfikacjaWykonawca::WarunekSpelniony(DataSet *ADataSet)
{
    // No condition text means the executor always applies; the log scope is opened only when there
    // is a condition.
    if (m_warunek.Tekst().isEmpty())
        return true;
    const TLogMetoda metoda(m_logger, QStringLiteral("WarunekSpelniony"));
    LogWiadomosc(m_logger, [this] { return EngineTexts::SKorektaWyrazenieWarunku.arg(Warunek()); });
    const bool wynik = m_warunek.Spelniony(ADataSet);
    LogWiadomosc(m_logger, [wynik] { return EngineTexts::SKorektaWynikWarunku.arg(BoolToStr(wynik)); });
    return wynik;
}

bool TModyfikacjaWykonawca::UstawWartoscPola(TKorektaDane &ADane, const QString &APole, const Variant &AWartosc)
{
    Field *pole = ADane.Dane->FieldByName(APole);
    // An equal value is neither written nor recorded, so PolaZmienione lists only fields that
    // really changed, which PolaZmienioneZgodne later checks. The result tells the caller which
    // case happened.
    if (pole->Value() == AWartosc)
        return false;
    pole->SetValue(AWartosc);
    ADane.PolaZmienione.append(APole);
    return true;
}

// The executor classes

TStringList *WykonawcyKlasy()
{
    return g_wykonawcyKlasy.get();
}

void WykonawcaRejestruj(const QMetaObject *AKlasa)
{
    // KorektyRejestruj must have run already: the list is created there, and WykonawcyKlasy
    // returns null before that.
    RegisterClass(AKlasa);
    WykonawcyKlasy()->Add(QString::fromLatin1(AKlasa->className()));
}

void WykonawcaWyrejestruj(const QMetaObject *AKlasa)
{
    TStringList *wykonawcy = WykonawcyKlasy();
    // Still unregisters the class after KorektyWyrejestruj has dropped the list.
    if (const int pozycja = wykonawcy ? wykonawcy->IndexOf(QString::fromLatin1(AKlasa->className())) : -1; pozycja >= 0)
        wykonawcy->Delete(pozycja);
    UnregisterClass(AKlasa);
}

const QMetaObject *KlasaZListy(const TStringList *AKlasy, const QString &AClassName, const QMetaObject *ABaza,
                               const QString &AKomunikat)
{
    // A package part ("pkg::TFoo") names no package here: every class is the program's.
    const int pakiet = AClassName.lastIndexOf(QStringLiteral("::"));
    const QString nazwa = pakiet < 0 ? AClassName : AClassName.mid(pakiet + 2);
    // The name must be in the list, either as a plain entry or as the name of a name=value entry.
    // An empty name, a missing list or an unknown class raises EClassNotFound, with AKomunikat
    // filled with the full name given.
    if (nazwa.isEmpty() || !AKlasy || (AKlasy->IndexOfName(nazwa) < 0 && AKlasy->IndexOf(nazwa) < 0))
        throw EClassNotFound(AKomunikat.arg(AClassName));
    return TPmPackageManager::FindClass(nazwa, ABaza);
}

const QMetaObject *WykonawcaKlasa(const QString &AClassName)
{
    return KlasaZListy(g_wykonawcyKlasy.get(), AClassName, &TModyfikacjaWykonawca::staticMetaObject,
                       EngineTexts::SKorektaNieznanyWykonawca);
}

// The classes a settings file names for the parts of a correction.
const QList<const QMetaObject *> &KlasyKorekt()
{
    static const QList<const QMetaObject *> klasy = {
        &TKorektaElement::staticMetaObject, &TWarunek::staticMetaObject, &TModyfikacjaItem::staticMetaObject,
        &TKorektaEdycjiItem::staticMetaObject, &TKorektaObliczenItem::staticMetaObject};
    return klasy;
}

void KorektyRejestruj()
{
    // A second call does nothing; the list's existence marks registration as done.
    if (g_wykonawcyKlasy)
        return;
    for (const QMetaObject *klasa : KlasyKorekt())
        RegisterClass(klasa);
    g_wykonawcyKlasy = std::make_unique<TStringList>();
    // The list is handed to the property editor registration for WykonawcaClassName, which keeps
    // referring to it.
    RegisterSelectedClassPropertyEditor(&TModyfikacjaItem::staticMetaObject, QStringLiteral("WykonawcaClassName"),
                                        QStringLiteral("Wykonawca"), {}, g_wykonawcyKlasy.get(),
                                        &TModyfikacjaWykonawca::staticMetaObject);
}

void KorektyWyrejestruj()
{
    if (!g_wykonawcyKlasy)
        return;
    // The editor registration refers to the list, so it is removed before the list is freed.
    UnregisterSelectedClassPropertyEditor(g_wykonawcyKlasy.get());
    g_wykonawcyKlasy.reset();
    for (const QMetaObject *klasa : KlasyKorekt())
        UnregisterClass(klasa);
}

// TModyfikacjaItem

TModyfikacjaItem::TModyfikacjaItem(QObject *collection)
    : TKorektaElementItem(collection)
{
}

TModyfikacjaItem::~TModyfikacjaItem() = default;

QString TModyfikacjaItem::WykonawcaClassName() const
{
    return m_wykonawca ? m_wykonawca->ClassName() : QString();
}

void TModyfikacjaItem::SetWykonawcaClassName(const QString &value)
{
    // An unknown name throws before the current executor is replaced, so a failed set keeps the
    // old executor.
    ZamienWykonawce(WykonawcaKlasa(value));
}

void TModyfikacjaItem::SetWykonawca(TModyfikacjaWykonawca *value)
{
    // Null removes the executor, and the same object is ignored. For a different class, a new
    // executor of that class is created first and then the values are copied, so the item always
    // holds its own copy.
    if (!value) {
        m_wykonawca.reset();
        return;
    }
    if (value == m_wykonawca.get())
        return;
    if (!m_wykonawca || m_wykonawca->metaObject() != value->metaObject())
        ZamienWykonawce(WykonawcaKlasa(value->ClassName()));
    m_wykonawca->Assign(value);
}

void TModyfikacjaItem::ZamienWykonawce(const QMetaObject *AKlasa)
{
    UstawWykonawce(TModyfikacjaWykonawca::Utworz(AKlasa));
}

void TModyfikacjaItem::UstawWykonawce(std::unique_ptr<TModyfikacjaWykonawca> AWykonawca)
{
    // The item takes ownership. A new executor gets the item's logger, the item as its owner, and
    // the tariff found above the item.
    m_wykonawca = std::move(AWykonawca);
    if (!m_wykonawca)
        return;
    m_wykonawca->SetLogger(Logger());
    m_wykonawca->SetOwner(this);
    m_wykonawca->SetTaryfa(TaryfaWlasciciel());
}

TCalcul *TModyfikacjaItem::TaryfaWlasciciel() const
{
    // Walks up through the owners of persistent objects until a TCalcul is found. Returns nullptr
    // if the chain ends, or if it reaches a non-persistent object first.
    for (QObject *wlasciciel = GetOwner(); wlasciciel;) {
        if (auto *taryfa = qobject_cast<TCalcul *>(wlasciciel))
            return taryfa;
        const auto *persistent = qobject_cast<TPersistent *>(wlasciciel);
        wlasciciel = persistent ? persistent->GetOwner() : nullptr;
    }
    return nullptr;
}

void TModyfikacjaItem::UstawLogger(TPmCategoryLogger *ALogger)
{
    TKorektaElementItem::UstawLogger(ALogger);
    if (m_wykonawca)
        m_wykonawca->SetLogger(ALogger);
}

void TModyfikacjaItem::Wykonaj(TKorektaDane &ADane, bool AWarunekKorektora, bool &AWarunkiWynik)
{
    // Nothing runs outside the item's period or without an executor.
    if (!Element()->Wykonaj(ADane.Data) || !m_wykonawca)
        return;
    const TModyfikacjaWarunkiKontrola kontrola = m_wykonawca->WarunkiKontrola();
    // An executor with no control (mwkBrak) runs only when the conditions held. Other executors
    // run anyway, and the outcome they leave is passed back through AWarunkiWynik to the following
    // items.
    if (!AWarunkiWynik && kontrola == mwkBrak)
        return;
    if (kontrola != mwkBrak)
        LogWiadomosc(Logger(), EngineTexts::SKorektaKontrolaWykonawcy);
    m_wykonawca->SetWarunkiKorektora(AWarunekKorektora);
    m_wykonawca->SetWarunkiWynik(AWarunkiWynik);
    m_wykonawca->Wykonaj(ADane);
    AWarunkiWynik = m_wykonawca->WarunkiWynik();
}

// TModyfikacjaColl

TModyfikacjaColl::TModyfikacjaColl(QObject *owner)
    : TKorektaElementsCollection(owner, &TModyfikacjaItem::staticMetaObject)
{
}

void TModyfikacjaColl::Wykonaj(TKorektaDane &ADane, bool &AWarunkiWynik)
{
    // Each item gets the collection's starting outcome as AWarunekKorektora, while AWarunkiWynik
    // carries any change made by earlier items. Example: if the conditions held and the first
    // executor sets the outcome to false, the second sees korektora true and wynik false.
    const bool warunekKorektora = AWarunkiWynik;
    for (int i = 0; i < Count(); ++i)
        Items(i)->Wykonaj(ADane, warunekKorektora, AWarunkiWynik);
}

// TKorektaEdycjiItem

TKorektaEdycjiItem::TKorektaEdycjiItem(QObject *collection)
    : TKorektaElementItem(collection), m_modyfikacje(new TModyfikacjaColl(this)),
      m_modyfikacjePrzeciwne(new TModyfikacjaColl(this)), m_polaZmienione(new TStringList),
      m_warunki(new TWarunkiColl(this))
{
    // The inner collections start with the item's period and logger.
    for (TKorektaElementsCollection *kolekcja : {static_cast<TKorektaElementsCollection *>(m_modyfikacje),
                                                 static_cast<TKorektaElementsCollection *>(m_modyfikacjePrzeciwne),
                                                 static_cast<TKorektaElementsCollection *>(m_warunki)}) {
        kolekcja->SetObowiazujeOd(Element()->ObowiazujeOd());
        kolekcja->SetObowiazujeDo(Element()->ObowiazujeDo());
        kolekcja->UstawLogger(Logger());
    }
    // Later changes to the item's period are passed on to all three inner collections.
    Element()->SetOnObowiazujeOdZmiana([this](TDate, TDate ANowa) { ObowiazujeOdZmiana(ANowa); });
    Element()->SetOnObowiazujeDoZmiana([this](TDate, TDate ANowa) { ObowiazujeDoZmiana(ANowa); });
}

// The inner objects are owned through raw pointers and deleted in reverse order of creation.
TKorektaEdycjiItem::~TKorektaEdycjiItem()
{
    delete m_warunki;
    delete m_polaZmienione;
    delete m_modyfikacjePrzeciwne;
    delete m_modyfikacje;
}

void TKorektaEdycjiItem::ObowiazujeOdZmiana(TDate ANowa)
{
    m_modyfikacje->SetObowiazujeOd(ANowa);
    m_modyfikacjePrzeciwne->SetObowiazujeOd(ANowa);
    m_warunki->SetObowiazujeOd(ANowa);
}

void TKorektaEdycjiItem::ObowiazujeDoZmiana(TDate ANowa)
{
    m_modyfikacje->SetObowiazujeDo(ANowa);
    m_modyfikacjePrzeciwne->SetObowiazujeDo(ANowa);
    m_warunki->SetObowiazujeDo(ANowa);
}

void TKorektaEdycjiItem::KopiujKolekcje(TCollection *ADocelowa, const TCollection *AZrodlo)
{
    // A null source empties the target instead of leaving it unchanged.
    if (AZrodlo)
        ADocelowa->Assign(AZrodlo);
    else
        ADocelowa->Clear();
}

void TKorektaEdycjiItem::SetPolaZmienione(TStringList *value)
{
    if (value)
        m_polaZmienione->Assign(value);
    else
        m_polaZmienione->Clear();
}

void TKorektaEdycjiItem::UstawLogger(TPmCategoryLogger *ALogger)
{
    TKorektaElementItem::UstawLogger(ALogger);
    m_modyfikacje->UstawLogger(ALogger);
    m_modyfikacjePrzeciwne->UstawLogger(ALogger);
    m_warunki->UstawLogger(ALogger);
}

bool TKorektaEdycjiItem::PolaZmienioneZgodne(const TKorektaDane &ADane) const
{
    // The changed-field filter is off when m_polaZmienioneWarunki is set, when the caller asks to
    // ignore it, or when no fields are listed. Otherwise one listed field among the changed ones,
    // compared without case, is enough.
    if (m_polaZmienioneWarunki || ADane.IgnorujPolaZmienione || m_polaZmienione->Count() == 0)
        return true;
    for (int i = 0; i < m_polaZmienione->Count(); ++i) {
        if (ADane.PolaZmienione.contains(m_polaZmienione->Strings(i), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool TKorektaEdycjiItem::Wykonaj(TKorektaDane &ADane)
{
    if (!Element()->Wykonaj(ADane.Data))
        return false;
    if (!PolaZmienioneZgodne(ADane)) {
        LogWiadomosc(Logger(), EngineTexts::SKorektaPominietoPola);
        return false;
    }
    // Conditions true: the modifications run and the result is whatever they leave. Conditions
    // false with internal control (m_warunkiKontrolaWewn): the modifications still run and their
    // executors decide. Otherwise the opposite modifications run with a true outcome, and the item
    // reports false.
    bool wynik = m_warunki->Zgodne(ADane, m_warunkiOperator);
    if (wynik || m_warunkiKontrolaWewn) {
        if (!wynik)
            LogWiadomosc(Logger(), EngineTexts::SKorektaModyfikacjeWewnetrzne);
        m_modyfikacje->Wykonaj(ADane, wynik);
        return wynik;
    }
    LogWiadomosc(Logger(), EngineTexts::SKorektaModyfikacjePrzeciwne);
    bool przeciwny = true;
    m_modyfikacjePrzeciwne->Wykonaj(ADane, przeciwny);
    // A false result here lets a following item marked PominGdyPoprzedniaWprowadzona run.
    return false;
}

// TKorektaObliczenItem

TKorektaObliczenItem::TKorektaObliczenItem(QObject *collection)
    : TKorektaEdycjiItem(collection)
{
}

bool TKorektaObliczenItem::Wykonaj(TKorektaDane &ADane)
{
    // Computation corrections run only for events in their flag set, and this check comes before
    // the period and the conditions.
    if (!m_zdarzenia.testFlag(ADane.Zdarzenie)) {
        LogOstrzezenie(Logger(),
                       [&ADane] { return EngineTexts::SKorektaPominietoZdarzenie.arg(ZdarzenieNazwa(ADane.Zdarzenie)); });
        return false;
    }
    return TKorektaEdycjiItem::Wykonaj(ADane);
}

// TCustomKorektyCollection

TCustomKorektyCollection::TCustomKorektyCollection(QObject *owner, const QMetaObject *itemClass)
    : TPmCollectionBase(owner, itemClass, &TKorektaEdycjiItem::staticMetaObject)
{
}

void TCustomKorektyCollection::UstawLogger(TPmCategoryLogger *ALogger)
{
    m_logger = ALogger;
    for (int i = 0; i < Count(); ++i)
        Korekta(i)->UstawLogger(ALogger);
}

void TCustomKorektyCollection::Wykonaj(TKorektaDane &ADane)
{
    // poprzednia holds the result of the last item that ran, and a skipped item leaves it
    // unchanged. So after one applied item, a whole run of items marked
    // PominGdyPoprzedniaWprowadzona is skipped.
    bool poprzednia = false;
    for (int i = 0; i < Count(); ++i) {
        TKorektaEdycjiItem *korekta = Korekta(i);
        if (poprzednia && korekta->PominGdyPoprzedniaWprowadzona())
            continue;
        // Each item's run is logged as a method scope named by the item's description.
        const TLogMetoda metoda(m_logger, korekta->Element()->Opis());
        poprzednia = korekta->Wykonaj(ADane);
    }
}

// TKorektyEdycjiColl, TKorektyObliczenColl

TKorektyEdycjiColl::TKorektyEdycjiColl(QObject *owner)
    : TCustomKorektyCollection(owner, &TKorektaEdycjiItem::staticMetaObject)
{
}

TKorektyObliczenColl::TKorektyObliczenColl(QObject *owner)
    : TCustomKorektyCollection(owner, &TKorektaObliczenItem::staticMetaObject)
{
}
