/*
 * Declares the RID data module and its service. The service implements IFRQ_DaneTowaryRID by
 * forwarding every call to a TdmTowaryRID. It creates that module in its constructor and deletes
 * it in its destructor, so queries, criteria and clones live exactly as long as the service.
 */
#pragma once

#include "Goods/uDMTowary.h"
#include "Goods/uTowaryIntf.h"

// The alphabetical and numerical RID lists of the goods database.
class TdmTowaryRID : public TdmTowary
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TdmTowaryRID(QObject *owner = nullptr);

    Fb::Query *adqRIDAlfabetyczne() const { return m_adqRIDAlfabetyczne; }
    Fb::Query *adqRIDNumeryczne() const { return m_adqRIDNumeryczne; }
    TPmDaneKryteriow *dkRIDAlfabetyczne() const { return m_dkRIDAlfabetyczne; }
    TPmDaneKryteriow *dkRIDNumeryczne() const { return m_dkRIDNumeryczne; }

    // Binds both queries to the goods connection and opens them.
    void DaneOdczytaj();

private:
    Fb::Query *m_adqRIDAlfabetyczne;
    Fb::Query *m_adqRIDNumeryczne;
    TPmDaneKryteriow *m_dkRIDAlfabetyczne;
    TPmDaneKryteriow *m_dkRIDNumeryczne;
};

class TFRQDaneTowaryRID : public TInterfacedObject, public IFRQ_DaneTowaryRID
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_DaneTowaryRID)

public:
    TFRQDaneTowaryRID();
    ~TFRQDaneTowaryRID() override;

    void DaneOdczytaj() override { m_dm->DaneOdczytaj(); }
    ::DataSet *RIDAlfabetyczne() const override;
    TPmDaneKryteriow *KryteriaAlfabetyczne() const override { return m_dm->dkRIDAlfabetyczne(); }
    ::DataSet *RIDNumeryczne() const override;
    TPmDaneKryteriow *KryteriaNumeryczne() const override { return m_dm->dkRIDNumeryczne(); }
    MemTable *PrzygotujDaneAlfa() override;
    MemTable *PrzygotujDaneNum() override;

private:
    // Created in the constructor and deleted in the destructor; never null in between.
    TdmTowaryRID *m_dm;
};
