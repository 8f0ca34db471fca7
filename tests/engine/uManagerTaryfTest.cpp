/*
 * Tests the tariff edition table and the manager that builds and switches editions. The first
 * group checks the program's own table against the expected periods: choosing an edition at the
 * edges of each period, the fall-back to an earlier edition, and the listing of carried classes. A
 * manager over a small table of test editions then works through a session of date, kind and
 * choice changes, reuse of a built edition, failed changes, announcements and recalculation. A
 * listener registered on the manager and on the shared global status records every message.
 * Further tests cover a contract discount over a fixed-rate edition, the intermodal requirement
 * asked through the newest manager, and the single global status object.
 */
#include "EdycjeProgramu.h"
#include "TestValues.h"
#include "FrqTestDoubles.h"
#include "PozycjeWagonow.h"
#include "TaryfaStalychOplat.h"

#include "engine/EngineFolders.h"
#include "engine/uManagerTaryf.h"

#include "Core/PmObjectFactory.h"
#include "Db/Field.h"
#include "Core/PmObserver.h"
#include "Rtl/Exceptions.h"
#include "Rtl/SysUtils.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Formats a date for gtest failure messages, so a failing check names the day it was checked on.
std::string Tekst(TDate data)
{
    return DateToStr(data).toStdString();
}

// The class the program carries for the edition at the table's index; nullptr
// for an edition still to come.
TCalculClass KlasaEdycji(int AIndeks)
{
    return TabelaTaryf().at(AIndeks).Klasa;
}

// The symbol of the class chosen for the date, or "-" when the choice raises.
QString Wybor(TRodzajTaryfy ARodzaj, TDate AData)
{
    // Only the no-edition exception is turned into "-"; any other exception still escapes and
    // fails the calling test.
    try {
        return TCalcul::TaryfaSymbol(TaryfaKlasaWybierz(TabelaTaryf(), ARodzaj, AData));
    } catch (const PmExcDataNieObslugiwana &) {
        return QStringLiteral("-");
    }
}

// Each table entry must have the kind of its period. Only entries with a class get their identity
// checked: symbol, Qt class name, start, end, and a name fixed by kind (Cargo or LHS).
TEST(EditionTable, HoldsTheEditionsOfBothKindsInOrderWithTheirIdentity)
{
    // ASSERT rather than EXPECT, so the loop below never indexes past the shorter list.
    ASSERT_EQ(TabelaTaryf().size(), OkresyEdycji().size());
    for (int i = 0; i < TabelaTaryf().size(); ++i) {
        const OkresEdycji &okres = OkresyEdycji()[i];
        EXPECT_EQ(TabelaTaryf().at(i).Rodzaj, okres.rodzaj) << okres.symbol;
        // A null class marks an edition that is listed but not carried, so only its kind can be
        // compared.
        if (const TCalculClass klasa = KlasaEdycji(i)) {
            EXPECT_EQ(TCalcul::TaryfaSymbol(klasa), QLatin1String(okres.symbol));
            EXPECT_STREQ(klasa->className(), okres.klasa);
            EXPECT_EQ(TCalcul::TaryfaObowiazujeOd(klasa), okres.od) << okres.symbol;
            EXPECT_EQ(TCalcul::TaryfaObowiazujeDo(klasa), okres.doDnia) << okres.symbol;
            EXPECT_EQ(TCalcul::TaryfaNazwa(klasa),
                      okres.rodzaj == rtCargo ? QStringLiteral("TT PKP CARGO") : QStringLiteral("TT PKP LHS"));
        }
    }
    // The fall-back test below relies on at least one carried Cargo edition.
    EXPECT_NE(KlasaEdycji(0), nullptr) << "the first Cargo edition is carried";
}

// At both ends of each period the edition is chosen when the program carries
// it; the day before the first and the day after the last has none.
TEST(EditionTable, ChoiceAtTheEdgesOfEveryPeriod)
{
    for (int i = 0; i < TabelaTaryf().size(); ++i) {
        const OkresEdycji &okres = OkresyEdycji()[i];
        // An edition that is not carried cannot be chosen even inside its own period; the choice
        // raises, so Wybor gives "-".
        const QString oczekiwany = KlasaEdycji(i) ? QLatin1String(okres.symbol) : QStringLiteral("-");
        EXPECT_EQ(Wybor(okres.rodzaj, okres.od), oczekiwany) << okres.symbol << " od";
        EXPECT_EQ(Wybor(okres.rodzaj, okres.doDnia), oczekiwany) << okres.symbol << " do";
    }
    for (const TRodzajTaryfy rodzaj : {rtCargo, rtLHS}) {
        EXPECT_EQ(Wybor(rodzaj, Dzien(2005, 6, 30)), QStringLiteral("-"));
        EXPECT_EQ(Wybor(rodzaj, Dzien(2021, 1, 1)), QStringLiteral("-"));
    }
    // Kind rtWszystkie yields nullptr without raising. A specific kind with an uncovered date
    // raises instead, as the next line checks.
    EXPECT_EQ(TaryfaKlasaWybierz(TabelaTaryf(), rtWszystkie, Dzien(2010, 1, 1)), nullptr);
    EXPECT_THROW(TaryfaKlasaWybierz(TabelaTaryf(), rtCargo, Dzien(2021, 1, 1)), PmExcDataNieObslugiwana);
}

