#pragma once

#include "Data/PmFilters.h"
#include "Rtl/DateTime.h"
#include "Rtl/Interfaces.h"

#include <QString>

class DataSet;
class QWidget;

// ---------------------------------------------------------------- data windows

// A data window that the main window's window factory opens: it reads its
// data, then prepares its view.
class IFRQ_OknoDanych : public virtual IInterface
{
public:
    virtual void DaneOdczytaj() = 0;
    virtual void PrzygotujWidok() = 0;
};
Q_DECLARE_INTERFACE(IFRQ_OknoDanych, "{2E65928E-88C9-4B62-8479-5C1C1C7F7D16}")

// A detail window shown under a browse grid, following its dataset.
class IFRQ_OknoDanychDetale : public virtual IInterface
{
public:
    virtual ::DataSet *GetDataSet() const = 0;
    virtual void SetDataSet(::DataSet *dataSet) = 0;
    virtual void Close() = 0;
};
Q_DECLARE_INTERFACE(IFRQ_OknoDanychDetale, "{F2FE79C0-BAA6-4E68-A0F7-5B1F571D858F}")

// A detail window that shows one long text field of the current record.
class IFRQ_OknoDanychDetaleMemo : public virtual IFRQ_OknoDanychDetale
{
public:
    virtual QString GetFieldName() const = 0;
    virtual void SetFieldName(const QString &fieldName) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_OknoDanychDetaleMemo, "{C06E3832-90FC-4A44-99E4-13D16357C4CA}")

// ---------------------------------------------------------------- selection

// Where a selection's choice goes: the working date and the record to fill
// (the calculation's edit record).
class IFRQ_HostWyboru : public virtual IInterface
{
public:
    virtual TDateTime DataRobocza() const = 0;
    virtual ::DataSet *DaneDoWypelnienia() const = 0;
};
Q_DECLARE_INTERFACE(IFRQ_HostWyboru, "{484F0CE3-9B21-4421-9021-541568D91388}")

// Copies a choice into the host.
class IFRQ_WykonawcaWyboru : public virtual IInterface
{
public:
    // Positions the chooser on the host's current value.
    virtual void Przygotuj() = 0;
    // Copies the chosen record into the host.
    virtual void Wykonaj() = 0;
};
Q_DECLARE_INTERFACE(IFRQ_WykonawcaWyboru, "{D29A0EB5-54E0-403E-8092-35D67797B6D8}")

class IFRQ_WykonawcaWyboruHost : public virtual IInterface
{
public:
    virtual void SetHost(const IntfPtr<IFRQ_HostWyboru> &host) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_WykonawcaWyboruHost, "{993B2084-CD9D-47C5-AD29-7F88B1C7559C}")

class IFRQ_OknoWyboru;

// One selection: opens a data window modally as a chooser, passes filters
// and filter values into it and, on a choice, has its executor copy the
// chosen record into the host.
class IFRQ_KlientWyboru : public virtual IInterface
{
public:
    virtual const TFilterParams &FiltrParametry() = 0;
    // The filters the chooser adds to its own; the client owns them.
    virtual QList<TCustomFilter *> &Filtry() = 0;
    virtual IntfPtr<IFRQ_HostWyboru> Host() const = 0;
    virtual IntfPtr<IFRQ_WykonawcaWyboru> Wykonawca() const = 0;
    // The values are copied.
    virtual void SetFiltrParametry(const TFilterParams &parametry) = 0;
    virtual void SetHost(const IntfPtr<IFRQ_HostWyboru> &host) = 0;
    virtual void SetWykonawca(const IntfPtr<IFRQ_WykonawcaWyboru> &wykonawca) = 0;
    virtual void Anuluj() = 0;
    virtual void Wybrany() = 0;
    // Whether a choice was made.
    virtual bool Wykonaj() = 0;
};
Q_DECLARE_INTERFACE(IFRQ_KlientWyboru, "{52C8B45B-7625-4E9B-B1DF-7A6ECA869425}")

// The chooser window of a selection.
class IFRQ_OknoWyboru : public virtual IInterface
{
public:
    // The modal result the window takes when it is closed (QDialog's codes).
    virtual void SetWynik(int wynik) = 0;
    virtual void SetKlientWyboru(const IntfPtr<IFRQ_KlientWyboru> &klient) = 0;
    // Shows the window modally; whether the user chose.
    virtual bool Pokaz() = 0;
    virtual void Zamknij() = 0;
};
Q_DECLARE_INTERFACE(IFRQ_OknoWyboru, "{ED709506-807C-4436-888B-84A39C066851}")

// ---------------------------------------------------------------- filters

// A filter the user sets through a control.
class IFRQ_Filtr : public virtual IInterface
{
public:
    // Applies the filters again through the manager.
    virtual void Odswiez() = 0;
    // Focuses the filter's control.
    virtual void UstawAktywny() = 0;
};
Q_DECLARE_INTERFACE(IFRQ_Filtr, "{9A4C3684-E503-49DE-87D6-ACC698D8AABE}")

