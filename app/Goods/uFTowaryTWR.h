#pragma once

#include "Goods/uFTowarySzablon.h"
#include "Goods/uTowaryIntf.h"

class MemTable;

// "Towary - dane TWR": the high-risk goods valid on a day, filtered by UN
// number and name; the class cells hint the class name.
class TfTowaryTWR : public TfTowarySzablon
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TfTowaryTWR(QObject *owner = nullptr);
    ~TfTowaryTWR() override;

    // Reads the list from the database anew, so that the window shows what
    // the database holds now.
    void DaneOdczytaj() override;
    void PrzygotujWidok() override;

    MemTable *FDane() const { return m_dane; }
    TfrGridTowary *FWidok() const { return m_widok; }
    TFiltrDanych *FiltrTekstu() const { return m_filtrTekstu; }

private:
    TFiltrDanych *m_filtrTekstu;
    IntfPtr<IFRQ_DaneTowaryTWR> m_dmDane;
    MemTable *m_dane = nullptr;
    TfrGridTowary *m_widok = nullptr;
};
