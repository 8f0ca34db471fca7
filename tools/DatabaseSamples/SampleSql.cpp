/*
 * Builds the pieces of SQL text the sample scripts are made of. None of them checks the SQL:
 * SqlInsert only joins whatever literals the callers built with the other helpers.
 */
#include "DatabaseSamples/SampleSql.h"

QString SqlNumber(qint64 value)
{
    return QString::number(value);
}

QString SqlText(const QString &text)
{
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

QString SqlText(const char *utf8)
{
    return SqlText(QString::fromUtf8(utf8));
}

QString SqlBytes(const QByteArray &bytes)
{
    // 48 bytes give 96 hex digits per line. For example, 100 bytes make three parts of 48, 48 and
    // 4 bytes, and an empty array gives the single literal x''.
    constexpr qsizetype bytesPerLine = 48;
    QStringList parts;
    for (qsizetype at = 0; at < bytes.size(); at += bytesPerLine)
        parts << QStringLiteral("x'%1'").arg(QString::fromLatin1(bytes.mid(at, bytesPerLine).toHex().toUpper()));
    return parts.isEmpty() ? QStringLiteral("x''") : parts.join(QStringLiteral("\n    || "));
}

QString SqlInsert(const QString &table, const QStringList &columns, const QStringList &values)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);").arg(table, columns.join(QStringLiteral(", ")),
                                                                  values.join(QStringLiteral(", ")));
}
