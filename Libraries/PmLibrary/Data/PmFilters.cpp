/*
 * Builds filter conditions from a tree of filters held by collection items, and keeps each filter
 * pointed at the shared manager. Groups join their children's conditions with and or or, keep only
 * filters of a chosen group, and pass control setup and parameter values down the tree. Field
 * lists hold names, captions and a checked state, and find fields by name without regard to case.
 */
#include "Data/PmFilters.h"

void TCustomFilter::Odswiez()
{
    // A filter without a manager does nothing here.
    if (m_manager)
        m_manager->Odswiez();
}

// ---------------------------------------------------------------- TFilterItem

TFilterItem::~TFilterItem() = default;

void TFilterItem::SetFilter(TCustomFilter *filter)
{
    if (filter == m_filter.get())
        return;
    // The old filter is detached from the manager before reset disposes of it.
    if (m_filter)
        m_filter->SetManager(nullptr);
    m_filter.reset(filter);
    auto *collection = qobject_cast<TFilterCollection *>(Collection());
    // A filter set on an item outside a filter collection gets no manager here.
    if (m_filter && collection)
        m_filter->SetManager(collection->Manager());
}

void TFilterItem::SetParamValues(const TFilterParams &value)
{
    if (m_filter)
        m_filter->UstawWartosciFiltru(value);
}

void TFilterItem::AssignTo(TPersistent *dest) const
{
    auto *item = qobject_cast<TFilterItem *>(dest);
    if (!item) {
        TCollectionItem::AssignTo(dest);
        return;
    }
    // The destination gets its own clone, so the two items never share a filter; an empty source
    // empties the destination.
    item->SetFilter(m_filter ? static_cast<TCustomFilter *>(m_filter->CreateClone()) : nullptr);
}

void TFilterCollection::SetManager(TCustomFiltrManager *manager)
{
    if (manager == m_manager)
        return;
    m_manager = manager;
    // Later filters get the manager from SetFilter, which reads it from the collection.
    for (TFilterItem *item : *this) {
        if (item->Filter())
            item->Filter()->SetManager(manager);
    }
}

// ---------------------------------------------------------------- TFilterGroup

TFilterGroup::TFilterGroup(QObject *owner) : TCustomFilter(owner), m_filters(std::make_unique<TFilterCollection>(this))
{
}

TFilterGroup::~TFilterGroup() = default;

void TFilterGroup::SetManager(TCustomFiltrManager *manager)
{
    TCustomFilter::SetManager(manager);
    m_filters->SetManager(manager);
}

void TFilterGroup::OdczytajWarunki(QString &warunki, int grupa)
{
    // An empty group leaves warunki as it was.
    if (m_filters->Count() == 0)
        return;
    const QString joiner = m_operator == fgoAnd ? QStringLiteral(" and ") : QStringLiteral(" or ");
    for (TFilterItem *item : *m_filters) {
        TCustomFilter *filter = item->Filter();
        // Group 0 on either side matches all. With grupa 2, filters of group 0 or 2 take part and
        // group 1 is skipped.
        if (!filter || (grupa != 0 && filter->Grupa() != 0 && filter->Grupa() != grupa))
            continue;
        QString condition;
        filter->OdczytajWarunki(condition, grupa);
        // Blank conditions are dropped so they add no empty joiner.
        if (condition.trimmed().isEmpty())
            continue;
        if (!warunki.isEmpty())
            warunki += joiner;
        warunki += condition;
    }
    // Example: conditions a and b under fgoAnd give "(a and b)". Text already in warunki on entry
    // is joined and enclosed as well.
    if (!warunki.isEmpty())
        warunki = QLatin1Char('(') + warunki + QLatin1Char(')');
}

void TFilterGroup::PrzygotujKontrolke(QWidget *parent)
{
    for (TFilterItem *item : *m_filters) {
        if (item->Filter())
            item->Filter()->PrzygotujKontrolke(parent);
    }
}

void TFilterGroup::UstawWartosciFiltru(const TFilterParams &value)
{
    for (TFilterItem *item : *m_filters)
        item->SetParamValues(value);
}

void TFilterConstant::OdczytajWarunki(QString &warunki, int)
{
    // Replaces rather than appends, and the group argument is ignored.
    warunki = m_wyrazenie;
}

// ---------------------------------------------------------------- filter fields

void TFilterField::SetChecked(bool checked)
{
    // Setting the same state again raises no change notification.
    if (checked == m_checked)
        return;
    m_checked = checked;
    Changed(false);
}

void TFilterField::AssignTo(TPersistent *dest) const
{
    auto *field = qobject_cast<TFilterField *>(dest);
    if (!field) {
        TCollectionItem::AssignTo(dest);
        return;
    }
    field->SetFieldName(m_fieldName);
    field->SetCaption(m_caption);
    field->SetChecked(m_checked);
}

TFilterField *TFilterFields::Add(const QString &fieldName, const QString &caption, bool checked)
{
    TFilterField *field = TPmCollectionGeneric<TFilterField>::Add();
    field->SetFieldName(fieldName);
    field->SetCaption(caption);
    field->SetChecked(checked);
    return field;
}

int TFilterFields::IndexOfField(const QString &fieldName) const
{
    // Matching ignores case, so "name" finds a field named "Name".
    return IndexOfItem([&fieldName](TFilterField *field) {
        return field->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0;
    });
}
