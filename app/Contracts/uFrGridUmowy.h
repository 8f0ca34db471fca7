#pragma once

#include "Browse/uFrSzablonGridEdycja.h"
#include "Db/DataSet.h"

class TdmUmowy;
class TPmDaneKryteriow;

namespace Fb {
class Query;
}

// The base of the browse frames of the contracts windows: one query of the
// contracts module with its criteria, edited through the module's edit
// transactions with the frame's edit window. Rows whose activity field is 0
// are drawn in the inactive font colours of the program's settings.
class TfrGridUmowySzablon : public TfrSzablonGridEdycja, public TEdycjaDanychObsluga
{
    Q_OBJECT

public:
    struct TOpis
    {
        const char *nazwa;
        TPmDaneKryteriow *(TdmUmowy::*kryteria)() const;
        Fb::Query *(TdmUmowy::*zbior)() const;
        const QMetaObject *oknoEdycji;
        QString usunKomunikat;
        // The activity field; none for frames without inactive rows.
        const char *poleAktywny;
        int kontekstPomocy;
    };

    TfrGridUmowySzablon(QWidget *parent, const TOpis &opis);

    TdmUmowy *dmUmowy() const { return m_dmUmowy; }
    // Another module: the grid's criteria and default columns, and its data.
    void SetdmUmowy(TdmUmowy *modul);

    void EdycjaDodaj(::DataSet &dane, const QMetaObject *klasaOknaEdycji, bool wstaw) override;
    void EdycjaZmien(::DataSet &dane, const QMetaObject *klasaOknaEdycji) override;
    void EdycjaUsun(::DataSet &dane) override;

protected:
    // Whether the query of the module is open and holds records.
    static bool ZbiorMaRekordy(const Fb::Query *zbior);

private:
    void NieaktywneOznacz(const QString &pole);
    Fb::Query *Zapytanie(::DataSet &dane) const;

    TOpis m_opis;
    TdmUmowy *m_dmUmowy = nullptr;
};

class TfrGridUmowy : public TfrGridUmowySzablon
{
    Q_OBJECT

public:
    explicit TfrGridUmowy(QWidget *parent = nullptr);
};

// Positions may be added only under a contract.
class TfrGridUmowyPozycje : public TfrGridUmowySzablon
{
    Q_OBJECT

public:
    explicit TfrGridUmowyPozycje(QWidget *parent = nullptr);
    bool EdycjaDozwolona() const override;
};

// Conditions may be added only under a position of a contract.
class TfrGridUmowyWarunki : public TfrGridUmowySzablon
{
    Q_OBJECT

public:
    explicit TfrGridUmowyWarunki(QWidget *parent = nullptr);
    bool EdycjaDozwolona() const override;
};

class TfrGridPrzewoznicy : public TfrGridUmowySzablon
{
    Q_OBJECT

public:
    explicit TfrGridPrzewoznicy(QWidget *parent = nullptr);
};

// The tariffs are only shown: no adding, changing, deleting or choosing.
class TfrGridTaryfy : public TfrGridUmowySzablon
{
    Q_OBJECT

public:
    explicit TfrGridTaryfy(QWidget *parent = nullptr);
    void AkcjeUaktualnij() override {}
};
