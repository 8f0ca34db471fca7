/*
 * Turns data criteria into grid column definitions and applies those definitions to grid columns.
 * BuildColumnList takes either the source's default column names, looked up through the criteria's
 * master chain, or the criteria's own list in its order. AddCriterion filters each criterion and
 * appends an entry built by TColumnData::FromCriterion. SetColumnData later copies such a
 * definition onto a TPmDBGridColumnEh and hooks the criterion's text handlers onto the column's
 * field. The lambdas in a definition capture a raw pointer to their criterion, so the criterion
 * must outlive the definition and every field that received its handlers.
 */
#include "Ui/PmDBGridEhColumnsDefine.h"

#include "Ui/PmDBGridEh.h"

#include <algorithm>

// The colour and both fonts come from the grid and everything else from the criterion.
// TitleAlignment, StatisticKind and SortMarker keep their declared defaults: centred, skNone and
// smNoneEh.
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
    // The lambdas capture this pointer rather than the reference, so they can only be called while
    // the criterion still exists.
    TPmDaneKryterium *source = &criterion;
    // A handler stays empty when the criterion has no support for it. SetColumnData then clears
    // any handler the field already had.
    if (criterion.HasGetTextSupport())
        data->GetText = [source](Field &field, QString &text, bool display) {
            source->FieldGetTextSupport(field, text, display);
        };
    if (criterion.HasSetTextSupport())
        data->SetText = [source](Field &field, const QString &text) { source->FieldSetTextSupport(field, text); };
    // A zero or negative default width leaves Size at -1, which SetColumnData treats as unset.
    if (criterion.DefaultWidth() > 0)
        data->Size = criterion.DefaultWidth();
    data->StatisticFunctions = criterion.StatisticFunctions();
    data->DrawGraphic = criterion.TypPola() == tpGraphic;
    // Unlike the text handlers, this one is always set, so every column built from a criterion
    // gets PrepareObject.
    data->ObjectPrepare = [source](QObject *column) { source->PrepareObject(column); };
    return data;
}

// Title caption, orientation, alignment, font and sort marker are always assigned. Only the column
// font and width depend on the flags.
void SetColumnData(const TColumnData &data, TPmDBGridColumnEh &column, TAssignColumnData assign)
{
    column.SetAlignment(data.Alignment);
    column.SetColor(data.Color);
    column.SetFieldName(data.FieldName);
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
    // With no statistic the footer value is set to an empty string.
    if (data.StatisticKind == skNone)
        column.Footer().SetValue(QString());
    ::Field *field = column.GetField();
    // When the column has no field, no handlers are attached and the display format is applied
    // unconditionally.
    if (field) {
        // Both handlers are assigned even when empty, which removes handlers left on the field by
        // an earlier definition.
        field->OnGetText = data.GetText;
        field->OnSetText = data.SetText;
    }
    // DisplayFormat is applied only when no GetText handler produces the text. For example, a
    // field given OnGetText keeps its handler's output, and the column's display format is left
    // unchanged.
    if (!field || !field->OnGetText)
        column.SetDisplayFormat(data.DisplayFormat);
    // Example: with Size -1 and acdWidth the width is kept, and with Size 120 but no acdWidth it
    // is also kept.
    if (data.Size >= 0 && assign.testFlag(acdWidth))
        column.SetWidth(data.Size);
    // This runs last, so the criterion sees the column already fully configured.
    if (data.ObjectPrepare)
        data.ObjectPrepare(&column);
}

namespace {

// The criterion of the field in the criteria or, failing that, in their
// masters.
TPmDaneKryterium *FindInMasterChain(const TPmDaneKryteriow *criteria, const QString &fieldName)
{
    for (const TPmDaneKryteriow *level = criteria; level; level = level->MasterData()) {
        if (TPmDaneKryterium *criterion = level->ListaKryteriow()->FindByFieldName(fieldName))
            return criterion;
        // A level that is its own master would make the loop spin forever on the same level, so
        // the walk stops there.
        if (level->MasterData() == level)
            break;
    }
    return nullptr;
}

// Matches case-insensitively, so "NAZWA" finds an entry for "nazwa". Entries without Data never
// match.
bool Listed(const TColumnList &list, const QString &fieldName)
{
    return std::any_of(list.cbegin(), list.cend(), [&fieldName](const TColumnListEntry &entry) {
        return entry.Data && entry.Data->FieldName.compare(fieldName, Qt::CaseInsensitive) == 0;
    });
}

void AddCriterion(const TColumnListSource &source, const TPmDBGridEh &grid, TPmDaneKryterium &criterion,
                  TColumnList &target)
{
    // Because duplicates are dropped, the first criterion reaching the list for a field wins.
    if (Listed(target, criterion.NazwaPola()))
        return;
    // With defaults, a criterion is wanted if it shows by default or its field is named in
    // DefaultColumns, compared case-insensitively. Without defaults, only VisibleInGrid decides.
    const bool wanted = source.UseDefaults ? criterion.ShowDefault()
                                                 || source.DefaultColumns.contains(criterion.NazwaPola(),
                                                                                   Qt::CaseInsensitive)
                                           : criterion.VisibleInGrid();
    if (!wanted || (source.DetailOnly && !criterion.ShowInDetails()))
        return;
    // The entry's text is the criterion's NazwaKryterium, while the definition is keyed by its
    // field name.
    target.append({criterion.NazwaKryterium(), TColumnData::FromCriterion(criterion, grid)});
}

bool Allowed(const TColumnListSource &source, const QString &fieldName)
{
    // With no callback, every field is allowed.
    return !source.Allowed || source.Allowed(fieldName);
}

} // namespace

void BuildColumnList(const TColumnListSource &source, const TPmDBGridEh &grid, TColumnList &target)
{
    // The target is emptied first, so a source without criteria yields an empty list.
    target.clear();
    if (!source.Criteria)
        return;
    // Here the order of DefaultColumns sets the column order, and the names may resolve to master
    // criteria. The criteria's own list is then not walked at all.
    if (source.UseDefaults && !source.DefaultColumns.isEmpty()) {
        for (const QString &name : source.DefaultColumns) {
            if (!Allowed(source, name))
                continue;
            // The name is trimmed before the lookup, so " Cena" looks for the field "Cena".
            TPmDaneKryterium *criterion = FindInMasterChain(source.Criteria, name.trimmed());
            // Unknown names and ignored criteria are skipped without any error.
            if (criterion && !criterion->Ignorowane())
                AddCriterion(source, grid, *criterion, target);
        }
        return;
    }
    // This path uses only this level's criteria, in list order. Masters are not consulted.
    const TPmDaneKrytColl *criteria = source.Criteria->ListaKryteriow();
    for (int index = 0; index < criteria->Count(); ++index) {
        TPmDaneKryterium *criterion = criteria->Items(index);
        if (!criterion->Ignorowane() && Allowed(source, criterion->NazwaPola()))
            AddCriterion(source, grid, *criterion, target);
    }
}
