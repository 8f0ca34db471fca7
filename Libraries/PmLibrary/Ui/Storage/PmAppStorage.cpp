/*
 * Maps backslash-separated setting paths onto an in-memory ini file and writes that file back
 * after changes. Value methods go through Locate, which splits a path at its last delimiter into a
 * section and a key. Folder methods go through FolderSection, which takes the whole path as a
 * section name; both fall back to the default section. Each change calls Changed, which flushes at
 * once unless BeginUpdate has raised the update count, in which case the outermost EndUpdate
 * flushes once. Flush does nothing while the file name is empty, so the values then live only in
 * memory.
 */
#include "Ui/Storage/PmAppStorage.h"

#include "Rtl/Lists.h"

#include <algorithm>

namespace {

// Only the backslash separates path parts, so "Main/Width" is one key in the default section.
const QChar PathDelimiter = QLatin1Char('\\');

// The section is the folder or one below it.
bool InFolder(const QString &section, const QString &folder)
{
    // The match ignores case and needs the delimiter right after the folder, so for folder "Main"
    // both "main" and "Main\Grid" match but "MainMenu" does not.
    return section.compare(folder, Qt::CaseInsensitive) == 0
           || section.startsWith(folder + PathDelimiter, Qt::CaseInsensitive);
}

// Strips every leading and trailing delimiter, e.g. "\\Main\Grid\" gives "Main\Grid"; inner
// delimiters stay.
QString TrimDelimiters(QString path)
{
    while (path.startsWith(PathDelimiter))
        path.remove(0, 1);
    while (path.endsWith(PathDelimiter))
        path.chop(1);
    return path;
}

bool ContainsText(const QStringList &words, const QString &text)
{
    // The text is trimmed and matched ignoring case, so " yes " matches "YES"; an empty text
    // matches only a list that holds an empty word.
    return words.contains(text.trimmed(), Qt::CaseInsensitive);
}

} // namespace

TPmAppIniFileStorage::TPmAppIniFileStorage(QObject *owner)
    : TComponent(owner), m_ini(std::make_unique<IniFile>(QString()))
{
}

TPmAppIniFileStorage::~TPmAppIniFileStorage() = default;

QString TPmAppIniFileStorage::FileName() const
{
    return m_ini->FileName();
}

void TPmAppIniFileStorage::SetFileName(const QString &fileName)
{
    // The previous IniFile is destroyed together with any values not yet flushed, which is why the
    // pending-change flag is reset here.
    m_ini = std::make_unique<IniFile>(fileName);
    m_changed = false;
}

bool TPmAppIniFileStorage::Damaged() const
{
    return m_ini->Damaged();
}

// Only leading delimiters are removed before the split, e.g. "\Obliczenia\Wyniki\NormPos" gives
// section "Obliczenia\Wyniki" and key "NormPos", while "Width" gives the default section and key
// "Width".
TPmAppIniFileStorage::TLocation TPmAppIniFileStorage::Locate(const QString &path) const
{
    QString trimmed = path;
    while (trimmed.startsWith(PathDelimiter))
        trimmed.remove(0, 1);
    const qsizetype last = trimmed.lastIndexOf(PathDelimiter);
    if (last < 0)
        return {m_defaultSection, trimmed};
    // The folder part is trimmed again, so a doubled delimiter as in "Main\\Width" still gives
    // section "Main".
    return {FolderSection(trimmed.left(last)), trimmed.mid(last + 1)};
}

QString TPmAppIniFileStorage::FolderSection(const QString &path) const
{
    const QString section = TrimDelimiters(path);
    // An empty or delimiter-only path names the default section, so "\" and "" address the same
    // folder.
    return section.isEmpty() ? m_defaultSection : section;
}

bool TPmAppIniFileStorage::ValueExists(const QString &path) const
{
    const TLocation at = Locate(path);
    return m_ini->ValueExists(at.Section, at.Key);
}

QString TPmAppIniFileStorage::ReadString(const QString &path, const QString &defaultValue) const
{
    const TLocation at = Locate(path);
    return m_ini->ReadString(at.Section, at.Key, defaultValue);
}

int TPmAppIniFileStorage::ReadInteger(const QString &path, int defaultValue) const
{
    const TLocation at = Locate(path);
    return m_ini->ReadInteger(at.Section, at.Key, defaultValue);
}

bool TPmAppIniFileStorage::ReadBoolean(const QString &path, bool defaultValue) const
{
    // Read with an empty default, so a missing value matches neither word list (unless one holds
    // an empty word) and falls through to defaultValue.
    const QString text = ReadString(path, QString());
    if (ContainsText(m_trueValues, text))
        return true;
    if (ContainsText(m_falseValues, text))
        return false;
    return defaultValue;
}

void TPmAppIniFileStorage::WriteString(const QString &path, const QString &value)
{
    const TLocation at = Locate(path);
    m_ini->WriteString(at.Section, at.Key, value);
    // Changed comes after the write, so the flush it may trigger includes the new value.
    Changed();
}

