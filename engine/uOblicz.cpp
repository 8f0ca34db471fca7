/*
 * Implements TCalcul, the base of every tariff edition, and the small item classes its settings
 * file is read into. Create builds an edition, reads its rates through the rate class the edition
 * names, then reads its settings file and notes which corrections the edition added itself, so
 * UstawieniaZapisz can leave them out. ObliczeniaWykonaj charges one position: it prepares the row
 * and runs the tariff with its remarks held back. It then asks the contract and runs the tariff
 * again unless the contract gave the charge, then rounds and derives the formulas, VAT and
 * per-tonne amounts before the final corrections. Row values live in fields of the current dataset
 * m_dane, found by index in PolaWiersza, and each write runs the data-change corrections of that
 * field.
 */
#include "engine/uOblicz.h"

#include "engine/EngineFolders.h"
#include "engine/EngineLog.h"
#include "engine/EngineTexts.h"
#include "engine/uKorektorZnizek.h"

#include "Core/PmCurrUtils.h"
#include "Core/PmExcept.h"
#include "Core/PmObjectFactory.h"
#include "Core/PmStrUtils.h"
#include "Core/PmXMLSerializerOXml.h"
#include "Db/DataSet.h"
#include "Db/Field.h"
#include "Rtl/ClassRegistry.h"
#include "Rtl/Exceptions.h"
#include "Rtl/SysUtils.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// TaryfaOblicz and ObliczeniaUmowy write these into OplataRodzaj to mark the charge as the
// tariff's or the contract's; ObliczeniaZakoncz compares the field with its old value.
const QString OplataWgTaryfy = QStringLiteral("T");
const QString OplataWgUmowy = QStringLiteral("U");

// The codes of the calculation's remarks.
const QString KodUmowaPominieta = QStringLiteral("FRQ_OBLICZENIA_UMOWA_POMINIETA");
const QString KodWgUmowy = QStringLiteral("FRQ_OBLICZENIA_WG_UMOWY");
// Each formula has its own code, so a parse error in ObliczFormula is reported under the code of
// the formula that failed; KodSprzedazPonizejAkwizycji marks the warning raised by ObliczNaTone.
const QString KodFormulaAkwizyc = QStringLiteral("{AAC61B7A-83E8-4074-AC39-AF7F009E8DD3}");
const QString KodFormulaOpDodat = QStringLiteral("{408BCB65-C041-466F-98ED-591EBDCE216A}");
const QString KodFormulaPodstaw = QStringLiteral("{9D228B2B-CA7F-486A-A99A-9339C833B928}");
const QString KodFormulaSprzedaz = QStringLiteral("{6CE32A8D-5E63-44E4-8F31-53DB87BEBE66}");
const QString KodSprzedazPonizejAkwizycji = QStringLiteral("{364CF84C-E8E0-4F5D-BEB7-C9ECDF27B081}");

// The row fields of the indexed row properties, by their index, then the
// other fields of the calculation.
const QStringList PolaWiersza = {
    QStringLiteral("DrogaKmTaryfowa"), QStringLiteral("DrogaKm"),        QStringLiteral("DrogaUstalona"),
    QStringLiteral("Masa"),            QStringLiteral("MasaTaryfowa"),   QStringLiteral("Wagony"),
    QStringLiteral("OplataTaryfowa"),  QStringLiteral("OplataNalezna"), QStringLiteral("PrzewozneTaryfowe"),
    QStringLiteral("RodzajPrzewozu"),  QStringLiteral("OplataRodzaj"),  QStringLiteral("UmowaZnizka"),
    QStringLiteral("RazemMasa")};

TDate DataKlasy(const QMetaObject *AKlasa, const char *ANazwa)
{
    // An absent or empty class info gives a default TDate and is not parsed.
    const QString tekst = ClassInfoValue(AKlasa, ANazwa);
    return tekst.isEmpty() ? TDate() : TDate(StrToDate(tekst));
}

// The dates an edition's class is valid, read from its class once: every
// calculation and every choice of an edition asks for them.
struct TOkresKlasy
{
    TDate Od;
    TDate Do;
};

const TOkresKlasy &OkresKlasy(const QMetaObject *AKlasa)
{
    // Each thread has its own cache, so no lock is needed; an entry is added on a class's first
    // lookup and never removed, so both dates are parsed once per class and thread.
    thread_local QHash<const QMetaObject *, TOkresKlasy> okresy;
    const auto znaleziony = okresy.constFind(AKlasa);
    if (znaleziony != okresy.cend())
        return *znaleziony;
    return *okresy.insert(AKlasa, {DataKlasy(AKlasa, "TaryfaObowiazujeOd"), DataKlasy(AKlasa, "TaryfaObowiazujeDo")});
}

// Takes the corrections out of their collection while the settings are
// written, and puts them back where they were, also when writing fails.
class TKorektyOdlozone
{
public:
    // Only corrections that still exist and sit in a collection are taken. Their collection and
    // index are noted before any is detached, because detaching one shifts the indexes of those
    // after it.
    explicit TKorektyOdlozone(const QList<QPointer<TKorektaEdycjiItem>> &AKorekty)
    {
        for (const QPointer<TKorektaEdycjiItem> &korekta : AKorekty) {
            if (korekta && korekta->Collection())
                m_odlozone.append({korekta.data(), korekta->Collection(), korekta->Index()});
        }
        // Ascending order lets the destructor restore the lowest first, so each later one is
        // placed after the earlier ones are back. Example: x and y at 1 and 3 of [a, x, b, y]
        // leave [a, b]; x back at 1 gives [a, x, b], and y back at 3 gives [a, x, b, y].
        std::sort(m_odlozone.begin(), m_odlozone.end(),
                  [](const TOdlozona &a, const TOdlozona &b) { return a.Indeks < b.Indeks; });
        for (const TOdlozona &odlozona : m_odlozone)
            odlozona.Korekta->SetCollection(nullptr);
    }
    // This also runs when the serializer throws, so the collections are whole again after a failed
    // write.
    ~TKorektyOdlozone()
    {
        for (const TOdlozona &odlozona : m_odlozone) {
            odlozona.Korekta->SetCollection(odlozona.Kolekcja);
            odlozona.Korekta->SetIndex(odlozona.Indeks);
        }
    }
    // A copy would put the same corrections back twice.
    TKorektyOdlozone(const TKorektyOdlozone &) = delete;
    TKorektyOdlozone &operator=(const TKorektyOdlozone &) = delete;

private:
    struct TOdlozona
    {
        TKorektaEdycjiItem *Korekta;
        TCollection *Kolekcja;
        int Indeks;
    };
    QList<TOdlozona> m_odlozone;
};

