#pragma once

#include "Calculation/uFrWynikiPozycji.h"
#include "Calculation/uFrWynikiSuma.h"
#include "Calculation/ufListaUwag.h"

#include <QPointer>
#include <QSplitter>
#include <QWidget>

// The results pane of the calculation window: the current position's
// results over the sums of all positions, and under them the remarks of
// the current position while there are any.
class TfObliczeniaWyniki : public QWidget
{
    Q_OBJECT

public:
    explicit TfObliczeniaWyniki(QWidget *parent = nullptr);

    TFrWynikiPozycji *FrWynikiPozycji() const { return m_frWynikiPozycji; }
    TFrWynikiSuma *FrWynikiSuma() const { return m_frWynikiSuma; }
    QSplitter *SWynikiGrid() const { return m_sWynikiGrid; }
    QWidget *PWynikiBledy() const { return m_pWynikiBledy; }
    TfListaUwag *ListaUwag() const { return m_listaUwag; }

    void SetDMWagony(TDMWagonyDane *AValue);
    bool Aktualne() const { return m_frWynikiPozycji->Aktualne(); }
    void SetAktualne(bool AValue) { m_frWynikiPozycji->SetAktualne(AValue); }
    void WynikiOdswiez();

private:
    void ListaUwagPokaz();
    void ListaUwagZwolnij();
    void SumyMinimalizuj(bool AMinimize);
    void KolumnySzerokosciKopiuj();
    void KolumnyKwotDopasuj();

    TFrWynikiPozycji *m_frWynikiPozycji;
    TFrWynikiSuma *m_frWynikiSuma;
    QSplitter *m_sWynikiBledy;
    QSplitter *m_sWynikiGrid;
    QWidget *m_pWynikiBledy;
    QPointer<TfListaUwag> m_listaUwag;
    QPointer<TDMWagonyDane> m_dmWagony;
};
