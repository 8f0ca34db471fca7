/*
 * Holds stations with their functions and junction links, a filterable and sortable station list,
 * and the records of routes between two stations. TWOTStationsList decides each station's Filtered
 * flag through Passes, using name or number text, a type set, and border and junction flags. It
 * keeps an id index that is rebuilt lazily after any list notification, and it sorts with a
 * file-level direction flag set just before each sort. TWOTObliczeniaStacjeLista expands a station
 * into its ways into the junction network. TWOTDistanceData adds up a route's segment lengths, and
 * TWOTDistancesList picks the shortest route.
 */
#include "Stations/uWOTData.h"

#include "Stations/StationsTexts.h"

#include <QCollator>
#include <QLocale>
#include <QStringList>

#include <cstdlib>
#include <limits>

namespace {

// The locale's comparison without regard to letter case.
int CompareText(const QString &a, const QString &b)
{
    // Built once, on first use, with a Polish-locale case-insensitive collator; C++ makes this
    // static initialisation thread-safe.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Polish, QLocale::Poland));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a, b);
}

bool BeginsWithLetter(const QString &text)
{
    return !text.isEmpty() && text.front().isLetter();
}

int CompareInt(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The comparator reads this flag rather than capturing the direction, so Sort sets it right before
// each sort.
bool SortAscending = true;

} // namespace

// Functions

TWOTFunctionData *TWOTFunctionsList::FindById(int AId) const
{
    // The search runs from the end, so with duplicate ids the last entry wins.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->Id == AId)
            return Items(i);
    return nullptr;
}

void TWOTStationFunctionsList::SortToString()
{
    // Symbols that begin with a letter come before all others, for example "PT" before "1A";
    // inside each group the collator decides the order.
    Sort([](TObject *a, TObject *b) {
        const QString &symbolA = static_cast<TWOTFunctionData *>(a)->Symbol;
        const QString &symbolB = static_cast<TWOTFunctionData *>(b)->Symbol;
        const bool letterA = BeginsWithLetter(symbolA);
        if (letterA != BeginsWithLetter(symbolB))
            return letterA ? -1 : 1;
        return CompareText(symbolA, symbolB);
    });
}

TWOTStationTypeSet::TWOTStationTypeSet(std::initializer_list<TWOTStationType> types)
{
    for (TWOTStationType type : types)
        Include(type);
}

// Links

TWOTJunctionData::TWOTJunctionData(QObject *owner) : TFilterData(owner) {}

void TWOTJunctionData::Assign(const TPersistent *source)
{
    TFilterData::Assign(source);
    // The junction station is copied only when the source is also a link.
    if (const auto *link = qobject_cast<const TWOTJunctionData *>(source))
        m_stacjaWezlowa = link->m_stacjaWezlowa;
}

int TWOTJunctionsList::IndexOf(int AStationId) const
{
    // The search runs from the end, and links without a station are skipped.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->StacjaWezlowa() && Items(i)->StacjaWezlowa()->Id() == AStationId)
            return i;
    return -1;
}

// Stations

TWOTStationData::TWOTStationData(QObject *owner) : TFilterData(owner) {}

TWOTStationData::~TWOTStationData() = default;

bool TWOTStationData::ZeStPrzejscia() const
{
    // True when some link leads through a station that is not itself a junction.
    for (int i = 0; i < m_stacjeWezlowe.Count(); ++i) {
        const TWOTStationData *through = m_stacjeWezlowe.Items(i)->StacjaWezlowa();
        if (through && !through->Wezlowa())
            return true;
    }
    return false;
}

QString TWOTStationData::NumerAsString() const
{
    // Pads to at least six digits: 123 gives "000123". Longer numbers are not cut.
    return QStringLiteral("%1").arg(m_numer, 6, 10, QLatin1Char('0'));
}

void TWOTStationData::SetNumerAsString(const QString &value)
{
    bool valid = false;
    // Surrounding spaces are ignored, so " 42 " gives 42. On invalid text m_numer keeps its value.
    const int number = value.trimmed().toInt(&valid);
    if (!valid)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(value));
    m_numer = number;
}

