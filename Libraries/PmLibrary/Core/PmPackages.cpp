/*
 * Splits a qualified name at the first "::" and returns the text after the last occurrence of a
 * given part.
 */
#include "Core/PmPackages.h"

namespace {
const QString PackageSeparator = QStringLiteral("::");
}

void SplitQualifiedClassName(const QString &text, QString &package, QString &className)
{
    const qsizetype separator = text.indexOf(PackageSeparator);
    if (separator < 0) {
        package.clear();
        className = text;
        return;
    }
    package = text.left(separator);
    // e.g. "a::b::C" gives package "a" and class name "b::C".
    className = text.mid(separator + PackageSeparator.size());
}

QString TextAfterLast(const QString &text, const QString &part)
{
    const qsizetype found = text.lastIndexOf(part);
    return found < 0 ? QString() : text.mid(found + part.size());
}
