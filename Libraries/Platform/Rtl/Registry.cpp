/*
 * Backs a registry-like key/value store with QSettings ini files, one per root. Each file sits at
 * the standard user or system location, or in a test folder when one is set. Registry keys become
 * settings groups: open normalizes a key path once, and each value name is prefixed with it. A key
 * must be opened with OpenKey or OpenKeyReadOnly before values are read or written; reads without
 * an open key return empty text, and writes throw.
 */
#include "Rtl/Registry.h"

#include "Rtl/RtlTexts.h"

#include <QCoreApplication>
#include <QSettings>

namespace {

QString &folderOverride()
{
    // Shared by all Registry objects and read only in the constructor, so changing it leaves
    // existing objects on their old file.
    static QString folder;
    return folder;
}

std::unique_ptr<QSettings> openRoot(RegistryRoot root)
{
    const bool machine = root == RegistryRoot::LocalMachine;
    if (!folderOverride().isEmpty()) {
        const QString file = machine ? QStringLiteral("/local_machine.ini") : QStringLiteral("/current_user.ini");
        return std::make_unique<QSettings>(folderOverride() + file, QSettings::IniFormat);
    }
    return std::make_unique<QSettings>(QSettings::IniFormat, machine ? QSettings::SystemScope : QSettings::UserScope,
                                       QCoreApplication::applicationName(), QStringLiteral("registry"));
}

QString keyPath(const QString &key)
{
    // For example, "\Software\A\B\" becomes "Software/A/B".
    QString path = key;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

Registry::Registry(RegistryRoot root) : m_settings(openRoot(root))
{
}

Registry::~Registry() = default;

void Registry::SetFolderOverride(const QString &folder)
{
    folderOverride() = folder;
}

bool Registry::KeyExists(const QString &key) const
{
    m_settings->beginGroup(keyPath(key));
    // A group exists only through its contents, so a key with no values and no subkeys counts as
    // missing.
    const bool exists = !m_settings->childKeys().isEmpty() || !m_settings->childGroups().isEmpty();
    m_settings->endGroup();
    return exists;
}

bool Registry::open(const QString &key, bool canCreate, bool readOnly)
{
    // Closing first syncs pending writes and clears the flags, so a failed open leaves no key
    // open.
    CloseKey();
    // An ini file holds no empty group: a created key appears with its first value.
    if (!canCreate && !KeyExists(key))
        return false;
    m_key = keyPath(key);
    m_open = true;
    m_readOnly = readOnly;
    return true;
}

bool Registry::OpenKey(const QString &key, bool canCreate)
{
    // A root the user may not write (the machine-wide one, as a rule) opens
    // only for reading, so that its values can still be read.
    return m_settings->isWritable() && open(key, canCreate, false);
}

bool Registry::OpenKeyReadOnly(const QString &key)
{
    return open(key, false, true);
}

void Registry::CloseKey()
{
    // sync writes pending values to the file and rereads it, so values written by other objects
    // become visible.
    m_settings->sync();
    m_key.clear();
    m_open = false;
    m_readOnly = false;
}

QString Registry::valuePath(const QString &name) const
{
    // An empty key (the root itself) puts values at the top level of the file.
    return m_key.isEmpty() ? name : m_key + QLatin1Char('/') + name;
}

bool Registry::ValueExists(const QString &name) const
{
    return m_open && m_settings->contains(valuePath(name));
}

QString Registry::ReadString(const QString &name) const
{
    if (!m_open)
        return QString();
    const QVariant value = m_settings->value(valuePath(name));
    // An unquoted value with commas comes back from the ini reader as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

int Registry::ReadInteger(const QString &name) const
{
    bool ok = false;
    // Surrounding spaces are allowed: " 42 " reads as 42, while an empty, missing or non-numeric
    // value such as "4x" throws.
    const int value = ReadString(name).trimmed().toInt(&ok);
    if (!ok)
        throw ERegistryException(RtlTexts::SInvalidRegType.arg(name));
    return value;
}

void Registry::checkWritable() const
{
    // The message names the open key, which is empty when no key is open.
    if (!m_open || m_readOnly)
        throw ERegistryException(RtlTexts::SRegSetDataFailed.arg(m_key));
}

void Registry::WriteString(const QString &name, const QString &value)
{
    checkWritable();
    m_settings->setValue(valuePath(name), value);
}

void Registry::WriteInteger(const QString &name, int value)
{
    checkWritable();
    m_settings->setValue(valuePath(name), value);
}

QString Registry::FileName() const
{
    return m_settings->fileName();
}