// The fall-back gives the end of the latest carried edition that starts
// before the date, or the end of the first carried one when none does.
TEST(EditionTable, FallBackToTheLatestEarlierEdition)
{
    for (const TRodzajTaryfy rodzaj : {rtCargo, rtLHS}) {
        // Carried editions of this kind, in table order; the front one is the default answer when
        // no edition starts before the date.
        std::vector<const OkresEdycji *> niesione;
        for (int i = 0; i < TabelaTaryf().size(); ++i) {
            if (OkresyEdycji()[i].rodzaj == rodzaj && KlasaEdycji(i))
                niesione.push_back(&OkresyEdycji()[i]);
        }
        // Dates checked: the two outer days plus, for each period of the kind, its start, its end
        // and the day after its end (Value plus one).
        std::vector<TDate> dni = {Dzien(2005, 6, 30), Dzien(2021, 3, 1)};
        for (const OkresEdycji &okres : OkresyEdycji()) {
            if (okres.rodzaj == rodzaj)
                dni.insert(dni.end(), {okres.od, okres.doDnia, TDate(okres.doDnia.Value + 1)});
        }
        for (const TDate dzien : dni) {
            TDate data = dzien;
            // With no carried edition of the kind there is nothing to fall back to, so the search
            // must raise.
            if (niesione.empty()) {
                EXPECT_THROW(TaryfaOstatniaSzukaj(TabelaTaryf(), rodzaj, data), PmExcDataNieObslugiwana);
                continue;
            }
            const OkresEdycji *oczekiwany = niesione.front();
            for (const OkresEdycji *okres : niesione) {
                // The comparison is strict: an edition starting on the date itself does not count
                // as earlier. Among those that start earlier, the later end wins.
                if (okres->od < dzien && okres->doDnia > oczekiwany->doDnia)
                    oczekiwany = okres;
            }
            // data is passed by reference. The search moves it to the end of the edition it
            // returns, which the next assertion checks.
            const TCalculClass klasa = TaryfaOstatniaSzukaj(TabelaTaryf(), rodzaj, data);
            EXPECT_EQ(TCalcul::TaryfaSymbol(klasa), QLatin1String(oczekiwany->symbol)) << Tekst(dzien);
            EXPECT_EQ(data, oczekiwany->doDnia) << Tekst(dzien);
        }
    }
}

TEST(EditionTable, ListReportsTheCarriedClassesCargoFirst)
{
    // A default-constructed manager works over the program's own table, which is what the expected
    // list is built from.
    TManagerTaryf manager;
    QList<QPair<TCalculClass, TRodzajTaryfy>> lista;
    // The callback is called once per carried class, with the manager as sender; the order must
    // follow the table.
    manager.TaryfyLista([&](TManagerTaryf *Sender, TCalculClass AKlasa, TRodzajTaryfy ARodzaj) {
        EXPECT_EQ(Sender, &manager);
        lista.append({AKlasa, ARodzaj});
    });
    QList<QPair<TCalculClass, TRodzajTaryfy>> oczekiwana;
    for (const TEdycjaTaryfy &edycja : TabelaTaryf()) {
        if (edycja.Klasa)
            oczekiwana.append({edycja.Klasa, edycja.Rodzaj});
    }
    EXPECT_EQ(lista, oczekiwana);
    // Passing a null callback must be accepted; the test fails if this call raises.
    manager.TaryfyLista(nullptr);
}

// ------------------------------------------------------------------------
// The manager over a table of test editions: A (kind Cargo, 2020, then
// 2021 under the same name), B (kind LHS from mid-2020) and an edition of
// 2018 whose rate file is missing.

class TStawkiPusteTestowe : public TStawki
{
    Q_OBJECT

public:
    // Rates that override nothing. Q_INVOKABLE lets the constructor be called through the
    // meta-object the editions return.
    Q_INVOKABLE TStawkiPusteTestowe() = default;
};

class TStawkiBezPlikuTestowe : public TStawki
{
    Q_OBJECT

public:
    Q_INVOKABLE TStawkiBezPlikuTestowe() = default;

    // Reads a rate file named BRAK.VAL from the given folder. When the program folder is empty,
    // the read fails, and this is the EFOpenError that FailedChangeKeepsEverything expects.
    void Odczytaj(const QString &AKatalog) override
    {
        TLDane dane;
        dane.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("BRAK.VAL")), false);
    }
};

// Common base of the test editions: empty discount texts and empty rates. Only the concrete
// subclasses expose a Q_INVOKABLE constructor.
class TEdycjaTestowa : public TCalcul
{
    Q_OBJECT

public:
    QString PrzesylkaCalopocZnizka(int, int) override { return QString(); }
    QString WagonyRodzajeZnizka(int, TWagonyRodzaje) override { return QString(); }

protected:
    explicit TEdycjaTestowa(QObject *owner) : TCalcul(owner) {}
    // Every test edition gets empty rates, except A2018, which swaps in the file-reading rates.
    const QMetaObject *StawkiKlasa() const override { return &TStawkiPusteTestowe::staticMetaObject; }
};

// Fills the whole-train discount automatically.
class TEdycjaA2020 : public TEdycjaTestowa
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "TSTA_2020_01")
    Q_CLASSINFO("TaryfaNazwa", "Taryfa A")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2020-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2020-12-31")

public:
    Q_INVOKABLE explicit TEdycjaA2020(QObject *owner = nullptr) : TEdycjaTestowa(owner) {}

protected:
    // Registers ZnizkaCalopoc as a fee field filled automatically. Because A2021 lacks it, a
    // switch from this edition leaves it pending, and the recalculation then strips it from
    // positions. It also sets the document name and URL that the manager reports.
    void Utworz() override
    {
        TEdycjaTestowa::Utworz();
        SetDokumentNazwaPliku(QStringLiteral("A2020.pdf"));
        SetDokumentURL(QStringLiteral("https://example.org/a2020"));
        OplatyDane()->Dodaj(zrTaryfowa, QStringLiteral("ZnizkaCalopoc"));
        OplatyDane()->Dodaj(zrOplatyDodatkowe, QStringLiteral("OplataYstad"));
    }
    // An intermodal code is required only for carriage kind 5, which
    // IntermodalRequirementAsksTheProgramsManager checks through the program's manager.
    void PrzesylkaUTIKodWymaganyUstal(int ARodzPrzes, bool &AWymagany) const override { AWymagany = ARodzPrzes == 5; }
};

