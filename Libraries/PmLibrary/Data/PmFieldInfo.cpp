/*
 * Holds per-field definitions for a dataset and applies them at separate stages: stored field
 * definitions before opening, calculated or lookup fields in the closed dataset, and display
 * settings and default values on live fields. While an item is hooked, it replaces a field's
 * change, text and validate handlers with its own and keeps the previous ones. Each of its
 * handlers runs the previous handler and the item's delegate, and unregistering or destroying the
 * item restores the previous handlers. The collection runs each stage over its items in order and
 * finds items by name without regard to case.
 */
#include "Data/PmFieldInfo.h"

#include "Data/PmDataTexts.h"
#include "Db/DataSet.h"
#include "Db/FieldDefs.h"

#include <memory>

TPmFieldInfoItem::TPmFieldInfoItem(QObject *collection)
    : TCollectionItem(collection), m_defaultValue(this), m_delegateChange(this), m_delegateGetText(this),
      m_delegateSetText(this), m_delegateValidate(this)
{
}

TPmFieldInfoItem::~TPmFieldInfoItem()
{
    FieldEventsUnRegister();
}

void TPmFieldInfoItem::SetName(const QString &value)
{
    if (value == m_name)
        return;
    // Example: renaming "Qty" with label "Qty" to "Amount" gives label "Amount", while a label
    // "Quantity" stays as it is.
    if (m_displayLabel == m_name)
        m_displayLabel = value;
    m_name = value;
}

QString TPmFieldInfoItem::DisplayName() const
{
    // An unnamed item falls back to the collection item's default display name.
    return m_name.isEmpty() ? TCollectionItem::DisplayName() : m_name;
}

void TPmFieldInfoItem::AssignTo(TPersistent *dest) const
{
    // Item-to-item copies go through the published properties; any other target is left to the
    // base class.
    if (qobject_cast<TPmFieldInfoItem *>(dest))
        AssignProperties(this, dest);
    else
        TCollectionItem::AssignTo(dest);
}

void TPmFieldInfoItem::AssignToFieldDef(FieldDef &fieldDef) const
{
    fieldDef.DataType = m_dataType;
    fieldDef.Name = m_name;
    fieldDef.Size = m_size;
    fieldDef.Precision = m_precision;
}

void TPmFieldInfoItem::FieldDefApply(FieldDefs &fieldDefs, bool skipIfFieldDefExist) const
{
    // Calculated and lookup definitions get no stored definition; PrepareNoDataField creates their
    // fields instead.
    if (m_fieldKind != fkData)
        return;
    FieldDef *fieldDef = fieldDefs.Find(m_name);
    if (!fieldDef)
        fieldDef = &fieldDefs.AddFieldDef();
    else if (skipIfFieldDefExist)
        return;
    AssignToFieldDef(*fieldDef);
    // Required goes only to the dataset's definitions; AssignToFieldDef leaves it on its target as
    // it was.
    fieldDef->Required = m_required;
}

void TPmFieldInfoItem::FieldPropApply(DataSet *dataSet) const
{
    if (Field *field = dataSet->FindField(m_name))
        FieldPropApply(field);
}

void TPmFieldInfoItem::FieldPropApply(Field *field) const
{
    field->SetAlignment(m_alignment);
    field->SetDisplayLabel(m_displayLabel);
    // Zero means unset, and the field then keeps its own width.
    if (m_displayWidth != 0)
        field->SetDisplayWidth(m_displayWidth);
    field->SetReadOnly(m_readOnly);
    field->SetRequired(m_required);
    field->SetVisible(m_visible);
    // Display and edit formats reach numeric fields only; other fields keep theirs.
    if (field->IsNumeric()) {
        field->SetDisplayFormat(m_displayFormat);
        field->SetEditFormat(m_editFormat);
    }
}

void TPmFieldInfoItem::FieldEventsRegister(DataSet *dataSet)
{
    Field *field = dataSet->FindField(m_name);
    // Hooking the same field again does nothing. Otherwise the item's own handlers would be saved
    // as the previous ones and each would call itself.
    if (field == m_field)
        return;
    // The field hooked before gets its handlers back first, even when this dataset lacks a field
    // of the name.
    FieldEventsUnRegister();
    if (!field)
        return;
    m_field = field;
    // std::exchange installs the item's handler and keeps whatever was there, possibly empty, to
    // be chained and restored later.
    m_oldOnChange = std::exchange(field->OnChange, [this](Field &sender) { OnFieldChange(sender); });
    m_oldOnGetText = std::exchange(field->OnGetText, [this](Field &sender, QString &text, bool displayText) {
        OnFieldGetText(sender, text, displayText);
    });
    m_oldOnSetText =
        std::exchange(field->OnSetText, [this](Field &sender, const QString &text) { OnFieldSetText(sender, text); });
    m_oldOnValidate = std::exchange(field->OnValidate, [this](Field &sender) { OnFieldValidate(sender); });
}

