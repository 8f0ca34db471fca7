#pragma once

#include "Browse/uFiltry.h"
#include "Browse/uFrachtomatIntf.h"
#include "Browse/uFrSzablonGrid.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>

class MemTable;
class QVBoxLayout;
class TfrSzablonGrid;
class TPmFlowPanel;
class TPmDaneKryteriow;
class TPmDBGridEhDecorator;
class TSzablonGridDetaleMemoActionLink;

// The base of the goods windows: a caption panel with the filter flow panel
// on top and an information panel that stands in for the view while the
// data is read. The same window serves as a browse window of the main
// window and, shown modally, as a chooser.
class TfTowarySzablon : public QDialog, public TNoRefCountInterface, public IFRQ_OknoDanych, public IFRQ_OknoFiltry
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_OknoDanych IFRQ_OknoFiltry)

public:
    TfTowarySzablon(QWidget *parent, const QString &nazwa, const QString &tytul, const QString &info);
    ~TfTowarySzablon() override;

    IntfPtr<IFRQ_FiltrManager> FiltrManager() const override;
    TFiltrManager *FFiltry() const { return m_filtry.get(); }
    QLabel *lblTytul() const { return m_lblTytul; }
    IntfPtr<IFRQ_KlientWyboru> KlientWyboru() const { return m_klientWyboru; }
    // Passes the client to the window's frames too.
    virtual void SetKlientWyboru(const IntfPtr<IFRQ_KlientWyboru> &klient);

    // A date filter over the expression with "%s" for the date, set to today.
    TFiltrDaty *FiltrDatyDodaj(const QString &wyrazenie, int grupa);
    // A text filter over the fields (name and caption in turn), all checked.
    TFiltrDanych *FiltrDanychDodaj(const QStringList &polaITytuly, int grupa);
    void FiltrStalyDodaj(const QString &wyrazenie, int grupa);

protected:
    // Creates the filter controls in the flow panel; the text filter's
    // control is focused when the window shows.
    void FiltryKontrolkiUtworz(TFiltrDanych *aktywny);
    // The view replaces the information panel.
    void InfoPokaz(const QString &tekst);
    void WidokDodaj(QWidget *widok);
    // The window's new table in place of the old one (freed), in the frame
    // and the filters too once the view is there.
    void DaneWymien(MemTable *&dane, MemTable *nowe, TfrSzablonGrid *ramka);
    // A browse frame over the dataset with the criteria, in the view.
    // Its grid keeps its layout under ukladNazwa; one kept under the
    // window's and the frame's names is taken over once.
    void RamkaPrzygotuj(TfrSzablonGrid &ramka, TPmDaneKryteriow *kryteria, ::DataSet *dane, const QString &ukladNazwa);
    QList<TfrSzablonGrid *> m_ramki;

private:
    std::unique_ptr<TFiltrManager> m_filtry;
    QVBoxLayout *m_uklad;
    QLabel *m_lblTytul;
    TPmFlowPanel *m_fpFiltr;
    QPointer<QLabel> m_pnlInitInfo;
    IntfPtr<IFRQ_KlientWyboru> m_klientWyboru;
};

// The browse frame of the goods lists: after a separator in its context
// menu the checkable action "Nazwa towaru" shows the full name of the
// goods under the grid.
class TfrGridTowary : public TfrSzablonGrid
{
    Q_OBJECT
    // Its height in the window's splitter, which the window keeps.
    Q_PROPERTY(int Height READ Height WRITE SetHeight)

public:
    TfrGridTowary(QWidget *parent, const QString &poleNazwy, bool nazwaPokazana);

    int Height() const { return height(); }
    void SetHeight(int wysokosc);

    TPmAction *aDetaleNazwa() const { return m_aDetaleNazwa; }

    // A decorator of the grid, named: the fields (the whole row without
    // fields) in bold and, when one is given, in the colour, where the
    // expression holds (always without one).
    TPmDBGridEhDecorator *DekoratorDodaj(const QString &nazwa, const QStringList &pola, const QColor &kolor = QColor(),
                                         const QString &warunek = QString());

protected:
    void DaneZmienione() override;
    void DaneInfoZmienione() override;

private:
    QString m_poleNazwy;
    TSzablonGridDetaleMemoActionLink *m_nazwaLink;
    TPmAction *m_aDetaleNazwa;
};
