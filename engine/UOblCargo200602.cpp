/*
 * Gives locomotives, coupling wagons and axle-kilometre stock a per-wagon minimum charge. Each
 * override first lets the base routine set the due per-km rate, and only then calls
 * OplataMinimalnaZastosuj, which reads that rate; calling it earlier would compare an old value.
 */
#include "engine/UOblCargo200602.h"

void TCalCargo200602::Lokomotywy()
{
    TCalculCargo::Lokomotywy();
    OplataMinimalnaZastosuj();
}

void TCalCargo200602::WagonSprzegowy()
{
    TCalculCargo::WagonSprzegowy();
    OplataMinimalnaZastosuj();
}

// Rolling stock charged by the axle-kilometre has minimums of its own in the
// rate files, kept as those of locomotives and coupling wagons are.
void TCalCargo200602::OsioKilometry()
{
    TCalculCargo::OsioKilometry();
    OplataMinimalnaZastosuj();
}

Currency TCalCargo200602::OplataMinimalna() const
{
    const auto &stawki = *static_cast<const TStawkiCargo200602 *>(Stawki());
    switch (RodzajPrzewozu()) {
    case 11:
        return stawki.OgLokomotywy;
    case 12:
        return stawki.OgEuLokomotywy;
    case 13:
        return stawki.OgTabor;
    case 14:
        return stawki.OgEuTabor;
    case 15:
        return stawki.OgBudowlane;
    case 16:
        return stawki.OgEuBudowlane;
    case 17:
        return stawki.OgSprzegowy;
    case 18:
        return stawki.OgEuSprzegowy;
    case 19:
        return stawki.OgAgregatCh;
    case 20:
        return stawki.OgEuAgregatCh;
    default:
        return Currency();
    }
}

void TCalCargo200602::OplataMinimalnaZastosuj()
{
    const Currency minimum = OplataMinimalna();
    // The per-wagon charge is the distance times the due rate. For example, 100 km at 1.50 gives
    // 150; with a minimum of 200 and 3 wagons, the carriage charge becomes 600. A kind without a
    // minimum yields 0.
    if (Currency(DrogaKmTaryfowa()) * OplataNalezna() < minimum)
        SetPrzewozneTaryfowe(minimum * Currency(IlWagon()));
}
