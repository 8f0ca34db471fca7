/*
 * Publishes the calculation window on the session bus for automation clients. A factory object
 * creates main objects for each caller, and a positions object routes adding, editing, reading,
 * storing and deleting through TGrupyKlientow. Each client reaches its own row object at a
 * position path of its own. The members of a position are bound from the table CzlonyGrupy to the
 * property bag of TDaneWagonu, and a written value is checked for range, length, the edition's
 * kinds and the formula parser before it is stored. The server watches the clients' bus names;
 * when a client releases its objects or leaves, its objects, edit and close handler go, and
 * KlienciOdeszli is emitted once the last main object is removed.
 */
#include "Automation/uFrachtomatTT_COM.h"

#include "Automation/FrachtomatTTTexts.h"
#include "Automation/ZamknijKlient.h"
#include "Calculation/CalculationTexts.h"
#include "Calculation/uFrWagonyGrid.h"
#include "Browse/uObliczeniaDaneIntf.h"
#include "Calculation/uOknoObliczenIntf.h"
#include "engine/uDaneWagonu.h"
#include "engine/uOblicz.h"
#include "engine/uParserTaryfowy.h"

#include "Db/Field.h"
#include "Rtl/Exceptions.h"
#include "Rtl/FormatUtils.h"
#include "Rtl/ScopeCleanup.h"

#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QPointer>

#include <cmath>

