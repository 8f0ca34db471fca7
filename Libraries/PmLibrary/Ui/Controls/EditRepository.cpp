/*
 * A repository owns named TEditProperties, created by Add as its QObject children and listed in
 * the order added. Rows look items up by name and take a Clone, whose ButtonClick they hook.
 */
#include "Ui/Controls/EditRepository.h"

void TEditProperties::AddButton(const QString &ACaption, bool ADefault)
{
    m_buttons.append(ACaption);
    // Only the last button added as default counts: adding A as default, then B as default, leaves
    // DefaultButton at 1.
    if (ADefault)
        m_defaultButton = int(m_buttons.size()) - 1;
}

TEditProperties *TEditProperties::Clone(QObject *AParent) const
{
    // The copy is a new object owned by AParent, so connections made to this item's ButtonClick do
    // not carry over to it.
    auto *copy = new TEditProperties(m_kind, AParent);
    copy->setObjectName(objectName());
    copy->m_readOnly = m_readOnly;
    copy->m_buttons = m_buttons;
    copy->m_defaultButton = m_defaultButton;
    copy->m_clickKey = m_clickKey;
    return copy;
}

TEditProperties *TEditRepository::Add(const QString &AName, TEditProperties::TKind AKind)
{
    auto *item = new TEditProperties(AKind, this);
    item->setObjectName(AName);
    m_items.append(item);
    return item;
}

TEditProperties *TEditRepository::ItemByName(const QString &AName) const
{
    // Add does not check names, so with duplicates the first one added wins.
    for (TEditProperties *item : m_items)
        if (item->objectName() == AName)
            return item;
    return nullptr;
}

QStringList TEditRepository::Names() const
{
    QStringList names;
    for (const TEditProperties *item : m_items)
        names.append(item->objectName());
    return names;
}
