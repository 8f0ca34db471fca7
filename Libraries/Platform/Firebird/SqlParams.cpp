/*
 * Keeps the named parameters of an SQL text and rewrites that text for the server.
 * ParseNamedParams walks the text with SkipQuotedOrComment, swaps each ":NAME" for "?" and records
 * the name once per place. SqlParams holds one value per distinct name. SetNames rebuilds that
 * list for a new text and carries over the values of names that stay.
 */
#include "Firebird/SqlParams.h"

#include "Firebird/FbError.h"
#include "Firebird/FbTexts.h"

#include <algorithm>

namespace Fb {

// A linear, case-insensitive search; null when no parameter has the name.
SqlParam *SqlParams::FindParam(const QString &name)
{
    for (SqlParam &param : m_items)
        if (param.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &param;
    return nullptr;
}

const SqlParam *SqlParams::FindParam(const QString &name) const
{
    // Reuses the non-const search; the cast only lets it share the code and changes nothing.
    return const_cast<SqlParams *>(this)->FindParam(name);
}

SqlParam &SqlParams::ParamByName(const QString &name)
{
    if (SqlParam *param = FindParam(name))
        return *param;
    throw EFbError(FbTexts::SParamNotFound.arg(name));
}

QStringList SqlParams::Names() const
{
    QStringList names;
    for (const SqlParam &param : m_items)
        names.append(param.Name);
    return names;
}

// Keeps the first spelling of a name that repeats in any case, so ["A", "a", "B"] gives two
// parameters. The old values are looked up before m_items is replaced.
void SqlParams::SetNames(const QStringList &names)
{
    QList<SqlParam> items;
    for (const QString &name : names) {
        const bool seen = std::any_of(items.cbegin(), items.cend(), [&](const SqlParam &param) {
            return param.Name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (seen)
            continue;
        const SqlParam *old = FindParam(name);
        items.append({name, old ? old->Value : Variant()});
    }
    m_items = items;
}

void SqlParams::AssignValues(const SqlParams &source)
{
    for (SqlParam &param : m_items)
        if (const SqlParam *given = source.FindParam(param.Name))
            param.Value = given->Value;
}

namespace {

bool IsNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool IsNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

} // namespace

// An unclosed quote or block comment runs to the end of the text. A line comment stops at its
// newline, so the caller copies that newline as ordinary text.
qsizetype SkipQuotedOrComment(const QString &sql, qsizetype at)
{
    const QStringView head = QStringView(sql).mid(at, 2);
    if (head.startsWith(u'\'') || head.startsWith(u'"')) {
        const QChar quote = head[0];
        qsizetype i = at + 1;
        while (i < sql.size()) {
            if (sql[i] != quote)
                ++i;
            else if (i + 1 < sql.size() && sql[i + 1] == quote)
                i += 2; // a doubled quote stands for itself
            else
                return i + 1;
        }
        return i;
    }
    if (head == u"--") {
        const qsizetype end = sql.indexOf(u'\n', at);
        return end < 0 ? sql.size() : end;
    }
    if (head == u"/*") {
        const qsizetype end = sql.indexOf(QStringLiteral("*/"), at + 2);
        return end < 0 ? sql.size() : end + 2;
    }
    return at;
}

// For example, "where a = :A or b = ':B' or c = :A" gives "where a = ? or b = ':B' or c = ?" with
// PlaceNames ["A", "A"].
ParsedSql ParseNamedParams(const QString &sql)
{
    ParsedSql parsed;
    qsizetype i = 0;
    while (i < sql.size()) {
        qsizetype next = SkipQuotedOrComment(sql, i);
        // A colon counts as a parameter only outside quotes and comments and only when a letter or
        // underscore follows it.
        if (next == i && sql[i] == u':' && i + 1 < sql.size() && IsNameStart(sql[i + 1])) {
            next = i + 1;
            while (next < sql.size() && IsNamePart(sql[next]))
                ++next;
            parsed.PlaceNames.append(sql.mid(i + 1, next - i - 1));
            parsed.Text += u'?';
            i = next;
            continue;
        }
        // Takes at least one character, so plain text goes through one character at a time and the
        // loop always moves on.
        next = qMax(next, i + 1);
        parsed.Text += QStringView(sql).mid(i, next - i);
        i = next;
    }
    return parsed;
}

} // namespace Fb
