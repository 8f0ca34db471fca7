/*
 * Converts variants to text, integers and floats with fallbacks, and counts repeated deletions of
 * a substring.
 */
#include "Core/PmVariants.h"

#include "Rtl/SysUtils.h"

int VarToIntOrZero(const Variant &value)
{
    if (value.IsEmptyOrNull())
        return 0;
    if (value.type() != Variant::Type::String)
        return value.ToInt();
    bool ok = false;
    // Base 10 only, so "0x10" or "12a" yields 0.
    const int result = value.ToString().toInt(&ok, 10);
    return ok ? result : 0;
}

// The runtime has one string type, so every text, whatever it came from,
// takes the separator and the default.
double VarToFloatDef(const Variant &value, QChar decimalSeparator, double defaultValue)
{
    if (value.IsEmptyOrNull())
        return defaultValue;
    if (value.type() != Variant::Type::String)
        return value.ToDouble();
    QString text = value.ToString();
    const QChar programSeparator = QLatin1Char(',');
    if (!decimalSeparator.isNull() && decimalSeparator != programSeparator) {
        // A text holding a comma cannot be turned into the program's form without ambiguity, so
        // "1,234.5" read with '.' gives the default instead of a misread value.
        if (text.contains(programSeparator))
            return defaultValue;
        text.replace(decimalSeparator, programSeparator);
    }
    double result = 0;
    return TryStrToFloat(text, result) ? result : defaultValue;
}

int DeleteAllAndCount(const QString &substring, const QString &text)
{
    if (substring.isEmpty())
        return 0;
    QString rest = text;
    int count = 0;
    // Each search restarts at 0 on the shortened text: "aabb" minus "ab" gives "ab", then "", so
    // the count is 2.
    for (qsizetype pos = rest.indexOf(substring); pos >= 0; pos = rest.indexOf(substring)) {
        rest.remove(pos, substring.size());
        ++count;
    }
    return count;
}
