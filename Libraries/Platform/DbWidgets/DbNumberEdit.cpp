/*
 * Narrows DbEdit to numbers through its hooks. TypedChar maps a typed point to the decimal
 * separator, and Refusal first asks DbEdit, then FitsNumber, whether a key fits. ShownText applies
 * the display format. Whether decimals are allowed is read from the field's data type on each
 * call.
 */
#include "DbWidgets/DbNumberEdit.h"

#include "DbWidgets/DbWidgetsTexts.h"
#include "Rtl/FormatUtils.h"

bool DbNumberEdit::Fractional() const
{
    const ::Field *field = GetField();
    // Float, currency and BCD fields take decimals; any other type, or no field at all, counts as
    // whole.
    return field && (field->DataType() == ftFloat || field->DataType() == ftCurrency || field->DataType() == ftBCD);
}

// The keypad's decimal key types a point or a comma, as the keyboard's
// layout has it.
QChar DbNumberEdit::TypedChar(QChar key) const
{
    return key == u'.' && Fractional() ? FormatSettings::DecimalSeparator : key;
}

bool DbNumberEdit::FitsNumber(QChar key) const
{
    const QString kept = KeptText();
    const int caret = InsertPosition();
    // No digit may go in front of a leading minus: with "-12" and the caret at 0, a digit is
    // refused.
    if (key.isDigit())
        return !(kept.startsWith(u'-') && caret == 0);
    if (key == u'-')
        return caret == 0 && !kept.startsWith(u'-');
    // Any other key passes only as the decimal separator, in a fractional field, and only while
    // the kept text has none yet.
    return key == FormatSettings::DecimalSeparator && Fractional() && !kept.contains(key);
}

QString DbNumberEdit::Refusal(QChar key) const
{
    if (QString refusal = DbEdit::Refusal(key); !refusal.isEmpty())
        return refusal;
    if (FitsNumber(key))
        return {};
    return (Fractional() ? DbWidgetsTexts::SEditNumber : DbWidgetsTexts::SEditWholeNumber)
        .arg(GetField()->DisplayName(), QString(key));
}

void DbNumberEdit::SetDisplayFormat(const QString &format)
{
    m_displayFormat = format;
    // Showing the field again applies the new format at once.
    ShowField();
}

QString DbNumberEdit::ShownText(const ::Field &field) const
{
    // The format is used only for a non-null value while the edit has no focus, so the user always
    // edits the plain text.
    if (m_displayFormat.isEmpty() || field.IsNull() || hasFocus())
        return DbEdit::ShownText(field);
    return FormatFloat(m_displayFormat, field.AsFloat());
}