QString TWOTStationData::TypAsString() const
{
    switch (m_typ) {
    case stNormal:
        return QStringLiteral("N");
    case stNarrow:
        return QStringLiteral("W");
    case stWide:
        return QStringLiteral("LHS");
    }
    // A type outside the three gives empty text.
    return QString();
}

QString TWOTStationData::CzynnosciAsString()
{
    // Sorts the station's own function list in place, which is why these methods are not const.
    m_czynnosci.SortToString();
    QStringList symbols;
    for (int i = 0; i < m_czynnosci.Count(); ++i)
        symbols << m_czynnosci.Items(i)->Symbol;
    return symbols.join(u' ');
}

QString TWOTStationData::CzynnosciOpisAsString()
{
    m_czynnosci.SortToString();
    QStringList lines;
    for (int i = 0; i < m_czynnosci.Count(); ++i)
        lines << m_czynnosci.Items(i)->Symbol + QStringLiteral(" - ") + m_czynnosci.Items(i)->Opis;
    return lines.join(QStringLiteral("\r\n"));
}

bool TWOTStationData::IsWezlowa(int AId) const
{
    return m_stacjeWezlowe.IndexOf(AId) >= 0;
}

int TWOTStationData::SelectType(int col, int row)
{
    // A station without functions always gets type 1; the others use the base rule.
    return m_czynnosci.Count() == 0 ? 1 : TFilterData::SelectType(col, row);
}

void TWOTStationData::Assign(const TPersistent *source)
{
    TFilterData::Assign(source);
    const auto *station = qobject_cast<const TWOTStationData *>(source);
    if (!station)
        return;
    m_zakresCzasu = station->m_zakresCzasu;
    m_graniczna = station->m_graniczna;
    m_id = station->m_id;
    m_nazwa = station->m_nazwa;
    m_numer = station->m_numer;
    m_typ = station->m_typ;
    m_wezlowaDoObliczen = station->m_wezlowaDoObliczen;
    m_czynnosci.Clear();
    // The list is refilled with the source's function objects themselves.
    for (int i = 0; i < station->m_czynnosci.Count(); ++i)
        m_czynnosci.Add(station->m_czynnosci.Items(i));
    m_stacjeWezlowe.Assign(&station->m_stacjeWezlowe);
}

void TWOTStationData::Clear()
{
    m_zakresCzasu.clear();
    m_graniczna = false;
    m_id = 0;
    m_nazwa.clear();
    m_numer = 0;
    m_typ = stNormal;
    m_wezlowaDoObliczen = false;
    m_czynnosci.Clear();
    m_stacjeWezlowe.Clear();
}

// The list of stations

TWOTStationsList::TWOTStationsList(bool AOwnsObjects)
{
    SetFreeOnDelete(AOwnsObjects);
    // A new list starts with no filter values.
    ClearFilterValues();
}

void TWOTStationsList::SetFilterName(const QString &value)
{
    m_filterName = value;
    m_filterNumber.clear();
}

void TWOTStationsList::SetFilterNumber(const QString &value)
{
    m_filterNumber = value;
    m_filterName.clear();
}

void TWOTStationsList::SetJunctionsOnly(bool value)
{
    if (m_junctionsOnly == value)
        return;
    m_junctionsOnly = value;
    // The junction filter follows the mode, and the flags are recomputed at once.
    m_filterJunction = value;
    RefreshFilter();
}

void TWOTStationsList::Notify(TObject *item, TListNotification action)
{
    // Every addition or removal marks the id index for a rebuild on the next lookup.
    m_byIdStale = true;
    TFilterList::Notify(item, action);
}

