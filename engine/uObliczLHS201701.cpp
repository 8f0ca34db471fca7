/*
 * Builds the base kind list once, using this edition's four paragraph symbols.
 */
#include "engine/uObliczLHS201701.h"

const QList<TRodzajePrzewozuDane> &TCalcLHS201701::RodzajePrzewozu() const
{
    static const QList<TRodzajePrzewozuDane> rodzaje = RodzajePrzewozuLHS({"§11", "§17", "§18", "§20"});
    return rodzaje;
}