const QList<const QMetaObject *> &KlasyUstawien()
{
    // ObliczRejestruj and ObliczWyrejestruj pass these item classes to RegisterClass and
    // UnregisterClass; the list is built once, on first use.
    static const QList<const QMetaObject *> klasy = {&TObliczeniaOplatyDane::staticMetaObject,
                                                     &TPrzewozyRodzajItem::staticMetaObject,
                                                     &TPrzewozRodzajWylaczony::staticMetaObject};
    return klasy;
}

// Remarks added while it lives are dropped by the store.
class TUwagiWstrzymane
{
public:
    // A null store is accepted, and then nothing is held; the destructor enables updates again
    // even when the calculation throws.
    explicit TUwagiWstrzymane(IFRQ_ListaUwag_Dane *AUwagi) : m_uwagi(AUwagi)
    {
        if (m_uwagi)
            m_uwagi->DisableUpdate();
    }
    ~TUwagiWstrzymane()
    {
        if (m_uwagi)
            m_uwagi->EnableUpdate();
    }
    TUwagiWstrzymane(const TUwagiWstrzymane &) = delete;
    TUwagiWstrzymane &operator=(const TUwagiWstrzymane &) = delete;

private:
    IFRQ_ListaUwag_Dane *m_uwagi;
};

// The contract's discount after the position's base formula, joined as the
// discount corrector appends an automatic part. The formula the calculation
// got holds no contract discount: the manager takes out whatever a
// correction put there before it starts the calculation.
QString ZnizkaUmownaDolaczona(const QString &AFormula, const QString &AZnizka)
{
    // A blank discount, including one of spaces only, returns the formula unchanged; otherwise the
    // corrector's part for this formula and discount is appended.
    const QString znizka = AZnizka.trimmed();
    return znizka.isEmpty() ? AFormula : AFormula + TFRQ_KorektorZnizek::CzescDopisana(AFormula, znizka);
}

// A × V / 100 (V in per cent), rounded once.
Currency Procent(Currency AKwota, Currency AProcent)
{
    // Both raw values carry Currency::Scale, so their product carries it twice, and dividing by
    // 100 × Scale leaves one; __int128 holds the product beyond 64 bits. Example: 200.00 at 23
    // gives 200 × 23 / 100 = 46.00.
    return Currency::FromFraction(__int128(AKwota.Raw()) * AProcent.Raw(), __int128(100) * Currency::Scale);
}

// The carriage charge with VAT, the VAT of carriage and surcharges, and the
// gross due charge summed before the VAT is rounded; then each rounded.
void VATOblicz(Currency APrzewozne, Currency AOplatyDod, Currency ANaleznosc, Currency AStawka, Currency &APrzewozneBr,
               Currency &AVAT, Currency &ANaleznoscBr)
{
    // Gross carriage is carriage × (100 + rate) / 100; for example, 100.00 at 23 gives 123.00.
    APrzewozneBr = Procent(APrzewozne, Currency(100) + AStawka);
    // A × V / 100 + O × V / 100 as one exact sum.
    AVAT = Currency::FromFraction(__int128(APrzewozne.Raw()) * AStawka.Raw() + __int128(AOplatyDod.Raw()) * AStawka.Raw(),
                                  __int128(100) * Currency::Scale);
    // The gross due adds the unrounded VAT, so it is rounded once, after the sum, and not as two
    // rounded parts.
    ANaleznoscBr = ANaleznosc + AVAT;
    APrzewozneBr = CurrRoundTo2(APrzewozneBr);
    AVAT = CurrRoundTo2(AVAT);
    ANaleznoscBr = CurrRoundTo2(ANaleznoscBr);
}

// AStawka + ACzesc / AMasa, computed exactly and rounded once.
Currency StawkaZCzescia(Currency AStawka, Currency ACzesc, Currency AMasa)
{
    // The rate times the mass and the part times Scale both carry Scale twice, and dividing by the
    // raw mass leaves one. Example: rate 50.00, part 30.00 and mass 20.000 give 50.00 + 1.50 =
    // 51.50. The mass must not be zero; ObliczNaTone calls this only with a positive one.
    return Currency::FromFraction(__int128(AStawka.Raw()) * AMasa.Raw() + __int128(ACzesc.Raw()) * Currency::Scale,
                                  AMasa.Raw());
}

} // namespace

void ObliczRejestruj()
{
    // Registers each class of KlasyUstawien; ObliczWyrejestruj undoes the same list.
    for (const QMetaObject *klasa : KlasyUstawien())
        RegisterClass(klasa);
}

void ObliczWyrejestruj()
{
    for (const QMetaObject *klasa : KlasyUstawien())
        UnregisterClass(klasa);
}

// TObliczeniaOplatyDane

void TObliczeniaOplatyDane::Assign(const TPersistent *source)
{
    // Only another TObliczeniaOplatyDane is copied property by property; any other source goes to
    // the base item's Assign.
    if (qobject_cast<const TObliczeniaOplatyDane *>(source))
        AssignProperties(source, this);
    else
        TCollectionItem::Assign(source);
}

void TObliczeniaOplatyDaneColl::Dodaj(TZnizkiRodzaje ARodzaj, const QString &APole)
{
    TObliczeniaOplatyDane *dane = Add();
    // Each call adds a new item, so the same kind and field added twice are held twice.
    dane->SetRodzaj(ARodzaj);
    dane->SetPole(APole);
}

int TObliczeniaOplatyDaneColl::IndexOf(TZnizkiRodzaje ARodzaj, const QString &APole) const
{
    return IndexOfItem([&](TObliczeniaOplatyDane *dane) {
        // The kind must match exactly; the field name matches regardless of case.
        return dane->Rodzaj() == ARodzaj && dane->Pole().compare(APole, Qt::CaseInsensitive) == 0;
    });
}

// TPrzewozyRodzajItem, TPrzewozRodzajWylaczony

QString TPrzewozyRodzajItem::DisplayName() const
{
    // The text reads id - symbol - description. The two-argument arg fills %2 and %3 in one pass,
    // so a % sign inside the symbol is not taken as a placeholder.
    return QStringLiteral("%1 - %2 - %3").arg(m_id).arg(m_symbol, m_opis);
}

void TPrzewozyRodzajItem::Assign(const TPersistent *source)
{
    if (qobject_cast<const TPrzewozyRodzajItem *>(source))
        AssignProperties(source, this);
    else
        TCollectionItem::Assign(source);
}

void TPrzewozRodzajWylaczony::Assign(const TPersistent *source)
{
    if (qobject_cast<const TPrzewozRodzajWylaczony *>(source))
        AssignProperties(source, this);
    else
        TCollectionItem::Assign(source);
}

bool TPrzewozyRodzajeWylaczoneColl::Odszukaj(int AId, int &AIdZastepczy, QString &AOpis) const
{
    // The first item with the withdrawn id is used. AOpis is always set, and is empty when none is
    // found, but AIdZastepczy is written only on a match, so otherwise the caller's value stays.
    const TPrzewozRodzajWylaczony *wylaczony =
        FindItem([AId](TPrzewozRodzajWylaczony *item) { return item->IdWylaczony() == AId; });
    AOpis = wylaczony ? wylaczony->Opis() : QString();
    if (wylaczony)
        AIdZastepczy = wylaczony->IdZastepczy();
    return wylaczony;
}

