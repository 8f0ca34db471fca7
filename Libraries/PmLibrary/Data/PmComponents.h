#pragma once

#include "Rtl/Exceptions.h"
#include "Rtl/Object.h"
#include "Rtl/Persistent.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// Maps old property names met while a stored object is read to the paths
// of the properties that took their place, and reads the value there.
class TPmPropertyConverter : public TObject
{
public:
    virtual ~TPmPropertyConverter() = default;

    // The old name may end with "*": it then matches every name that begins
    // with the part before it, and the rest of the name follows the new path.
    void AddMap(const QString &sourcePropName, const QString &destPropName);
    void ClearMap() { m_map.clear(); }
    // The new path of the name by the first entry that matches; empty when
    // none does.
    QString Convert(const QString &propName) const;

    // Reads the value of an old property into its new place; whether the
    // name was an old one (the reader is then done with it). "Root" in a
    // path stands for the root; a path that leads nowhere reads nothing. A
    // last name the instance itself does not publish raises Exception "Własność:
    // %s nie istnieje lub nie jest typu published."; on another object the
    // object's own defined properties read it.
    bool Read(QObject *instance, const QString &propName, const QVariant &value, QObject *root);

protected:
    // May read the value itself (handled).
    virtual void DoConvert(QObject *instance, const QString &oldName, bool &handled, const QString &newName);

private:
    QList<QPair<QString, QString>> m_map;
};
