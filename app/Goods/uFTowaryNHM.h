#pragma once

#include "Goods/uFTowarySzablon.h"
#include "Goods/uTowaryIntf.h"

#include "Browse/uWybor.h"

class MemTable;

// "Towary - dane NHM": the NHM goods valid on a day, filtered by number,
// name and markings.
class TfTowaryNHM : public TfTowarySzablon
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TfTowaryNHM(QObject *owner = nullptr);
    ~TfTowaryNHM() override;

    void DaneOdczytaj() override;
    void PrzygotujWidok() override;

    MemTable *FDaneNHM() const { return m_daneNHM; }
    TfrGridTowary *frGrid() const { return m_frGrid; }
    TFiltrDanych *FiltrTekstu() const { return m_filtrTekstu; }

private:
    TDateTime m_data;
    TFiltrDanych *m_filtrTekstu;
    IntfPtr<IFRQ_DaneTowaryNHM> m_dmDane;
    IntfPtr<IFRQ_TowaryNHMOznaczenia> m_oznaczenia;
    MemTable *m_daneNHM = nullptr;
    TfrGridTowary *m_frGrid = nullptr;
};

// The chooser of the NHM selection.
class TOknoWyboruNHM : public TOknoWyboru, public IFRQ_OknoWyboruNHM
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_OknoWyboruNHM IFRQ_OknoWyboru)

public:
    TOknoWyboruNHM() = default;

    bool Pokaz() override;

protected:
    QWidget *UtworzOkno() override { return new TfTowaryNHM(); }
};
