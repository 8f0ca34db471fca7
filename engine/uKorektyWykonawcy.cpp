/*
 * Implements the executors that run the modifications of a correction against a position's record,
 * and the handlers carried by the remarks that generators produce. An executor finds its edition
 * through Taryfa(), tests its own condition with WarunekSpelniony, writes fields of ADane.Dane and
 * appends the names of the fields it changed to ADane.PolaZmienione so that later executors can
 * see them. Discount executors and one handler pass their work to a discount corrector resolved
 * from the global container. A remark generator updates or appends a remark in the edition's
 * remarks store and attaches a handler created by class name. That handler later reaches back
 * through its generator to the edition, the correction and the edit record. SetObslugaClassName
 * looks names up in the list that KorektyWykonawcyRejestruj builds, and
 * KorektyWykonawcyWyrejestruj tears it down in reverse order.
 */
#include "engine/uKorektyWykonawcy.h"

#include "engine/EngineTexts.h"
#include "engine/uOblicz.h"

#include "Core/PmContainer.h"
#include "Core/PmDxCustomClassProperty.h"
#include "Core/PmPackageManager.h"
#include "Db/DataSet.h"
#include "Db/ExprDataSet.h"
#include "Db/Expression.h"
#include "Db/Field.h"
#include "Rtl/ClassRegistry.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Names of the position record's fields that the executors read or write by name.
const QString PoleRodzajPrzewozu = QStringLiteral("RodzajPrzewozu");
const QString PoleRodzajPrzewozuSymbol = QStringLiteral("RodzajPrzewozuSymbol");
const QString PoleKodUTI = QStringLiteral("KodUTI");
const QString PoleUmowaZnizka = QStringLiteral("UmowaZnizka");
const QString PolePrzesylkaCalopoc = QStringLiteral("PrzesylkaCalopoc");
const QString PolePrzesylkaCalopocWagonami = QStringLiteral("PrzesylkaCalopocWagonami");
const QString PoleRazemMasa = QStringLiteral("RazemMasa");
const QString PoleOsie = QStringLiteral("Osie");
const QString PoleIlosc = QStringLiteral("Ilosc");

// The handler class list; whether it exists is what tells registration that it has already run, so
// registering and unregistering each act once per pair.
std::unique_ptr<TStringList> g_obslugiUwagKlasy;
// Set by the application; while it is empty, TWykonawcaSygnal plays nothing.
TSygnalOdtwarzacz g_sygnalOdtwarzacz;

// With mwkGlobalnaILokalna an executor acts only when the correction's
// conditions held.
bool KorektaOdrzuca(const TModyfikacjaWykonawca &AWykonawca)
{
    // Any other control mode never rejects here; the caller still checks the executor's own
    // condition separately.
    return AWykonawca.WarunkiKontrola() == mwkGlobalnaILokalna && !AWykonawca.WarunkiKorektora();
}

// The discount corrector of the container, resolved on first use and kept.
IFRQ_KorektorZnizek *Korektor(IntfPtr<IFRQ_KorektorZnizek> &AKorektor)
{
    // The resolved interface stays in the caller's IntfPtr, so each executor or handler resolves
    // its corrector once and keeps its own.
    if (!AKorektor)
        AKorektor = GlobalContainer().Resolve<IFRQ_KorektorZnizek>();
    return AKorektor.get();
}

// The executors in the order the executor list offers them.
const QList<const QMetaObject *> &KlasyWykonawcow()
{
    // A function-local static built on first call; registration and unregistration walk this same
    // list, which keeps the two symmetric.
    static const QList<const QMetaObject *> klasy = {
        &TWykonawcaKorektorZnizek::staticMetaObject,
        &TWykonawcaKorektorDanych::staticMetaObject,
        &TWykonawcaKorektorKoduUTI::staticMetaObject,
        &TWykonawcaKorektorSymboluRodzajuPrzewozu::staticMetaObject,
        &TWykonawcaEvaluator::staticMetaObject,
        &TWykonawcaKorektorZnizekCalopoc::staticMetaObject,
        &TWykonawcaKorektorZnizekUmownych::staticMetaObject,
        &TWykonawcaGeneratorUwag::staticMetaObject,
        &TWykonawcaGeneratorUwagWieleLinii::staticMetaObject,
        &TWykonawcaPrzeliczeniePozycji::staticMetaObject,
        &TWykonawcaUstawiaczWarunku::staticMetaObject,
        &TWykonawcaUstawiaczWarunkuWyrazenia::staticMetaObject,
        &TWykonawcaSygnal::staticMetaObject};
    return klasy;
}

