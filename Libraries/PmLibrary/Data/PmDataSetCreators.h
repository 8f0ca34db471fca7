/*
 * Declares the dataset creators, which hold a dataset's settings and create it, and the controller
 * creators, which build the controller attached to each created dataset. A controlled dataset
 * creator owns one controller creator. Its ControlerCreate asks that creator for a controller,
 * passing itself as the source of settings, and then attaches the controller to the dataset. The
 * standard dataset creator adds the active, filter, calculated-field and field-definition settings
 * and the field options. The standard controller creator adds one owned delegate per standard
 * dataset event and a refresh service, all published as properties. Both sets of settings reach
 * the controller through ControlerAssign and then ControlerConfigure.
 */
#pragma once

#include "Core/PmClasses.h"
#include "Data/PmDBDelegates.h"
#include "Data/PmDataSetControlers.h"
#include "Data/PmFieldInfo.h"
#include "Db/DbTypes.h"
#include "Rtl/PublishedProperties.h"

#include <QMetaObject>
#include <QString>

class DataSet;
class TPmCustomDataSetControlerCreator;

// The list of dataset creator classes.
inline const QString PM_DATASET_CREATOR_ID = QStringLiteral("PM_DATASET_CREATOR_ID");

// Describes a dataset as settings and creates it on demand.
class TPmCustomDataSetCreator : public TPmPersistent
{
    Q_OBJECT

public:
    explicit TPmCustomDataSetCreator(QObject *owner = nullptr) : TPmPersistent(owner) {}

    // Implemented by each concrete creator, which builds a new dataset for the given owner.
    virtual DataSet *CreateDataSet(QObject *owner) = 0;
};

// A creator that attaches a controller to the datasets it creates, made by
// its controller creator.
class TPmCustomControledDataSetCreator : public TPmCustomDataSetCreator
{
    Q_OBJECT

public:
    explicit TPmCustomControledDataSetCreator(QObject *owner = nullptr);
    ~TPmCustomControledDataSetCreator() override;

    // The controller creator, owned: a class (or class name) creates a new
    // one, an object is copied; nullptr removes it.
    TPmCustomDataSetControlerCreator *Controler() const;
    void SetControler(const TPmCustomDataSetControlerCreator *controler);
    void SetControlerClass(const QMetaObject *cls);
    void SetControlerClassName(const QString &className);

    // A controller attached to the dataset; nullptr without a controller creator.
    TPmCustomDataSetControler *ControlerCreate(DataSet *dataSet);

protected:
    void AssignTo(TPersistent *dest) const override;

private:
    // Holds the controller creator object; Controler() casts whatever it holds, and SetControler,
    // SetControlerClass and SetControlerClassName are the only shown writers.
    TPmOwnedStrategy m_controler;
};

// The settings the standard dataset creators give their datasets.
class TPmCustomStandardDataSetCreator : public TPmCustomControledDataSetCreator
{
    Q_OBJECT

public:
    // The options are distinct bits so they combine into TPmFieldsOptions; ControlerConfigure
    // tests each one separately.
    enum TPmFieldsOption { foSetEvents = 1, foSetProperties = 2, foSetDefaultValues = 4 };
    Q_DECLARE_FLAGS(TPmFieldsOptions, TPmFieldsOption)
    Q_FLAG(TPmFieldsOptions)

    explicit TPmCustomStandardDataSetCreator(QObject *owner = nullptr);
    ~TPmCustomStandardDataSetCreator() override;

    // Active, AutoCalcFields, Filter, Filtered and FilterOptions are only kept here and copied by
    // AssignTo; ControlerConfigure reads only FieldsInfo and FieldsOptions.
    bool Active() const { return m_active; }
    void SetActive(bool value) { m_active = value; }
    bool AutoCalcFields() const { return m_autoCalcFields; }
    void SetAutoCalcFields(bool value) { m_autoCalcFields = value; }
    // Returns the creator's own collection; the pointer stays the same for the creator's lifetime
    // because SetFieldsInfo copies into it instead of replacing it.
    TPmFieldInfoCollection *FieldsInfo() const { return m_fieldsInfo; }
    void SetFieldsInfo(const TPmFieldInfoCollection *value) { m_fieldsInfo->Assign(value); }
    TPmFieldsOptions FieldsOptions() const { return m_fieldsOptions; }
    void SetFieldsOptions(TPmFieldsOptions value) { m_fieldsOptions = value; }
    QString Filter() const { return m_filter; }
    void SetFilter(const QString &value) { m_filter = value; }
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool value) { m_filtered = value; }
    TFilterOptions FilterOptions() const { return m_filterOptions; }
    void SetFilterOptions(TFilterOptions value) { m_filterOptions = value; }

