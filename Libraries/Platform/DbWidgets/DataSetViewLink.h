#pragma once

#include "DbWidgets/DataSetTableModel.h"

#include <QItemSelectionModel>
#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>


// Keeps a view's current index and its dataset's cursor on the same record:
// the user moving in the view moves the cursor, and the cursor moving (or
// the rows changing under it) moves the view's current index, in the column
// it was in. A move the dataset refuses (a record that cannot be posted)
// puts the view back on the cursor's row and hands the error on.
class DataSetViewLink : public QObject
{
    Q_OBJECT

public:
    using ErrorHandler = std::function<void(std::exception_ptr error)>;

    DataSetViewLink(DataSetTableModel *model, QItemSelectionModel *selectionModel, QObject *parent = nullptr);

    DataSetTableModel *Model() const { return m_model; }
    QItemSelectionModel *SelectionModel() const { return m_selectionModel; }

    // Where refused moves go; by default they are raised again from the
    // event loop, where the application's exception boundary reports them.
    void SetErrorHandler(const ErrorHandler &handler) { m_errorHandler = handler; }

    // Puts the view's current index on the cursor's row.
    void FollowCursor();

private:
    void ViewCurrentChanged(const QModelIndex &current, const QModelIndex &previous);
    void HandleError(std::exception_ptr error);

    QPointer<DataSetTableModel> m_model;
    QPointer<QItemSelectionModel> m_selectionModel;
    ErrorHandler m_errorHandler;
    bool m_settingView = false;
};