namespace {

// Resource holding the descriptions of the bus interfaces that every object here is loaded from;
// the constructor registers the resource before any object loads it.
const QString PlikInterfejsow = QStringLiteral(":/FrachtomatTT.xml");

// Wraps a path as a D-Bus object path, so that the reply carries an object path and not a plain
// string.
QVariant Sciezka(const QString &ASciezka)
{
    return QVariant::fromValue(QDBusObjectPath(ASciezka));
}

// A setter that takes a written value and drops it, so that the write succeeds without any effect.
void BezSkutku(const QVariant &)
{}

// What a member of the position takes beside its D-Bus type: nothing (read
// only), any value, the enumeration's values Od to Do, a kind of carriage or
// of wagons of the current edition, or a formula the parser reads.
enum TZapisCzlonu { zcBrak, zcDowolny, zcZakres, zcRodzajPrzewozu, zcRodzajWagonow, zcFormula };

// A member of the position and the bag property it reads and writes.
struct CzlonGrupy
{
    // The member's name on the position's bus interface.
    const char *Nazwa;
    // Key of the property in the position's value bag; for text members it is also the name of the
    // field whose size DlugoscSprawdz checks.
    const char *Wlasciwosc;
    char Typ; // the D-Bus type
    TZapisCzlonu Zapis;
    // Inclusive bounds, read only for zcZakres entries.
    int Od = 0;
    int Do = 0;
};

// Each entry becomes one bound property of every position object; entries marked zcBrak get no
// setter. The 'x' members travel as the currency's raw integer (Raw out, FromRaw in), not as a
// floating value.
const CzlonGrupy CzlonyGrupy[] = {
    {"RodzajGrupyPrzewozu", "Obliczenia", 'i', zcZakres, 0, 5},
    {"RodzajPrzewozu", "RodzajPrzewozu", 'i', zcRodzajPrzewozu},
    {"StawkaVAT", "StawkaVAT", 'x', zcDowolny},
    {"IloscWagonow", "Ilosc", 'i', zcDowolny},
    {"RazemMasa", "RazemMasa", 'd', zcDowolny},
    {"Osie", "Osie", 'i', zcDowolny},
    {"DlugoscWagonu", "Dlugosc", 'd', zcDowolny},
    {"MasaNetto", "Masa", 'd', zcDowolny},
    {"KodUTI", "KodUTI", 's', zcDowolny},
    {"IloscUTI", "IloscUTI", 'i', zcDowolny},
    {"BruttoUTI", "BruttoUTI", 'd', zcDowolny},
    {"ZnPodstawowa", "ZnizkaPodstawowa", 's', zcFormula},
    {"ZnAkwizycyjna", "ZnizkaAkwizycyjna", 's', zcFormula},
    {"ZnSprzedazna", "ZnizkaSprzedaz", 's', zcFormula},
    {"OpDodatkowe", "OplatyDodatkowe", 's', zcFormula},
    {"StawkaTaryfowa", "StawkaTaryfowa", 'x', zcBrak},
    {"StawkaAkwizycyjna", "StawkaAkwizycyjna", 'x', zcBrak},
    {"StawkaSprzedazna", "StawkaSprzedazna", 'x', zcBrak},
    {"RodzajZmianyMasy", "OstZmianaMasy", 'i', zcZakres, 0, 2},
    {"PrzesylkaCalopoc", "PrzesylkaCalopoc", 'b', zcDowolny},
    {"PrzewozneTaryfowe", "PrzewozneTaryfowe", 'x', zcBrak},
    {"PrzewozneAkwizycyjne", "PrzewozneAkwizycyjne", 'x', zcBrak},
    {"PrzewozneSprzedazne", "PrzewozneSprzedazne", 'x', zcBrak},
    {"NaleznoscTaryfowa", "NaleznoscTaryfowa", 'x', zcBrak},
    {"NaleznoscAkwizycyjna", "NaleznoscAkwizycyjna", 'x', zcBrak},
    {"NaleznoscSprzedazna", "NaleznoscSprzedazna", 'x', zcBrak},
    {"Waluta", "Waluta", 'i', zcZakres, 0, 1},
    {"ZnCalopociagowa", "ZnizkaCalopoc", 's', zcFormula},
    {"StawkaUzytNaToneNalezSprzed", "StawkaNaToneNalezUzyt", 'x', zcDowolny},
    {"StawkaUzytNaTonePrzewSprzed", "StawkaNaTonePrzewUzyt", 'x', zcDowolny},
    {"Wagony", "Wagony", 's', zcRodzajWagonow},
};

// A kind the edition withdrew is taken as the one that replaces it, as the
// calculation takes it.
int RodzajPrzewozuPrzyjmij(const QString &ACzlon, const TCalcul &ATaryfa, int ARodzaj)
{
    // The edition maps a withdrawn kind to its replacement; the result is accepted only when the
    // edition lists it, and it is what gets stored.
    const int przyjety = ATaryfa.RodzajPrzewozuZastepczy(ARodzaj);
    if (ATaryfa.RodzajPrzewozuIndeks(przyjety) >= 0)
        return przyjety;
    QStringList rodzaje;
    TRodzajePrzewozuDane rodzaj;
    // Otherwise the error message lists the value of every kind from the edition's first to its
    // last, so that the client sees what it may use.
    for (int i = ATaryfa.RodzajPrzewozuPierwszy(); i <= ATaryfa.RodzajPrzewozuOstatni(); ++i) {
        ATaryfa.RodzajPrzewozuDane(i, rodzaj);
        rodzaje << QString::number(rodzaj.Wartosc);
    }
    throw Exception(FrachtomatTTTexts::SRodzajPrzewozuNieznany.arg(ACzlon, rodzaje.join(QStringLiteral(", "))));
}

void RodzajWagonowSprawdz(const QString &ACzlon, const TCalcul &ATaryfa, const QString &ARodzaj)
{
    // Walks the edition's descriptions of wagon kinds; the dataset is owned here and is freed both
    // on return and on a throw.
    const std::unique_ptr<DataSet> opisy(ATaryfa.WagonyRodzajeOpisy()->CreateDataSet(nullptr));
    const Field *id = opisy->FieldByName(QStringLiteral("IdValue"));
    QStringList rodzaje;
    for (opisy->First(); !opisy->Eof(); opisy->Next()) {
        // An exact, case-sensitive text match against IdValue; without a match the error lists
        // every id that was seen.
        if (id->AsString() == ARodzaj)
            return;
        rodzaje << id->AsString();
    }
    throw Exception(FrachtomatTTTexts::SRodzajWagonowNieznany.arg(ACzlon, rodzaje.join(QStringLiteral(", "))));
}

// The largest number of a formula, an amount or a percent: the bound of the
// position's other inputs (the masses), far below what the calculation's
// amounts can hold once a formula has been applied to them.
constexpr double LiczbaFormulyNajwieksza = 999999999.99;

// A formula the calculation's parser cannot read would be charged as no
// discount, told only by a remark, which no member reads; one whose number
// no amount can hold would fail every calculation of the position.
void FormulaSprawdz(const QString &ACzlon, const QString &AFormula)
{
    // A blank formula means none and is accepted without parsing.
    if (AFormula.trimmed().isEmpty())
        return;
    TParserTaryfowy parser;
    parser.SetParseString(AFormula);
    parser.Parse();
    // The parser gives no reason for an arithmetic error (1/0, SQRT(-1) ...).
    if (parser.ParseError() && parser.ErrorMessage().isEmpty())
        throw Exception(FrachtomatTTTexts::SFormulaBezWyniku.arg(ACzlon));
    if (parser.ParseError())
        throw Exception(FrachtomatTTTexts::SFormulaBledna.arg(ACzlon, parser.ErrorMessage()));
    // Tokenised after turning decimal commas into dots, so that a number written with a comma is
    // compared by its value.
    TPmMathTokens tokeny;
    parser.Tokenize(QString(AFormula).replace(u',', u'.'), tokeny);
    // Only the literal numbers are bounded: 1000000000 in a formula is refused, as it exceeds
    // 999999999.99, while an expression whose result is larger passes.
    for (const TPmMathToken &token : std::as_const(tokeny))
        if (token.Type == ttNum && double(token.Value) > LiczbaFormulyNajwieksza)
            throw Exception(FrachtomatTTTexts::SFormulaPozaZakresem.arg(
                ACzlon, FormatFloat(QStringLiteral(",0.00"), LiczbaFormulyNajwieksza)));
}

// A text longer than the position's field (APole) holds would be refused
// only when a position takes it, naming the field instead of the member.
void DlugoscSprawdz(const QString &ACzlon, const QString &APole, const QString &ATekst, TDMWagonyDane &AObliczenia)
{
    // A field that is not found, or that has no size (0), lets any length through.
    const Field *pole = AObliczenia.mtWagony()->FindField(APole);
    // For a field of size 10, an 11-character text is refused, and the message gives the member,
    // 10 and 11.
    if (pole && pole->Size() > 0 && ATekst.size() > pole->Size())
        throw Exception(FrachtomatTTTexts::STekstZaDlugi.arg(ACzlon).arg(pole->Size()).arg(ATekst.size()));
}

// Raises when the position cannot take the value, which it then does not
// get; else the value it takes.
QVariant WartoscPrzyjmij(const CzlonGrupy &ACzlon, const QVariant &AWartosc, TDMWagonyDane &AObliczenia)
{
    const QString nazwa = QLatin1String(ACzlon.Nazwa);
    // May be null; the kind members are then taken without checking.
    const TCalcul *taryfa = AObliczenia.ManagerTaryf()->Taryfa();
    // Length is checked first for every text member, so a formula that is too long for its field
    // is refused even when it parses.
    if (ACzlon.Typ == 's')
        DlugoscSprawdz(nazwa, QLatin1String(ACzlon.Wlasciwosc), AWartosc.toString(), AObliczenia);
    switch (ACzlon.Zapis) {
    case zcZakres:
        // Both bounds are inclusive: for Waluta (0 to 1), 0 and 1 pass and 2 is refused. A value
        // that does not convert reads as 0 through toInt.
        if (AWartosc.toInt() < ACzlon.Od || AWartosc.toInt() > ACzlon.Do)
            throw Exception(CalculationTexts::SPozaZakresem.arg(nazwa).arg(ACzlon.Od).arg(ACzlon.Do));
        break;
    // Without an edition for the date nothing is calculated: any kind waits for one.
    case zcRodzajPrzewozu:
        if (taryfa)
            return RodzajPrzewozuPrzyjmij(nazwa, *taryfa, AWartosc.toInt());
        break;
    case zcRodzajWagonow:
        if (taryfa)
            RodzajWagonowSprawdz(nazwa, *taryfa, AWartosc.toString());
        break;
    case zcFormula:
        FormulaSprawdz(nazwa, AWartosc.toString());
        break;
    default:
        break;
    }
    return AWartosc;
}

// Turns a stored property into a variant of the member's D-Bus type; 's' and any letter not listed
// are read as text.
QVariant WartoscOdczytaj(const TPmProperty &AWlasciwosc, char ATyp)
{
    switch (ATyp) {
    case 'i':
        return AWlasciwosc.AsInteger();
    case 'd':
        return AWlasciwosc.AsFloat();
    case 'x':
        // Goes out as the raw integer that WartoscZapisz reads back with FromRaw, so a value read
        // and written again comes back the same.
        return AWlasciwosc.AsCurrency().Raw();
    case 'b':
        // Any nonzero stored value reads as true.
        return AWlasciwosc.AsInteger() != 0;
    default:
        return AWlasciwosc.AsString();
    }
}

// A Boolean is stored as 1, as the positions' byte field and their tests
// (greater than 0) take it.
void WartoscZapisz(TPmProperty &AWlasciwosc, char ATyp, const QVariant &AWartosc)
{
    switch (ATyp) {
    case 'i':
        AWlasciwosc.SetAsInteger(AWartosc.toInt());
        break;
    case 'd':
        AWlasciwosc.SetAsFloat(AWartosc.toDouble());
        break;
    case 'x':
        AWlasciwosc.SetAsCurrency(Currency::FromRaw(AWartosc.toLongLong()));
        break;
    case 'b':
        AWlasciwosc.SetAsInteger(AWartosc.toBool() ? 1 : 0);
        break;
    default:
        AWlasciwosc.SetAsString(AWartosc.toString());
        break;
    }
}

// A client reaches no other client's position through its object.
TDaneWagonu &ObiektWlasny(TDaneWagonu &ADane, const QString &ASciezka, const QString &AWlasciciel,
                          const QString &AKlient)
{
    // Compares the bus name that owns the object with the caller's; a mismatch refuses reads as
    // well as writes, since both reach the position through this.
    if (AKlient != AWlasciciel)
        throw Exception(FrachtomatTTTexts::SObiektObcy.arg(ASciezka));
    return ADane;
}

// The client's callback before a position is stored: the client gets the
// position as an object of its own for the time of the call.
class TZmianaDanychKlient : public TInterfacedObject,
                            public IGrWagZmianaDanychCallBackIntf,
                            private TAutomationClientCaller
{
    Q_OBJECT
    Q_INTERFACES(IGrWagZmianaDanychCallBackIntf)

public:
    // AOczekiwanie runs the call, while the server's clients wait for it.
    TZmianaDanychKlient(const QDBusConnection &AConnection, const TAutomationClientObject &AObject, int ATimeoutMs,
                        TAutomationRoot &AObiekty, std::function<TDMWagonyDane &()> AObliczenia,
                        std::function<void(const std::function<void()> &)> AOczekiwanie)
        : TAutomationClientCaller(AConnection, AObject, ATimeoutMs), m_obiekty(&AObiekty),
          m_obliczenia(std::move(AObliczenia)), m_oczekiwanie(std::move(AOczekiwanie))
    {}
    // Publishes the position under a fresh path, calls the client while it may work on that path,
    // and removes the path when the call ends or throws. The return is 0 on every path.
    int ZmianaDanych(TDaneWagonu &ADanePozycji) override
    {
        // A client that left the bus has no say any more.
        if (!m_obiekty || !Connection().interface()->isServiceRegistered(Object().Service))
            return 0;
        // One counter for all callback objects, so each call publishes the position under a new
        // path.
        static int ostatni = 0;
        const QString sciezka = FrachtomatTTNazwy::ZmianaDanych + QString::number(++ostatni);
        // Owned here and declared before the cleanup, so the path is removed from the root before
        // the object that serves it is destroyed. The object holds the position by reference and
        // must not outlive this call.
        std::unique_ptr<TAutomationObject> pozycja(GrupaWagonowObiekt(
            [&ADanePozycji, sciezka, klient = Object().Service](const QString &AKlient) -> TDaneWagonu & {
                return ObiektWlasny(ADanePozycji, sciezka, klient, AKlient);
            },
            m_obliczenia, nullptr));
        m_obiekty->Add(sciezka, pozycja.get());
        // The root is held through a QPointer, since it may be gone by the time the client's call
        // returns.
        const auto usun = ScopeCleanup([&] {
            if (m_obiekty)
                m_obiekty->Remove(sciezka);
        });
        // The call runs inside the waiting function, which lets the positions' holder keep other
        // changes off while the client answers; an exception from the call passes on after the
        // path is removed.
        m_oczekiwanie([&] {
            Call(FrachtomatTTNazwy::Interfejs("IGrWagZmianaDanychCallBackIntf"), QStringLiteral("ZmianaDanych"),
                 {Sciezka(sciezka)});
        });
        return 0;
    }

private:
    QPointer<TAutomationRoot> m_obiekty;
    std::function<TDMWagonyDane &()> m_obliczenia;
    std::function<void(const std::function<void()> &)> m_oczekiwanie;
};

} // namespace

