/*
 * Turns a station network held as plain tables into the SQL script of a tariff-distance database.
 * A Network bundles periods, functions, station rows, links and lines. ScriptOf runs five writers
 * over it in a fixed order, each appending INSERT statements to one list of lines. Distances are
 * not stored but derived per period by ShortestPaths over the lines between the distance stations.
 * Station numbers, names and distances pass through ShippedKey before they are written, and the
 * two public functions feed either the shipped tables or a generated grid.
 */
#include "DatabaseSamples/WokSample.h"

#include "DatabaseSamples/SampleSql.h"
#include "DatabaseSamples/DatabaseSamplesTexts.h"
#include "Data/PmWotCrypt.h"
#include "Rtl/Exceptions.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <vector>

namespace {

// The end date of every row still valid. Dates are ISO text, so SpanOf can compare them as plain
// strings.
const char *const OpenEnd = "5000-01-01";

// The sample is the content of the shipped database, scrambled with its key.
const WotCrypt ShippedKey;

struct Period
{
    // Written as OK_ID. Line::period and ShortestPaths refer to a period by this id.
    int id;
    const char *from;
    const char *to;
};

// The periods cover every edition of the tariffs, from 2005 on.
const std::vector<Period> ShippedPeriods = {
    {1, "2005-01-01", "2009-12-31"},
    {2, "2010-01-01", "2017-12-31"},
    {3, "2018-01-01", OpenEnd},
};

struct Function
{
    // Written as CZ_ID. Station rows name functions by symbol, and FunctionId maps the symbol to
    // this id.
    int id;
    const char *symbol;
    const char *description;
};

// A symbol may begin with a digit or be lower case: the program sorts them.
const std::vector<Function> ShippedFunctions = {
    {1, "Ł", "Przyjmowanie i wydawanie przesyłek wagonowych"},
    {2, "K", "Przyjmowanie i wydawanie kontenerów"},
    {3, "RID", "Przyjmowanie i wydawanie towarów niebezpiecznych RID"},
    {4, "N", "Przesyłki nadzwyczajne"},
    {5, "3B", "Obsługa bocznic"},
    {6, "p", "Przeładunek między torem normalnym a szerokim"},
};

// Written as its numeric value into ST_TYP.
enum Gauge { Standard = 0, Narrow = 1, Broad = 2 };

// One row of a station: a station renamed in a later period has a row for
// each name.
struct StationRow
{
    // Shared by every row of one station and written as ST_ST_ID. Links, lines and distances use
    // this id, while each row also gets its own sequential ST_ID.
    int station;
    // Scrambled with the row's record key before it is written.
    int number;
    const char *name;
    Gauge gauge;
    bool border;
    const char *open; // when the station works; null when not given
    // The row's validity span. Its function rows are written with the same span.
    const char *from;
    const char *to;
    bool active;
    // Symbols are looked up in Network::functions, and an unknown one raises Exception when the
    // script is written.
    std::vector<const char *> functions;
};

const char *const AllDay = "całą dobę";
const char *const Weekdays = "pn-pt 6:00-22:00";
const char *const Mornings = "pn-sob 7:00-15:00";
const char *const Start = "2005-01-01";

// Station 39 has two rows for its two names, and SpanOf joins them into one span for its links.
const std::vector<StationRow> ShippedStations = {
    // Stations distances are computed from: the junctions, and one border
    // station that is reached through a link as well.
    {1, 33209, "Warszawa Zachodnia", Standard, false, AllDay, Start, OpenEnd, true, {"Ł", "K", "RID"}},
    {2, 38208, "Kutno", Standard, false, AllDay, Start, OpenEnd, true, {"Ł"}},
    {3, 40303, "Łódź Olechów", Standard, false, AllDay, Start, OpenEnd, true, {"Ł", "K"}},
    {4, 61903, "Częstochowa Towarowa", Standard, false, Weekdays, Start, OpenEnd, true, {"Ł"}},
    {5, 65904, "Katowice Towarowa", Standard, false, AllDay, Start, OpenEnd, true, {"Ł", "K", "RID", "3B"}},
    {6, 68106, "Kraków Główny Towarowy", Standard, false, AllDay, Start, OpenEnd, true, {"Ł", "K"}},
    {7, 71209, "Tarnów", Standard, false, Weekdays, Start, OpenEnd, true, {"Ł"}},
    {8, 73508, "Przemyśl Towarowy", Standard, false, AllDay, Start, OpenEnd, true, {"Ł", "N"}},
    {9, 85001, "Lublin Północny", Standard, false, Weekdays, Start, OpenEnd, true, {"Ł"}},
    {10, 86207, "Dęblin", Standard, false, Weekdays, Start, OpenEnd, true, {"Ł"}},
    {11, 91405, "Siedlce", Standard, false, Weekdays, Start, OpenEnd, true, {"Ł"}},
    {12, 92703, "Małaszewicze", Standard, true, AllDay, Start, OpenEnd, true, {"Ł", "K", "p"}},
    {13, 46706, "Poznań Franowo", Standard, false, AllDay, Start, OpenEnd, true, {"Ł", "K"}},
    {14, 56200, "Wrocław Brochów", Standard, false, AllDay, Start, OpenEnd, true, {"Ł", "K"}},
    {15, 49403, "Bydgoszcz Główna", Standard, false, Weekdays, Start, OpenEnd, true, {"Ł"}},
    {16, 50708, "Tczew", Standard, false, AllDay, Start, OpenEnd, true, {"Ł"}},
    {17, 65912, "Sławków Południowy LHS", Broad, false, AllDay, Start, OpenEnd, true, {"Ł", "p", "K"}},
    {18, 87106, "Hrubieszów Towarowy LHS", Broad, true, AllDay, Start, OpenEnd, true, {"Ł", "p"}},
    {19, 66902, "Zebrzydowice", Standard, true, AllDay, Start, OpenEnd, true, {"Ł"}},
    // Stations reached through their links.
    {20, 34306, "Skierniewice", Standard, false, Mornings, Start, OpenEnd, true, {"Ł"}},
    {21, 65706, "Gliwice", Standard, false, AllDay, Start, OpenEnd, true, {"Ł", "K"}},
    {22, 65805, "Zabrze", Standard, false, Weekdays, Start, OpenEnd, true, {"Ł"}},
    {23, 65607, "Pyskowice", Standard, false, Mornings, Start, OpenEnd, true, {"Ł"}},
    {24, 69005, "Oświęcim", Standard, false, Weekdays, Start, OpenEnd, true, {"Ł", "RID"}},
    {25, 72108, "Rzeszów Towarowy", Standard, false, Weekdays, Start, OpenEnd, true, {"Ł", "K"}},
    {26, 73607, "Medyka", Standard, true, AllDay, Start, OpenEnd, true, {"Ł", "p"}},
    {27, 92802, "Terespol", Standard, true, AllDay, Start, OpenEnd, true, {"Ł"}},
    {28, 85506, "Puławy Azoty", Standard, false, AllDay, Start, OpenEnd, true, {"Ł", "RID", "3B"}},
    {29, 47100, "Gniezno", Standard, false, Mornings, Start, OpenEnd, true, {"Ł"}},
    {30, 48902, "Inowrocław", Standard, false, Weekdays, Start, OpenEnd, true, {"Ł"}},
    {31, 57505, "Leszno", Standard, false, Mornings, Start, OpenEnd, true, {"Ł"}},
    {32, 45401, "Kunowice", Standard, true, AllDay, Start, OpenEnd, true, {"Ł"}},
    {33, 50906, "Malbork", Standard, false, nullptr, Start, OpenEnd, true, {}},
    {34, 51003, "Gdańsk Port Północny", Standard, false, AllDay, Start, OpenEnd, true, {"Ł", "K", "RID"}},
    {35, 51307, "Gdynia Port", Standard, false, AllDay, Start, OpenEnd, true, {"Ł", "K"}},
    {36, 41207, "Piotrków Trybunalski", Standard, false, Mornings, Start, OpenEnd, true, {"Ł"}},
    {37, 66209, "Jaworzno Szczakowa", Standard, false, Weekdays, Start, OpenEnd, true, {"Ł"}},
    {38, 106591, "Dąbrowa Górnicza Towarowa", Standard, false, AllDay, Start, OpenEnd, true, {"Ł", "3B"}},
    {39, 68205, "Kraków Prokocim Towarowy", Standard, false, Weekdays, Start, "2017-12-31", true, {"Ł"}},
    {39, 68205, "Kraków Prokocim", Standard, false, Weekdays, "2018-01-01", OpenEnd, true, {"Ł"}},
    {40, 87504, "Zamość Bortatycze LHS", Broad, false, Weekdays, Start, OpenEnd, true, {"Ł", "p"}},
    {41, 87709, "Szczebrzeszyn LHS", Broad, false, nullptr, Start, OpenEnd, true, {}},
    // Border-crossing variants of broad-gauge stations: the number of the
    // station, the crossing after "/".
    {42, 87106, "Hrubieszów Towarowy LHS/Izow", Broad, true, AllDay, Start, OpenEnd, true, {"Ł"}},
    {43, 65912, "Sławków Południowy LHS/Sławków Towarowy", Broad, false, AllDay, Start, OpenEnd, true, {"Ł"}},
    {44, 38703, "Krośniewice Wąskotorowe", Narrow, false, Mornings, Start, OpenEnd, true, {"Ł"}},
    {45, 40809, "Rogów Wąskotorowy", Narrow, false, nullptr, Start, OpenEnd, true, {}},
    {46, 42305, "Bełchatów Kopalnia", Standard, false, nullptr, Start, OpenEnd, false, {"Ł"}},
    {47, 56908, "Kąty Wrocławskie Terminal", Standard, false, AllDay, "2018-01-01", OpenEnd, true, {"Ł", "K"}},
    {48, 58402, "Wałbrzych Szczawienko", Standard, false, Mornings, Start, "2015-12-31", true, {"Ł"}},
    {49, 67003, "Cieszyn", Standard, true, Weekdays, Start, OpenEnd, true, {"Ł"}},
    // Reached through a station that is itself reached through its link.
    {50, 65409, "Toszek", Standard, false, Mornings, Start, OpenEnd, true, {"Ł"}},
    // Reached through the same station as Pyskowice.
    {51, 65708, "Gliwice Łabędy", Standard, false, Weekdays, Start, OpenEnd, true, {"Ł"}},
    // Closed at the end of the first period.
    {52, 41304, "Koluszki Towarowa", Standard, false, Mornings, Start, "2009-12-31", true, {"Ł"}},
};

// The link of a station to a station it is reached through, in the order
// the links are tried.
struct Link
{
    // The station that is reached, written as SW_NORM_ST_ST_ID. Its link is valid over the whole
    // span of all its rows.
    int station;
    // Must be a known station, but it need not be a distance station; for example, Toszek (50)
    // goes through Pyskowice (23).
    int through;
    // Kilometres from the through station. Unlike distances, this value is written unscrambled.
    int km;
};

const std::vector<Link> ShippedLinks = {
    {19, 5, 58},  {20, 1, 65},  {20, 3, 70},  {21, 5, 27},   {22, 5, 18},  {23, 21, 12}, {24, 5, 33},
    {24, 6, 62},  {25, 7, 80},  {25, 8, 88},  {26, 8, 12},   {27, 12, 6},  {28, 10, 25}, {28, 9, 52},
    {29, 13, 52}, {29, 15, 82}, {30, 15, 45}, {30, 2, 95},   {31, 13, 70}, {31, 14, 95}, {32, 13, 158},
    {33, 16, 19}, {34, 16, 38}, {35, 16, 62}, {36, 3, 47},   {36, 4, 85},  {37, 5, 25},  {37, 6, 52},
    {38, 5, 20},  {38, 4, 70},  {39, 6, 6},   {40, 18, 52},  {40, 17, 343}, {41, 18, 75}, {41, 17, 320},
    {42, 18, 7},  {43, 17, 3},  {44, 2, 14},  {45, 3, 40},   {45, 1, 85},  {46, 3, 60},  {47, 14, 22},
    {48, 14, 70}, {49, 19, 20}, {50, 23, 9},  {51, 21, 5},   {52, 3, 24},
};

// The stations distances are computed from, and the lines between them;
// a line of period 0 runs in every period. Katowice-Kraków was shortened in
// 2018, Siedlce-Małaszewicze in 2010.
const std::vector<int> ShippedDistanceStations = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

struct Line
{
    // Both ends must be in distanceStations, or ShortestPaths raises Exception.
    int a;
    int b;
    int km;
    // Otherwise the id of the one period whose distances this line enters.
    int period;
};

const std::vector<Line> ShippedLines = {
    {1, 2, 125, 0},   {2, 3, 60, 0},    {1, 3, 135, 0},   {3, 4, 130, 0},   {4, 5, 80, 0},    {5, 6, 80, 1},
    {5, 6, 80, 2},    {5, 6, 76, 3},    {6, 7, 78, 0},    {7, 8, 165, 0},   {1, 10, 105, 0},  {10, 9, 75, 0},
    {1, 11, 92, 0},   {11, 12, 104, 1}, {11, 12, 98, 2},  {11, 12, 98, 3},  {2, 13, 190, 0},  {2, 15, 150, 0},
    {15, 16, 115, 0}, {13, 14, 170, 0}, {14, 5, 195, 0},  {13, 15, 130, 0}, {5, 19, 58, 0},   {5, 17, 28, 0},
    {17, 18, 395, 0},
};

// A station network in plain figures: the shipped sample, or one generated
// to a size.
struct Network
{
    std::vector<Period> periods;
    std::vector<Function> functions;
    std::vector<StationRow> stations;
    std::vector<Link> links;
    std::vector<int> distanceStations;
    std::vector<Line> lines;
    // The texts generated rows point into.
    std::deque<QByteArray> texts;
};

// The span of a station's rows: links and functions are valid through it.
std::pair<QString, QString> SpanOf(const Network &network, int station)
{
    // The span runs from the earliest from to the latest to over all rows of the station, since
    // ISO dates compare correctly as text. For station 39 the two rows give Start to OpenEnd. A
    // station with no row raises Exception.
    QString from;
    QString to;
    for (const StationRow &row : network.stations)
        if (row.station == station) {
            if (from.isEmpty() || QLatin1String(row.from) < from)
                from = QLatin1String(row.from);
            if (to.isEmpty() || QLatin1String(row.to) > to)
                to = QLatin1String(row.to);
        }
    if (from.isEmpty())
        throw Exception(DatabaseSamplesTexts::SNieznanaStacja.arg(station));
    return {from, to};
}

// Used only for the Exception SpanOf raises on an unknown station; the span itself is discarded.
void RequireStation(const Network &network, int station)
{
    SpanOf(network, station);
}

using Distances = std::map<std::pair<int, int>, int>;

// Shortest paths between every two stations distances are computed from,
// over the lines of one period.
Distances ShortestPaths(const Network &network, int period)
{
    // Half of the int maximum, so adding two unreachable entries during relaxation cannot
    // overflow.
    const int unreachable = std::numeric_limits<int>::max() / 2;
    const std::vector<int> &stations = network.distanceStations;
    const int count = int(stations.size());
    std::map<int, int> indexOf;
    for (int i = 0; i < count; ++i) {
        RequireStation(network, stations[i]);
        indexOf[stations[i]] = i;
    }
    // A dense matrix indexed by position in distanceStations, not by station id; indexOf maps an
    // id to its position.
    std::vector<std::vector<int>> km(count, std::vector<int>(count, unreachable));
    for (int i = 0; i < count; ++i)
        km[i][i] = 0;
    // Uses lines of period 0 and of the requested period. Parallel lines keep the shorter length,
    // and both directions are set because lines have no direction.
    for (const Line &line : network.lines) {
        if (line.period != 0 && line.period != period)
            continue;
        if (!indexOf.count(line.a) || !indexOf.count(line.b))
            throw Exception(DatabaseSamplesTexts::SLiniaPozaWezlami.arg(line.a).arg(line.b));
        const int a = indexOf[line.a];
        const int b = indexOf[line.b];
        km[a][b] = km[b][a] = std::min(km[a][b], line.km);
    }
    // Floyd–Warshall: after the pass for via, km[i][j] is the shortest path using only
    // intermediates up to that index. For example, Warszawa (1) to Częstochowa (4) comes out as
    // 265 through Łódź (135 + 130), beating the route through Kutno and Łódź (125 + 60 + 130 =
    // 315).
    for (int via = 0; via < count; ++via)
        for (int i = 0; i < count; ++i)
            for (int j = 0; j < count; ++j)
                km[i][j] = std::min(km[i][j], km[i][via] + km[via][j]);
    Distances distances;
    // j starts at i, so each unordered pair appears once, including every station paired with
    // itself at 0. Keys put the smaller id first, and 19 distance stations give 190 pairs per
    // period.
    for (int i = 0; i < count; ++i)
        for (int j = i; j < count; ++j) {
            const int first = std::min(stations[i], stations[j]);
            const int second = std::max(stations[i], stations[j]);
            // Every pair must be connected within the period; one unreachable pair aborts the
            // whole script.
            if (km[i][j] == unreachable)
                throw Exception(DatabaseSamplesTexts::SBrakPolaczenia.arg(first).arg(second).arg(period));
            distances[{first, second}] = km[i][j];
        }
    return distances;
}

int FunctionId(const Network &network, const char *symbol)
{
    // Linear search by byte comparison of the UTF-8 symbols, so symbols are case-sensitive.
    for (const Function &function : network.functions)
        if (qstrcmp(function.symbol, symbol) == 0)
            return function.id;
    throw Exception(DatabaseSamplesTexts::SNieznanaCzynnosc.arg(QString::fromUtf8(symbol)));
}

void WritePeriodsAndFunctions(const Network &network, QStringList &lines)
{
    for (const Period &period : network.periods)
        lines << SqlInsert(QStringLiteral("T_OKRESY"), {QStringLiteral("OK_ID"), QStringLiteral("OK_OD"), QStringLiteral("OK_DO")},
                           {SqlNumber(period.id), SqlText(period.from), SqlText(period.to)});
    for (const Function &function : network.functions)
        lines << SqlInsert(QStringLiteral("T_CZYNNOSCI"),
                           {QStringLiteral("CZ_ID"), QStringLiteral("CZ_SYMBOL"), QStringLiteral("CZ_OPIS")},
                           {SqlNumber(function.id), SqlText(function.symbol), SqlText(function.description)});
}

void WriteStations(const Network &network, QStringList &lines)
{
    const QStringList columns = {QStringLiteral("ST_ID"),        QStringLiteral("ST_ST_ID"),   QStringLiteral("ST_NUMER"),
                                 QStringLiteral("ST_NAZWA"),     QStringLiteral("ST_GRANICZNA"), QStringLiteral("ST_TYP"),
                                 QStringLiteral("ST_CZASY"),     QStringLiteral("ST_DATA_OD"), QStringLiteral("ST_DATA_DO"),
                                 QStringLiteral("ST_AKTYWNA")};
    // Row ids count rows, not stations. Station 39's two rows get ids 39 and 40, and every later
    // row's id is one above its station id.
    int rowId = 0;
    for (const StationRow &row : network.stations) {
        ++rowId;
        // Computed per row from the station id and the row id. This key scrambles the number,
        // while the name is scrambled by ShippedKey without it.
        const qint64 key = ShippedKey.RecordKey(row.station, rowId);
        // A null open time is written as SQL NULL rather than as a quoted text.
        lines << SqlInsert(QStringLiteral("T_STACJE"), columns,
                           {SqlNumber(rowId), SqlNumber(row.station), SqlNumber(WotCrypt::ScrambledInt(row.number, key)),
                            SqlText(ShippedKey.ScrambledText(QString::fromUtf8(row.name))), SqlNumber(row.border ? 1 : 0),
                            SqlNumber(row.gauge), row.open ? SqlText(row.open) : QStringLiteral("NULL"),
                            SqlText(row.from), SqlText(row.to), SqlNumber(row.active ? 1 : 0)});
    }
}

void WriteStationFunctions(const Network &network, QStringList &lines)
{
    const QStringList columns = {QStringLiteral("SC_ID"), QStringLiteral("SC_ST_ST_ID"), QStringLiteral("SC_CZ_ID"),
                                 QStringLiteral("SC_DATA_OD"), QStringLiteral("SC_DATA_DO")};
    // Ids run across all station rows. Each function row takes the span of the station row it
    // comes from, so a renamed station gets one set of functions per name.
    int id = 0;
    for (const StationRow &row : network.stations)
        for (const char *symbol : row.functions)
            lines << SqlInsert(QStringLiteral("T_STACJE_CZYNNOSCI"), columns,
                               {SqlNumber(++id), SqlNumber(row.station), SqlNumber(FunctionId(network, symbol)),
                                SqlText(row.from), SqlText(row.to)});
}

void WriteLinks(const Network &network, QStringList &lines)
{
    const QStringList columns = {QStringLiteral("SW_ID"), QStringLiteral("SW_NORM_ST_ST_ID"),
                                 QStringLiteral("SW_WEZL_ST_ST_ID"), QStringLiteral("SW_ODLEGLOSC"),
                                 QStringLiteral("SW_DATA_OD"), QStringLiteral("SW_DATA_DO")};
    int id = 0;
    for (const Link &link : network.links) {
        // Both ends are checked: the through station by RequireStation, and the station itself by
        // SpanOf, which also supplies the link's span.
        RequireStation(network, link.through);
        const auto [from, to] = SpanOf(network, link.station);
        lines << SqlInsert(QStringLiteral("T_STACJE_WEZLOWE"), columns,
                           {SqlNumber(++id), SqlNumber(link.station), SqlNumber(link.through), SqlNumber(link.km),
                            SqlText(from), SqlText(to)});
    }
}

void WriteDistances(const Network &network, QStringList &lines)
{
    const QStringList columns = {QStringLiteral("OD_ID"), QStringLiteral("OD_ST_ST_ID1"), QStringLiteral("OD_ST_ST_ID2"),
                                 QStringLiteral("OD_ODLEGLOSC"), QStringLiteral("OD_DATA_OD"),
                                 QStringLiteral("OD_DATA_DO")};
    // Ids continue across periods, and each period writes every pair again with that period's
    // dates, giving 3 × 190 = 570 rows for the shipped network. The scrambling key takes the
    // larger id first, the reverse of the pair's order.
    int id = 0;
    for (const Period &period : network.periods)
        for (const auto &[pair, km] : ShortestPaths(network, period.id))
            lines << SqlInsert(QStringLiteral("T_ODLEGLOSCI"), columns,
                               {SqlNumber(++id), SqlNumber(pair.first), SqlNumber(pair.second),
                                SqlNumber(WotCrypt::ScrambledInt(km, ShippedKey.RecordKey(pair.second, pair.first))),
                                SqlText(period.from), SqlText(period.to)});
}

QString ScriptOf(const Network &network, const QString &title)
{
    // Periods and functions come first, and stations come before the rows that name them by id.
    // Each block is followed by a blank line, and the script ends with COMMIT and a final newline.
    QStringList lines = {title, QStringLiteral("SET SQL DIALECT 3;"), QString()};
    for (auto write : {WritePeriodsAndFunctions, WriteStations, WriteStationFunctions, WriteLinks, WriteDistances}) {
        write(network, lines);
        lines << QString();
    }
    lines << QStringLiteral("COMMIT;");
    return lines.join(u'\n') + u'\n';
}

// A fixed sequence of numbers, so that a size always gives the same network.
class Numbers
{
public:
    int Between(int low, int high)
    {
        // A 64-bit linear congruential step that wraps modulo 2^64, as unsigned arithmetic does.
        // The upper bits after the shift are reduced into the inclusive range low to high; for
        // example, Between(30, 120) gives one of 91 values.
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return low + int((m_state >> 33) % quint64(high - low + 1));
    }

private:
    // Every Numbers starts from this state, so the order of Between calls alone decides the
    // values. Inserting a call shifts every later value.
    quint64 m_state = 20260101;
};

const char *Text(Network &network, const QString &text)
{
    // A deque keeps its elements in place when one is appended, so the returned pointer, which the
    // StationRow holds, stays valid while the network lives.
    return network.texts.emplace_back(text.toUtf8()).constData();
}

} // namespace

