/*
 * Builds and edits the list of grid columns behind the column dialog. TColumnData carries one
 * column's settings, made either from a criterion (FromCriterion) or from an existing grid column
 * (FromColumn), and SetColumnData writes it back onto a column. BuildColumnList walks a criteria
 * component, and in design state its master chain, and collects the entries a grid may show,
 * filtered by permission, visibility, defaults and what is already chosen. TColumnsDefineModel
 * holds two lists, the chosen columns and the sorted available ones, and moves entries between
 * them by row number, returning the new rows so a view can select them again. Statistic kinds map
 * to display names by their position in one fixed list.
 */
#include "Ui/Grid/PmDBGridEhColumnsDefine.h"

#include "Core/PmExcept.h"
#include "Ui/Grid/PmDBGridEh.h"
#include "Ui/PmUiTexts.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <array>

std::shared_ptr<TColumnData> TColumnData::FromCriterion(TPmDaneKryterium &criterion, const TPmDBGridEh &grid)
{
    auto data = std::make_shared<TColumnData>();
    data->FieldName = criterion.NazwaPola();
    data->Alignment = criterion.Alignment();
    data->Color = grid.Color();
    data->Font = grid.font();
    data->TitleFont = grid.font();
    data->ImageList = criterion.ImageList();
    data->TitleCaption = criterion.TitleCaption();
    data->TitleOrientation = criterion.TitleOrientation();
    data->EditMask = criterion.Maska();
    data->DisplayFormat = criterion.DisplayFormat();
    data->ExportKind = criterion.DataExportKind();
    // The lambdas capture the criterion's address, so the criterion must outlive this data and any
    // field the handlers end up on.
    TPmDaneKryterium *source = &criterion;
    if (criterion.HasGetTextSupport())
        data->GetText = [source](Field &field, QString &text, bool display) {
            source->FieldGetTextSupport(field, text, display);
        };
    if (criterion.HasSetTextSupport())
        data->SetText = [source](Field &field, const QString &text) { source->FieldSetTextSupport(field, text); };
    // A width of 0 or less leaves Size as constructed.
    if (criterion.DefaultWidth() > 0)
        data->Size = criterion.DefaultWidth();
    data->StatisticFunctions = criterion.StatisticFunctions();
    // A graphic column also loses its title button in SetColumnData.
    data->DrawGraphic = criterion.TypPola() == tpGraphic;
    // ObjectPrepare is always set here, which lets the criterion adjust the column object as the
    // last step of SetColumnData.
    data->ObjectPrepare = [source](QObject *column) { source->PrepareObject(column); };
    return data;
}

void SetColumnData(const TColumnData &data, TPmDBGridColumnEh &column, TAssignColumnData assign)
{
    column.SetAlignment(data.Alignment);
    column.SetColor(data.Color);
    column.SetFieldName(data.FieldName);
    // Font and width depend on the assign flags, so a caller can keep the column's own font or
    // width; every other setting is always written.
    if (assign.testFlag(acdFont))
        column.SetFont(data.Font);
    column.SetImageList(data.ImageList);
    TColumnTitleEh &title = column.Title();
    title.SetCaption(data.TitleCaption);
    title.SetOrientation(data.TitleOrientation);
    title.SetAlignment(data.TitleAlignment);
    title.SetFont(data.TitleFont);
    title.SetSortMarker(data.SortMarker);
    column.SetStatisticKind(data.StatisticKind);
    column.SetDrawGraphicData(data.DrawGraphic);
    column.SetDataExportKind(data.ExportKind);
    if (data.DrawGraphic)
        title.SetTitleButton(false);
    // With no statistic the footer value is cleared.
    if (data.StatisticKind == skNone)
        column.Footer().SetValue(QString());
    ::Field *field = column.GetField();
    if (field) {
        // The handlers are replaced even with empty functions, which removes any earlier ones.
        field->OnGetText = data.GetText;
        field->OnSetText = data.SetText;
    }
    // The display format is set only when there is no field yet or no OnGetText handler formats
    // the text.
    if (!field || !field->OnGetText)
        column.SetDisplayFormat(data.DisplayFormat);
    // For example, Size 120 with acdWidth sets the width to 120, while a negative Size or a
    // missing acdWidth keeps the current width.
    if (data.Size >= 0 && assign.testFlag(acdWidth))
        column.SetWidth(data.Size);
    if (data.ObjectPrepare)
        data.ObjectPrepare(&column);
}