void TPmAppIniFileStorage::WriteInteger(const QString &path, int value)
{
    // Integers are kept as decimal text, which ReadInteger parses back.
    WriteString(path, QString::number(value));
}

void TPmAppIniFileStorage::WriteBoolean(const QString &path, bool value)
{
    // The first word of the matching list is written; with an empty list value(0) yields an empty
    // string.
    WriteString(path, (value ? m_trueValues : m_falseValues).value(0));
}

void TPmAppIniFileStorage::DeleteValue(const QString &path)
{
    const TLocation at = Locate(path);
    m_ini->DeleteKey(at.Section, at.Key);
    // Counts as a change even when the key did not exist, so the file is rewritten anyway.
    Changed();
}

QStringList TPmAppIniFileStorage::ReadValues(const QString &path) const
{
    const QString section = FolderSection(path);
    QStringList lines;
    for (const QString &key : m_ini->ReadSection(section))
        lines.append(key + QLatin1Char('=') + m_ini->ReadString(section, key, QString()));
    return lines;
}

void TPmAppIniFileStorage::DeleteSubTree(const QString &path)
{
    const QString section = FolderSection(path);
    // Erases the folder and every section below it, e.g. deleting "Main" removes "Main" and
    // "Main\Grid" but keeps "MainMenu"; Changed follows even when nothing matched.
    for (const QString &name : m_ini->ReadSections()) {
        if (InFolder(name, section))
            m_ini->EraseSection(name);
    }
    Changed();
}

bool TPmAppIniFileStorage::MoveSubTree(const QString &from, const QString &to)
{
    const QString source = FolderSection(from);
    const QString target = FolderSection(to);
    const QStringList sections = m_ini->ReadSections();
    // Refuses when the target or any section below it already exists, so a move never merges into
    // stored values; e.g. "A" to "B" fails if "B\X" exists, and moving a folder onto itself fails
    // too.
    if (std::any_of(sections.begin(), sections.end(), [&](const QString &name) { return InFolder(name, target); }))
        return false;
    bool moved = false;
    for (const QString &name : sections) {
        if (!InFolder(name, source))
            continue;
        // The source prefix is swapped for the target and the rest is kept, e.g. moving "Old" to
        // "New" turns "Old\Grid" into "New\Grid".
        const QString section = target + name.mid(source.size());
        for (const QString &key : m_ini->ReadSection(name))
            m_ini->WriteString(section, key, m_ini->ReadString(name, key, QString()));
        // Each key is copied as a string before its old section is erased.
        m_ini->EraseSection(name);
        moved = true;
    }
    // Only an actual move counts as a change; an empty source leaves the file untouched and
    // returns false.
    if (moved)
        Changed();
    return moved;
}

int TPmAppIniFileStorage::ReadStringList(const QString &path, TStringList *list, bool clearFirst,
                                         const QString &itemName) const
{
    const QString section = FolderSection(path);
    // The file's count is believed only as far as the section holds it:
    // "Count" and a key per line at most.
    const qsizetype count = std::min<qsizetype>(m_ini->ReadInteger(section, QStringLiteral("Count"), 0),
                                                m_ini->ReadSection(section).size() - 1);
    list->BeginUpdate();
    // Worked case: "Count=5" in a section with Count and three items reads 3 lines (4 keys minus
    // 1). A missing section gives -1, so the loop is skipped and the result is clamped to 0.
    if (clearFirst)
        list->Clear();
    for (qsizetype i = 0; i < count; ++i)
        list->Add(m_ini->ReadString(section, itemName + QString::number(i), QString()));
    list->EndUpdate();
    return int(std::max<qsizetype>(count, 0));
}

void TPmAppIniFileStorage::WriteStringList(const QString &path, const TStringList *list, const QString &itemName)
{
    const QString section = FolderSection(path);
    // Direct writes to the ini do not mark a change; the single Changed inside this bracket marks
    // it, and EndUpdate writes the file unless an outer update is still open.
    BeginUpdate();
    // The section is erased first, so lines of a longer earlier list do not linger past the new
    // Count.
    m_ini->EraseSection(section);
    m_ini->WriteInteger(section, QStringLiteral("Count"), list->Count());
    for (int i = 0; i < list->Count(); ++i)
        m_ini->WriteString(section, itemName + QString::number(i), list->Strings(i));
    Changed();
    EndUpdate();
}

void TPmAppIniFileStorage::Changed()
{
    m_changed = true;
    // Inside an update the flush is postponed until the outermost EndUpdate.
    if (m_updateCount == 0)
        Flush();
}

void TPmAppIniFileStorage::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored; the count never drops below zero.
    if (m_updateCount > 0 && --m_updateCount == 0)
        Flush();
}

void TPmAppIniFileStorage::Flush()
{
    // Without a file name the change stays pending; SetFileName clears it.
    if (!m_changed || m_ini->FileName().isEmpty())
        return;
    m_ini->UpdateFile();
    // Cleared only after UpdateFile returns, so a write that raises leaves the change pending for
    // the next Flush.
    m_changed = false;
}