// A filter over chosen fields.
class IFRQ_FiltrPola : public virtual IInterface
{
public:
    virtual TFilterFields *Pola() const = 0;
};
Q_DECLARE_INTERFACE(IFRQ_FiltrPola, "{40BD93B3-B85D-489A-A20A-3688864B29B4}")

// A filter whose control is set from outside.
class IFRQ_FiltrKontrolka : public virtual IInterface
{
public:
    virtual void SetKontrolka(QObject *kontrolka) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_FiltrKontrolka, "{65AEE455-4FCC-46EE-AF66-EEE458A6435D}")

// The input control of a filter, holding a value of type T.
template <class T>
class IFRQ_KontrolkaFiltru : public virtual IInterface
{
public:
    virtual IntfPtr<IFRQ_Filtr> Filtr() const = 0;
    virtual T Wartosc() const = 0;
    // nullptr detaches the control from its filter.
    virtual void SetFiltr(const IntfPtr<IFRQ_Filtr> &filtr) = 0;
    virtual void SetWartosc(const T &wartosc) = 0;
};

class IFRQ_KontrolkaFiltruString : public virtual IFRQ_KontrolkaFiltru<QString>
{
};
Q_DECLARE_INTERFACE(IFRQ_KontrolkaFiltruString, "{B83C636D-D4A8-4C23-A9FC-376662DBCAA0}")

class IFRQ_KontrolkaFiltruDateTime : public virtual IFRQ_KontrolkaFiltru<TDateTime>
{
};
Q_DECLARE_INTERFACE(IFRQ_KontrolkaFiltruDateTime, "{393B5FA3-60C7-478B-8EB5-F82004FAA24E}")

// Turns a window's filters into dataset filters.
class IFRQ_FiltrManager : public virtual IInterface
{
public:
    virtual TFilterGroup *Filtry() const = 0;
    virtual void Odswiez() = 0;
    // Creates every filter's control in the parent.
    virtual void PrzygotujKontrolki(QWidget *parent) = 0;
    virtual void UstawWartosciFiltru(const TFilterParams &parametry) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_FiltrManager, "{40FC21B0-6614-4870-A2D7-55C8FCD59921}")

class IFRQ_FiltrManagerDataSet : public virtual IInterface
{
public:
    virtual void SetDataSet(::DataSet *dataSet) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_FiltrManagerDataSet, "{AA9D12EC-2C2D-4353-B5EA-67BB3C68F28D}")

// A window with filters.
class IFRQ_OknoFiltry : public virtual IInterface
{
public:
    virtual IntfPtr<IFRQ_FiltrManager> FiltrManager() const = 0;
};
Q_DECLARE_INTERFACE(IFRQ_OknoFiltry, "{03E29BA2-2A31-419D-A9FD-270F3EA86D7D}")

// ---------------------------------------------------------------- main window

// The window ids of the working windows.
namespace OknaId {
inline const QString Obliczenia = QStringLiteral("{DB3D6FAC-1287-48A5-9ABD-B1221D420FCD}");
inline const QString Umowy = QStringLiteral("{CDBAD695-AE2B-4098-8EE1-09470659301E}");
inline const QString Przewoznicy = QStringLiteral("{BE729C83-1767-48DD-8AC5-4E81BD0E0970}");
inline const QString Taryfy = QStringLiteral("FRQ_TARYFY");
inline const QString TowaryNHM = QStringLiteral("FRQ_TOWARY_NHM");
inline const QString TowaryRID = QStringLiteral("FRQ_TOWARY_RID");
inline const QString TowaryTWR = QStringLiteral("FRQ_TOWARY_TWR");
inline const QString Szablony = QStringLiteral("FRQ_SZABLONY");
inline const QString SzablonyWybor = QStringLiteral("FRQ_SZABLONY_WYBOR");
inline const QString ObliczeniaListaUwag = QStringLiteral("FRQ_OBLICZENIA_LISTA_UWAG");
} // namespace OknaId

// The automation client's handler of the main window's closing; each call
// gives the client's result, negative for a failure.
class IFrachtomatZamknijCallbackIntf : public virtual IInterface
{
public:
    virtual int ZamknijIZapisz() = 0;
    virtual int Zamknij() = 0;
};
Q_DECLARE_INTERFACE(IFrachtomatZamknijCallbackIntf, "{A9AE4F4D-2414-4E99-BF48-BE7F9C47F879}")

// The main window as the other windows and the automation server reach it.
class IFRQ_OknoGlowne : public virtual IInterface
{
public:
    // Opens the working window of the id, or brings it to the front.
    virtual void OknoOtworz(const QString &AOknoId) = 0;
    // The open working window of the id; nullptr when it is not open.
    virtual QWidget *Okno(const QString &AOknoId) const = 0;
    // The automation client's close handler; nullptr removes it.
    virtual void SetCloseCallBackIntf(IFrachtomatZamknijCallbackIntf *AIntf) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_OknoGlowne, "{634E852A-0E57-4A7E-90AA-21E0AB702A3B}")