const QList<const QMetaObject *> &KlasyObslug()
{
    // Each of these names is also added to g_obslugiUwagKlasy, in this order.
    static const QList<const QMetaObject *> klasy = {&TUwagaObslugaWarunekWymien::staticMetaObject,
                                                      &TUwagaObslugaUstawWartosciPol::staticMetaObject,
                                                      &TUwagaObslugaKorektorZnizek::staticMetaObject};
    return klasy;
}

QString NazwaKlasy(const QMetaObject *AKlasa)
{
    return QString::fromLatin1(AKlasa->className());
}

bool ZnakKoncaSlowa(QChar AZnak)
{
    // Only parentheses and whitespace end a word, so "a=1 and (b)" splits into "a=1", "and" and
    // "b"; operators written without blanks stay inside a word.
    return AZnak == QLatin1Char('(') || AZnak == QLatin1Char(')') || AZnak.isSpace();
}

// A word of a condition: where it stands in the text and what replaces it.
struct TSlowo
{
    qsizetype Poczatek;
    qsizetype Dlugosc;
    std::optional<QString> Zamiana;
};

// Records the offset and length of each maximal run of non-separator characters, with no
// replacement yet; "(A or B)" gives {1,1}, {3,2} and {6,1}.
std::vector<TSlowo> SlowaWarunku(const QString &AWarunek)
{
    std::vector<TSlowo> slowa;
    // The body advances i itself, either past one separator or past a whole word, so each
    // character is visited once.
    for (qsizetype i = 0; i < AWarunek.size();) {
        if (ZnakKoncaSlowa(AWarunek[i])) {
            ++i;
            continue;
        }
        const qsizetype poczatek = i;
        while (i < AWarunek.size() && !ZnakKoncaSlowa(AWarunek[i]))
            ++i;
        slowa.push_back({poczatek, i - poczatek, std::nullopt});
    }
    return slowa;
}

} // namespace

// ---------------------------------------------------------------- TCustomUwagaObsluga

TCustomUwagaObsluga::TCustomUwagaObsluga(QObject *owner)
    : TPmInterfacedPersistent(owner)
{
}

TCustomUwagaObsluga::~TCustomUwagaObsluga() = default;

TCustomWykonawcaGeneratorUwag *TCustomUwagaObsluga::GeneratorUwagi() const
{
    // m_generatorUwagi is a QPointer and reads nullptr once the generator is destroyed, so every
    // accessor built on this then returns nullptr.
    return qobject_cast<TCustomWykonawcaGeneratorUwag *>(m_generatorUwagi.data());
}

void TCustomUwagaObsluga::SetGeneratorUwagi(TCustomWykonawcaGeneratorUwag *value)
{
    m_generatorUwagi = value;
}

TCalcul *TCustomUwagaObsluga::Taryfa() const
{
    const TCustomWykonawcaGeneratorUwag *generator = GeneratorUwagi();
    return generator ? generator->Taryfa() : nullptr;
}

TKorektaEdycjiItem *TCustomUwagaObsluga::Korekta() const
{
    const TCustomWykonawcaGeneratorUwag *generator = GeneratorUwagi();
    // Climbs the owner chain from the generator; it stops at the first correction item, or when an
    // owner is not a TPersistent and the chain cannot go on.
    for (QObject *wlasciciel = generator ? generator->GetOwner() : nullptr; wlasciciel;) {
        if (auto *korekta = qobject_cast<TKorektaEdycjiItem *>(wlasciciel))
            return korekta;
        const auto *persistent = qobject_cast<TPersistent *>(wlasciciel);
        wlasciciel = persistent ? persistent->GetOwner() : nullptr;
    }
    return nullptr;
}

