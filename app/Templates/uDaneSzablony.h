#pragma once

#include "Calculation/uDaneSzablonyIntf.h"
#include "Templates/TemplatesModules.h"

#include "Db/MemTable.h"
#include "Rtl/Interfaces.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class TDMWagonyDane;

// The calculation's templates: a cursor of its own over the stored
// templates and the positions they are saved from and read into.
class TDaneSzablony : public TInterfacedObject, public IFRQ_DaneSzablonyObsluga
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_DaneSzablonyObsluga)

public:
    TDaneSzablony();
    ~TDaneSzablony() override;

    MemTable *Dane() override { return m_dane; }
    void SetDane(MemTable *ADane) override { m_dane = ADane; }
    MemTable *Szablony() override { return m_szablony.get(); }
    DataSet *Zrodlo() override { return m_zrodlo; }
    void SetZrodlo(DataSet *AZrodlo) override;
    bool Filtered() override;
    void SetFiltered(bool AValue) override;
    int Ilosc() override;
    bool IstniejeWgNazwy(const QString &ANazwa) override;
    QString IdWgNazwy(const QString &ANazwa) override;
    void Ustaw(const QString &AId) override;

private:
    std::unique_ptr<MemTable> m_szablony;
    QPointer<MemTable> m_dane;
    QPointer<DataSet> m_zrodlo;
};

// What the template chooser gives an operation: whether the template is
// added to the current positions, the template's identifier (empty for a
// new one) and its name.
struct TSzablonParametry
{
    bool PozycjeDodaj = true;
    QString SzablonId;
    QString SzablonNazwa;
};

// An operation the template chooser runs on the calculation's templates,
// with the chooser's parameters or with parameters given.
class TDaneSzablonyOperacja : public TInterfacedObject, public virtual IFRQ_DaneSzablonyOperacja
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_DaneSzablonyOperacja)

public:
    IntfPtr<IFRQ_DaneSzablonyObsluga> Dane() const override { return m_dane; }
    void SetDane(const IntfPtr<IFRQ_DaneSzablonyObsluga> &ADane) override { m_dane = ADane; }
    IntfPtr<IFRQ_DaneSzablonyOperacjaParametry> Parametry() const override { return m_parametry; }
    void SetParametry(const IntfPtr<IFRQ_DaneSzablonyOperacjaParametry> &AParametry) override
    {
        m_parametry = AParametry;
    }
    // With the parameters set; raises without them.
    void Wykonaj() override;
    virtual void Wykonaj(const TSzablonParametry &AParametry) = 0;

protected:
    IFRQ_DaneSzablonyObsluga &DaneWymagane() const;

private:
    IntfPtr<IFRQ_DaneSzablonyObsluga> m_dane;
    IntfPtr<IFRQ_DaneSzablonyOperacjaParametry> m_parametry;
};

// Saves the positions as a template: over the template of the identifier
// or as a new one, active either way.
class TDaneSzablonyZapis : public TDaneSzablonyOperacja, public IFRQ_DaneSzablonyZapis
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_DaneSzablonyOperacja IFRQ_DaneSzablonyZapis)

public:
    using TDaneSzablonyOperacja::Wykonaj;
    void Wykonaj(const TSzablonParametry &AParametry) override;
};

// The answers of the question about excluded kinds
// (IFRQ_SzablonOdczytRodzajPrzewozuWylaczonyAkcja) and of the one about
// kinds the edition does not know (IFRQ_SzablonOdczytAkcja).
enum TRodzajWylaczonyOdpowiedz { rwZastap, rwPomin, rwAnuluj };
enum TSzablonOdczytOdpowiedz { soZmienTaryfe, soZmienTaryfeUsunPozycje, soDodaj, soAnuluj };

// A template position of a kind the current edition excludes: the kind,
// its substitute, its description and the position's record number.
struct TRodzajPrzewozuDane
{
    int IdWylaczony = 0;
    int IdZastepczy = 0;
    QString Opis;
    int Pozycja = 0;
};

// The positions of a calculation as a template: the memory table's stream.
QByteArray SzablonZapisz(const MemTable &APozycje);

// Reads a template into a calculation: added to its positions or replacing
// them, after the kinds of carriage were checked against the current
// edition. A stream that is not a template, or is damaged, raises before
// anything changes; a question given up leaves the positions as they were.
class TDaneSzablonyOdczyt : public TDaneSzablonyOperacja, public IFRQ_DaneSzablonyOdczyt
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_DaneSzablonyOperacja IFRQ_DaneSzablonyOdczyt)

public:
    // The question about excluded kinds is given (the container gives the
    // program's); the one about unknown kinds, when not given, is the
    // container's at the time it is asked.
    explicit TDaneSzablonyOdczyt(IntfPtr<IFRQ_SzablonOdczytRodzajPrzewozuWylaczonyAkcja> AAkcjaRodzajWylaczony,
                                 IntfPtr<IFRQ_SzablonOdczytAkcja> AAkcjaOdczyt = {});

    TDMWagonyDane *TaryfaObsluga() const override;
    void SetTaryfaObsluga(TDMWagonyDane *AValue) override;

    using TDaneSzablonyOperacja::Wykonaj;
    // Reads the template of the identifier from the list into the
    // calculation of TaryfaObsluga.
    void Wykonaj(const TSzablonParametry &AParametry) override;
    // Whether the template was read.
    bool Wykonaj(const QByteArray &ASzablon, TDMWagonyDane &ADane, bool APozycjeDodaj);

private:
    // False when the user gave up.
    bool RodzajePrzewozuSprawdz(MemTable &ASzablon, TDMWagonyDane &ADane, bool &APozycjeDodaj);
    bool RodzajeWylaczoneObsluz(MemTable &ASzablon, QList<TRodzajPrzewozuDane> AWylaczone);
    void PozycjeDolacz(MemTable &ASzablon, TDMWagonyDane &ADane, bool APozycjeDodaj);
    int OdczytZapytaj(int APozycjeIlosc, bool APozycjeDodaj);

    IntfPtr<IFRQ_SzablonOdczytRodzajPrzewozuWylaczonyAkcja> m_akcjaRodzajWylaczony;
    IntfPtr<IFRQ_SzablonOdczytAkcja> m_akcjaOdczyt;
    QPointer<TDMWagonyDane> m_taryfaObsluga;
};