namespace {

// The criterion of the field in the criteria or, failing that, in their
// masters.
TPmDaneKryterium *FindInMasterChain(const TPmDaneKryteriow *criteria, const QString &fieldName)
{
    // Climbs through MasterData until a criterion matches or the master is null.
    for (const TPmDaneKryteriow *level = criteria; level; level = level->MasterData()) {
        if (TPmDaneKryterium *criterion = level->ListaKryteriow()->FindByFieldName(fieldName))
            return criterion;
        // A component that names itself as its master would otherwise loop forever; it is searched
        // once and the walk stops.
        if (level->MasterData() == level)
            break;
    }
    return nullptr;
}

bool Listed(const TColumnList &list, const QString &fieldName)
{
    // Field names compare case-insensitively, so "Name" and "NAME" count as the same column.
    return std::any_of(list.cbegin(), list.cend(), [&fieldName](const TColumnListEntry &entry) {
        return entry.Data && entry.Data->FieldName.compare(fieldName, Qt::CaseInsensitive) == 0;
    });
}

bool Allowed(const TColumnListSource &source, const QString &fieldName)
{
    // With no Allowed filter every field is allowed.
    return !source.Allowed || source.Allowed(fieldName);
}

// Collects from one criteria component into the target.
class TColumnListBuilder
{
public:
    TColumnListBuilder(const TColumnListSource &source, const TPmDBGridEh &grid, TColumnList &target)
        : m_source(source), m_grid(grid), m_target(target)
    {
    }

    void Collect(TPmDaneKryteriow &criteria, bool skipIgnored)
    {
        TPmDaneKryteriow *master = criteria.MasterData();
        // In design state the master's columns are collected first, without skipping its ignored
        // criteria; then the columns this component ignores are dropped.
        if (m_source.DesignState && master && master != &criteria) {
            Collect(*master, false);
            m_target.removeIf([&criteria](const TColumnListEntry &entry) {
                return entry.Data && criteria.KryteriumIgnorowane(entry.Data->FieldName);
            });
        }
        // When defaults are used and given, they replace the walk over the list: each is looked up
        // by name through the master chain, in the listed order.
        if (m_source.UseDefaults && !m_source.DefaultColumns.isEmpty()) {
            CollectDefaults(criteria, skipIgnored);
            return;
        }
        const TPmDaneKrytColl *list = criteria.ListaKryteriow();
        for (int index = 0; index < list->Count(); ++index) {
            TPmDaneKryterium *criterion = list->Items(index);
            // Ignored criteria are skipped only when skipIgnored is true, which BuildColumnList
            // passes for the top-level component.
            if (!(skipIgnored && criterion->Ignorowane()) && Allowed(m_source, criterion->NazwaPola()))
                Add(*criterion);
        }
    }

    // The default columns to the front, in their order.
    void DefaultsFirst()
    {
        // front marks where the next default goes, and the search starts there so placed entries
        // are not moved again; for example, defaults [B, A] over [A, C, B] give [B, A, C].
        int front = 0;
        for (const QString &name : m_source.DefaultColumns) {
            for (int index = front; index < m_target.size(); ++index) {
                const auto &data = m_target.at(index).Data;
                if (data && data->FieldName.compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
                    m_target.move(index, front++);
                    break;
                }
            }
        }
    }

private:
    void CollectDefaults(const TPmDaneKryteriow &criteria, bool skipIgnored)
    {
        for (const QString &name : m_source.DefaultColumns) {
            if (!Allowed(m_source, name))
                continue;
            TPmDaneKryterium *criterion = FindInMasterChain(&criteria, name.trimmed());
            if (criterion && !(skipIgnored && criterion->Ignorowane()))
                Add(*criterion);
        }
    }

