/*
 * The carriers window: one caption panel fills the window without margins. The carriers frame is
 * added to that panel only in PrzygotujWidok, and the data is read through the shared contracts
 * module.
 */
#include "Contracts/uFPrzewoznicy.h"

#include "Contracts/ContractsTexts.h"
#include "Contracts/uFrGridUmowy.h"
#include "Contracts/uPanelTytulowy.h"
#include "Contracts/uUmowyEdycjaPola.h"
#include "Contracts/udmUmowy.h"
#include "Db/DataSet.h"
#include "Firebird/Connection.h"

#include <QVBoxLayout>

TfPrzewoznicy::TfPrzewoznicy(QObject *owner)
    : TfUmowySzablon(qobject_cast<QWidget *>(owner), QStringLiteral("fPrzewoznicy"), ContractsTexts::SPrzewoznicy,
                     KontekstPomocy)
{
    m_pPrzewoznicy = PanelUtworz(QStringLiteral("pPrzewoznicy"), ContractsTexts::SPrzewoznicy);
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(m_pPrzewoznicy);
}

void TfPrzewoznicy::DaneOdczytaj()
{
    UmowyEdycjaPola::Modul().UmowyOdczytaj();
}

void TfPrzewoznicy::PrzygotujWidok()
{
    // The frame is created here and not in the constructor, so frPrzewoznicy() stays null until
    // PrzygotujWidok has run.
    m_frPrzewoznicy = new TfrGridPrzewoznicy();
    RamkaWstaw(m_frPrzewoznicy, m_pPrzewoznicy);
    RamkaUkladZapamietaj(m_frPrzewoznicy);
}
