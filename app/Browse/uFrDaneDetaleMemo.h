#pragma once

#include "Browse/uFrachtomatIntf.h"

#include <QPointer>
#include <QWidget>

class DataSource;
class DbMemo;
class TDaneDetaleMemo;

// The detail window of a browse frame that shows one long text field of
// the current record in a read-only memo. Its memo interface is served by
// TDaneDetaleMemo.
class TfrDaneDetaleMemo : public QWidget, public TNoRefCountInterface
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TfrDaneDetaleMemo(QObject *owner = nullptr);
    ~TfrDaneDetaleMemo() override;

    int QueryInterface(const QUuid &iid, void **obj) override;

    DbMemo *Memo() const { return m_memo; }
    ::DataSource *dsDane() const { return m_dsDane; }

private:
    DbMemo *m_memo;
    ::DataSource *m_dsDane;
    IntfPtr<IFRQ_OknoDanychDetaleMemo> m_dane;
};

// The memo interface of a detail memo frame; Close frees the frame.
class TDaneDetaleMemo : public TInterfacedObject, public IFRQ_OknoDanychDetaleMemo
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_OknoDanychDetale IFRQ_OknoDanychDetaleMemo)

public:
    explicit TDaneDetaleMemo(TfrDaneDetaleMemo *frame) : m_frame(frame) {}

    ::DataSet *GetDataSet() const override;
    void SetDataSet(::DataSet *dataSet) override;
    void Close() override;
    QString GetFieldName() const override;
    void SetFieldName(const QString &fieldName) override;

private:
    QPointer<TfrDaneDetaleMemo> m_frame;
};
