#include "ufObliczeniaWyniki.h"

#include "Calculation/ufListaUwag.h"

#include "Ui/Lists/PmStringGrid.h"

#include <QVBoxLayout>

TfObliczeniaWyniki::TfObliczeniaWyniki(QWidget *parent) : QWidget(parent)
{
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    m_sWynikiBledy = new QSplitter(Qt::Vertical, this);
    m_sWynikiGrid = new QSplitter(Qt::Vertical, m_sWynikiBledy);
    m_frWynikiPozycji = new TFrWynikiPozycji(m_sWynikiGrid);
    m_frWynikiSuma = new TFrWynikiSuma(m_sWynikiGrid);
    m_pWynikiBledy = new QWidget(m_sWynikiBledy);
    new QVBoxLayout(m_pWynikiBledy);
    m_pWynikiBledy->layout()->setContentsMargins(0, 0, 0, 0);
    m_pWynikiBledy->hide();
    uklad->addWidget(m_sWynikiBledy);
    m_frWynikiSuma->SetOnMinimize([this](TFrWynikiSzablon *, bool AMinimize) { SumyMinimalizuj(AMinimize); });
    m_frWynikiPozycji->SG()->SetOnColumnSized([this](TObject *) { KolumnySzerokosciKopiuj(); });
}

void TfObliczeniaWyniki::SetDMWagony(TDMWagonyDane *AValue)
{
    m_dmWagony = AValue;
    m_frWynikiPozycji->SetDMWagony(AValue);
    m_frWynikiSuma->SetDMWagony(AValue);
}

void TfObliczeniaWyniki::WynikiOdswiez()
{
    const IntfPtr<IFRQ_ListaUwag_Dane> uwagi = m_dmWagony ? m_dmWagony->ObliczeniaUwagi() : nullptr;
    if (!uwagi || uwagi->Count() == 0)
        ListaUwagZwolnij();
    else
        ListaUwagPokaz();
    m_frWynikiPozycji->WynikiWyswietl();
    m_frWynikiSuma->SetWalutaPodstawowa(m_frWynikiPozycji->Waluta());
    m_frWynikiSuma->KolumnyWidocznosc();
    m_frWynikiSuma->WynikiSumy();
    KolumnyKwotDopasuj();
}

// Amounts are shown whole in both lists, which share their column widths:
// a value column narrower than its longest amount is widened.
void TfObliczeniaWyniki::KolumnyKwotDopasuj()
{
    for (const int kolumna : {1, 3}) {
        const int potrzebna =
            std::max(m_frWynikiPozycji->SzerokoscKwot(kolumna), m_frWynikiSuma->SzerokoscKwot(kolumna));
        for (TFrWynikiSzablon *lista : {static_cast<TFrWynikiSzablon *>(m_frWynikiPozycji),
                                        static_cast<TFrWynikiSzablon *>(m_frWynikiSuma)}) {
            TPmStringGrid *sg = lista->SG();
            if (sg->GetColumnVisible(kolumna) && sg->ColWidths(kolumna) < potrzebna)
                sg->SetColWidths(kolumna, potrzebna);
        }
    }
    m_frWynikiPozycji->WierszeWysokosci();
    m_frWynikiSuma->WierszeWysokosci();
}

void TfObliczeniaWyniki::ListaUwagPokaz()
{
    if (!m_listaUwag) {
        setUpdatesEnabled(false);
        m_listaUwag = new TfListaUwag(m_pWynikiBledy);
        m_listaUwag->setWindowFlags(Qt::Widget);
        m_pWynikiBledy->layout()->addWidget(m_listaUwag);
        m_listaUwag->SetUwagi(IntfPtr<IFRQ_ListaUwag>(dynamic_cast<IFRQ_ListaUwag *>(m_dmWagony->ObliczeniaUwagi().get())));
        m_listaUwag->Odswiez();
        m_listaUwag->show();
        setUpdatesEnabled(true);
    }
    m_pWynikiBledy->show();
}

void TfObliczeniaWyniki::ListaUwagZwolnij()
{
    delete m_listaUwag;
    m_pWynikiBledy->hide();
}

void TfObliczeniaWyniki::SumyMinimalizuj(bool AMinimize)
{
    m_sWynikiGrid->handle(1)->setEnabled(!AMinimize);
    if (AMinimize)
        m_sWynikiGrid->setSizes({1, 0});
    else if (m_sWynikiGrid->sizes().value(1) == 0)
        m_sWynikiGrid->setSizes({2, 1});
}

void TfObliczeniaWyniki::KolumnySzerokosciKopiuj()
{
    TPmStringGrid *zrodlo = m_frWynikiPozycji->SG();
    for (int kolumna = 0; kolumna < zrodlo->ColCount(); ++kolumna)
        m_frWynikiSuma->SG()->SetColWidths(kolumna, zrodlo->ColWidths(kolumna));
    m_frWynikiPozycji->KolumnyWidocznosc();
    m_frWynikiSuma->KolumnyWidocznosc();
    KolumnyKwotDopasuj();
}
