/*
 * Gives the 2019 edition the 2018 kinds without id 4 and with kind 17 redescribed, built once, and
 * adds two automatic fields after the base class reads the settings.
 */
#include "engine/uOblCargo201901.h"

const QList<TRodzajePrzewozuDane> &TCalCargo201901::RodzajePrzewozu() const
{
    static const QList<TRodzajePrzewozuDane> rodzaje = [this] {
        QList<TRodzajePrzewozuDane> lista = RodzajeBez(TCalCargo201801::RodzajePrzewozu(), {4});
        for (TRodzajePrzewozuDane &rodzaj : lista) {
            if (rodzaj.Wartosc == 17)
                rodzaj.Opis = QStringLiteral("Wagon sprzęgowy.");
        }
        return lista;
    }();
    return rodzaje;
}

void TCalCargo201901::AfterConstruction()
{
    TCalCargo201801::AfterConstruction();
    OplataAutomatycznaDodaj(QStringLiteral("UTIPodwyzka"));
    OplataAutomatycznaDodaj(QStringLiteral("WagonyRodzajeZnizka"));
}
