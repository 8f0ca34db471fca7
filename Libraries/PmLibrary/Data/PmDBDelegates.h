#pragma once

#include "Core/PmClasses.h"
#include "Core/PmDelegates.h"
#include "Core/PmPackageManager.h"
#include "Db/DataSet.h"
#include "Db/Field.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The dataset events a controller takes over, in the order of
// DataSet::EventNames() ("AfterCancel" ... "OnNewRecord").
enum TPmStandardDataSetEvents {
    sdeAfterCancel,
    sdeAfterClose,
    sdeAfterDelete,
    sdeAfterEdit,
    sdeAfterInsert,
    sdeAfterOpen,
    sdeAfterPost,
    sdeAfterRefresh,
    sdeAfterScroll,
    sdeBeforeCancel,
    sdeBeforeClose,
    sdeBeforeDelete,
    sdeBeforeEdit,
    sdeBeforeInsert,
    sdeBeforeOpen,
    sdeBeforePost,
    sdeBeforeRefresh,
    sdeBeforeScroll,
    sdeCalcFields,
    sdeNewRecord
};
inline constexpr int StandardDataSetEventCount = sdeNewRecord + 1;
static_assert(StandardDataSetEventCount == DataSet::EventCount);

// The lists of delegate classes offered for the field definitions' and the
// controllers' delegate properties.
inline const QString PM_GET_FIELD_TEXT_DELEGATE_ID = QStringLiteral("PM_GET_FIELD_TEXT_DELEGATE_ID");
inline const QString PM_SET_FIELD_TEXT_DELEGATE_ID = QStringLiteral("PM_SET_FIELD_TEXT_DELEGATE_ID");
inline const QString PM_CHANGE_FIELD_DELEGATE_ID = QStringLiteral("PM_CHANGE_FIELD_DELEGATE_ID");
inline const QString PM_VALIDATE_FIELD_DELEGATE_ID = QStringLiteral("PM_VALIDATE_FIELD_DELEGATE_ID");
inline const QString PM_FIELD_DEFAULT_VALUE_DELEGATE_ID = QStringLiteral("PM_FIELD_DEFAULT_VALUE_DELEGATE_ID");
inline const QString PM_DATASET_NOTIFY_DELEGATE_ID = QStringLiteral("PM_DATASET_NOTIFY_DELEGATE_ID");

// One delegate of family T owned by its holder: a class name (checked
// against the family) creates a new delegate, an object is copied, a
// ...Ref object adopted.
template <class T>
class TPmOwnedDelegate
{
public:
    explicit TPmOwnedDelegate(QObject *owner) : m_strategy(owner) {}

    T *Get() const { return static_cast<T *>(m_strategy.Object()); }
    QString ClassName() const { return m_strategy.ClassName(); }
    void SetClassName(const QString &name)
    {
        m_strategy.Recreate(name.isEmpty() ? nullptr : TPmPackageManager::FindClass(name, &T::staticMetaObject));
    }
    void Set(const T *delegate) { m_strategy.CopyFrom(delegate); }
    void SetRef(T *delegate) { m_strategy.Adopt(delegate); }
    // The delegate, given up to the caller.
    T *Extract() { return static_cast<T *>(m_strategy.Extract()); }

private:
    TPmOwnedStrategy m_strategy;
};

// Dataset events.

class TPmDataSetNotifyDelegate : public TPmDelegate
{
    Q_OBJECT

public:
    explicit TPmDataSetNotifyDelegate(QObject *owner = nullptr) : TPmDelegate(owner) {}

    virtual void Execute(DataSet *dataSet) = 0;
};

// Calls a handler of the dataset's own event type.
class TPmDataSetNotifyEventDelegate : public TPmDataSetNotifyDelegate
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmDataSetNotifyEventDelegate(QObject *owner = nullptr) : TPmDataSetNotifyDelegate(owner) {}
    explicit TPmDataSetNotifyEventDelegate(DataSet::NotifyEvent event, QObject *owner = nullptr);

    const DataSet::NotifyEvent &Event() const { return m_event; }
    void Execute(DataSet *dataSet) override;

protected:
    void AssignTo(TPersistent *dest) const override;

private:
    DataSet::NotifyEvent m_event;
};

using TPmDataSetNotifyProc = std::function<void(DataSet *dataSet)>;

// Calls a procedure with the dataset.
class TPmDataSetNotifyProcDelegate : public TPmDataSetNotifyDelegate
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmDataSetNotifyProcDelegate(QObject *owner = nullptr) : TPmDataSetNotifyDelegate(owner) {}
    explicit TPmDataSetNotifyProcDelegate(TPmDataSetNotifyProc proc, QObject *owner = nullptr);

    const TPmDataSetNotifyProc &Proc() const { return m_proc; }
    void Execute(DataSet *dataSet) override;

protected:
    void AssignTo(TPersistent *dest) const override;

private:
    TPmDataSetNotifyProc m_proc;
};

class TPmDataSetNotifyDelegateItem : public TPmDelegateItem<TPmDataSetNotifyDelegate>
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmDataSetNotifyDelegateItem(QObject *collection = nullptr)
        : TPmDelegateItem<TPmDataSetNotifyDelegate>(collection)
    {
    }
};

class TPmDataSetNotifyDelegateCollection : public TPmCollectionGeneric<TPmDataSetNotifyDelegateItem>
{
    Q_OBJECT

public:
    explicit TPmDataSetNotifyDelegateCollection(QObject *owner)
        : TPmCollectionGeneric<TPmDataSetNotifyDelegateItem>(owner)
    {
    }
};

