/*
 * Saves a grid's column layout and row settings to an ini section and restores them from it. Save
 * writes one key per column, holding the nine comma-separated numbers ColumnLine builds, and then
 * the default key with the row height and line count. Restore parses the lines through ReadColumns
 * and Numbers. It applies column order, per-column settings, sort markers and rows in that order,
 * each only when its restore flag is set. All of Restore's changes run between BeginUpdate and
 * EndUpdate, and EndUpdate also runs when a step throws, before the exception goes on.
 */
#include "DbWidgets/DBGridEhLayout.h"

#include "Rtl/IniFile.h"

#include <QList>

#include <algorithm>
#include <optional>
#include <vector>

namespace DBGridEhLayout {

namespace {

// The number of values on a column line; ColumnLine, Numbers and the StoredColumn field order must
// all agree with it.
constexpr int ColumnNumbers = 9;

// One parsed column line; the fields after Column follow the order ColumnLine writes, so the
// aggregate initialisation in ReadColumns maps n[0]..n[8] onto them in sequence.
struct StoredColumn
{
    TColumnEh *Column = nullptr;
    int Index = 0;
    int Width = 0;
    int SortMarker = 0;
    int Visible = 1;
    int SortIndex = 0;
    int DropDownRows = 0;
    int DropDownWidth = 0;
    int InRowLinePos = 0;
    int InRowLineHeight = 0;
};

QString ColumnLine(const TColumnEh &column)
{
    const TColumnTitleEh &title = column.Title();
    // The order of this array is the stored format; for example a shown column at index 2, width
    // 80, no marker and all other numbers zero gives "2,80,0,1,0,0,0,0,0".
    const int numbers[ColumnNumbers] = {column.Index(),        column.Width(),         int(title.SortMarker()),
                                        column.Visible() ? 1 : 0, title.SortIndex(),       column.DropDownRows(),
                                        column.DropDownWidth(), column.InRowLinePos(), column.InRowLineHeight()};
    QStringList texts;
    for (int number : numbers)
        texts.append(QString::number(number));
    return texts.join(QLatin1Char(','));
}

// The numbers of a value; nothing unless all are decimal integers.
std::optional<QList<int>> Numbers(const QString &value, int count)
{
    // The part count must match exactly, so "1,2,3" read with count 2 gives nothing; each part is
    // trimmed first, so "1, 2" parses as 1 and 2.
    const QStringList parts = value.split(QLatin1Char(','));
    if (parts.size() != count)
        return std::nullopt;
    QList<int> numbers;
    for (const QString &part : parts) {
        bool ok = false;
        numbers.append(part.trimmed().toInt(&ok));
        if (!ok)
            return std::nullopt;
    }
    return numbers;
}

std::vector<StoredColumn> ReadColumns(TDBGridColumnsEh &columns, const IniFile &ini, const QString &section)
{
    std::vector<StoredColumn> stored;
    // ReadSection yields the key names; the default key holds row settings, not a column, and is
    // left to RestoreRows.
    for (const QString &key : ini.ReadSection(section)) {
        if (key.compare(DefaultKey, Qt::CaseInsensitive) == 0)
            continue;
        // FieldOfLine drops the grid-name prefix, so a section saved under another grid name still
        // matches by field; a key with no field the columns know, or a value without exactly nine
        // integers, is skipped.
        TColumnEh *column = columns.FindColumn(FieldOfLine(key));
        const auto numbers = Numbers(ini.ReadString(section, key, QString()), ColumnNumbers);
        if (!column || !numbers)
            continue;
        const QList<int> &n = *numbers;
        stored.push_back({column, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8]});
    }
    return stored;
}

// Takes the entries by value because it sorts them, and Restore holds its list as const for the
// later steps.
void RestoreOrder(std::vector<StoredColumn> stored, TDBGridColumnsEh &columns)
{
    // Columns move in ascending stored index, and entries with equal stored indexes keep their
    // order in the section.
    std::stable_sort(stored.begin(), stored.end(),
                     [](const StoredColumn &a, const StoredColumn &b) { return a.Index < b.Index; });
    for (const StoredColumn &entry : stored)
        entry.Column->SetIndex(std::clamp(entry.Index, 0, columns.Count() - 1));
}

TSortMarkerEh MarkerOf(int number)
{
    // Any other number, 0 or one out of range, reads as no marker.
    return number == 1 ? smDownEh : number == 2 ? smUpEh : smNoneEh;
}

void RestoreSortMarkers(std::vector<StoredColumn> stored, TDBGridColumnsEh &columns)
{
    // Every named column gets its stored marker first, which also clears markers the section
    // stores as none.
    for (const StoredColumn &entry : stored)
        entry.Column->Title().SetSortMarker(MarkerOf(entry.SortMarker));
    // Marked columns in the order of their stored sort indexes.
    std::stable_sort(stored.begin(), stored.end(),
                     [](const StoredColumn &a, const StoredColumn &b) { return a.SortIndex < b.SortIndex; });
    for (const StoredColumn &entry : stored) {
        // Only marked columns with a positive stored index get it, set in ascending stored order;
        // the columns' own renumbering runs afterwards.
        if (entry.Column->Title().SortMarker() != smNoneEh && entry.SortIndex > 0)
            entry.Column->Title().SetSortIndex(entry.SortIndex);
    }
    columns.RenumberSortIndexes();
}

void RestoreColumn(const StoredColumn &entry, TDBGridEhRestoreParams params)
{
    TColumnEh &column = *entry.Column;
    // Each setting changes only under its flag; with none of these flags set the columns keep
    // their current values.
    if (params.testFlag(grpColWidthsEh))
        column.SetWidth(entry.Width);
    if (params.testFlag(grpColVisibleEh))
        column.SetVisible(entry.Visible != 0);
    if (params.testFlag(grpDropDownRowsEh))
        column.SetDropDownRows(entry.DropDownRows);
    if (params.testFlag(grpDropDownWidthEh))
        column.SetDropDownWidth(entry.DropDownWidth);
    // Position and height inside the row panel travel together under one flag.
    if (params.testFlag(grpRowPanelColPlacementEh)) {
        column.SetInRowLinePos(entry.InRowLinePos);
        column.SetInRowLineHeight(entry.InRowLineHeight);
    }
}

void RestoreRows(TDBGridEhRowLayout &rows, const IniFile &ini, const QString &section)
{
    // The default line must hold exactly two integers, or the row settings stay as they are.
    const auto numbers = Numbers(ini.ReadString(section, DefaultKey, QString()), 2);
    if (!numbers)
        return;
    rows.RowHeight = numbers->at(0);
    rows.RowLines = numbers->at(1);
}

} // namespace

