#pragma once

#include "Browse/uFrachtomatIntf.h"
#include "Core/PmClasses.h"
#include "Data/PmFilters.h"

#include <QPointer>

#include <memory>

#include "Db/DataSet.h"

// A filter the user sets through an input control, which the filter
// creates and owns unless one is set from outside.
class TFiltrUzytkownika : public TCustomFilter, public IFRQ_FiltrKontrolka
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_FiltrKontrolka)
    Q_PROPERTY(QString FilterId READ FilterId WRITE SetFilterId)

public:
    explicit TFiltrUzytkownika(QObject *owner = nullptr) : TCustomFilter(owner) {}
    ~TFiltrUzytkownika() override;

    QString FilterId() const { return m_filterId; }
    void SetFilterId(const QString &id) { m_filterId = id; }
    QObject *Kontrolka() const { return m_kontrolkaObj; }
    bool KontrolkaWlasna() const { return m_kontrolkaWlasna; }

    // A control set from outside is not the filter's to free.
    void SetKontrolka(QObject *kontrolka) override;
    // Focuses the control.
    void UstawAktywny();

protected:
    // Creates the owned control through the factory of the interface T
    // with the parent as its parent: raises "Kontrolka nie obsługuje
    // interfejsu: %s" (freeing what was created) when the factory yields no
    // control with that interface.
    template <class T>
    IntfPtr<T> UtworzKontrolke(QWidget *parent);
    // Detaches the control from the filter and frees it when it is the
    // filter's own.
    template <class T>
    void ZwolnijKontrolke(IntfPtr<T> &kontrolka);
    // An owned control made afresh in the parent, given the filter and the
    // value.
    template <class T, class V>
    void KontrolkaPrzygotuj(IntfPtr<T> &kontrolka, IFRQ_Filtr *filtr, const V &wartosc, QWidget *parent);
    // A control set from outside, with the interface it offers.
    template <class T>
    void KontrolkaUstaw(IntfPtr<T> &kontrolka, QObject *obiekt);

private:
    static QWidget *UtworzWidzet(const QUuid &id, QWidget *parent);

    QString m_filterId;
    bool m_kontrolkaWlasna = true;
    QPointer<QObject> m_kontrolkaObj;
};

// The text filter: the typed text matched case-insensitively anywhere in
// the checked fields.
class TFiltrDanych : public TFiltrUzytkownika, public IFRQ_Filtr, public IFRQ_FiltrPola
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_Filtr IFRQ_FiltrPola)
    Q_PROPERTY(TFilterFields *Pola READ Pola WRITE SetPola)
    Q_PROPERTY(QString Wartosc READ Wartosc WRITE SetWartosc)

public:
    Q_INVOKABLE explicit TFiltrDanych(QObject *owner = nullptr);
    ~TFiltrDanych() override;

    TFilterFields *Pola() const override { return m_pola.get(); }
    // Copies the fields.
    void SetPola(TFilterFields *pola) { m_pola->Assign(pola); }
    QString Wartosc() const { return m_wartosc; }
    void SetWartosc(const QString &wartosc);

    void Odswiez() override { TCustomFilter::Odswiez(); }
    void UstawAktywny() override { TFiltrUzytkownika::UstawAktywny(); }
    void SetKontrolka(QObject *kontrolka) override;

    void OdczytajWarunki(QString &warunki, int grupa) override;
    void PrzygotujKontrolke(QWidget *parent) override;
    void UstawWartosciFiltru(const TFilterParams &parametry) override;

    // The condition of a text over fields: each checked field's upper-cased
    // value "like" the text upper-cased between "%" signs, joined by "or" in
    // parentheses; empty with no checked field. The text is quoted, so that
    // a quote in it stays part of the value.
    static QString Warunek(const QString &wartosc, const TFilterFields &pola);

private:
    std::unique_ptr<TFilterFields> m_pola;
    IntfPtr<IFRQ_KontrolkaFiltruString> m_kontrolkaIntf;
    QString m_wartosc;
};

// The date filter: the records valid on a day, through an expression with
// one "%s" for the quoted date, such as "%s between rsa_data_od and
// rsa_data_do".
class TFiltrDaty : public TFiltrUzytkownika, public IFRQ_Filtr
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_Filtr)
    Q_PROPERTY(QString Wyrazenie READ Wyrazenie WRITE SetWyrazenie)
    Q_PROPERTY(TDateTime Wartosc READ Wartosc WRITE SetWartosc)

