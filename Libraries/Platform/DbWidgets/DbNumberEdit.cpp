#include "DbWidgets/DbNumberEdit.h"

#include "Rtl/FormatUtils.h"

bool DbNumberEdit::Accepts(QChar key) const
{
    if (!DbEdit::Accepts(key))
        return false;
    const QString kept = KeptText();
    const int caret = InsertPosition();
    if (key.isDigit())
        return !(kept.startsWith(u'-') && caret == 0);
    if (key == u'-')
        return caret == 0 && !kept.startsWith(u'-');
    const ::Field *field = GetField();
    const bool fraction = field && (field->DataType() == ftFloat || field->DataType() == ftCurrency
                                    || field->DataType() == ftBCD);
    return key == FormatSettings::DecimalSeparator && fraction && !kept.contains(key);
}

void DbNumberEdit::SetDisplayFormat(const QString &format)
{
    m_displayFormat = format;
    ShowField();
}

QString DbNumberEdit::ShownText(const ::Field &field) const
{
    if (m_displayFormat.isEmpty() || field.IsNull() || hasFocus())
        return DbEdit::ShownText(field);
    return FormatFloat(m_displayFormat, field.AsFloat());
}
