/*
 * Arbitrates several automation clients, each keyed by its bus name, working on the wagon groups
 * of the calculation window. Each client's state holds the operation it keeps open (reading,
 * adding or changing), a row object with the values read, and, for a change, the bookmark of the
 * row. Every call first passes Sprawdz, where the first rule that matches throws. Stores and
 * deletions run inside Trwajaca, which marks them as running for the callbacks they trigger.
 */
#include "Automation/GrupyKlientow.h"

#include "Automation/FrachtomatTTTexts.h"
#include "Calculation/uDMWagonyDane.h"
#include "Calculation/uFrWagonyGrid.h"
#include "Calculation/uWagonData.h"

#include "Db/MemTable.h"
#include "Rtl/Exceptions.h"

#include <QScopeGuard>

#include <utility>

namespace {

// Each operation becomes one bit, so a rule can name a set of operations as a mask.
constexpr int Bit(TAutoOperacje AOperacja)
{
    return 1 << AOperacja;
}

constexpr int Edycja = Bit(aoDodanie) | Bit(aoZmiana);
constexpr int Usuwanie = Bit(aoUsuwanie) | Bit(aoCzyszczenie);
constexpr int Zmiany = Edycja | Bit(aoZapis) | Usuwanie;

// Which operation cannot start during which other one.
struct TRegulaOperacji
{
    // A rule applies when the new operation's bit is in nowe and the running or held operation's
    // bit is in biezace.
    int nowe;
    int biezace;
    const QString *komunikat;
};

// A client's own operations.
const TRegulaOperacji RegulyKlienta[] = {
    {Bit(aoOdczyt), Edycja, &FrachtomatTTTexts::SOdczytPodczasEdycji},
    {Bit(aoOdczyt), Usuwanie, &FrachtomatTTTexts::SOdczytPodczasUsuwania},
    {Bit(aoDodanie), Bit(aoZmiana), &FrachtomatTTTexts::SDodaniePodczasZmiany},
    {Bit(aoDodanie), Bit(aoZapis), &FrachtomatTTTexts::SDodaniePodczasZapisu},
    {Bit(aoDodanie), Usuwanie, &FrachtomatTTTexts::SDodaniePodczasUsuwania},
    {Bit(aoZmiana), Bit(aoDodanie), &FrachtomatTTTexts::SZmianaPodczasDodawania},
    {Bit(aoZmiana), Bit(aoZapis), &FrachtomatTTTexts::SZmianaPodczasZapisu},
    {Bit(aoZmiana), Usuwanie, &FrachtomatTTTexts::SZmianaPodczasUsuwania},
    {Usuwanie, Edycja, &FrachtomatTTTexts::SUsuwaniePodczasEdycji},
    {Usuwanie, Bit(aoZapis), &FrachtomatTTTexts::SUsuwaniePodczasZapisu}};

// A client's operation during another client's: the message names that one.
const TRegulaOperacji RegulyInnych[] = {
    {Zmiany, Edycja, &FrachtomatTTTexts::SEdycjaKlienta},
    {Zmiany, Bit(aoZapis) | Usuwanie, &FrachtomatTTTexts::SZmianaKlienta},
    {Bit(aoOdczyt), Usuwanie, &FrachtomatTTTexts::SUsuwanieKlienta}};

template <size_t N>
QString Zakaz(const TRegulaOperacji (&AReguly)[N], TAutoOperacje ABiezaca, TAutoOperacje ANowa)
{
    // Returns the first matching rule's message, or an empty string when no rule forbids. Example:
    // with an own aoZmiana held and a new aoOdczyt, the first rule of RegulyKlienta matches.
    for (const TRegulaOperacji &regula : AReguly)
        if ((regula.nowe & Bit(ANowa)) && (regula.biezace & Bit(ABiezaca)))
            return *regula.komunikat;
    return {};
}

} // namespace

QString OperacjaZakazana(TAutoOperacje ABiezaca, TAutoOperacje ANowa, const QString &AInny)
{
    if (AInny.isEmpty())
        return Zakaz(RegulyKlienta, ABiezaca, ANowa);
    const QString zakaz = Zakaz(RegulyInnych, ABiezaca, ANowa);
    // Only the rules for other clients take the name through arg. Example: another client holds
    // aoZmiana and this one asks for aoZapis; the first rule of RegulyInnych gives SEdycjaKlienta
    // with that client's name.
    return zakaz.isEmpty() ? zakaz : zakaz.arg(AInny);
}