// TObliczeniaUTI

void TObliczeniaUTI::Dodaj(const QString &AJednostkaUTI, int ADlugosc)
{
    // Units are stored upper-cased, so Dlugosc finds them regardless of case; adding a unit again
    // replaces its length.
    m_dlugosci.insert(AJednostkaUTI.toUpper(), ADlugosc);
}

int TObliczeniaUTI::Dlugosc(const QString &AJednostkaUTI)
{
    // An unknown unit has length 0.
    return m_dlugosci.value(AJednostkaUTI.toUpper(), 0);
}

// TCalcul: construction

TCalcul::TCalcul(QObject *owner)
    : TPmPersistent(owner)
    , m_oplatyDane(new TObliczeniaOplatyDaneColl(this))
    , m_polaDanych(PolaWiersza)
    , m_parser(new TParserTaryfowy)
{
    // The logger exists only when the factory provides a manager, and it is then enabled only by
    // the log command-line switch. Both correction collections get the same logger, even when it
    // is null.
    if (const IntfPtr<ICodeSiteLoggerManager> menedzer = FactoryCreateInterface<ICodeSiteLoggerManager>(false)) {
        m_logger = menedzer->PrepareLogger(QStringLiteral("Taryfa"));
        m_logger->SetEnabled(FindCmdLineSwitch(QStringLiteral("log")));
    }
    m_korektyEdycji = std::make_unique<TKorektyEdycjiColl>(this);
    m_korektyObliczen = std::make_unique<TKorektyObliczenColl>(this);
    m_korektyEdycji->UstawLogger(m_logger);
    m_korektyObliczen->UstawLogger(m_logger);
    m_kodyUTI = std::make_unique<TStringList>();
    m_przewozyKategorie = std::make_unique<TStringList>();
    m_przewozyRodzaje = std::make_unique<TPrzewozyRodzajeColl>(this);
    m_przewozyRodzajeWylaczone = std::make_unique<TPrzewozyRodzajeWylaczoneColl>(this);
    m_wagonyRodzajeOpisy = new TWagonyRodzajeOpisy;
}

TCalcul::~TCalcul()
{
    if (m_listaBledow)
        m_listaBledow->CurrentClear();
}

std::unique_ptr<TCalcul> TCalcul::Create(const QMetaObject *AKlasa)
{
    // Only descendants of TCalcul are accepted; anything else throws EConvertError before an
    // instance exists.
    if (!AKlasa->inherits(&TCalcul::staticMetaObject))
        throw EConvertError(EngineTexts::SObliczKlasaNieJestEdycja.arg(QString::fromLatin1(AKlasa->className())));
    std::unique_ptr<TCalcul> taryfa(CreateInstance<TCalcul>(AKlasa));
    // The order is fixed: Utworz reads the rates, then the virtual AfterConstruction reads the
    // settings. Calling it here, on the finished object, lets an edition's override run, as
    // TCalCargo201901's does to add its automatic fields after the file is read.
    taryfa->Utworz();
    taryfa->AfterConstruction();
    return taryfa;
}

void TCalcul::UzycieZakoncz()
{
    // Remarks are cleared while the list can still be reached. Then every pointer to the caller's
    // objects is dropped, and the per-use state goes back to its defaults, with one wagon rather
    // than none.
    if (m_listaBledow)
        m_listaBledow->CurrentClear();
    m_listaBledow = nullptr;
    m_umowy = nullptr;
    m_taryfaObsluga = nullptr;
    m_dane = nullptr;
    Clear();
    m_iloscOsi = 0;
    m_ilWagon = 1;
    m_pozycja = 0;
    m_przeliczWszystkie = false;
    m_przewoznikId = 0;
    m_stVAT = Currency();
    m_utiBrutto = Currency();
    m_utiIlosc = 0;
    m_utiKod = 0;
    m_waluta = wlPLN;
    m_podstawaObliczenData = TDate();
    m_podstawaObliczenTekst.clear();
    m_znizkaUmowna.clear();
}

void TCalcul::Utworz()
{
    // StawkiUtworz must precede StawkiOdczytaj, which reads by the edition's symbol into the
    // m_stawki that StawkiUtworz creates.
    WagonyRodzajeRejestruj();
    Clear();
    StawkiUtworz();
    StawkiOdczytaj();
}

void TCalcul::AfterConstruction()
{
    const QString uzytkownika = TaryfaUstawieniaPlikUzytkownika();
    // The user's copy of the settings file wins when it exists; otherwise the edition's own file
    // is used, and with neither the edition keeps its defaults.
    const QString plik = !uzytkownika.isEmpty() && QFileInfo::exists(uzytkownika) ? uzytkownika : m_taryfaUstawieniaPlik;
    if (!plik.isEmpty() && QFileInfo::exists(plik)) {
        // A file of no bytes is what a write cut short leaves: the edition
        // would run without its corrections.
        if (QFileInfo(plik).size() == 0)
            throw ESerializationError(EngineTexts::SUstawieniaPlikPusty.arg(QDir::toNativeSeparators(plik)));
        // ObjectDeserialize takes the object pointer by reference, so a local copy of this is
        // passed.
        TCalcul *taryfa = this;
        TPmXMLSerializer::ObjectDeserialize(taryfa, plik);
    }
    // An edition may put its own corrections before those of the file, so
    // they are told apart by what was there before, not by their places.
    const std::initializer_list<const TCustomKorektyCollection *> kolekcje = {m_korektyEdycji.get(),
                                                                              m_korektyObliczen.get()};
    // These are pointers to every correction present after reading, from both collections.
    QList<const TKorektaEdycjiItem *> zPliku;
    for (const TCustomKorektyCollection *korekty : kolekcje) {
        for (int i = 0; i < korekty->Count(); ++i)
            zPliku.append(korekty->Korekta(i));
    }
    KorektyPredefiniowaneDodaj();
    for (const TCustomKorektyCollection *korekty : kolekcje) {
        for (int i = 0; i < korekty->Count(); ++i) {
            // Whatever was not there before KorektyPredefiniowaneDodaj is the edition's own and is
            // noted, so that UstawieniaZapisz can leave it out of the file. The check is a linear
            // search for each correction.
            if (!zPliku.contains(korekty->Korekta(i)))
                m_korektyPredefiniowane.append(korekty->Korekta(i));
        }
    }
}

void TCalcul::UstawieniaZapisz(const QString &APlik) const
{
    // While odlozone lives, the edition's own corrections are out of their collections, so the
    // file holds only the other corrections; its destructor puts them back, also when an exception
    // is thrown.
    const TKorektyOdlozone odlozone(m_korektyPredefiniowane);
    TPmXMLSerializer::ObjectSerialize(this, APlik);
}

