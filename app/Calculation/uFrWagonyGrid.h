#pragma once

#include "Calculation/uDMWagonyDane.h"

#include "engine/uDaneWagonu.h"

#include "Rtl/Interfaces.h"

#include <QAction>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

#include <functional>

class TPmDBGridEh;

// Asks how many positions to add.
class TFWagonyDodaj : public QDialog
{
    Q_OBJECT

public:
    // A bound that keeps one request from filling the memory.
    static constexpr int IloscMaksymalna = 999;

    explicit TFWagonyDodaj(QWidget *parent = nullptr);

    QSpinBox *NEIlosc() const { return m_neIlosc; }
    int Ilosc() const { return m_neIlosc->value(); }
    void SetIlosc(int AValue) { m_neIlosc->setValue(AValue); }

private:
    QSpinBox *m_neIlosc;
};

// The positions of a calculation in a grid with footer sums, and the
// operations on whole positions. Its selection is what the calculation data
// edits: every change of it is told to the frame's observer listeners as
// "TFrWagonyGridSelectionChanged".
class TFrWagonyGrid : public QWidget, public TNoRefCountInterface
{
    Q_OBJECT
    Q_INTERFACES(IInterface)

public:
    explicit TFrWagonyGrid(QWidget *parent = nullptr);
    ~TFrWagonyGrid() override;

    TPmDBGridEh *DBG() const { return m_dbg; }
    TDMWagonyDane *DMWagony() const { return m_dmWagony; }
    void SetDMWagony(TDMWagonyDane *AValue);
    void SetColorGridSumaTlo(const QColor &AColor);
    // Sends a key-down and a key-up of the key to the grid.
    void KeyDownUp(int AKey);
    void GridParamsLoad(const QString &APlik);
    void GridParamsSave(const QString &APlik);

    // The calculation data's tests over the selected positions (the current
    // one, selected for the test, when none is).
    void WagonyPrzesCalopocDostepna(bool &ACalopoc, bool &ALiczWagonami);
    bool WagonyPrzesUTIWymagana();

    QAction *ADataAdd() const { return m_aDataAdd; }
    QAction *ADataAddIlosc() const { return m_aDataAddIlosc; }
    QAction *ADataDelete() const { return m_aDataDelete; }
    QAction *ADataClear() const { return m_aDataClear; }
    QAction *ADataSelectAll() const { return m_aDataSelectAll; }
    QAction *ADataAddAndEdit() const { return m_aDataAddAndEdit; }
    QAction *ASzablonyZapisz() const { return m_aSzablonyZapisz; }
    QAction *ASzablonyOdczytaj() const { return m_aSzablonyOdczytaj; }

    void DaneDodaj();
    void DaneDodajIlosc();
    void DaneDodajIEdytuj();
    void DaneUsun();
    void DaneCzysc();
    void ZaznaczWszystkie();
    void StopkiPrzelicz();
    // The template chooser: reads a template into the positions or saves
    // them as one.
    void SzablonyOdczytaj();
    void SzablonyZapisz();
    // The question before deleting the selected positions; the default asks
    // the user.
    std::function<bool()> PytanieUsun;
    // The number the "Dodaj" dialog gives; the default shows it.
    std::function<bool(int &AIlosc)> PytanieIlosc;

    // What the automation server does with the positions for its clients
    // (which client may do what is the server's). A position is read into a
    // row object by its record number, which raises when no position has it;
    // the position's bookmark is returned, by which the row object is stored
    // back: only the properties written into it since.
    TBookmark AutoOdczytaj(int ANumer, TDaneWagonu &AElement);
    // A new position's values, the route of the current one's.
    void AutoOdczytajNowy(TDaneWagonu &AElement);
    // Stores the row object into the position of the bookmark, or as a new
    // last position without one; AZaznacz makes it the current position. A
    // refused store leaves the positions as they were.
    void AutoZapisz(TDaneWagonu &AElement, const TBookmark &APozycja, bool AZaznacz);
    void AutoUsun(int ANumer);
    void AutoZaznacz(int AOd, int ADo, int AKolumna);
    void AutoZaznaczWszystkie(int AKolumna);
    int AutoIlosc();
    // The discount formulas new positions start with.
    void SetDomZnAkwizycyjna(const QString &AValue);
    void SetDomZnPodstawowa(const QString &AValue);
    void SetDomZnSprzedazna(const QString &AValue);
    void SetZmianaDanychCallbackIntf(const IntfPtr<IGrWagZmianaDanychCallBackIntf> &AValue);
    // Runs the edit-time corrections and calculates every position again:
    // the client's positions were stored without the corrections.
    void AutoObliczaj();

protected:
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void KolumnyUtworz();
    void StopkiPoZmianie();
    TDMWagonyDane &Dane() const;
    // The template chooser of its window id with the operation; whether it
    // ended with OK.
    bool SzablonOperacjaWykonaj(const QString &ATytul, const IntfPtr<IFRQ_DaneSzablonyOperacja> &AOperacja,
                                bool AWybor);
    void ZaznaczenieZmiana();
    void AkcjeUaktualnij();
    // Runs the test over the selection, selecting the current position for
    // the time of the test when nothing is selected.
    void ZaznaczenieTestu(const std::function<void()> &ATest);
    void ZaznaczenieCzysc();
    // Raises when no position has the record number.
    void PozycjaSprawdz(int ANumer);
    // Raises when the grid has no column of the index, naming the method's argument.
    void KolumnaSprawdz(int AKolumna, const char *AMetoda) const;

    TPmDBGridEh *m_dbg;
    QPushButton *m_bDodaj;
    QPushButton *m_bUsun;
    QPushButton *m_bOdczytaj;
    QPushButton *m_bZapisz;
    QPointer<TDMWagonyDane> m_dmWagony;
    IntfPtr<IFRQ_TaryfaRodzajPrzewozuUTI> m_przewozUTI;
    bool m_zaznaczenieAuto = false;
    bool m_stopkiNieaktualne = false;
    int m_selectionLastRow = -1;
    int m_selectionLastCount = -1;
    QAction *m_aDataAdd;
    QAction *m_aDataAddIlosc;
    QAction *m_aDataDelete;
    QAction *m_aDataClear;
    QAction *m_aDataSelectAll;
    QAction *m_aDataAddAndEdit;
    QAction *m_aSzablonyZapisz;
    QAction *m_aSzablonyOdczytaj;
};