// Builds an object for one position interface. Every read and write asks ADane anew with the
// caller's bus name, so the object follows whatever row object that function returns at the moment
// of the call.
TAutomationObject *GrupaWagonowObiekt(std::function<TDaneWagonu &(const QString &AKlient)> ADane,
                                      std::function<TDMWagonyDane &()> AObliczenia, QObject *AParent)
{
    auto *obiekt = new TAutomationObject(
        TAutomationInterface::Load(PlikInterfejsow, FrachtomatTTNazwy::Interfejs("IGrupaWagonowIntf")),
        FrachtomatTTNazwy::Bledy, AParent);
    // Caller() is the bus name passed on to ADane as the client whose call is being served.
    const auto dane = [obiekt, ADane]() -> TDaneWagonu & { return ADane(obiekt->Caller()); };
    for (const CzlonGrupy &czlon : CzlonyGrupy) {
        const QString wlasciwosc = QLatin1String(czlon.Wlasciwosc);
        const char typ = czlon.Typ;
        TAutomationObject::Setter zapis;
        // Members marked zcBrak keep a default-constructed, empty setter.
        if (czlon.Zapis != zcBrak)
            zapis = [dane, AObliczenia, wlasciwosc, typ, czlon](const QVariant &AWartosc) {
                // The value is checked by WartoscPrzyjmij before anything is written, so a refused
                // value leaves the property as it was.
                TPmProperty &pole = dane().Values(wlasciwosc);
                WartoscZapisz(pole, typ, WartoscPrzyjmij(czlon, AWartosc, AObliczenia()));
            };
        obiekt->BindProperty(QLatin1String(czlon.Nazwa),
                             [dane, wlasciwosc, typ] { return WartoscOdczytaj(dane().Values(wlasciwosc), typ); },
                             zapis);
    }
    // Run once all members are bound, before the object is handed out.
    obiekt->CheckBindings();
    return obiekt;
}

