#pragma once

#include <memory>

#include "Goods/uDMTowary.h"
#include "Goods/uTowaryIntf.h"
#include "Rtl/Exceptions.h"

#include <QHash>

// A service asked with an argument it cannot work with.
PM_DECLARE_EXCEPTION(EArgumentException, Exception);

// The NHM goods of the goods database: all of the list and the marking
// symbols' descriptions.
class TdmTowaryNHM : public TdmTowary
{
    Q_OBJECT

public:
    // Rows of the NHM list read at a time; between them a long reading
    // can be cancelled.
    static constexpr qsizetype RowsetNHM = 5000;

    Q_INVOKABLE explicit TdmTowaryNHM(QObject *owner = nullptr);

    Fb::Query *adqTowaryNHM() const { return m_adqTowaryNHM; }
    Fb::Query *adqOznaczenia() const { return m_adqOznaczenia; }
    TPmDaneKryteriow *dkTowaryNHM() const { return m_dkTowaryNHM; }

    // Opens both queries; a cancelled reading of the list raises EAbort.
    void DaneOdczytaj();
    MemTable *PrzygotujDaneNHM();

private:
    Fb::Query *m_adqTowaryNHM;
    Fb::Query *m_adqOznaczenia;
    TPmDaneKryteriow *m_dkTowaryNHM;
};

class TFRQ_DaneTowaryNHM : public TInterfacedObject, public IFRQ_DaneTowaryNHM
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_DaneTowaryNHM)

public:
    TFRQ_DaneTowaryNHM();
    ~TFRQ_DaneTowaryNHM() override;

    void DaneOdczytaj() override { Modul().DaneOdczytaj(); }
    ::DataSet *TowaryNHM() const override;
    TPmDaneKryteriow *Kryteria() const override { return Modul().dkTowaryNHM(); }
    ::DataSet *Oznaczenia() const override;
    MemTable *PrzygotujDaneNHM() override { return Modul().PrzygotujDaneNHM(); }
    void Release() override;

private:
    TdmTowaryNHM &Modul() const;

    mutable std::unique_ptr<TdmTowaryNHM> m_dm;
};

// The markings' descriptions on a date, read once per date.
class TFRQ_TowaryNHMOznaczenia : public TInterfacedObject, public IFRQ_TowaryNHMOznaczenia
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_TowaryNHMOznaczenia)

public:
    explicit TFRQ_TowaryNHMOznaczenia(const IntfPtr<IFRQ_DaneTowaryNHM> &dane);

    TDateTime Data() const override { return m_data; }
    void SetData(TDateTime data) override;
    // Raises EArgumentException while no date is set.
    QString Opis(const QString &symbol) override;

private:
    void OznaczeniaOdczytaj();

    IntfPtr<IFRQ_DaneTowaryNHM> m_dane;
    TDateTime m_data;
    QHash<QString, QString> m_oznaczenia;
    bool m_odczytane = false;
};