// Fills only the surcharge of the two automatically; counts the editions
// built.
class TEdycjaA2021 : public TEdycjaTestowa
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "TSTA_2021_01")
    Q_CLASSINFO("TaryfaNazwa", "Taryfa A")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2021-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2021-12-31")

public:
    Q_INVOKABLE explicit TEdycjaA2021(QObject *owner = nullptr) : TEdycjaTestowa(owner) {}

    // Static and shared across tests, so a test reads it before acting and compares the increase
    // rather than an absolute count.
    static inline int Zbudowane = 0;

protected:
    void Utworz() override
    {
        TEdycjaTestowa::Utworz();
        // Written in capitals, yet it still matches A2020's OplataYstad. On the switch from 2020
        // only ZnizkaCalopoc is pending, and on the switch back nothing is.
        OplatyDane()->Dodaj(zrOplatyDodatkowe, QStringLiteral("OPLATAYSTAD"));
        ++Zbudowane;
    }
};

// The edition of 2018. Building it reads rates from a file, so it fails when the program folder
// lacks that file.
class TEdycjaA2018 : public TEdycjaTestowa
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "TSTA_2018_01")
    Q_CLASSINFO("TaryfaNazwa", "Taryfa A")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2018-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2018-12-31")

public:
    Q_INVOKABLE explicit TEdycjaA2018(QObject *owner = nullptr) : TEdycjaTestowa(owner) {}

protected:
    const QMetaObject *StawkiKlasa() const override { return &TStawkiBezPlikuTestowe::staticMetaObject; }
};

// The only LHS edition. It starts 2020-06-01, so an LHS choice on 2020-03-02 or 2020-05-31 finds
// nothing.
class TEdycjaB2020 : public TEdycjaTestowa
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "TSTB_2020_06")
    Q_CLASSINFO("TaryfaNazwa", "Taryfa B")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2020-06-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2021-12-31")

public:
    Q_INVOKABLE explicit TEdycjaB2020(QObject *owner = nullptr) : TEdycjaTestowa(owner) {}
};

// The null entry is a Cargo edition that is not carried. A2018 comes after A2021, so the table is
// not in date order. The fall-back for a date before every edition takes the first carried entry,
// A2020, not the oldest.
const TTabelaTaryf TabelaTestowa = {
    {rtCargo, &TEdycjaA2020::staticMetaObject},
    {rtCargo, nullptr},
    {rtCargo, &TEdycjaA2021::staticMetaObject},
    {rtCargo, &TEdycjaA2018::staticMetaObject},
    {rtLHS, &TEdycjaB2020::staticMetaObject},
};

// Records the messages of the manager ("M:...") and of the global status ("S:...").
class TSluchaczTestowy : public TInterfacedObject, public IPmObserverListener
{
    Q_OBJECT
    Q_INTERFACES(IPmObserverListener)

public:
    QStringList Komunikaty;
    // Called after each recorded manager message, while the announcement is still in progress.
    // Tests use it to inspect or recalculate in the middle of a switch.
    std::function<void()> NaZmianie;

    TSluchaczTestowy(QObject *AManager, QObject *AStatus) : m_manager(AManager)
    {
        // One listener on both notifiers; ObserverNotification tells them apart by comparing the
        // notifier with the stored manager.
        DefaultObserverManager()->ObserverLinkRegister(AManager, this);
        DefaultObserverManager()->ObserverLinkRegister(AStatus, this);
    }
    // Unregisters from every notifier, so the shared status holds no link to a freed listener.
    ~TSluchaczTestowy() override { DefaultObserverManager()->ObserverListenerUnRegister(this); }

    void ObserverNotification(QObject *notifier, const QString &message, const IntfPtr<IInterface> &) override
    {
        Komunikaty.append((notifier == m_manager ? QStringLiteral("M:") : QStringLiteral("S:")) + message);
        if (NaZmianie && notifier == m_manager)
            NaZmianie();
    }

private:
    QObject *m_manager;
};

// Each test gets a fresh manager over TabelaTestowa and fresh service doubles. The status object
// is shared by the whole program, hence the reset in SetUp.
class Manager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The status outlives every manager: start each test from no edition.
        status->SetTaryfaInfo(QString());
        status->SetTaryfaObowiazujeOd(TDateTime());
        // The listener is created here because members are initialised in declaration order. The
        // manager exists before SetUp, and the listener must exist before any step that announces.
        sluchacz = IntfPtr<TSluchaczTestowy>(new TSluchaczTestowy(&manager, dynamic_cast<QObject *>(status.get())));
        // Services are set before any date, so the first edition built already receives them.
        manager.SetTaryfaUwagi(uwagi);
        manager.SetTaryfaObsluga(obsluga);
        manager.SetUmowy(umowy);
    }

    QString Symbol() const { return manager.Taryfa() ? manager.Taryfa()->TaryfaSymbol() : QStringLiteral("-"); }
    // Returns the messages recorded since the last call and clears them, so each check sees only
    // what one step announced.
    QStringList Komunikaty() { return std::exchange(sluchacz->Komunikaty, {}); }

    // The factory gives the same status object on every request (see the GlobalStatus test), so
    // this is the one the manager updates.
    IntfPtr<IFRQ_GlobalStatus> status = FactoryCreateInterface<IFRQ_GlobalStatus>();
    TManagerTaryf manager{TabelaTestowa};
    IntfPtr<TSluchaczTestowy> sluchacz;
    IntfPtr<TUwagiMagazynTestowy> uwagi{new TUwagiMagazynTestowy};
    IntfPtr<TTaryfaObslugaTestowa> obsluga{new TTaryfaObslugaTestowa};
    IntfPtr<TUmowyObliczeniaTestowe> umowy{new TUmowyObliczeniaTestowe};
};