void Save(const TDBGridColumnsEh &columns, const TDBGridEhRowLayout &rows, const QString &gridName, IniFile &ini,
          const QString &section, bool deleteSection)
{
    // Without erasing, lines of columns no longer in the grid stay in the section; Restore later
    // skips them when no column has their field.
    if (deleteSection)
        ini.EraseSection(section);
    for (int index = 0; index < columns.Count(); ++index) {
        const TColumnEh &column = *columns.Items(index);
        // The key is "<grid name>.<field name>", for example "Grid1.NAME".
        ini.WriteString(section, QStringLiteral("%1.%2").arg(gridName, column.FieldName()), ColumnLine(column));
    }
    ini.WriteString(section, DefaultKey, QStringLiteral("%1,%2").arg(rows.RowHeight).arg(rows.RowLines));
}

void Restore(TDBGridColumnsEh &columns, TDBGridEhRowLayout &rows, const IniFile &ini, const QString &section,
             TDBGridEhRestoreParams params)
{
    columns.BeginUpdate();
    try {
        const std::vector<StoredColumn> stored = ReadColumns(columns, ini, section);
        // Order is restored before the per-column settings and sort markers, all three working on
        // the same parsed entries.
        if (params.testFlag(grpColIndexEh))
            RestoreOrder(stored, columns);
        for (const StoredColumn &entry : stored)
            RestoreColumn(entry, params);
        if (params.testFlag(grpSortMarkerEh))
            RestoreSortMarkers(stored, columns);
        if (params.testFlag(grpRowHeightEh))
            RestoreRows(rows, ini, section);
    } catch (...) {
        // Ends the update before rethrowing, so a failing step does not leave the columns inside
        // BeginUpdate.
        columns.EndUpdate();
        throw;
    }
    columns.EndUpdate();
}

QString FieldOfLine(const QString &line)
{
    // For "Grid1.A.B=1,2" the name is "Grid1.A.B" and the field is "A.B"; a name without a dot
    // gives an empty field.
    const QString name = line.section(QLatin1Char('='), 0, 0);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

} // namespace DBGridEhLayout
