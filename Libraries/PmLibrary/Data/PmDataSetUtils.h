#pragma once

#include "Core/PmClasses.h"
#include "Core/PmMacrosUtils.h"
#include "Core/PmProcesses.h"
#include "Data/PmDBUtils.h"
#include "Db/DataSource.h"
#include "Rtl/Lists.h"
#include "Rtl/PublishedProperties.h"
#include "Rtl/Variant.h"

#include <QPointer>
#include <QString>

#include <memory>

// ---------------------------------------------------------------- process data

// The dataset a dataset function works on.
class IPmProcessDataDataSet : public virtual IInterface
{
public:
    virtual DataSet *GetDataSet() = 0;
    virtual void SetDataSet(DataSet *dataSet) = 0;
};
Q_DECLARE_INTERFACE(IPmProcessDataDataSet, "{58DDF79B-EBCE-45D3-9391-B30B67D5D907}")

// The dataset values are taken from.
class IPmProcessDataSourceDataSet : public virtual IPmProcessDataDataSet
{
};
Q_DECLARE_INTERFACE(IPmProcessDataSourceDataSet, "{55B19BF8-2B42-425C-9803-9D7ECA82C72A}")

// The dataset values are written to.
class IPmProcessDataDestDataSet : public virtual IPmProcessDataDataSet
{
};
Q_DECLARE_INTERFACE(IPmProcessDataDestDataSet, "{09ECC453-F939-425F-9675-73518782FA50}")

// The dataset a function works on and the grid's selection in it.
class IPmProcessDataDataSetRowsList : public virtual IPmProcessDataDataSet
{
public:
    virtual IntfPtr<IPmBookmarkList> GetBookmarkList() = 0;
    virtual void SetBookmarkList(const IntfPtr<IPmBookmarkList> &list) = 0;
};
Q_DECLARE_INTERFACE(IPmProcessDataDataSetRowsList, "{C59D8704-A218-4599-91FA-5EF37A28974B}")

// The common part of the holders. Each holder answers only its own
// interface, so that a function tells the working, source and destination
// datasets apart.
template <class Intf>
class TPmProcessDataDataSetHolder : public TInterfacedObject, public Intf
{
public:
    DataSet *GetDataSet() override { return m_dataSet.data(); }
    void SetDataSet(DataSet *dataSet) override { m_dataSet = dataSet; }

private:
    QPointer<DataSet> m_dataSet;
};

class TPmProcessDataDataSet : public TPmProcessDataDataSetHolder<IPmProcessDataDataSet>
{
    Q_OBJECT
    Q_INTERFACES(IPmProcessDataDataSet)
};

class TPmProcessDataSourceDataSet : public TPmProcessDataDataSetHolder<IPmProcessDataSourceDataSet>
{
    Q_OBJECT
    Q_INTERFACES(IPmProcessDataSourceDataSet)
};

class TPmProcessDataDestDataSet : public TPmProcessDataDataSetHolder<IPmProcessDataDestDataSet>
{
    Q_OBJECT
    Q_INTERFACES(IPmProcessDataDestDataSet)
};

class TPmProcessDataDataSetRowsList : public TPmProcessDataDataSetHolder<IPmProcessDataDataSetRowsList>
{
    Q_OBJECT
    Q_INTERFACES(IPmProcessDataDataSetRowsList)

public:
    IntfPtr<IPmBookmarkList> GetBookmarkList() override { return m_list; }
    void SetBookmarkList(const IntfPtr<IPmBookmarkList> &list) override { m_list = list; }

private:
    IntfPtr<IPmBookmarkList> m_list;
};

// ---------------------------------------------------------------- function bases

// An operation on the records of a dataset that it learns from its process
// data: asked whether it is available, then executed.
class TPmCustomDataSetFunction : public TPmPersistentProcess
{
    Q_OBJECT

public:
    explicit TPmCustomDataSetFunction(QObject *owner = nullptr) : TPmPersistentProcess(owner) {}

    // Reads the process data, then: a dataset is known, and the function's
    // own conditions hold.
    bool Available() override;
    // Reads the process data, reports success to a result holder among it,
    // then does the work.
    void Execute() override;
    // Fills what the function knows into its process data, then adds that.
    void PrepareProcessData(const IntfPtr<IInterfaceList> &list) override;
    void PrepareProcessData(const IntfPtr<IPmInterfaceContainer> &container) override;

