#pragma once

#include "DbWidgets/DbControlSupport.h"

#include <QPlainTextEdit>

// A multi-line edit for the text of one field (a memo or a long text):
// typing puts the dataset into edit, the text goes into the field when the
// memo loses the focus and before the dataset posts; a text the field
// refuses is reported and the memo keeps the focus and the text. Read-only
// while the field may not be changed, disabled while there is no field.
class DbMemo : public QPlainTextEdit, public DbFieldControl
{
    Q_OBJECT

public:
    explicit DbMemo(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void UpdateState() override;
    void ShowField();

    bool m_showing = false;
};
