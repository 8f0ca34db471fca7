/*
 * Binds a control to one named field by following the data source's signals. It looks the field up
 * again on state and layout changes, asks the control to redraw on data changes, writes pending
 * text on updateData and focuses the control on request. m_modified marks text the field lacks. It
 * is cleared whenever the control is told to show the field again, except while m_keepingChange
 * holds during an Edit begun under a pending change.
 */
#include "DbWidgets/FieldDataLink.h"

#include "Rtl/Exceptions.h"

#include <QScopedValueRollback>

FieldDataLink::FieldDataLink(QObject *parent)
    : QObject(parent)
{
}

void FieldDataLink::SetDataSource(::DataSource *dataSource)
{
    if (m_dataSource == dataSource)
        return;
    // The old connections are cut first, so the previous source no longer drives this link.
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_dataSource = dataSource;
    if (dataSource) {
        m_connections = {
            connect(dataSource, &DataSource::dataChanged, this, &FieldDataLink::SourceDataChanged),
            connect(dataSource, &DataSource::stateChanged, this, &FieldDataLink::FindField),
            connect(dataSource, &DataSource::layoutChanged, this, &FieldDataLink::FindField),
            connect(dataSource, &DataSource::updateData, this, &FieldDataLink::UpdateRecord),
            connect(dataSource, &DataSource::focusControl, this, &FieldDataLink::FocusControl),
        };
    }
    // Also runs for a null source, so the field is cleared and the control told.
    FindField();
}

void FieldDataLink::SetFieldName(const QString &name)
{
    m_fieldName = name;
    FindField();
}

bool FieldDataLink::CanModify() const
{
    // Both the field and its dataset must allow changes.
    return m_field && !m_field->ReadOnly() && m_field->GetDataSet()->CanModify();
}

bool FieldDataLink::Editing() const
{
    // Without a source the state counts as inactive, that is, not editing.
    const TDataSetState state = m_dataSource ? m_dataSource->State() : dsInactive;
    return state == dsEdit || state == dsInsert;
}

bool FieldDataLink::Edit()
{
    if (CanModify() && !Editing()) {
        // Going into edit shows the record afresh: not over a change the
        // user has made already, which stays pending.
        const QScopedValueRollback keeping(m_keepingChange, m_modified);
        m_dataSource->Edit();
    }
    // Checked again, because Edit may leave the dataset browsing.
    return CanModify() && Editing();
}

void FieldDataLink::Reset()
{
    m_modified = false;
    Q_EMIT dataChanged();
}

void FieldDataLink::UpdateRecord()
{
    if (!m_modified || !m_field)
        return;
    if (OnUpdateData) {
        try {
            OnUpdateData(*m_field);
        } catch (const Exception &) {
            // When the control already has a refusal waiting to show, the error becomes a silent
            // EAbort, so it is not reported twice.
            if (m_refusalWaiting)
                throw EAbort(QString());
            throw;
        }
    }
    // Cleared only after a successful write; a throw leaves the change pending.
    m_modified = false;
}

void FieldDataLink::FindField()
{
    ::DataSet *dataSet = m_dataSource ? m_dataSource->GetDataSet() : nullptr;
    const bool open = dataSet && dataSet->Active() && m_dataSource->Enabled();
    ::Field *before = m_field;
    // The field is looked up only while the dataset is active, the source enabled and a name set.
    m_field = open && !m_fieldName.isEmpty() ? dataSet->FindField(m_fieldName) : nullptr;
    Q_EMIT activeChanged();
    // During a keeping Edit that found the same field, the pending change and the shown text stay.
    if (m_keepingChange && m_field == before)
        return;
    m_modified = false;
    Q_EMIT dataChanged();
}

void FieldDataLink::SourceDataChanged(::Field *field)
{
    // A change of another field is ignored; a null field stands for the whole record.
    if ((field && field != m_field) || m_keepingChange)
        return;
    m_modified = false;
    Q_EMIT dataChanged();
}

void FieldDataLink::FocusControl(::Field *field)
{
    // Only a visible, enabled control takes the focus.
    if (field && field == m_field && m_control && m_control->isVisible() && m_control->isEnabled())
        m_control->setFocus();
}
