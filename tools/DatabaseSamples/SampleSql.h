#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Pieces of the SQL the sample scripts are written in.
QString SqlNumber(qint64 value);
// A quoted literal; a quote inside is doubled.
QString SqlText(const QString &text);
QString SqlText(const char *utf8);
// A binary literal, split into lines joined by "||".
QString SqlBytes(const QByteArray &bytes);
QString SqlInsert(const QString &table, const QStringList &columns, const QStringList &values);
