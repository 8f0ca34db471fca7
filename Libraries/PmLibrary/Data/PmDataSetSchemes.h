#pragma once

#include "Core/PmClasses.h"
#include "Data/PmDaneKryteriow.h"
#include "Rtl/PublishedProperties.h"

#include <QPointer>

class DataSet;

// What a scheme does to its dataset: give the fields their display
// settings when it opens, put default values into new records.
namespace PmSchemeEnum {
Q_NAMESPACE
enum TPmDataSetMetaOption { dmoSetFieldProperties = 1, dmoSetDefaultValues = 2 };
Q_DECLARE_FLAGS(TPmDataSetMetaOptions, TPmDataSetMetaOption)
Q_FLAG_NS(TPmDataSetMetaOptions)
} // namespace PmSchemeEnum
Q_DECLARE_OPERATORS_FOR_FLAGS(PmSchemeEnum::TPmDataSetMetaOptions)

using namespace PmSchemeEnum;

// A dataset (or its scheme) that names the criteria describing its fields.
class IPmSchemeDataset : public virtual IInterface
{
public:
    virtual TPmDaneKryteriow *GetFieldScheme() = 0;
};
Q_DECLARE_INTERFACE(IPmSchemeDataset, "{4715AEB3-7C77-43B4-99AE-594FAAE20A7C}")

// How a dataset's fields are described and what happens to them when the
// dataset opens and when it gets a new record.
class TPmCustomDataSetScheme : public TPmOwnedInterfacedPersistent, public IPmSchemeDataset
{
    Q_OBJECT
    Q_INTERFACES(IPmSchemeDataset)
    Q_PROPERTY(PmSchemeEnum::TPmDataSetMetaOptions Options READ Options WRITE SetOptions)
    PM_DEFAULT(Options, "dmoSetFieldProperties|dmoSetDefaultValues")

public:
    Q_INVOKABLE explicit TPmCustomDataSetScheme(QObject *owner = nullptr);

    TPmDataSetMetaOptions Options() const { return m_options; }
    void SetOptions(TPmDataSetMetaOptions value) { m_options = value; }
    ::DataSet *GetDataSet() const { return m_dataSet; }
    virtual void SetDataSet(::DataSet *value) { m_dataSet = value; }

    TPmDaneKryteriow *GetFieldScheme() override { return FieldScheme(); }
    virtual TPmDaneKryteriow *FieldScheme() const { return nullptr; }
    // Run by the dataset before its own after-open and new-record steps.
    virtual void AfterOpen() {}
    virtual void NewRecord() {}
    virtual void Notification(QObject *component, TOperation operation) {}

private:
    TPmDataSetMetaOptions m_options = TPmDataSetMetaOptions(dmoSetFieldProperties) | dmoSetDefaultValues;
    ::DataSet *m_dataSet = nullptr;
};

// A scheme whose fields are described by a criteria component.
class TPmDataSetSchemeCriteria : public TPmCustomDataSetScheme
{
    Q_OBJECT
    Q_PROPERTY(TPmDaneKryteriow *FieldScheme READ FieldScheme WRITE SetFieldScheme)

public:
    Q_INVOKABLE explicit TPmDataSetSchemeCriteria(QObject *owner = nullptr);
    ~TPmDataSetSchemeCriteria() override;

    TPmDaneKryteriow *FieldScheme() const override { return m_fieldScheme; }
    // The scheme forgets the criteria component when it is freed.
    void SetFieldScheme(TPmDaneKryteriow *value);

    // With dmoSetFieldProperties: the criteria's captions, formats and text
    // handlers go to the fields.
    void AfterOpen() override;
    // With dmoSetDefaultValues: the criteria's default values go into the record.
    void NewRecord() override;
    void Notification(QObject *component, TOperation operation) override;

private:
    QPointer<TPmDaneKryteriow> m_fieldScheme;
    QMetaObject::Connection m_fieldSchemeWatch;
};
