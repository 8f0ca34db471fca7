/*
 * Extends the browse frame with add, change and delete actions that pass the frame's dataset to a
 * TEdycjaDanychObsluga handler, together with the edit window's class. The three actions go at the
 * top of the grid's context menu, and each gets a push button in the button row, which this frame
 * shows. Deletion asks the Potwierdz function first; by default that is a Yes/No box.
 */
#include "Browse/uFrSzablonGridEdycja.h"

#include "Browse/BrowseTexts.h"
#include "Browse/PmFlowPanel.h"
#include "Db/DataSet.h"
#include "Ui/Actions/PmActions.h"

#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace {

bool PytanieTakNie(QWidget *parent, const QString &pytanie)
{
    QMessageBox okno(QMessageBox::Question, BrowseTexts::SPotwierdzenie, pytanie, QMessageBox::Yes | QMessageBox::No,
                     parent);
    okno.button(QMessageBox::Yes)->setText(BrowseTexts::STak);
    okno.button(QMessageBox::No)->setText(BrowseTexts::SNie);
    // Yes is the default, so Enter confirms. Any other result, including closing the box, answers
    // no.
    okno.setDefaultButton(QMessageBox::Yes);
    return okno.exec() == QMessageBox::Yes;
}

} // namespace

TfrSzablonGridEdycja::TfrSzablonGridEdycja(QWidget *parent)
    : TfrSzablonGrid(parent)
    , Potwierdz(PytanieTakNie)
    , m_daneUsunKomunikat(BrowseTexts::SDaneUsunKomunikat)
{
    m_aDodaj = AkcjaDodaj(BrowseTexts::SDodaj, BrowseTexts::SDodajHint);
    m_aZmien = AkcjaDodaj(BrowseTexts::SZmien, BrowseTexts::SZmienHint);
    m_aUsun = AkcjaDodaj(BrowseTexts::SUsun, BrowseTexts::SUsunHint);
    m_aDodaj->OnExecute = [this](TCustomAction *) { Dodaj(); };
    m_aZmien->OnExecute = [this](TCustomAction *) { Zmien(); };
    m_aUsun->OnExecute = [this](TCustomAction *) { Usun(); };

    // The base menu starts with select, so the three actions and then a separator go before it.
    QAction *pierwsza = pmGrid()->actions().value(0);
    pmGrid()->insertActions(pierwsza, {m_aDodaj, m_aZmien, m_aUsun});
    pmGrid()->insertSeparator(pierwsza);
    for (TPmAction *akcja : {m_aDodaj, m_aZmien, m_aUsun})
        fpPrzyciski()->AddControl(PrzyciskDodaj(akcja));
    fpPrzyciski()->SetAutoScale(askAllControls);
    fpPrzyciski()->show();
    // The base constructor's call ran only the base version, so it runs again now that the three
    // actions exist.
    AkcjeUaktualnij();
}

QPushButton *TfrSzablonGridEdycja::PrzyciskDodaj(TPmAction *akcja)
{
    auto *przycisk = new QPushButton(akcja->Caption(), fpPrzyciski());
    przycisk->setToolTip(akcja->Hint());
    // Each button executes its action and mirrors its enabled state; the connection ends with the
    // action.
    connect(przycisk, &QPushButton::clicked, akcja, [akcja] { akcja->Execute(); });
    connect(akcja, &QAction::enabledChanged, przycisk, &QPushButton::setEnabled);
    przycisk->setEnabled(akcja->isEnabled());
    return przycisk;
}

void TfrSzablonGridEdycja::AkcjeUaktualnij()
{
    TfrSzablonGrid::AkcjeUaktualnij();
    const ::DataSet *dane = Dane();
    // Without a dataset only the base actions are updated. Example: with an active empty dataset,
    // add follows EdycjaDozwolona, while change and delete are disabled.
    if (!dane)
        return;
    const bool otwarte = dane->Active();
    m_aDodaj->SetEnabled(otwarte && EdycjaDozwolona());
    m_aZmien->SetEnabled(otwarte && !dane->IsEmpty());
    m_aUsun->SetEnabled(otwarte && !dane->IsEmpty());
}

void TfrSzablonGridEdycja::Dodaj()
{
    if (m_edycja && Dane())
        m_edycja->EdycjaDodaj(*Dane(), m_oknoEdycjiKlasa, false);
}

void TfrSzablonGridEdycja::Zmien()
{
    if (m_edycja && Dane())
        m_edycja->EdycjaZmien(*Dane(), m_oknoEdycjiKlasa);
}

void TfrSzablonGridEdycja::Usun()
{
    // The question is asked only when a handler and a dataset are present.
    if (m_edycja && Dane() && Potwierdz(this, m_daneUsunKomunikat))
        m_edycja->EdycjaUsun(*Dane());
}

void TfrSzablonGridEdycja::GridDwuklik()
{
    // The base's select runs first, then change.
    TfrSzablonGrid::GridDwuklik();
    m_aZmien->Execute();
}
