#pragma once

#include "Db/DbTypes.h"

#include <QObject>
#include <QPointer>

#include <functional>

class DataSet;
class Field;

// The link that views and data-aware controls attach to: it follows one
// dataset and turns its data events into Qt signals (for models and
// widgets) and into the handler slots that forms assign.
class DataSource : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool AutoEdit READ AutoEdit WRITE SetAutoEdit)

public:
    using DataChangeEvent = std::function<void(DataSource &, Field *field)>;
    using NotifyEvent = std::function<void(DataSource &)>;

    explicit DataSource(QObject *owner = nullptr);
    ~DataSource() override;

    ::DataSet *GetDataSet() const { return m_dataSet.data(); }
    void SetDataSet(::DataSet *dataSet);
    // A disabled source passes nothing on.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool AutoEdit() const { return m_autoEdit; }
    void SetAutoEdit(bool autoEdit) { m_autoEdit = autoEdit; }
    // The dataset's state; dsInactive without an open dataset.
    TDataSetState State() const;
    // Puts a browsing dataset into edit when AutoEdit allows it (a control
    // the user starts typing into).
    void Edit();

    // field == nullptr: the current record changed as a whole (scroll,
    // re-read, records changed); otherwise that field of it.
    DataChangeEvent OnDataChange;
    NotifyEvent OnStateChange;
    NotifyEvent OnUpdateData;

Q_SIGNALS:
    void stateChanged();
    void dataChanged(Field *field);
    // Records were added, removed, reordered or changed: read everything again.
    void dataSetChanged();
    // The fields changed (opened, closed): columns and records are new.
    void layoutChanged();
    // The current record moved; the dataset's RecNo tells where.
    void cursorMoved();
    // The dataset is about to post: editors write their pending text now.
    void updateData();
    // While controls are disabled: the dataset became active or inactive.
    void disabledStateChanged(bool active);
    // The control that shows the field is to take the focus.
    void focusControl(Field *field);

private:
    friend class DataSet;
    void dataEvent(TDataEvent event, qintptr info);
    void dataSetDestroyed();
    void emitDataChange(Field *field);
    void emitStateChange();

    QPointer<::DataSet> m_dataSet;
    bool m_enabled = true;
    bool m_autoEdit = true;
};
