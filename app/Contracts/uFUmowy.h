#pragma once

#include "Contracts/uFUmowySzablon.h"

#include "Browse/uFrachtomatIntf.h"

#include <memory>

class QSplitter;
class TFiltrDanych;
class TFiltrManager;
class TfrGridUmowy;
class TfrGridUmowyPozycje;
class TfrGridUmowyWarunki;
class TPanelTytulowy;
class TPmFlowPanel;

// "Umowy": the contracts on the left, filtered by number or carrier; on the
// right the positions of the current contract and under them the
// conditions of the current position.
class TfUmowy : public TfUmowySzablon, public TNoRefCountInterface, public IFRQ_OknoDanych
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_OknoDanych)

public:
    static constexpr int KontekstPomocy = 10;
    // The panels' sizes until the user sets his own.
    static constexpr int SzerokoscUmow = 360;
    static constexpr int WysokoscWarunkow = 240;

    Q_INVOKABLE explicit TfUmowy(QObject *owner = nullptr);
    ~TfUmowy() override;

    void DaneOdczytaj() override;
    void PrzygotujWidok() override;

    TFiltrManager *FFiltry() const { return m_filtry.get(); }
    TFiltrDanych *FiltrTekstu() const { return m_filtrTekstu; }
    TPanelTytulowy *pUmowy() const { return m_pUmowy; }
    TPanelTytulowy *pPozycje() const { return m_pPozycje; }
    TPanelTytulowy *pPozycjeWarunki() const { return m_pPozycjeWarunki; }
    TPmFlowPanel *fpFiltr() const { return m_fpFiltr; }
    TfrGridUmowy *frUmowy() const { return m_frUmowy; }
    TfrGridUmowyPozycje *frPozycje() const { return m_frPozycje; }
    TfrGridUmowyWarunki *frWarunki() const { return m_frWarunki; }

private:
    std::unique_ptr<TFiltrManager> m_filtry;
    TFiltrDanych *m_filtrTekstu;
    TPanelTytulowy *m_pUmowy;
    TPanelTytulowy *m_pPozycje;
    TPanelTytulowy *m_pPozycjeWarunki;
    TPmFlowPanel *m_fpFiltr;
    QSplitter *m_splUmowy;
    QSplitter *m_splPozycje;
    TfrGridUmowy *m_frUmowy = nullptr;
    TfrGridUmowyPozycje *m_frPozycje = nullptr;
    TfrGridUmowyWarunki *m_frWarunki = nullptr;
};
