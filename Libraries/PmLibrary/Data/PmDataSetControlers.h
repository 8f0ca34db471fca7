#pragma once

#include "Core/PmClasses.h"
#include "Data/PmDBDelegates.h"
#include "Data/PmDataSetRefresh.h"
#include "Data/PmFieldInfo.h"
#include "Db/DataSet.h"

#include <array>
#include <functional>

class TPmCustomDataSetControler;

// Keeps the program's one controller per dataset: registers a controller
// under its dataset (detaching the controller the dataset had before) and
// frees the controller when the dataset is freed.
class TPmDataSetControlerLink : public TComponent
{
    Q_OBJECT

public:
    explicit TPmDataSetControlerLink(TPmCustomDataSetControler *controler);
    ~TPmDataSetControlerLink() override;

    DataSet *GetDataSet() const { return FDataSet; }
    void SetDataSet(DataSet *dataSet);

    static TPmCustomDataSetControler *Find(const DataSet *dataSet);

protected:
    void Notification(QObject *component, TOperation operation) override;

private:
    void Unregister();

    DataSet *FDataSet = nullptr;
    TPmCustomDataSetControler *FControler;
};

// Takes over the events of one dataset while attached to it.
class TPmCustomDataSetControler : public TPmPersistent
{
    Q_OBJECT

public:
    explicit TPmCustomDataSetControler(QObject *owner = nullptr);
    ~TPmCustomDataSetControler() override;

    DataSet *GetDataSet() const { return FDataSet; }
    // Detaches from the dataset it has and attaches to the new one, which
    // then has no other controller; nothing when it is the same dataset.
    virtual void SetDataSet(DataSet *value);
    // The service that keeps the dataset current; none here.
    virtual TPmDataSetRefreshService *GetRefreshService() const { return nullptr; }
    virtual void SetRefreshService(const TPmDataSetRefreshService *) {}

protected:
    friend class TPmDataSetControlerLink;

    virtual void AttachToDataSet() = 0;
    virtual void DetachFromDataSet() = 0;
    // The dataset is being freed: it is forgotten untouched.
    void DataSetFreed() { FDataSet = nullptr; }

    DataSet *FDataSet = nullptr;
    TPmDataSetControlerLink *FLink;
};

// A decorator receives the event's current delegate (nullptr when none)
// and returns the delegate that takes its place; when it returns another
// one it takes over the current one (wrapping or freeing it).
using TPmDataSetNotifyDecorateProc = std::function<TPmDataSetNotifyDelegate *(TPmDataSetNotifyDelegate *current)>;

// For each dataset event runs a delegate and then the handler the dataset
// had; shapes the dataset's fields through field definitions.
class TPmCustomStandardDataSetControler : public TPmCustomDataSetControler
{
    Q_OBJECT

public:
    explicit TPmCustomStandardDataSetControler(QObject *owner = nullptr);
    ~TPmCustomStandardDataSetControler() override;

    // The delegate of an event, owned: the copy setter copies, the Ref one adopts.
    TPmDataSetNotifyDelegate *DataSetEventDelegate(TPmStandardDataSetEvents event) const
    {
        return FDelegates[event].Get();
    }
    void SetDataSetEventDelegate(TPmStandardDataSetEvents event, const TPmDataSetNotifyDelegate *delegate)
    {
        FDelegates[event].Set(delegate);
    }
    void SetDataSetEventDelegateRef(TPmStandardDataSetEvents event, TPmDataSetNotifyDelegate *delegate)
    {
        FDelegates[event].SetRef(delegate);
    }
    const TPmDataSetEventDelegates &DataSetEventDelegates() const { return FDelegates; }
    void SetDataSetEventDelegates(const TPmDataSetEventDelegates &delegates) { FDelegates.Assign(delegates); }

