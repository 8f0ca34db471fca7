/*
 * Keeps one current tariff edition per manager and switches it by working date and kind of tariff,
 * choosing classes from an ordered edition table. SetDataBiezaca, SetRodzajTaryfy and
 * TaryfaWybierz pick a class with TaryfaKlasaWybierz (or TaryfaOstatniaSzukaj) and pass it to
 * Przelacz. Przelacz builds or reuses the edition, carries the services over and records the
 * discount fields that only the replaced edition had. Oglos then notifies observers and clears
 * those fields. Obliczenia uses the recorded fields to strip automatic discount parts before it
 * calculates, and the last constructed manager is reachable program-wide through a static pointer.
 */
#include "engine/uManagerTaryf.h"

#include "engine/EngineTexts.h"
#include "engine/UObliczCargo.h"
#include "engine/uKorektyWykonawcy.h"
#include "engine/uObliczLHS202001.h"
#include "engine/uOblCargo201901.h"

#include "Core/PmContainer.h"
#include "Core/PmObjectFactory.h"
#include "Db/DataSet.h"
#include "Db/Field.h"

#include <exception>
#include <utility>

namespace {

// Returned by reference so the constructor and destructor can assign it; the static starts null
// and lives for the whole program.
TManagerTaryf *&ProgramowyManager()
{
    static TManagerTaryf *manager = nullptr;
    return manager;
}

// The classes of the kind in table order; the editions not yet carried are
// passed over.
template <class F>
void KlasyRodzaju(const TTabelaTaryf &ATabela, TTaryfyRodzaje ARodzaj, F AWykonaj)
{
    // Entries without a class are skipped, so callers never receive a null class, and the walk
    // keeps table order, which TaryfaKlasaWybierz relies on to prefer earlier entries.
    for (const TEdycjaTaryfy &edycja : ATabela) {
        if (edycja.Klasa && edycja.Rodzaj == ARodzaj)
            AWykonaj(edycja.Klasa);
    }
}

// An automatic part of a formula: the kind of formula and the field that
// remembers the part.
using TCzescAutomatyczna = std::pair<TZnizkiRodzaje, QString>;

// The parts that the contract-discount corrections put into the formulas.
// The calculation applies a contract's discount itself, so such a part,
// left by an earlier calculation, must not count again.
void CzesciUmowneDodaj(const TCustomKorektyCollection &AKorekty, QList<TCzescAutomatyczna> &ACzesci)
{
    for (int i = 0; i < AKorekty.Count(); ++i) {
        const TKorektaEdycjiItem *korekta = AKorekty.Korekta(i);
        // Both the ordinary and the opposite modifications are scanned, since either list may hold
        // a contract-discount corrector.
        for (const TModyfikacjaColl *modyfikacje : {korekta->Modyfikacje(), korekta->ModyfikacjePrzeciwne()}) {
            for (int j = 0; j < modyfikacje->Count(); ++j) {
                const auto *korektor =
                    qobject_cast<const TWykonawcaKorektorZnizekUmownych *>(modyfikacje->Items(j)->Wykonawca());
                // Modifications whose executor is of another type fail the cast and are skipped,
                // and a corrector without a value field names no part to remove.
                if (korektor && !korektor->PoleWartosci().isEmpty())
                    ACzesci.append({korektor->Rodzaj(), korektor->PoleWartosci()});
            }
        }
    }
}

// Hands a corrected formula back to the edition through the setter for its discount kind; a kind
// not listed here hands nothing.
void FormulaPrzekaz(TCalcul &ATaryfa, TZnizkiRodzaje ARodzaj, const QString &AFormula)
{
    switch (ARodzaj) {
    case zrTaryfowa:
        ATaryfa.SetFormulaZnizkaPodstaw(AFormula);
        break;
    case zrOplatyDodatkowe:
        ATaryfa.SetFormulaOplatyDodat(AFormula);
        break;
    case zrAkwizycyjna:
        ATaryfa.SetFormulaZnizkaAkwizyc(AFormula);
        break;
    case zrSprzedazna:
        ATaryfa.SetFormulaZnizkaSprzedaz(AFormula);
        break;
    }
}

// Takes out of the position the automatic parts that the replaced edition
// put in and those of contract discounts. The edition got the position's
// formulas before: each formula changed here is handed to it again, so that
// what was taken out does not count in this calculation either.
void CzesciAutomatyczneUsun(TCalcul &ATaryfa, const TObliczeniaOplatyDaneColl &AOplatyZastapionej)
{
    // Every field of the replaced edition counts as a part, paired with its discount kind.
    QList<TCzescAutomatyczna> czesci;
    for (int i = 0; i < AOplatyZastapionej.Count(); ++i)
        czesci.append({AOplatyZastapionej.Items(i)->Rodzaj(), AOplatyZastapionej.Items(i)->Pole()});
    CzesciUmowneDodaj(*ATaryfa.KorektyEdycji(), czesci);
    CzesciUmowneDodaj(*ATaryfa.KorektyObliczen(), czesci);
    // With nothing to remove, the corrector service is never resolved from the container.
    if (czesci.isEmpty())
        return;
    const IntfPtr<IFRQ_KorektorZnizek> korektor = GlobalContainer().Resolve<IFRQ_KorektorZnizek>();
    DataSet *pozycja = ATaryfa.Dane();
    for (const auto &[rodzaj, pole] : czesci) {
        // Koryguj is called with an empty fourth argument; only when it reports a change is the
        // discount field of that kind read back and passed on, so unchanged formulas are not set
        // again.
        if (korektor->Koryguj(pozycja, rodzaj, pole, QString()))
            FormulaPrzekaz(ATaryfa, rodzaj, pozycja->FieldByName(korektor->PoleZnizki(rodzaj))->AsString());
    }
}

// The global status as one object for every request.
class TManagerTaryfFabryki : public TPmFactoriesPreparator
{
    Q_OBJECT

public:
    void Prepare() override
    {
        // Wrapping the object factory in the singleton decorator makes requests for
        // IFRQ_GlobalStatus yield one shared TGlobalStatus.
        Factories().Add(new TPmSingletonFactoryDecorator(
            new TPmObjectFactory(InterfaceId<IFRQ_GlobalStatus>(), &TGlobalStatus::staticMetaObject), true));
    }
};

} // namespace

