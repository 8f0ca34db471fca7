#pragma once

#include "Db/DataSet.h"
#include "Db/DataSource.h"
#include "Db/Field.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// Ties a data-aware control to one field of a data source's dataset: it
// finds the field while the dataset is open, tells the control when the
// field's value is to be shown afresh, puts the dataset into edit when the
// user starts typing, and has the control write its pending text before
// the dataset posts.
class FieldDataLink : public QObject
{
    Q_OBJECT

public:
    explicit FieldDataLink(QObject *parent = nullptr);

    ::DataSource *GetDataSource() const { return m_dataSource.data(); }
    void SetDataSource(::DataSource *dataSource);
    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name);
    // The field, while the dataset is open and has it.
    ::Field *GetField() const { return m_field.data(); }

    // The field exists and may be changed.
    bool CanModify() const;
    // The dataset is being edited or inserted into.
    bool Editing() const;
    // Puts a browsing dataset into edit (as the source's AutoEdit allows);
    // whether it is being edited now. A pending change stays pending.
    bool Edit();

    // The control holds text the field does not have yet.
    bool Modified() const { return m_modified; }
    void SetModified() { m_modified = true; }
    // Drops the pending text: the control shows the field again.
    void Reset();
    // Has the control write its pending text into the field (through
    // OnUpdateData), raising what the field raises; a silent abort instead
    // while the refusal of the text waits to be shown.
    void UpdateRecord();
    // The control has a refusal of its pending text to show: a save that
    // commits the text meanwhile is refused without telling it again.
    void SetRefusalWaiting(bool waiting) { m_refusalWaiting = waiting; }
    bool RefusalWaiting() const { return m_refusalWaiting; }

    // The control that shows the field: it takes the focus when the field
    // asks for it (Field::FocusControl).
    QWidget *Control() const { return m_control; }
    void SetControl(QWidget *control) { m_control = control; }

    // Writes the control's pending text into the field.
    std::function<void(::Field &field)> OnUpdateData;

Q_SIGNALS:
    // Show the field's value afresh.
    void dataChanged();
    // The field came or went, or the dataset's state changed.
    void activeChanged();

private:
    void FindField();
    void SourceDataChanged(::Field *field);
    void FocusControl(::Field *field);

    QPointer<::DataSource> m_dataSource;
    QString m_fieldName;
    QPointer<::Field> m_field;
    QPointer<QWidget> m_control;
    bool m_modified = false;
    // The dataset goes into edit under a pending change.
    bool m_keepingChange = false;
    bool m_refusalWaiting = false;
    QList<QMetaObject::Connection> m_connections;
};