void TCustomUwagaObsluga::RekordEdytuj(const std::function<void(DataSet *ARekord)> &AZmiana)
{
    // Resolved on first use and kept for later calls.
    if (!m_daneEdycja)
        m_daneEdycja = GlobalContainer().Resolve<IFRQ_DaneObliczeniaEdycja>();
    DataSet *rekord = m_daneEdycja->GetDataSet();
    // Edit, change, then Post; if the change throws, Cancel runs before rethrowing, so the record
    // is not left in edit state.
    rekord->Edit();
    try {
        AZmiana(rekord);
        rekord->Post();
    } catch (...) {
        rekord->Cancel();
        throw;
    }
}

// ---------------------------------------------------------------- TUwagaObslugaWarunekWymien

TUwagaObslugaWarunekWymien::TUwagaObslugaWarunekWymien(QObject *owner)
    : TCustomUwagaObsluga(owner), m_mapowanie(std::make_unique<TStringList>())
{
}

QString TUwagaObslugaWarunekWymien::WarunekWymien(const QString &AWarunek) const
{
    // Whole-condition mode: only the entire condition is looked up as a name, and a condition that
    // matches no name comes back unchanged.
    if (!m_wymianaCzesciWarunku) {
        const int linia = m_mapowanie->IndexOfName(AWarunek);
        return linia < 0 ? AWarunek : m_mapowanie->ValueFromIndex(linia);
    }
    std::vector<TSlowo> slowa = SlowaWarunku(AWarunek);
    // The lines are taken in order, and each looks only at the first word equal to its name. With
    // lines A=X and a=Y and the condition "A or A", the first word becomes X; line a finds that
    // same word already claimed and is skipped, so the second A stays.
    for (int linia = 0; linia < m_mapowanie->Count(); ++linia) {
        const QString nazwa = m_mapowanie->Names(linia);
        const auto slowo = std::find_if(slowa.begin(), slowa.end(), [&](const TSlowo &s) {
            return QStringView(AWarunek).mid(s.Poczatek, s.Dlugosc).compare(nazwa, Qt::CaseInsensitive) == 0;
        });
        if (slowo != slowa.end() && !slowo->Zamiana)
            slowo->Zamiana = m_mapowanie->ValueFromIndex(linia);
    }
    // Words are in ascending order, so dotad only grows. Text between replaced words is copied
    // verbatim: "(A or B)" with A=X gives "(" then "X", and the tail " or B)" is appended at the
    // end.
    QString wynik;
    qsizetype dotad = 0;
    for (const TSlowo &slowo : slowa) {
        if (!slowo.Zamiana)
            continue;
        wynik += AWarunek.mid(dotad, slowo.Poczatek - dotad) + *slowo.Zamiana;
        dotad = slowo.Poczatek + slowo.Dlugosc;
    }
    return wynik + AWarunek.mid(dotad);
}

void TUwagaObslugaWarunekWymien::Wykonaj()
{
    // Rewrites the condition of every executor of the correction, including the generator that
    // owns this handler.
    TKorektaEdycjiItem *korekta = Korekta();
    if (!korekta)
        return;
    TModyfikacjaColl *modyfikacje = korekta->Modyfikacje();
    for (int i = 0; i < modyfikacje->Count(); ++i) {
        if (TModyfikacjaWykonawca *wykonawca = modyfikacje->Items(i)->Wykonawca())
            wykonawca->SetWarunek(WarunekWymien(wykonawca->Warunek()));
    }
    // true asks for every position to be recalculated, as TWykonawcaPrzeliczeniePozycji does when
    // Wszystkie is set.
    if (TCalcul *taryfa = Taryfa())
        taryfa->ZmianaObliczen(true);
}

// ---------------------------------------------------------------- TUwagaObslugaUstawWartosciPol

QString TUwagaObslugaWartoscPolaItem::DisplayName() const
{
    // For example, a field "Ilosc" with the value 3 displays as "Ilosc=>3".
    return QStringLiteral("%1=>%2").arg(m_nazwaPola, VarToStr(m_wartosc));
}

