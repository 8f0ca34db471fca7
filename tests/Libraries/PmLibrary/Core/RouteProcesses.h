#pragma once

#include "Core/PmDelegates.h"
#include "Core/PmProcesses.h"

// Processes and delegates chosen by name, with instance counts.

// A process with data of its own (a result holder).
class TRouteCheckProcess : public TPmPersistentProcess
{
    Q_OBJECT
    Q_PROPERTY(int Threshold MEMBER m_threshold)

public:
    Q_INVOKABLE explicit TRouteCheckProcess(QObject *owner = nullptr) : TPmPersistentProcess(owner) { ++Instances; }
    ~TRouteCheckProcess() override { --Instances; }

    bool Available() override { return m_threshold > 0; }
    void Execute() override { ++m_executed; }

    static inline int Instances = 0;
    int m_threshold = 0;
    int m_executed = 0;
    int m_dataCreated = 0;

protected:
    IntfPtr<IInterface> CreateCustomData() override
    {
        ++m_dataCreated;
        return IntfPtr<IInterface>(new TPmProcessResult);
    }
};

// A process whose data its caller sets.
class TRouteReportProcess : public TPmCustomProcess
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TRouteReportProcess(QObject *owner = nullptr) : TPmCustomProcess(owner) { ++Instances; }
    ~TRouteReportProcess() override { --Instances; }

    void Execute() override {}

    static inline int Instances = 0;
};

class TRouteDelegate : public TPmDelegate
{
    Q_OBJECT
    Q_PROPERTY(int Weight MEMBER m_weight)

public:
    Q_INVOKABLE explicit TRouteDelegate(QObject *owner = nullptr) : TPmDelegate(owner) { ++Instances; }
    ~TRouteDelegate() override { --Instances; }

    static inline int Instances = 0;
    int m_weight = 0;
};

class TRouteColourDelegate : public TRouteDelegate
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TRouteColourDelegate(QObject *owner = nullptr) : TRouteDelegate(owner) {}
};

// A delegate outside the route family.
class TStationDelegate : public TPmDelegate
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TStationDelegate(QObject *owner = nullptr) : TPmDelegate(owner) {}
};

class TRouteDelegateItem : public TPmDelegateItem<TRouteDelegate>
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TRouteDelegateItem(QObject *collection = nullptr) : TPmDelegateItem(collection) {}
};

// Registers the classes above for creation by name.
void RegisterRouteProcessClasses();
