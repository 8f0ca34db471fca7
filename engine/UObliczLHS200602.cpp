/*
 * The LHS edition of 2006-02 declares whole trains unavailable for every kind, builds its kinds
 * from RodzajePrzewozuLHS with four paragraph symbols, and clears the whole-train flag before
 * charging loaded wagons.
 */
#include "engine/UObliczLHS200602.h"

void TCalLHS200602::PrzesylkaCalopocDostepnosc(int, bool &ADostepna, bool &ADostepnaWagonami) const
{
    ADostepna = false;
    ADostepnaWagonami = false;
}

const QList<TRodzajePrzewozuDane> &TCalLHS200602::RodzajePrzewozu() const
{
    static const QList<TRodzajePrzewozuDane> rodzaje = RodzajePrzewozuLHS({"§13", "§22", "§23", "§25"});
    return rodzaje;
}

void TCalLHS200602::OplataWagonZLadunkiem()
{
    SetPrzesylkaCalopoc(false);
    TCalculLHS::OplataWagonZLadunkiem();
}