// ---------------------------------------------------------------- server

TFrachtomatTTSerwer::TFrachtomatTTSerwer(IFrachtomatTTHost &AHost, const QDBusConnection &AConnection, QObject *parent)
    : QObject(parent), m_host(AHost), m_connection(AConnection), m_obiekty(FrachtomatTTNazwy::Bledy),
      m_grupyKlientow([this]() -> TFrWagonyGrid & { return Grupy(); }),
      m_zamykanie(new TZamknijKlienci(AConnection))
{
    // Registers the compiled-in resource holding the interface file before any object loads it.
    Q_INIT_RESOURCE(FrachtomatTT);
    m_watcher.setConnection(m_connection);
    // Only departures are watched; KlientOdszedl clears up what a departed client held.
    m_watcher.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(&m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, &TFrachtomatTTSerwer::KlientOdszedl);
}

TFrachtomatTTSerwer::~TFrachtomatTTSerwer()
{
    // Nothing is unregistered unless Rejestruj succeeded.
    if (!m_zarejestrowany)
        return;
    m_obiekty.Unregister(m_connection);
    m_connection.unregisterService(FrachtomatTTNazwy::Usluga);
}

bool TFrachtomatTTSerwer::Rejestruj()
{
    m_obiekty.Add(FrachtomatTTNazwy::Fabryka, ObiektFabryki());
    m_obiekty.Add(FrachtomatTTNazwy::GrupyWagonow, ObiektGrup());
    // The shared position path resolves, on each call, to the caller's own row object, and raises
    // SBrakGrupy for a caller that has none yet; it carries no caller check of its own.
    m_obiekty.Add(FrachtomatTTNazwy::Grupa, GrupaWagonowObiekt(
                                                [this](const QString &AKlient) -> TDaneWagonu & {
                                                    TDaneWagonu *grupa = m_grupyKlientow.Element(AKlient);
                                                    if (!grupa)
                                                        throw Exception(FrachtomatTTTexts::SBrakGrupy);
                                                    return *grupa;
                                                },
                                                [this]() -> TDMWagonyDane & { return Obliczenia(); }, this));
    // The && stops at the first failure: the service name is requested only once every object is
    // registered.
    m_zarejestrowany = m_obiekty.Register(m_connection) && m_connection.registerService(FrachtomatTTNazwy::Usluga);
    return m_zarejestrowany;
}

