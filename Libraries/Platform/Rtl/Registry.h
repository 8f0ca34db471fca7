#pragma once

#include "Rtl/Exceptions.h"

#include <QString>

#include <memory>

class QSettings;

PM_DECLARE_EXCEPTION(ERegistryException, Exception);

// The two roots of the registry that the program uses.
enum class RegistryRoot { LocalMachine, CurrentUser };

// The registry on Linux: each root is an ini file under the XDG
// configuration folders (the machine-wide one under the system folder, the
// user's under the user's), named after the program: <folder>/<program>/registry.ini.
// Keys are paths with "\" as the settings name them
// ("Software\Pelmor\FrachtomatTT").
class Registry
{
public:
    explicit Registry(RegistryRoot root = RegistryRoot::CurrentUser);
    ~Registry();
    Registry(const Registry &) = delete;
    Registry &operator=(const Registry &) = delete;

    // Opens a key for writing; a missing key is created when canCreate is
    // set, else the call fails. It fails too when the root's file cannot be
    // written. A key exists when it holds a value or a subkey.
    bool OpenKey(const QString &key, bool canCreate);
    bool OpenKeyReadOnly(const QString &key);
    void CloseKey();
    bool KeyExists(const QString &key) const;

    // Values of the open key.
    bool ValueExists(const QString &name) const;
    QString ReadString(const QString &name) const;
    // Raises ERegistryException when the value is no integer.
    int ReadInteger(const QString &name) const;
    // Raise ERegistryException on a key opened read-only or not at all.
    void WriteString(const QString &name, const QString &value);
    void WriteInteger(const QString &name, int value);

    // The file that holds the root's keys.
    QString FileName() const;

    // Tests put both roots' files into one folder of their own; an empty
    // folder restores the standard places.
    static void SetFolderOverride(const QString &folder);

private:
    bool open(const QString &key, bool canCreate, bool readOnly);
    QString valuePath(const QString &name) const;
    void checkWritable() const;

    std::unique_ptr<QSettings> m_settings;
    QString m_key;
    bool m_open = false;
    bool m_readOnly = false;
};
