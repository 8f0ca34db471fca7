/*
 * Builds the settings parts that Cargo and LHS editions share. It provides the unit codes, the
 * lists of kind ids, the edit-time corrections, the private-wagon discounts and the tariff-mass
 * calculation correction. Each Add function appends corrections with their conditions and
 * executors through the engine's KorektyBudowa helpers. The lists of kinds become condition text
 * through KindIn. The discount helpers register their value field through AddAutomaticField, which
 * adds a field only once, so several callers may name the same field.
 */
#include "Settings/SettingsCorrections.h"

#include "Settings/ApplicationExecutors.h"
#include "Settings/SettingsFilesTexts.h"

#include "engine/KorektyBudowa.h"
#include "engine/uKorektyWykonawcy.h"
#include "engine/uOblicz.h"

#include <map>

namespace {

namespace T = SettingsFilesTexts;

// The wagon kinds that may carry a discount, by the ids the positions hold.
const std::pair<TWagonyRodzaje, const char *> DiscountedWagonKinds[] = {{wrPrywatne, "FRQ_WR_PRYWATNE"},
                                                                        {wrInterfrigo, "FRQ_WR_INTERFRIGO"}};

// Joins the values with ", ": for example {0, 1, 5} gives "0, 1, 5", and an empty list gives an
// empty text.
QString InList(const QList<int> &values)
{
    QStringList texts;
    for (const int value : values)
        texts.append(QString::number(value));
    return texts.join(QStringLiteral(", "));
}

} // namespace

const QStringList UnitCodes = {QStringLiteral("10 20ft"), QStringLiteral("20 25ft"),  QStringLiteral("30 30ft"),
                               QStringLiteral("50 40ft"), QStringLiteral("60 >45ft"), QStringLiteral("70 naczepa")};

// Walks the index range from first to last inclusive, filling one reused struct each time. It
// collects Wartosc, so the result holds kind ids rather than indices.
QList<int> EditionKinds(const TCalcul &edition)
{
    QList<int> kinds;
    TRodzajePrzewozuDane kind;
    for (int i = edition.RodzajPrzewozuPierwszy(); i <= edition.RodzajPrzewozuOstatni(); ++i) {
        edition.RodzajPrzewozuDane(i, kind);
        kinds.append(kind.Wartosc);
    }
    return kinds;
}

// The input order is kept.
QList<int> UnitKinds(const TCalcul &edition, const QList<int> &kinds)
{
    QList<int> unitKinds;
    for (const int kind : kinds) {
        if (edition.PrzesylkaUTIDostepna(kind))
            unitKinds.append(kind);
    }
    return unitKinds;
}

QString KindIn(const QList<int> &kinds)
{
    // For example, {0, 1} gives "RodzajPrzewozu in (0, 1)".
    return QStringLiteral("RodzajPrzewozu in (%1)").arg(InList(kinds));
}

void AddDistance(TKorektyEdycjiColl *corrections)
{
    TKorektaEdycjiItem *correction =
        KorektaEdycjiDodaj(corrections, T::SDrogaKorekta,
                           {QStringLiteral("StacjaNadaniaId"), QStringLiteral("StacjaPrzeznaczId"),
                            QStringLiteral("DrogaUstalona"), QStringLiteral("Data")});
    // This executor leaves the position unchanged, but it writes the application executor's class
    // name into the file.
    ModyfikacjaDodaj<TWykonawcaObliczOdleglosc>(correction->Modyfikacje(), T::SDrogaModyfikacja);
}

void AddKindSymbol(TKorektyEdycjiColl *corrections)
{
    TKorektaEdycjiItem *correction = KorektaEdycjiDodaj(corrections, T::SSymbolKorekta, {QStringLiteral("RodzajPrzewozu")});
    ModyfikacjaDodaj<TWykonawcaKorektorSymboluRodzajuPrzewozu>(correction->Modyfikacje(), T::SSymbolModyfikacja);
}

void AddUnitAvailability(TKorektyEdycjiColl *corrections, const QList<int> &unitKinds)
{
    TKorektaEdycjiItem *correction =
        KorektaEdycjiDodaj(corrections, T::SUTIDostepnaKorekta, {QStringLiteral("RodzajPrzewozu")});
    // Internal condition checking is off. The condition switches UTIDostepna on for the unit
    // kinds, and the opposite modifications switch it off.
    correction->SetWarunkiKontrolaWewn(false);
    WarunekDodaj(correction, T::SUTIDostepnaWarunek, KindIn(unitKinds));
    DaneUstawDodaj(correction->Modyfikacje(), T::SUTIDostepnaWlaczenie, QStringLiteral("UTIDostepna"), 1);
    DaneUstawDodaj(correction->ModyfikacjePrzeciwne(), T::SUTIDostepnaWylaczenie, QStringLiteral("UTIDostepna"), 0);
}