TEST_F(Manager, StartsWithoutEditionForCargo)
{
    // Building this manager makes it the program's manager, replacing the fixture's; the Program()
    // check below relies on that.
    TManagerTaryf nowy{TabelaTestowa};
    EXPECT_EQ(nowy.DataBiezaca(), TDate());
    EXPECT_EQ(nowy.KlasaBiezaca(), nullptr);
    EXPECT_EQ(nowy.RodzajTaryfy(), rtCargo);
    EXPECT_EQ(nowy.Taryfa(), nullptr);
    EXPECT_EQ(nowy.TaryfaPlik(), QString());
    EXPECT_EQ(nowy.TaryfaAdresURL(), QString());
    EXPECT_EQ(TManagerTaryf::Program(), &nowy);
    // Calculating with no edition must not raise.
    nowy.Obliczenia();
}

TEST_F(Manager, NewEditionGetsTheServicesAndTheDate)
{
    // The second argument false turns the fall-back off. The date falls in A2020's period, so that
    // edition is built with the services set in SetUp.
    manager.SetDataBiezaca(Dzien(2020, 3, 2), false);
    TCalcul *taryfa = manager.Taryfa();
    ASSERT_NE(taryfa, nullptr);
    EXPECT_EQ(taryfa->DataBiezaca(), Dzien(2020, 3, 2));
    EXPECT_EQ(taryfa->Uwagi().get(), uwagi.get());
    EXPECT_EQ(taryfa->TaryfaObsluga().get(), obsluga.get());
    EXPECT_EQ(taryfa->Umowy().get(), umowy.get());
    // Four decimal places is the default precision of results handed to a new edition.
    EXPECT_EQ(taryfa->WynikiSprzedazDokl(), wsd4Miejsca);
    EXPECT_EQ(manager.TaryfaPlik(), QStringLiteral("A2020.pdf"));
    EXPECT_EQ(manager.TaryfaAdresURL(), QStringLiteral("https://example.org/a2020"));

    // A service set later reaches the current edition at once.
    const IntfPtr<TUwagiMagazynTestowy> inne(new TUwagiMagazynTestowy);
    manager.SetTaryfaUwagi(inne);
    manager.SetWynikiSprzedazDokl(wsd2Miejsca);
    EXPECT_EQ(taryfa->Uwagi().get(), inne.get());
    EXPECT_EQ(taryfa->WynikiSprzedazDokl(), wsd2Miejsca);
    manager.SetUmowy(nullptr);
    manager.SetTaryfaObsluga(nullptr);
    EXPECT_EQ(taryfa->Umowy().get(), nullptr);
    EXPECT_EQ(taryfa->TaryfaObsluga().get(), nullptr);
}

// One step of a working session and what it must announce: the manager's
// messages, and the global status's when its name or start date changes;
// whether the edition is another object than before the step.
struct KrokSesji
{
    // Label printed with each failing check.
    const char *opis;
    // The step to run. The date and kind setters return nothing, so their wrappers return true;
    // TaryfaWybierz returns its own result.
    std::function<bool(TManagerTaryf &)> krok;
    bool wynik;
    // Expected messages in order, with status messages before the manager's.
    QStringList komunikaty;
    // Whether the edition after the step is a different object from the one before it.
    bool nowyObiekt;
    const char *symbol;
    TDate data;
    TRodzajTaryfy rodzaj;
};

TEST_F(Manager, SessionOfDateKindAndEditionChanges)
{
    const auto data = [](TDate d) { return [d](TManagerTaryf &m) { m.SetDataBiezaca(d, false); return true; }; };
    const auto rodzaj = [](TRodzajTaryfy r) { return [r](TManagerTaryf &m) { m.SetRodzajTaryfy(r); return true; }; };
    const auto wybierz = [](TDate d, TRodzajTaryfy r) { return [d, r](TManagerTaryf &m) { return m.TaryfaWybierz(d, r); }; };
    const QString zmianaDaty = QStringLiteral("M:TaryfaZmianaTypuLubDaty");
    const QString nazwa = QStringLiteral("S:TaryfaNazwa");
    const QString start = QStringLiteral("S:TaryfaData");

    // Trace: the first date builds A2020. Moving to 2021 keeps the name "Taryfa A", so only the
    // start date is announced. Switching to LHS announces a kind change and picks B. Choosing
    // 2020-06-01 for LHS stays in B: the call returns false and the date stays 2021-02-01, yet a
    // date change is still announced. Choosing 2020-05-31 for Cargo returns to A2020 with that
    // date. Repeating that choice returns false and announces nothing.
    const KrokSesji kroki[] = {
        {"first date", data(Dzien(2020, 3, 2)), true, {nazwa, start, zmianaDaty}, true, "TSTA_2020_01", Dzien(2020, 3, 2), rtCargo},
        {"same date", data(Dzien(2020, 3, 2)), true, {}, false, "TSTA_2020_01", Dzien(2020, 3, 2), rtCargo},
        {"date within the edition", data(Dzien(2020, 7, 1)), true, {zmianaDaty}, false, "TSTA_2020_01", Dzien(2020, 7, 1), rtCargo},
        {"next edition of the same name", data(Dzien(2021, 2, 1)), true, {start, zmianaDaty}, true, "TSTA_2021_01", Dzien(2021, 2, 1), rtCargo},
        {"kind", rodzaj(rtLHS), true, {nazwa, start, QStringLiteral("M:TaryfaZmianaTypu")}, true, "TSTB_2020_06", Dzien(2021, 2, 1), rtLHS},
        {"same kind", rodzaj(rtLHS), true, {}, false, "TSTB_2020_06", Dzien(2021, 2, 1), rtLHS},
        {"choice within the edition keeps the date", wybierz(Dzien(2020, 6, 1), rtLHS), false, {zmianaDaty}, false, "TSTB_2020_06", Dzien(2021, 2, 1), rtLHS},
        {"choice of another kind", wybierz(Dzien(2020, 5, 31), rtCargo), true, {nazwa, start, zmianaDaty}, true, "TSTA_2020_01", Dzien(2020, 5, 31), rtCargo},
        {"same choice", wybierz(Dzien(2020, 5, 31), rtCargo), false, {}, false, "TSTA_2020_01", Dzien(2020, 5, 31), rtCargo},
    };
    const TCalcul *poprzednia = nullptr;
    for (const KrokSesji &k : kroki) {
        EXPECT_EQ(k.krok(manager), k.wynik) << k.opis;
        EXPECT_EQ(Komunikaty(), k.komunikaty) << k.opis;
        EXPECT_EQ(Symbol(), QLatin1String(k.symbol)) << k.opis;
        // The current class is always the meta-object of the current edition.
        EXPECT_EQ(manager.KlasaBiezaca(), manager.Taryfa()->metaObject()) << k.opis;
        EXPECT_EQ(manager.DataBiezaca(), k.data) << k.opis;
        EXPECT_EQ(manager.RodzajTaryfy(), k.rodzaj) << k.opis;
        EXPECT_EQ(manager.Taryfa()->DataBiezaca(), k.data) << k.opis;
        EXPECT_EQ(manager.Taryfa() != poprzednia, k.nowyObiekt) << k.opis;
        poprzednia = manager.Taryfa();
        // The status mirrors the current class's name and start date after every step, not only
        // after steps that announced.
        EXPECT_EQ(status->TaryfaInfo(), TCalcul::TaryfaNazwa(manager.KlasaBiezaca())) << k.opis;
        EXPECT_EQ(TDate(status->TaryfaObowiazujeOd()), TCalcul::TaryfaObowiazujeOd(manager.KlasaBiezaca())) << k.opis;
    }
}

