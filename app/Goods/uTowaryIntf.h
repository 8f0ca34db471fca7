#pragma once

#include "Browse/uFrachtomatIntf.h"
#include "Rtl/DateTime.h"
#include "Rtl/Interfaces.h"

class DataSet;
class MemTable;
class TPmDaneKryteriow;

// ---------------------------------------------------------------- NHM

// The NHM goods of the goods database with the descriptions of their
// marking symbols.
class IFRQ_DaneTowaryNHM : public virtual IInterface
{
public:
    // Connects to the goods database when not connected and opens the lists.
    virtual void DaneOdczytaj() = 0;
    virtual ::DataSet *TowaryNHM() const = 0;
    virtual TPmDaneKryteriow *Kryteria() const = 0;
    virtual ::DataSet *Oznaczenia() const = 0;
    // A further cursor over the NHM list, with the criteria's display
    // properties, owned by the service.
    virtual MemTable *PrzygotujDaneNHM() = 0;
    // Frees the goods module (its lists and their cursors); the next use
    // makes it afresh.
    virtual void Release() = 0;
};
Q_DECLARE_INTERFACE(IFRQ_DaneTowaryNHM, "{4320C483-7DFA-4353-B318-E786CD9F2446}")

// The descriptions of the NHM marking symbols valid on a date.
class IFRQ_TowaryNHMOznaczenia : public virtual IInterface
{
public:
    virtual TDateTime Data() const = 0;
    virtual void SetData(TDateTime data) = 0;
    // The description of the symbol (any letter case), empty when unknown.
    virtual QString Opis(const QString &symbol) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_TowaryNHMOznaczenia, "{AD2D7B7E-27C8-4D62-8796-6BE0B0A462F3}")

class IFRQ_OknoWyboruNHM : public virtual IFRQ_OknoWyboru
{
};
Q_DECLARE_INTERFACE(IFRQ_OknoWyboruNHM, "{1E1D4B13-2245-466D-9450-0A6A5643C3F7}")

class IFRQ_KlientWyboruNHM : public virtual IFRQ_KlientWyboru
{
};
Q_DECLARE_INTERFACE(IFRQ_KlientWyboruNHM, "{76589F89-A29C-4BB1-B3DD-EDCC7FEF5345}")

class IFRQ_WykonawcaWyboruNHM : public virtual IFRQ_WykonawcaWyboru
{
public:
    virtual void SetDane(::DataSet *dane) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_WykonawcaWyboruNHM, "{872329A2-E5C7-4492-B316-674F87525BE8}")

// ---------------------------------------------------------------- RID

// The alphabetical and numerical lists of dangerous goods.
class IFRQ_DaneTowaryRID : public virtual IInterface
{
public:
    virtual void DaneOdczytaj() = 0;
    virtual ::DataSet *RIDAlfabetyczne() const = 0;
    virtual TPmDaneKryteriow *KryteriaAlfabetyczne() const = 0;
    virtual ::DataSet *RIDNumeryczne() const = 0;
    virtual TPmDaneKryteriow *KryteriaNumeryczne() const = 0;
    virtual MemTable *PrzygotujDaneAlfa() = 0;
    virtual MemTable *PrzygotujDaneNum() = 0;
};
Q_DECLARE_INTERFACE(IFRQ_DaneTowaryRID, "{FF72D373-9F99-4643-B48A-96FFA8E7F096}")

class IFRQ_OknoWyboruRID : public virtual IFRQ_OknoWyboru
{
};
Q_DECLARE_INTERFACE(IFRQ_OknoWyboruRID, "{59A724E8-DEC0-4CEC-923D-5D89F7EBBF77}")

class IFRQ_KlientWyboruRID : public virtual IFRQ_KlientWyboru
{
};
Q_DECLARE_INTERFACE(IFRQ_KlientWyboruRID, "{5D3AC91A-611C-4B34-983C-640C5566BE53}")

class IFRQ_WykonawcaWyboruRID : public virtual IFRQ_WykonawcaWyboru
{
public:
    virtual void SetDaneAlfa(::DataSet *dane) = 0;
    virtual void SetDaneNum(::DataSet *dane) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_WykonawcaWyboruRID, "{7CB92FC3-8796-4B90-898F-0127509F9665}")

// ---------------------------------------------------------------- TWR

// The list of high-risk goods with their class names.
class IFRQ_DaneTowaryTWR : public virtual IInterface
{
public:
    virtual void DaneOdczytaj() = 0;
    // Reads the list from the database again (DaneOdczytaj when not read yet).
    virtual void DaneOdswiez() = 0;
    virtual TPmDaneKryteriow *Kryteria() const = 0;
    virtual ::DataSet *Wykaz() const = 0;
    virtual MemTable *PrzygotujDaneWykaz() = 0;
    // Counts the readings of the list from the database, so that what was
    // built from it can tell it is stale.
    virtual int Odczyty() const = 0;
};
Q_DECLARE_INTERFACE(IFRQ_DaneTowaryTWR, "{B95E1AB0-E2EF-4ED3-BAAC-26BAFBCE92D2}")

// Whether goods of a UN number belong to a high-risk class on a date.
class IFRQ_TowaryTWR : public virtual IInterface
{
public:
    virtual bool Klasa(const QString &numerUN, const QString &klasa, TDateTime data) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_TowaryTWR, "{EDC64450-F5FF-4C1B-930B-412204418DFC}")
