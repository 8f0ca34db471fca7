/*
 * Fixture classes for the selectable-class tests: a finder family rooted at TRouteFinder with two
 * descendants, planners that hold a finder both as an object and as its class name, and one class
 * for each of several base kinds. Tests register lists and property bindings against these classes
 * and check which class or property a lookup finds. TTariffNote sits outside the finder family and
 * keeps a count of its live instances.
 */
#pragma once

#include "Core/PmClasses.h"
#include "Rtl/PublishedProperties.h"

// A family of strategy classes chosen by name, and the classes around it.

class TRouteFinder : public TPmOwnedPersistent
{
    Q_OBJECT
    Q_PROPERTY(int Depth MEMBER m_depth)

public:
    Q_INVOKABLE explicit TRouteFinder(QObject *owner = nullptr) : TPmOwnedPersistent(owner) {}

    // Published as Depth.
    int m_depth = 0;
};

class TShortestRouteFinder : public TRouteFinder
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TShortestRouteFinder(QObject *owner = nullptr) : TRouteFinder(owner) {}
};

class TCheapestRouteFinder : public TRouteFinder
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TCheapestRouteFinder(QObject *owner = nullptr) : TRouteFinder(owner) {}
};

// Outside the finder family; counts its instances.
class TTariffNote : public TPmPersistent
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TTariffNote(QObject *owner = nullptr) : TPmPersistent(owner) { ++Instances; }
    ~TTariffNote() override { --Instances; }

    // Raised in the constructor and lowered in the destructor, so it equals the number of live
    // notes.
    static inline int Instances = 0;
};

// Holds a finder as a class-name + object pair.
class TRoutePlanner : public TPmPersistent
{
    Q_OBJECT
    Q_PROPERTY(QString FinderClassName MEMBER m_finderClassName)
    Q_PROPERTY(TRouteFinder *Finder MEMBER m_finder)
    Q_PROPERTY(QObject *Target MEMBER m_target)
    Q_PROPERTY(int Limit MEMBER m_limit)

public:
    Q_INVOKABLE explicit TRoutePlanner(QObject *owner = nullptr) : TPmPersistent(owner) {}

    // FinderClassName and Finder form the pair the tests bind with
    // RegisterSelectableClassProperty; Target is a plain QObject pointer, which registration
    // refuses because QObject does not descend from TPersistent.
    QString m_finderClassName;
    TRouteFinder *m_finder = nullptr;
    QObject *m_target = nullptr;
    // Published as Limit; the tests look it up as a property with no binding.
    int m_limit = 0;
};

class TCargoRoutePlanner : public TRoutePlanner
{
    Q_OBJECT

public:
    // Adds nothing, so it reaches a binding made on TRoutePlanner only through a lookup by
    // meta-object, which walks up to the ancestor.
    Q_INVOKABLE explicit TCargoRoutePlanner(QObject *owner = nullptr) : TRoutePlanner(owner) {}
};

class TRouteBoard : public TComponent
{
    Q_OBJECT

public:
    // Each of the next classes derives from a different base kind, so registration by name can be
    // exercised on each kind.
    Q_INVOKABLE explicit TRouteBoard(QObject *owner = nullptr) : TComponent(owner) {}
};

class TRouteCache : public TPmInterfacedPersistent
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TRouteCache(QObject *owner = nullptr) : TPmInterfacedPersistent(owner) {}
};

class TRouteLog : public TPmOwnedInterfacedPersistent
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TRouteLog(QObject *owner = nullptr) : TPmOwnedInterfacedPersistent(owner) {}
};

// Not a persistent at all.
class TRouteSignal : public QObject
{
    Q_OBJECT

public:
    // Has no Finder property, so the tests use it to get an empty class-name property back.
    Q_INVOKABLE explicit TRouteSignal(QObject *owner = nullptr) : QObject(owner) {}
};

// Registers the classes above for creation by name.
void RegisterRouteClasses();