// An edition is built once: switching back to it takes the same object,
// out of use since it was left. Leaving it cleared the position's remarks
// and dropped the services and the position; its last position's inputs
// and results are gone.
TEST_F(Manager, AnEditionBuiltOnceIsTakenAgainAsANewOne)
{
    // Count before the test. The fixture's manager is new, so building A2021 here adds exactly
    // one.
    const int zbudowane = TEdycjaA2021::Zbudowane;
    const std::unique_ptr<MemTable> pozycje = PozycjeWagonow();
    pozycje->FieldByName(QStringLiteral("RodzajPrzewozu"))->SetAsInteger(1);
    pozycje->FieldByName(QStringLiteral("Ilosc"))->SetAsInteger(3);
    pozycje->FieldByName(QStringLiteral("ZnizkaSprzedaz"))->SetAsString(QStringLiteral("-5%"));
    manager.SetDataBiezaca(Dzien(2021, 3, 2), false);
    TCalcul *edycja2021 = manager.Taryfa();
    // The remark is stored under id "7", so leaving the edition must clear it from the current
    // count.
    uwagi->SetCurrentId(QStringLiteral("7"));
    PozycjaDoTaryfy(*edycja2021, pozycje.get());
    manager.Obliczenia();
    uwagi->Add(utOstrzezenie, QStringLiteral("KOD"), QStringLiteral("Uwaga pozycji"), false, -1);
    ASSERT_EQ(edycja2021->IlWagon(), 3);
    ASSERT_EQ(edycja2021->PodstawaObliczenTekst(), QStringLiteral("Taryfa A"));

    // Leaving the 2021 edition drops its remarks, services and position, as the checks below
    // expect.
    manager.SetDataBiezaca(Dzien(2020, 3, 2), false);
    EXPECT_EQ(uwagi->CurrentCount(), 0);
    EXPECT_EQ(edycja2021->Uwagi().get(), nullptr);
    EXPECT_EQ(edycja2021->Umowy().get(), nullptr);
    EXPECT_EQ(edycja2021->TaryfaObsluga().get(), nullptr);
    EXPECT_EQ(edycja2021->Dane(), nullptr);

    // Returning to the 2021 period takes the same object without building it again, with the new
    // date and services. The position inputs are back to defaults: one wagon, no sales formula,
    // zero charge, empty basis text.
    manager.SetDataBiezaca(Dzien(2021, 4, 1), false);
    EXPECT_EQ(manager.Taryfa(), edycja2021);
    EXPECT_EQ(TEdycjaA2021::Zbudowane, zbudowane + 1);
    EXPECT_EQ(edycja2021->DataBiezaca(), Dzien(2021, 4, 1));
    EXPECT_EQ(edycja2021->Uwagi().get(), uwagi.get());
    EXPECT_EQ(edycja2021->Umowy().get(), umowy.get());
    EXPECT_EQ(edycja2021->TaryfaObsluga().get(), obsluga.get());
    EXPECT_EQ(edycja2021->IlWagon(), 1);
    EXPECT_EQ(edycja2021->FormulaZnizkaSprzedaz(), QString());
    EXPECT_EQ(edycja2021->SprzedazPrzewozne(), Currency());
    EXPECT_EQ(edycja2021->PodstawaObliczenTekst(), QString());
}

// A failed step leaves the date, the kind, the class and the edition as they
// were and announces nothing.
struct KrokNieudany
{
    const char *opis;
    std::function<void(TManagerTaryf &)> krok;
    // True when the step must raise PmExcDataNieObslugiwana.
    bool brakEdycji; // PmExcDataNieObslugiwana, else the failed construction's EFOpenError
};