TWOTStationData *TWOTStationsList::FindById(int AId) const
{
    // Ids are set before a station is looked up; the index follows the
    // list's additions and removals.
    if (m_byIdStale) {
        m_byId.clear();
        for (int i = 0; i < Count(); ++i)
            m_byId.insert(Items(i)->Id(), Items(i));
        m_byIdStale = false;
    }
    return m_byId.value(AId, nullptr);
}

TWOTStationData *TWOTStationsList::FindByNumber(int ANumber) const
{
    const int index = IndexOf(ANumber);
    return index >= 0 ? Items(index) : nullptr;
}

TWOTStationData *TWOTStationsList::FindPlainByNumber(int ANumber) const
{
    const int index = IndexWhere(
        [ANumber](const TWOTStationData *AStation) {
            // A station with a '/' in its name never matches, and the last match in the list is
            // returned.
            return AStation->Numer() == ANumber && !AStation->Nazwa().contains(u'/');
        },
        true);
    return index >= 0 ? Items(index) : nullptr;
}

TWOTStationData *TWOTStationsList::FindByName(const QString &AName) const
{
    const int index = IndexOf(AName, false);
    return index >= 0 ? Items(index) : nullptr;
}

TWOTStationData *TWOTStationsList::StationById(int AId) const
{
    TWOTStationData *station = FindById(AId);
    // Throws instead of returning null.
    if (!station)
        throw EStationNotFound(StationsTexts::SNieZnalezionoStacji.arg(AId));
    return station;
}

TWOTStationData *TWOTStationsList::FindByOldId(const TWOTStationsList *AOldList, int AOldId) const
{
    if (!AOldList)
        throw Exception(StationsTexts::SBrakListyZapasowej);
    const TWOTStationData *old = AOldList->FindById(AOldId);
    // Maps an id of the old list to this list through the station number; an unknown old id gives
    // null.
    return old ? FindByNumber(old->Numer()) : nullptr;
}

int TWOTStationsList::IndexWhere(const std::function<bool(const TWOTStationData *)> &matches, bool fromLast) const
{
    // The direction decides which duplicate is found: partial searches take the first match, exact
    // ones the last.
    if (fromLast) {
        for (int i = Count() - 1; i >= 0; --i)
            if (matches(Items(i)))
                return i;
        return -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (matches(Items(i)))
            return i;
    return -1;
}

int TWOTStationsList::IndexOfId(int AId) const
{
    return IndexWhere([AId](const TWOTStationData *s) { return s->Id() == AId; }, true);
}

int TWOTStationsList::IndexOf(int ANumber) const
{
    return IndexWhere([ANumber](const TWOTStationData *s) { return s->Numer() == ANumber; }, true);
}

int TWOTStationsList::IndexOf(const QString &AName, bool APartial) const
{
    if (APartial)
        return IndexWhere([&AName](const TWOTStationData *s) { return s->Nazwa().startsWith(AName, Qt::CaseInsensitive); },
                          false);
    // Compares the whole name with the case-insensitive collator.
    return IndexWhere([&AName](const TWOTStationData *s) { return CompareText(s->Nazwa(), AName) == 0; }, true);
}

int TWOTStationsList::IndexOfNumber(const QString &ANumber, bool APartial) const
{
    if (APartial)
        return IndexWhere([&ANumber](const TWOTStationData *s) { return s->NumerAsString().startsWith(ANumber); },
                          false);
    // Compares the padded text, so "123" does not match 000123, while "000123" does.
    return IndexWhere([&ANumber](const TWOTStationData *s) { return s->NumerAsString() == ANumber; }, true);
}

// The name filter ignores letter case: the filter edit types in capitals,
// and the names are written in mixed case.
bool TWOTStationsList::Passes(const TWOTStationData *station) const
{
    // An empty text, an empty type set or a false flag does not restrict the list.
    if (!m_filterName.isEmpty() && !station->Nazwa().contains(m_filterName, Qt::CaseInsensitive))
        return false;
    // A substring of the padded number: "12" matches 001234 and 120000.
    if (!m_filterNumber.isEmpty() && !station->NumerAsString().contains(m_filterNumber))
        return false;
    if (!m_filterType.IsEmpty() && !m_filterType.Contains(station->Typ()))
        return false;
    if (m_filterBorder && !station->Graniczna())
        return false;
    return !m_filterJunction || station->Wezlowa();
}

void TWOTStationsList::RefreshFilter()
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->SetFiltered(Passes(Items(i)));
}

