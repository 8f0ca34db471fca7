/*
 * A carriers window built on the contracts windows' base that also implements the data window
 * interface, so its host can call DaneOdczytaj and PrzygotujWidok on it; the frame pointer starts
 * null.
 */
#pragma once

#include "Contracts/uFUmowySzablon.h"

#include "Browse/uFrachtomatIntf.h"

class TfrGridPrzewoznicy;
class TPanelTytulowy;

// "Przewoźnicy": the carriers the contracts are made with.
class TfPrzewoznicy : public TfUmowySzablon, public TNoRefCountInterface, public IFRQ_OknoDanych
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_OknoDanych)

public:
    static constexpr int KontekstPomocy = 17;

    Q_INVOKABLE explicit TfPrzewoznicy(QObject *owner = nullptr);

    void DaneOdczytaj() override;
    void PrzygotujWidok() override;

    TPanelTytulowy *pPrzewoznicy() const { return m_pPrzewoznicy; }
    TfrGridPrzewoznicy *frPrzewoznicy() const { return m_frPrzewoznicy; }

private:
    TPanelTytulowy *m_pPrzewoznicy;
    TfrGridPrzewoznicy *m_frPrzewoznicy = nullptr;
};
