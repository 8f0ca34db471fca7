/*
 * Fills an empty LHS edition with its settings: fee data, unit codes, kind categories, then
 * edit-time corrections, dangerous-goods surcharges, whole trains and tariff mass.
 * BuildLhsSettings calls the helpers in order, and the LhsSettingsRules flags decide which
 * optional parts are added. The parts shared with Cargo come from SettingsCorrections. Percentages
 * come from the edition's settings figures through SettingsPercent, and a percentage of 0 means
 * the rule adds nothing or keeps the edition's own text. The kinds are read only after the
 * optional kinds of carriage exist, so the corrections see them.
 */
#include "Settings/LhsSettings.h"

#include "Settings/SettingsCorrections.h"
#include "Settings/SettingsFilesTexts.h"

#include "RateFiles/RateTables.h"
#include "engine/EngineTexts.h"
#include "engine/KorektyBudowa.h"
#include "engine/uKorektyWykonawcy.h"
#include "engine/uObliczLHS.h"

namespace {

namespace T = SettingsFilesTexts;

// All kinds, the kinds charged by tables and those charged per km.
const QStringList Categories = EngineTexts::SCargoRodzajeObliczen.mid(0, 3);

// The kinds of carriage that the code of 2006-02 to 2009 gives.
void AddKindsOfCarriage(TCalcul &edition)
{
    // Each kind that RodzajePrzewozuLHS gives for these sections becomes one item carrying its id,
    // symbol, description, categories and currency.
    for (const TRodzajePrzewozuDane &kind : RodzajePrzewozuLHS({"§13", "§22", "§23", "§25"})) {
        TPrzewozyRodzajItem *item = edition.PrzewozyRodzaje()->Add();
        item->SetId(kind.Wartosc);
        item->SetSymbol(kind.Nazwa);
        item->SetOpis(kind.Opis);
        item->SetKategorie(kind.Rodzaj);
        item->SetWaluta(kind.Waluta);
    }
}

// Whole trains offered for the kinds that have them, with the discount of
// the rate set's bands.
void AddWholeTrains(TCalcul &edition, const QList<int> &kinds)
{
    // The availability condition lists only the kinds for which the edition offers whole trains.
    QList<int> wholeTrainKinds;
    for (const int kind : kinds) {
        if (edition.PrzesylkaCalopocDostepna(kind))
            wholeTrainKinds.append(kind);
    }
    TKorektaEdycjiItem *availability =
        KorektaEdycjiDodaj(edition.KorektyEdycji(), EngineTexts::SKorektaCalopocDostepnosc, {QStringLiteral("RodzajPrzewozu")});
    // This follows the pattern of AddUnitAvailability: internal condition checking is off, the
    // modifications set PrzesylkaCalopocDostepna to 1 for the listed kinds, and the opposite
    // modifications set it to 0.
    availability->SetWarunkiKontrolaWewn(false);
    WarunekDodaj(availability, T::SCalopocRodzaj, KindIn(wholeTrainKinds));
    DaneUstawDodaj(availability->Modyfikacje(), T::SCalopocWlaczenie, QStringLiteral("PrzesylkaCalopocDostepna"), 1);
    DaneUstawDodaj(availability->ModyfikacjePrzeciwne(), EngineTexts::SKorektaCalopocDostepnoscWylaczenie,
                   QStringLiteral("PrzesylkaCalopocDostepna"), 0);

    // This correction runs before calculation and only for positions with PrzesylkaCalopoc above
    // 0. Its executor writes the whole-train discount into ZnizkaCalopoc as a tariff discount.
    TKorektaObliczenItem *correction = KorektaObliczenDodaj(edition.KorektyObliczen(), T::SCalopocKorekta,
                                                            TKorektyObliczenZdarzeniaSet(kozPrzedObliczeniami));
    WarunekDodaj(correction, T::SCalopocWarunek, QStringLiteral("PrzesylkaCalopoc>0"));
    auto *executor = ModyfikacjaDodaj<TWykonawcaKorektorZnizekCalopoc>(correction->Modyfikacje(), T::SCalopocModyfikacja);
    executor->SetPoleWartosci(QStringLiteral("ZnizkaCalopoc"));
    executor->SetRodzaj(zrTaryfowa);
    AddAutomaticField(edition, zrTaryfowa, QStringLiteral("ZnizkaCalopoc"));
}

// The surcharge of dangerous goods by the goods' class and risk, one text
// at a time in the base-charge formula; none for other goods.
void AddDangerousGoodsSurcharges(TCalcul &edition, const EditionRates &figures)
{
    // When all three percentages are 0, no dangerous-goods correction is added at all.
    const int gas = SettingsPercent(figures, SettingsRule::DangerousGasSurcharge);
    const int liquid = SettingsPercent(figures, SettingsRule::DangerousFlammableLiquidSurcharge);
    const int other = SettingsPercent(figures, SettingsRule::DangerousOtherSurcharge);
    if (gas == 0 && liquid == 0 && other == 0)
        return;
    // nvl turns a missing class into '' and a missing TWR into 0. Examples: class '2' is gas;
    // class '3' with TWR above 0 is liquid; class '3' with TWR 0 is other; any class other than
    // '3' with TWR above 0 is gas.
    const QString klasa = QStringLiteral("nvl(TowarRIDKlasa, '')");
    const QString twr = QStringLiteral("nvl(TowarRIDTWR, 0)>0");
    const QString gasCondition = QStringLiteral("(%1='2' or (%2 and %1<>'3'))").arg(klasa, twr);
    const QString liquidCondition = QStringLiteral("(%1 and %2='3')").arg(twr, klasa);
    // Other goods need a class, must match neither earlier condition, and must have a goods number
    // that does not start with 2306.
    const QString otherCondition = QStringLiteral("(%1<>'' and not %2 and not %3 and not (nvl(TowarNr, '') like '2306%'))")
                                       .arg(klasa, gasCondition, liquidCondition);
    // The four conditions exclude one another, and the last is true exactly when none of the first
    // three is. So every position matches one modification; positions with no class get 0.
    const struct
    {
        QString condition;
        int percent;
    } surcharges[] = {
        {gasCondition, gas},
        {liquidCondition, liquid},
        {otherCondition, other},
        {QStringLiteral("not %1 and not %2 and not %3").arg(gasCondition, liquidCondition, otherCondition), 0},
    };
    // The correction is tied to the three goods fields that the conditions read.
    TKorektaEdycjiItem *correction = KorektaEdycjiDodaj(
        edition.KorektyEdycji(), T::SRIDKorekta,
        {QStringLiteral("TowarRIDKlasa"), QStringLiteral("TowarRIDTWR"), QStringLiteral("TowarNr")});
    for (const auto &surcharge : surcharges) {
        // A percentage above 0 becomes a text such as "+25%" for 25. A percentage of 0 gives an
        // empty text and the SRIDBrak name, and that empty text is set as the value.
        const QString text = surcharge.percent > 0 ? QStringLiteral("+%1%").arg(surcharge.percent) : QString();
        auto *executor = ModyfikacjaDodaj<TWykonawcaKorektorZnizek>(
            correction->Modyfikacje(), text.isEmpty() ? T::SRIDBrak : T::SRIDModyfikacja.arg(text));
        executor->SetPoleWartosci(QStringLiteral("TowarRIDZnizka"));
        executor->SetRodzaj(zrTaryfowa);
        executor->SetWartosc(text);
        executor->SetWarunek(surcharge.condition);
    }
    AddAutomaticField(edition, zrTaryfowa, QStringLiteral("TowarRIDZnizka"));
}

} // namespace

