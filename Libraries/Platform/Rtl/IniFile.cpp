/*
 * Keeps an ini file in memory as ordered sections of keys held in NamedEntries, filled by load in
 * the constructor and changed only in memory by the Write, Erase and Delete methods. The typed
 * Read methods all go through ReadString and findValue, parse the text and fall back to the
 * default when the key is missing or does not parse. UpdateFile renders the whole map back to
 * text, keeps a copy of a damaged original first, then writes through QSaveFile so the old file is
 * replaced only on commit.
 */
#include "Rtl/IniFile.h"

#include "Rtl/Exceptions.h"
#include "Rtl/FileContent.h"
#include "Rtl/FormatUtils.h"
#include "Rtl/RtlTexts.h"
#include "Rtl/SysUtils.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

QString dateTimeText(TDateTime value)
{
    // Midnight exactly writes the date alone; "-" is copied as is, so the form does not depend on
    // DateSeparator.
    const bool wholeDay = value.ToTime().msecsSinceStartOfDay() == 0;
    return FormatDateTime(wholeDay ? QStringLiteral("yyyy-mm-dd") : QStringLiteral("yyyy-mm-dd hh:nn:ss.zzz"), value);
}

// Blanks around a value are dropped, as hand-written files expect; a value
// that must keep them, or that is itself quoted, is written in double quotes,
// which reading removes again.
bool isQuoted(QStringView value)
{
    // Both ends must be the same quote character, so '' counts as a quoted empty value.
    return value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front();
}

QString storedForm(const QString &value)
{
    // " a" is written as " a" in double quotes, and 'x' as 'x' in double quotes; reading strips
    // one outer pair and gives the value back.
    const bool needsQuotes = value != value.trimmed() || isQuoted(value);
    return needsQuotes ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}

QString valueOf(QStringView stored)
{
    const QStringView trimmed = stored.trimmed();
    return (isQuoted(trimmed) ? trimmed.mid(1, trimmed.size() - 2) : trimmed).toString();
}

} // namespace

IniFile::IniFile(const QString &fileName) : m_fileName(fileName)
{
    if (QFile::exists(fileName))
        load();
}

void IniFile::load()
{
    const FileContent file(m_fileName, MaxFileSize);
    file.RaiseUnlessOpened(m_fileName);
    // The message carries the file name, its size and the limit.
    if (file.Result() == FileContent::Outcome::TooLarge)
        throw EFOpenError(RtlTexts::SIniFileTooLarge.arg(m_fileName).arg(file.Size()).arg(MaxFileSize));
    const QByteArray &content = file.Bytes();
    QStringDecoder decoder(QStringDecoder::Utf8);
    // Undecodable bytes are flagged by hasError, which the next line reads.
    QString text = decoder(content);
    // Nothing writes an ini file empty, nor with text that is not UTF-8.
    m_damaged = content.isEmpty() || decoder.hasError() || content.contains('\0');
    // A leading byte order mark is dropped before the first line is examined.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    Section *current = nullptr;
    for (const QStringView rawLine : QStringView(text).split(QLatin1Char('\n'))) {
        // Trimming also removes the carriage return of CRLF line ends.
        const QStringView line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        // A section named again goes on where it was.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = &m_sections.FindOrAppend(line.mid(1, line.size() - 2).trimmed().toString());
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A line needs a non-empty key and a section opened before it; "=x", or a key above any
        // section, is dropped and marks the file damaged.
        if (current && equals > 0)
            current->Append(line.left(equals).trimmed().toString(), valueOf(line.mid(equals + 1)));
        else
            m_damaged = true;
    }
}

const QString *IniFile::findValue(const QString &section, const QString &key) const
{
    const Section *s = m_sections.Find(section);
    return s ? s->Find(key) : nullptr;
}

bool IniFile::SectionExists(const QString &section) const
{
    return m_sections.Find(section) != nullptr;
}

QStringList IniFile::ReadSections() const
{
    QStringList names;
    for (const auto &[name, values] : m_sections.Items())
        names.append(name);
    return names;
}

QStringList IniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    if (const Section *s = m_sections.Find(section)) {
        for (const auto &[key, value] : s->Items())
            keys.append(key);
    }
    return keys;
}

bool IniFile::ValueExists(const QString &section, const QString &key) const
{
    return findValue(section, key) != nullptr;
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const QString *value = findValue(section, key);
    return value ? *value : defaultValue;
}

int IniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    int value = 0;
    return TryStrToInt(ReadString(section, key, QString()), value) ? value : defaultValue;
}

double IniFile::ReadFloat(const QString &section, const QString &key, double defaultValue) const
{
    double value = 0;
    return TryStrToFloat(ReadString(section, key, QString()), value) ? value : defaultValue;
}

bool IniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    // Any nonzero integer is true; text that is not an integer gives the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

TDateTime IniFile::ReadDateTime(const QString &section, const QString &key, TDateTime defaultValue) const
{
    TDateTime value;
    return TryStrToDateTime(ReadString(section, key, QString()), value) ? value : defaultValue;
}

void IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // Creates the section and the key where missing and overwrites an existing value.
    m_sections.FindOrAppend(section).FindOrAppend(key) = value;
}

void IniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteFloat(const QString &section, const QString &key, double value)
{
    // Shortest form that reads back the same double, then a decimal comma: 0.1 is written 0,1,
    // 1e21 as 1e+21.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    WriteString(section, key, text);
}

void IniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteInteger(section, key, value ? 1 : 0);
}

void IniFile::WriteDateTime(const QString &section, const QString &key, TDateTime value)
{
    WriteString(section, key, dateTimeText(value));
}

void IniFile::EraseSection(const QString &section)
{
    m_sections.Erase(section);
}

void IniFile::DeleteKey(const QString &section, const QString &key)
{
    if (Section *s = m_sections.Find(section))
        s->Erase(key);
}

void IniFile::UpdateFile() const
{
    QString text;
    for (const auto &[name, values] : m_sections.Items()) {
        // A blank line separates sections.
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QLatin1Char('[') + name + QStringLiteral("]\n");
        for (const auto &[key, value] : values.Items())
            text += key + QLatin1Char('=') + storedForm(value) + QLatin1Char('\n');
    }
    // Runs before the new file is opened, so the copy holds the old content.
    keepDamagedFile();
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw EFCreateError(RtlTexts::SFCreateError.arg(m_fileName));
    // Cleared only after commit; when writing fails the flag stays, and the next UpdateFile keeps
    // a copy again.
    m_damaged = false;
}

// What the user had is not written over: a damaged file is kept beside
// the new one, under a name of its own.
void IniFile::keepDamagedFile() const
{
    if (!m_damaged || !QFile::exists(m_fileName))
        return;
    // The name carries the time to the second.
    const QString copy = m_fileName + QStringLiteral(".uszkodzony-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // A copy already there under that name, as after two saves in the same second, is left
    // untouched instead of failing the copy.
    if (!QFile::exists(copy) && !QFile::copy(m_fileName, copy))
        throw EFCreateError(RtlTexts::SFCreateError.arg(copy));
}
