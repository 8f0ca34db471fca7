#pragma once

#include "Rtl/Currency.h"
#include "Rtl/DateTime.h"
#include "Rtl/Exceptions.h"
#include "Rtl/Variant.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class IniFile;
class QObject;

PM_DECLARE_EXCEPTION(ETypeNotSupported, Exception);

enum TPmPropertyKind { pkString, pkWideString, pkDate, pkFloat, pkInteger, pkBoolean, pkCurrency };

// One named, typed value that reads and writes as currency, date-time,
// float, integer, variant or text where its kind allows (else
// ETypeNotSupported), knows whether it is empty ("clear") and whether it
// changed, and refuses writes while read-only.
//
// Every setter: a clearing value (0 currency or date-time, Null, empty
// text) clears instead; then the read-only check; Changed goes up when the
// value differs from the current one read the same way, or the property
// was clear (it only comes down with ClearChanged); the value is stored;
// while Changed is up, IsClear drops and OnChangeAfter fires.
class TPmProperty
{
public:
    using TPmPropertyChangeAfter = std::function<void(TPmProperty &property)>;
    using TPmPropertyGetText = std::function<void(TPmProperty &property, QString &text)>;

    virtual ~TPmProperty();
    TPmProperty(const TPmProperty &) = delete;
    TPmProperty &operator=(const TPmProperty &) = delete;

    virtual QString ClassName() const = 0;
    TPmPropertyKind Kind() const { return m_kind; }

    const QString &Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    // The given field name, else the name with blanks replaced by "_".
    QString FieldName() const;
    void SetFieldName(const QString &fieldName) { m_fieldName = fieldName; }
    bool HasFieldName() const;
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool IsCheckReadOnly() const { return m_checkReadOnly; }
    void SetCheckReadOnly(bool check) { m_checkReadOnly = check; }
    bool IsClear() const { return m_isClear; }
    bool Changed() const { return m_changed; }
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    // An object that travels with the value; freed with the property while DataObjectFree is set.
    QObject *DataObject() const { return m_dataObject; }
    void SetDataObject(QObject *object) { m_dataObject = object; }
    bool DataObjectFree() const { return m_dataObjectFree; }
    void SetDataObjectFree(bool free) { m_dataObjectFree = free; }
    void SetOnChangeAfter(TPmPropertyChangeAfter handler) { m_onChangeAfter = std::move(handler); }
    void SetOnGetText(TPmPropertyGetText handler) { m_onGetText = std::move(handler); }

    // The stored value: 0 or False when clear.
    Currency AsCurrency() const { return ReadCurrency(); }
    TDateTime AsDateTime() const { return ReadDateTime(); }
    double AsFloat() const { return ReadFloat(); }
    int AsInteger() const { return ReadInteger(); }
    // Null, respectively empty, when clear.
    Variant AsOleVariant() const;
    QString AsString() const;
    QString AsWideString() const;
    // AsString, as OnGetText may replace it.
    QString Text();

    void SetAsCurrency(Currency value);
    void SetAsDateTime(TDateTime value);
    void SetAsFloat(double value);
    void SetAsInteger(int value);
    void SetAsOleVariant(const Variant &value);
    void SetAsString(const QString &value);
    void SetAsWideString(const QString &value);

    // Empties the value; the change event still sees IsClear False.
    void Clear();
    void ClearChanged() { m_changed = false; }

protected:
    // A new property is clear and changed.
    TPmProperty(const QString &name, TPmPropertyKind kind);

    virtual void DoChanged();
    // Raises when the property is read-only and the check is on.
    virtual void CheckReadOnly() const;
    virtual void DoChangeAfter();

    // The kind's conversions; those not overridden raise ETypeNotSupported.
    virtual Currency ReadCurrency() const;
    virtual TDateTime ReadDateTime() const;
    virtual double ReadFloat() const;
    virtual int ReadInteger() const;
    virtual Variant ReadVariant() const;
    virtual QString ReadString() const;
    virtual QString ReadWideString() const;
    virtual void StoreCurrency(Currency value);
    virtual void StoreDateTime(TDateTime value);
    virtual void StoreFloat(double value);
    virtual void StoreInteger(int value);
    virtual void StoreVariant(const Variant &value);
    virtual void StoreString(const QString &value);
    virtual void StoreWideString(const QString &value);
    virtual void ClearValue() = 0;

