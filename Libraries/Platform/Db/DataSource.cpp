/*
 * Connects data-aware consumers to one DataSet. The dataset calls the private dataEvent for each
 * change, and the source passes it on first as a Qt signal and then to the assigned std::function
 * handler. Attaching, detaching and enabling all end with the same three notifications (state,
 * layout, whole-record data), so consumers reread everything.
 */
#include "Db/DataSource.h"

#include "Db/DataSet.h"

DataSource::DataSource(QObject *owner)
    : QObject(owner)
{
}

DataSource::~DataSource()
{
    // Unregisters so the dataset no longer sends events to a destroyed source.
    if (m_dataSet)
        m_dataSet->removeDataSource(this);
}

void DataSource::SetDataSet(::DataSet *dataSet)
{
    if (m_dataSet == dataSet)
        return;
    // The old dataset is left before the new one is joined, so at most one dataset lists this
    // source.
    if (m_dataSet)
        m_dataSet->removeDataSource(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->addDataSource(this);
    emitStateChange();
    Q_EMIT layoutChanged();
    emitDataChange(nullptr);
}

void DataSource::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emitStateChange();
    Q_EMIT layoutChanged();
    emitDataChange(nullptr);
}

TDataSetState DataSource::State() const
{
    return m_dataSet && m_enabled ? m_dataSet->State() : dsInactive;
}

void DataSource::Edit()
{
    // Only a browsing dataset is switched; an inactive, disabled or already editing one is left as
    // is.
    if (m_autoEdit && State() == dsBrowse)
        m_dataSet->Edit();
}

void DataSource::dataSetDestroyed()
{
    // The dataset is being destroyed, so removeDataSource is not called, and no data change is
    // emitted.
    m_dataSet = nullptr;
    emitStateChange();
    Q_EMIT layoutChanged();
}

void DataSource::emitDataChange(Field *field)
{
    Q_EMIT dataChanged(field);
    if (OnDataChange)
        OnDataChange(*this, field);
}

void DataSource::emitStateChange()
{
    Q_EMIT stateChanged();
    if (OnStateChange)
        OnStateChange(*this);
}

void DataSource::dataEvent(TDataEvent event, qintptr info)
{
    // Events are dropped, not queued; SetEnabled(true) later sends a full refresh instead.
    if (!m_enabled)
        return;
    switch (event) {
    case deFieldChange:
        emitDataChange(reinterpret_cast<Field *>(info));
        break;
    case deRecordChange:
        emitDataChange(nullptr);
        break;
    case deDataSetChange:
        Q_EMIT dataSetChanged();
        emitDataChange(nullptr);
        break;
    case deDataSetScroll:
        Q_EMIT cursorMoved();
        emitDataChange(nullptr);
        break;
    case deLayoutChange:
        Q_EMIT layoutChanged();
        emitDataChange(nullptr);
        break;
    case deUpdateRecord:
        Q_EMIT updateData();
        if (OnUpdateData)
            OnUpdateData(*this);
        break;
    case deUpdateState:
        emitStateChange();
        break;
    case deDisabledStateChange:
        Q_EMIT disabledStateChanged(info != 0);
        break;
    case deFocusControl:
        Q_EMIT focusControl(reinterpret_cast<Field *>(info));
        break;
    }
}
