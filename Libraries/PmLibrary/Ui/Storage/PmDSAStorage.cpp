/*
 * Keeps a process-wide list of dialogs that offer a "don't show again" choice, and stores each
 * choice in the current user's registry under the key set with SetKey, as a string value named
 * after the dialog. Both choice methods check registration first, so an unknown name raises before
 * the registry is touched.
 */
#include "Ui/Storage/PmDSAStorage.h"

#include "Rtl/Exceptions.h"
#include "Rtl/Registry.h"

TPmDSAStorage &TPmDSAStorage::Instance()
{
    // Function-local static: one storage per process, created on first use.
    static TPmDSAStorage storage;
    return storage;
}

void TPmDSAStorage::RegisterDialog(const Dialog &dialog)
{
    // A duplicate id, or a name equal ignoring case, raises before anything is added.
    for (const Dialog &registered : m_dialogs) {
        if (registered.Id == dialog.Id)
            throw Exception(QStringLiteral("Okno dialogowe o identyfikatorze %1 jest już zarejestrowane.").arg(dialog.Id));
        if (registered.Name.compare(dialog.Name, Qt::CaseInsensitive) == 0)
            throw Exception(QStringLiteral("Okno dialogowe o nazwie %1 jest już zarejestrowane.").arg(dialog.Name));
    }
    m_dialogs.append(dialog);
}

void TPmDSAStorage::UnregisterDialog(int id)
{
    // Removes every entry with the id; an unknown id changes nothing.
    m_dialogs.removeIf([id](const Dialog &dialog) { return dialog.Id == id; });
}

const TPmDSAStorage::Dialog *TPmDSAStorage::FindDialog(const QString &name) const
{
    // Linear search ignoring case; the first match wins.
    for (const Dialog &dialog : m_dialogs)
        if (dialog.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &dialog;
    return nullptr;
}

const TPmDSAStorage::Dialog &TPmDSAStorage::checkRegistered(const QString &name) const
{
    const Dialog *dialog = FindDialog(name);
    if (!dialog)
        throw Exception(QStringLiteral("Okno dialogowe o nazwie %1 nie jest zarejestrowane.").arg(name));
    return *dialog;
}

bool TPmDSAStorage::DontShow(const QString &name) const
{
    checkRegistered(name);
    Registry registry(RegistryRoot::CurrentUser);
    // Only the text "1" counts as chosen; a missing key or value, or "0", gives false. The key is
    // opened read-only, so a read never creates it.
    return registry.OpenKeyReadOnly(m_key) && registry.ValueExists(name) && registry.ReadString(name) == u"1";
}

void TPmDSAStorage::SetDontShow(const QString &name, bool value)
{
    checkRegistered(name);
    Registry registry(RegistryRoot::CurrentUser);
    if (!registry.OpenKey(m_key, true))
        throw Exception(QStringLiteral("Nie można zapisać wyboru dla okna %1.").arg(name));
    // The choice is stored as "1" or "0", the form DontShow reads back.
    registry.WriteString(name, value ? QStringLiteral("1") : QStringLiteral("0"));
}
