/*
 * Splits an isql-style script into statements and runs them on a connection. Split walks the text
 * once, stepping over quoted strings and comments so that a terminator inside them does not count.
 * It records each statement with the line of its first word; SET TERM changes the terminator and
 * is not returned. Execute sorts each statement by its head and runs ordinary ones in one script
 * transaction, started on demand. That transaction is committed after each DDL statement and at
 * the end. CreateDatabase wraps Execute and drops the new database on any failure.
 */
#include "Firebird/DatabaseScript.h"

#include "Firebird/Connection.h"
#include "Firebird/FbApi.h"
#include "Firebird/FbTexts.h"
#include "Firebird/SqlParams.h"
#include "Firebird/Transaction.h"

#include <QRegularExpression>

namespace Fb {

namespace {

// The statement's text from its first word on, without leading comments.
QString Head(const QString &text)
{
    qsizetype at = 0;
    for (;;) {
        while (at < text.size() && text[at].isSpace())
            ++at;
        const qsizetype past = SkipQuotedOrComment(text, at);
        if (past == at || text[at] == u'\'' || text[at] == u'"')
            return text.mid(at);
        at = past;
    }
}

bool Matches(const QString &head, const QString &pattern, QRegularExpressionMatch *match = nullptr)
{
    // Compiled on each call; case-insensitive, so "commit work" matches too.
    const QRegularExpression expression(pattern, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch found = expression.match(head);
    if (match)
        *match = found;
    return found.hasMatch();
}

bool IsTerminatorChange(const QString &head, QString &terminator)
{
    QRegularExpressionMatch match;
    // The whole head must be SET TERM and one non-space token: "SET TERM ^" makes "^" the
    // terminator.
    if (!Matches(head, QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"), &match))
        return false;
    terminator = match.captured(1);
    return true;
}

enum class Action { Run, Commit, Rollback, Skip };

Action ActionOf(const QString &head)
{
    // Only COMMIT with an optional WORK; "COMMIT RETAIN" falls through to Run and goes to the
    // engine.
    if (Matches(head, QStringLiteral("^COMMIT(\\s+WORK)?\\s*$")))
        return Action::Commit;
    if (Matches(head, QStringLiteral("^ROLLBACK(\\s+WORK)?\\s*$")))
        return Action::Rollback;
    // Only the listed isql settings are skipped; other SET statements, such as SET GENERATOR, are
    // run.
    if (Matches(head, QStringLiteral("^SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL|AUTO|ECHO|BAIL|WARNINGS|WNG|LIST|STATS|"
                                     "COUNT|PLAN|PLANONLY|HEADING|BLOBDISPLAY|TIME|SQLDA_DISPLAY)\\b")))
        return Action::Skip;
    // The error names only the statement's first line.
    if (Matches(head, QStringLiteral("^((CREATE|DROP)\\s+DATABASE|CONNECT)\\b")))
        throw EFbError(FbTexts::SScriptUnsupported.arg(head.section(u'\n', 0, 0).trimmed()));
    return Action::Run;
}

void Run(Connection &connection, Transaction &transaction, const QString &text)
{
    // Encoding comes before the transaction starts, so text outside the character set fails
    // without starting one.
    const std::optional<QByteArray> bytes = connection.Codec().Encode(text);
    if (!bytes)
        throw EFbError(FbTexts::STextNotInCharSet.arg(QStringLiteral("SQL"), connection.Codec().Name()));
    if (!transaction.Active())
        transaction.StartTransaction();
    Api::Status status;
    // The codec is passed so that engine messages are decoded in the connection's character set.
    // The type is read before execute, and Take follows free because a successful free releases
    // the statement.
    const unsigned type = Api::Call(&connection.Codec(), [&] {
        Api::Ref<Firebird::IStatement> statement(connection.Attachment()->prepare(
            &status, transaction.Handle(), unsigned(bytes->size()), bytes->constData(), 3, 0));
        const unsigned statementType = statement->getType(&status);
        statement->execute(&status, transaction.Handle(), nullptr, nullptr, nullptr, nullptr);
        statement->free(&status);
        statement.Take();
        return statementType;
    });
    // DDL is committed at once so later statements see the new objects; the next Run starts a
    // fresh transaction.
    if (type == isc_info_sql_stmt_ddl)
        transaction.Commit();
}

} // namespace

QList<ScriptStatement> DatabaseScript::Split(const QString &script)
{
    QList<ScriptStatement> statements;
    // The terminator carries over from statement to statement and is matched without regard to
    // case.
    QString terminator = QStringLiteral(";");
    qsizetype start = 0;
    int line = 1;
    int startLine = 0; // the line of the statement's first word, 0 before it
    qsizetype i = 0;
    while (i < script.size()) {
        const qsizetype past = SkipQuotedOrComment(script, i);
        // A quoted string can be a statement's first word; a comment cannot.
        const bool quoted = past != i && (script[i] == u'\'' || script[i] == u'"');
        if (past != i) {
            if (quoted && startLine == 0)
                startLine = line;
            // Newlines inside skipped strings and comments still count, so the recorded lines stay
            // right.
            line += int(QStringView(script).mid(i, past - i).count(u'\n'));
            i = past;
            continue;
        }
        if (QStringView(script).mid(i).startsWith(terminator, Qt::CaseInsensitive)) {
            const QString text = script.mid(start, i - start);
            // A piece with no word, as between the two terminators of ";;", is dropped.
            if (startLine != 0 && !IsTerminatorChange(Head(text), terminator))
                statements.append({Head(text).trimmed(), startLine});
            i += terminator.size();
            start = i;
            startLine = 0;
            continue;
        }
        if (script[i] == u'\n')
            ++line;
        else if (!script[i].isSpace() && startLine == 0)
            startLine = line;
        ++i;
    }
    // Comments or whitespace after the last terminator are fine; any word there raises, naming its
    // line.
    if (startLine != 0)
        throw EFbError(FbTexts::SScriptUnterminated.arg(startLine));
    return statements;
}

void DatabaseScript::Execute(Connection &connection, const QString &script)
{
    const QList<ScriptStatement> statements = Split(script);
    Transaction transaction(&connection);
    for (qsizetype index = 0; index < statements.size(); ++index) {
        const ScriptStatement &statement = statements[index];
        try {
            switch (ActionOf(statement.Text)) {
            case Action::Run:
                Run(connection, transaction, statement.Text);
                break;
            case Action::Commit:
                if (transaction.Active())
                    transaction.Commit();
                break;
            case Action::Rollback:
                if (transaction.Active())
                    transaction.Rollback();
                break;
            case Action::Skip:
                break;
            }
        } catch (const EFbError &error) {
            // index + 1 is the statement's place among the split statements and Line its script
            // line. The engine's codes and SQL code are kept. Only EFbError is wrapped; other
            // exceptions pass unchanged.
            throw EFbError(FbTexts::SScriptStatement.arg(index + 1).arg(statement.Line).arg(error.Message()),
                           error.StatusCodes(), error.SqlCode());
        }
    }
    // Work left open after the last statement is committed.
    if (transaction.Active())
        transaction.Commit();
}

void DatabaseScript::CreateDatabase(Connection &connection, const QString &defaultCharSet, const QString &script)
{
    // Uses CreateDatabase's default page size.
    connection.CreateDatabase(defaultCharSet);
    try {
        Execute(connection, script);
    } catch (...) {
        try {
            // When the drop itself fails, Close at least detaches. The script's error is rethrown
            // either way.
            connection.DropDatabase();
        } catch (const EFbError &) {
            connection.Close();
        }
        throw;
    }
}

} // namespace Fb