// Built once on the first call and shared afterwards; because TaryfaKlasaWybierz takes the first
// match, an earlier entry wins wherever two validity periods of the same kind cover one date.
const TTabelaTaryf &TabelaTaryf()
{
    // An entry without a class is an edition the program does not carry yet.
    static const TTabelaTaryf tabela = {
        {rtCargo, &TCalculCargo::staticMetaObject},
        {rtCargo, &TCalCargo200602::staticMetaObject},
        {rtCargo, &TCalCargo200701::staticMetaObject},
        {rtCargo, &TCalCargo200707::staticMetaObject},
        {rtCargo, &TCalCargo200801::staticMetaObject},
        {rtCargo, &TCalCargo200809::staticMetaObject},
        {rtCargo, &TCalCargo200901::staticMetaObject},
        {rtCargo, &TCalCargo201001::staticMetaObject},
        {rtCargo, &TCalCargo201101::staticMetaObject},
        {rtCargo, &TCalCargo201201::staticMetaObject},
        {rtCargo, &TCalCargo201301::staticMetaObject},
        {rtCargo, &TCalCargo201501::staticMetaObject},
        {rtCargo, &TCalCargo201601::staticMetaObject},
        {rtCargo, &TCalCargo201701::staticMetaObject},
        {rtCargo, &TCalCargo201801::staticMetaObject},
        {rtCargo, &TCalCargo201901::staticMetaObject},
        {rtCargo, &TCalCargo202001::staticMetaObject},
        {rtLHS, &TCalculLHS::staticMetaObject},
        {rtLHS, &TCalLHS200602::staticMetaObject},
        {rtLHS, &TCalLHS200702::staticMetaObject},
        {rtLHS, &TCalLHS200802::staticMetaObject},
        {rtLHS, &TCalLHS200902::staticMetaObject},
        {rtLHS, &TCalLHS201001::staticMetaObject},
        {rtLHS, &TCalLHS201101::staticMetaObject},
        {rtLHS, &TCalLHS201201::staticMetaObject},
        {rtLHS, &TCalLHS201301::staticMetaObject},
        {rtLHS, &TCalcLHS201401::staticMetaObject},
        {rtLHS, &TCalcLHS201501::staticMetaObject},
        {rtLHS, &TCalcLHS201601::staticMetaObject},
        {rtLHS, &TCalcLHS201701::staticMetaObject},
        {rtLHS, &TCalcLHS201801::staticMetaObject},
        {rtLHS, &TCalcLHS201901::staticMetaObject},
        {rtLHS, &TCalcLHS202001::staticMetaObject},
    };
    return tabela;
}

