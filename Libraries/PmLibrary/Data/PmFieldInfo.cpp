#include "Data/PmFieldInfo.h"

#include "Data/PmDataTexts.h"
#include "Db/DataSet.h"
#include "Db/FieldDefs.h"

#include <memory>

TPmFieldInfoItem::TPmFieldInfoItem(QObject *collection)
    : TCollectionItem(collection), FDefaultValue(this), FDelegateChange(this), FDelegateGetText(this),
      FDelegateSetText(this), FDelegateValidate(this)
{
}

TPmFieldInfoItem::~TPmFieldInfoItem()
{
    FieldEventsUnRegister();
}

void TPmFieldInfoItem::SetName(const QString &value)
{
    if (value == FName)
        return;
    if (FDisplayLabel == FName)
        FDisplayLabel = value;
    FName = value;
}

QString TPmFieldInfoItem::DisplayName() const
{
    return FName.isEmpty() ? TCollectionItem::DisplayName() : FName;
}

void TPmFieldInfoItem::AssignTo(TPersistent *dest) const
{
    if (qobject_cast<TPmFieldInfoItem *>(dest))
        AssignProperties(this, dest);
    else
        TCollectionItem::AssignTo(dest);
}

void TPmFieldInfoItem::AssignToFieldDef(FieldDef &fieldDef) const
{
    fieldDef.DataType = FDataType;
    fieldDef.Name = FName;
    fieldDef.Size = FSize;
    fieldDef.Precision = FPrecision;
}

void TPmFieldInfoItem::FieldDefApply(FieldDefs &fieldDefs, bool skipIfFieldDefExist) const
{
    if (FFieldKind != fkData)
        return;
    FieldDef *fieldDef = fieldDefs.Find(FName);
    if (!fieldDef)
        fieldDef = &fieldDefs.AddFieldDef();
    else if (skipIfFieldDefExist)
        return;
    AssignToFieldDef(*fieldDef);
    fieldDef->Required = FRequired;
}

void TPmFieldInfoItem::FieldPropApply(DataSet *dataSet) const
{
    if (Field *field = dataSet->FindField(FName))
        FieldPropApply(field);
}

void TPmFieldInfoItem::FieldPropApply(Field *field) const
{
    field->SetAlignment(FAlignment);
    field->SetDisplayLabel(FDisplayLabel);
    if (FDisplayWidth != 0)
        field->SetDisplayWidth(FDisplayWidth);
    field->SetReadOnly(FReadOnly);
    field->SetRequired(FRequired);
    field->SetVisible(FVisible);
    if (field->IsNumeric()) {
        field->SetDisplayFormat(FDisplayFormat);
        field->SetEditFormat(FEditFormat);
    }
}

void TPmFieldInfoItem::FieldEventsRegister(DataSet *dataSet)
{
    Field *field = dataSet->FindField(FName);
    if (field == FField)
        return;
    FieldEventsUnRegister();
    if (!field)
        return;
    FField = field;
    FOldOnChange = std::exchange(field->OnChange, [this](Field &sender) { OnFieldChange(sender); });
    FOldOnGetText = std::exchange(field->OnGetText, [this](Field &sender, QString &text, bool displayText) {
        OnFieldGetText(sender, text, displayText);
    });
    FOldOnSetText =
        std::exchange(field->OnSetText, [this](Field &sender, const QString &text) { OnFieldSetText(sender, text); });
    FOldOnValidate = std::exchange(field->OnValidate, [this](Field &sender) { OnFieldValidate(sender); });
}

void TPmFieldInfoItem::FieldEventsUnRegister()
{
    if (Field *field = FField.data()) {
        field->OnChange = std::move(FOldOnChange);
        field->OnGetText = std::move(FOldOnGetText);
        field->OnSetText = std::move(FOldOnSetText);
        field->OnValidate = std::move(FOldOnValidate);
    }
    FField.clear();
    FOldOnChange = nullptr;
    FOldOnGetText = nullptr;
    FOldOnSetText = nullptr;
    FOldOnValidate = nullptr;
}

void TPmFieldInfoItem::OnFieldChange(Field &field)
{
    if (FOldOnChange)
        FOldOnChange(field);
    if (TPmFieldNotifyDelegate *delegate = DelegateChange())
        delegate->Notify(&field);
}

void TPmFieldInfoItem::OnFieldValidate(Field &field)
{
    if (FOldOnValidate)
        FOldOnValidate(field);
    if (TPmFieldNotifyDelegate *delegate = DelegateValidate())
        delegate->Notify(&field);
}

