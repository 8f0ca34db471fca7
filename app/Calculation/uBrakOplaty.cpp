/*
 * Explains in words why a calculated position got no charge, reading the station, distance and
 * mass fields of the edition's dataset. It also tells whether the LHS edition serves a relation at
 * all. The checks run in a fixed order: relation, then distance, then stations or route, then
 * mass, and finally the tariff itself.
 */
#include "Calculation/uBrakOplaty.h"

#include "Calculation/CalculationTexts.h"
#include "Stations/uWOTData.h"

#include "engine/uObliczLHS.h"

#include "Db/DataSet.h"
#include "Db/Field.h"
#include "Rtl/SysUtils.h"

namespace {

using namespace CalculationTexts;

struct TStacjaPozycji
{
    QString Nr;
    bool Znana;   // a station of the list on the position's day
    bool Wybrana; // an id, known or not
    bool LiniiLHS;
};

TStacjaPozycji Stacja(const DataSet &APozycja, const QString &APrefiks)
{
    const Field *id = APozycja.FieldByName(APrefiks + QStringLiteral("Id"));
    const Field *typ = APozycja.FieldByName(APrefiks + QStringLiteral("Typ"));
    TStacjaPozycji stacja;
    stacja.Nr = APozycja.FieldByName(APrefiks + QStringLiteral("Nr"))->AsString().trimmed();
    stacja.Wybrana = id->AsInteger() > 0;
    // A station is known only with a picked id and a type; LiniiLHS needs a known station of type
    // stWide.
    stacja.Znana = stacja.Wybrana && !typ->IsNull();
    stacja.LiniiLHS = stacja.Znana && typ->AsInteger() == int(stWide);
    return stacja;
}

QString DrogaPrzyczyna(const DataSet &APozycja, const TStacjaPozycji &ANadania, const TStacjaPozycji &APrzeznaczenia,
                       const QString &ASiecBlad)
{
    for (const TStacjaPozycji *stacja : {&ANadania, &APrzeznaczenia}) {
        // A station is skipped when it is known, or when it is neither picked nor numbered; what
        // remains was typed or picked but is not on the list.
        if (stacja->Znana || (!stacja->Wybrana && stacja->Nr.isEmpty()))
            continue;
        // An unreadable distance network explains an unknown station before the station itself
        // does.
        if (!ASiecBlad.isEmpty())
            return ASiecBlad;
        return SBrakOplatyStacjaNieznana.arg(stacja->Nr,
                                             DateToStr(APozycja.FieldByName(QStringLiteral("Data"))->AsDateTime()));
    }
    if (!ANadania.Znana || !APrzeznaczenia.Znana)
        return SBrakOplatyStacje;
    return SBrakOplatyDroga;
}

} // namespace

bool RelacjaTaryfy(const TCalcul &ATaryfa)
{
    // Editions other than LHS serve every relation.
    if (!qobject_cast<const TCalculLHS *>(&ATaryfa))
        return true;
    const TStacjaPozycji nadania = Stacja(*ATaryfa.Dane(), QStringLiteral("StacjaNadania"));
    const TStacjaPozycji przeznaczenia = Stacja(*ATaryfa.Dane(), QStringLiteral("StacjaPrzeznacz"));
    // Without a known station nothing can be told, so the relation counts as served.
    if (!nadania.Znana && !przeznaczenia.Znana)
        return true;
    return nadania.LiniiLHS || przeznaczenia.LiniiLHS;
}

QString BrakOplatyPrzyczyna(const TCalcul &ATaryfa, const QString &ASiecBlad)
{
    const DataSet &pozycja = *ATaryfa.Dane();
    if (!RelacjaTaryfy(ATaryfa))
        return SBrakOplatyLHS;
    if (pozycja.FieldByName(QStringLiteral("DrogaKm"))->AsInteger() <= 0) {
        // A distance to be fixed with the carrier only lacks its number; otherwise the stations or
        // the route explain the gap.
        if (pozycja.FieldByName(QStringLiteral("DrogaUstalona"))->AsInteger() > 0)
            return SBrakOplatyOdleglosc;
        return DrogaPrzyczyna(pozycja, Stacja(pozycja, QStringLiteral("StacjaNadania")),
                              Stacja(pozycja, QStringLiteral("StacjaPrzeznacz")), ASiecBlad);
    }
    // A mass of zero, below zero or NaN counts as missing.
    if (!(pozycja.FieldByName(QStringLiteral("RazemMasa"))->AsFloat() > 0)
        && !(pozycja.FieldByName(QStringLiteral("BruttoUTI"))->AsFloat() > 0))
        return SBrakOplatyMasa;
    return SBrakOplatyTaryfa;
}