TCalculClass TaryfaKlasaWybierz(const TTabelaTaryf &ATabela, TTaryfyRodzaje ARodzaj, TDate AData)
{
    // rtWszystkie returns null rather than throwing, since it names no single kind.
    if (ARodzaj == rtWszystkie)
        return nullptr;
    TCalculClass wybrana = nullptr;
    KlasyRodzaju(ATabela, ARodzaj, [&](TCalculClass klasa) {
        // The !wybrana guard keeps the first covering class even though the walk goes on through
        // the whole table.
        if (!wybrana && TCalcul::ObslugujeDate(klasa, AData))
            wybrana = klasa;
    });
    if (!wybrana)
        throw PmExcDataNieObslugiwana(EngineTexts::SManagerDataNieObslugiwana);
    return wybrana;
}

TCalculClass TaryfaOstatniaSzukaj(const TTabelaTaryf &ATabela, TRodzajTaryfy ARodzaj, TDate &AData)
{
    TCalculClass najlepsza = nullptr;
    TDate koniec;
    KlasyRodzaju(ATabela, ARodzaj, [&](TCalculClass klasa) {
        // The first class of the kind is taken unconditionally; a later one replaces it only when
        // it ends later and starts before the requested date. Example: edition A ends at the close
        // of one year and edition B a year later, and both start before the requested date, so B
        // replaces A and its end is returned.
        if (!najlepsza
            || (TCalcul::TaryfaObowiazujeDo(klasa) > koniec && TCalcul::TaryfaObowiazujeOd(klasa) < AData)) {
            najlepsza = klasa;
            koniec = TCalcul::TaryfaObowiazujeDo(klasa);
        }
    });
    if (!najlepsza)
        throw PmExcDataNieObslugiwana(EngineTexts::SManagerDataNieObslugiwana);
    // AData is written only after the walk, so every comparison above uses the requested date; the
    // caller gets the chosen edition's end in its place.
    AData = koniec;
    return najlepsza;
}

// TGlobalStatus

void TGlobalStatus::SetTaryfaInfo(const QString &Value)
{
    // Equal values return early, so observers hear only real changes.
    if (Value == m_taryfaInfo)
        return;
    m_taryfaInfo = Value;
    TPmClassHelper::ObserverNotify(this, QStringLiteral("TaryfaNazwa"));
}

void TGlobalStatus::SetTaryfaObowiazujeOd(TDateTime Value)
{
    if (Value == m_taryfaObowiazujeOd)
        return;
    m_taryfaObowiazujeOd = Value;
    TPmClassHelper::ObserverNotify(this, QStringLiteral("TaryfaData"));
}

// TFRQ_TaryfaRodzajPrzewozuUTI

bool TFRQ_TaryfaRodzajPrzewozuUTI::RodzajPrzewozuUTI(int ARodzajPrzewozu)
{
    const TManagerTaryf *manager = TManagerTaryf::Program();
    // Gives false without a program manager or without a current edition, so callers need no
    // checks of their own.
    return manager && manager->Taryfa() && manager->Taryfa()->PrzesylkaUTIKodWymagany(ARodzajPrzewozu);
}

// TManagerTaryf

TManagerTaryf::TManagerTaryf() : TManagerTaryf(TabelaTaryf()) {}

TManagerTaryf::TManagerTaryf(const TTabelaTaryf &ATabela)
    : m_tabela(ATabela)
    , m_taryfaOplaty(std::make_unique<TObliczeniaOplatyDaneColl>(this))
    , m_globalStatus(FactoryCreateInterface<IFRQ_GlobalStatus>())
{
    // Each new manager replaces the program's manager, so the last one constructed wins.
    ProgramowyManager() = this;
}

TManagerTaryf::~TManagerTaryf()
{
    // Cleared only when this is still the program's manager, so freeing an older manager does not
    // drop a newer one.
    if (ProgramowyManager() == this)
        ProgramowyManager() = nullptr;
}

TManagerTaryf *TManagerTaryf::Program()
{
    return ProgramowyManager();
}

TCalcul &TManagerTaryf::Edycja(TCalculClass AKlasa)
{
    // operator[] inserts an empty slot for a new class; the slot is filled on first use and then
    // reused for the manager's lifetime.
    std::unique_ptr<TCalcul> &edycja = m_edycje[AKlasa];
    if (!edycja) {
        try {
            edycja = TCalcul::Create(AKlasa);
        } catch (...) {
            // A failed creation removes the empty slot, so the map keeps no null edition and the
            // next request tries again; the exception passes on.
            m_edycje.erase(AKlasa);
            throw;
        }
    }
    return *edycja;
}