TAutomationObject *TFrachtomatTTSerwer::Utworz(const QString &AInterfejs)
{
    // Parented to the server, so an object that is not deleted earlier goes with it.
    return new TAutomationObject(TAutomationInterface::Load(PlikInterfejsow, AInterfejs), FrachtomatTTNazwy::Bledy,
                                 this);
}

TAutomationObject *TFrachtomatTTSerwer::ObiektFabryki()
{
    TAutomationObject *fabryka = Utworz(FrachtomatTTNazwy::Interfejs("ClassFactory"));
    // Each CreateInstance makes a new main object for the calling bus name; one client may hold
    // several of them.
    fabryka->BindMethod(QStringLiteral("CreateInstance"), [this](const QVariantList &, const QDBusMessage &AMessage) {
        return Sciezka(InstancjaUtworz(AMessage.service()));
    });
    fabryka->BindMethod(QStringLiteral("Release"), [this](const QVariantList &AArgs, const QDBusMessage &AMessage) {
        // Zwolnij raises when the path names no object the caller may release.
        Zwolnij(AArgs[0].value<QDBusObjectPath>().path(), AMessage.service());
        return QVariant();
    });
    fabryka->CheckBindings();
    return fabryka;
}

TAutomationObject *TFrachtomatTTSerwer::ObiektKlientow(const QString &AInterfejs)
{
    TAutomationObject *obiekt = Utworz(AInterfejs);
    // Shared by the main and the positions objects: only a bus name that holds a main object from
    // the factory may call them.
    obiekt->SetCallerCheck([this](const QString &AKlient) {
        for (const Instancja &instancja : std::as_const(m_instancje))
            if (instancja.Klient == AKlient)
                return;
        throw Exception(FrachtomatTTTexts::SBrakObiektuKlienta);
    });
    return obiekt;
}

