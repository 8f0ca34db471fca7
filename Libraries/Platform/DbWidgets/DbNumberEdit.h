#pragma once

#include "DbWidgets/DbEdit.h"

// A data-aware edit for the number in one field: typing takes digits, one
// "," for fields with decimals (a "." typed, or the keypad's decimal key,
// stands for it) and a leading "-", up to MaxLength characters (0: no
// limit); a key that does not fit the number is refused with a tip that
// says what the field takes. Otherwise it behaves as DbEdit. With a display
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
    QChar TypedChar(QChar key) const override;
    QString Refusal(QChar key) const override;
    QString ShownText(const ::Field &field) const override;

private:
    bool Fractional() const;
    bool FitsNumber(QChar key) const;

    QString m_displayFormat;
};
