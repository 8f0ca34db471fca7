#pragma once

#include <QString>
#include <QtGlobal>

// Station numbers, station names and distances of the tariff-distance
// database are stored scrambled, so that the file does not hand them to
// whoever opens it with a database tool. This hides them from a casual
// reader; it does not protect them. An integer is scrambled with the key of
// the record it belongs to, a text needs no key; the Scrambled functions
// write what the Plain functions read back.

// The key of a record made from two ids; only its low 32 bits are used, and
// the order of the ids matters.
qint64 WotRecordKey(qint32 id1, qint32 id2);

qint32 WotPlainInt(qint32 scrambled, qint64 key);
qint32 WotScrambledInt(qint32 plain, qint64 key);

// Raises EConvertError when the text is not one that WotScrambledText wrote.
QString WotPlainText(const QString &scrambled);
// Plain ASCII, so that any character set of the database can hold it.
QString WotScrambledText(const QString &plain);