TAutomationObject *TFrachtomatTTSerwer::ObiektGlowny()
{
    TAutomationObject *obiekt = ObiektKlientow(FrachtomatTTNazwy::Interfejs("IFrachtomatTTIntf"));
    IFrachtomatTTHost &host = m_host;
    // Builds a getter from a window member; the host is captured by reference, so each read goes
    // to the window the host gives at that moment.
    const auto tekst = [&host](QString (IOknoObliczen::*AOdczyt)() const) {
        return [&host, AOdczyt] { return QVariant((host.OknoObliczen().*AOdczyt)()); };
    };
    // The station numbers are set through the relation, not by number;
    // the station ids have no counterpart in the window.
    obiekt->BindProperty(QStringLiteral("StacjaNadaniaNr"), tekst(&IOknoObliczen::StacjaNadaniaNr), BezSkutku);
    obiekt->BindProperty(QStringLiteral("StacjaPrzeznNr"), tekst(&IOknoObliczen::StacjaPrzeznNr), BezSkutku);
    obiekt->BindProperty(QStringLiteral("StacjaNadaniaNazwa"), tekst(&IOknoObliczen::StacjaNadaniaNazwa));
    obiekt->BindProperty(QStringLiteral("StacjaPrzeznNazwa"), tekst(&IOknoObliczen::StacjaPrzeznNazwa));
    obiekt->BindProperty(QStringLiteral("StacjaNadaniaId"), [] { return QVariant(0); }, BezSkutku);
    obiekt->BindProperty(QStringLiteral("StacjaPrzeznId"), [] { return QVariant(0); }, BezSkutku);
    // The writers change the positions: what the user typed goes in first.
    obiekt->BindProperty(
        QStringLiteral("DrogaUstalona"), [&host] { return QVariant(host.OknoObliczen().DrogaUstalona()); },
        [this, obiekt](const QVariant &AWartosc) { OknoPoWpisie(obiekt->Caller()).SetDrogaUstalona(AWartosc.toBool()); });
    // Each setter goes through OknoPoWpisie first: it raises while another client's store or
    // deletion holds changes off, or when the user's pending entry cannot be committed.
    obiekt->BindProperty(
        QStringLiteral("DrogaKm"), [&host] { return QVariant(host.OknoObliczen().DrogaKm()); },
        [this, obiekt](const QVariant &AWartosc) { OknoPoWpisie(obiekt->Caller()).SetDrogaKm(AWartosc.toInt()); });
    // The fractional part of a date is cut off both when read and when written: 45000.75 is taken
    // as 45000.
    obiekt->BindProperty(
        QStringLiteral("DataPrzewozu"),
        [&host] { return QVariant(std::floor(host.OknoObliczen().DataPrzewozu().Value)); },
        [this, obiekt](const QVariant &AWartosc) { OknoPoWpisie(obiekt->Caller()).SetDataPrzewozu(TDate(std::floor(AWartosc.toDouble()))); });
    // The rate travels as a raw currency integer, like the 'x' members of a position.
    obiekt->BindProperty(
        QStringLiteral("KursEuro"), [&host] { return QVariant(host.OknoObliczen().KursEuro().Raw()); },
        [this, obiekt](const QVariant &AWartosc) { OknoPoWpisie(obiekt->Caller()).SetKursEuro(Currency::FromRaw(AWartosc.toLongLong())); });
    // Grupy() raises when the window has no positions grid, so the path is handed out only when it
    // can be served.
    obiekt->BindProperty(QStringLiteral("GrupyWagonow"), [this] {
        Grupy();
        return Sciezka(FrachtomatTTNazwy::GrupyWagonow);
    });
    // Commits the user's entry before the grid calculates.
    obiekt->BindMethod(QStringLiteral("Obliczaj"), [this, obiekt] {
        OknoPoWpisie(obiekt->Caller());
        Grupy().AutoObliczaj();
    });
    obiekt->BindMethod(QStringLiteral("Wyswietl"), [&host] { host.Wyswietl(); });
    obiekt->BindMethod(QStringLiteral("Schowaj"), [&host] { host.Schowaj(); });
    // A path of "/" clears the client's close handler (see Klient).
    obiekt->BindMethod(QStringLiteral("SetZamknijCallbackIntf"),
                       [this](const QVariantList &AArgs, const QDBusMessage &AMessage) {
                           ZamknijCallbackUstaw(AMessage.service(), Klient(AArgs[0], AMessage));
                           return QVariant();
                       });
    obiekt->CheckBindings();
    return obiekt;
}

