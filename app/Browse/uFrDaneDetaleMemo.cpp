/*
 * Detail frame that shows one text field of the current record in a read-only memo, with the font
 * 2 points larger than the memo's default. Requests for the memo or detail interface are answered
 * by the TDaneDetaleMemo object the frame creates. That object reaches the memo and data source
 * through a QPointer to the frame, so once the frame is gone its getters return null or empty and
 * its setters do nothing.
 */
#include "Browse/uFrDaneDetaleMemo.h"

#include "Db/DataSource.h"
#include "DbWidgets/DbMemo.h"

#include <QVBoxLayout>

TfrDaneDetaleMemo::TfrDaneDetaleMemo(QObject *owner)
    : QWidget(qobject_cast<QWidget *>(owner))
    , m_memo(new DbMemo(this))
    , m_dsDane(new ::DataSource(this))
    , m_dane(new TDaneDetaleMemo(this))
{
    setObjectName(QStringLiteral("frDaneDetaleMemo"));
    m_memo->SetReadOnly(true);
    m_memo->SetDataSource(m_dsDane);
    QFont czcionka = m_memo->font();
    czcionka.setPointSizeF(czcionka.pointSizeF() + 2);
    m_memo->setFont(czcionka);
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(m_memo);
}

TfrDaneDetaleMemo::~TfrDaneDetaleMemo() = default;

int TfrDaneDetaleMemo::QueryInterface(const QUuid &iid, void **obj)
{
    // Only these two interface ids are routed to m_dane. Every other id goes to the base lookup.
    if (iid == InterfaceId<IFRQ_OknoDanychDetaleMemo>() || iid == InterfaceId<IFRQ_OknoDanychDetale>())
        return m_dane->QueryInterface(iid, obj);
    return TNoRefCountInterface::QueryInterface(iid, obj);
}

::DataSet *TDaneDetaleMemo::GetDataSet() const
{
    return m_frame ? m_frame->dsDane()->GetDataSet() : nullptr;
}

void TDaneDetaleMemo::SetDataSet(::DataSet *dataSet)
{
    if (m_frame)
        m_frame->dsDane()->SetDataSet(dataSet);
}

void TDaneDetaleMemo::Close()
{
    // Deleting a null pointer is a no-op, so calling Close again after the frame is gone does
    // nothing.
    delete m_frame.data();
}

QString TDaneDetaleMemo::GetFieldName() const
{
    return m_frame ? m_frame->Memo()->FieldName() : QString();
}

void TDaneDetaleMemo::SetFieldName(const QString &fieldName)
{
    if (m_frame)
        m_frame->Memo()->SetFieldName(fieldName);
}