// Applies the same test to the Visible flag instead of Filtered.
void TWOTStationsList::RefreshVisible()
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->SetVisible(Passes(Items(i)));
}

void TWOTStationsList::ClearFilter()
{
    FilterSet(true);
    // In junction-only mode the flags are recomputed from the current filter values, which keep
    // the junction flag set.
    if (m_junctionsOnly)
        RefreshFilter();
}

void TWOTStationsList::ClearFilterValues()
{
    m_filterName.clear();
    m_filterNumber.clear();
    m_filterType = TWOTStationTypeSet();
    m_filterBorder = false;
    // The junction flag survives the reset while junction-only mode is on.
    if (!m_junctionsOnly)
        m_filterJunction = false;
}

void TWOTStationsList::Sort(TStationsSort ASortBy, bool AAscending)
{
    SortAscending = AAscending;
    TFilterList::Sort([ASortBy](TObject *a, TObject *b) {
        const auto *s1 = static_cast<TWOTStationData *>(a);
        const auto *s2 = static_cast<TWOTStationData *>(b);
        int order = 0;
        switch (ASortBy) {
        case ssId:
            order = CompareInt(s1->Id(), s2->Id());
            break;
        case ssNumber:
            order = CompareInt(s1->Numer(), s2->Numer());
            break;
        case ssName:
            order = CompareText(s1->Nazwa(), s2->Nazwa());
            break;
        case ssIsJunction:
            // In ascending order, stations that are not junctions come first.
            order = CompareInt(s1->Wezlowa() ? 1 : 0, s2->Wezlowa() ? 1 : 0);
            break;
        }
        // Descending order is ascending order negated.
        return SortAscending ? order : -order;
    });
}

// Ways into the junction network

void TWOTObliczeniaStacjeLista::Add(TWOTStationData *AStacja, TWOTJunctionData *APosrednia, TWOTJunctionData *AWezlowa)
{
    auto *way = new TWOTObliczeniaStacja;
    way->Stacja = AStacja;
    way->StacjaPosredna = APosrednia;
    way->StacjaWezlowa = AWezlowa;
    TPmList::Add(way);
}

void TWOTObliczeniaStacjeLista::Wypelnij(TWOTStationData *AStacja)
{
    // A junction station, or one counted as a junction, is its own single way with no links.
    if (AStacja->Wezlowa() || AStacja->WezlowaDoObliczen()) {
        Add(AStacja, nullptr, nullptr);
        return;
    }
    const TWOTJunctionsList &links = AStacja->StacjeWezlowe();
    for (int i = 0; i < links.Count(); ++i) {
        TWOTJunctionData *link = links.Items(i);
        TWOTStationData *through = link->StacjaWezlowa();
        // A station that is not normal-gauge, or a link that reaches a junction, gives one direct
        // way. Otherwise the search goes one level further: for a normal station A linked to a
        // non-junction B, which links to C and D, it yields the ways (A, B, C) and (A, B, D).
        if (AStacja->Typ() != stNormal || through->Wezlowa() || through->WezlowaDoObliczen()) {
            Add(AStacja, nullptr, link);
            continue;
        }
        for (int k = 0; k < through->StacjeWezlowe().Count(); ++k)
            Add(AStacja, link, through->StacjeWezlowe().Items(k));
    }
}