QString TCalcul::TaryfaUstawieniaPlikUzytkownika() const
{
    // Without an edition settings file there is no user file; otherwise it is the file
    // EngineEditionUserFile gives for the symbol and the same file name.
    if (m_taryfaUstawieniaPlik.isEmpty())
        return QString();
    return EngineEditionUserFile(TaryfaSymbol(), QFileInfo(m_taryfaUstawieniaPlik).fileName());
}

QString TCalcul::PlikEdycji(const QString &ANazwa) const
{
    return EngineEditionFile(TaryfaSymbol(), ANazwa);
}

void TCalcul::WagonyRodzajeRejestruj()
{
    m_wagonyRodzajeOpisy->AddOrUpdate(QStringLiteral("FRQ_WR_PRZEWOZNIKA"), EngineTexts::SWagonyPrzewoznika);
    m_wagonyRodzajeOpisy->AddOrUpdate(QStringLiteral("FRQ_WR_PRYWATNE"), EngineTexts::SWagonyPrywatne);
    m_wagonyRodzajeOpisy->AddOrUpdate(QStringLiteral("FRQ_WR_INTERFRIGO"), EngineTexts::SWagonyInterfrigo);
}

void TCalcul::StawkiUtworz()
{
    m_stawki = TStawki::Create(StawkiKlasa());
}

void TCalcul::StawkiOdczytaj()
{
    m_stawki->Odczytaj(TaryfaSymbol());
}

void TCalcul::Clear()
{
    // Resets the results and every per-position formula and flag; the settings, corrections and
    // rates stay.
    WynikiWyczysc();
    m_formulaOplatyDodat.clear();
    m_formulaZnizkaAkwizyc.clear();
    m_formulaZnizkaPodstaw.clear();
    m_formulaZnizkaSprzedaz.clear();
    m_masaRazem = Currency();
    m_przesylkaCalopoc = false;
    m_przesylkaCalopocLiczWagon = false;
    m_sprzedazNaToneNaleznoscUzyt = Currency();
    m_sprzedazNaTonePrzewozneUzyt = Currency();
    m_wagonDlugosc = 0;
}

// TCalcul: identity

QString TCalcul::TaryfaSymbol(const QMetaObject *AKlasa)
{
    // Every edition class must declare TaryfaSymbol, because the rates and the edition's files are
    // found by it; a class without one throws.
    const QString symbol = ClassInfoValue(AKlasa, "TaryfaSymbol");
    if (symbol.isEmpty())
        throw Exception(EngineTexts::SObliczBrakSymbolu.arg(QString::fromLatin1(AKlasa->className())));
    return symbol;
}

QString TCalcul::TaryfaNazwa(const QMetaObject *AKlasa)
{
    return ClassInfoValue(AKlasa, "TaryfaNazwa");
}

TDate TCalcul::TaryfaObowiazujeOd(const QMetaObject *AKlasa)
{
    // The date is read through OkresKlasy, so the class info is parsed only on the first call for
    // each class and thread.
    return OkresKlasy(AKlasa).Od;
}

TDate TCalcul::TaryfaObowiazujeDo(const QMetaObject *AKlasa)
{
    return OkresKlasy(AKlasa).Do;
}

bool TCalcul::ObslugujeDate(const QMetaObject *AKlasa, TDate AData)
{
    // Both ends count: a date equal to either the start or the end is covered.
    return TaryfaObowiazujeOd(AKlasa) <= AData && AData <= TaryfaObowiazujeDo(AKlasa);
}

// TCalcul: settings

void TCalcul::SetKodyUTI(TStringList *value)
{
    // The owned list is filled, not replaced, so pointers already held to it stay valid.
    StringsAssignOrClear(m_kodyUTI.get(), value);
}

void TCalcul::SetPrzewozyKategorie(TStringList *value)
{
    StringsAssignOrClear(m_przewozyKategorie.get(), value);
}

void TCalcul::SetKorektyEdycji(TKorektyEdycjiColl *value)
{
    // A null value leaves the current items; a non-null one is assigned into the owned collection.
    if (value)
        m_korektyEdycji->Assign(value);
}

void TCalcul::SetKorektyObliczen(TKorektyObliczenColl *value)
{
    if (value)
        m_korektyObliczen->Assign(value);
}

void TCalcul::SetPrzewozyRodzaje(TPrzewozyRodzajeColl *value)
{
    if (value)
        m_przewozyRodzaje->Assign(value);
}

void TCalcul::SetPrzewozyRodzajeWylaczone(TPrzewozyRodzajeWylaczoneColl *value)
{
    if (value)
        m_przewozyRodzajeWylaczone->Assign(value);
}

// TCalcul: the row

Field *TCalcul::PoleWiersza(TPoleWiersza APole) const
{
    // m_dane must point at the current row's dataset; the field is found through the name at this
    // index of PolaWiersza.
    return m_polaDanych.At(*m_dane, APole);
}

Field *TCalcul::PoleObliczen(TPoleObliczen APole) const
{
    // The calculation fields come after the row fields in the same list, so both lookups share
    // m_polaDanych.
    return m_polaDanych.At(*m_dane, APole);
}

void TCalcul::UstawPoleWiersza(TPoleWiersza APole, const Variant &AWartosc)
{
    Field *pole = PoleWiersza(APole);
    // The value is written only when it differs, but the corrections for the field run on every
    // call, even when nothing changed.
    if (pole->Value() != AWartosc)
        pole->SetValue(AWartosc);
    KorektyObliczenWykonaj(PolaWiersza[APole]);
}

int TCalcul::DrogaKmTaryfowa() const
{
    return PoleWiersza(pwDrogaKmTaryfowa)->AsInteger();
}

void TCalcul::SetDrogaKmTaryfowa(int value)
{
    UstawPoleWiersza(pwDrogaKmTaryfowa, value);
}

int TCalcul::DrogaKm() const
{
    return PoleWiersza(pwDrogaKm)->AsInteger();
}

void TCalcul::SetDrogaKm(int value)
{
    UstawPoleWiersza(pwDrogaKm, value);
}

bool TCalcul::DrogaUstalona() const
{
    // Any positive value, read as a float, counts as a settled distance.
    return PoleWiersza(pwDrogaUstalona)->AsFloat() > 0;
}

Currency TCalcul::Masa() const
{
    return PoleWiersza(pwMasa)->AsCurrency();
}

int TCalcul::MasaTaryfowa() const
{
    return PoleWiersza(pwMasaTaryfowa)->AsInteger();
}

void TCalcul::SetMasaTaryfowa(int value)
{
    UstawPoleWiersza(pwMasaTaryfowa, value);
}

QString TCalcul::WagonyRodzaje() const
{
    return PoleWiersza(pwWagonyRodzaje)->AsString();
}