    void Add(TPmDaneKryterium &criterion)
    {
        // Duplicates are checked against AlreadyChosen when it is given, else against what this
        // build has collected, so each field appears once.
        const TColumnList &chosen = m_source.AlreadyChosen ? *m_source.AlreadyChosen : m_target;
        if (Listed(chosen, criterion.NazwaPola()))
            return;
        // With defaults a criterion is wanted when it shows by default or is named in
        // DefaultColumns; otherwise its grid visibility decides. DetailOnly also drops criteria
        // not shown in details.
        const bool wanted = m_source.UseDefaults ? criterion.ShowDefault()
                                                       || m_source.DefaultColumns.contains(criterion.NazwaPola(),
                                                                                           Qt::CaseInsensitive)
                                                 : criterion.VisibleInGrid();
        if (!wanted || (m_source.DetailOnly && !criterion.ShowInDetails()))
            return;
        // The entry's text is the criterion's name, which is the text the available list is sorted
        // by.
        m_target.append({criterion.NazwaKryterium(), TColumnData::FromCriterion(criterion, m_grid)});
    }

    const TColumnListSource &m_source;
    const TPmDBGridEh &m_grid;
    TColumnList &m_target;
};

} // namespace

void BuildColumnList(const TColumnListSource &source, const TPmDBGridEh &grid, TColumnList &target)
{
    // The target is cleared first, so with no criteria the result is empty.
    target.clear();
    if (!source.Criteria)
        return;
    TColumnListBuilder builder(source, grid, target);
    builder.Collect(*source.Criteria, true);
    // Only in design state, where master columns were collected first, are the defaults pulled to
    // the front.
    if (source.DesignState && !source.DefaultColumns.isEmpty())
        builder.DefaultsFirst();
}

std::shared_ptr<TColumnData> TColumnData::FromColumn(const TColumnEh &column, const TPmDaneKryterium *criterion)
{
    auto data = std::make_shared<TColumnData>();
    data->Color = column.Color();
    data->FieldName = column.FieldName();
    data->Font = column.Font();
    data->ImageList = column.ImageList();
    const TColumnTitleEh &title = column.Title();
    data->TitleCaption = title.Caption();
    data->TitleOrientation = TTitleOrientation(title.Orientation());
    data->TitleAlignment = title.Alignment();
    data->Alignment = column.Alignment();
    data->DisplayFormat = column.DisplayFormat();
    data->EditMask = column.DisplayFormat();
    if (const ::Field *field = column.GetField()) {
        data->GetText = field->OnGetText;
        data->SetText = field->OnSetText;
    }
    data->Size = column.Width();
    data->TitleFont = title.Font();
    data->SortMarker = title.SortMarker();
    // Statistic, graphic and export settings are read only from TPmDBGridColumnEh columns; other
    // columns keep the defaults of a new TColumnData.
    if (const auto *pmColumn = qobject_cast<const TPmDBGridColumnEh *>(&column)) {
        data->StatisticKind = pmColumn->StatisticKind();
        data->DrawGraphic = pmColumn->DrawGraphicData();
        data->ExportKind = pmColumn->DataExportKind();
    }
    // The kinds a summary may use come only from a criterion; without one they stay as
    // constructed.
    if (criterion)
        data->StatisticFunctions = criterion->StatisticFunctions();
    return data;
}

// ---------------------------------------------------------------- statistic names

namespace {

const QStringList &StatisticNames()
{
    // The order must follow TPmStatisticKind, because a kind's value indexes this list and names
    // map back by position.
    static const QStringList names{PmUiTexts::SStatisticNone, QStringLiteral("Suma"), QStringLiteral("Średnia"),
                                   QStringLiteral("Minimum"), QStringLiteral("Maksimum")};
    return names;
}

constexpr std::array AllStatisticKinds{skNone, skSum, skAvg, skMin, skMax};

TPmStatisticKindFlag StatisticFlag(TPmStatisticKind kind)
{
    // Each kind becomes one bit at its enum value; for example, a kind with value 2 gives the flag
    // 4.
    return TPmStatisticKindFlag(1 << int(kind));
}

} // namespace

