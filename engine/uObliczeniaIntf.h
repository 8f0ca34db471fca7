#pragma once

#include "engine/uUwagi.h"
#include "Rtl/DateTime.h"
#include "Rtl/Interfaces.h"

#include <QObject>
#include <QString>

#include <memory>

// The interfaces through which the tariff engine reaches the application
// and its own auxiliary services. The remark action IFRQ_UwagiObsluga is
// declared with the remark (uUwagi.h).

class TCalcul;
class DataSet;

namespace ObliczeniaIntf {
Q_NAMESPACE

// What the contract service decided for a calculation: no contract applies,
// contracts were found but the user chose the tariff, the contract gives the
// charge, the contract gives a discount on the tariff.
enum TUmowyObliczeniaWynik { uowBrak, uowWgTaryfy, uowWgUmowy, uowWgUmowyZnizka };
Q_ENUM_NS(TUmowyObliczeniaWynik)

// The four formula inputs of a position: discount on the tariff base charge,
// surcharges, acquisition discount, sales discount.
enum TZnizkiRodzaje { zrTaryfowa, zrOplatyDodatkowe, zrAkwizycyjna, zrSprzedazna };
Q_ENUM_NS(TZnizkiRodzaje)

// Direction of an LHS relation: not determined, towards the border, from the border.
enum TLHSKierunek { lkNieokreslony, lkDoGranicy, lkOdGranicy };
Q_ENUM_NS(TLHSKierunek)

} // namespace ObliczeniaIntf

using ObliczeniaIntf::TUmowyObliczeniaWynik;
using ObliczeniaIntf::TZnizkiRodzaje;
using ObliczeniaIntf::TLHSKierunek;
using enum ObliczeniaIntf::TUmowyObliczeniaWynik;
using enum ObliczeniaIntf::TZnizkiRodzaje;
using enum ObliczeniaIntf::TLHSKierunek;

// The contract service. With uowWgUmowy it has written the charge and its
// basis into the edition, with uowWgUmowyZnizka the contract discount text
// and the basis into the row; otherwise it has cleared the row's contract
// fields. Without its database it adds a critical remark through the
// edition and answers uowBrak.
class IFRQ_UmowyObliczenia : public virtual IInterface
{
public:
    virtual TUmowyObliczeniaWynik ObliczOplaty(TCalcul *ATaryfa, TDate ANaDzien) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_UmowyObliczenia, "{273EFD65-2C58-4CE9-A069-F699149018D0}")

// The remarks store of a calculation as the engine fills it. Every remark
// carries the id of its position; the store has one current id. A change is
// signalled by the observer message "ObliczeniaUwagiChanged".
class IFRQ_ListaUwag_Dane : public virtual IInterface
{
public:
    // All remarks, of every position.
    virtual int Count() = 0;
    virtual QString CurrentId() = 0;
    virtual TUwaga *GetItems(int AIndex) = 0;
    // No remark has the current id.
    virtual bool CurrentIsEmpty() = 0;
    // A different value is stored and signals a change.
    virtual void SetCurrentId(const QString &Value) = 0;
    // Unless adding is disabled, deletes the remarks of the current id and signals a change.
    virtual void CurrentClear() = 0;
    // Unless adding is disabled, creates a remark with these values and inserts it.
    virtual void Add(TUwagiTypy ATyp, const QString &AKod, const QString &ATresc, bool AWyrozniony, int AIndex) = 0;
    // While adding is disabled the remark is freed; otherwise it takes the
    // current id and is appended (AIndex < 0) or inserted before the remark
    // at AIndex, and a change is signalled. The store owns it.
    virtual void Insert(std::unique_ptr<TUwaga> AUwaga, int AIndex) = 0;
    // The first remark of the current id with this code, or nullptr.
    virtual TUwaga *FindByCode(const QString &AKod) = 0;
    // Nestable; in between changes are counted, and the outermost EndUpdate
    // signals once when anything changed.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    // Nestable; while disabled, Add, Insert and CurrentClear have no effect.
    virtual void DisableUpdate() = 0;
    virtual void EnableUpdate() = 0;
};
Q_DECLARE_INTERFACE(IFRQ_ListaUwag_Dane, "{E900890F-CF75-411D-BB01-585A03BDB5E3}")