Currency TCalcul::OplataTaryfowa() const
{
    return PoleWiersza(pwOplataTaryfowa)->AsCurrency();
}

void TCalcul::SetOplataTaryfowa(Currency value)
{
    UstawPoleWiersza(pwOplataTaryfowa, value);
}

Currency TCalcul::OplataNalezna() const
{
    return PoleWiersza(pwOplataNalezna)->AsCurrency();
}

void TCalcul::SetOplataNalezna(Currency value)
{
    UstawPoleWiersza(pwOplataNalezna, value);
}

Currency TCalcul::PrzewozneTaryfowe() const
{
    return PoleWiersza(pwPrzewozneTaryfowe)->AsCurrency();
}

void TCalcul::SetPrzewozneTaryfowe(Currency value)
{
    UstawPoleWiersza(pwPrzewozneTaryfowe, value);
}

int TCalcul::RodzajPrzewozu() const
{
    return PoleObliczen(poRodzajPrzewozu)->AsInteger();
}

int TCalcul::RodzajWiersza(int ARodzPrzes) const
{
    // A negative kind stands for the kind of the current row.
    return ARodzPrzes < 0 ? RodzajPrzewozu() : ARodzPrzes;
}

// TCalcul: kinds of carriage

void TCalcul::RodzajPrzewozuDane(int AIndex, TRodzajePrzewozuDane &ADane) const
{
    // AIndex has to be a valid index of the kinds read from the settings; the caller's struct is
    // filled in place.
    const TPrzewozyRodzajItem *rodzaj = m_przewozyRodzaje->Items(AIndex);
    ADane.Nazwa = rodzaj->Symbol();
    ADane.Opis = rodzaj->Opis();
    ADane.Waluta = rodzaj->Waluta();
    ADane.Rodzaj = rodzaj->Kategorie();
    ADane.Wartosc = rodzaj->Id();
}

int TCalcul::RodzajPrzewozuOstatni() const
{
    // With no kinds this is -1.
    return m_przewozyRodzaje->Count() - 1;
}

int TCalcul::RodzajPrzewozuIndeks(int AValue) const
{
    TRodzajePrzewozuDane dane;
    // A linear search by id over the listed kinds; it returns -1 when no kind has that id.
    for (int i = RodzajPrzewozuPierwszy(); i <= RodzajPrzewozuOstatni(); ++i) {
        RodzajPrzewozuDane(i, dane);
        if (dane.Wartosc == AValue)
            return i;
    }
    return -1;
}

QString TCalcul::NazwaRodzajuPrzewozu(int ARodzaj) const
{
    const int indeks = RodzajPrzewozuIndeks(ARodzaj);
    if (indeks < 0)
        return QString();
    TRodzajePrzewozuDane dane;
    RodzajPrzewozuDane(indeks, dane);
    return dane.Nazwa;
}

int TCalcul::RodzajPrzewozuZastepczy(int ARodzaj) const
{
    int zastepczy = 0;
    QString opis;
    // Only a kind missing from the list is replaced, and only when the withdrawn list names it; a
    // listed kind, or an unlisted one with no entry, comes back unchanged.
    if (NazwaRodzajuPrzewozu(ARodzaj).isEmpty() && m_przewozyRodzajeWylaczone->Odszukaj(ARodzaj, zastepczy, opis))
        return zastepczy;
    return ARodzaj;
}

int TCalcul::RodzajPrzewozuDomyslny() const
{
    TRodzajePrzewozuDane dane;
    RodzajPrzewozuDane(RodzajPrzewozuPierwszy(), dane);
    return dane.Wartosc;
}

int TCalcul::RodzajPrzewozuPoprawny(int AValue) const
{
    // With no kinds, the value is returned unchanged.
    if (RodzajPrzewozuOstatni() < RodzajPrzewozuPierwszy())
        return AValue;
    TRodzajePrzewozuDane dane;
    RodzajPrzewozuDane(RodzajPrzewozuPierwszy(), dane);
    int najmniejszy = dane.Wartosc;
    int najwiekszy = dane.Wartosc;
    for (int i = RodzajPrzewozuPierwszy() + 1; i <= RodzajPrzewozuOstatni(); ++i) {
        RodzajPrzewozuDane(i, dane);
        najmniejszy = std::min(najmniejszy, dane.Wartosc);
        najwiekszy = std::max(najwiekszy, dane.Wartosc);
    }
    // This checks the range of ids, not membership: with ids 1, 2 and 5, kind 3 is kept and kind 7
    // becomes the default.
    return najmniejszy <= AValue && AValue <= najwiekszy ? AValue : RodzajPrzewozuDomyslny();
}

TWaluta TCalcul::RodzajPrzewozuWaluta(int ARodzaj) const
{
    // A kind outside the range falls back to the default kind; one inside the range but unlisted
    // finds no index and gives PLN.
    const int indeks = RodzajPrzewozuIndeks(RodzajPrzewozuPoprawny(ARodzaj));
    if (indeks < 0)
        return wlPLN;
    TRodzajePrzewozuDane dane;
    RodzajPrzewozuDane(indeks, dane);
    return dane.Waluta;
}

void TCalcul::ListaRodzajowPrzewozu(TStringList *ALista, TRodzajePrzewozu ARodzaj) const
{
    // Objects left by an earlier fill are freed before the list is cleared.
    StringsFreeObjects(ALista);
    ALista->Clear();
    TRodzajePrzewozuDane dane;
    for (int i = RodzajPrzewozuPierwszy(); i <= RodzajPrzewozuOstatni(); ++i) {
        RodzajPrzewozuDane(i, dane);
        // rpAll lists every kind; any other value keeps only the kinds whose categories have that
        // flag. Each entry reads symbol;currency symbol;description.
        if (ARodzaj != rpAll && !dane.Rodzaj.testFlag(ARodzaj))
            continue;
        ALista->AddObject(dane.Nazwa + QLatin1Char(';') + CurrencySymbol(dane.Waluta) + QLatin1Char(';') + dane.Opis,
                          new TRodzajPrzewozuInfo(dane.Wartosc, dane.Rodzaj.testFlag(rpTranzyt), dane.Waluta));
    }
}

void TCalcul::ListaRodzajowObliczen(TStringList *ALista) const
{
    StringsFreeObjects(ALista);
    ALista->Clear();
    ALista->AddStrings(m_przewozyKategorie.get());
}

void TCalcul::ListaKodowUTI(TStringList *ALista) const
{
    ALista->Assign(m_kodyUTI.get());
}

// TCalcul: what the edition offers for a kind

void TCalcul::PrzesylkaCalopocDostepnosc(int, bool &ADostepna, bool &ADostepnaWagonami) const
{
    // By default no kind offers a whole-train shipment, whether counted by wagons or not; editions
    // that offer one override this.
    ADostepna = false;
    ADostepnaWagonami = false;
}