void TUwagaObslugaWartoscPolaItem::Assign(const TPersistent *source)
{
    // An item of the same class has its published properties copied; anything else goes to the
    // base handling.
    if (qobject_cast<const TUwagaObslugaWartoscPolaItem *>(source))
        AssignProperties(source, this);
    else
        TCollectionItem::Assign(source);
}

TUwagaObslugaUstawWartosciPol::TUwagaObslugaUstawWartosciPol(QObject *owner)
    : TCustomUwagaObsluga(owner), m_wartosci(std::make_unique<TUwagaObslugaWartosciPolColl>(this))
{
}

void TUwagaObslugaUstawWartosciPol::SetWartosci(TUwagaObslugaWartosciPolColl *value)
{
    // nullptr empties the collection instead of copying.
    if (value)
        m_wartosci->Assign(value);
    else
        m_wartosci->Clear();
}

void TUwagaObslugaUstawWartosciPol::Wykonaj()
{
    // Returning early here means an empty collection opens no edit and triggers no recalculation.
    if (m_wartosci->Count() == 0)
        return;
    RekordEdytuj([this](DataSet *ARekord) {
        for (const TUwagaObslugaWartoscPolaItem *wartosc : *m_wartosci) {
            // A text variant goes through SetText, so the field parses it the way typed text is
            // parsed; any other type is set directly.
            Field *pole = ARekord->FieldByName(wartosc->NazwaPola());
            if (wartosc->Wartosc().type() == Variant::Type::String)
                pole->SetText(wartosc->Wartosc().ToString());
            else
                pole->SetValue(wartosc->Wartosc());
        }
    });
    // Recalculation runs only after the Post succeeded; an exception from RekordEdytuj skips it.
    if (TCalcul *taryfa = Taryfa())
        taryfa->ZmianaObliczen(true);
}

// ---------------------------------------------------------------- TUwagaObslugaKorektorZnizek

TUwagaObslugaKorektorZnizek::TUwagaObslugaKorektorZnizek(QObject *owner)
    : TCustomUwagaObsluga(owner)
{
}

void TUwagaObslugaKorektorZnizek::Wykonaj()
{
    RekordEdytuj([this](DataSet *ARekord) {
        // Passes the fixed m_wartosc, independent of any correction result; the changed-or-not
        // result of Koryguj is ignored here.
        Korektor(m_korektor)->Koryguj(ARekord, m_rodzaj, m_poleWartosci, m_wartosc);
    });
}

// ---------------------------------------------------------------- discount executors

TCustomWykonawcaKorektorZnizek::TCustomWykonawcaKorektorZnizek(QObject *owner)
    : TModyfikacjaWykonawca(owner)
{
    // Discount executors start with mwkLokalna; the derived classes do not publish
    // WarunkiKontrola.
    SetWarunkiKontrola(mwkLokalna);
}

void TCustomWykonawcaKorektorZnizek::ZnizkaWstaw(TKorektaDane &ADane, const QString &AWyrazenie)
{
    IFRQ_KorektorZnizek *korektor = Korektor(m_korektor);
    // Koryguj reports whether the record changed; on false, PolaZmienione is left as it was, so
    // later executors do not treat these fields as changed.
    if (!korektor->Koryguj(ADane.Dane, m_rodzaj, m_poleWartosci, AWyrazenie))
        return;
    ADane.PolaZmienione.append(korektor->PoleZnizki(m_rodzaj));
    ADane.PolaZmienione.append(m_poleWartosci);
}

void TCustomWykonawcaKorektorZnizek::ZnizkaWgWyniku(TKorektaDane &ADane)
{
    // WarunkiWynik is the correction's running result, which earlier executors such as the
    // condition setters may change; when it is false, an empty expression removes the automatic
    // part.
    if (WarunekSpelniony(ADane.Dane))
        ZnizkaWstaw(ADane, WarunkiWynik() ? m_wartosc : QString());
}

TWykonawcaKorektorZnizek::TWykonawcaKorektorZnizek(QObject *owner)
    : TCustomWykonawcaKorektorZnizek(owner)
{
}

void TWykonawcaKorektorZnizek::Wykonaj(TKorektaDane &ADane)
{
    ZnizkaWgWyniku(ADane);
}