    DataSet *GetDataSet() const { return m_dataSet.data(); }
    virtual void SetDataSet(DataSet *dataSet) { m_dataSet = dataSet; }

protected:
    // A holder of the working dataset.
    IntfPtr<IInterface> CreateCustomData() override;
    virtual void CheckAvailable(bool &available) {}
    virtual void DoExecute() = 0;
    // Takes what one process data object holds.
    virtual void TakeProcessData(const IntfPtr<IInterface> &data);
    // Takes every object of the custom data, in order.
    virtual void PrepareCustomData();
    // Gives the process data what the function's options name.
    virtual void FillProcessData() {}

    bool DataSetHasRecords() const;

    QPointer<DataSet> m_dataSet;
};

// A function over the rows of a grid's selection.
class TPmCustomDataSetRowsFunction : public TPmCustomDataSetFunction
{
    Q_OBJECT

public:
    explicit TPmCustomDataSetRowsFunction(QObject *owner = nullptr) : TPmCustomDataSetFunction(owner) {}

protected:
    // A holder of the working dataset and the selection.
    IntfPtr<IInterface> CreateCustomData() override;
    void TakeProcessData(const IntfPtr<IInterface> &data) override;
    // The rows holder and a further holder, as one container.
    IntfPtr<IInterface> CreateRowsDataWith(const IntfPtr<IInterface> &holder);
    // The selected rows as they are now.
    QList<TBookmark> SelectedRows() const;
    // Every record without a selection list, else the selected rows; an
    // empty selection means the current record when useCurrentRecord is set.
    IntfPtr<IPmDataSetEnumeratorFactory> Rows(bool useCurrentRecord) const;
    bool HasSelection() const { return m_dataList && m_dataList->GetCount() > 0; }

    IntfPtr<IPmBookmarkList> m_dataList;
};

// A rows function that writes into a destination dataset: its own from the
// process data, else the one its options name.
class TPmCustomDataSetDestFunction : public TPmCustomDataSetRowsFunction
{
    Q_OBJECT

public:
    explicit TPmCustomDataSetDestFunction(QObject *owner = nullptr) : TPmCustomDataSetRowsFunction(owner) {}

protected:
    // The rows holder and a destination holder.
    IntfPtr<IInterface> CreateCustomData() override;
    void TakeProcessData(const IntfPtr<IInterface> &data) override;
    // Gives the destination holders the dataset the options name, if any.
    void FillProcessData() override;
    virtual DataSet *OptionsDestDataSet() const = 0;
    DataSet *DestDataSet() const;
    bool DestActive() const;

private:
    // Gives the destination holders of the custom data the dataset.
    void SetDestHolders(DataSet *dataSet);

    QPointer<DataSet> m_destDataSet;
};

// Base of the option objects of the functions; a dataset or data source
// they refer to is forgotten when it is freed.
class TPmCustomDataSetFunctionOptions : public TPmOwnedInterfacedPersistent
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmCustomDataSetFunctionOptions(QObject *owner = nullptr)
        : TPmOwnedInterfacedPersistent(owner)
    {
    }
};

// ---------------------------------------------------------------- group

class TPmDataSetFunctionItem : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    PM_DEFAULT(Active, "true")
    Q_PROPERTY(QString Description READ Description WRITE SetDescription)
    Q_PROPERTY(TPmProcessSelector *ItemFunction READ ItemFunction WRITE SetItemFunction)
    PM_STORED(ItemFunction, ItemFunctionStored)

public:
    Q_INVOKABLE explicit TPmDataSetFunctionItem(QObject *collection = nullptr);
    ~TPmDataSetFunctionItem() override;

    bool Active() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    QString Description() const { return m_description; }
    void SetDescription(const QString &description) { m_description = description; }
    TPmProcessSelector *ItemFunction() const { return m_itemFunction.get(); }
    // Copies the selector.
    void SetItemFunction(TPmProcessSelector *selector) { m_itemFunction->Assign(selector); }
    Q_INVOKABLE bool ItemFunctionStored() const { return m_itemFunction->Operation() != nullptr; }

    QString DisplayName() const override { return m_description; }