QString StatisticName(TPmStatisticKind kind)
{
    return StatisticNames().at(int(kind));
}

std::optional<TPmStatisticKind> StatisticKindOfName(const QString &name)
{
    // The name must match exactly; an unknown name, the mixed text included, gives nullopt.
    const int index = int(StatisticNames().indexOf(name));
    if (index < 0)
        return std::nullopt;
    return TPmStatisticKind(index);
}

// ---------------------------------------------------------------- TColumnsDefineModel

TColumnListSource TColumnsDefineModel::Source(bool useDefaults, const TColumnList *alreadyChosen) const
{
    // The grid supplies the base source, and the model adds the detail filter and the list that
    // counts as already chosen.
    TColumnListSource source = m_grid->ColumnListSource(useDefaults);
    source.DetailOnly = DetailOnly;
    source.AlreadyChosen = alreadyChosen;
    return source;
}

void TColumnsDefineModel::Open(TPmDBGridEh &grid)
{
    m_grid = &grid;
    // The chosen list mirrors the grid's current columns in order; a column without a criterion
    // takes its title caption as its text.
    m_chosen.clear();
    TPmDbGridColumnsEh *columns = grid.Columns();
    for (int index = 0; index < columns->Count(); ++index) {
        const TColumnEh *column = columns->Items(index);
        const TPmDaneKryterium *criterion = grid.CriterionOfField(column->FieldName());
        m_chosen.append({criterion ? criterion->NazwaKryterium() : column->Title().Caption(),
                         TColumnData::FromColumn(*column, criterion)});
    }
    // The available list is rebuilt after the chosen one because it leaves out every chosen field.
    FillAvailable();
}

void TColumnsDefineModel::FillAvailable()
{
    BuildColumnList(Source(false, &m_chosen), *m_grid, m_available);
    SortAvailable();
}

// The available list is kept in the order of its texts, as a sorted list
// box keeps it, whatever put the entries there.
void TColumnsDefineModel::SortAvailable()
{
    // The collator is built once: Polish locale, case-insensitive. stable_sort keeps entries with
    // equal texts in their current order.
    static const QCollator collator = [] {
        QCollator polish(QLocale(QLocale::Polish, QLocale::Poland));
        polish.setCaseSensitivity(Qt::CaseInsensitive);
        return polish;
    }();
    std::stable_sort(m_available.begin(), m_available.end(),
                     [](const TColumnListEntry &a, const TColumnListEntry &b) { return collator(a.Text, b.Text); });
}

void TColumnsDefineModel::Defaults()
{
    // Replaces the chosen list with the default columns, with no exclusion list, then rebuilds the
    // available list from it.
    BuildColumnList(Source(true, nullptr), *m_grid, m_chosen);
    FillAvailable();
}

namespace {

QList<int> SortedRows(QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool Contiguous(const QList<int> &sorted)
{
    return !sorted.isEmpty() && sorted.last() - sorted.first() + 1 == sorted.size();
}

QList<int> RowRange(int first, int count)
{
    QList<int> rows;
    for (int row = first; row < first + count; ++row)
        rows.append(row);
    return rows;
}

} // namespace

TColumnsDefineModel::Rows TColumnsDefineModel::Add(const Rows &availableRows, int insertAt)
{
    const Rows rows = SortedRows(availableRows);
    // An insertAt beyond the end appends, and a negative one inserts at the start.
    const int at = std::clamp(insertAt, 0, int(m_chosen.size()));
    // Rows are taken from the highest down so lower indexes stay valid, and each goes in at the
    // same spot, which keeps their order; for example, rows [1, 4] inserted at 2 end up as chosen
    // rows 2 and 3.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        m_chosen.insert(at, m_available.takeAt(*row));
    return RowRange(at, int(rows.size()));
}

void TColumnsDefineModel::Remove(const Rows &chosenRows)
{
    const Rows rows = SortedRows(chosenRows);
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        // Taken in reverse order, as in Add. Entries whose field has no criterion in the grid are
        // dropped rather than returned to the available list.
        TColumnListEntry entry = m_chosen.takeAt(*row);
        if (entry.Data && m_grid->CriterionOfField(entry.Data->FieldName))
            m_available.append(entry);
    }
    SortAvailable();
}

