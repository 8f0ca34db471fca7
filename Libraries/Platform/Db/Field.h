#pragma once

#include "Db/DbTypes.h"
#include "Rtl/Variant.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class DataSet;

// One column of a dataset as its users see it: the value of the current
// record, its text forms and how it is shown. A data or internal calculated
// field reads the stored record; a calculated or lookup field holds a value
// computed for each record.
//
// The event slots are plain members so that a controller can read, save,
// replace and later restore them.
class Field : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(DbEnum::TFieldType DataType READ DataType)
    Q_PROPERTY(DbEnum::TFieldKind FieldKind READ FieldKind WRITE SetFieldKind)
    Q_PROPERTY(int Size READ Size WRITE SetSize)
    Q_PROPERTY(DbEnum::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(QString DisplayLabel READ DisplayLabel WRITE SetDisplayLabel)
    Q_PROPERTY(int DisplayWidth READ DisplayWidth WRITE SetDisplayWidth)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool Required READ Required WRITE SetRequired)
    Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE SetDisplayFormat)
    Q_PROPERTY(QString EditFormat READ EditFormat WRITE SetEditFormat)
    Q_PROPERTY(QString EditMask READ EditMask WRITE SetEditMask)
    Q_PROPERTY(QString CustomConstraint READ CustomConstraint WRITE SetCustomConstraint)
    Q_PROPERTY(QString ConstraintErrorMessage READ ConstraintErrorMessage WRITE SetConstraintErrorMessage)
    Q_PROPERTY(DbEnum::TProviderFlags ProviderFlags READ ProviderFlags WRITE SetProviderFlags)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(QString KeyFields READ KeyFields WRITE SetKeyFields)
    Q_PROPERTY(QString LookupKeyFields READ LookupKeyFields WRITE SetLookupKeyFields)
    Q_PROPERTY(QString LookupResultField READ LookupResultField WRITE SetLookupResultField)

