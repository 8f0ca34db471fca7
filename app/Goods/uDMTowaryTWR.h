#pragma once

#include "Goods/uDMTowary.h"
#include "Goods/uTowaryIntf.h"

#include <QMultiHash>

// The list of high-risk goods joined with their class names.
class TdmTowaryTWR : public TdmTowary, public TNoRefCountInterface, public IFRQ_DaneTowaryTWR
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_DaneTowaryTWR)

public:
    Q_INVOKABLE explicit TdmTowaryTWR(QObject *owner = nullptr);

    Fb::Query *adqWykaz() const { return m_adqWykaz; }

    void DaneOdczytaj() override;
    void DaneOdswiez() override;
    TPmDaneKryteriow *Kryteria() const override { return m_dkWykaz; }
    ::DataSet *Wykaz() const override;
    MemTable *PrzygotujDaneWykaz() override;
    int Odczyty() const override { return m_odczyty; }

private:
    Fb::Query *m_adqWykaz;
    TPmDaneKryteriow *m_dkWykaz;
    int m_odczyty = 0;
};

// One high-risk goods entry.
struct TPmTowarWysokieroRyzykaPozycja
{
    int ID = 0;
    QString Klasa;
    QString NumerUN;
    TDateTime ObowiazujeOd;
    TDateTime ObowiazujeDo;
};

// Answers from a map of the list by UN number, built on the first question
// and built again once the list was read from the database anew.
class TFRQ_TowaryTWR : public TInterfacedObject, public IFRQ_TowaryTWR
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_TowaryTWR)

public:
    TFRQ_TowaryTWR() = default;

    bool Klasa(const QString &numerUN, const QString &klasa, TDateTime data) override;

private:
    void DaneOdczytaj();

    QMultiHash<QString, TPmTowarWysokieroRyzykaPozycja> m_dane;
    // The reading of the list the map was built from; -1 while there is none.
    int m_odczyt = -1;
};