// The same store as the remarks window reads it.
class IFRQ_ListaUwag : public virtual IInterface
{
public:
    virtual int CurrentCount() = 0;
    virtual IntfPtr<IUwagiEnumeratorFactory> CurrentEnum() = 0;
};
Q_DECLARE_INTERFACE(IFRQ_ListaUwag, "{F667063B-BB99-4062-A979-2BB4D5E874AB}")

// The recalculation hook of the calculation data. With AWszystkie every
// position is recalculated (after the edit-time corrections of all of them
// when AKorekty); without it the current one (after its corrections when
// AKorekty).
class IFRQ_TaryfaObsluga : public virtual IInterface
{
public:
    virtual void ZmianaObliczen(bool AWszystkie, bool AKorekty) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_TaryfaObsluga, "{B7433B90-FEA8-4F45-BA82-E188AB90B845}")

// Puts automatic parts into the formula fields of a position.
class IFRQ_KorektorZnizek : public virtual IInterface
{
public:
    // The row field holding the formula of that kind.
    virtual QString PoleZnizki(TZnizkiRodzaje ARodzaj) = 0;
    // Puts AWyrazenie into the formula field of ARodzaj of the current record
    // as the automatic part that APoleWartosci remembers, replacing the part
    // put there before; an empty expression removes it. True when the record
    // was changed.
    virtual bool Koryguj(DataSet *ADane, TZnizkiRodzaje ARodzaj, const QString &APoleWartosci,
                         const QString &AWyrazenie) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_KorektorZnizek, "{FD00E8F8-1735-425E-B7BF-C7F932D68FD2}")

// Whether an LHS journey runs towards the border crossing or away from it.
class ILiniaLHS : public virtual IInterface
{
public:
    virtual TLHSKierunek KierunekRelacji(const QString &AStacjaNadaniaNr, const QString &AStacjaPrzeznaczeniaNr) = 0;
};
Q_DECLARE_INTERFACE(ILiniaLHS, "{2786CB18-5E22-429F-84F0-0E31AB949D76}")

// Whether the current edition exists and requires an intermodal unit code
// for the kind of carriage.
class IFRQ_TaryfaRodzajPrzewozuUTI : public virtual IInterface
{
public:
    virtual bool RodzajPrzewozuUTI(int ARodzajPrzewozu) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_TaryfaRodzajPrzewozuUTI, "{4254626C-CB2F-4DF3-9A3C-E72EC75437D9}")

// The length of an intermodal unit symbol (ignoring case), 0 when not registered.
class IObliczeniaUTI : public virtual IInterface
{
public:
    virtual int Dlugosc(const QString &AJednostkaUTI) = 0;
};
Q_DECLARE_INTERFACE(IObliczeniaUTI, "{633C0848-8422-49AB-A007-9CEDE9C8D863}")

// The program-wide status of the current tariff edition.
class IFRQ_GlobalStatus : public virtual IInterface
{
public:
    virtual QString TaryfaInfo() = 0;
    virtual TDateTime TaryfaObowiazujeOd() = 0;
    virtual void SetTaryfaInfo(const QString &Value) = 0;
    virtual void SetTaryfaObowiazujeOd(TDateTime Value) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_GlobalStatus, "{A995D109-D09D-4AD9-9F46-AEEA853BA67A}")

// The one-row edit record of the current position, through which remark
// handlers change a position's inputs.
class IFRQ_DaneObliczeniaEdycja : public virtual IInterface
{
public:
    virtual DataSet *GetDataSet() = 0;
    virtual void SetDataSet(DataSet *ADataSet) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_DaneObliczeniaEdycja, "{987E51C4-B274-428B-AC9F-FB929AE3654D}")