TEST_F(Manager, FailedChangeKeepsEverything)
{
    // Dates: 2017-12-31 is before A2018, the earliest carried Cargo edition. 2022-01-01 is after
    // A2021. 2018-05-05 lies inside A2018, so the class is found and its construction fails; the
    // fall-back flag does not come into play. LHS on 2020-03-02 is before B. 2019-01-01 falls
    // between A2018 and A2020.
    const KrokNieudany kroki[] = {
        {"date before every edition", [](TManagerTaryf &m) { m.SetDataBiezaca(Dzien(2017, 12, 31), false); }, true},
        {"date after every edition", [](TManagerTaryf &m) { m.SetDataBiezaca(Dzien(2022, 1, 1), false); }, true},
        {"edition whose rate file is missing", [](TManagerTaryf &m) { m.SetDataBiezaca(Dzien(2018, 5, 5), true); }, false},
        {"kind without an edition for the date", [](TManagerTaryf &m) { m.SetRodzajTaryfy(rtLHS); }, true},
        {"choice of a missing edition", [](TManagerTaryf &m) { m.TaryfaWybierz(Dzien(2019, 1, 1), rtCargo); }, true},
        {"choice of an edition that cannot be created", [](TManagerTaryf &m) { m.TaryfaWybierz(Dzien(2018, 1, 1), rtCargo); }, false},
    };
    // An empty folder as program folder makes A2018's rate file missing. The folder is reset at
    // the end of the test, because EXPECT failures do not stop the test.
    const QTemporaryDir pustyProgram;
    SetEngineProgramFolder(pustyProgram.path());
    manager.SetDataBiezaca(Dzien(2020, 3, 2), false);
    // Discards the messages of the starting switch, so each step must add none.
    Komunikaty();
    const TCalcul *taryfa = manager.Taryfa();
    for (const KrokNieudany &k : kroki) {
        if (k.brakEdycji)
            EXPECT_THROW(k.krok(manager), PmExcDataNieObslugiwana) << k.opis;
        else
            EXPECT_THROW(k.krok(manager), EFOpenError) << k.opis;
        EXPECT_EQ(manager.Taryfa(), taryfa) << k.opis;
        EXPECT_EQ(manager.KlasaBiezaca(), &TEdycjaA2020::staticMetaObject) << k.opis;
        EXPECT_EQ(manager.DataBiezaca(), Dzien(2020, 3, 2)) << k.opis;
        EXPECT_EQ(manager.RodzajTaryfy(), rtCargo) << k.opis;
        EXPECT_EQ(Komunikaty(), QStringList()) << k.opis;
    }
    SetEngineProgramFolder(QString());
}

// The fall-back takes the end of the latest edition that starts before the
// date, and of the first edition when none does; it is tried only when asked.
TEST_F(Manager, FallBackOnlyWhenAsked)
{
    // Cases: 2017-06-01 has no earlier Cargo edition, so it takes the first carried entry, A2020,
    // and moves to its end. 2022-01-01 and 2030-07-07 take A2021's end. 2020-08-08 is inside A2020
    // and is kept unchanged.
    const struct
    {
        TDate data;
        TDate wynik;
        const char *symbol;
    } przypadki[] = {
        {Dzien(2017, 6, 1), Dzien(2020, 12, 31), "TSTA_2020_01"},
        {Dzien(2022, 1, 1), Dzien(2021, 12, 31), "TSTA_2021_01"},
        {Dzien(2030, 7, 7), Dzien(2021, 12, 31), "TSTA_2021_01"},
        {Dzien(2020, 8, 8), Dzien(2020, 8, 8), "TSTA_2020_01"},
    };
    for (const auto &p : przypadki) {
        TManagerTaryf nowy{TabelaTestowa};
        // A date that the fall-back would move must first fail without it, and leave the new
        // manager without an edition.
        if (p.data != p.wynik) {
            EXPECT_THROW(nowy.SetDataBiezaca(p.data, false), PmExcDataNieObslugiwana) << Tekst(p.data);
            EXPECT_EQ(nowy.Taryfa(), nullptr);
        }
        nowy.SetDataBiezaca(p.data, true);
        EXPECT_EQ(nowy.DataBiezaca(), p.wynik) << Tekst(p.data);
        EXPECT_EQ(nowy.Taryfa()->TaryfaSymbol(), QLatin1String(p.symbol)) << Tekst(p.data);
    }
}

// While a switch is announced the manager knows the automatic discount
// fields that only the replaced edition filled; afterwards it forgets them.
TEST_F(Manager, FieldsOfTheReplacedEditionArePendingDuringTheAnnouncement)
{
    QList<QStringList> wTrakcie;
    // Snapshots the fields of the manager's pending fee list at each manager message.
    sluchacz->NaZmianie = [&] {
        QStringList pola;
        for (int i = 0; i < manager.TaryfaOplaty()->Count(); ++i)
            pola.append(manager.TaryfaOplaty()->Items(i)->Pole());
        wTrakcie.append(pola);
    };
    manager.SetDataBiezaca(Dzien(2020, 3, 2), false);
    manager.SetDataBiezaca(Dzien(2021, 3, 2), false);
    manager.SetDataBiezaca(Dzien(2020, 3, 2), false);
    // There are three announcements. None to A2020: nothing was replaced. A2020 to A2021:
    // ZnizkaCalopoc, which only A2020 fills. A2021 to A2020: nothing, since A2021's only field
    // matches A2020's surcharge.
    EXPECT_EQ(wTrakcie, (QList<QStringList>{{}, {QStringLiteral("ZnizkaCalopoc")}, {}}));
    EXPECT_EQ(manager.TaryfaOplaty()->Count(), 0);
}