void TCalcul::PrzesylkaUTIKodWymaganyUstal(int, bool &AWymagany) const
{
    AWymagany = false;
}

bool TCalcul::PrzesylkaCalopocDostepna(int ARodzPrzes) const
{
    bool dostepna = false;
    bool dostepnaWagonami = false;
    PrzesylkaCalopocDostepnosc(RodzajWiersza(ARodzPrzes), dostepna, dostepnaWagonami);
    return dostepna;
}

bool TCalcul::PrzesylkaCalopocDostepnaWagonami(int ARodzPrzes) const
{
    bool dostepna = false;
    bool dostepnaWagonami = false;
    PrzesylkaCalopocDostepnosc(RodzajWiersza(ARodzPrzes), dostepna, dostepnaWagonami);
    // Counting by wagons counts only when the whole-train shipment itself is offered.
    return dostepna && dostepnaWagonami;
}

bool TCalcul::PrzesylkaUTIKodWymagany(int ARodzPrzes) const
{
    bool wymagany = false;
    PrzesylkaUTIKodWymaganyUstal(RodzajWiersza(ARodzPrzes), wymagany);
    return wymagany;
}

bool TCalcul::WynikiPokazIloscUTI() const
{
    return PrzesylkaUTIDostepna(RodzajPrzewozu());
}

// TCalcul: calculation steps

bool TCalcul::ObliczeniaPrzygotuj()
{
    WynikiWyczysc();
    // The withdrawn kind is replaced before the corrections run, so they see the kind that will be
    // charged.
    RodzajWylaczonyZastap();
    KorektyObliczenWykonaj(kozPrzedObliczeniami);
    return true;
}

void TCalcul::RodzajWylaczonyZastap()
{
    const int rodzaj = RodzajPrzewozu();
    const int zastepczy = RodzajPrzewozuZastepczy(rodzaj);
    if (zastepczy != rodzaj)
        PoleObliczen(poRodzajPrzewozu)->SetAsInteger(zastepczy);
}

void TCalcul::KorektyPoOblTaryfowych()
{
    KorektyObliczenWykonaj(kozPoOblTaryfowych);
}

// TCalcul: the calculation pipeline

void TCalcul::ObliczeniaWykonaj(TDate ANaDzien)
{
    m_przeliczWszystkie = false;
    m_znizkaUmowna.clear();
    if (m_listaBledow)
        m_listaBledow->CurrentClear();
    ObliczeniaPrzygotuj();
    // The tariff distance starts from the actual distance on every calculation; the data-change
    // corrections this write triggers may then change it.
    SetDrogaKmTaryfowa(DrogaKm());
    {
        // A contract may give the charge: what the tariff notices then is
        // not the position's concern.
        const TUwagiWstrzymane wstrzymane(m_listaBledow.get());
        // The first tariff run fills the row before the contract is asked, and its remarks are
        // dropped; only the run below, made when the contract does not give the charge, records
        // them.
        TaryfaOblicz();
    }
    // On a false return the tariff runs again, now with its own name and start date as the basis;
    // with a contract discount, m_znizkaUmowna is set by then, and ObliczFormulaPodstaw joins it
    // into the base formula.
    if (!ObliczeniaUmowy(ANaDzien)) {
        m_podstawaObliczenTekst = TaryfaNazwa();
        m_podstawaObliczenData = TaryfaObowiazujeOd();
        TaryfaOblicz();
    }
    // Order matters: the formulas use the rounded tariff carriage, VAT uses the formula results,
    // and the per-tonne amounts use both the net and the gross amounts.
    Zaokraglij();
    ObliczFormuly();
    ObliczVAT();
    ObliczNaTone();
    KorektyObliczenWykonaj(kozPoObliczeniach);
    ObliczeniaZakoncz();
}

void TCalcul::TaryfaOblicz()
{
    // The charge is marked as the tariff's, and the currency is taken from the kind, before
    // anything is charged.
    PoleObliczen(poOplataRodzaj)->SetAsString(OplataWgTaryfy);
    m_waluta = RodzajPrzewozuWaluta(RodzajPrzewozu());
    // A kind missing from the list is reported and its charges are zeroed; ObliczeniaTaryfowe
    // still runs after that.
    if (RodzajPrzewozuIndeks(RodzajPrzewozu()) < 0)
        RodzajBrakujacyZglos();
    ObliczeniaTaryfowe();
}

// No routine of the edition charges a kind it does not have: the position
// keeps its kind for the user to choose another, is charged nothing rather
// than what another edition charged it, and says why, naming the kind by
// the symbol it was chosen with (by its id when it has none).
void TCalcul::RodzajBrakujacyZglos()
{
    SetOplataTaryfowa(Currency());
    SetOplataNalezna(Currency());
    SetPrzewozneTaryfowe(Currency());
    const Field *symbol = m_dane->FindField(QStringLiteral("RodzajPrzewozuSymbol"));
    // The symbol field is optional in the dataset; without it, or when it is empty, the kind is
    // named by its id.
    const QString rodzaj =
        symbol && !symbol->AsString().isEmpty() ? symbol->AsString() : QString::number(RodzajPrzewozu());
    BledyDodaj(utBladKrytyczny,
               EngineTexts::SObliczRodzajPrzewozuNieznany.arg(rodzaj, TaryfaNazwa(), DateToStr(TaryfaObowiazujeOd())),
               QStringLiteral("FRQ_RODZAJ_PRZEWOZU_NIEZNANY"), true);
}

bool TCalcul::ObliczeniaUmowy(TDate ANaDzien)
{
    if (!m_umowy)
        return false;
    // The charge is marked as the contract's before the contract is asked; when the contract
    // declines, TaryfaOblicz marks it back as the tariff's.
    PoleObliczen(poOplataRodzaj)->SetAsString(OplataWgUmowy);
    switch (m_umowy->ObliczOplaty(this, ANaDzien)) {
    // A contract exists but the tariff applies: a warning is added, and the tariff charges.
    case uowWgTaryfy:
        BledyDodaj(utOstrzezenie, EngineTexts::SObliczUmowaPominieta, KodUmowaPominieta, true);
        return false;
    case uowWgUmowy:
        BledyDodaj(utPodpowiedz,
                   EngineTexts::SObliczWgUmowy.arg(m_podstawaObliczenTekst, DateToStr(m_podstawaObliczenData)),
                   KodWgUmowy, true);
        return true;
    // The contract gives only a discount: the discount is kept for the base formula, and false is
    // returned so that the tariff charges with it.
    case uowWgUmowyZnizka:
        m_znizkaUmowna = PoleObliczen(poUmowaZnizka)->AsString();
        BledyDodaj(utPodpowiedz,
                   EngineTexts::SObliczZnizkaUmowy.arg(m_znizkaUmowna, m_podstawaObliczenTekst,
                                                      DateToStr(m_podstawaObliczenData)),
                   KodWgUmowy, true);
        return false;
    // There is no contract for the position: no remark is added, and the tariff charges.
    case uowBrak:
        break;
    }
    return false;
}