TWykonawcaKorektorZnizekCalopoc::TWykonawcaKorektorZnizekCalopoc(QObject *owner)
    : TCustomWykonawcaKorektorZnizek(owner)
{
}

void TWykonawcaKorektorZnizekCalopoc::Wykonaj(TKorektaDane &ADane)
{
    // Unlike ZnizkaWgWyniku, this ignores WarunkiWynik; it does nothing without an edition or when
    // its own condition fails.
    TCalcul *taryfa = Taryfa();
    if (!taryfa || !WarunekSpelniony(ADane.Dane))
        return;
    const DataSet *dane = ADane.Dane;
    QString znizka;
    // When the position is not a whole-train consignment, znizka stays empty and ZnizkaWstaw
    // removes the part. The second argument multiplies Osie by Ilosc, so 4 and 10 give 40.
    if (dane->FieldByName(PolePrzesylkaCalopoc)->AsInteger() >= 1)
        znizka = taryfa->PrzesylkaCalopocZnizka(
            MasaCalopoc(ADane.Dane), dane->FieldByName(PoleOsie)->AsInteger() * dane->FieldByName(PoleIlosc)->AsInteger());
    ZnizkaWstaw(ADane, znizka);
}

int TWykonawcaKorektorZnizekCalopoc::MasaCalopoc(DataSet *ADane)
{
    // Rounding at the end follows the current mode: 12.5 gives 12, 13.5 gives 14, and 12.6 gives
    // 13.
    double masa = 0;
    if (ADane->FieldByName(PolePrzesylkaCalopocWagonami)->AsInteger() < 1) {
        masa = ADane->FieldByName(PoleRazemMasa)->AsFloat();
    } else {
        // The position's integer RodzajPrzewozu is put into the expression text, so only records
        // of that kind that are counted by wagons add their RazemMasa.
        Expr::Expression suma(
            QStringLiteral("sum(iif(RodzajPrzewozu = %1 and PrzesylkaCalopocWagonami > 0, RazemMasa, 0))")
                .arg(ADane->FieldByName(PoleRodzajPrzewozu)->AsInteger()));
        Expr::DataSetVariables pola(*ADane);
        suma.Prepare(pola);
        const Variant wynik = suma.Evaluate();
        // An empty or null result counts as a mass of 0.
        masa = wynik.IsEmptyOrNull() ? 0 : wynik.ToDouble();
    }
    // The current rounding direction is to the nearest, halves to the even one.
    return int(std::nearbyint(masa));
}

TWykonawcaKorektorZnizekUmownych::TWykonawcaKorektorZnizekUmownych(QObject *owner)
    : TCustomWykonawcaKorektorZnizek(owner)
{
}

void TWykonawcaKorektorZnizekUmownych::Wykonaj(TKorektaDane &ADane)
{
    // PoleWartosciZnizki is only checked for emptiness here; an empty value disables the executor.
    if (m_poleWartosciZnizki.isEmpty())
        return;
    // Wartosc is overwritten on every run with the record's UmowaZnizka text, so a stored Wartosc
    // never reaches ZnizkaWgWyniku.
    SetWartosc(ADane.Dane->FieldByName(PoleUmowaZnizka)->AsString());
    ZnizkaWgWyniku(ADane);
}

// ---------------------------------------------------------------- data executors

TWykonawcaKorektorDanych::TWykonawcaKorektorDanych(QObject *owner)
    : TModyfikacjaWykonawca(owner)
{
}

void TWykonawcaKorektorDanych::Wykonaj(TKorektaDane &ADane)
{
    // An empty PoleWartosci disables the executor, whatever its condition.
    if (!m_poleWartosci.isEmpty() && WarunekSpelniony(ADane.Dane))
        UstawWartoscPola(ADane, m_poleWartosci, m_wartosc);
}

TWykonawcaKorektorKoduUTI::TWykonawcaKorektorKoduUTI(QObject *owner)
    : TModyfikacjaWykonawca(owner)
{
}