struct TGrupyKlientow::Klient
{
    // aoBrak, aoOdczyt, or the edit: aoDodanie or aoZmiana.
    TAutoOperacje Operacja = aoBrak;
    // The edit's store was refused: the client may give it up by any
    // operation, the others are still held off.
    bool ZapisOdrzucony = false;
    std::unique_ptr<TDaneWagonu> Element;
    // The position Zmien edits, in the calculation it was read from, and
    // its number then.
    QPointer<TDMWagonyDane> Dane;
    TBookmark Pozycja;
    int Numer = 0;
};

TGrupyKlientow::TGrupyKlientow(std::function<TFrWagonyGrid &()> AGrupy) : m_grupy(std::move(AGrupy))
{}

TGrupyKlientow::~TGrupyKlientow() = default;

std::shared_ptr<TGrupyKlientow::Klient> TGrupyKlientow::Stan(const QString &AKlient) const
{
    const std::shared_ptr<Klient> stan = m_klienci.value(AKlient);
    // An unknown client gets a fresh state that is not put into the map; only Wczytaj inserts one.
    return stan ? stan : std::make_shared<Klient>();
}

namespace {

void ZakazZglos(const QString &AZakaz)
{
    if (!AZakaz.isEmpty())
        throw Exception(AZakaz);
}

} // namespace

void TGrupyKlientow::TrwajacaSprawdz(const QString &AKlient, TAutoOperacje ANowa) const
{
    // When this client started the running store or deletion, it is judged by the own-client
    // rules.
    if (m_trwajaca != aoBrak)
        ZakazZglos(OperacjaZakazana(m_trwajaca, ANowa, m_trwajacaKlienta == AKlient ? QString() : m_trwajacaKlienta));
}

void TGrupyKlientow::ZmianaSprawdz(const QString &AKlient) const
{
    TrwajacaSprawdz(AKlient, aoZmiana);
}

void TGrupyKlientow::Sprawdz(const QString &AKlient, const Klient &AStan, TAutoOperacje ANowa) const
{
    TrwajacaSprawdz(AKlient, ANowa);
    for (auto inny = m_klienci.cbegin(); inny != m_klienci.cend(); ++inny)
        if (inny.key() != AKlient)
            ZakazZglos(OperacjaZakazana(inny.value()->Operacja, ANowa, inny.key()));
    ZakazZglos(OperacjaZakazana(AStan.ZapisOdrzucony ? aoBrak : AStan.Operacja, ANowa));
}

TGrupyKlientow::Klient &TGrupyKlientow::Wczytaj(const QString &AKlient, TAutoOperacje AOperacja,
                                                 const std::function<TBookmark(TDaneWagonu &)> &AOdczyt)
{
    const std::shared_ptr<Klient> stan = Stan(AKlient);
    Sprawdz(AKlient, *stan, AOperacja);
    // The row is read into a new object before the state changes, so a failed read leaves the
    // previous hold and row object in place.
    auto element = std::make_unique<TWagonData>();
    const TBookmark pozycja = AOdczyt(*element);
    stan->Operacja = AOperacja;
    stan->ZapisOdrzucony = false;
    // Replacing the row object destroys the previous one, so references handed out for it earlier
    // must not be used after this.
    stan->Element = std::move(element);
    // Only Zmien's read returns a bookmark. Its data module is kept so a later store can tell
    // whether the calculation was replaced.
    stan->Dane = pozycja.isEmpty() ? nullptr : m_grupy().DMWagony();
    stan->Pozycja = pozycja;
    m_klienci.insert(AKlient, stan);
    return *stan;
}

TDaneWagonu &TGrupyKlientow::Dodaj(const QString &AKlient)
{
    return *Wczytaj(AKlient, aoDodanie, [this](TDaneWagonu &AElement) {
                m_grupy().AutoOdczytajNowy(AElement);
                return TBookmark();
            }).Element;
}

TDaneWagonu &TGrupyKlientow::Zmien(const QString &AKlient, int ANumer)
{
    Klient &stan = Wczytaj(AKlient, aoZmiana,
                           [this, ANumer](TDaneWagonu &AElement) { return m_grupy().AutoOdczytaj(ANumer, AElement); });
    stan.Numer = ANumer;
    return *stan.Element;
}

