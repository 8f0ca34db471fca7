#pragma once

#include "Core/PmClasses.h"
#include "Data/PmDBDelegates.h"
#include "Db/DbTypes.h"
#include "Db/Field.h"
#include "Rtl/PublishedProperties.h"

#include <QPointer>
#include <QString>

class DataSet;
class FieldDef;
class FieldDefs;

PM_DECLARE_EXCEPTION(EContainerNotFound, Exception);

// What the owner of a dataset offers when the dataset's lookup fields name
// their lookup datasets: the owner's datasets by name.
class IPmDataSetContainer : public virtual IInterface
{
public:
    // nullptr when the container has no dataset of that name.
    virtual DataSet *DataSetByName(const QString &name) = 0;
};
Q_DECLARE_INTERFACE(IPmDataSetContainer, "{7CB3E4C1-0A2E-4D2B-89DA-E065F882F858}")

// The definition of one field of a dataset: how it is stored (applied to
// the dataset's field definitions), how it is shown (applied to the field
// when the dataset opens), and the delegates that take over its events
// while the dataset is open.
class TPmFieldInfoItem : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(DbEnum::TAlignment Alignment READ Alignment WRITE SetAlignment)
    PM_DEFAULT(Alignment, "taLeftJustify")
    Q_PROPERTY(DbEnum::TFieldType DataType READ DataType WRITE SetDataType)
    PM_DEFAULT(DataType, "ftUnknown")
    Q_PROPERTY(QString DefaultValueClassName READ DefaultValueClassName WRITE SetDefaultValueClassName)
    Q_PROPERTY(TPmFieldDefaultValueDelegate *DefaultValue READ DefaultValue WRITE SetDefaultValue)
    Q_PROPERTY(QString DelegateChangeClassName READ DelegateChangeClassName WRITE SetDelegateChangeClassName)
    Q_PROPERTY(TPmFieldNotifyDelegate *DelegateChange READ DelegateChange WRITE SetDelegateChange)
    Q_PROPERTY(QString DelegateGetTextClassName READ DelegateGetTextClassName WRITE SetDelegateGetTextClassName)
    Q_PROPERTY(TPmFieldGetTextDelegate *DelegateGetText READ DelegateGetText WRITE SetDelegateGetText)
    Q_PROPERTY(QString DelegateSetTextClassName READ DelegateSetTextClassName WRITE SetDelegateSetTextClassName)
    Q_PROPERTY(TPmFieldSetTextDelegate *DelegateSetText READ DelegateSetText WRITE SetDelegateSetText)
    Q_PROPERTY(QString DelegateValidateClassName READ DelegateValidateClassName WRITE SetDelegateValidateClassName)
    Q_PROPERTY(TPmFieldNotifyDelegate *DelegateValidate READ DelegateValidate WRITE SetDelegateValidate)
    Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE SetDisplayFormat)
    Q_PROPERTY(QString DisplayLabel READ DisplayLabel WRITE SetDisplayLabel)
    PM_STORED(DisplayLabel, DisplayLabelStored)
    Q_PROPERTY(int DisplayWidth READ DisplayWidth WRITE SetDisplayWidth)
    PM_DEFAULT(DisplayWidth, "0")
    Q_PROPERTY(QString EditFormat READ EditFormat WRITE SetEditFormat)
    Q_PROPERTY(DbEnum::TFieldKind FieldKind READ FieldKind WRITE SetFieldKind)
    PM_DEFAULT(FieldKind, "fkData")
    Q_PROPERTY(QString LookupDataSetName READ LookupDataSetName WRITE SetLookupDataSetName)
    PM_STORED(LookupDataSetName, IsLookup)
    Q_PROPERTY(QString LookupKeyFields READ LookupKeyFields WRITE SetLookupKeyFields)
    PM_STORED(LookupKeyFields, IsLookup)
    Q_PROPERTY(QString LookupLocalKeyFields READ LookupLocalKeyFields WRITE SetLookupLocalKeyFields)
    PM_STORED(LookupLocalKeyFields, IsLookup)
    Q_PROPERTY(QString LookupResultField READ LookupResultField WRITE SetLookupResultField)
    PM_STORED(LookupResultField, IsLookup)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Precision READ Precision WRITE SetPrecision)
    PM_DEFAULT(Precision, "0")
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    PM_DEFAULT(ReadOnly, "False")
    Q_PROPERTY(bool Required READ Required WRITE SetRequired)
    PM_DEFAULT(Required, "False")
    Q_PROPERTY(int Size READ Size WRITE SetSize)
    PM_DEFAULT(Size, "0")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    PM_DEFAULT(Visible, "True")