void TManagerTaryf::Przelacz(TCalculClass AKlasa, TDate AData)
{
    // The edition is obtained first: if creation throws, nothing below runs, and the current
    // edition, class, date and status stay untouched.
    TCalcul &nowa = Edycja(AKlasa);
    if (m_taryfa) {
        const TObliczeniaOplatyDaneColl *stare = m_taryfa->OplatyDane();
        for (int i = 0; i < stare->Count(); ++i) {
            const TObliczeniaOplatyDane *oplata = stare->Items(i);
            // A field of the old edition is recorded only when the new edition does not know it
            // and it is not recorded yet, so m_taryfaOplaty holds each kind and field pair once.
            if (nowa.OplatyDane()->IndexOf(oplata->Rodzaj(), oplata->Pole()) < 0
                && m_taryfaOplaty->IndexOf(oplata->Rodzaj(), oplata->Pole()) < 0)
                m_taryfaOplaty->Dodaj(oplata->Rodzaj(), oplata->Pole());
        }
        // When the class is unchanged, nowa is the same object: no field is recorded, and it is
        // ended here and set up again below.
        m_taryfa->UzycieZakoncz();
    }
    // The services and settings kept by the manager are handed over before the edition becomes
    // current, so a cached edition also gets values set while it was out of use.
    nowa.SetUmowy(m_umowy);
    nowa.SetWynikiSprzedazDokl(m_wynikiSprzedazDokl);
    nowa.SetDataBiezaca(AData);
    nowa.SetTaryfaObsluga(m_taryfaObsluga);
    nowa.SetUwagi(m_taryfaUwagi);
    m_taryfa = &nowa;
    m_klasaBiezaca = AKlasa;
    m_dataBiezaca = AData;
    // The status is updated last, only after the switch itself has succeeded.
    m_globalStatus->SetTaryfaInfo(TCalcul::TaryfaNazwa(AKlasa));
    m_globalStatus->SetTaryfaObowiazujeOd(TCalcul::TaryfaObowiazujeOd(AKlasa));
}

void TManagerTaryf::Oglos(const QString &AKomunikat, const std::function<void()> &APrzedOgloszeniem)
{
    // The listeners recalculate the positions while the fields of the
    // replaced edition are still known.
    struct TOplatyCzysc
    {
        TObliczeniaOplatyDaneColl *Oplaty;
        // The destructor clears the recorded fields on every exit, including when the callback's
        // exception is rethrown or the notification throws.
        ~TOplatyCzysc() { Oplaty->Clear(); }
    } czysc{m_taryfaOplaty.get()};
    std::exception_ptr blad;
    if (APrzedOgloszeniem) {
        try {
            APrzedOgloszeniem();
        } catch (...) {
            // The exception is held instead of passed on at once, so observers are notified even
            // when the callback fails; it is rethrown afterwards.
            blad = std::current_exception();
        }
    }
    TPmClassHelper::ObserverNotify(this, AKomunikat);
    if (blad)
        std::rethrow_exception(blad);
}

void TManagerTaryf::SetDataBiezaca(TDate AValue, bool ASzukajOstatniej, const std::function<void()> &APrzedOgloszeniem)
{
    // An unchanged date returns without switching or announcing.
    if (AValue == m_dataBiezaca)
        return;
    TDate data = AValue;
    TCalculClass klasa = nullptr;
    try {
        // data may be replaced below: with the fallback, the working date becomes the end of the
        // chosen edition, not AValue. Example: a date past every Cargo edition, with
        // ASzukajOstatniej set, yields the latest-ending Cargo edition that starts before it, with
        // that edition's end as the date.
        klasa = TaryfaKlasaWybierz(m_tabela, m_rodzajTaryfy, data);
    } catch (const PmExcDataNieObslugiwana &) {
        if (!ASzukajOstatniej)
            throw;
        // Only the unsupported-date error is caught; the fallback throws the same error when the
        // kind has no class at all.
        klasa = TaryfaOstatniaSzukaj(m_tabela, m_rodzajTaryfy, data);
    }
    Przelacz(klasa, data);
    Oglos(QStringLiteral("TaryfaZmianaTypuLubDaty"), APrzedOgloszeniem);
}

