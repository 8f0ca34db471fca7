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