// Runs the active items' delegates in order. A delegate that raises
// EPmDelegateGroupAbort ends the run quietly: the rest do not run.
class TPmDataSetNotifyGroupDelegate : public TPmDataSetNotifyDelegate
{
    Q_OBJECT
    Q_PROPERTY(TPmDataSetNotifyDelegateCollection *Group READ Group WRITE SetGroup)

public:
    Q_INVOKABLE explicit TPmDataSetNotifyGroupDelegate(QObject *owner = nullptr);
    ~TPmDataSetNotifyGroupDelegate() override;

    TPmDataSetNotifyDelegateCollection *Group() const { return m_group; }
    void SetGroup(TPmDataSetNotifyDelegateCollection *group) { m_group->Assign(group); }

    void Execute(DataSet *dataSet) override;

private:
    TPmDataSetNotifyDelegateCollection *m_group;
};

// The record filter.
class TPmDataSetFilterRecordDelegate : public TPmDelegate
{
    Q_OBJECT

public:
    explicit TPmDataSetFilterRecordDelegate(QObject *owner = nullptr) : TPmDelegate(owner) {}

    virtual void Execute(DataSet *dataSet, bool &accept) = 0;
};

// Field events.

// Gives the text of a field; text holds what the field (or the handler
// before this one) would show.
class TPmFieldGetTextDelegate : public TPmDelegate
{
    Q_OBJECT

public:
    explicit TPmFieldGetTextDelegate(QObject *owner = nullptr) : TPmDelegate(owner) {}

    virtual void GetText(Field *sender, QString &text, bool displayText) = 0;
};

// Takes a text typed into a field.
class TPmFieldSetTextDelegate : public TPmDelegate
{
    Q_OBJECT

public:
    explicit TPmFieldSetTextDelegate(QObject *owner = nullptr) : TPmDelegate(owner) {}

    virtual void SetText(Field *sender, const QString &text) = 0;
};

class TPmFieldNotifyDelegate : public TPmDelegate
{
    Q_OBJECT

public:
    explicit TPmFieldNotifyDelegate(QObject *owner = nullptr) : TPmDelegate(owner) {}

    virtual void Notify(Field *sender) = 0;
};

// Runs after a field's value changed.
class TPmFieldChangeDelegate : public TPmFieldNotifyDelegate
{
    Q_OBJECT

public:
    explicit TPmFieldChangeDelegate(QObject *owner = nullptr) : TPmFieldNotifyDelegate(owner) {}
};

// Runs before a field takes a value, which the field then reads; raising
// refuses the value.
class TPmFieldValidateDelegate : public TPmFieldNotifyDelegate
{
    Q_OBJECT

public:
    explicit TPmFieldValidateDelegate(QObject *owner = nullptr) : TPmFieldNotifyDelegate(owner) {}
};

class TPmFieldNotifyDelegateItem : public TPmDelegateItem<TPmFieldNotifyDelegate>
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmFieldNotifyDelegateItem(QObject *collection = nullptr)
        : TPmDelegateItem<TPmFieldNotifyDelegate>(collection)
    {
    }
};

class TPmFieldNotifyDelegateCollection : public TPmCollectionGeneric<TPmFieldNotifyDelegateItem>
{
    Q_OBJECT

public:
    explicit TPmFieldNotifyDelegateCollection(QObject *owner) : TPmCollectionGeneric<TPmFieldNotifyDelegateItem>(owner)
    {
    }
};

// Runs the active items' delegates in order; every exception, the group
// abort included, passes on.
class TPmFieldNotifyGroupDelegate : public TPmFieldNotifyDelegate
{
    Q_OBJECT
    Q_PROPERTY(TPmFieldNotifyDelegateCollection *Group READ Group WRITE SetGroup)

public:
    Q_INVOKABLE explicit TPmFieldNotifyGroupDelegate(QObject *owner = nullptr);
    // A group of the delegates, which it adopts, in the list's order.
    explicit TPmFieldNotifyGroupDelegate(const QList<TPmFieldNotifyDelegate *> &delegates, QObject *owner = nullptr);
    ~TPmFieldNotifyGroupDelegate() override;

    TPmFieldNotifyDelegateCollection *Group() const { return m_group; }
    void SetGroup(TPmFieldNotifyDelegateCollection *group) { m_group->Assign(group); }

    void Notify(Field *sender) override;

private:
    TPmFieldNotifyDelegateCollection *m_group;
};

// Puts a default value into a field of a new record.
class TPmFieldDefaultValueDelegate : public TPmDelegate
{
    Q_OBJECT

public:
    explicit TPmFieldDefaultValueDelegate(QObject *owner = nullptr) : TPmDelegate(owner) {}

    virtual void Execute(Field *field) = 0;
};

// One owned delegate place per dataset event.
class TPmDataSetEventDelegates
{
public:
    explicit TPmDataSetEventDelegates(QObject *owner);

    TPmOwnedDelegate<TPmDataSetNotifyDelegate> &operator[](int event) { return *m_places.at(size_t(event)); }
    const TPmOwnedDelegate<TPmDataSetNotifyDelegate> &operator[](int event) const
    {
        return *m_places.at(size_t(event));
    }
    // Copies of the source's delegates replace these.
    void Assign(const TPmDataSetEventDelegates &source);

private:
    std::vector<std::unique_ptr<TPmOwnedDelegate<TPmDataSetNotifyDelegate>>> m_places;
};

// The delegate classes that can be created by name.
void RegisterPmDBDelegatesClasses();
void UnregisterPmDBDelegatesClasses();