void TColumnsDefineModel::RemoveAll()
{
    // Going through Remove means criterion-less columns are dropped and the available list is
    // sorted just once.
    Remove(RowRange(0, int(m_chosen.size())));
}

bool TColumnsDefineModel::CanMoveUp(const Rows &rows) const
{
    const Rows sorted = SortedRows(rows);
    // A move needs one contiguous block: [2, 3] can move up, [2, 4] cannot, and [0, 1] is already
    // at the top; CanMoveDown mirrors this at the bottom.
    return Contiguous(sorted) && sorted.first() > 0;
}

bool TColumnsDefineModel::CanMoveDown(const Rows &rows) const
{
    const Rows sorted = SortedRows(rows);
    return Contiguous(sorted) && sorted.last() < m_chosen.size() - 1;
}

TColumnsDefineModel::Rows TColumnsDefineModel::MoveUp(const Rows &rows)
{
    if (!CanMoveUp(rows))
        return rows;
    const Rows sorted = SortedRows(rows);
    // The row above the block moves to just below it; for example, with the block [2, 3], row 1
    // goes to 3 and the block ends at [1, 2].
    m_chosen.move(sorted.first() - 1, sorted.last());
    return RowRange(sorted.first() - 1, int(sorted.size()));
}

TColumnsDefineModel::Rows TColumnsDefineModel::MoveDown(const Rows &rows)
{
    if (!CanMoveDown(rows))
        return rows;
    const Rows sorted = SortedRows(rows);
    // The row below the block moves to its start; for example, with the block [2, 3], row 4 goes
    // to 2 and the block ends at [3, 4].
    m_chosen.move(sorted.last() + 1, sorted.first());
    return RowRange(sorted.first() + 1, int(sorted.size()));
}

TColumnsDefineModel::Rows TColumnsDefineModel::MoveTo(const Rows &rows, int dropRow)
{
    const Rows sorted = SortedRows(rows);
    if (!Contiguous(sorted))
        return rows;
    QList<TColumnListEntry> block = m_chosen.mid(sorted.first(), sorted.size());
    m_chosen.remove(sorted.first(), sorted.size());
    // dropRow counts rows before the block was removed, so a drop after the block is shifted back
    // by its size, and never to before its first row. For example, with 5 rows, the block [1, 2]
    // and a drop at 4, the block goes to 2 and lands just before the former last row.
    int at = std::clamp(dropRow, 0, int(m_chosen.size() + sorted.size()));
    if (at > sorted.first())
        at = std::max(sorted.first(), at - int(sorted.size()));
    at = std::min(at, int(m_chosen.size()));
    for (int index = 0; index < block.size(); ++index)
        m_chosen.insert(at + index, block.at(index));
    return RowRange(at, int(block.size()));
}

namespace {

void ForRows(TColumnList &list, const QList<int> &rows, const std::function<void(TColumnData &)> &change)
{
    // Rows must be valid indexes into the list; entries without data are skipped.
    for (int row : rows)
        if (const auto &data = list.at(row).Data)
            change(*data);
}

TAlignment AlignmentOfIndex(int index)
{
    static constexpr std::array alignments{taLeftJustify, taRightJustify, taCenter};
    // Indexes below 0 give left and indexes above 2 give center, in the order left, right, center.
    return alignments.at(std::clamp(index, 0, 2));
}

} // namespace