public:
    Q_INVOKABLE explicit TPmFieldInfoItem(QObject *collection = nullptr);
    // Gives the hooked field its handlers back.
    ~TPmFieldInfoItem() override;

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value) { m_alignment = value; }
    TFieldType DataType() const { return m_dataType; }
    void SetDataType(TFieldType value) { m_dataType = value; }
    QString DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString &value) { m_displayFormat = value; }
    QString DisplayLabel() const { return m_displayLabel; }
    void SetDisplayLabel(const QString &value) { m_displayLabel = value; }
    int DisplayWidth() const { return m_displayWidth; }
    void SetDisplayWidth(int value) { m_displayWidth = value; }
    QString EditFormat() const { return m_editFormat; }
    void SetEditFormat(const QString &value) { m_editFormat = value; }
    TFieldKind FieldKind() const { return m_fieldKind; }
    void SetFieldKind(TFieldKind value) { m_fieldKind = value; }
    QString LookupDataSetName() const { return m_lookupDataSetName; }
    void SetLookupDataSetName(const QString &value) { m_lookupDataSetName = value; }
    QString LookupKeyFields() const { return m_lookupKeyFields; }
    void SetLookupKeyFields(const QString &value) { m_lookupKeyFields = value; }
    QString LookupLocalKeyFields() const { return m_lookupLocalKeyFields; }
    void SetLookupLocalKeyFields(const QString &value) { m_lookupLocalKeyFields = value; }
    QString LookupResultField() const { return m_lookupResultField; }
    void SetLookupResultField(const QString &value) { m_lookupResultField = value; }
    QString Name() const { return m_name; }
    // A label that equals the old name follows the new one.
    void SetName(const QString &value);
    int Precision() const { return m_precision; }
    void SetPrecision(int value) { m_precision = value; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value) { m_readOnly = value; }
    bool Required() const { return m_required; }
    void SetRequired(bool value) { m_required = value; }
    int Size() const { return m_size; }
    void SetSize(int value) { m_size = value; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool value) { m_visible = value; }

    // The delegates, each owned by the item: a class name creates a new
    // delegate of that class, an object is copied, a ...Ref object adopted.
    QString DefaultValueClassName() const { return m_defaultValue.ClassName(); }
    void SetDefaultValueClassName(const QString &name) { m_defaultValue.SetClassName(name); }
    TPmFieldDefaultValueDelegate *DefaultValue() const { return m_defaultValue.Get(); }
    void SetDefaultValue(const TPmFieldDefaultValueDelegate *delegate) { m_defaultValue.Set(delegate); }
    void SetDefaultValueRef(TPmFieldDefaultValueDelegate *delegate) { m_defaultValue.SetRef(delegate); }
    // Change and validate delegates share one family, so that a group of
    // field delegates can serve either.
    QString DelegateChangeClassName() const { return m_delegateChange.ClassName(); }
    void SetDelegateChangeClassName(const QString &name) { m_delegateChange.SetClassName(name); }
    TPmFieldNotifyDelegate *DelegateChange() const { return m_delegateChange.Get(); }
    void SetDelegateChange(const TPmFieldNotifyDelegate *delegate) { m_delegateChange.Set(delegate); }
    void SetDelegateChangeRef(TPmFieldNotifyDelegate *delegate) { m_delegateChange.SetRef(delegate); }
    QString DelegateGetTextClassName() const { return m_delegateGetText.ClassName(); }
    void SetDelegateGetTextClassName(const QString &name) { m_delegateGetText.SetClassName(name); }
    TPmFieldGetTextDelegate *DelegateGetText() const { return m_delegateGetText.Get(); }
    void SetDelegateGetText(const TPmFieldGetTextDelegate *delegate) { m_delegateGetText.Set(delegate); }
    void SetDelegateGetTextRef(TPmFieldGetTextDelegate *delegate) { m_delegateGetText.SetRef(delegate); }
    QString DelegateSetTextClassName() const { return m_delegateSetText.ClassName(); }
    void SetDelegateSetTextClassName(const QString &name) { m_delegateSetText.SetClassName(name); }
    TPmFieldSetTextDelegate *DelegateSetText() const { return m_delegateSetText.Get(); }
    void SetDelegateSetText(const TPmFieldSetTextDelegate *delegate) { m_delegateSetText.Set(delegate); }
    void SetDelegateSetTextRef(TPmFieldSetTextDelegate *delegate) { m_delegateSetText.SetRef(delegate); }
    QString DelegateValidateClassName() const { return m_delegateValidate.ClassName(); }
    void SetDelegateValidateClassName(const QString &name) { m_delegateValidate.SetClassName(name); }
    TPmFieldNotifyDelegate *DelegateValidate() const { return m_delegateValidate.Get(); }
    void SetDelegateValidate(const TPmFieldNotifyDelegate *delegate) { m_delegateValidate.Set(delegate); }
    void SetDelegateValidateRef(TPmFieldNotifyDelegate *delegate) { m_delegateValidate.SetRef(delegate); }

    Q_INVOKABLE bool DisplayLabelStored() const { return m_displayLabel != m_name; }
    Q_INVOKABLE bool IsLookup() const { return m_fieldKind == fkLookup; }

    QString DisplayName() const override;

    // A data field's definition: added when the dataset has none of the
    // name, left alone when it has one and skipIfFieldDefExist is set,
    // else updated.
    void FieldDefApply(FieldDefs &fieldDefs, bool skipIfFieldDefExist) const;
    void AssignToFieldDef(FieldDef &fieldDef) const;
    // The display settings, on the field of the name (when there is one).
    void FieldPropApply(DataSet *dataSet) const;
    void FieldPropApply(Field *field) const;
    // Hooks the field of the name; a dataset without it gives the field
    // hooked before its handlers back.
    void FieldEventsRegister(DataSet *dataSet);
    void FieldEventsUnRegister();
    Field *HookedField() const { return m_field.data(); }
    void FieldSetDefaultValue(DataSet *dataSet) const;
    // Creates the calculated, internal calculated or lookup field of the
    // definition in the closed dataset; nothing for a data field.
    void PrepareNoDataField(DataSet *dataSet) const;