void TPmFieldInfoItem::OnFieldGetText(Field &field, QString &text, bool displayText)
{
    // A delegate alone starts from the text the field itself would give.
    if (FOldOnGetText)
        FOldOnGetText(field, text, displayText);
    else
        text = field.TextDefault(displayText);
    if (TPmFieldGetTextDelegate *delegate = DelegateGetText())
        delegate->GetText(&field, text, displayText);
}

void TPmFieldInfoItem::OnFieldSetText(Field &field, const QString &text)
{
    TPmFieldSetTextDelegate *delegate = DelegateSetText();
    if (!FOldOnSetText && !delegate) {
        field.SetTextDefault(text);
        return;
    }
    if (FOldOnSetText)
        FOldOnSetText(field, text);
    if (delegate)
        delegate->SetText(&field, text);
}

void TPmFieldInfoItem::FieldSetDefaultValue(DataSet *dataSet) const
{
    TPmFieldDefaultValueDelegate *delegate = DefaultValue();
    if (!delegate)
        return;
    if (Field *field = dataSet->FindField(FName))
        delegate->Execute(field);
}

void TPmFieldInfoItem::PrepareNoDataField(DataSet *dataSet) const
{
    if (FFieldKind == fkData)
        return;
    // Every data type but the unknown one has a field.
    if (FDataType == ftUnknown)
        throw Exception(PmDataTexts::SFieldClassNotFound.arg(FieldTypeName(FDataType)));
    std::unique_ptr<Field> field(dataSet->CreateField(FName, FDataType, FSize, FFieldKind));
    FieldPropApply(field.get());
    if (FFieldKind == fkLookup)
        LookupPrepare(field.get(), dataSet);
    field.release();
}

void TPmFieldInfoItem::LookupPrepare(Field *field, DataSet *dataSet) const
{
    field->SetKeyFields(FLookupLocalKeyFields);
    field->SetLookupKeyFields(FLookupKeyFields);
    field->SetLookupResultField(FLookupResultField);
    IntfPtr<IPmDataSetContainer> container;
    if (!Supports(dataSet->parent(), container))
        throw EContainerNotFound(PmDataTexts::SContainerNotFound);
    field->SetLookupDataSet(container->DataSetByName(FLookupDataSetName));
}

TPmFieldInfoCollection::TPmFieldInfoCollection(QObject *owner) : TPmCollectionGeneric<TPmFieldInfoItem>(owner) {}

TPmFieldInfoItem *TPmFieldInfoCollection::Add(const QString &name)
{
    TPmFieldInfoItem *item = Add();
    item->SetName(name);
    return item;
}

TPmFieldInfoItem *TPmFieldInfoCollection::Find(const QString &name) const
{
    return FindItem([&name](TPmFieldInfoItem *item) { return item->Name().compare(name, Qt::CaseInsensitive) == 0; });
}

TPmFieldInfoItem *TPmFieldInfoCollection::FindOrAdd(const QString &name)
{
    TPmFieldInfoItem *item = Find(name);
    return item ? item : Add(name);
}

void TPmFieldInfoCollection::FieldDefsApply(FieldDefs &fieldDefs, bool skipIfFieldDefExist) const
{
    for (TPmFieldInfoItem *item : *this)
        item->FieldDefApply(fieldDefs, skipIfFieldDefExist);
}

void TPmFieldInfoCollection::FieldsEventsRegister(DataSet *dataSet)
{
    for (TPmFieldInfoItem *item : *this)
        item->FieldEventsRegister(dataSet);
}

void TPmFieldInfoCollection::FieldsEventsUnregister()
{
    for (TPmFieldInfoItem *item : *this)
        item->FieldEventsUnRegister();
}

void TPmFieldInfoCollection::FieldsPropApply(DataSet *dataSet) const
{
    for (TPmFieldInfoItem *item : *this)
        item->FieldPropApply(dataSet);
}

void TPmFieldInfoCollection::FieldsSetDefaultValues(DataSet *dataSet) const
{
    for (TPmFieldInfoItem *item : *this)
        item->FieldSetDefaultValue(dataSet);
}

bool TPmFieldInfoCollection::HasNoDataFields() const
{
    return FindItem([](TPmFieldInfoItem *item) { return item->FieldKind() != fkData; }) != nullptr;
}

void TPmFieldInfoCollection::PrepareNoDataFields(DataSet *dataSet) const
{
    for (TPmFieldInfoItem *item : *this)
        item->PrepareNoDataField(dataSet);
}