void TWykonawcaKorektorKoduUTI::Wykonaj(TKorektaDane &ADane)
{
    const TCalcul *taryfa = Taryfa();
    // Leaves the code alone without an edition, with an empty code list, or when the kind of
    // carriage does not require a code.
    if (!taryfa || taryfa->KodyUTI()->Count() == 0
        || !taryfa->PrzesylkaUTIKodWymagany(ADane.Dane->FieldByName(PoleRodzajPrzewozu)->AsInteger()))
        return;
    Field *kod = ADane.Dane->FieldByName(PoleKodUTI);
    // Membership is tested without case, so a known code in other letter case is kept. Only an
    // unknown code is replaced by the first code in the list.
    if (taryfa->KodyUTI()->ToStringList().contains(kod->AsString(), Qt::CaseInsensitive))
        return;
    kod->SetAsString(taryfa->KodyUTI()->Strings(0));
    ADane.PolaZmienione.append(PoleKodUTI);
}

TWykonawcaKorektorSymboluRodzajuPrzewozu::TWykonawcaKorektorSymboluRodzajuPrzewozu(QObject *owner)
    : TModyfikacjaWykonawca(owner)
{
}

void TWykonawcaKorektorSymboluRodzajuPrzewozu::Wykonaj(TKorektaDane &ADane)
{
    const TCalcul *taryfa = Taryfa();
    if (!taryfa)
        return;
    const Field *rodzaj = ADane.Dane->FieldByName(PoleRodzajPrzewozu);
    QString symbol;
    // A null kind leaves the symbol empty, and the symbol field is then cleared below.
    if (!rodzaj->IsNull()) {
        symbol = taryfa->NazwaRodzajuPrzewozu(taryfa->RodzajPrzewozuZastepczy(rodzaj->AsInteger()));
        // A kind the edition lacks keeps the symbol it was chosen with (by
        // another edition): the clerk knows it by that, not by its id.
        if (symbol.isEmpty() && !ADane.PolaZmienione.contains(PoleRodzajPrzewozu))
            return;
    }
    Field *pole = ADane.Dane->FieldByName(PoleRodzajPrzewozuSymbol);
    // An equal symbol causes no write and is not reported as changed.
    if (pole->AsString() == symbol)
        return;
    pole->SetText(symbol);
    ADane.PolaZmienione.append(PoleRodzajPrzewozuSymbol);
}

TWykonawcaEvaluator::TWykonawcaEvaluator(QObject *owner)
    : TModyfikacjaWykonawca(owner)
{
}

void TWykonawcaEvaluator::Wykonaj(TKorektaDane &ADane)
{
    // The value is written without being appended to PolaZmienione, so later executors do not see
    // this field as changed.
    if (!m_poleWartosci.isEmpty() && WarunekSpelniony(ADane.Dane))
        ADane.Dane->FieldByName(m_poleWartosci)->SetValue(m_wyrazenie.Wartosc(ADane.Dane));
}

// ---------------------------------------------------------------- remark generators

TCustomWykonawcaGeneratorUwag::TCustomWykonawcaGeneratorUwag(QObject *owner)
    : TModyfikacjaWykonawca(owner)
{
}

TCustomWykonawcaGeneratorUwag::~TCustomWykonawcaGeneratorUwag() = default;

QString TCustomWykonawcaGeneratorUwag::ObslugaClassName() const
{
    return m_obsluga ? m_obsluga->ClassName() : QString();
}

void TCustomWykonawcaGeneratorUwag::SetObslugaClassName(const QString &value)
{
    // An empty name leaves the generator without a handler.
    ObslugaUtworz(value.isEmpty() ? nullptr
                                  : KlasaZListy(g_obslugiUwagKlasy.get(), value, &TCustomUwagaObsluga::staticMetaObject,
                                                EngineTexts::SObslugaUwagiNieznana));
}

void TCustomWykonawcaGeneratorUwag::SetObsluga(TCustomUwagaObsluga *value)
{
    if (value == m_obsluga)
        return;
    // A null value, a missing handler or a different class recreates the handler through its class
    // name; for the same class the existing handler is kept and only its values are assigned.
    if (!value || !m_obsluga || m_obsluga->metaObject() != value->metaObject())
        SetObslugaClassName(value ? value->ClassName() : QString());
    if (value)
        m_obsluga->Assign(value);
}