protected:
    void AssignTo(TPersistent *dest) const override;

private:
    bool m_active = true;
    QString m_description;
    std::unique_ptr<TPmProcessSelector> m_itemFunction;
};

class TPmDataSetFunctionItems : public TPmCollectionGeneric<TPmDataSetFunctionItem>
{
    Q_OBJECT

public:
    explicit TPmDataSetFunctionItems(QObject *owner) : TPmCollectionGeneric<TPmDataSetFunctionItem>(owner) {}
};

// Runs its functions in order.
class TPmDataSetFunctionGroup : public TPmCustomDataSetFunction
{
    Q_OBJECT
    Q_PROPERTY(TPmDataSetFunctionItems *GroupFunction READ GroupFunction WRITE SetGroupFunction)

public:
    Q_INVOKABLE explicit TPmDataSetFunctionGroup(QObject *owner = nullptr);
    ~TPmDataSetFunctionGroup() override;

    TPmDataSetFunctionItems *GroupFunction() const { return m_items.get(); }
    void SetGroupFunction(TPmDataSetFunctionItems *items) { m_items->Assign(items); }

    // Every item is available (an inactive one counts as available); an
    // empty group is not.
    bool Available() override;
    // Those of every item's process.
    void PrepareProcessData(const IntfPtr<IInterfaceList> &list) override;
    void PrepareProcessData(const IntfPtr<IPmInterfaceContainer> &container) override;

protected:
    IntfPtr<IInterface> CreateCustomData() override { return nullptr; }
    // Stops after an item whose process reports a false result.
    void DoExecute() override;

private:
    // Runs the work for the process of every item that has one.
    template <class Work>
    void ForEachItemProcess(Work &&work) const;

    std::unique_ptr<TPmDataSetFunctionItems> m_items;
};

// ---------------------------------------------------------------- move by

class TPmRecordsMoveByOptions : public TPmCustomDataSetFunctionOptions
{
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(bool MoveUp READ MoveUp WRITE SetMoveUp)

public:
    Q_INVOKABLE explicit TPmRecordsMoveByOptions(QObject *owner = nullptr) : TPmCustomDataSetFunctionOptions(owner) {}

    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name) { m_fieldName = name; }
    bool MoveUp() const { return m_moveUp; }
    void SetMoveUp(bool value) { m_moveUp = value; }

private:
    QString m_fieldName;
    bool m_moveUp = false;
};

// Moves the current record, or the selected block, one place up or down by
// swapping the values of an order field with the neighbour.
class TPmDataSetFunctionMoveBy : public TPmCustomDataSetRowsFunction
{
    Q_OBJECT
    Q_PROPERTY(TPmRecordsMoveByOptions *Options READ Options WRITE SetOptions)

public:
    Q_INVOKABLE explicit TPmDataSetFunctionMoveBy(QObject *owner = nullptr);
    ~TPmDataSetFunctionMoveBy() override;

    TPmRecordsMoveByOptions *Options() const { return m_options.get(); }
    void SetOptions(TPmRecordsMoveByOptions *options) { m_options->Assign(options); }

protected:
    // Whether the block has a neighbour on that side; the cursor stays put.
    void CheckAvailable(bool &available) override;
    void DoExecute() override;

private:
    // The edge row of the block on the side it moves to.
    TBookmark LeadingRow() const;
    void SwapAlongSelection(const QList<TBookmark> &selected, Field *orderField, Variant value);

    std::unique_ptr<TPmRecordsMoveByOptions> m_options;
};

// ---------------------------------------------------------------- selection

class TPmDataSetFunctionSelectAll : public TPmCustomDataSetRowsFunction
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmDataSetFunctionSelectAll(QObject *owner = nullptr) : TPmCustomDataSetRowsFunction(owner) {}

protected:
    void CheckAvailable(bool &available) override;
    void DoExecute() override;
};

class TPmDataSetFunctionUnSelectAll : public TPmDataSetFunctionSelectAll
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmDataSetFunctionUnSelectAll(QObject *owner = nullptr) : TPmDataSetFunctionSelectAll(owner) {}

protected:
    void DoExecute() override;
};