protected:
    void AssignTo(TPersistent *dest) const override;

private:
    bool m_active = false;
    // AutoCalcFields starts true, while Active and Filtered start false and Filter starts empty.
    bool m_autoCalcFields = true;
    TPmFieldInfoCollection *m_fieldsInfo;
    // All three field options start on, so a new creator makes controllers that set field events,
    // properties and default values.
    TPmFieldsOptions m_fieldsOptions = TPmFieldsOptions(foSetEvents) | foSetProperties | foSetDefaultValues;
    QString m_filter;
    bool m_filtered = false;
    TFilterOptions m_filterOptions;
};
// Declared outside the class so that two TPmFieldsOption values can be combined with | into a
// TPmFieldsOptions.
Q_DECLARE_OPERATORS_FOR_FLAGS(TPmCustomStandardDataSetCreator::TPmFieldsOptions)

// Makes the controller of a dataset creator's datasets.
class TPmCustomDataSetControlerCreator : public TPmPersistent
{
    Q_OBJECT

public:
    // Abstract in practice: ControlerClass is pure, so only descendants that name a controller
    // class can be created.
    explicit TPmCustomDataSetControlerCreator(QObject *owner = nullptr) : TPmPersistent(owner) {}

    // A new controller with this creator's settings and those of the dataset
    // creator, not yet attached; freed when that fails.
    TPmCustomDataSetControler *ControlerCreate(const TPmCustomDataSetCreator *dataSetCreator) const;

protected:
    // ControlerClass names the class to create. ControlerAssign copies the controller creator's
    // own settings and ControlerConfigure those of the dataset creator, in that order. Both of
    // these do nothing by default.
    virtual const QMetaObject *ControlerClass() const = 0;
    virtual void ControlerAssign(TPmCustomDataSetControler *) const {}
    virtual void ControlerConfigure(TPmCustomDataSetControler *, const TPmCustomDataSetCreator *) const {}
};

