#pragma once

#include "DbWidgets/FieldDataLink.h"

#include <QDateEdit>

// A date edit for one date field ("yyyy-mm-dd"); an empty field shows an
// empty edit, and clearing the edit (Delete on a fully selected text)
// empties the field. Changing the date puts the dataset into edit; the
// date goes into the field when the edit loses the focus and before the
// dataset posts. A date the field refuses is reported and the edit keeps
// the focus and the date. Read-only while the field may not be changed,
// disabled while there is no field.
class DbDateEdit : public QDateEdit
{
    Q_OBJECT

public:
    explicit DbDateEdit(QWidget *parent = nullptr);

    ::DataSource *GetDataSource() const { return m_link.GetDataSource(); }
    void SetDataSource(::DataSource *dataSource) { m_link.SetDataSource(dataSource); }
    QString FieldName() const { return m_link.FieldName(); }
    void SetFieldName(const QString &name) { m_link.SetFieldName(name); }
    ::Field *GetField() const { return m_link.GetField(); }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);

    // The date shown; null while the edit is empty.
    QDate Value() const;
    // The edit's date as a user would enter it: puts the dataset into edit
    // and marks the date as pending (a null date empties the edit).
    void EnterValue(const QDate &date);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void ShowField();
    void UpdateState();
    void ShowDate(const QDate &date);

    FieldDataLink m_link;
    bool m_readOnly = false;
    bool m_showing = false;
};
