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

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value) { FAlignment = value; }
    TFieldType DataType() const { return FDataType; }
    void SetDataType(TFieldType value) { FDataType = value; }
    QString DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const QString &value) { FDisplayFormat = value; }
    QString DisplayLabel() const { return FDisplayLabel; }
    void SetDisplayLabel(const QString &value) { FDisplayLabel = value; }
    int DisplayWidth() const { return FDisplayWidth; }
    void SetDisplayWidth(int value) { FDisplayWidth = value; }
    QString EditFormat() const { return FEditFormat; }
    void SetEditFormat(const QString &value) { FEditFormat = value; }
    TFieldKind FieldKind() const { return FFieldKind; }
    void SetFieldKind(TFieldKind value) { FFieldKind = value; }
    QString LookupDataSetName() const { return FLookupDataSetName; }
    void SetLookupDataSetName(const QString &value) { FLookupDataSetName = value; }
    QString LookupKeyFields() const { return FLookupKeyFields; }
    void SetLookupKeyFields(const QString &value) { FLookupKeyFields = value; }
    QString LookupLocalKeyFields() const { return FLookupLocalKeyFields; }
    void SetLookupLocalKeyFields(const QString &value) { FLookupLocalKeyFields = value; }
    QString LookupResultField() const { return FLookupResultField; }
    void SetLookupResultField(const QString &value) { FLookupResultField = value; }
    QString Name() const { return FName; }
    // A label that equals the old name follows the new one.
    void SetName(const QString &value);
    int Precision() const { return FPrecision; }
    void SetPrecision(int value) { FPrecision = value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    bool Required() const { return FRequired; }
    void SetRequired(bool value) { FRequired = value; }
    int Size() const { return FSize; }
    void SetSize(int value) { FSize = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }

    // The delegates, each owned by the item: a class name creates a new
    // delegate of that class, an object is copied, a ...Ref object adopted.
    QString DefaultValueClassName() const { return FDefaultValue.ClassName(); }
    void SetDefaultValueClassName(const QString &name) { FDefaultValue.SetClassName(name); }
    TPmFieldDefaultValueDelegate *DefaultValue() const { return FDefaultValue.Get(); }
    void SetDefaultValue(const TPmFieldDefaultValueDelegate *delegate) { FDefaultValue.Set(delegate); }
    void SetDefaultValueRef(TPmFieldDefaultValueDelegate *delegate) { FDefaultValue.SetRef(delegate); }
    // Change and validate delegates share one family, so that a group of
    // field delegates can serve either.
    QString DelegateChangeClassName() const { return FDelegateChange.ClassName(); }
    void SetDelegateChangeClassName(const QString &name) { FDelegateChange.SetClassName(name); }
    TPmFieldNotifyDelegate *DelegateChange() const { return FDelegateChange.Get(); }
    void SetDelegateChange(const TPmFieldNotifyDelegate *delegate) { FDelegateChange.Set(delegate); }
    void SetDelegateChangeRef(TPmFieldNotifyDelegate *delegate) { FDelegateChange.SetRef(delegate); }
    QString DelegateGetTextClassName() const { return FDelegateGetText.ClassName(); }
    void SetDelegateGetTextClassName(const QString &name) { FDelegateGetText.SetClassName(name); }
    TPmFieldGetTextDelegate *DelegateGetText() const { return FDelegateGetText.Get(); }
    void SetDelegateGetText(const TPmFieldGetTextDelegate *delegate) { FDelegateGetText.Set(delegate); }
    void SetDelegateGetTextRef(TPmFieldGetTextDelegate *delegate) { FDelegateGetText.SetRef(delegate); }
    QString DelegateSetTextClassName() const { return FDelegateSetText.ClassName(); }
    void SetDelegateSetTextClassName(const QString &name) { FDelegateSetText.SetClassName(name); }
    TPmFieldSetTextDelegate *DelegateSetText() const { return FDelegateSetText.Get(); }
    void SetDelegateSetText(const TPmFieldSetTextDelegate *delegate) { FDelegateSetText.Set(delegate); }
    void SetDelegateSetTextRef(TPmFieldSetTextDelegate *delegate) { FDelegateSetText.SetRef(delegate); }
    QString DelegateValidateClassName() const { return FDelegateValidate.ClassName(); }
    void SetDelegateValidateClassName(const QString &name) { FDelegateValidate.SetClassName(name); }
    TPmFieldNotifyDelegate *DelegateValidate() const { return FDelegateValidate.Get(); }
    void SetDelegateValidate(const TPmFieldNotifyDelegate *delegate) { FDelegateValidate.Set(delegate); }
    void SetDelegateValidateRef(TPmFieldNotifyDelegate *delegate) { FDelegateValidate.SetRef(delegate); }

    Q_INVOKABLE bool DisplayLabelStored() const { return FDisplayLabel != FName; }
    Q_INVOKABLE bool IsLookup() const { return FFieldKind == fkLookup; }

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
    Field *HookedField() const { return FField.data(); }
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

    TAlignment FAlignment = taLeftJustify;
    TFieldType FDataType = ftUnknown;
    QString FDisplayFormat;
    QString FDisplayLabel;
    int FDisplayWidth = 0;
    QString FEditFormat;
    TFieldKind FFieldKind = fkData;
    QString FLookupDataSetName;
    QString FLookupKeyFields;
    QString FLookupLocalKeyFields;
    QString FLookupResultField;
    QString FName;
    int FPrecision = 0;
    bool FReadOnly = false;
    bool FRequired = false;
    int FSize = 0;
    bool FVisible = true;

    TPmOwnedDelegate<TPmFieldDefaultValueDelegate> FDefaultValue;
    TPmOwnedDelegate<TPmFieldNotifyDelegate> FDelegateChange;
    TPmOwnedDelegate<TPmFieldGetTextDelegate> FDelegateGetText;
    TPmOwnedDelegate<TPmFieldSetTextDelegate> FDelegateSetText;
    TPmOwnedDelegate<TPmFieldNotifyDelegate> FDelegateValidate;

    // The field hooked and the handlers it had before.
    QPointer<Field> FField;
    Field::NotifyEvent FOldOnChange;
    Field::GetTextEvent FOldOnGetText;
    Field::SetTextEvent FOldOnSetText;
    Field::NotifyEvent FOldOnValidate;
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