class TPmDataSetFunctionInverSelect : public TPmDataSetFunctionSelectAll
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmDataSetFunctionInverSelect(QObject *owner = nullptr) : TPmDataSetFunctionSelectAll(owner) {}

protected:
    void DoExecute() override;
};

// ---------------------------------------------------------------- save state

class TPmDataSetSaveStateOptions : public TPmCustomDataSetFunctionOptions
{
    Q_OBJECT
    Q_PROPERTY(bool DisableControls READ DisableControls WRITE SetDisableControls)
    PM_DEFAULT(DisableControls, "true")
    Q_PROPERTY(bool RecordPosUpdate READ RecordPosUpdate WRITE SetRecordPosUpdate)
    PM_DEFAULT(RecordPosUpdate, "true")
    Q_PROPERTY(bool SaveCurrRec READ SaveCurrRec WRITE SetSaveCurrRec)
    PM_DEFAULT(SaveCurrRec, "true")

public:
    Q_INVOKABLE explicit TPmDataSetSaveStateOptions(QObject *owner = nullptr) : TPmCustomDataSetFunctionOptions(owner) {}

    bool DisableControls() const { return m_disableControls; }
    void SetDisableControls(bool value) { m_disableControls = value; }
    bool RecordPosUpdate() const { return m_recordPosUpdate; }
    void SetRecordPosUpdate(bool value) { m_recordPosUpdate = value; }
    bool SaveCurrRec() const { return m_saveCurrRec; }
    void SetSaveCurrRec(bool value) { m_saveCurrRec = value; }

private:
    bool m_disableControls = true;
    bool m_recordPosUpdate = true;
    bool m_saveCurrRec = true;
};

// Runs an inner function with the controls disabled, the grid told that
// positions change, and the dataset put back on its record afterwards. The
// caller fills the inner function's process data; this reads the same.
class TPmDataSetFunctionSaveState : public TPmCustomDataSetFunction
{
    Q_OBJECT
    Q_PROPERTY(TPmDataSetSaveStateOptions *Options READ Options WRITE SetOptions)
    Q_PROPERTY(TPmProcessSelector *InnerFunction READ InnerFunction WRITE SetInnerFunction)

public:
    Q_INVOKABLE explicit TPmDataSetFunctionSaveState(QObject *owner = nullptr);
    ~TPmDataSetFunctionSaveState() override;

    TPmDataSetSaveStateOptions *Options() const { return m_options.get(); }
    void SetOptions(TPmDataSetSaveStateOptions *options) { m_options->Assign(options); }
    TPmProcessSelector *InnerFunction() const { return m_innerFunction.get(); }
    void SetInnerFunction(TPmProcessSelector *selector) { m_innerFunction->Assign(selector); }

    // Those of the inner function.
    IntfPtr<IInterface> GetCustomData() override;
    void PrepareProcessData(const IntfPtr<IInterfaceList> &list) override;
    void PrepareProcessData(const IntfPtr<IPmInterfaceContainer> &container) override;
    bool Available() override;

protected:
    IntfPtr<IInterface> CreateCustomData() override { return nullptr; }
    void DoExecute() override;

private:
    std::unique_ptr<TPmDataSetSaveStateOptions> m_options;
    std::unique_ptr<TPmProcessSelector> m_innerFunction;
};

// ---------------------------------------------------------------- set values

class TPmDataSetSetValuesItem : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString DestFieldName READ DestFieldName WRITE SetDestFieldName)
    Q_PROPERTY(QString SourceFieldName READ SourceFieldName WRITE SetSourceFieldName)
    Q_PROPERTY(bool UseValue READ UseValue WRITE SetUseValue)
    PM_DEFAULT(UseValue, "false")
    Q_PROPERTY(Variant Value READ Value WRITE SetValue)

public:
    Q_INVOKABLE explicit TPmDataSetSetValuesItem(QObject *collection = nullptr) : TCollectionItem(collection) {}

    QString DestFieldName() const { return m_destFieldName; }
    void SetDestFieldName(const QString &name) { m_destFieldName = name; }
    QString SourceFieldName() const { return m_sourceFieldName; }
    void SetSourceFieldName(const QString &name) { m_sourceFieldName = name; }
    bool UseValue() const { return m_useValue; }
    void SetUseValue(bool value) { m_useValue = value; }
    Variant Value() const { return m_value; }
    void SetValue(const Variant &value) { m_value = value; }

    QString DisplayName() const override { return m_sourceFieldName; }

