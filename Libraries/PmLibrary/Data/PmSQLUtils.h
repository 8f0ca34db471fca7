#pragma once

#include <QList>
#include <QString>

// Builds conditions of filter expressions and SQL texts.
class TPmFilterHelper
{
public:
    // "Field=3" for one value, "Field in (3,5,8)" for several, empty for
    // none; with addAnd a condition gets "and " in front.
    static void FilterForIntegerArray(const QList<int> &values, QString &result, bool addAnd,
                                      const QString &fieldName);
    // The text as a literal of a condition: in single quotes, a quote inside
    // doubled, so that whatever the text holds it stays one value.
    static QString QuotedValue(const QString &value);
};
