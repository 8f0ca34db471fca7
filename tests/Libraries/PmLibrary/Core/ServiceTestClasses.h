#pragma once

#include "Rtl/Interfaces.h"
#include "Rtl/Persistent.h"

#include <QString>
#include <QStringList>

#include <ostream>


// A service interface of the tests, and objects that implement it (or not)
// counting how many of them live.
class ITestService : public virtual IInterface
{
public:
    virtual QString Name() const = 0;
};
Q_DECLARE_INTERFACE(ITestService, "{6E1D2C3B-4A59-4F68-8B7A-9C0D1E2F3A4B}")

struct TLiveCount
{
    static inline int Value = 0;
};

// Lives by its references.
class TTestService : public TInterfacedObject, public ITestService
{
    Q_OBJECT
    Q_INTERFACES(ITestService)

public:
    Q_INVOKABLE explicit TTestService(QObject * = nullptr) { ++TLiveCount::Value; }
    explicit TTestService(const QString &name) : m_name(name) { ++TLiveCount::Value; }
    ~TTestService() override { --TLiveCount::Value; }
    QString Name() const override { return m_name; }

private:
    QString m_name = QStringLiteral("TTestService");
};

// Owned by its QObject parent, not by references.
class TTestComponentService : public TComponent, public ITestService
{
    Q_OBJECT
    Q_INTERFACES(ITestService)

public:
    Q_INVOKABLE explicit TTestComponentService(QObject *owner = nullptr) : TComponent(owner) { ++TLiveCount::Value; }
    ~TTestComponentService() override { --TLiveCount::Value; }
    QString Name() const override { return QStringLiteral("TTestComponentService"); }
};

// Implements no interface of the tests.
class TTestPlainComponent : public TComponent
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TTestPlainComponent(QObject *owner = nullptr) : TComponent(owner) { ++TLiveCount::Value; }
    ~TTestPlainComponent() override { --TLiveCount::Value; }
};