    [[noreturn]] void RaiseNotSupported(const QString &typeName) const;

private:
    // The setters' common steps around one read and one store of the kind.
    template <class T, class Read, class Store>
    void SetValue(const T &value, bool clearing, Read read, Store store);

    QString m_name;
    QString m_fieldName;
    TPmPropertyKind m_kind;
    bool m_readOnly = false;
    bool m_checkReadOnly = true;
    bool m_isClear = true;
    bool m_changed = true;
    int m_tag = 0;
    QObject *m_dataObject = nullptr;
    bool m_dataObjectFree = true;
    TPmPropertyChangeAfter m_onChangeAfter;
    TPmPropertyGetText m_onGetText;
};

class TPmPropertyString : public TPmProperty
{
public:
    explicit TPmPropertyString(const QString &name) : TPmProperty(name, pkString) {}
    QString ClassName() const override { return QStringLiteral("TPmPropertyString"); }

protected:
    Variant ReadVariant() const override { return Variant(m_value); }
    QString ReadString() const override { return m_value; }
    void StoreVariant(const Variant &value) override { m_value = VarToStr(value); }
    void StoreString(const QString &value) override { m_value = value; }
    void ClearValue() override { m_value.clear(); }

private:
    QString m_value;
};

class TPmPropertyWideString : public TPmProperty
{
public:
    explicit TPmPropertyWideString(const QString &name) : TPmProperty(name, pkWideString) {}
    QString ClassName() const override { return QStringLiteral("TPmPropertyWideString"); }

protected:
    Variant ReadVariant() const override { return Variant(m_value); }
    QString ReadString() const override { return m_value; }
    QString ReadWideString() const override { return m_value; }
    void StoreVariant(const Variant &value) override { m_value = VarToStr(value); }
    void StoreString(const QString &value) override { m_value = value; }
    void StoreWideString(const QString &value) override { m_value = value; }
    void ClearValue() override { m_value.clear(); }

private:
    QString m_value;
};

class TPmPropertyDateTime : public TPmProperty
{
public:
    explicit TPmPropertyDateTime(const QString &name) : TPmProperty(name, pkDate) {}
    QString ClassName() const override { return QStringLiteral("TPmPropertyDateTime"); }

protected:
    TDateTime ReadDateTime() const override { return m_value; }
    Variant ReadVariant() const override { return Variant(m_value); }
    // The date part alone.
    QString ReadString() const override;
    void StoreDateTime(TDateTime value) override { m_value = value; }
    void StoreVariant(const Variant &value) override { m_value = value.ToDateTime(); }
    void StoreString(const QString &value) override;
    void ClearValue() override { m_value = TDateTime(); }

private:
    TDateTime m_value;
};

class TPmPropertyFloat : public TPmProperty
{
public:
    explicit TPmPropertyFloat(const QString &name) : TPmProperty(name, pkFloat) {}
    QString ClassName() const override { return QStringLiteral("TPmPropertyFloat"); }

protected:
    double ReadFloat() const override { return m_value; }
    Currency ReadCurrency() const override { return Currency::FromDouble(m_value); }
    Variant ReadVariant() const override { return Variant(m_value); }
    QString ReadString() const override;
    void StoreFloat(double value) override { m_value = value; }
    void StoreCurrency(Currency value) override { m_value = value.ToDouble(); }
    void StoreVariant(const Variant &value) override { m_value = value.ToDouble(); }
    void StoreString(const QString &value) override;
    void ClearValue() override { m_value = 0; }

private:
    double m_value = 0;
};

class TPmPropertyInteger : public TPmProperty
{
public:
    explicit TPmPropertyInteger(const QString &name) : TPmProperty(name, pkInteger) {}
    QString ClassName() const override { return QStringLiteral("TPmPropertyInteger"); }

protected:
    int ReadInteger() const override { return m_value; }
    double ReadFloat() const override { return m_value; }
    Variant ReadVariant() const override { return Variant(m_value); }
    QString ReadString() const override { return QString::number(m_value); }
    void StoreInteger(int value) override { m_value = value; }
    // Truncated toward zero.
    void StoreFloat(double value) override;
    void StoreVariant(const Variant &value) override { m_value = value.ToInt(); }
    void StoreString(const QString &value) override;
    void ClearValue() override { m_value = 0; }

private:
    int m_value = 0;
};