void TCustomWykonawcaGeneratorUwag::ObslugaUtworz(const QMetaObject *AKlasa)
{
    // A remark that carries the previous handler keeps it alive.
    m_obsluga = AKlasa ? static_cast<TCustomUwagaObsluga *>(TPmPackageManager::CreateObject(AKlasa)) : nullptr;
    // m_obslugaIntf holds the reference that keeps the new handler alive; m_obsluga is a typed
    // view of the same object.
    m_obslugaIntf = m_obsluga;
    if (m_obsluga)
        m_obsluga->SetGeneratorUwagi(this);
}

QString TCustomWykonawcaGeneratorUwag::TrescRozwin(DataSet *ADane)
{
    const QString tekst = TrescPobierz();
    QString wynik;
    qsizetype dotad = 0;
    for (;;) {
        // "Mass [RazemMasa] t [x" expands the first bracket and keeps "[x" as it is. "[a[b]"
        // treats "a[b" as one expression, because the search looks for the first "]" after the
        // opening bracket.
        const qsizetype otwarcie = tekst.indexOf(QLatin1Char('['), dotad);
        const qsizetype zamkniecie = otwarcie < 0 ? -1 : tekst.indexOf(QLatin1Char(']'), otwarcie + 1);
        if (zamkniecie < 0)
            return wynik + tekst.mid(dotad);
        wynik += tekst.mid(dotad, otwarcie - dotad);
        const QString wyrazenie = tekst.mid(otwarcie + 1, zamkniecie - otwarcie - 1);
        if (!wyrazenie.isEmpty()) {
            // Compiled expressions are cached by their text and reused on later runs; the cache
            // lives as long as the generator does.
            auto [pozycja, nowe] = m_wyrazenia.try_emplace(wyrazenie);
            if (nowe) {
                pozycja->second = std::make_unique<TKorektaWyrazenie>();
                pozycja->second->SetTekst(wyrazenie);
            }
            wynik += VarToStr(pozycja->second->Wartosc(ADane));
        }
        dotad = zamkniecie + 1;
    }
}

void TCustomWykonawcaGeneratorUwag::Wykonaj(TKorektaDane &ADane)
{
    const TCalcul *taryfa = Taryfa();
    if (KorektaOdrzuca(*this) || !WarunekSpelniony(ADane.Dane) || !taryfa || !taryfa->Uwagi())
        return;
    const QString tresc = m_rozwinMakra ? TrescRozwin(ADane.Dane) : TrescPobierz();
    IFRQ_ListaUwag_Dane *uwagi = taryfa->Uwagi().get();
    // A remark with the same code is updated in place; otherwise the new one is owned by nowa
    // until Insert appends it.
    TUwaga *uwaga = uwagi->FindByCode(m_kod);
    std::unique_ptr<TUwaga> nowa;
    if (!uwaga) {
        nowa = std::make_unique<TUwaga>();
        uwaga = nowa.get();
    }
    uwaga->SetKod(m_kod);
    uwaga->SetTresc(tresc);
    uwaga->SetTyp(m_typ);
    uwaga->SetWyrozniona(m_wyrozniona);
    // The remark shares the generator's handler reference, which keeps the handler alive after it
    // has been replaced here.
    uwaga->SetObsluga(m_obslugaIntf);
    if (nowa)
        uwagi->Insert(std::move(nowa), -1);
}

TWykonawcaGeneratorUwag::TWykonawcaGeneratorUwag(QObject *owner)
    : TCustomWykonawcaGeneratorUwag(owner)
{
}

TWykonawcaGeneratorUwagWieleLinii::TWykonawcaGeneratorUwagWieleLinii(QObject *owner)
    : TCustomWykonawcaGeneratorUwag(owner), m_tresc(std::make_unique<TStringList>())
{
}

