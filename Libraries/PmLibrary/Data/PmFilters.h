#pragma once

#include "Core/PmClasses.h"
#include "Rtl/PublishedProperties.h"
#include "Rtl/Variant.h"

#include <QList>
#include <QString>

#include <memory>

class QWidget;
class TCustomFiltrManager;

// A named value handed to the filters, such as a browse window's filter
// parameters.
struct TFilterParam
{
    QString Name;
    Variant Value;
};
using TFilterParams = QList<TFilterParam>;

// A filter: yields a condition text, may place its own editing control and
// takes its values from named parameters. Its owner (an item, a window)
// frees it.
class TCustomFilter : public TPmOwnedInterfacedPersistent
{
    Q_OBJECT
    Q_PROPERTY(int Grupa READ Grupa WRITE SetGrupa)
    PM_DEFAULT(Grupa, "0")

public:
    explicit TCustomFilter(QObject *owner = nullptr) : TPmOwnedInterfacedPersistent(owner) {}

    // The group the filter belongs to; 0 belongs to every group.
    int Grupa() const { return m_grupa; }
    void SetGrupa(int grupa) { m_grupa = grupa; }
    TCustomFiltrManager *Manager() const { return m_manager; }

    virtual void SetManager(TCustomFiltrManager *manager) { m_manager = manager; }
    // Adds the filter's condition to the conditions.
    virtual void OdczytajWarunki(QString &warunki, int grupa) = 0;
    virtual void PrzygotujKontrolke(QWidget *parent) = 0;
    virtual void UstawWartosciFiltru(const TFilterParams &value) = 0;

    // Asks the manager, when there is one, to apply the filters again.
    void Odswiez();

private:
    int m_grupa = 0;
    TCustomFiltrManager *m_manager = nullptr;
};

// Applies the filters again when one of them changes.
class TCustomFiltrManager : public TPmInterfacedPersistent
{
    Q_OBJECT

public:
    explicit TCustomFiltrManager(QObject *owner = nullptr) : TPmInterfacedPersistent(owner) {}

    virtual void Odswiez() = 0;
};

// Holds one filter, which it owns.
class TFilterItem : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(TCustomFilter *Filter READ Filter WRITE SetFilter)

public:
    Q_INVOKABLE explicit TFilterItem(QObject *collection = nullptr) : TCollectionItem(collection) {}
    ~TFilterItem() override;

    TCustomFilter *Filter() const { return m_filter.get(); }
    // Takes the filter over and gives it the collection's manager; the
    // previous filter is detached from the manager and freed.
    void SetFilter(TCustomFilter *filter);
    void SetParamValues(const TFilterParams &value);

protected:
    // Another item gets a copy of this item's filter.
    void AssignTo(TPersistent *dest) const override;

private:
    std::unique_ptr<TCustomFilter> m_filter;
};

class TFilterCollection : public TPmCollectionGeneric<TFilterItem>
{
    Q_OBJECT

public:
    explicit TFilterCollection(QObject *owner) : TPmCollectionGeneric<TFilterItem>(owner) {}

    TCustomFiltrManager *Manager() const { return m_manager; }
    // Passes a different manager to every item's filter.
    void SetManager(TCustomFiltrManager *manager);

private:
    TCustomFiltrManager *m_manager = nullptr;
};

// Joins its filters' conditions with " and " or " or " in parentheses.
class TFilterGroup : public TCustomFilter
{
    Q_OBJECT

public:
    enum TFilterGroupOperator { fgoAnd, fgoOr };
    Q_ENUM(TFilterGroupOperator)

private:
    Q_PROPERTY(TFilterCollection *Filters READ Filters WRITE SetFilters)
    Q_PROPERTY(TFilterGroupOperator FiltersOperator READ FiltersOperator WRITE SetFiltersOperator)
    PM_DEFAULT(FiltersOperator, "fgoAnd")

public:
    Q_INVOKABLE explicit TFilterGroup(QObject *owner = nullptr);
    ~TFilterGroup() override;

    TFilterCollection *Filters() const { return m_filters.get(); }
    // Copies the filters.
    void SetFilters(TFilterCollection *filters) { m_filters->Assign(filters); }
    TFilterGroupOperator FiltersOperator() const { return m_operator; }
    void SetFiltersOperator(TFilterGroupOperator value) { m_operator = value; }

    void SetManager(TCustomFiltrManager *manager) override;
    // The conditions of the filters of the group (all of them for group 0,
    // else those of that group and of group 0).
    void OdczytajWarunki(QString &warunki, int grupa) override;
    void PrzygotujKontrolke(QWidget *parent) override;
    void UstawWartosciFiltru(const TFilterParams &value) override;

private:
    std::unique_ptr<TFilterCollection> m_filters;
    TFilterGroupOperator m_operator = fgoAnd;
};

// A fixed condition.
class TFilterConstant : public TCustomFilter
{
    Q_OBJECT
    Q_PROPERTY(QString Wyrazenie READ Wyrazenie WRITE SetWyrazenie)

public:
    Q_INVOKABLE explicit TFilterConstant(QObject *owner = nullptr) : TCustomFilter(owner) {}
    explicit TFilterConstant(const QString &wyrazenie) : m_wyrazenie(wyrazenie) {}

    QString Wyrazenie() const { return m_wyrazenie; }
    void SetWyrazenie(const QString &wyrazenie) { m_wyrazenie = wyrazenie; }

    // The condition replaces the given text.
    void OdczytajWarunki(QString &warunki, int grupa) override;
    void PrzygotujKontrolke(QWidget *) override {}
    void UstawWartosciFiltru(const TFilterParams &) override {}

private:
    QString m_wyrazenie;
};

// A field a user may filter by.
class TFilterField : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)

public:
    Q_INVOKABLE explicit TFilterField(QObject *collection = nullptr) : TCollectionItem(collection) {}

    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name) { m_fieldName = name; }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption) { m_caption = caption; }
    bool Checked() const { return m_checked; }
    // A different value tells the collection.
    void SetChecked(bool checked);

protected:
    void AssignTo(TPersistent *dest) const override;

private:
    QString m_fieldName;
    QString m_caption;
    bool m_checked = false;
};

// The fields a user may filter by; OnChanged follows every change.
class TFilterFields : public TPmCollectionGeneric<TFilterField>
{
    Q_OBJECT

public:
    explicit TFilterFields(QObject *owner) : TPmCollectionGeneric<TFilterField>(owner) {}

    TFilterField *Add(const QString &fieldName, const QString &caption, bool checked);
    // Ignoring case; -1 when absent.
    int IndexOfField(const QString &fieldName) const;
    bool FieldSupported(const QString &fieldName) const { return IndexOfField(fieldName) >= 0; }
};
