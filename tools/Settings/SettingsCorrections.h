#pragma once

#include "engine/uKorekty.h"
#include "engine/uObliczeniaIntf.h"

#include <QList>
#include <QString>
#include <QStringList>

class TCalcul;

// The parts of a settings file that both carriers' editions share.

// The intermodal unit codes, in the order of the rows of the unit coefficients.
extern const QStringList UnitCodes;

// The ids of the edition's kinds of carriage, in index order.
QList<int> EditionKinds(const TCalcul &edition);
// The kinds of the list for which the edition offers intermodal units.
QList<int> UnitKinds(const TCalcul &edition, const QList<int> &kinds);
// "RodzajPrzewozu in (...)".
QString KindIn(const QList<int> &kinds);

// Edit-time corrections: the route distance, the kind's symbol, the unit
// fields of the unit kinds, the unit code from the edition's list.
void AddDistance(TKorektyEdycjiColl *corrections);
void AddKindSymbol(TKorektyEdycjiColl *corrections);
void AddUnitAvailability(TKorektyEdycjiColl *corrections, const QList<int> &unitKinds);
void AddUnitCode(TKorektyEdycjiColl *corrections);
// The discount of a private or special wagon, for the kinds whose edition
// gives a discount text for it: that text, or the one given instead.
void AddPrivateWagonDiscounts(TCalcul &edition, const QList<int> &kinds, const QString &discount = QString());
// The tariff mass of a loaded wagon in whole tonnes, at least the minimum
// per wagon (an expression); of a whole train charged as one, where the
// edition has them, at least the minimum of all its wagons.
void AddTariffMass(TKorektyObliczenColl *corrections, const QList<int> &loadedKinds, const QString &minimumPerWagon,
                   bool wholeTrains = true);
// An automatic discount field of the edition, once.
void AddAutomaticField(TCalcul &edition, ObliczeniaIntf::TZnizkiRodzaje kind, const QString &field);