QString WokSampleScript()
{
    // texts stays empty because the shipped rows point at string literals.
    const Network shipped = {ShippedPeriods, ShippedFunctions, ShippedStations, ShippedLinks,
                             ShippedDistanceStations, ShippedLines, {}};
    return ScriptOf(shipped, QStringLiteral("-- Sample content of the tariff-distance database, written by MakeSampleScripts."));
}

// The stations distances are computed from stand on a square grid with lines
// between neighbours; every other station hangs on one or two of them, and
// every seventh on the station before it, which hangs on them.
QString WokNetworkScript(int stations)
{
    Network network;
    // One period and one function suffice, since every generated station row uses Start to OpenEnd
    // and the first shipped function.
    network.periods = {{1, Start, OpenEnd}};
    network.functions = {ShippedFunctions.front()};
    // For example, 100 stations give 5 junctions on a side of 3. Below 80 stations there are
    // always 4 junctions, and the loop writes all 4 even when fewer stations are asked for.
    const int junctions = std::max(4, stations / 20);
    const int side = int(std::ceil(std::sqrt(double(junctions))));
    Numbers numbers;
    for (int id = 1; id <= std::max(stations, junctions); ++id) {
        const bool junction = id <= junctions;
        // Ids are zero-padded to at least four digits, as in "Stacja 0042"; beyond 9999 they grow
        // longer.
        const char *name = Text(network, QStringLiteral("%1 %2").arg(junction ? QStringLiteral("Węzeł") : QStringLiteral("Stacja")).arg(id, 4, 10, QLatin1Char('0')));
        network.stations.push_back({id, 100000 + id, name, Standard, false, AllDay, Start, OpenEnd, true, {"Ł"}});
        if (junction) {
            network.distanceStations.push_back(id);
            // A junction sits at column (id-1)%side and links to its left and upper neighbours, so
            // the grid stays connected and ShortestPaths finds every pair. With side 3, junction 2
            // joins 1, 4 joins 1, and 5 joins both 4 and 2.
            const int column = (id - 1) % side;
            if (column > 0)
                network.lines.push_back({id - 1, id, numbers.Between(30, 120), 0});
            if (id > side)
                network.lines.push_back({id - side, id, numbers.Between(30, 120), 0});
            continue;
        }
        // Only a station whose previous id is a non-junction takes the short hop to it. That
        // previous station's id is not a multiple of 7, so it always hangs on junctions itself.
        if (id % 7 == 0 && id - 1 > junctions) {
            network.links.push_back({id, id - 1, numbers.Between(2, 15)});
            continue;
        }
        const int first = numbers.Between(1, junctions);
        network.links.push_back({id, first, numbers.Between(3, 60)});
        // Even ids get a second link to the next junction, with wraparound: with 5 junctions, a
        // first of 5 gives 1.
        if (id % 2 == 0)
            network.links.push_back({id, first % junctions + 1, numbers.Between(3, 60)});
    }
    return ScriptOf(network, QStringLiteral("-- A generated network of %1 stations, written by MakeSampleScripts.").arg(stations));
}