void TManagerTaryf::SetRodzajTaryfy(TRodzajTaryfy Value)
{
    if (Value == m_rodzajTaryfy)
        return;
    // The switch runs before the kind is stored, so a failure leaves the old kind in place; the
    // working date is kept.
    Przelacz(TaryfaKlasaWybierz(m_tabela, Value, m_dataBiezaca), m_dataBiezaca);
    m_rodzajTaryfy = Value;
    Oglos(QStringLiteral("TaryfaZmianaTypu"));
}

bool TManagerTaryf::TaryfaWybierz(TDate AData, TRodzajTaryfy ARodzaj)
{
    // The same kind and date return false without an announcement.
    if (ARodzaj == m_rodzajTaryfy && AData == m_dataBiezaca)
        return false;
    const TCalculClass klasa = TaryfaKlasaWybierz(m_tabela, ARodzaj, AData);
    // When the chosen class matches the current edition's metaObject there is no switch, so
    // neither the working date nor the kind is updated, yet the change is still announced.
    const bool zmiana = !m_taryfa || klasa != m_taryfa->metaObject();
    if (zmiana) {
        Przelacz(klasa, AData);
        m_rodzajTaryfy = ARodzaj;
    }
    Oglos(QStringLiteral("TaryfaZmianaTypuLubDaty"));
    return zmiana;
}

void TManagerTaryf::Obliczenia()
{
    if (!m_taryfa)
        return;
    // Removal comes first so that discount parts left by the replaced edition or by contract
    // corrections do not count again in this calculation.
    CzesciAutomatyczneUsun(*m_taryfa, *m_taryfaOplaty);
    m_taryfa->ObliczeniaWykonaj(m_dataBiezaca);
}

void TManagerTaryf::TaryfyLista(const TTaryfaDodaj &ATaryfaDodaj)
{
    if (!ATaryfaDodaj)
        return;
    // Cargo classes are listed before LHS ones whatever the table order; within a kind the table
    // order holds, and entries without a class are skipped.
    for (const TRodzajTaryfy rodzaj : {rtCargo, rtLHS})
        KlasyRodzaju(m_tabela, rodzaj, [&](TCalculClass klasa) { ATaryfaDodaj(this, klasa, rodzaj); });
}

QString TManagerTaryf::TaryfaPlik() const
{
    return m_taryfa ? m_taryfa->DokumentNazwaPliku() : QString();
}

QString TManagerTaryf::TaryfaAdresURL() const
{
    return m_taryfa ? m_taryfa->DokumentURL() : QString();
}

template <class I>
void TManagerTaryf::Przekaz(IntfPtr<I> &APole, const IntfPtr<I> &AWartosc, void (TCalcul::*AUstaw)(const IntfPtr<I> &))
{
    // Pointers are compared, so handing over the same service again neither stores nor forwards
    // it.
    if (AWartosc.get() == APole.get())
        return;
    APole = AWartosc;
    // Without a current edition the value is only kept, and Przelacz hands it to the next edition.
    if (m_taryfa)
        (m_taryfa->*AUstaw)(AWartosc);
}

void TManagerTaryf::SetTaryfaObsluga(const IntfPtr<IFRQ_TaryfaObsluga> &value)
{
    Przekaz(m_taryfaObsluga, value, &TCalcul::SetTaryfaObsluga);
}

void TManagerTaryf::SetTaryfaUwagi(const IntfPtr<IFRQ_ListaUwag_Dane> &value)
{
    Przekaz(m_taryfaUwagi, value, &TCalcul::SetUwagi);
}

void TManagerTaryf::SetUmowy(const IntfPtr<IFRQ_UmowyObliczenia> &value)
{
    Przekaz(m_umowy, value, &TCalcul::SetUmowy);
}

void TManagerTaryf::SetWynikiSprzedazDokl(TWynikiSprzedazDokladnosc value)
{
    // There is no equality check here: the value is always stored and forwarded.
    m_wynikiSprzedazDokl = value;
    if (m_taryfa)
        m_taryfa->SetWynikiSprzedazDokl(value);
}

void ManagerTaryfRejestruj()
{
    TPmFactoriesPreparator::PrepareFactories<TManagerTaryfFabryki>();
}

void ManagerTaryfWyrejestruj()
{
    TPmFactoriesPreparator::UnprepareFactories<TManagerTaryfFabryki>();
}

#include "uManagerTaryf.moc"
