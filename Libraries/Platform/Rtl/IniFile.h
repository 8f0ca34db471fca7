#pragma once

#include "Rtl/DateTime.h"
#include "Rtl/NamedEntries.h"

#include <QString>
#include <QStringList>

// An ini file held in memory: sections and
// keys keep their order and compare ignoring case, values are stored as
// written without escaping (blanks around a value are dropped unless it is
// in quotes, which are written only where a value needs them), the text is
// UTF-8. Nothing reaches the disk before UpdateFile, which replaces the file
// whole or not at all.
//
// Text forms: integers in decimal, floats in the shortest form that reads
// back the same double ("," as decimal separator), Booleans as 1 and 0,
// date-times as "yyyy-mm-dd" with " hh:nn:ss.zzz" when there is a time of day.
// A value that does not read as the type asked for gives the default.
class IniFile
{
public:
    // Far larger than any settings file (a grid's stored layout of 20,000
    // keys is under 400 KB), and still read in a second or two.
    static constexpr qint64 MaxFileSize = 8 * 1024 * 1024;

    // Reads the file when it exists; a file that exists but cannot be read,
    // is no regular file or is larger than MaxFileSize raises EFOpenError.
    explicit IniFile(const QString &fileName);

    const QString &FileName() const { return m_fileName; }
    // The file read was empty, not UTF-8 or had lines that are neither a
    // section, a key with its value nor a comment: what it held is lost.
    // UpdateFile then keeps a copy of it, named "<file>.uszkodzony-<time>",
    // before writing.
    bool Damaged() const { return m_damaged; }

    bool SectionExists(const QString &section) const;
    // The names of the sections, and the keys of one section, in file order.
    QStringList ReadSections() const;
    QStringList ReadSection(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    double ReadFloat(const QString &section, const QString &key, double defaultValue) const;
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    TDateTime ReadDateTime(const QString &section, const QString &key, TDateTime defaultValue) const;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteFloat(const QString &section, const QString &key, double value);
    void WriteBool(const QString &section, const QString &key, bool value);
    void WriteDateTime(const QString &section, const QString &key, TDateTime value);

    void EraseSection(const QString &section);
    void DeleteKey(const QString &section, const QString &key);

    // Writes the whole file; raises EFCreateError when it cannot be written.
    void UpdateFile() const;

private:
    using Section = NamedEntries<QString>;

    const QString *findValue(const QString &section, const QString &key) const;
    void load();
    void keepDamagedFile() const;

    QString m_fileName;
    mutable bool m_damaged = false;
    NamedEntries<Section> m_sections;
};
