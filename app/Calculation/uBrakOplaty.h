#pragma once

#include <QString>

class TCalcul;

// Whether the edition serves the relation of the position it calculates:
// the LHS tariff serves carriage on the LHS line, so not a relation whose
// stations are all off that line. A position without stations tells
// nothing and counts as served.
bool RelacjaTaryfy(const TCalcul &ATaryfa);

// Why the position the edition calculated is charged nothing, in words for
// the user: the stations, the route, the line or the mass it lacks, else
// that the tariff has no charge for its inputs. ASiecBlad: why the distance
// network of the working date cannot be read, empty when it can.
QString BrakOplatyPrzyczyna(const TCalcul &ATaryfa, const QString &ASiecBlad);