TDaneWagonu &TGrupyKlientow::Pobierz(const QString &AKlient, int ANumer)
{
    return *Wczytaj(AKlient, aoOdczyt, [this, ANumer](TDaneWagonu &AElement) {
                m_grupy().AutoOdczytaj(ANumer, AElement);
                return TBookmark();
            }).Element;
}

bool TGrupyKlientow::PozycjaIstnieje(const Klient &AStan) const
{
    // The position still exists only while the same data module instance is current and the
    // bookmark is valid in its mtWagony.
    return AStan.Dane && AStan.Dane == m_grupy().DMWagony() && AStan.Dane->mtWagony()->BookmarkValid(AStan.Pozycja);
}

void TGrupyKlientow::Trwajaca(const QString &AKlient, TAutoOperacje AOperacja, const std::function<void()> &AZmiana)
{
    // The guard restores the previous mark even when AZmiana throws, so nested marks unwind in
    // order.
    const TAutoOperacje poprzednia = std::exchange(m_trwajaca, AOperacja);
    const QString poprzedniaKlienta = std::exchange(m_trwajacaKlienta, AKlient);
    const auto koniec = qScopeGuard([&] {
        m_trwajaca = poprzednia;
        m_trwajacaKlienta = poprzedniaKlienta;
    });
    AZmiana();
}

void TGrupyKlientow::Sprawdzanie(const QString &AKlient, const std::function<void()> &AWywolanie)
{
    // A client's store or deletion keeps its own mark meanwhile.
    if (m_trwajaca != aoBrak)
        AWywolanie();
    else
        Trwajaca(AKlient, aoZapis, AWywolanie);
}

void TGrupyKlientow::Zapisz(const QString &AKlient, bool AZaznacz)
{
    // Held here: the client may leave while its store waits for a callback.
    const std::shared_ptr<Klient> stan = Stan(AKlient);
    Sprawdz(AKlient, *stan, aoZapis);
    // RegulyKlienta has no rule with aoZapis as the new operation, so only this test stops a
    // client that holds no edit.
    if (!(Edycja & Bit(stan->Operacja)))
        throw Exception(FrachtomatTTTexts::SBrakEdycjiGrupy);
    const bool nowa = stan->Operacja == aoDodanie;
    // A change whose row was deleted, or whose calculation was replaced, drops back to reading. It
    // is refused with the number passed to Zmien.
    if (!nowa && !PozycjaIstnieje(*stan)) {
        stan->Operacja = aoOdczyt;
        stan->ZapisOdrzucony = false;
        throw Exception(FrachtomatTTTexts::SGrupaUsunieta.arg(stan->Numer));
    }
    try {
        Trwajaca(AKlient, aoZapis,
                 [&] { m_grupy().AutoZapisz(*stan->Element, nowa ? TBookmark() : stan->Pozycja, AZaznacz); });
    } catch (...) {
        // The row object keeps the client's values: it corrects them and
        // saves again, or gives the edit up.
        stan->ZapisOdrzucony = true;
        throw;
    }
    stan->Operacja = aoOdczyt;
    stan->ZapisOdrzucony = false;
}

void TGrupyKlientow::Usuwanie(const QString &AKlient, TAutoOperacje AOperacja, const std::function<void()> &AUsun)
{
    const std::shared_ptr<Klient> stan = Stan(AKlient);
    Sprawdz(AKlient, *stan, AOperacja);
    // The client's own hold is dropped before the deletion runs, and stays dropped even if the
    // deletion fails. The row object survives, but no edit remains.
    stan->Operacja = aoBrak;
    stan->ZapisOdrzucony = false;
    Trwajaca(AKlient, AOperacja, AUsun);
}

void TGrupyKlientow::Usun(const QString &AKlient, int ANumer)
{
    Usuwanie(AKlient, aoUsuwanie, [this, ANumer] { m_grupy().AutoUsun(ANumer); });
}

void TGrupyKlientow::Wyczysc(const QString &AKlient)
{
    Usuwanie(AKlient, aoCzyszczenie, [this] { m_grupy().DaneCzysc(); });
}

TDaneWagonu *TGrupyKlientow::Element(const QString &AKlient) const
{
    const std::shared_ptr<Klient> stan = m_klienci.value(AKlient);
    // Returns nullptr for a client with no state; the state owns the object.
    return stan ? stan->Element.get() : nullptr;
}

void TGrupyKlientow::Zwolnij(const QString &AKlient)
{
    // A Zapisz still running for this client keeps the state alive through its own shared pointer.
    m_klienci.remove(AKlient);
}
