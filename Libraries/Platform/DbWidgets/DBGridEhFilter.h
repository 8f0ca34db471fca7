#pragma once

#include <QString>

class Field;

// What a text typed into a grid's filter row asks of its column's field,
// as a condition of the datasets' filter language. The typed value only
// ever becomes a literal of the condition (a text in apostrophes, a
// number, a day number), so no text can change the condition's form.
//
// A text field passes when its text holds the typed text, ignoring case;
// a leading "=", "<>", "<", ">", "<=" or ">=" compares the whole text
// instead. Numbers, dates and logical values are compared, "=" when no
// operator is given: numbers with "," or "." as decimal separator, dates
// as the program reads them ("2020-01-31", "31.01.2020"), a date without a
// time standing for that whole day; logical values as "Tak"/"Nie".
struct TSTFilterCondition
{
    // Empty for an empty text: no condition.
    QString Expression;
    // Why the text cannot be a condition; empty when it can.
    QString Error;
};

TSTFilterCondition STFilterCondition(const ::Field &field, const QString &text);

// Whether the filter language can name the field (a plain name that is
// not one of its words).
bool STFilterFieldUsable(const ::Field &field);