public:
    using NotifyEvent = std::function<void(Field &)>;
    using GetTextEvent = std::function<void(Field &, QString &text, bool displayText)>;
    using SetTextEvent = std::function<void(Field &, const QString &text)>;

    // Fields are made by DataSet::CreateField (or FieldDef::CreateField); the
    // dataset is their QObject parent and keeps them in its field list.
    Field(::DataSet &dataSet, const QString &fieldName, TFieldType dataType, int size, TFieldKind kind);
    ~Field() override;

    ::DataSet *GetDataSet() const { return m_dataSet; }
    int Index() const;

    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name);
    TFieldType DataType() const { return m_dataType; }
    TFieldKind FieldKind() const { return m_kind; }
    void SetFieldKind(TFieldKind kind);
    int Size() const { return m_size; }
    void SetSize(int size);
    int Precision() const { return m_precision; }
    void SetPrecision(int precision) { m_precision = precision; }
    bool IsNumeric() const;
    bool IsDateTime() const;
    // Stored with the record (data or internal calculated).
    bool IsStored() const { return m_kind == fkData || m_kind == fkInternalCalc; }

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    QString DisplayLabel() const { return m_displayLabel.isEmpty() ? m_fieldName : m_displayLabel; }
    void SetDisplayLabel(const QString &label);
    QString DisplayName() const { return DisplayLabel(); }
    int DisplayWidth() const;
    void SetDisplayWidth(int width);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool Required() const { return m_required; }
    void SetRequired(bool required) { m_required = required; }
    QString DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString &format);
    QString EditFormat() const { return m_editFormat; }
    void SetEditFormat(const QString &format);
    QString EditMask() const { return m_editMask; }
    void SetEditMask(const QString &mask) { m_editMask = mask; }
    // A condition over the record that it must meet when posted, and the
    // message shown when it does not (the dataset's record constraints
    // check it).
    QString CustomConstraint() const { return m_customConstraint; }
    void SetCustomConstraint(const QString &condition);
    QString ConstraintErrorMessage() const { return m_constraintErrorMessage; }
    void SetConstraintErrorMessage(const QString &message) { m_constraintErrorMessage = message; }
    TProviderFlags ProviderFlags() const { return m_providerFlags; }
    void SetProviderFlags(TProviderFlags flags) { m_providerFlags = flags; }
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    // Lookup: the value of LookupResultField in LookupDataSet's record whose
    // LookupKeyFields equal this dataset's KeyFields.
    QString KeyFields() const { return m_keyFields; }
    void SetKeyFields(const QString &names) { m_keyFields = names; }
    ::DataSet *LookupDataSet() const { return m_lookupDataSet.data(); }
    void SetLookupDataSet(::DataSet *dataSet) { m_lookupDataSet = dataSet; }
    QString LookupKeyFields() const { return m_lookupKeyFields; }
    void SetLookupKeyFields(const QString &names) { m_lookupKeyFields = names; }
    QString LookupResultField() const { return m_lookupResultField; }
    void SetLookupResultField(const QString &name) { m_lookupResultField = name; }

    // The value of the record the dataset reads. While OnValidate runs it
    // is the proposed new value.
    Variant Value() const;
    // The value as the dataset stores the record, before the edit in
    // progress: Null while inserting, the value itself in other states.
    Variant OldValue() const;
    // Converts to the field's type, lets OnValidate see (and refuse) it,
    // stores it and runs OnChange.
    void SetValue(const Variant &value);
    bool IsNull() const { return Value().IsNull(); }
    void Clear() { SetValue(Variant::Null()); }

    // Typed access; Null reads as 0, "" or False.
    QString AsString() const;
    void SetAsString(const QString &text);
    int AsInteger() const;
    void SetAsInteger(int value) { SetValue(value); }
    qint64 AsLargeInt() const;
    void SetAsLargeInt(qint64 value) { SetValue(value); }
    double AsFloat() const;
    void SetAsFloat(double value) { SetValue(value); }
    ::Currency AsCurrency() const;
    void SetAsCurrency(::Currency value) { SetValue(value); }
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime value) { SetValue(value); }
    bool AsBoolean() const;
    void SetAsBoolean(bool value) { SetValue(value); }
    QByteArray AsBytes() const;
    void SetAsBytes(const QByteArray &value) { SetValue(value); }

    // The edit text and the display text, through OnGetText when set.
    QString Text() const;
    QString DisplayText() const;
    // Takes a text as the user typed it, through OnSetText when set.
    void SetText(const QString &text);
    // Asks the control that shows the field (through the dataset's data
    // sources) to take the focus.
    void FocusControl();
    // The field's own conversions, which handlers may call.
    QString TextDefault(bool displayText) const;
    void SetTextDefault(const QString &text);

    // The value converted to what the field stores; raises DatabaseError
    // with the Polish message for a value the field cannot hold.
    Variant Convert(const Variant &value) const;

    NotifyEvent OnChange;
    NotifyEvent OnValidate;
    GetTextEvent OnGetText;
    SetTextEvent OnSetText;

private:
    friend class DataSet;

    void copyProperties(const Field &source);
    QString textOf(bool displayText) const;
    Variant convertText(const QString &text) const;
    Variant checkedInteger(qint64 value) const;
    Variant checkedString(const QString &text) const;
    void checkStored(const Variant &value) const;

    ::DataSet *m_dataSet;
    QString m_fieldName;
    TFieldType m_dataType;
    TFieldKind m_kind;
    int m_size;
    int m_precision = 0;
    TAlignment m_alignment;
    QString m_displayLabel;
    int m_displayWidth = 0;
    bool m_visible = true;
    bool m_readOnly = false;
    bool m_required = false;
    QString m_displayFormat;
    QString m_editFormat;
    QString m_editMask;
    QString m_customConstraint;
    QString m_constraintErrorMessage;
    TProviderFlags m_providerFlags = TProviderFlags(pfInUpdate) | pfInWhere;
    int m_tag = 0;
    QString m_keyFields;
    QPointer<::DataSet> m_lookupDataSet;
    QString m_lookupKeyFields;
    QString m_lookupResultField;

    // Where the dataset keeps the value: a stored column or a slot of the
    // calculated values; -1 while the dataset is closed.
    int m_slot = -1;
    bool m_validating = false;
    Variant m_proposed;
};