TAutomationObject *TFrachtomatTTSerwer::ObiektGrup()
{
    TAutomationObject *obiekt = ObiektKlientow(FrachtomatTTNazwy::Interfejs("IGrupyWagonowIntf"));
    // Reads the call's argument at AIndeks as an integer.
    const auto numer = [](const QVariantList &AArgs, int AIndeks) { return AArgs[AIndeks].toInt(); };
    // The user's pending entry is committed before the client's edit is stored; the first argument
    // is passed as AZaznacz.
    obiekt->BindMethod(QStringLiteral("Zapisz"), [this](const QVariantList &AArgs, const QDBusMessage &AMessage) {
        OknoPoWpisie(AMessage.service());
        m_grupyKlientow.Zapisz(AMessage.service(), AArgs[0].toBool());
        return QVariant();
    });
    // A new position's values are read through the positions, which the
    // window then reads anew.
    obiekt->BindMethod(QStringLiteral("Dodaj"), [this](const QVariantList &, const QDBusMessage &AMessage) {
        OknoPoWpisie(AMessage.service());
        m_grupyKlientow.Dodaj(AMessage.service());
        return Sciezka(ElementSciezka(AMessage.service()));
    });
    // Zmien and Pobierz commit no user entry first; both answer the caller's own position path,
    // which is created on its first use.
    obiekt->BindMethod(QStringLiteral("Zmien"), [this, numer](const QVariantList &AArgs, const QDBusMessage &AMessage) {
        m_grupyKlientow.Zmien(AMessage.service(), numer(AArgs, 0));
        return Sciezka(ElementSciezka(AMessage.service()));
    });
    obiekt->BindMethod(QStringLiteral("Pobierz"),
                       [this, numer](const QVariantList &AArgs, const QDBusMessage &AMessage) {
                           m_grupyKlientow.Pobierz(AMessage.service(), numer(AArgs, 0));
                           return Sciezka(ElementSciezka(AMessage.service()));
                       });
    // The caller's edit, if any, is given up by the deletion (see TGrupyKlientow).
    obiekt->BindMethod(QStringLiteral("Usun"), [this, numer](const QVariantList &AArgs, const QDBusMessage &AMessage) {
        OknoPoWpisie(AMessage.service());
        m_grupyKlientow.Usun(AMessage.service(), numer(AArgs, 0));
        return QVariant();
    });
    // A new selection is read into the edit record.
    obiekt->BindMethod(QStringLiteral("Zaznacz"),
                       [this, numer](const QVariantList &AArgs, const QDBusMessage &AMessage) {
        OknoPoWpisie(AMessage.service());
        // The three arguments go to the grid in the order the client gave them.
        Grupy().AutoZaznacz(numer(AArgs, 0), numer(AArgs, 1), numer(AArgs, 2));
        return QVariant();
    });
    obiekt->BindMethod(QStringLiteral("ZaznaczWszystkie"),
                       [this, numer](const QVariantList &AArgs, const QDBusMessage &AMessage) {
                           OknoPoWpisie(AMessage.service());
                           Grupy().AutoZaznaczWszystkie(numer(AArgs, 0));
                           return QVariant();
                       });
    obiekt->BindMethod(QStringLiteral("Wyczysc"), [this](const QVariantList &, const QDBusMessage &AMessage) {
        OknoPoWpisie(AMessage.service());
        m_grupyKlientow.Wyczysc(AMessage.service());
        return QVariant();
    });
    // The positions read by Pobierz are copies: there is nothing to refresh.
    obiekt->BindMethod(QStringLiteral("Odswiez"), [] {});
    obiekt->BindProperty(QStringLiteral("Ilosc"), [this] { return QVariant(Grupy().AutoIlosc()); });
    // The default formulas of new groups are formulas of the groups (in
    // the position's field APole).
    const auto formula = [this](const char *ACzlon, const char *APole,
                                void (TFrWagonyGrid::*AZapis)(const QString &)) {
        return [this, ACzlon, APole, AZapis](const QVariantList &AArgs, const QDBusMessage &) {
            const QString czlon = QLatin1String(ACzlon);
            DlugoscSprawdz(czlon, QLatin1String(APole), AArgs[0].toString(), Obliczenia());
            FormulaSprawdz(czlon, AArgs[0].toString());
            (Grupy().*AZapis)(AArgs[0].toString());
            return QVariant();
        };
    };
    obiekt->BindMethod(QStringLiteral("SetDomZnAkwizycyjna"),
                       formula("DomZnAkwizycyjna", "ZnizkaAkwizycyjna", &TFrWagonyGrid::SetDomZnAkwizycyjna));
    obiekt->BindMethod(QStringLiteral("SetDomZnPodstawowa"),
                       formula("DomZnPodstawowa", "ZnizkaPodstawowa", &TFrWagonyGrid::SetDomZnPodstawowa));
    obiekt->BindMethod(QStringLiteral("SetDomZnSprzedazna"),
                       formula("DomZnSprzedazna", "ZnizkaSprzedaz", &TFrWagonyGrid::SetDomZnSprzedazna));
    obiekt->BindMethod(QStringLiteral("SetZmianaDanychCallbackIntf"),
                       [this](const QVariantList &AArgs, const QDBusMessage &AMessage) {
                           // A path of "/" gives an empty client, and a null callback is set on
                           // the grid.
                           const TAutomationClientObject klient = Klient(AArgs[0], AMessage);
                           IntfPtr<IGrWagZmianaDanychCallBackIntf> callback;
                           if (!klient.IsEmpty())
                               callback = new TZmianaDanychKlient(
                                   m_connection, klient, m_callbackTimeout, m_obiekty,
                                   [this]() -> TDMWagonyDane & { return Obliczenia(); },
                                   [serwer = QPointer(this), nazwa = klient.Service](const std::function<void()> &AWywolanie) {
                                       if (serwer)
                                           serwer->m_grupyKlientow.Sprawdzanie(nazwa, AWywolanie);
                                       else
                                           AWywolanie();
                                   });
                           Grupy().SetZmianaDanychCallbackIntf(callback);
                           return QVariant();
                       });
    obiekt->CheckBindings();
    return obiekt;
}

TFrWagonyGrid &TFrachtomatTTSerwer::Grupy()
{
    // Asked anew on each call; raises when the window has no grid.
    TFrWagonyGrid *grupy = m_host.OknoObliczen().GrupyWagonow();
    if (!grupy)
        throw Exception(FrachtomatTTTexts::SBrakGrupWagonow);
    return *grupy;
}

TDMWagonyDane &TFrachtomatTTSerwer::Obliczenia()
{
    TDMWagonyDane *obliczenia = Grupy().DMWagony();
    if (!obliczenia)
        throw Exception(CalculationTexts::SBrakDMWagony);
    return *obliczenia;
}

TAutomationClientObject TFrachtomatTTSerwer::Klient(const QVariant &ASciezka, const QDBusMessage &AMessage) const
{
    // A client passes "/" for no object; any other path names an object of the caller's own bus
    // name.
    const QString sciezka = ASciezka.value<QDBusObjectPath>().path();
    if (sciezka == u"/")
        return {};
    return {AMessage.service(), sciezka};
}

IOknoObliczen &TFrachtomatTTSerwer::OknoPoWpisie(const QString &AKlient)
{
    // Refuses before the user's entry is touched, so a client that is held off leaves the window's
    // pending entry as it was.
    m_grupyKlientow.ZmianaSprawdz(AKlient);
    IOknoObliczen &okno = m_host.OknoObliczen();
    try {
        // A refused entry reaches the client wrapped in SWpisUzytkownika, with the window's own
        // message inside.
        okno.WpisZatwierdz();
    } catch (const Exception &e) {
        throw Exception(FrachtomatTTTexts::SWpisUzytkownika.arg(e.Message()));
    }
    return okno;
}

