/*
 * Keeps a criteria component attached to a dataset scheme and applies it when the dataset opens or
 * receives a new record. SetFieldScheme replaces a destroyed-signal connection, so the scheme lets
 * go of a freed component through Notification. AfterOpen and NewRecord act only when a criteria
 * component and a dataset are both set and the matching option flag is on.
 */
#include "Data/PmDataSetSchemes.h"

TPmCustomDataSetScheme::TPmCustomDataSetScheme(QObject *owner)
    : TPmOwnedInterfacedPersistent(owner)
{
}

TPmDataSetSchemeCriteria::TPmDataSetSchemeCriteria(QObject *owner)
    : TPmCustomDataSetScheme(owner)
{
}

TPmDataSetSchemeCriteria::~TPmDataSetSchemeCriteria()
{
    // The watch lambda captures this, so it is cut here before the scheme goes away.
    QObject::disconnect(m_fieldSchemeWatch);
}

void TPmDataSetSchemeCriteria::SetFieldScheme(TPmDaneKryteriow *value)
{
    if (value == m_fieldScheme)
        return;
    // The watch on the previous component is dropped first, so freeing that component later cannot
    // clear the new one.
    QObject::disconnect(m_fieldSchemeWatch);
    m_fieldScheme = value;
    if (value)
        m_fieldSchemeWatch = connect(value, &QObject::destroyed, this,
                                     [this](QObject *component) { Notification(component, TOperation::opRemove); });
}

void TPmDataSetSchemeCriteria::Notification(QObject *component, TOperation operation)
{
    // The pointer has already let go of a destroyed component.
    if (operation == TOperation::opRemove && (!m_fieldScheme || component == m_fieldScheme))
        SetFieldScheme(nullptr);
}

void TPmDataSetSchemeCriteria::AfterOpen()
{
    if (m_fieldScheme && GetDataSet() && Options().testFlag(dmoSetFieldProperties))
        m_fieldScheme->SetDataSetFieldsProperties(GetDataSet(), false, false);
}

void TPmDataSetSchemeCriteria::NewRecord()
{
    if (m_fieldScheme && GetDataSet() && Options().testFlag(dmoSetDefaultValues))
        m_fieldScheme->SetDataSetFieldsDefaultValues(GetDataSet());
}