// The recalculation that a switch's announcement starts takes out of each
// position the automatic discount that only the replaced edition put in;
// later calculations leave the formulas alone.
TEST_F(Manager, RecalculationAfterASwitchRemovesTheReplacedEditionsDiscounts)
{
    const std::unique_ptr<MemTable> pozycje = PozycjeWagonow();
    Field *formula = pozycje->FieldByName(QStringLiteral("ZnizkaPodstawowa"));
    Field *calopoc = pozycje->FieldByName(QStringLiteral("ZnizkaCalopoc"));
    // The user's "-10%" followed by the whole-train term "-5%" that A2020 filled; the same "-5%"
    // is also in its own field.
    const auto ustaw = [&] {
        formula->SetAsString(QStringLiteral("-10%-5%"));
        calopoc->SetAsString(QStringLiteral("-5%"));
    };
    const auto oblicz = [&] {
        PozycjaDoTaryfy(*manager.Taryfa(), pozycje.get());
        manager.Obliczenia();
    };
    manager.SetDataBiezaca(Dzien(2020, 3, 2), false);
    ustaw();
    // Recalculating during the announcement is the case under test. The listener runs oblicz while
    // the switch to A2021 is in progress.
    sluchacz->NaZmianie = oblicz;
    manager.SetDataBiezaca(Dzien(2021, 3, 2), false);
    // The "-5%" term left the base formula, and the whole-train field was emptied.
    EXPECT_EQ(formula->AsString(), QStringLiteral("-10%"));
    EXPECT_EQ(calopoc->AsString(), QString());
    EXPECT_EQ(manager.Taryfa()->FormulaZnizkaPodstaw(), QStringLiteral("-10%")) << "the edition calculated without it";

    // No switch this time, so nothing is pending. The same values survive a plain calculation.
    ustaw();
    oblicz();
    EXPECT_EQ(formula->AsString(), QStringLiteral("-10%-5%"));
    EXPECT_EQ(calopoc->AsString(), QStringLiteral("-5%"));
}

// ------------------------------------------------------------------------
// A contract's discount, over an edition of fixed rates: kind 1 at 5.00 per
// km, so 100 km cost 500.00 before the discounts.

// One calculation of the position: the discount of the contract that
// applies (nullptr: no contract applies) and the carriage charge.
struct KrokUmowy
{
    const char *znizka;
    double przewozne;
};

// One parameterised case: a starting formula and whole-train term, and a sequence of contract
// outcomes to calculate in turn.
struct ZnizkaUmownaPrzypadek
{
    const char *nazwa;
    const char *formula; // the user's base formula
    const char *calopoc; // the whole-train discount its corrector put after it
    std::vector<KrokUmowy> kroki;
};

// Prices from 500.00: -10% gives 450; -5% then -10% gives 427.50; -10% twice gives 405; -20% gives
// 400; -5% alone gives 475. The contract's term is charged separately even when the formula
// already holds the same text.
const ZnizkaUmownaPrzypadek ZnizkaUmownaPrzypadki[] = {
    {"DiscountAlone", "", "", {{"-10%", 450}, {"-10%", 450}}},
    {"AfterTheUsersFormula", "-5%", "", {{"-10%", 427.50}, {"-10%", 427.50}}},
    // 500 × 0.95 × 0.95 = 451.25.
    {"BesideAWholeTrainDiscountOfTheSameText", "", "-5%", {{"-5%", 451.25}, {"-5%", 451.25}, {nullptr, 475}}},
    {"BesideAUsersTermOfTheSameText", "-10%", "", {{"-10%", 405}, {"-10%", 405}, {nullptr, 450}}},
    {"GoesWhenTheContractStopsApplying", "-5%", "", {{"-10%", 427.50}, {nullptr, 475}, {nullptr, 475}}},
    {"FollowsAChangedContract", "", "", {{"-10%", 450}, {"-20%", 400}, {"-10%", 450}}},
    {"NoContract", "-5%", "", {{nullptr, 475}, {nullptr, 475}}},
};

// Lets gtest print a case by its name instead of dumping the struct.
void PrintTo(const ZnizkaUmownaPrzypadek &APrzypadek, std::ostream *AStrumien)
{
    *AStrumien << APrzypadek.nazwa;
}

// The second parameter: the edition's settings carry a correction that
// shows the contract's discount in the position's base formula after the
// calculation, as a settings file may.
class ZnizkaUmowna : public ::testing::TestWithParam<std::tuple<ZnizkaUmownaPrzypadek, bool>>
{
protected:
    void SetUp() override
    {
        manager.SetTaryfaUwagi(uwagi);
        manager.SetUmowy(umowy);
        manager.SetDataBiezaca(Dzien(2020, 6, 15), false);
        // Captures this, so the contract double writes the current value of znizka into the
        // edition's UmowaZnizka at the time of each calculation.
        umowy->Skutek = [this](TCalcul *ATaryfa, TDate) {
            ATaryfa->Dane()->FieldByName(QStringLiteral("UmowaZnizka"))->SetAsString(znizka);
        };
        // Kind 1 over 100 km is what yields the 500.00 base of the worked prices.
        Pole("RodzajPrzewozu")->SetAsInteger(1);
        Pole("DrogaKm")->SetAsInteger(100);
    }

    Field *Pole(const char *ANazwa) const { return pozycje->FieldByName(QLatin1String(ANazwa)); }

    // Adds a correction run after calculations. Its executor, TWykonawcaKorektorZnizekUmownych, is
    // given UmowaZnizkaTmp and UmowaZnizka as its value fields. With it, the contract's discount
    // is appended to the position's base formula after the calculation.
    void KorektaUstawienDodaj()
    {
        TKorektaObliczenItem *korekta = manager.Taryfa()->KorektyObliczen()->Add();
        korekta->Element()->InitAlways(QStringLiteral("Zniżka umowna"));
        korekta->SetZdarzenia(TKorektyObliczenZdarzeniaSet(kozPoObliczeniach));
        TModyfikacjaItem *modyfikacja = korekta->Modyfikacje()->Add();
        modyfikacja->SetWykonawcaClassName(QStringLiteral("TWykonawcaKorektorZnizekUmownych"));
        modyfikacja->Wykonawca()->setProperty("PoleWartosci", QStringLiteral("UmowaZnizkaTmp"));
        modyfikacja->Wykonawca()->setProperty("PoleWartosciZnizki", QStringLiteral("UmowaZnizka"));
    }