QString TFrachtomatTTSerwer::InstancjaUtworz(const QString &AKlient)
{
    // Numbered up from 1 over the server's life, so a released path is not handed out again.
    const QString sciezka = FrachtomatTTNazwy::Obiekty + QString::number(++m_ostatniaInstancja);
    TAutomationObject *obiekt = ObiektGlowny();
    m_obiekty.Add(sciezka, obiekt);
    m_instancje.append({sciezka, AKlient, obiekt});
    KlientObserwuj(AKlient);
    return sciezka;
}

QString TFrachtomatTTSerwer::ElementSciezka(const QString &AKlient)
{
    // One position object per client: later calls answer the same path until it is released.
    if (const auto element = m_elementy.constFind(AKlient); element != m_elementy.cend())
        return element->Sciezka;
    const QString sciezka = FrachtomatTTNazwy::Grupa + QLatin1Char('/') + QString::number(++m_ostatniElement);
    TAutomationObject *obiekt = GrupaWagonowObiekt(
        [this, sciezka, AKlient](const QString &AWolajacy) -> TDaneWagonu & {
            TDaneWagonu *grupa = m_grupyKlientow.Element(AKlient);
            if (!grupa)
                throw Exception(FrachtomatTTTexts::SBrakGrupy);
            return ObiektWlasny(*grupa, sciezka, AKlient, AWolajacy);
        },
        [this]() -> TDMWagonyDane & { return Obliczenia(); }, this);
    m_obiekty.Add(sciezka, obiekt);
    m_elementy.insert(AKlient, {sciezka, obiekt});
    KlientObserwuj(AKlient);
    return sciezka;
}

void TFrachtomatTTSerwer::ElementZwolnij(const QString &AKlient)
{
    // The edit is given up even when the client never asked for its position path.
    m_grupyKlientow.Zwolnij(AKlient);
    const auto element = m_elementy.constFind(AKlient);
    if (element == m_elementy.cend())
        return;
    m_obiekty.Remove(element->Sciezka);
    // Not before its call is answered: the object may be serving it.
    element->Obiekt->deleteLater();
    // Erased last, after the path is removed and the object is queued for deletion.
    m_elementy.erase(element);
}

void TFrachtomatTTSerwer::ZamknijCallbackUstaw(const QString &AKlient, const TAutomationClientObject &AObiekt)
{
    // An empty object removes the client's handler.
    if (AObiekt.IsEmpty())
        m_zamykanie->Usun(AKlient);
    else
        m_zamykanie->Ustaw(AKlient, AObiekt, m_callbackTimeout);
    // The window gets the handler list only while at least one handler is set, and nullptr
    // otherwise.
    m_host.SetZamknijCallback(m_zamykanie->IsEmpty() ? nullptr : m_zamykanie.get());
    if (!AObiekt.IsEmpty())
        KlientObserwuj(AKlient);
}

void TFrachtomatTTSerwer::Zwolnij(const QString &ASciezka, const QString &AKlient)
{
    // A path that is the caller's own position object releases it; a client without one gives an
    // empty path from value().
    if (m_elementy.value(AKlient).Sciezka == ASciezka) {
        ElementZwolnij(AKlient);
        return;
    }
    for (qsizetype i = 0; i < m_instancje.size(); ++i) {
        if (m_instancje[i].Sciezka != ASciezka)
            continue;
        // A main object of another client is refused like a path that is not known.
        if (m_instancje[i].Klient != AKlient)
            break;
        InstancjaUsun(i);
        // Emitted only when this release removed the last main object.
        if (m_instancje.isEmpty())
            Q_EMIT KlienciOdeszli();
        return;
    }
    throw Exception(FrachtomatTTTexts::SObiektObcy.arg(ASciezka));
}

void TFrachtomatTTSerwer::KlientObserwuj(const QString &AKlient)
{
    // Each bus name is watched once, however many objects it holds.
    if (m_watcher.watchedServices().contains(AKlient))
        return;
    m_watcher.addWatchedService(AKlient);
    // A client that left before its call was served holds nothing.
    if (!m_connection.interface()->isServiceRegistered(AKlient))
        KlientOdszedl(AKlient);
}

void TFrachtomatTTSerwer::KlientOdszedl(const QString &AKlient)
{
    m_watcher.removeWatchedService(AKlient);
    ElementZwolnij(AKlient);
    ZamknijCallbackUstaw(AKlient, {});
    // Counted first, so that a departing client that held no main object emits nothing when the
    // list was already empty.
    const qsizetype przed = m_instancje.size();
    // Runs backwards, so removing by index skips no entry.
    for (qsizetype i = m_instancje.size() - 1; i >= 0; --i)
        if (m_instancje[i].Klient == AKlient)
            InstancjaUsun(i);
    if (przed > 0 && m_instancje.isEmpty())
        Q_EMIT KlienciOdeszli();
}

void TFrachtomatTTSerwer::InstancjaUsun(qsizetype AIndeks)
{
    // Removed from the root at once; the object itself is deleted later, since it may still be
    // serving the current call.
    const Instancja instancja = m_instancje.takeAt(AIndeks);
    m_obiekty.Remove(instancja.Sciezka);
    instancja.Obiekt->deleteLater();
}

#include "uFrachtomatTT_COM.moc"
