#pragma once

#include "engine/uObliczeniaIntf.h"

#include <QList>
#include <QPair>

#include <functional>

// The application's side of the engine's interfaces, small enough for tests.

// The calculation's remarks store, with the effects the engine relies on.
// Instead of notifying observers it counts the changes it signals.
class TUwagiMagazynTestowy : public TInterfacedObject, public IFRQ_ListaUwag_Dane, public IFRQ_ListaUwag
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_ListaUwag_Dane IFRQ_ListaUwag)

public:
    // How many times "ObliczeniaUwagiChanged" would have been sent.
    int Sygnaly() const { return m_sygnaly; }

    int Count() override { return m_uwagi.Count(); }
    QString CurrentId() override { return m_currentId; }
    TUwaga *GetItems(int AIndex) override { return m_uwagi.Items(AIndex); }
    bool CurrentIsEmpty() override { return m_uwagi.CountOfId(m_currentId) == 0; }
    void SetCurrentId(const QString &Value) override;
    void CurrentClear() override;
    void Add(TUwagiTypy ATyp, const QString &AKod, const QString &ATresc, bool AWyrozniony, int AIndex) override;
    void Insert(std::unique_ptr<TUwaga> AUwaga, int AIndex) override;
    TUwaga *FindByCode(const QString &AKod) override;
    void BeginUpdate() override { ++m_updateLevel; }
    void EndUpdate() override;
    void DisableUpdate() override { ++m_disableLevel; }
    void EnableUpdate() override { --m_disableLevel; }

    int CurrentCount() override { return m_uwagi.CountOfId(m_currentId); }
    IntfPtr<IUwagiEnumeratorFactory> CurrentEnum() override;

private:
    void Changed();

    TUwagiLista m_uwagi;
    QString m_currentId;
    int m_updateLevel = 0;
    int m_disableLevel = 0;
    int m_changedCount = 0;
    int m_sygnaly = 0;
};

// The recalculation hook: remembers each call (AWszystkie, AKorekty).
class TTaryfaObslugaTestowa : public TInterfacedObject, public IFRQ_TaryfaObsluga
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_TaryfaObsluga)

public:
    QList<QPair<bool, bool>> Wywolania;

    void ZmianaObliczen(bool AWszystkie, bool AKorekty) override { Wywolania.append({AWszystkie, AKorekty}); }
};

// The contract service: answers the result it was given after applying the
// effect it was given (writing the charge into the edition, adding a remark ...).
class TUmowyObliczeniaTestowe : public TInterfacedObject, public IFRQ_UmowyObliczenia
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_UmowyObliczenia)

public:
    TUmowyObliczeniaWynik Wynik = uowBrak;
    std::function<void(TCalcul *taryfa, TDate naDzien)> Skutek;
    QList<TDate> Dni;

    TUmowyObliczeniaWynik ObliczOplaty(TCalcul *ATaryfa, TDate ANaDzien) override;
};

// A remark's action: counts its runs.
class TUwagaObslugaTestowa : public TInterfacedObject, public IFRQ_UwagiObsluga
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_UwagiObsluga)

public:
    int Wykonania = 0;

    void Wykonaj() override { ++Wykonania; }
};

// The holder of the calculation's one-row edit record.
class TDaneObliczeniaEdycjaTestowa : public TInterfacedObject, public IFRQ_DaneObliczeniaEdycja
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_DaneObliczeniaEdycja)

public:
    DataSet *GetDataSet() override { return m_dataSet; }
    void SetDataSet(DataSet *ADataSet) override { m_dataSet = ADataSet; }

private:
    DataSet *m_dataSet = nullptr;
};
