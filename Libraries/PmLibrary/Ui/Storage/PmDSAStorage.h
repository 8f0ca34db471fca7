#pragma once

#include <QList>
#include <QString>

// The dialogs a user may choose not to be shown again, and those choices,
// kept in the user's registry under one key (a value per dialog's name).
class TPmDSAStorage
{
public:
    struct Dialog
    {
        int Id = 0;
        QString Name;
        QString Description;
        int CheckTextKind = 0;
    };

    static TPmDSAStorage &Instance();

    const QString &Key() const { return m_key; }
    void SetKey(const QString &key) { m_key = key; }

    // Raises Exception when the id or the name is registered already.
    void RegisterDialog(const Dialog &dialog);
    void UnregisterDialog(int id);
    const Dialog *FindDialog(const QString &name) const;

    // Whether the user chose not to see the dialog again; raises Exception
    // for a dialog that is not registered.
    bool DontShow(const QString &name) const;
    void SetDontShow(const QString &name, bool value);

private:
    const Dialog &checkRegistered(const QString &name) const;

    QString m_key;
    QList<Dialog> m_dialogs;
};