    // A one-entry table holding only the fixed-rate edition, so the date of 2020-06-15 picks it.
    TManagerTaryf manager{TTabelaTaryf{{rtCargo, &TTaryfaStalychOplat::staticMetaObject}}};
    IntfPtr<TUwagiMagazynTestowy> uwagi{new TUwagiMagazynTestowy};
    IntfPtr<TUmowyObliczeniaTestowe> umowy{new TUmowyObliczeniaTestowe};
    QString znizka;
    std::unique_ptr<MemTable> pozycje = PozycjeWagonow();
};

// Each calculation is charged with the discount of the contract that
// applies to it, once, beside every term of the position's own formula;
// the position keeps its formula (a correction of the settings shows the
// contract's discount after it).
TEST_P(ZnizkaUmowna, CountsOnceInEachCalculationTheContractAppliesTo)
{
    const auto &[p, korektaUstawien] = GetParam();
    if (korektaUstawien)
        KorektaUstawienDodaj();
    // The formula the position starts with has the whole-train term after the user's part, as its
    // corrector leaves it.
    const QString formula = QLatin1String(p.formula) + QLatin1String(p.calopoc);
    Pole("ZnizkaPodstawowa")->SetAsString(formula);
    Pole("ZnizkaCalopoc")->SetAsString(QLatin1String(p.calopoc));
    for (std::size_t i = 0; i < p.kroki.size(); ++i) {
        const KrokUmowy &krok = p.kroki[i];
        // A null discount stands for "no contract applies". znizka then becomes an empty text and
        // the double reports no effect.
        umowy->Wynik = krok.znizka ? uowWgUmowyZnizka : uowBrak;
        znizka = QLatin1String(krok.znizka);
        // The position is loaded into the edition again before each calculation.
        PozycjaDoTaryfy(*manager.Taryfa(), pozycje.get());
        manager.Obliczenia();
        EXPECT_EQ(manager.Taryfa()->PrzewozneTaryfowe(), Currency::FromDouble(krok.przewozne)) << "calculation " << i;
        // With the correction, "-5%" becomes "-5%-10%" after the first step. Yet the second step
        // still costs 427.50 and shows a single "-10%", so the shown term is neither charged nor
        // appended twice.
        EXPECT_EQ(Pole("ZnizkaPodstawowa")->AsString(), korektaUstawien && krok.znizka ? formula + znizka : formula)
            << "calculation " << i;
    }
}

// Every case runs without and with the settings correction, giving fourteen tests; the second set
// carries the name suffix.
INSTANTIATE_TEST_SUITE_P(Manager, ZnizkaUmowna,
                         ::testing::Combine(::testing::ValuesIn(ZnizkaUmownaPrzypadki), ::testing::Bool()),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).nazwa)
                                    + (std::get<1>(info.param) ? "_WithASettingsCorrection" : "");
                         });

TEST_F(Manager, IntermodalRequirementAsksTheProgramsManager)
{
    // The object asks whichever manager is the program's at the moment of the call, not one fixed
    // at creation.
    const IntfPtr<IFRQ_TaryfaRodzajPrzewozuUTI> uti(new TFRQ_TaryfaRodzajPrzewozuUTI);
    EXPECT_FALSE(uti->RodzajPrzewozuUTI(5)) << "no edition yet";
    manager.SetDataBiezaca(Dzien(2020, 3, 2), false);
    EXPECT_TRUE(uti->RodzajPrzewozuUTI(5));
    EXPECT_FALSE(uti->RodzajPrzewozuUTI(4));
    {
        // While this manager exists it is the program's manager. It has no edition, so no kind
        // requires a code.
        TManagerTaryf nowszy{TabelaTestowa};
        EXPECT_FALSE(uti->RodzajPrzewozuUTI(5)) << "the newest manager is the program's";
    }
    // Once the newest manager is freed, Program() is null rather than the fixture's manager, so
    // the answer stays false.
    EXPECT_EQ(TManagerTaryf::Program(), nullptr) << "a freed manager is no longer the program's";
    EXPECT_FALSE(uti->RodzajPrzewozuUTI(5));
}

TEST(GlobalStatus, OneObjectForEveryRequestThatAnnouncesOnlyChanges)
{
    // Two requests return one object, so changes made through b reach a listener registered on a.
    const IntfPtr<IFRQ_GlobalStatus> a = FactoryCreateInterface<IFRQ_GlobalStatus>();
    const IntfPtr<IFRQ_GlobalStatus> b = FactoryCreateInterface<IFRQ_GlobalStatus>();
    ASSERT_EQ(a.get(), b.get());
    a->SetTaryfaInfo(QStringLiteral("X"));
    a->SetTaryfaObowiazujeOd(TDateTime(1));
    QObject inny;
    // The listener is registered after the first values are set; its manager side is an unrelated
    // object, so every recorded message is a status one.
    const IntfPtr<TSluchaczTestowy> sluchacz(new TSluchaczTestowy(&inny, dynamic_cast<QObject *>(a.get())));
    // Setting the same values again must announce nothing. The two messages expected below come
    // only from b's changes.
    a->SetTaryfaInfo(QStringLiteral("X"));
    a->SetTaryfaObowiazujeOd(TDateTime(1));
    b->SetTaryfaInfo(QStringLiteral("Y"));
    b->SetTaryfaObowiazujeOd(TDateTime(2));
    EXPECT_EQ(sluchacz->Komunikaty, (QStringList{QStringLiteral("S:TaryfaNazwa"), QStringLiteral("S:TaryfaData")}));
    EXPECT_EQ(a->TaryfaInfo(), QStringLiteral("Y"));
    EXPECT_EQ(a->TaryfaObowiazujeOd(), TDateTime(2));
}

} // namespace

#include "uManagerTaryfTest.moc"