void TColumnsDefineModel::SetColor(const Rows &rows, const QColor &color)
{
    ForRows(m_chosen, rows, [&color](TColumnData &data) { data.Color = color; });
}

void TColumnsDefineModel::SetAlignment(const Rows &rows, int index)
{
    ForRows(m_chosen, rows, [index](TColumnData &data) { data.Alignment = AlignmentOfIndex(index); });
}

void TColumnsDefineModel::SetTitleAlignment(const Rows &rows, int index)
{
    ForRows(m_chosen, rows, [index](TColumnData &data) { data.TitleAlignment = AlignmentOfIndex(index); });
}

void TColumnsDefineModel::SetFont(const Rows &rows, const QFont &font)
{
    ForRows(m_chosen, rows, [&font](TColumnData &data) { data.Font = font; });
}

TPmStatisticKinds TColumnsDefineModel::AvailableFunctions(const Rows &rows) const
{
    TPmStatisticKinds kinds;
    // Starts from all five kinds and intersects each selected column's allowed kinds, so only
    // functions every selected column supports remain; with no rows every kind is offered.
    for (TPmStatisticKind kind : AllStatisticKinds)
        kinds |= StatisticFlag(kind);
    for (int row : rows)
        if (const auto &data = m_chosen.at(row).Data)
            kinds &= data->StatisticFunctions;
    return kinds;
}

std::optional<TPmStatisticKind> TColumnsDefineModel::CommonKind(const Rows &rows) const
{
    std::optional<TPmStatisticKind> common;
    for (int row : rows) {
        const auto &data = m_chosen.at(row).Data;
        // A row without data counts as skNone. With no rows the result is empty, the same as for a
        // mixed selection, so callers test for rows first.
        const TPmStatisticKind kind = data ? data->StatisticKind : skNone;
        if (common && *common != kind)
            return std::nullopt;
        common = kind;
    }
    return common;
}

QStringList TColumnsDefineModel::SummaryItems(const Rows &rows) const
{
    // The no-statistic name always comes first; the mixed entry is added only when the selected
    // rows disagree, so the combo can show that state.
    QStringList items{StatisticName(skNone)};
    const TPmStatisticKinds offered = AvailableFunctions(rows);
    for (TPmStatisticKind kind : AllStatisticKinds)
        if (kind != skNone && offered.testFlag(StatisticFlag(kind)))
            items.append(StatisticName(kind));
    if (!rows.isEmpty() && !CommonKind(rows))
        items.append(PmUiTexts::SStatisticMixed);
    return items;
}

QString TColumnsDefineModel::SummaryText(const Rows &rows) const
{
    if (rows.isEmpty())
        return StatisticName(skNone);
    const std::optional<TPmStatisticKind> common = CommonKind(rows);
    return common ? StatisticName(*common) : PmUiTexts::SStatisticMixed;
}

void TColumnsDefineModel::ChooseSummary(const Rows &rows, const QString &name)
{
    // Picking the mixed entry leaves each column's own kind unchanged.
    if (name == PmUiTexts::SStatisticMixed)
        return;
    const std::optional<TPmStatisticKind> kind = StatisticKindOfName(name);
    // A name outside the statistic list raises an exception that includes the name.
    if (!kind)
        throw PmException(PmUiTexts::SColumnsDefineFunctionNotFound.arg(name));
    ForRows(m_chosen, rows, [&kind](TColumnData &data) { data.StatisticKind = *kind; });
}

void TColumnsDefineModel::CheckOk() const
{
    if (m_chosen.isEmpty())
        throw PmException(PmUiTexts::SColumnsDefineNoColumn);
    // At least one column must remain beside the frozen ones; for example, FrozenLeft 1 and
    // FrozenRight 1 need 3 chosen columns, so 2 raises a message with the count 3.
    if (m_chosen.size() <= FrozenLeft + FrozenRight)
        throw PmException(PmUiTexts::SColumnsDefineMinimum.arg(FrozenLeft + FrozenRight + 1));
}
