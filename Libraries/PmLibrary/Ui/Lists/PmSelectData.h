#pragma once

#include "Core/PmClasses.h"

#include <QMetaObject>
#include <QString>

// What a list frame asks of a row's item: the row-colour set of a cell.
class ISelectData : public virtual IInterface
{
public:
    virtual int SelectType(int col, int row) = 0;
};
Q_DECLARE_INTERFACE(ISelectData, "{660A1630-28D1-4963-9D17-72208978DFE4}")

// An item of a list frame. Its list frees it: reference counting is off.
class TSelectData : public TPmInterfacedPersistent, public ISelectData
{
    Q_OBJECT
    Q_INTERFACES(ISelectData)

public:
    Q_INVOKABLE explicit TSelectData(QObject *owner = nullptr);

    // 0 (the first row-colour set) unless a descendant says otherwise.
    int SelectType(int col, int row) override;
};

// An item of a filterable list: whether it passes the filter and whether
// its row shows.
class TFilterData : public TSelectData
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TFilterData(QObject *owner = nullptr);

    virtual bool Filtered() const { return m_filtered; }
    void SetFiltered(bool value) { m_filtered = value; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool value) { m_visible = value; }

    // From another filter item: both flags (and the published properties).
    void Assign(const TPersistent *source) override;

private:
    bool m_filtered = true;
    bool m_visible = true;
};

// The items of a list frame, owned by the list (unless told otherwise), all
// of the class the descendant names.
class TSelectList : public TPmList
{
public:
    TSelectList() = default;

    TSelectData *Items(int index) const { return static_cast<TSelectData *>(TPmList::Items(index)); }
    virtual const QMetaObject *ItemClass() const = 0;
    // Clears the list and fills it with new items of the item class, each
    // assigned from the source's item. A nil source raises EConvertError.
    void Assign(const TSelectList *source);
};

// A list whose items pass or fail a filter; the frames show the items that
// pass, in list order.
class TFilterList : public TSelectList
{
public:
    TFilterList() = default;

    TFilterData *Items(int index) const { return static_cast<TFilterData *>(TPmList::Items(index)); }

    int FilteredCount() const;
    // The list index of the n-th (from 0) item that passes, -1 when none.
    int FilteredToIndex(int filteredIndex) const;
    // 0 for an item that does not pass, else the number of items before it
    // that pass.
    int IndexToFiltered(int index) const;
    // Iterates the items that pass: false when there is none (further).
    bool FilterFindFirst(int &index);
    bool FilterFindNext(int &index);
    void FilterSet(bool value);
    void VisibleSet(bool value);

private:
    int m_filterIndex = -1;
};