// One published delegate per dataset event, as a class name and the
// delegate itself, each stored only when set.
#define PM_EVENT_DELEGATE_PROPERTIES(Event, Index)                                                  \
    Q_PROPERTY(QString Event##ClassName READ Event##ClassName WRITE Set##Event##ClassName)         \
    PM_STORED(Event##ClassName, Has##Event)                                                        \
    Q_PROPERTY(TPmDataSetNotifyDelegate *Event READ Event WRITE Set##Event)                        \
    PM_STORED(Event, Has##Event)                                                                   \
                                                                                                   \
public:                                                                                            \
    QString Event##ClassName() const { return m_delegates[Index].ClassName(); }                     \
    void Set##Event##ClassName(const QString &name) { m_delegates[Index].SetClassName(name); }      \
    TPmDataSetNotifyDelegate *Event() const { return m_delegates[Index].Get(); }                    \
    void Set##Event(const TPmDataSetNotifyDelegate *delegate) { m_delegates[Index].Set(delegate); } \
    Q_INVOKABLE bool Has##Event() const { return m_delegates[Index].Get() != nullptr; }

// Copies one owned delegate per standard dataset event plus a refresh service into every
// controller it creates. Each macro expansion gives an event a class-name property and a delegate
// property, both stored only when Has<Event> reports a delegate.
class TPmCustomStandardDataSetControlerCreator : public TPmCustomDataSetControlerCreator
{
    Q_OBJECT
    PM_EVENT_DELEGATE_PROPERTIES(AfterCancel, sdeAfterCancel)
    PM_EVENT_DELEGATE_PROPERTIES(AfterClose, sdeAfterClose)
    PM_EVENT_DELEGATE_PROPERTIES(AfterDelete, sdeAfterDelete)
    PM_EVENT_DELEGATE_PROPERTIES(AfterEdit, sdeAfterEdit)
    PM_EVENT_DELEGATE_PROPERTIES(AfterInsert, sdeAfterInsert)
    PM_EVENT_DELEGATE_PROPERTIES(AfterOpen, sdeAfterOpen)
    PM_EVENT_DELEGATE_PROPERTIES(AfterPost, sdeAfterPost)
    PM_EVENT_DELEGATE_PROPERTIES(AfterRefresh, sdeAfterRefresh)
    PM_EVENT_DELEGATE_PROPERTIES(AfterScroll, sdeAfterScroll)
    PM_EVENT_DELEGATE_PROPERTIES(BeforeCancel, sdeBeforeCancel)
    PM_EVENT_DELEGATE_PROPERTIES(BeforeClose, sdeBeforeClose)
    PM_EVENT_DELEGATE_PROPERTIES(BeforeDelete, sdeBeforeDelete)
    PM_EVENT_DELEGATE_PROPERTIES(BeforeEdit, sdeBeforeEdit)
    PM_EVENT_DELEGATE_PROPERTIES(BeforeInsert, sdeBeforeInsert)
    PM_EVENT_DELEGATE_PROPERTIES(BeforeOpen, sdeBeforeOpen)
    PM_EVENT_DELEGATE_PROPERTIES(BeforePost, sdeBeforePost)
    PM_EVENT_DELEGATE_PROPERTIES(BeforeRefresh, sdeBeforeRefresh)
    PM_EVENT_DELEGATE_PROPERTIES(BeforeScroll, sdeBeforeScroll)
    PM_EVENT_DELEGATE_PROPERTIES(OnCalcFields, sdeCalcFields)
    PM_EVENT_DELEGATE_PROPERTIES(OnNewRecord, sdeNewRecord)
    Q_PROPERTY(QString RefreshServiceClassName READ RefreshServiceClassName WRITE SetRefreshServiceClassName)
    PM_STORED(RefreshServiceClassName, HasRefreshService)
    Q_PROPERTY(TPmDataSetRefreshService *RefreshService READ RefreshService WRITE SetRefreshService)
    PM_STORED(RefreshService, HasRefreshService)

public:
    // The delegate array and the refresh service slot are given this creator as owner.
    explicit TPmCustomStandardDataSetControlerCreator(QObject *owner = nullptr);

    // The refresh service copied into every controller, owned.
    QString RefreshServiceClassName() const { return m_refreshService.ClassName(); }
    void SetRefreshServiceClassName(const QString &name) { m_refreshService.SetClassName(name); }
    TPmDataSetRefreshService *RefreshService() const { return m_refreshService.Get(); }
    void SetRefreshService(const TPmDataSetRefreshService *service) { m_refreshService.Set(service); }
    // Drives PM_STORED for both refresh properties, so neither the class name nor the service is
    // stored while no service is set.
    Q_INVOKABLE bool HasRefreshService() const { return m_refreshService.Get() != nullptr; }

    const TPmDataSetEventDelegates &DataSetEventDelegates() const { return m_delegates; }
    // Returns the owned slot itself, not the delegate, so callers can Set, SetRef or SetClassName
    // on it directly.
    TPmOwnedDelegate<TPmDataSetNotifyDelegate> &DataSetEventDelegate(TPmStandardDataSetEvents event)
    {
        return m_delegates[event];
    }

protected:
    // Always the standard controller class, whatever class the creator itself is.
    const QMetaObject *ControlerClass() const override;
    // The delegates are copied into the controller.
    void ControlerAssign(TPmCustomDataSetControler *controler) const override;
    // The field definitions (copied) and options of a standard dataset creator.
    void ControlerConfigure(TPmCustomDataSetControler *controler,
                            const TPmCustomDataSetCreator *dataSetCreator) const override;
    void AssignTo(TPersistent *dest) const override;

private:
    // Indexed by TPmStandardDataSetEvents, the same index the property macro passes for each
    // event.
    TPmDataSetEventDelegates m_delegates;
    TPmOwnedDelegate<TPmDataSetRefreshService> m_refreshService;
};

#undef PM_EVENT_DELEGATE_PROPERTIES

// Its Q_INVOKABLE constructor lets the package manager create it by class name once
// RegisterPmDataSetCreatorsClasses has registered it.
class TPmStandardDataSetControlerCreator : public TPmCustomStandardDataSetControlerCreator
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmStandardDataSetControlerCreator(QObject *owner = nullptr)
        : TPmCustomStandardDataSetControlerCreator(owner)
    {
    }
};

// The controller and creator classes that can be created by name.
void RegisterPmDataSetCreatorsClasses();
void UnregisterPmDataSetCreatorsClasses();