void AddUnitCode(TKorektyEdycjiColl *corrections)
{
    TKorektaEdycjiItem *correction = KorektaEdycjiDodaj(
        corrections, T::SKodUTIKorekta, {QStringLiteral("RodzajPrzewozu"), QStringLiteral("KodUTI")});
    ModyfikacjaDodaj<TWykonawcaKorektorKoduUTI>(correction->Modyfikacje(), T::SKodUTIModyfikacja);
}

// One correction per discount text: the kinds and wagon kinds that earn it.
void AddPrivateWagonDiscounts(TCalcul &edition, const QList<int> &kinds, const QString &discount)
{
    // Groups by the final discount text, so each distinct text yields one correction. std::map
    // adds them in text order. For example, private and Interfrigo wagons that both give "-10%"
    // for kind 0 share one correction.
    std::map<QString, std::pair<QStringList, QList<int>>> byDiscount;
    for (const auto &[wagonKind, wagonId] : DiscountedWagonKinds) {
        for (const int kind : kinds) {
            QString text = edition.WagonyRodzajeZnizka(kind, wagonKind);
            // A kind with no text for a wagon kind earns nothing for it. A given discount replaces
            // only non-empty texts, so it never adds kinds the edition leaves out.
            if (text.isEmpty())
                continue;
            if (!discount.isEmpty())
                text = discount;
            // The first use of a text creates its group. The contains checks keep the wagon ids
            // and kinds free of duplicates.
            auto &[wagonIds, discountKinds] = byDiscount[text];
            const QString id = QStringLiteral("'%1'").arg(QLatin1String(wagonId));
            if (!wagonIds.contains(id))
                wagonIds.append(id);
            if (!discountKinds.contains(kind))
                discountKinds.append(kind);
        }
    }
    for (const auto &[text, earners] : byDiscount) {
        TKorektaEdycjiItem *correction = KorektaEdycjiDodaj(
            edition.KorektyEdycji(), T::SWagonPrywatnyKorekta, {QStringLiteral("Wagony"), QStringLiteral("RodzajPrzewozu")});
        WarunekDodaj(correction, T::SWagonPrywatnyWarunek,
                     QStringLiteral("Wagony in (%1) and %2").arg(earners.first.join(QStringLiteral(", ")), KindIn(earners.second)));
        auto *executor = ModyfikacjaDodaj<TWykonawcaKorektorZnizek>(correction->Modyfikacje(),
                                                                    T::SWagonPrywatnyModyfikacja.arg(text));
        executor->SetPoleWartosci(QStringLiteral("WagonyRodzajeZnizka"));
        executor->SetRodzaj(zrTaryfowa);
        executor->SetWartosc(text);
    }
    // The discount field is registered even when no group was made.
    AddAutomaticField(edition, zrTaryfowa, QStringLiteral("WagonyRodzajeZnizka"));
}

void AddTariffMass(TKorektyObliczenColl *corrections, const QList<int> &loadedKinds, const QString &minimumPerWagon,
                   bool wholeTrains)
{
    // Runs before calculation for the loaded kinds only. The wagon's tariff mass is the greater of
    // the minimum expression and the rounded mass, so with a minimum of 30, a rounded mass of 22
    // is charged as 30.
    TKorektaObliczenItem *correction =
        KorektaObliczenDodaj(corrections, T::SMasaKorekta, TKorektyObliczenZdarzeniaSet(kozPrzedObliczeniami));
    WarunekDodaj(correction, T::SMasaWarunek, KindIn(loadedKinds));
    auto *wagon = ModyfikacjaDodaj<TWykonawcaEvaluator>(correction->Modyfikacje(), T::SMasaWagonu);
    wagon->SetPoleWartosci(QStringLiteral("MasaTaryfowa"));
    wagon->SetWyrazenie(QStringLiteral("Greatest(%1, MasaRound(Masa))").arg(minimumPerWagon));
    if (!wholeTrains)
        return;
    // This executor writes the same field from the train's total rounded mass. The minimum is
    // scaled by Ilosc, so 20 wagons at 30 give at least 600.
    auto *train = ModyfikacjaDodaj<TWykonawcaEvaluator>(correction->Modyfikacje(), T::SMasaCalopoc);
    train->SetPoleWartosci(QStringLiteral("MasaTaryfowa"));
    train->SetWyrazenie(QStringLiteral("Greatest(%1*Ilosc, MasaRound(RazemMasa))").arg(minimumPerWagon));
    // A whole train counted by wagons is charged wagon by wagon, each by its own mass.
    train->SetWarunek(QStringLiteral("PrzesylkaCalopoc>0 and PrzesylkaCalopocWagonami=0"));
}

void AddAutomaticField(TCalcul &edition, ObliczeniaIntf::TZnizkiRodzaje kind, const QString &field)
{
    // The IndexOf check stops a field such as WagonyRodzajeZnizka from being added twice.
    if (edition.OplatyDane()->IndexOf(kind, field) < 0)
        edition.OplatyDane()->Dodaj(kind, field);
}