QString TWykonawcaGeneratorUwagWieleLinii::TrescPobierz() const
{
    // The lines are joined without a trailing line break, so lines "a" and "b" give "a\nb".
    return m_tresc->ToStringList().join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------- other executors

TWykonawcaPrzeliczeniePozycji::TWykonawcaPrzeliczeniePozycji(QObject *owner)
    : TModyfikacjaWykonawca(owner)
{
}

void TWykonawcaPrzeliczeniePozycji::Wykonaj(TKorektaDane &)
{
    // This executor never evaluates its condition; it recalculates whenever an edition is present.
    if (TCalcul *taryfa = Taryfa())
        taryfa->ZmianaObliczen(m_wszystkie);
}

TWykonawcaUstawiaczWarunku::TWykonawcaUstawiaczWarunku(QObject *owner)
    : TModyfikacjaWykonawca(owner)
{
}

void TWykonawcaUstawiaczWarunku::Wykonaj(TKorektaDane &ADane)
{
    // When the condition fails, the running result stays as it was.
    if (!KorektaOdrzuca(*this) && WarunekSpelniony(ADane.Dane))
        SetWarunkiWynik(m_wartosc);
}

TWykonawcaUstawiaczWarunkuWyrazenia::TWykonawcaUstawiaczWarunkuWyrazenia(QObject *owner)
    : TModyfikacjaWykonawca(owner)
{
}

void TWykonawcaUstawiaczWarunkuWyrazenia::Wykonaj(TKorektaDane &ADane)
{
    // The running result is set either way: true when the condition holds, false when it does not.
    if (!KorektaOdrzuca(*this))
        SetWarunkiWynik(WarunekSpelniony(ADane.Dane));
}

TWykonawcaSygnal::TWykonawcaSygnal(QObject *owner)
    : TModyfikacjaWykonawca(owner)
{
}

void TWykonawcaSygnal::Wykonaj(TKorektaDane &ADane)
{
    // Without a player the condition is not even evaluated.
    if (g_sygnalOdtwarzacz && WarunekSpelniony(ADane.Dane))
        g_sygnalOdtwarzacz(m_rodzaj, m_alias);
}

void SygnalOdtwarzaczUstaw(const TSygnalOdtwarzacz &AOdtwarzacz)
{
    // Setting an empty function silences the signals again.
    g_sygnalOdtwarzacz = AOdtwarzacz;
}

const TSygnalOdtwarzacz &SygnalOdtwarzacz()
{
    return g_sygnalOdtwarzacz;
}

// ---------------------------------------------------------------- registration

TStringList *ObslugiUwagKlasy()
{
    // nullptr before registration and after unregistration.
    return g_obslugiUwagKlasy.get();
}

void KorektyWykonawcyRejestruj()
{
    // A second call does nothing until KorektyWykonawcyWyrejestruj has run.
    if (g_obslugiUwagKlasy)
        return;
    for (const QMetaObject *klasa : KlasyWykonawcow())
        WykonawcaRejestruj(klasa);
    // The item class is registered as well, so stored items of TUwagaObslugaUstawWartosciPol can
    // be created by name.
    RegisterClass<TUwagaObslugaWartoscPolaItem>();
    g_obslugiUwagKlasy = std::make_unique<TStringList>();
    for (const QMetaObject *klasa : KlasyObslug()) {
        RegisterClass(klasa);
        g_obslugiUwagKlasy->Add(NazwaKlasy(klasa));
    }
    // The editor for ObslugaClassName offers the entries of the handler list, restricted to
    // TCustomUwagaObsluga classes.
    RegisterSelectedClassPropertyEditor(&TCustomWykonawcaGeneratorUwag::staticMetaObject,
                                        QStringLiteral("ObslugaClassName"), QStringLiteral("Obsluga"), {},
                                        g_obslugiUwagKlasy.get(), &TCustomUwagaObsluga::staticMetaObject);
}

void KorektyWykonawcyWyrejestruj()
{
    if (!g_obslugiUwagKlasy)
        return;
    // The editor is unregistered before the list is reset, because the editor was given this list
    // pointer.
    UnregisterSelectedClassPropertyEditor(g_obslugiUwagKlasy.get());
    g_obslugiUwagKlasy.reset();
    // This runs in reverse order of registration: handlers, then the item class, then the
    // executors.
    for (const QMetaObject *klasa : KlasyObslug())
        UnregisterClass(klasa);
    UnregisterClass(&TUwagaObslugaWartoscPolaItem::staticMetaObject);
    for (const QMetaObject *klasa : KlasyWykonawcow())
        WykonawcaWyrejestruj(klasa);
}