class TPmPropertyBoolean : public TPmProperty
{
public:
    explicit TPmPropertyBoolean(const QString &name) : TPmProperty(name, pkBoolean) {}
    QString ClassName() const override { return QStringLiteral("TPmPropertyBoolean"); }

protected:
    int ReadInteger() const override { return m_value && !IsClear() ? 1 : 0; }
    Variant ReadVariant() const override { return Variant(m_value); }
    // "Tak" or "Nie".
    QString ReadString() const override;
    // True when above 0.
    void StoreInteger(int value) override { m_value = value > 0; }
    void StoreVariant(const Variant &value) override { m_value = value.ToBool(); }
    // Any of the Boolean words, in any case.
    void StoreString(const QString &value) override;
    void ClearValue() override { m_value = false; }

private:
    bool m_value = false;
};

class TPmPropertyCurrency : public TPmProperty
{
public:
    explicit TPmPropertyCurrency(const QString &name) : TPmProperty(name, pkCurrency) {}
    QString ClassName() const override { return QStringLiteral("TPmPropertyCurrency"); }

    // The number format of the value's text; empty: the plain number.
    const QString &StringFormat() const { return m_stringFormat; }
    void SetStringFormat(const QString &format) { m_stringFormat = format; }

protected:
    Currency ReadCurrency() const override { return m_value; }
    double ReadFloat() const override { return m_value.ToDouble(); }
    Variant ReadVariant() const override { return Variant(m_value); }
    QString ReadString() const override;
    void StoreCurrency(Currency value) override { m_value = value; }
    // Rounded to the nearest 1/10000.
    void StoreFloat(double value) override { m_value = Currency::FromDouble(value); }
    void StoreVariant(const Variant &value) override { m_value = value.ToCurrency(); }
    void ClearValue() override { m_value = Currency(); }

private:
    Currency m_value;
    QString m_stringFormat;
};

// A list of properties that owns them. Descendants add their properties in
// their own constructor (the base constructor cannot reach an override);
// to give a read-only property its first value there, switch the read-only
// check off around it.
class TPmProperties
{
public:
    TPmProperties() = default;
    virtual ~TPmProperties();
    TPmProperties(const TPmProperties &) = delete;
    TPmProperties &operator=(const TPmProperties &) = delete;

    int Count() const { return int(m_items.size()); }
    // A new clear property of that kind with the bag's read-only check;
    // returns its index.
    int Add(const QString &name, const QString &fieldName, bool readOnly, TPmPropertyKind kind);
    // The last property of that name (or field name) ignoring case, -1 when none.
    int IndexOf(const QString &name, bool byFieldName = false) const;
    bool HasValue(const QString &name, bool byFieldName = false) const { return IndexOf(name, byFieldName) >= 0; }
    // Raises EListError outside 0..Count-1.
    TPmProperty &Items(int index) const;
    void SetItems(int index, std::unique_ptr<TPmProperty> property);
    // Raise Exception when no property has that name.
    TPmProperty &Values(const QString &name) const;
    void SetValues(const QString &name, std::unique_ptr<TPmProperty> property);

    // The same properties (names, field names, read-only flags, kinds) with
    // the source's values, copied as variants through the setters.
    void Assign(const TPmProperties &source);

    virtual bool Changed() const;
    virtual void ClearChanged();
    virtual void ClearValues();
    virtual bool IsClear() const;

    bool IsCheckReadOnly() const { return m_checkReadOnly; }
    // Stored and copied into every property.
    void SetCheckReadOnly(bool check);

    // Each property under its field name in the section, last to first;
    // loading goes through the setters. A missing file or a blank section raises.
    void LoadFromIniFile(const IniFile *ini, const QString &section);
    void SaveToIniFile(IniFile *ini, const QString &section) const;

private:
    int checkedIndex(const QString &name) const;

    std::vector<std::unique_ptr<TPmProperty>> m_items;
    bool m_checkReadOnly = true;
};
