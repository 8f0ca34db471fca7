/*
 * Links a selection model's current index with a DataSetTableModel's cursor, both ways. The
 * model's currentRowChanged places the view's index, and the view's currentChanged moves the
 * cursor. m_settingView stops each direction from echoing back, and both stand aside while the
 * model is following a notification.
 */
#include "DbWidgets/DataSetViewLink.h"

#include "DbWidgets/DataSetTableModel.h"

#include <QCoreApplication>
#include <QItemSelectionModel>

DataSetViewLink::DataSetViewLink(DataSetTableModel *model, QItemSelectionModel *selectionModel, QObject *parent)
    : QObject(parent), m_model(model), m_selectionModel(selectionModel)
{
    connect(model, &DataSetTableModel::currentRowChanged, this, &DataSetViewLink::FollowCursor);
    connect(selectionModel, &QItemSelectionModel::currentChanged, this, &DataSetViewLink::ViewCurrentChanged);
    // Places the view on the cursor once at the start.
    FollowCursor();
}

void DataSetViewLink::FollowCursor()
{
    if (!m_model || !m_selectionModel || m_model->Following())
        return;
    const int row = m_model->CurrentRow();
    const QModelIndex current = m_selectionModel->currentIndex();
    // A row past the rows held leaves the view as it is; only having no current record clears it.
    if (row < 0 || row >= m_model->rowCount()) {
        if (current.isValid() && row < 0) {
            m_settingView = true;
            m_selectionModel->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
            m_settingView = false;
        }
        return;
    }
    if (current.isValid() && current.row() == row)
        return;
    // The column the view was in is kept; a first placement goes to column 0 if there is one.
    const int column = current.isValid() ? current.column() : 0;
    if (column >= m_model->columnCount())
        return;
    m_settingView = true;
    m_selectionModel->setCurrentIndex(m_model->index(row, column), QItemSelectionModel::NoUpdate);
    m_settingView = false;
}

void DataSetViewLink::ViewCurrentChanged(const QModelIndex &current, const QModelIndex &)
{
    // Rows coming or going move the view's index on their own; the model
    // puts it right when it is done.
    if (m_settingView || !m_model || m_model->Following() || !current.isValid())
        return;
    try {
        m_model->SetCurrentRow(current.row());
    } catch (...) {
        HandleError(std::current_exception());
    }
    // After a refused move, the view goes back to the cursor's row.
    FollowCursor();
}

void DataSetViewLink::HandleError(std::exception_ptr error)
{
    if (m_errorHandler) {
        m_errorHandler(error);
        return;
    }
    // With no handler, the error is raised again later from the event loop, outside the view's
    // signal.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [error] { std::rethrow_exception(error); }, Qt::QueuedConnection);
}