public:
    Q_INVOKABLE explicit TFiltrDaty(QObject *owner = nullptr) : TFiltrUzytkownika(owner) {}
    ~TFiltrDaty() override;

    QString Wyrazenie() const { return m_wyrazenie; }
    void SetWyrazenie(const QString &wyrazenie) { m_wyrazenie = wyrazenie; }
    // The control's date when there is a control; 0 means none.
    TDateTime Wartosc() const;
    void SetWartosc(TDateTime wartosc);

    void Odswiez() override { TCustomFilter::Odswiez(); }
    void UstawAktywny() override { TFiltrUzytkownika::UstawAktywny(); }
    void SetKontrolka(QObject *kontrolka) override;

    void OdczytajWarunki(QString &warunki, int grupa) override;
    void PrzygotujKontrolke(QWidget *parent) override;
    void UstawWartosciFiltru(const TFilterParams &parametry) override;

    // The expression with the date as quoted short-date text.
    static QString Warunek(const QString &wyrazenie, TDateTime data);

private:
    QString m_wyrazenie;
    IntfPtr<IFRQ_KontrolkaFiltruDateTime> m_kontrolkaIntf;
    TDateTime m_wartosc;
};

// A further dataset that the filters of one group narrow.
class TFiltrDataSetItem : public TCollectionItem
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TFiltrDataSetItem(QObject *collection = nullptr) : TCollectionItem(collection) {}

    bool Aktywny() const { return m_aktywny; }
    void SetAktywny(bool aktywny) { m_aktywny = aktywny; }
    ::DataSet *GetDataSet() const { return m_dataSet; }
    void SetDataSet(::DataSet *dataSet) { m_dataSet = dataSet; }
    int Grupa() const { return m_grupa; }
    void SetGrupa(int grupa) { m_grupa = grupa; }

protected:
    void AssignTo(TPersistent *dest) const override;

private:
    bool m_aktywny = true;
    QPointer<::DataSet> m_dataSet;
    int m_grupa = 0;
};

class TFiltrDataSets : public TPmCollectionGeneric<TFiltrDataSetItem>
{
    Q_OBJECT

public:
    explicit TFiltrDataSets(QObject *owner) : TPmCollectionGeneric<TFiltrDataSetItem>(owner) {}

    TFiltrDataSetItem *Add(::DataSet *dataSet, int grupa);
};

// Turns a window's filters into the filter texts of its datasets: the main
// dataset takes the conditions of every filter, each further dataset those
// of its group.
class TFiltrManager : public TCustomFiltrManager, public IFRQ_FiltrManager, public IFRQ_FiltrManagerDataSet
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_FiltrManager IFRQ_FiltrManagerDataSet)
    Q_PROPERTY(TFilterGroup *Filtry READ Filtry WRITE SetFiltry)
    Q_PROPERTY(TFiltrDataSets *DataSets READ DataSets WRITE SetDataSets)

public:
    Q_INVOKABLE explicit TFiltrManager(QObject *owner = nullptr);
    ~TFiltrManager() override;

    TFilterGroup *Filtry() const override { return m_filtry.get(); }
    void SetFiltry(TFilterGroup *filtry) { m_filtry->Assign(filtry); }
    TFiltrDataSets *DataSets() const { return m_dataSets.get(); }
    void SetDataSets(TFiltrDataSets *dataSets) { m_dataSets->Assign(dataSets); }
    ::DataSet *GetDataSet() const { return m_dataSet; }
    void SetDataSet(::DataSet *dataSet) override { m_dataSet = dataSet; }

    // A text filter over the fields (name and caption in turn), all checked.
    TFiltrDanych *FiltrDanychDodaj(const QStringList &polaITytuly, int grupa);

    void Odswiez() override;
    void PrzygotujKontrolki(QWidget *parent) override;
    void UstawWartosciFiltru(const TFilterParams &parametry) override;

private:
    static void Filtruj(::DataSet &dataSet, const QString &warunki);

    QPointer<::DataSet> m_dataSet;
    std::unique_ptr<TFilterGroup> m_filtry;
    std::unique_ptr<TFiltrDataSets> m_dataSets;
};

// Start-up: the filter classes by name, and the factories of the two input
// frames and of the manager.
void FiltryRejestruj();
void FiltryWyrejestruj();
