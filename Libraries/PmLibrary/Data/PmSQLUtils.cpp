/*
 * Builds pieces of filter text. A list of integers becomes an equality or an "in" list on the
 * named field, and a string becomes a quoted literal through QuotedStr.
 */
#include "Data/PmSQLUtils.h"

#include "Rtl/SysUtils.h"

void TPmFilterHelper::FilterForIntegerArray(const QList<int> &values, QString &result, bool addAnd,
                                            const QString &fieldName)
{
    result.clear();
    if (values.isEmpty())
        return;
    if (values.size() == 1) {
        result = QStringLiteral("%1=%2").arg(fieldName, QString::number(values.first()));
    } else {
        QString list = QString::number(values.first());
        for (qsizetype index = 1; index < values.size(); ++index)
            list = QStringLiteral("%1,%2").arg(list).arg(values[index]);
        result = QStringLiteral("%1 in (%2)").arg(fieldName, list);
    }
    if (addAnd)
        result.prepend(QStringLiteral("and "));
}

QString TPmFilterHelper::QuotedValue(const QString &value)
{
    return QuotedStr(value);
}
