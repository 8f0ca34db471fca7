#pragma once

#include "DbWidgets/DateEdit.h"
#include "DbWidgets/DbControlSupport.h"

// A date edit for one date field ("yyyy-mm-dd"); an empty field shows an
// empty edit, and clearing the edit (Delete on a fully selected text)
// empties the field. Changing the date puts the dataset into edit; the
// date goes into the field when the edit loses the focus and before the
// dataset posts. A date the field refuses is reported and the edit keeps
// the focus and the date. Read-only while the field may not be changed,
// disabled while there is no field.
class DbDateEdit : public DateEdit, public DbFieldControl
{
    Q_OBJECT

public:
    explicit DbDateEdit(QWidget *parent = nullptr);

    // The date shown; null while the edit is empty.
    QDate Value() const;
    // The edit's date as a user would enter it: puts the dataset into edit
    // and marks the date as pending (a null date empties the edit).
    void EnterValue(const QDate &date);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void UpdateState() override;
    void ShowField();
    void ShowDate(const QDate &date);

    bool m_showing = false;
};
