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

    DataSet *GetDataSet() const { return m_dataSet; }
    void SetDataSet(DataSet *dataSet);

    static TPmCustomDataSetControler *Find(const DataSet *dataSet);

protected:
    void Notification(QObject *component, TOperation operation) override;

private:
    void Unregister();

    DataSet *m_dataSet = nullptr;
    TPmCustomDataSetControler *m_controler;
};

// Takes over the events of one dataset while attached to it.
class TPmCustomDataSetControler : public TPmPersistent
{
    Q_OBJECT

public:
    explicit TPmCustomDataSetControler(QObject *owner = nullptr);
    ~TPmCustomDataSetControler() override;

    DataSet *GetDataSet() const { return m_dataSet; }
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
    void DataSetFreed() { m_dataSet = nullptr; }

    DataSet *m_dataSet = nullptr;
    TPmDataSetControlerLink *m_link;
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
        return m_delegates[event].Get();
    }
    void SetDataSetEventDelegate(TPmStandardDataSetEvents event, const TPmDataSetNotifyDelegate *delegate)
    {
        m_delegates[event].Set(delegate);
    }
    void SetDataSetEventDelegateRef(TPmStandardDataSetEvents event, TPmDataSetNotifyDelegate *delegate)
    {
        m_delegates[event].SetRef(delegate);
    }
    const TPmDataSetEventDelegates &DataSetEventDelegates() const { return m_delegates; }
    void SetDataSetEventDelegates(const TPmDataSetEventDelegates &delegates) { m_delegates.Assign(delegates); }

    // Adds a delegate (adopted) to an event; the event's delegates run in
    // the order they were added.
    void DataSetEventDelegateAdd(TPmDataSetNotifyDelegate *delegate, TPmStandardDataSetEvents event);
    TPmDataSetNotifyEventDelegate *DataSetEventDelegateAddEvent(TPmStandardDataSetEvents event,
                                                                const DataSet::NotifyEvent &method);
    TPmDataSetNotifyProcDelegate *DataSetEventDelegateAddProc(const TPmDataSetNotifyProc &proc,
                                                              TPmStandardDataSetEvents event);
    void DataSetEventDelegateAddDecorator(const TPmDataSetNotifyDecorateProc &decorateProc,
                                          TPmStandardDataSetEvents event);

    TPmDataSetFilterRecordDelegate *FilterRecordDelegate() const { return m_filterRecordDelegate.Get(); }
    void SetFilterRecordDelegateRef(TPmDataSetFilterRecordDelegate *delegate) { m_filterRecordDelegate.SetRef(delegate); }

    // The field definitions, created on first use.
    TPmFieldInfoCollection *FieldsInfo();
    void SetFieldsInfo(const TPmFieldInfoCollection *fieldsInfo) { FieldsInfo()->Assign(fieldsInfo); }
    bool FieldsSetEvents() const { return m_fieldsSetEvents; }
    void SetFieldsSetEvents(bool value) { m_fieldsSetEvents = value; }
    bool FieldsSetProperties() const { return m_fieldsSetProperties; }
    void SetFieldsSetProperties(bool value) { m_fieldsSetProperties = value; }
    bool FieldsSetDefaultValues() const { return m_fieldsSetDefaultValues; }
    void SetFieldsSetDefaultValues(bool value) { m_fieldsSetDefaultValues = value; }

    // The data field definitions into the dataset's field definitions.
    void FieldDefsApply(bool skipIfFieldDefExist);
    // The dataset's fields: one per field definition, then the calculated
    // and lookup fields of the definitions (the dataset is closed).
    void FieldsCreate(bool skipIfFieldDefExist);

    // The refresh service, owned: the copy setter copies, the Ref one adopts;
    // either way the service gets the controller's dataset.
    TPmDataSetRefreshService *GetRefreshService() const override { return m_refreshService.Get(); }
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

    TPmDataSetEventDelegates m_delegates;
    std::array<DataSet::NotifyEvent, StandardDataSetEventCount> m_oldEvents;
    // Which events the dataset had as slots when attached.
    std::array<bool, StandardDataSetEventCount> m_eventHooked{};
    DataSet::FilterRecordEvent m_oldOnFilterRecord;
    TPmOwnedDelegate<TPmDataSetFilterRecordDelegate> m_filterRecordDelegate;
    TPmFieldInfoCollection *m_fieldsInfo = nullptr;
    bool m_fieldsSetEvents = true;
    bool m_fieldsSetProperties = true;
    bool m_fieldsSetDefaultValues = true;
    TPmOwnedDelegate<TPmDataSetRefreshService> m_refreshService;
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