void TCalcul::Zaokraglij()
{
    SetPrzewozneTaryfowe(CurrRoundTo2(PrzewozneTaryfowe()));
    m_wyniki.AkwizycPrzewozne = CurrRoundTo2(m_wyniki.AkwizycPrzewozne);
    m_wyniki.SprzedazPrzewozne = CurrRoundTo2(m_wyniki.SprzedazPrzewozne);
}

void TCalcul::ObliczFormuly()
{
    TWyniki &w = m_wyniki;
    const Currency przewozne = PrzewozneTaryfowe();
    // The tariff due is the surcharge formula applied to the rounded tariff carriage, then
    // rounded.
    w.TaryfNaleznosc = CurrRoundTo2(ObliczFormulaOpDodat(przewozne));
    // The surcharges are the difference of the unrounded amounts.
    w.AkwizycPrzewozne = ObliczFormulaAkwizyc(przewozne);
    w.AkwizycNaleznosc = ObliczFormulaOpDodat(w.AkwizycPrzewozne);
    w.AkwizycOplatyDod = w.AkwizycNaleznosc - w.AkwizycPrzewozne;
    w.SprzedazPrzewozne = ObliczFormulaSprzedaz(przewozne);
    w.SprzedazNaleznosc = ObliczFormulaOpDodat(w.SprzedazPrzewozne);
    w.SprzedazOplatyDod = w.SprzedazNaleznosc - w.SprzedazPrzewozne;
    // Rounding comes after the differences: carriage of 100.004 and a due of 110.004 give
    // surcharges of 10.000, and then 100.00 and 110.00 are shown.
    w.AkwizycPrzewozne = CurrRoundTo2(w.AkwizycPrzewozne);
    w.AkwizycNaleznosc = CurrRoundTo2(w.AkwizycNaleznosc);
    w.SprzedazPrzewozne = CurrRoundTo2(w.SprzedazPrzewozne);
    w.SprzedazNaleznosc = CurrRoundTo2(w.SprzedazNaleznosc);
}

void TCalcul::ObliczVAT()
{
    TWyniki &w = m_wyniki;
    // The same VAT rate applies to acquisition and to sales.
    VATOblicz(w.AkwizycPrzewozne, w.AkwizycOplatyDod, w.AkwizycNaleznosc, m_stVAT, w.AkwizycPrzewozneBr, w.AkwizycVAT,
              w.AkwizycNaleznoscBr);
    VATOblicz(w.SprzedazPrzewozne, w.SprzedazOplatyDod, w.SprzedazNaleznosc, m_stVAT, w.SprzedazPrzewozneBr,
              w.SprzedazVAT, w.SprzedazNaleznoscBr);
}

void TCalcul::ObliczNaTone()
{
    TWyniki &w = m_wyniki;
    // A whole train counted by wagons is spread over the mass in RazemMasa; any other shipment is
    // spread over m_masaRazem.
    const Currency masa = m_przesylkaCalopocLiczWagon
                              ? Currency::FromDouble(PoleObliczen(poRazemMasa)->AsFloat())
                              : m_masaRazem;
    // Without a positive mass there is no per-tonne amount: every one is zero and nothing is
    // divided.
    if (masa <= Currency()) {
        w.TaryfNaToneNaleznosc = w.AkwizycNaToneNaleznosc = w.AkwizycNaToneNaleznoscBr = w.AkwizycNaTonePrzewozne =
            w.AkwizycNaTonePrzewozneBr = w.SprzedazNaToneNaleznosc = w.SprzedazNaToneNaleznoscBr =
                w.SprzedazNaTonePrzewozne = w.SprzedazNaTonePrzewozneBr = Currency();
        return;
    }
    // The tariff due per tonne is recomputed from the unrounded formula result, not from the
    // rounded TaryfNaleznosc.
    w.TaryfNaToneNaleznosc = ObliczFormulaOpDodat(PrzewozneTaryfowe()) / masa;
    w.AkwizycNaToneNaleznosc = w.AkwizycNaleznosc / masa;
    w.AkwizycNaToneNaleznoscBr = w.AkwizycNaleznoscBr / masa;
    w.AkwizycNaTonePrzewozne = w.AkwizycPrzewozne / masa;
    w.AkwizycNaTonePrzewozneBr = w.AkwizycPrzewozneBr / masa;
    w.SprzedazNaToneNaleznosc = w.SprzedazNaleznosc / masa;
    w.SprzedazNaTonePrzewozne = w.SprzedazPrzewozne / masa;

    const bool stawkiUzytkownika =
        m_sprzedazNaToneNaleznoscUzyt > Currency() || m_sprzedazNaTonePrzewozneUzyt > Currency();
    if (stawkiUzytkownika) {
        const Currency oplatyDod = w.SprzedazNaleznosc - w.SprzedazPrzewozne;
        // When both user rates are set, the due rate wins and the carriage rate is derived from
        // it.
        if (m_sprzedazNaToneNaleznoscUzyt > Currency()) {
            w.SprzedazNaToneNaleznosc = m_sprzedazNaToneNaleznoscUzyt;
            // Carriage per tonne is the due rate less the surcharges spread over the mass: a due
            // rate of 60.00, surcharges of 100.00 and a mass of 50.000 give 58.00.
            w.SprzedazNaTonePrzewozne = StawkaZCzescia(m_sprzedazNaToneNaleznoscUzyt, -oplatyDod, masa);
        } else {
            w.SprzedazNaTonePrzewozne = m_sprzedazNaTonePrzewozneUzyt;
            // The reverse: carriage of 58.00, surcharges of 100.00 and a mass of 50.000 give a due
            // rate of 60.00.
            w.SprzedazNaToneNaleznosc = StawkaZCzescia(m_sprzedazNaTonePrzewozneUzyt, oplatyDod, masa);
        }
        // The warning compares acquisition with the user's sales due rate, and it is not
        // highlighted.
        if (w.AkwizycNaToneNaleznosc > w.SprzedazNaToneNaleznosc)
            BledyDodaj(utOstrzezenie, EngineTexts::SObliczSprzedazPonizejAkwizycji, KodSprzedazPonizejAkwizycji, false);
    }
    const bool dwaMiejsca = m_wynikiSprzedazDokl == wsd2Miejsca;
    if (dwaMiejsca) {
        w.SprzedazNaToneNaleznosc = CurrRoundTo2(w.SprzedazNaToneNaleznosc);
        w.SprzedazNaToneNaleznoscBr = CurrRoundTo2(w.SprzedazNaToneNaleznoscBr);
        w.SprzedazNaTonePrzewozne = CurrRoundTo2(w.SprzedazNaTonePrzewozne);
        w.SprzedazNaTonePrzewozneBr = CurrRoundTo2(w.SprzedazNaTonePrzewozneBr);
    }
    // With user rates or two-place rounding, the totals are rebuilt as mass × rate so that they
    // agree with the rates shown, and VAT is computed again from them.
    if (stawkiUzytkownika || dwaMiejsca) {
        w.SprzedazNaleznosc = masa * w.SprzedazNaToneNaleznosc;
        w.SprzedazPrzewozne = masa * w.SprzedazNaTonePrzewozne;
        // The surcharges follow the recomputed amounts, so that the VAT is
        // that of the amounts shown.
        w.SprzedazOplatyDod = w.SprzedazNaleznosc - w.SprzedazPrzewozne;
        ObliczVAT();
    }
    // Gross per-tonne amounts are taken from the final gross totals, whether they were recomputed
    // or not.
    w.SprzedazNaToneNaleznoscBr = w.SprzedazNaleznoscBr / masa;
    w.SprzedazNaTonePrzewozneBr = w.SprzedazPrzewozneBr / masa;
}