void BuildLhsSettings(TCalcul &edition, const EditionRates &figures, const LhsSettingsRules &rules)
{
    // Only a TCalculLHS edition gets its fee data set first; any other TCalcul skips this step.
    if (auto *lhs = qobject_cast<TCalculLHS *>(&edition))
        lhs->OplatyDaneUstaw();
    for (const QString &code : UnitCodes)
        edition.KodyUTI()->Add(code);
    for (const QString &category : Categories)
        edition.PrzewozyKategorie()->Add(category);
    if (rules.kindsOfCarriage)
        AddKindsOfCarriage(edition);
    // The kinds are read here, after AddKindsOfCarriage, so the unit, discount and whole-train
    // corrections include the settings' own kinds.
    const QList<int> kinds = EditionKinds(edition);

    TKorektyEdycjiColl *editing = edition.KorektyEdycji();
    AddDistance(editing);
    AddKindSymbol(editing);
    if (rules.unitAvailability)
        AddUnitAvailability(editing, UnitKinds(edition, kinds));
    AddUnitCode(editing);
    if (rules.privateWagonDiscount) {
        // A percentage above 0 replaces every discount text the edition gives, for example 20
        // becomes "-20%". With 0, each kind keeps the edition's own text.
        const int percent = SettingsPercent(figures, SettingsRule::PrivateWagonDiscount);
        AddPrivateWagonDiscounts(edition, kinds, percent > 0 ? QStringLiteral("-%1%").arg(percent) : QString());
    }
    AddDangerousGoodsSurcharges(edition, figures);

    if (rules.wholeTrains)
        AddWholeTrains(edition, kinds);
    // No tariff-mass correction is added when minimumMass is 0. Otherwise it covers kind 100 only,
    // and a minimum of 15 yields "Greatest(15, MasaRound(Masa))". The whole-train part follows
    // rules.wholeTrains.
    if (rules.minimumMass > 0)
        AddTariffMass(edition.KorektyObliczen(), {100}, QString::number(rules.minimumMass), rules.wholeTrains);
}