bool TWOTObliczeniaStacjeLista::WspolnaLinia(const TWOTObliczeniaStacjeLista &AInne) const
{
    // Either list being empty means no common line.
    if (Count() == 0 || AInne.Count() == 0)
        return false;
    for (int i = 0; i < Count(); ++i) {
        const TWOTJunctionData *junction = Items(i)->StacjaWezlowa;
        // A way without a junction link ends the check with false.
        if (!junction)
            return false;
        bool shared = false;
        for (int j = 0; j < AInne.Count() && !shared; ++j) {
            const TWOTJunctionData *other = AInne.Items(j)->StacjaWezlowa;
            // Junctions are compared by station number, so the result is true only when every
            // way's junction appears among the other list's junctions.
            shared = other && other->StacjaWezlowa()->Numer() == junction->StacjaWezlowa()->Numer();
        }
        if (!shared)
            return false;
    }
    return true;
}

// Candidate routes

TWOTDistanceData::TWOTDistanceData(QObject *owner) : TFilterData(owner) {}

namespace {

TWOTStationData *JunctionEnd(TWOTJunctionData *junction, TWOTJunctionData *tangent, TWOTStationData *station)
{
    // The route end is the junction link's station, or else the tangent link's station, or else
    // the station itself.
    if (junction)
        return junction->StacjaWezlowa();
    return tangent ? tangent->StacjaWezlowa() : station;
}

} // namespace

TWOTStationData *TWOTDistanceData::StWezlowa1Data() const
{
    return JunctionEnd(StWezlowa1, StacjaStyczna1, Stacja1);
}

TWOTStationData *TWOTDistanceData::StWezlowa2Data() const
{
    return JunctionEnd(StWezlowa2, StacjaStyczna2, Stacja2);
}

bool TWOTDistanceData::OdlegloscWezlowUzyta() const
{
    // False on a common line, and when either tangent leads straight to the other station, because
    // then no junction-to-junction distance is added.
    return !m_wspolnaLinia && !(StacjaStyczna2 && StacjaStyczna2->StacjaWezlowa() == Stacja1) &&
           !(StacjaStyczna1 && StacjaStyczna1->StacjaWezlowa() == Stacja2);
}

int TWOTDistanceData::Odleglosc() const
{
    int km = 0;
    if (m_wspolnaLinia) {
        // On a common line only the difference counts: 30 and 12 give 18.
        km = std::abs(OdlegloscWezl1() - OdlegloscWezl2());
    } else {
        // When one station's tangent reaches the other station, that tangent's length alone is the
        // distance.
        if (StacjaStyczna2 && StacjaStyczna2->StacjaWezlowa() == Stacja1)
            return OdlegloscStyczna2();
        if (StacjaStyczna1 && StacjaStyczna1->StacjaWezlowa() == Stacja2)
            return OdlegloscStyczna1();
        // For example, 5 + 40 + 7 = 52.
        km = OdlegloscWezl1() + m_odlegloscWezl1i2 + OdlegloscWezl2();
    }
    // Tangents through the same junction station add their difference, otherwise their sum: with
    // km 52 and tangents 8 and 3 the result is 57, or 63 otherwise.
    if (StacjaStyczna1 && StacjaStyczna2 &&
        StacjaStyczna1->StacjaWezlowa()->Id() == StacjaStyczna2->StacjaWezlowa()->Id())
        return km + std::abs(OdlegloscStyczna1() - OdlegloscStyczna2());
    return km + OdlegloscStyczna1() + OdlegloscStyczna2();
}

int TWOTDistanceData::SelectType(int col, int row)
{
    // Columns 1–3 give type 1 and columns 4–6 give type 2.
    if (col >= 1 && col <= 3)
        return 1;
    if (col >= 4 && col <= 6)
        return 2;
    return TFilterData::SelectType(col, row);
}

int TWOTDistancesList::IndexOfBest() const
{
    int best = -1;
    int shortest = std::numeric_limits<int>::max();
    // The loop runs from the end with a strict comparison, so ties go to the highest index: 50,
    // 40, 40 gives index 2. An empty list gives -1.
    for (int i = Count() - 1; i >= 0; --i) {
        const int km = Items(i)->Odleglosc();
        if (km < shortest) {
            shortest = km;
            best = i;
        }
    }
    return best;
}
