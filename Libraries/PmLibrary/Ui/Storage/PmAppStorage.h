#pragma once

#include "Rtl/IniFile.h"
#include "Rtl/Interfaces.h"
#include "Rtl/Persistent.h"

#include <QString>
#include <QStringList>

#include <memory>

class TStringList;

// The program's per-user settings storage over an ini file: values live
// under paths such as "Obliczenia\Wyniki\NormPos". The part of a path before
// its last "\" names the section, the rest the key; a path without "\" goes
// into the default section. A path taken as a folder ("Obliczenia\Wyniki\")
// names a whole section.
//
// Every change is written to the file at once, whole (through a temporary
// file), unless it happens inside BeginUpdate/EndUpdate, whose outermost end
// writes the file once.
class TPmAppIniFileStorage : public TComponent
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmAppIniFileStorage(QObject *owner = nullptr);
    ~TPmAppIniFileStorage() override;

    QString FileName() const;
    // Reads the file when it exists (EFOpenError when it cannot be read);
    // an empty name keeps the values in memory only.
    void SetFileName(const QString &fileName);
    // The file read was damaged (IniFile::Damaged): a copy of it is kept
    // when the settings are written.
    bool Damaged() const;
    const QString &DefaultSection() const { return m_defaultSection; }
    void SetDefaultSection(const QString &section) { m_defaultSection = section; }
    // The words read as True and False, ignoring case; the first of each is
    // written.
    const QStringList &TrueValues() const { return m_trueValues; }
    void SetTrueValues(const QStringList &values) { m_trueValues = values; }
    const QStringList &FalseValues() const { return m_falseValues; }
    void SetFalseValues(const QStringList &values) { m_falseValues = values; }

    bool ValueExists(const QString &path) const;
    QString ReadString(const QString &path, const QString &defaultValue) const;
    // A value that is no integer gives the default.
    int ReadInteger(const QString &path, int defaultValue) const;
    // A value that is none of the words gives the default.
    bool ReadBoolean(const QString &path, bool defaultValue) const;
    void WriteString(const QString &path, const QString &value);
    void WriteInteger(const QString &path, int value);
    void WriteBoolean(const QString &path, bool value);
    void DeleteValue(const QString &path);

    // The folder's values as "ident=value" lines, in file order.
    QStringList ReadValues(const QString &path) const;
    // Removes the folder and every folder below it.
    void DeleteSubTree(const QString &path);
    // Moves the folder and the folders below it to another path, unless
    // something is stored there already; whether it moved.
    bool MoveSubTree(const QString &from, const QString &to);
    // A list kept as "Count" and one value per line named after the item
    // name and the line's index from 0. Reading gives the number of lines read.
    int ReadStringList(const QString &path, TStringList *list, bool clearFirst = true,
                       const QString &itemName = QStringLiteral("Item")) const;
    void WriteStringList(const QString &path, const TStringList *list, const QString &itemName = QStringLiteral("Item"));

    void BeginUpdate() { ++m_updateCount; }
    // Raises EFCreateError when the file cannot be written; the values stay.
    void EndUpdate();
    // Writes the file when something changed since it was last written.
    void Flush();

private:
    struct TLocation
    {
        QString Section;
        QString Key;
    };

    TLocation Locate(const QString &path) const;
    QString FolderSection(const QString &path) const;
    void Changed();

    std::unique_ptr<IniFile> m_ini;
    QString m_defaultSection = QStringLiteral("General");
    QStringList m_trueValues = {QStringLiteral("TRUE"), QStringLiteral("YES"), QStringLiteral("Y")};
    QStringList m_falseValues = {QStringLiteral("FALSE"), QStringLiteral("NO"), QStringLiteral("N")};
    int m_updateCount = 0;
    bool m_changed = false;
};

// Gives the program's settings storage to the code that keeps window and
// grid settings.
class IPmAppStorageSource : public virtual IInterface
{
public:
    virtual TPmAppIniFileStorage *GetAppStorage() = 0;
};
Q_DECLARE_INTERFACE(IPmAppStorageSource, "{E6966B73-505B-4407-A30C-FD89988CAE33}")