protected:
    void AssignTo(TPersistent *dest) const override;

private:
    QString m_destFieldName;
    QString m_sourceFieldName;
    bool m_useValue = false;
    Variant m_value;
};

class TPmDataSetSetValuesItems : public TPmCollectionGeneric<TPmDataSetSetValuesItem>
{
    Q_OBJECT

public:
    explicit TPmDataSetSetValuesItems(QObject *owner) : TPmCollectionGeneric<TPmDataSetSetValuesItem>(owner) {}
};

class TPmDataSetSetValueOptions : public TPmCustomDataSetFunctionOptions
{
    Q_OBJECT
    Q_PROPERTY(bool CurrentIfNoneSelected READ CurrentIfNoneSelected WRITE SetCurrentIfNoneSelected)
    PM_DEFAULT(CurrentIfNoneSelected, "true")
    Q_PROPERTY(::DataSource *DataSource READ GetDataSource WRITE SetDataSource)
    Q_PROPERTY(TPmDataSetSetValuesItems *Values READ Values WRITE SetValues)

public:
    Q_INVOKABLE explicit TPmDataSetSetValueOptions(QObject *owner = nullptr);
    ~TPmDataSetSetValueOptions() override;

    bool CurrentIfNoneSelected() const { return m_currentIfNoneSelected; }
    void SetCurrentIfNoneSelected(bool value) { m_currentIfNoneSelected = value; }
    ::DataSource *GetDataSource() const { return m_dataSource.data(); }
    void SetDataSource(::DataSource *source) { m_dataSource = source; }
    TPmDataSetSetValuesItems *Values() const { return m_values.get(); }
    void SetValues(TPmDataSetSetValuesItems *values) { m_values->Assign(values); }

private:
    bool m_currentIfNoneSelected = true;
    QPointer<::DataSource> m_dataSource;
    std::unique_ptr<TPmDataSetSetValuesItems> m_values;
};

// Sets fields of the selected records, to fixed values or to the values of a
// source record.
class TPmDataSetFunctionSetValues : public TPmCustomDataSetRowsFunction
{
    Q_OBJECT
    Q_PROPERTY(TPmDataSetSetValueOptions *Options READ Options WRITE SetOptions)

public:
    Q_INVOKABLE explicit TPmDataSetFunctionSetValues(QObject *owner = nullptr);
    ~TPmDataSetFunctionSetValues() override;

    TPmDataSetSetValueOptions *Options() const { return m_options.get(); }
    void SetOptions(TPmDataSetSetValueOptions *options) { m_options->Assign(options); }

protected:
    // The rows holder and a source holder.
    IntfPtr<IInterface> CreateCustomData() override;
    void TakeProcessData(const IntfPtr<IInterface> &data) override;
    void CheckAvailable(bool &available) override;
    void DoExecute() override;

private:
    // The source from the process data, else the option's data source's.
    DataSet *SourceDataSet() const;
    void SetRowValues(DataSet *source);

    std::unique_ptr<TPmDataSetSetValueOptions> m_options;
    QPointer<DataSet> m_sourceDataSet;
};

// ---------------------------------------------------------------- read values

class TPmDataSetReadValuesItem : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    PM_DEFAULT(Active, "true")
    Q_PROPERTY(QString DestFieldName READ DestFieldName WRITE SetDestFieldName)
    Q_PROPERTY(QString SourceFieldName READ SourceFieldName WRITE SetSourceFieldName)
    Q_PROPERTY(QString ValueNull READ ValueNull WRITE SetValueNull)
    PM_STORED(ValueNull, ValueNullStored)
    Q_PROPERTY(QString ValueVarious READ ValueVarious WRITE SetValueVarious)
    PM_STORED(ValueVarious, ValueVariousStored)

