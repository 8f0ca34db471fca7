#pragma once

#include "Rtl/Interfaces.h"

#include <QString>

class DataSet;
class MemTable;
class QWidget;
class TDMWagonyDane;

// The templates of a calculation: the list of stored templates (a cursor of
// its own over the contracts module's templates, active ones only while
// filtered, by name) and the positions that are saved as a template or
// read from one.
class IFRQ_DaneSzablonyObsluga : public virtual IInterface
{
public:
    virtual MemTable *Dane() = 0;
    virtual void SetDane(MemTable *ADane) = 0;
    virtual MemTable *Szablony() = 0;
    // The stored templates the list is a cursor over; none leaves the list as it is.
    virtual DataSet *Zrodlo() = 0;
    virtual void SetZrodlo(DataSet *AZrodlo) = 0;
    virtual bool Filtered() = 0;
    virtual void SetFiltered(bool AValue) = 0;
    virtual int Ilosc() = 0;
    // Looked up ignoring case among all templates, inactive ones included.
    virtual bool IstniejeWgNazwy(const QString &ANazwa) = 0;
    // The identifier of the template of that name (as above); empty when none.
    virtual QString IdWgNazwy(const QString &ANazwa) = 0;
    // Moves the list to the template; raises when the list does not hold it.
    virtual void Ustaw(const QString &AId) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_DaneSzablonyObsluga, "{DDD982D9-6034-460A-8694-AE52C11A31CF}")

// What the template chooser gives an operation: whether the template is
// added to the current positions, the template's identifier (empty for a
// new one) and its name.
class IFRQ_DaneSzablonyOperacjaParametry : public virtual IInterface
{
public:
    virtual bool PozycjeDodaj() const = 0;
    virtual QString SzablonId() const = 0;
    virtual QString SzablonNazwa() const = 0;
    virtual void SetPozycjeDodaj(bool AValue) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_DaneSzablonyOperacjaParametry, "{E4FE4DB4-C110-4A80-8DB5-9EDAB1B4C65A}")

// An operation the template chooser runs on the calculation's templates with
// what was chosen.
class IFRQ_DaneSzablonyOperacja : public virtual IInterface
{
public:
    virtual IntfPtr<IFRQ_DaneSzablonyObsluga> Dane() const = 0;
    virtual IntfPtr<IFRQ_DaneSzablonyOperacjaParametry> Parametry() const = 0;
    virtual void SetDane(const IntfPtr<IFRQ_DaneSzablonyObsluga> &ADane) = 0;
    virtual void SetParametry(const IntfPtr<IFRQ_DaneSzablonyOperacjaParametry> &AParametry) = 0;
    virtual void Wykonaj() = 0;
};
Q_DECLARE_INTERFACE(IFRQ_DaneSzablonyOperacja, "{E9E4CBAD-9603-47D9-96BF-92B7264E4E31}")

// Reads the chosen template into the calculation, which then recalculates.
class IFRQ_DaneSzablonyOdczyt : public virtual IFRQ_DaneSzablonyOperacja
{
public:
    virtual TDMWagonyDane *TaryfaObsluga() const = 0;
    virtual void SetTaryfaObsluga(TDMWagonyDane *AValue) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_DaneSzablonyOdczyt, "{46B1327C-BA1C-4067-81B0-CA7552D035F8}")

// Saves the calculation's positions as the chosen template.
class IFRQ_DaneSzablonyZapis : public virtual IFRQ_DaneSzablonyOperacja
{
};
Q_DECLARE_INTERFACE(IFRQ_DaneSzablonyZapis, "{09B1424C-A109-440C-9291-0DFDDC066492}")

// The template chooser window: Wybor true chooses a template to read, false
// names one to save under.
class IFRQ_OknoSzablonyWybor : public virtual IInterface
{
public:
    virtual void SetOperacja(const IntfPtr<IFRQ_DaneSzablonyOperacja> &AOperacja) = 0;
    virtual void SetDaneSzablony(const IntfPtr<IFRQ_DaneSzablonyObsluga> &ADane) = 0;
    virtual void SetWybor(bool AValue) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_OknoSzablonyWybor, "{ECAF9E98-CC06-43EB-8DB6-76F7ECEF1A12}")

// The question asked when a template holds positions the current edition
// does not know: 0 change the tariff, 1 change it and replace the current
// positions, 2 add the template anyway, 3 give up.
class IFRQ_SzablonOdczytAkcja : public virtual IInterface
{
public:
    virtual bool PozycjeDodaj() const = 0;
    virtual void SetPozycjeDodaj(bool AValue) = 0;
    virtual int PozycjeIlosc() const = 0;
    virtual void SetPozycjeIlosc(int AValue) = 0;
    virtual int Wybor() = 0;
};
Q_DECLARE_INTERFACE(IFRQ_SzablonOdczytAkcja, "{6AC231FE-14BB-48FC-B4B6-6EE77F060C8B}")

// The question asked for a template's positions of a kind the current
// edition excludes: 0 use the substitute kind, 1 skip them, 2 give up.
class IFRQ_SzablonOdczytRodzajPrzewozuWylaczonyAkcja : public virtual IInterface
{
public:
    virtual int Wykonaj(int AIdWylaczony, int AIdZastepczy, const QString &AOpis, int AIlosc) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_SzablonOdczytRodzajPrzewozuWylaczonyAkcja, "{D129B6A2-A710-4690-A8C9-71D2E5DF0C10}")
