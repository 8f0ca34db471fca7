#pragma once

#include "Rtl/Variant.h"

#include <QChar>
#include <QString>

// Empty text for Null or Unassigned, else the variant as text.
inline QString VarToStrOrEmpty(const Variant &value)
{
    return VarToStr(value);
}
// 0 for Null or Unassigned and for text that is no decimal integer; other
// types through the variant's own conversion (which may raise).
int VarToIntOrZero(const Variant &value);
// The default for Null or Unassigned and for text that is no number; text is
// read with the given decimal separator (a null character: the program's
// ","); other types through the variant's own conversion (which may raise).
double VarToFloatDef(const Variant &value, QChar decimalSeparator, double defaultValue);
// How many times the substring can be deleted from the text, each search
// starting again from the beginning (deletions that join new occurrences count).
int DeleteAllAndCount(const QString &substring, const QString &text);
