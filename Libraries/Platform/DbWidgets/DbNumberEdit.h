#pragma once

#include "DbWidgets/DbEdit.h"

// A data-aware edit for the number in one field: typing takes digits, one
// "," for fields with decimals and a leading "-", up to MaxLength
// characters (0: no limit); otherwise it behaves as DbEdit. With a display
// format (a FormatFloat pattern such as ",0.00") the number is shown in it
// while the edit has no focus.
class DbNumberEdit : public DbEdit
{
    Q_OBJECT

public:
    explicit DbNumberEdit(QWidget *parent = nullptr) : DbEdit(parent) {}

    const QString &DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString &format);

protected:
    bool Accepts(QChar key) const override;
    QString ShownText(const ::Field &field) const override;

private:
    QString m_displayFormat;
};
