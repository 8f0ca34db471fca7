#pragma once

#include <QString>

// The sample content of the tariff-distance database, written as SQL from the
// station network held here in plain figures: the distances between the
// stations distances are computed from are the shortest paths over the lines
// between them, worked out for each period, and station numbers, names and
// distances are scrambled as the program reads them. Raises Exception when
// the network leaves two of those stations unconnected in a period or a
// link names a station it does not hold.
QString WokSampleScript();

// The content of a tariff-distance database for a network of the given
// number of stations (a twentieth of them, at least four, are stations
// distances are computed from), always the same for a size; for measuring
// the program on a network of national size.
QString WokNetworkScript(int stations);