void TPmFieldInfoItem::FieldEventsUnRegister()
{
    // The QPointer is null once the hooked field has been destroyed, and then there is nothing to
    // restore.
    if (Field *field = m_field.data()) {
        field->OnChange = std::move(m_oldOnChange);
        field->OnGetText = std::move(m_oldOnGetText);
        field->OnSetText = std::move(m_oldOnSetText);
        field->OnValidate = std::move(m_oldOnValidate);
    }
    m_field.clear();
    m_oldOnChange = nullptr;
    m_oldOnGetText = nullptr;
    m_oldOnSetText = nullptr;
    m_oldOnValidate = nullptr;
}

void TPmFieldInfoItem::OnFieldChange(Field &field)
{
    // Handlers set before the hook run first, so the delegate sees the field after them.
    if (m_oldOnChange)
        m_oldOnChange(field);
    if (TPmFieldNotifyDelegate *delegate = DelegateChange())
        delegate->Notify(&field);
}

void TPmFieldInfoItem::OnFieldValidate(Field &field)
{
    if (m_oldOnValidate)
        m_oldOnValidate(field);
    if (TPmFieldNotifyDelegate *delegate = DelegateValidate())
        delegate->Notify(&field);
}

void TPmFieldInfoItem::OnFieldGetText(Field &field, QString &text, bool displayText)
{
    // A delegate alone starts from the text the field itself would give.
    if (m_oldOnGetText)
        m_oldOnGetText(field, text, displayText);
    else
        text = field.TextDefault(displayText);
    if (TPmFieldGetTextDelegate *delegate = DelegateGetText())
        delegate->GetText(&field, text, displayText);
}

void TPmFieldInfoItem::OnFieldSetText(Field &field, const QString &text)
{
    TPmFieldSetTextDelegate *delegate = DelegateSetText();
    // With neither a previous handler nor a delegate, the field stores the text itself. If either
    // one exists, storing it is left to them.
    if (!m_oldOnSetText && !delegate) {
        field.SetTextDefault(text);
        return;
    }
    if (m_oldOnSetText)
        m_oldOnSetText(field, text);
    if (delegate)
        delegate->SetText(&field, text);
}

void TPmFieldInfoItem::FieldSetDefaultValue(DataSet *dataSet) const
{
    TPmFieldDefaultValueDelegate *delegate = DefaultValue();
    // Without a delegate, or without a field of the name, the field is left untouched.
    if (!delegate)
        return;
    if (Field *field = dataSet->FindField(m_name))
        delegate->Execute(field);
}

void TPmFieldInfoItem::PrepareNoDataField(DataSet *dataSet) const
{
    if (m_fieldKind == fkData)
        return;
    // Every data type but the unknown one has a field.
    if (m_dataType == ftUnknown)
        throw Exception(PmDataTexts::SFieldClassNotFound.arg(FieldTypeName(m_dataType)));
    // A throw from FieldPropApply or LookupPrepare deletes the new field; on success, release
    // gives up this pointer's ownership.
    std::unique_ptr<Field> field(dataSet->CreateField(m_name, m_dataType, m_size, m_fieldKind));
    FieldPropApply(field.get());
    if (m_fieldKind == fkLookup)
        LookupPrepare(field.get(), dataSet);
    field.release();
}

void TPmFieldInfoItem::LookupPrepare(Field *field, DataSet *dataSet) const
{
    field->SetKeyFields(m_lookupLocalKeyFields);
    field->SetLookupKeyFields(m_lookupKeyFields);
    field->SetLookupResultField(m_lookupResultField);
    IntfPtr<IPmDataSetContainer> container;
    // Lookup datasets are found through the dataset's parent, which must offer IPmDataSetContainer
    // or EContainerNotFound is raised.
    if (!Supports(dataSet->parent(), container))
        throw EContainerNotFound(PmDataTexts::SContainerNotFound);
    field->SetLookupDataSet(container->DataSetByName(m_lookupDataSetName));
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
    // Case is ignored, so "price" finds an item named "Price".
    return FindItem([&name](TPmFieldInfoItem *item) { return item->Name().compare(name, Qt::CaseInsensitive) == 0; });
}

TPmFieldInfoItem *TPmFieldInfoCollection::FindOrAdd(const QString &name)
{
    TPmFieldInfoItem *item = Find(name);
    // A name already present in any case returns that item instead of adding a second one.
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
    // True as soon as one item's kind is not fkData; an empty collection gives false.
    return FindItem([](TPmFieldInfoItem *item) { return item->FieldKind() != fkData; }) != nullptr;
}

void TPmFieldInfoCollection::PrepareNoDataFields(DataSet *dataSet) const
{
    for (TPmFieldInfoItem *item : *this)
        item->PrepareNoDataField(dataSet);
}