protected:
    void AssignTo(TPersistent *dest) const override;

private:
    void OnFieldChange(Field &field);
    void OnFieldValidate(Field &field);
    void OnFieldGetText(Field &field, QString &text, bool displayText);
    void OnFieldSetText(Field &field, const QString &text);
    void LookupPrepare(Field *field, DataSet *dataSet) const;

    TAlignment m_alignment = taLeftJustify;
    TFieldType m_dataType = ftUnknown;
    QString m_displayFormat;
    QString m_displayLabel;
    int m_displayWidth = 0;
    QString m_editFormat;
    TFieldKind m_fieldKind = fkData;
    QString m_lookupDataSetName;
    QString m_lookupKeyFields;
    QString m_lookupLocalKeyFields;
    QString m_lookupResultField;
    QString m_name;
    int m_precision = 0;
    bool m_readOnly = false;
    bool m_required = false;
    int m_size = 0;
    bool m_visible = true;

    TPmOwnedDelegate<TPmFieldDefaultValueDelegate> m_defaultValue;
    TPmOwnedDelegate<TPmFieldNotifyDelegate> m_delegateChange;
    TPmOwnedDelegate<TPmFieldGetTextDelegate> m_delegateGetText;
    TPmOwnedDelegate<TPmFieldSetTextDelegate> m_delegateSetText;
    TPmOwnedDelegate<TPmFieldNotifyDelegate> m_delegateValidate;

    // The field hooked and the handlers it had before.
    QPointer<Field> m_field;
    Field::NotifyEvent m_oldOnChange;
    Field::GetTextEvent m_oldOnGetText;
    Field::SetTextEvent m_oldOnSetText;
    Field::NotifyEvent m_oldOnValidate;
};

// Field definitions, found by name without regard to case. Each operation
// runs the item operation of the same name over the items in order.
class TPmFieldInfoCollection : public TPmCollectionGeneric<TPmFieldInfoItem>
{
    Q_OBJECT

public:
    explicit TPmFieldInfoCollection(QObject *owner = nullptr);

    using TPmCollectionGeneric<TPmFieldInfoItem>::Add;
    TPmFieldInfoItem *Add(const QString &name);
    TPmFieldInfoItem *Find(const QString &name) const;
    TPmFieldInfoItem *FindOrAdd(const QString &name);

    void FieldDefsApply(FieldDefs &fieldDefs, bool skipIfFieldDefExist) const;
    void FieldsEventsRegister(DataSet *dataSet);
    void FieldsEventsUnregister();
    void FieldsPropApply(DataSet *dataSet) const;
    void FieldsSetDefaultValues(DataSet *dataSet) const;
    // Whether a definition is of a calculated, internal calculated or lookup field.
    bool HasNoDataFields() const;
    void PrepareNoDataFields(DataSet *dataSet) const;
};
