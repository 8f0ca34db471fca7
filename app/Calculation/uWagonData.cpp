/*
 * Adds the "Wagony" value to the position's bag as text.
 */
#include "Calculation/uWagonData.h"

TWagonData::TWagonData()
{
    Add(QStringLiteral("Wagony"), QString(), false, pkString);
}