public:
    enum TReadValueResult { rvrInitialized, rvrSameValues, rvrVariousValues };

    Q_INVOKABLE explicit TPmDataSetReadValuesItem(QObject *collection = nullptr);

    bool Active() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    QString DestFieldName() const { return m_destFieldName; }
    void SetDestFieldName(const QString &name) { m_destFieldName = name; }
    QString SourceFieldName() const { return m_sourceFieldName; }
    void SetSourceFieldName(const QString &name) { m_sourceFieldName = name; }
    QString ValueNull() const { return m_valueNull; }
    void SetValueNull(const QString &text) { m_valueNull = text; }
    QString ValueVarious() const { return m_valueVarious; }
    void SetValueVarious(const QString &text) { m_valueVarious = text; }
    Q_INVOKABLE bool ValueNullStored() const;
    Q_INVOKABLE bool ValueVariousStored() const;

    // While reading: the first value read and how the others compared.
    Variant Value() const { return m_value; }
    TReadValueResult Result() const { return m_result; }

    // "Source=>Dest" when either name is set.
    QString DisplayName() const override;

    // The first record's value.
    void ValueInit(const DataSet *source);
    // Compares a further record's value, until the values differ.
    void ValueRead(const DataSet *source);
    // The common value, or the text for none or for various values. A
    // destination field that takes no text gets Null in place of a text.
    void ValueSet(DataSet *dest) const;

protected:
    void AssignTo(TPersistent *dest) const override;

private:
    bool m_active = true;
    QString m_destFieldName;
    QString m_sourceFieldName;
    QString m_valueNull;
    QString m_valueVarious;
    Variant m_value;
    TReadValueResult m_result = rvrInitialized;
};

class TPmDataSetReadValuesItems : public TPmCollectionGeneric<TPmDataSetReadValuesItem>
{
    Q_OBJECT

public:
    explicit TPmDataSetReadValuesItems(QObject *owner) : TPmCollectionGeneric<TPmDataSetReadValuesItem>(owner) {}

    // Each for the active items.
    void ValuesInit(const DataSet *source);
    void ValuesRead(const DataSet *source);
    void ValuesSet(DataSet *dest);
};

class TPmDataSetReadValuesOptions : public TPmCustomDataSetFunctionOptions
{
    Q_OBJECT
    Q_PROPERTY(::DataSource *DestDataSource READ DestDataSource WRITE SetDestDataSource)
    Q_PROPERTY(TPmDataSetReadValuesItems *Values READ Values WRITE SetValues)

public:
    Q_INVOKABLE explicit TPmDataSetReadValuesOptions(QObject *owner = nullptr);
    ~TPmDataSetReadValuesOptions() override;

    ::DataSource *DestDataSource() const { return m_destDataSource.data(); }
    void SetDestDataSource(::DataSource *source) { m_destDataSource = source; }
    TPmDataSetReadValuesItems *Values() const { return m_values.get(); }
    void SetValues(TPmDataSetReadValuesItems *values) { m_values->Assign(values); }

private:
    QPointer<::DataSource> m_destDataSource;
    std::unique_ptr<TPmDataSetReadValuesItems> m_values;
};

// Reads the values of the selected records into one destination record,
// marking the fields whose values differ.
class TPmDataSetFunctionReadValues : public TPmCustomDataSetDestFunction
{
    Q_OBJECT
    Q_PROPERTY(TPmDataSetReadValuesOptions *Options READ Options WRITE SetOptions)

public:
    Q_INVOKABLE explicit TPmDataSetFunctionReadValues(QObject *owner = nullptr);
    ~TPmDataSetFunctionReadValues() override;

    TPmDataSetReadValuesOptions *Options() const { return m_options.get(); }
    void SetOptions(TPmDataSetReadValuesOptions *options) { m_options->Assign(options); }

protected:
    // The destination data source's dataset.
    DataSet *OptionsDestDataSet() const override;
    void CheckAvailable(bool &available) override;
    void DoExecute() override;

private:
    void PositionOnFirstRow();

    std::unique_ptr<TPmDataSetReadValuesOptions> m_options;
};

// ---------------------------------------------------------------- delete and copy

class TPmDataSetFunctionDelete : public TPmCustomDataSetRowsFunction
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmDataSetFunctionDelete(QObject *owner = nullptr) : TPmCustomDataSetRowsFunction(owner) {}

