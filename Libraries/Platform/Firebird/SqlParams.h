#pragma once

#include "Rtl/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Fb {

struct SqlParam
{
    QString Name;
    // Unassigned and Null are both sent as NULL.
    Variant Value;
};

// The named parameters of one SQL text, each name once however often the
// text uses it; names compare without regard to case.
class SqlParams
{
public:
    qsizetype Count() const { return m_items.size(); }
    SqlParam &operator[](qsizetype index) { return m_items[index]; }
    const SqlParam &operator[](qsizetype index) const { return m_items[index]; }
    SqlParam *FindParam(const QString &name);
    const SqlParam *FindParam(const QString &name) const;
    // Raises EFbError when the text has no such parameter.
    SqlParam &ParamByName(const QString &name);
    QStringList Names() const;

    // Takes the names of a new text, keeping the values of names it keeps.
    void SetNames(const QStringList &names);
    // Copies the values of the parameters both lists have.
    void AssignValues(const SqlParams &source);

private:
    QList<SqlParam> m_items;
};

// A text with its ":NAME" parameters replaced by "?" and the names in the
// order of their places. Quoted text, quoted names and comments are left
// as they are.
struct ParsedSql
{
    QString Text;
    QStringList PlaceNames;
};

ParsedSql ParseNamedParams(const QString &sql);

// When a quoted text, a quoted name or a comment starts at `at`, the index
// just past it; otherwise `at`.
qsizetype SkipQuotedOrComment(const QString &sql, qsizetype at);

} // namespace Fb
