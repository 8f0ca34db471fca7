#pragma once

#include "DbWidgets/FieldDataLink.h"

#include <QLineEdit>

// A single-line edit for the number in one field of a data source's
// dataset: the field's display text while the edit has no focus, its edit
// text while it has; typing takes digits, one "," for fields with decimals
// and a leading "-", up to MaxLength characters (0: no limit), and puts
// the dataset into edit. The text goes into the field when the edit loses
// the focus and before the dataset posts; Esc brings the field's value
// back. A text the field refuses is reported and the edit keeps the focus.
class DbNumberEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit DbNumberEdit(QWidget *parent = nullptr);

    ::DataSource *GetDataSource() const { return m_link.GetDataSource(); }
    void SetDataSource(::DataSource *dataSource) { m_link.SetDataSource(dataSource); }
    QString FieldName() const { return m_link.FieldName(); }
    void SetFieldName(const QString &name) { m_link.SetFieldName(name); }
    ::Field *GetField() const { return m_link.GetField(); }
    const FieldDataLink &Link() const { return m_link; }

    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int length) { m_maxLength = length; }
    // Read-only of its own; the edit is read-only also without a field
    // that may be changed.
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Writes the pending text into the field; false with the field's
    // refusal.
    bool TryCommit(QString &refusal);
    void ShowRefusal(const QString &refusal);
    void ShowField();
    void UpdateReadOnly();
    bool Accepts(QChar key) const;
    bool ChangesText(QKeyEvent *event) const;

    FieldDataLink m_link;
    int m_maxLength = 0;
    bool m_readOnly = false;
};
