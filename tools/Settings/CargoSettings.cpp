#include "Settings/CargoSettings.h"

#include "Settings/SettingsCorrections.h"
#include "Settings/SettingsFilesTexts.h"

#include "engine/uOblicz.h"

#include <algorithm>

namespace {

QString MinimumPerWagon(const CargoSettingsRules &rules)
{
    return QStringLiteral("iif(Osie=2, %1, %2)").arg(rules.minimumMassTwoAxles).arg(rules.minimumMassOtherAxles);
}

bool OffersWholeTrains(const TCalcul &edition, const QList<int> &kinds)
{
    return std::ranges::any_of(kinds, [&edition](int kind) { return edition.PrzesylkaCalopocDostepna(kind); });
}

// The ids between the edition's first and last that it no longer has, each
// with the kind the edition gives in its place, so that a position of a
// withdrawn kind is calculated as the kind that replaces it.
void AddWithdrawnKinds(TCalcul &edition, const QList<int> &kinds)
{
    const auto [first, last] = std::minmax_element(kinds.begin(), kinds.end());
    for (int id = *first; id <= *last; ++id) {
        const int substitute = edition.RodzajPrzewozuPoprawny(id);
        if (kinds.contains(id) || substitute == id || !kinds.contains(substitute))
            continue;
        TRodzajePrzewozuDane kind;
        edition.RodzajPrzewozuDane(edition.RodzajPrzewozuIndeks(substitute), kind);
        TPrzewozRodzajWylaczony *withdrawn = edition.PrzewozyRodzajeWylaczone()->Add();
        withdrawn->SetIdWylaczony(id);
        withdrawn->SetIdZastepczy(substitute);
        withdrawn->SetOpis(SettingsFilesTexts::SRodzajWycofany.arg(kind.Nazwa, kind.Opis));
    }
}

} // namespace

void BuildCargoSettings(TCalcul &edition, const CargoSettingsRules &rules)
{
    const QList<int> kinds = EditionKinds(edition);
    for (const QString &code : UnitCodes)
        edition.KodyUTI()->Add(code);
    AddWithdrawnKinds(edition, kinds);

    TKorektyEdycjiColl *editing = edition.KorektyEdycji();
    AddDistance(editing);
    AddKindSymbol(editing);
    AddUnitAvailability(editing, UnitKinds(edition, kinds));
    AddUnitCode(editing);
    AddPrivateWagonDiscounts(edition, kinds);

    AddTariffMass(edition.KorektyObliczen(), rules.loadedWagonKinds, MinimumPerWagon(rules),
                  OffersWholeTrains(edition, kinds));
}
