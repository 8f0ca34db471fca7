#pragma once

#include "Templates/uDaneSzablony.h"

#include <QDialog>
#include <QMessageBox>

#include <functional>

class DataSource;
class QCheckBox;
class QLineEdit;
class QPushButton;
class TPmDBGridEh;

// The template chooser: picks a template to read (Wybor) or names one to
// save the positions as, then runs the operation it was given with what
// was chosen. A failure of the operation leaves it open.
class TfDaneSzablonyWybor : public QDialog,
                            public TNoRefCountInterface,
                            public IFRQ_OknoSzablonyWybor,
                            public IFRQ_DaneSzablonyOperacjaParametry
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_OknoSzablonyWybor IFRQ_DaneSzablonyOperacjaParametry)

public:
    Q_INVOKABLE explicit TfDaneSzablonyWybor(QObject *owner = nullptr);
    ~TfDaneSzablonyWybor() override;

    void SetOperacja(const IntfPtr<IFRQ_DaneSzablonyOperacja> &AOperacja) override { m_operacja = AOperacja; }
    void SetDaneSzablony(const IntfPtr<IFRQ_DaneSzablonyObsluga> &ADane) override;
    bool Wybor() const { return m_wybor; }
    void SetWybor(bool AValue) override;

    // What the operation is given.
    bool PozycjeDodaj() const override;
    void SetPozycjeDodaj(bool AValue) override;
    QString SzablonNazwa() const override;
    // Reading: the current template's. Saving: the template of the name,
    // active or not, so that an overwrite never adds a second template of
    // one name; empty for a new name.
    QString SzablonId() const override;

    TPmDBGridEh *dbgSzablony() const { return m_dbgSzablony; }
    QLineEdit *leNazwaSzablonu() const { return m_leNazwaSzablonu; }
    QCheckBox *cbDodaj() const { return m_cbDodaj; }
    QPushButton *btnOK() const { return m_btnOK; }
    QPushButton *btnAnuluj() const { return m_btnAnuluj; }

    // Asks whether to overwrite the template of the name (Yes, No or
    // Cancel); tests replace it.
    std::function<QMessageBox::StandardButton(QWidget *AParent, const QString &APytanie)> PytanieNadpisz;

    void Zatwierdz();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void GridPrzygotuj();
    QWidget *PrzyciskiUtworz();
    void OKUstaw();
    void NazwaZSiatki();
    QString BiezacaNazwa() const;
    bool Wykonaj();
    bool NadpisanieZatwierdzone();

    IntfPtr<IFRQ_DaneSzablonyObsluga> m_dane;
    IntfPtr<IFRQ_DaneSzablonyOperacja> m_operacja;
    DataSource *m_dsSzablony;
    TPmDBGridEh *m_dbgSzablony;
    QLineEdit *m_leNazwaSzablonu;
    QCheckBox *m_cbDodaj;
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnAnuluj = nullptr;
    bool m_wybor = true;
};

// The name takes what the grid's width leaves; the flag's column is as wide
// as its title at least.
void SzablonyKolumnyDopasuj(TPmDBGridEh &AGrid);