    // Adds a delegate (adopted) to an event; the event's delegates run in
    // the order they were added.
    void DataSetEventDelegateAdd(TPmDataSetNotifyDelegate *delegate, TPmStandardDataSetEvents event);
    TPmDataSetNotifyEventDelegate *DataSetEventDelegateAddEvent(TPmStandardDataSetEvents event,
                                                                const DataSet::NotifyEvent &method);
    TPmDataSetNotifyProcDelegate *DataSetEventDelegateAddProc(const TPmDataSetNotifyProc &proc,
                                                              TPmStandardDataSetEvents event);
    void DataSetEventDelegateAddDecorator(const TPmDataSetNotifyDecorateProc &decorateProc,
                                          TPmStandardDataSetEvents event);

    TPmDataSetFilterRecordDelegate *FilterRecordDelegate() const { return FFilterRecordDelegate.Get(); }
    void SetFilterRecordDelegateRef(TPmDataSetFilterRecordDelegate *delegate) { FFilterRecordDelegate.SetRef(delegate); }

    // The field definitions, created on first use.
    TPmFieldInfoCollection *FieldsInfo();
    void SetFieldsInfo(const TPmFieldInfoCollection *fieldsInfo) { FieldsInfo()->Assign(fieldsInfo); }
    bool FieldsSetEvents() const { return FFieldsSetEvents; }
    void SetFieldsSetEvents(bool value) { FFieldsSetEvents = value; }
    bool FieldsSetProperties() const { return FFieldsSetProperties; }
    void SetFieldsSetProperties(bool value) { FFieldsSetProperties = value; }
    bool FieldsSetDefaultValues() const { return FFieldsSetDefaultValues; }
    void SetFieldsSetDefaultValues(bool value) { FFieldsSetDefaultValues = value; }

    // The data field definitions into the dataset's field definitions.
    void FieldDefsApply(bool skipIfFieldDefExist);
    // The dataset's fields: one per field definition, then the calculated
    // and lookup fields of the definitions (the dataset is closed).
    void FieldsCreate(bool skipIfFieldDefExist);

    // The refresh service, owned: the copy setter copies, the Ref one adopts;
    // either way the service gets the controller's dataset.
    TPmDataSetRefreshService *GetRefreshService() const override { return FRefreshService.Get(); }
    void SetRefreshService(const TPmDataSetRefreshService *service) override;
    void SetRefreshServiceRef(TPmDataSetRefreshService *service);

    virtual QString GetIndexFieldNames() const { return QString(); }
    virtual void SetIndexFieldNames(const QString &) {}
    virtual QString KeyFields() const;

protected:
    void AttachToDataSet() override;
    void DetachFromDataSet() override;
    void AssignTo(TPersistent *dest) const override;

private:
    void EventExecute(int event, DataSet &dataSet);
    void FilterRecord(DataSet &dataSet, bool &accept);
    void RefreshServiceSetDataSet(DataSet *dataSet);

    TPmDataSetEventDelegates FDelegates;
    std::array<DataSet::NotifyEvent, StandardDataSetEventCount> FOldEvents;
    // Which events the dataset had as slots when attached.
    std::array<bool, StandardDataSetEventCount> FEventHooked{};
    DataSet::FilterRecordEvent FOldOnFilterRecord;
    TPmOwnedDelegate<TPmDataSetFilterRecordDelegate> FFilterRecordDelegate;
    TPmFieldInfoCollection *FFieldsInfo = nullptr;
    bool FFieldsSetEvents = true;
    bool FFieldsSetProperties = true;
    bool FFieldsSetDefaultValues = true;
    TPmOwnedDelegate<TPmDataSetRefreshService> FRefreshService;
};

class TPmStandardDataSetControler : public TPmCustomStandardDataSetControler
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmStandardDataSetControler(QObject *owner = nullptr)
        : TPmCustomStandardDataSetControler(owner)
    {
    }
};

// The controller attached to the dataset; nullptr when none.
TPmCustomDataSetControler *DataSetControlerFind(const DataSet *dataSet);
