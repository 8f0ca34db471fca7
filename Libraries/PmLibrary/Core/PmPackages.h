#pragma once

#include <QString>

// Class names qualified with a runtime package: "package::ClassName".

// The parts before and after the first "::"; without "::" the package is
// empty and the whole text is the class name.
void SplitQualifiedClassName(const QString &text, QString &package, QString &className);
// The rest of the text after the last occurrence of the part; empty when the
// part is absent or nothing follows it.
QString TextAfterLast(const QString &text, const QString &part);
