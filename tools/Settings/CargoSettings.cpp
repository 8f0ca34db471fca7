#include "Settings/CargoSettings.h"

#include "Settings/SettingsCorrections.h"

#include "engine/uOblicz.h"

namespace {

QString MinimumPerWagon(const CargoSettingsRules &rules)
{
    return QStringLiteral("iif(Osie=2, %1, %2)").arg(rules.minimumMassTwoAxles).arg(rules.minimumMassOtherAxles);
}

} // namespace

void BuildCargoSettings(TCalcul &edition, const CargoSettingsRules &rules)
{
    const QList<int> kinds = EditionKinds(edition);
    for (const QString &code : UnitCodes)
        edition.KodyUTI()->Add(code);

    TKorektyEdycjiColl *editing = edition.KorektyEdycji();
    AddDistance(editing);
    AddKindSymbol(editing);
    AddUnitAvailability(editing, UnitKinds(edition, kinds));
    AddUnitCode(editing);
    AddPrivateWagonDiscounts(edition, kinds);

    AddTariffMass(edition.KorektyObliczen(), rules.loadedWagonKinds, MinimumPerWagon(rules));
}