void TCalcul::ObliczeniaZakoncz()
{
    const Field *oplataRodzaj = PoleObliczen(poOplataRodzaj);
    // This is set only when the charge kind differs from the field's old value and a whole train
    // is counted by wagons; ObliczeniaWykonaj clears it at the start.
    m_przeliczWszystkie = oplataRodzaj->Value() != oplataRodzaj->OldValue() && m_przesylkaCalopocLiczWagon;
}

Currency TCalcul::ObliczFormula(const QString &AFormula, const QString &ANazwa, const QString &AKod,
                                Currency AWartosc)
{
    // A blank formula leaves the value as it is, without touching the parser.
    if (IsBlankText(AFormula))
        return AWartosc;
    // The base value goes in as a double, and the result comes back through FromDouble.
    m_parser->SetBaseValue(AWartosc.ToDouble());
    m_parser->SetParseString(AFormula);
    m_parser->Parse();
    const auto blad = [&ANazwa](const QString &AOpis) {
        return EngineTexts::SObliczBladFormuly.arg(ANazwa) + QLatin1Char(' ') + AOpis;
    };
    // A parse error is recorded as a critical remark under the formula's code, but the value is
    // still read from the parser.
    if (m_parser->ParseError())
        BledyDodaj(utBladKrytyczny, blad(m_parser->ErrorMessage()), AKod, false);
    try {
        return Currency::FromDouble(double(m_parser->ParseValue()));
    } catch (const EOverflow &) {
        // The bare overflow would name neither the formula nor its place;
        // the formula is the user's to change, no fault of the program's.
        throw PmException(blad(EngineTexts::SObliczWynikFormulyPozaZakresem.arg(QuotedText(AFormula))));
    }
}

Currency TCalcul::ObliczFormulaAkwizyc(Currency AWartosc)
{
    return ObliczFormula(m_formulaZnizkaAkwizyc, EngineTexts::SObliczFormulaAkwizyc, KodFormulaAkwizyc, AWartosc);
}

Currency TCalcul::ObliczFormulaOpDodat(Currency AWartosc)
{
    return ObliczFormula(m_formulaOplatyDodat, EngineTexts::SObliczFormulaOpDodat, KodFormulaOpDodat, AWartosc);
}

Currency TCalcul::ObliczFormulaPodstaw(Currency AWartosc)
{
    // Only the base formula gets the contract's discount; the other three formulas are used as
    // set.
    return ObliczFormula(ZnizkaUmownaDolaczona(m_formulaZnizkaPodstaw, m_znizkaUmowna),
                         EngineTexts::SObliczFormulaPodstaw, KodFormulaPodstaw, AWartosc);
}

Currency TCalcul::ObliczFormulaSprzedaz(Currency AWartosc)
{
    return ObliczFormula(m_formulaZnizkaSprzedaz, EngineTexts::SObliczFormulaSprzedaz, KodFormulaSprzedaz, AWartosc);
}

// TCalcul: corrections, remarks, recalculation

void TCalcul::KorektyObliczenWykonaj(TKorektyObliczenZdarzenia AZdarzenie)
{
    // This is an event with no changed fields.
    QStringList polaZmienione;
    KorektyObliczenUruchom(AZdarzenie, polaZmienione);
}

void TCalcul::KorektyObliczenWykonaj(const QString &APoleZmienione)
{
    // A single changed field is sent as a data-change event.
    QStringList polaZmienione{APoleZmienione};
    KorektyObliczenUruchom(kozZmianaDanych, polaZmienione);
}

void TCalcul::KorektyObliczenUruchom(TKorektyObliczenZdarzenia AZdarzenie, QStringList &APolaZmienione)
{
    const TLogMetoda metoda(m_logger,
                            [AZdarzenie] { return EngineTexts::SObliczKorektyObliczen.arg(ZdarzenieNazwa(AZdarzenie)); });
    // Calculation corrections work on the current row m_dane and on the calculation's current
    // date.
    TKorektaDane dane{m_dataBiezaca, m_dane, APolaZmienione, false, AZdarzenie};
    try {
        m_korektyObliczen->Wykonaj(dane);
    } catch (const Exception &e) {
        LogBlad(m_logger, e.Message());
        throw;
    }
}

void TCalcul::KorektyEdycjiWykonaj(DataSet *ADataSet, TDate AData, QStringList &APolaZmienione,
                                   bool AIgnorujPolaZmienione)
{
    const TLogMetoda metoda(m_logger, EngineTexts::SObliczKorektyEdycji);
    if (m_logger) {
        m_logger->Send(QStringLiteral("PolaZmienione"), APolaZmienione);
        if (AIgnorujPolaZmienione)
            m_logger->Send(EngineTexts::SObliczIgnorowaniePol);
    }
    // Edition corrections work on the dataset and date the caller passes, always as a data-change
    // event, together with the flag that says whether to ignore the changed-field list.
    TKorektaDane dane{AData, ADataSet, APolaZmienione, AIgnorujPolaZmienione, kozZmianaDanych};
    try {
        m_korektyEdycji->Wykonaj(dane);
    } catch (const Exception &e) {
        LogBlad(m_logger, e.Message());
        throw;
    }
}

void TCalcul::BledyDodaj(TUwagiTypy ATyp, const QString &AKomunikat, const QString &AKod, bool AWyrozniony,
                         int AIndex)
{
    // Without a remark list, remarks are silently dropped.
    if (m_listaBledow)
        m_listaBledow->Add(ATyp, AKod, AKomunikat, AWyrozniony, AIndex);
}

void TCalcul::ZmianaObliczen(bool AWszystkie)
{
    // Without a handler nothing is told; otherwise the handler is called with false as its second
    // argument.
    if (m_taryfaObsluga)
        m_taryfaObsluga->ZmianaObliczen(AWszystkie, false);
}
