#include "Stations/uObliczeniaKorektyOdleglosc.h"

#include "Stations/StationsTexts.h"
#include "Stations/uDMWOT.h"

#include "Db/DataSet.h"
#include "Db/Field.h"

#include <algorithm>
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

// Reads the network of the position's day; false when it has no station
// on that day. A route fixed with the carrier needs no network, so then no
// failure to read it counts.
bool SiecOdczytaj(TDateTime ADzien, bool ADrogaUstalona)
{
    try {
        ModulOdleglosci().ReadWOTData(ADzien);
        return true;
    } catch (const EBrakStacjiNaDzien &) {
        return false;
    } catch (const std::exception &) {
        if (ADrogaUstalona)
            return false;
        throw;
    }
}

// The user chose another station: a run for another reason (a new date,
// a copied or recalculated position) does not repeat the warning.
bool RelacjaZmieniona(const std::array<Stacja, 2> &AStacje, const QStringList &APolaZmienione)
{
    return std::any_of(AStacje.begin(), AStacje.end(),
                       [&](const Stacja &AStacja) { return APolaZmienione.contains(AStacja.poleId); });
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
    const bool drogaUstalona = dane->FieldByName(QStringLiteral("DrogaUstalona"))->AsInteger() >= 1;
    bool siec = true;
    if (stacje[0].id > 0 || stacje[1].id > 0) {
        siec = SiecOdczytaj(dane->FieldByName(QStringLiteral("Data"))->AsDateTime().DateOf(), drogaUstalona);
        if (!siec && drogaUstalona)
            return;
    }
    const bool relacjaZmieniona = RelacjaZmieniona(stacje, ADane.PolaZmienione);
    for (Stacja &stacja : stacje) {
        if (stacja.id <= 0)
            continue;
        if (const TWOTStationData *znaleziona = siec ? DMWOT->Stations().FindById(stacja.id) : nullptr) {
            UstawWartoscPola(ADane, stacja.poleTyp, Variant(int(znaleziona->Typ())));
        } else {
            stacja.id = 0;
            stacja.wyczyszczona = true;
            UstawWartoscPola(ADane, stacja.poleTyp, Variant::Null());
        }
    }
    if (drogaUstalona)
        return;
    Field *drogaKm = dane->FieldByName(PoleDrogaKm);
    if (stacje[0].id > 0 && stacje[1].id > 0) {
        int id1 = stacje[0].id;
        int id2 = stacje[1].id;
        if (const QString ostrzezenie = DMWOT->CheckStations(id1, id2); !ostrzezenie.isEmpty() && relacjaZmieniona)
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
