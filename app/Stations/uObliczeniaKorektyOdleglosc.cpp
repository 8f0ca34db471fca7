#include "Stations/uObliczeniaKorektyOdleglosc.h"

#include "Stations/StationsTexts.h"
#include "Stations/uDMWOT.h"

#include "Db/DataSet.h"
#include "Db/Field.h"

#include <array>

namespace {

const QString PoleDrogaKm = QStringLiteral("DrogaKm");

struct Stacja
{
    QString poleId;
    QString poleTyp;
    int id = 0;
    // Cleared by the user, or unknown on the position's date: either way the
    // route distance of before no longer holds.
    bool wyczyszczona = false;
};

// The program's module, connected on its first use.
TDMWOT &ModulOdleglosci()
{
    if (!DMWOT)
        throw Exception(StationsTexts::SBrakModuluOdleglosci);
    DMWOT->ConnectWithDatabase();
    return *DMWOT;
}

} // namespace

TWykonawcaObliczOdleglosc::TWykonawcaObliczOdleglosc(QObject *owner) : TModyfikacjaWykonawca(owner) {}

void TWykonawcaObliczOdleglosc::Wykonaj(TKorektaDane &ADane)
{
    DataSet *dane = ADane.Dane;
    std::array<Stacja, 2> stacje = {Stacja{QStringLiteral("StacjaNadaniaId"), QStringLiteral("StacjaNadaniaTyp")},
                                     Stacja{QStringLiteral("StacjaPrzeznaczId"), QStringLiteral("StacjaPrzeznaczTyp")}};
    for (Stacja &stacja : stacje) {
        stacja.id = dane->FieldByName(stacja.poleId)->AsInteger();
        stacja.wyczyszczona = stacja.id == 0 && ADane.PolaZmienione.contains(stacja.poleId);
    }
    const int drogaUstalona = dane->FieldByName(QStringLiteral("DrogaUstalona"))->AsInteger();
    if (stacje[0].id > 0 || stacje[1].id > 0)
        ModulOdleglosci().ReadWOTData(dane->FieldByName(QStringLiteral("Data"))->AsDateTime().DateOf());
    for (Stacja &stacja : stacje) {
        if (stacja.id <= 0)
            continue;
        if (const TWOTStationData *znaleziona = DMWOT->Stations().FindById(stacja.id)) {
            UstawWartoscPola(ADane, stacja.poleTyp, Variant(int(znaleziona->Typ())));
        } else {
            stacja.id = 0;
            stacja.wyczyszczona = true;
            UstawWartoscPola(ADane, stacja.poleTyp, Variant::Null());
        }
    }
    if (drogaUstalona >= 1)
        return;
    Field *drogaKm = dane->FieldByName(PoleDrogaKm);
    if (stacje[0].id > 0 && stacje[1].id > 0) {
        int id1 = stacje[0].id;
        int id2 = stacje[1].id;
        if (const QString ostrzezenie = DMWOT->CheckStations(id1, id2); !ostrzezenie.isEmpty())
            Q_EMIT DMWOT->Ostrzezenie(ostrzezenie);
        TWOTDistancesList trasy;
        DMWOT->ComputeDistances(id1, id2, trasy);
        const int najlepsza = trasy.IndexOfBest();
        if (najlepsza < 0)
            drogaKm->Clear();
        else
            drogaKm->SetAsInteger(trasy.Items(najlepsza)->Odleglosc());
        ADane.PolaZmienione.append(PoleDrogaKm);
    } else if (stacje[0].wyczyszczona || stacje[1].wyczyszczona) {
        drogaKm->Clear();
        ADane.PolaZmienione.append(PoleDrogaKm);
    }
}

void ObliczeniaKorektyOdlegloscRejestruj()
{
    WykonawcaRejestruj(&TWykonawcaObliczOdleglosc::staticMetaObject);
}

void ObliczeniaKorektyOdlegloscWyrejestruj()
{
    WykonawcaWyrejestruj(&TWykonawcaObliczOdleglosc::staticMetaObject);
}