protected:
    void CheckAvailable(bool &available) override;
    // Without a selection list every record goes.
    void DoExecute() override;
};

class TPmDataSetCopyOptions : public TPmCustomDataSetFunctionOptions
{
    Q_OBJECT

public:
    enum TCopyFieldOption { cfoCheckCanModify = 1, cfoCheckDataType = 2 };
    Q_DECLARE_FLAGS(TCopyFieldOptions, TCopyFieldOption)
    Q_FLAG(TCopyFieldOptions)

private:
    Q_PROPERTY(DataSet *DestDataSet READ DestDataSet WRITE SetDestDataSet)
    Q_PROPERTY(TStringList *Mapping READ Mapping WRITE SetMapping)
    Q_PROPERTY(TCopyFieldOptions CopyFieldParams READ CopyFieldParams WRITE SetCopyFieldParams)

public:
    Q_INVOKABLE explicit TPmDataSetCopyOptions(QObject *owner = nullptr);
    ~TPmDataSetCopyOptions() override;

    DataSet *DestDataSet() const { return m_destDataSet.data(); }
    void SetDestDataSet(DataSet *dataSet) { m_destDataSet = dataSet; }
    // "Dest=Source" lines or plain field names; copied on assignment.
    TStringList *Mapping() const { return m_mapping.get(); }
    void SetMapping(TStringList *mapping) { m_mapping->Assign(mapping); }
    // Kept and copied; the copy does not consult them.
    TCopyFieldOptions CopyFieldParams() const { return m_copyFieldParams; }
    void SetCopyFieldParams(TCopyFieldOptions params) { m_copyFieldParams = params; }

private:
    QPointer<DataSet> m_destDataSet;
    std::unique_ptr<TStringList> m_mapping;
    TCopyFieldOptions m_copyFieldParams;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TPmDataSetCopyOptions::TCopyFieldOptions)

// Appends a copy of each selected record to another dataset.
class TPmDataSetFunctionCopy : public TPmCustomDataSetDestFunction
{
    Q_OBJECT
    Q_PROPERTY(TPmDataSetCopyOptions *Options READ Options WRITE SetOptions)

public:
    Q_INVOKABLE explicit TPmDataSetFunctionCopy(QObject *owner = nullptr);
    ~TPmDataSetFunctionCopy() override;

    TPmDataSetCopyOptions *Options() const { return m_options.get(); }
    void SetOptions(TPmDataSetCopyOptions *options) { m_options->Assign(options); }

protected:
    DataSet *OptionsDestDataSet() const override { return m_options->DestDataSet(); }
    void CheckAvailable(bool &available) override;
    void DoExecute() override;

private:
    void AppendCopy(DataSet *dest);

    std::unique_ptr<TPmDataSetCopyOptions> m_options;
};

// ---------------------------------------------------------------- macros and messages

// A dataset's fields as macros: name = the field name (between separators
// when one is given), value = the field's text.
class TPmDataSetMacrosDataSourceAdapter : public TPmMacroAdapterBase
{
    Q_OBJECT

public:
    TPmDataSetMacrosDataSourceAdapter(DataSet *dataSet, const QString &macroSeparator);

    static IntfPtr<IPmMacroDataSource> DataSetToMacroDataSource(DataSet *dataSet, const QString &macroSeparator);

    int GetCount() override;
    QString GetName(int index) override;
    QString GetValue(int index) override;

private:
    QPointer<DataSet> m_dataSet;
    QString m_macroSeparator;
};

inline const QString RECORD_POS_UPDATE_BEGIN = QStringLiteral("RECORD_POS_UPDATE_BEGIN");
inline const QString RECORD_POS_UPDATE_END = QStringLiteral("RECORD_POS_UPDATE_END");

// The messages around a change of record positions, the dataset being the
// notifier: "RECORD_POS_UPDATE_BEGIN" (with an id holder as data when the id
// is not 0) and "RECORD_POS_UPDATE_END".
void DataSetRecordPosUpdateBegin(DataSet *dataSet, int id = 0);
void DataSetRecordPosUpdateEnd(DataSet *dataSet);

// Start-up and program end: the function classes by name and in the list
// of selectable processes.
void PmDataSetUtilsRegister();
void PmDataSetUtilsUnregister();
