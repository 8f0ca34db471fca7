/*
 * Form store that sends its values to a TPmAppIniFileStorage instead of a store host. Section and
 * ident are joined into one storage path, folder reads and erases use the storage's folder
 * methods, and each save runs inside the storage's update bracket so the file is written once.
 * Without a storage, reads give their defaults and writes are dropped.
 */
#include "Ui/Storage/PmFormStorage.h"

namespace {

QString ValuePath(const QString &folder, const QString &ident)
{
    // Joins with exactly one delimiter: "Main\" and "Main" with "Width" both give "Main\Width"; an
    // empty folder leaves the bare ident, which lands in the storage's default section.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('\\')))
        return folder + ident;
    return folder + QLatin1Char('\\') + ident;
}

} // namespace

TPmFormStorage::TPmFormStorage(QObject *owner) : TPmFormStore(owner)
{
    // By default every form gets a folder named after itself.
    SetSection(QStringLiteral("%FORM_NAME%\\"));
}

QString TPmFormStorage::ResolveSection(const QString &section) const
{
    QString path = section;
    // Each macro is replaced wherever it appears, not only as the whole section; e.g.
    // "Obliczenia\%FORM_NAME%\" for form "Wyniki" becomes "Obliczenia\Wyniki\". The base class
    // turns the bare macro into the name.
    for (const QString &macro : {QStringLiteral("%FORM_NAME%"), QStringLiteral("%OWNER_NAME%")})
        path.replace(macro, TPmFormStore::ResolveSection(macro), Qt::CaseInsensitive);
    return path;
}

QString TPmFormStorage::DoReadString(const QString &section, const QString &ident, const QString &defaultValue)
{
    return m_appStorage ? m_appStorage->ReadString(ValuePath(section, ident), defaultValue) : defaultValue;
}

void TPmFormStorage::DoWriteString(const QString &section, const QString &ident, const QString &value)
{
    if (m_appStorage)
        m_appStorage->WriteString(ValuePath(section, ident), value);
}

QStringList TPmFormStorage::DoReadSection(const QString &section)
{
    return m_appStorage ? m_appStorage->ReadValues(section) : QStringList();
}

void TPmFormStorage::DoEraseSection(const QString &section)
{
    if (m_appStorage)
        m_appStorage->DeleteSubTree(section);
}

void TPmFormStorage::WithinSave(const std::function<void()> &work)
{
    if (!m_appStorage) {
        work();
        return;
    }
    m_appStorage->BeginUpdate();
    try {
        work();
    } catch (...) {
        // EndUpdate also runs when work throws, so the update count stays balanced and the values
        // stored so far are flushed before the exception goes on.
        m_appStorage->EndUpdate();
        throw;
    }
    m_appStorage->EndUpdate();
}
