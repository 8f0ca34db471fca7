#pragma once

#include "Calculation/uFrWynikiPozycji.h"
#include "Calculation/uFrWynikiSuma.h"
#include "Calculation/ufListaUwag.h"

#include "Ui/Controls/PmSplitter.h"

#include <QPointer>
#include <QWidget>

class TPmFormStorage;

// The results pane of the calculation window: the current position's
// results over the sums of all positions, and under them the remarks of
// the current position while there are any. Its layout is kept in the
// per-user settings under "Obliczenia\Wyniki\".
class TfObliczeniaWyniki : public QWidget
{
    Q_OBJECT

public:
    explicit TfObliczeniaWyniki(QWidget *parent = nullptr);

    TFrWynikiPozycji *FrWynikiPozycji() const { return m_frWynikiPozycji; }
    TFrWynikiSuma *FrWynikiSuma() const { return m_frWynikiSuma; }
    TPmSplitter *SWynikiGrid() const { return m_sWynikiGrid; }
    TPmSplitter *SWynikiBledy() const { return m_sWynikiBledy; }
    QWidget *PWynikiBledy() const { return m_pWynikiBledy; }
    TfListaUwag *ListaUwag() const { return m_listaUwag; }
    TPmFormStorage *FormStorage() const { return m_formStorage; }

    void SetDMWagony(TDMWagonyDane *AValue);
    bool Aktualne() const { return m_frWynikiPozycji->Aktualne(); }
    void SetAktualne(bool AValue) { m_frWynikiPozycji->SetAktualne(AValue); }
    void WynikiOdswiez();
    // The width that shows the visible columns of the lists and the title
    // whole.
    int SzerokoscPotrzebna() const;

    // The stored layout: sizes, column widths, text wrapping (the calculation
    // window restores and saves it with its own placement).
    void UkladPrzywroc();
    void UkladZapisz();

protected:
    // The remarks window hidden goes.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ListaUwagPokaz();
    void ListaUwagZwolnij();
    void SumyMinimalizuj(bool AMinimize);
    void KolumnySzerokosciKopiuj();
    void KoloryUstaw();
    void KolumnyDopasuj();

    TFrWynikiPozycji *m_frWynikiPozycji;
    TFrWynikiSuma *m_frWynikiSuma;
    TPmSplitter *m_sWynikiBledy;
    TPmSplitter *m_sWynikiGrid;
    QWidget *m_pWynikiBledy;
    TPmFormStorage *m_formStorage;
    QPointer<TfListaUwag> m_listaUwag;
    QPointer<TDMWagonyDane> m_dmWagony;
};
