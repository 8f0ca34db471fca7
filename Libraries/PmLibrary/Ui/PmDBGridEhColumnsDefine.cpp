#include "Ui/PmDBGridEhColumnsDefine.h"

#include "Ui/PmDBGridEh.h"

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
    TPmDaneKryterium *source = &criterion;
    if (criterion.HasGetTextSupport())
        data->GetText = [source](Field &field, QString &text, bool display) {
            source->FieldGetTextSupport(field, text, display);
        };
    if (criterion.HasSetTextSupport())
        data->SetText = [source](Field &field, const QString &text) { source->FieldSetTextSupport(field, text); };
    if (criterion.DefaultWidth() > 0)
        data->Size = criterion.DefaultWidth();
    data->StatisticFunctions = criterion.StatisticFunctions();
    data->DrawGraphic = criterion.TypPola() == tpGraphic;
    data->ObjectPrepare = [source](QObject *column) { source->PrepareObject(column); };
    return data;
}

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
    if (data.StatisticKind == skNone)
        column.Footer().SetValue(QString());
    ::Field *field = column.GetField();
    if (field) {
        field->OnGetText = data.GetText;
        field->OnSetText = data.SetText;
    }
    if (!field || !field->OnGetText)
        column.SetDisplayFormat(data.DisplayFormat);
    if (data.Size >= 0 && assign.testFlag(acdWidth))
        column.SetWidth(data.Size);
    if (data.ObjectPrepare)
        data.ObjectPrepare(&column);
}
