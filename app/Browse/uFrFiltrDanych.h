#pragma once

#include "Browse/uFrachtomatIntf.h"

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;

// The input frame of a text filter: "Filtr:" and an edit whose text is the
// filter's value, with a button that clears the text (shown while there is
// text) and a button that opens the menu of the filter's fields (shown for
// more than one field). Every change of the text refreshes the filters.
class TfrFiltrDanych : public QWidget, public TNoRefCountInterface, public IFRQ_KontrolkaFiltruString
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_KontrolkaFiltruString)

public:
    Q_INVOKABLE explicit TfrFiltrDanych(QObject *owner = nullptr);
    ~TfrFiltrDanych() override;

    IntfPtr<IFRQ_Filtr> Filtr() const override { return m_filtr; }
    QString Wartosc() const override;
    // Shows the frame only with a filter.
    void SetFiltr(const IntfPtr<IFRQ_Filtr> &filtr) override;
    void SetWartosc(const QString &wartosc) override;

    QLineEdit *beFiltr() const { return m_beFiltr; }
    QMenu *pmFiltr() const { return m_pmFiltr; }
    QAction *PrzyciskCzysc() const { return m_czysc; }
    QAction *PrzyciskPola() const { return m_pola; }
    // The image of the fields button: 0 while every field is checked, 2
    // when any is not.
    int ObrazPol() const { return m_obrazPol; }
    // Builds the field menu afresh, as opening it does.
    void MenuPolPrzygotuj();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TFilterFields *Pola() const;
    void TekstZmieniony();
    void PokazMenuPol();
    void PoleZaznaczone(int pozycja, bool zaznaczone);
    void UaktualnijPrzyciskPol();

    QLabel *m_etykieta;
    QLineEdit *m_beFiltr;
    QMenu *m_pmFiltr;
    QAction *m_czysc;
    QAction *m_pola;
    IntfPtr<IFRQ_Filtr> m_filtr;
    int m_obrazPol = 0;
};
