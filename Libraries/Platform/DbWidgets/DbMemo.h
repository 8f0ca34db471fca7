#pragma once

#include "DbWidgets/FieldDataLink.h"

#include <QPlainTextEdit>

// A multi-line edit for the text of one field (a memo or a long text):
// typing puts the dataset into edit, the text goes into the field when the
// memo loses the focus and before the dataset posts; a text the field
// refuses is reported and the memo keeps the focus and the text. Read-only
// while the field may not be changed, disabled while there is no field.
class DbMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit DbMemo(QWidget *parent = nullptr);

    ::DataSource *GetDataSource() const { return m_link.GetDataSource(); }
    void SetDataSource(::DataSource *dataSource) { m_link.SetDataSource(dataSource); }
    QString FieldName() const { return m_link.FieldName(); }
    void SetFieldName(const QString &name) { m_link.SetFieldName(name); }
    ::Field *GetField() const { return m_link.GetField(); }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void ShowField();
    void UpdateState();

    FieldDataLink m_link;
    bool m_readOnly = false;
    bool m_showing = false;
};
