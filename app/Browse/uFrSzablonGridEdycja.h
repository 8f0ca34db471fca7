#pragma once

#include "Browse/uFrSzablonGrid.h"

class QPushButton;

// The editing transactions of a data module that the editing frames run:
// the edit window of the class on a new or the current record, and the
// deletion of the current record.
class TEdycjaDanychObsluga
{
public:
    virtual ~TEdycjaDanychObsluga() = default;
    virtual void EdycjaDodaj(::DataSet &dane, const QMetaObject *klasaOknaEdycji, bool wstaw) = 0;
    virtual void EdycjaZmien(::DataSet &dane, const QMetaObject *klasaOknaEdycji) = 0;
    virtual void EdycjaUsun(::DataSet &dane) = 0;
};

// A browse frame that also adds, changes and deletes records through its
// data module's editing transactions, with the edit window of its class
// and after the confirmation FDaneUsunKomunikat for a deletion.
class TfrSzablonGridEdycja : public TfrSzablonGrid
{
    Q_OBJECT

public:
    explicit TfrSzablonGridEdycja(QWidget *parent = nullptr);

    virtual void Dodaj();
    // Whether a record may be added now; the frames over details refuse
    // without a master record.
    virtual bool EdycjaDozwolona() const { return true; }
    virtual void Usun();
    virtual void Zmien();

    void AkcjeUaktualnij() override;

    TEdycjaDanychObsluga *Edycja() const { return m_edycja; }
    void SetEdycja(TEdycjaDanychObsluga *edycja) { m_edycja = edycja; }
    QString DaneUsunKomunikat() const { return m_daneUsunKomunikat; }
    void SetDaneUsunKomunikat(const QString &komunikat) { m_daneUsunKomunikat = komunikat; }
    const QMetaObject *OknoEdycjiKlasa() const { return m_oknoEdycjiKlasa; }
    void SetOknoEdycjiKlasa(const QMetaObject *klasa) { m_oknoEdycjiKlasa = klasa; }

    TPmAction *aDodaj() const { return m_aDodaj; }
    TPmAction *aZmien() const { return m_aZmien; }
    TPmAction *aUsun() const { return m_aUsun; }

    // Asks the question with Yes and No; whether the answer was Yes.
    // Tests replace it.
    std::function<bool(QWidget *parent, const QString &pytanie)> Potwierdz;

protected:
    void GridDwuklik() override;

private:
    QPushButton *PrzyciskDodaj(TPmAction *akcja);

    TPmAction *m_aDodaj;
    TPmAction *m_aZmien;
    TPmAction *m_aUsun;
    TEdycjaDanychObsluga *m_edycja = nullptr;
    QString m_daneUsunKomunikat;
    const QMetaObject *m_oknoEdycjiKlasa = nullptr;
};
