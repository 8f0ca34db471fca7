/*
 * Reads stored properties under renamed paths. AddMap records old-to-new name rules and Convert
 * finds the first rule that matches. Read then either lets DoConvert handle the value or follows
 * the dotted new path through published object properties and writes the value there.
 */
#include "Data/PmComponents.h"

#include "Data/PmDataTexts.h"
#include "Rtl/BinaryFiler.h"
#include "Rtl/PublishedProperties.h"

void TPmPropertyConverter::AddMap(const QString &sourcePropName, const QString &destPropName)
{
    m_map.append({sourcePropName, destPropName});
}

QString TPmPropertyConverter::Convert(const QString &propName) const
{
    for (const auto &[oldName, newName] : m_map) {
        // An entry ending in * (other than a lone *) matches any name with that prefix, ignoring
        // case, and keeps the rest: "Font*" to "Style.Font" maps "FontSize" to "Style.FontSize".
        if (oldName.size() > 1 && oldName.endsWith(QLatin1Char('*'))) {
            const QString prefix = oldName.chopped(1);
            if (propName.startsWith(prefix, Qt::CaseInsensitive))
                return newName + propName.mid(prefix.size());
        } else if (propName.compare(oldName, Qt::CaseInsensitive) == 0) {
            return newName;
        }
    }
    return QString();
}

void TPmPropertyConverter::DoConvert(QObject *, const QString &, bool &, const QString &)
{
}

bool TPmPropertyConverter::Read(QObject *instance, const QString &propName, const QVariant &value, QObject *root)
{
    const QString newName = Convert(propName);
    // False lets the caller read the property as usual. Every later return is true, so a value
    // whose path can't be followed is dropped.
    if (newName.isEmpty())
        return false;
    bool handled = false;
    DoConvert(instance, propName, handled, newName);
    if (handled)
        return true;
    const QStringList path = newName.split(QLatin1Char('.'));
    QObject *target = instance;
    for (int index = 0; index + 1 < path.size(); ++index) {
        // A Root segment switches to the root object; any other segment must be a published object
        // property holding a TPersistent.
        if (path.at(index).compare(QStringLiteral("Root"), Qt::CaseInsensitive) == 0) {
            target = root;
            continue;
        }
        const TPublishedProperty *property =
            target ? FindPublishedProperty(target->metaObject(), QStringView(path.at(index))) : nullptr;
        QObject *next = property && property->Kind() == TPropertyKind::Object
                            ? property->Read(target).value<QObject *>()
                            : nullptr;
        if (!qobject_cast<TPersistent *>(next))
            return true;
        target = next;
    }
    if (!target)
        return true;
    const QString last = path.last();
    if (const TPublishedProperty *property = FindPublishedProperty(target->metaObject(), QStringView(last))) {
        property->Write(target, value);
        return true;
    }
    // An unpublished name on the instance itself is an error; on a nested object it goes to the
    // defined properties as text.
    if (target == instance)
        throw Exception(PmDataTexts::SPropertyNotPublished.arg(last));
    if (auto *persistent = qobject_cast<TPersistent *>(target))
        ReadDefinedProperties(persistent, {{last, value.toString()}});
    return true;
}
