#pragma once

#include <QString>
#include <QtGlobal>

// Station numbers, station names and distances of the tariff-distance
// database are stored scrambled, so that the file does not hand them to
// whoever opens it with a database tool. This hides them from a casual
// reader; it does not protect them. Everything is scrambled with the
// database's key; an integer also with the key of the record it belongs to,
// a text with no more. The Scrambled functions write what the Plain
// functions read back with the same database key.
class WotCrypt
{
public:
    // The key of the shipped databases, used when the settings name none.
    static constexpr quint64 DefaultKey = 0x5741544F4B524F4BULL;

    // The key the program's settings give: the hexadecimal value "DBWotKlucz"
    // of the machine's key "Software\Pelmor\FrachtomatTT", else (missing or
    // blank) DefaultKey.
    // Raises EConvertError when the value is not a key.
    static quint64 KeyFromSettings();

    explicit WotCrypt(quint64 databaseKey = DefaultKey);

    // The key of a record made from two ids; only its low 32 bits are used,
    // and the order of the ids matters.
    qint64 RecordKey(qint32 id1, qint32 id2) const;

    static qint32 PlainInt(qint32 scrambled, qint64 recordKey);
    static qint32 ScrambledInt(qint32 plain, qint64 recordKey);

    // Raises EConvertError when the text is not one that ScrambledText wrote
    // with this database key.
    QString PlainText(const QString &scrambled) const;
    // Plain ASCII, so that any character set of the database can hold it.
    QString ScrambledText(const QString &plain) const;

private:
    QByteArray masked(QByteArray bytes) const;

    quint64 m_databaseKey;
};
