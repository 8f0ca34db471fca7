#pragma once

#include "engine/uObliczeniaIntf.h"
#include "engine/uUwagi.h"

#include "Core/PmClasses.h"

#include <QString>

#include <memory>
#include <vector>

// The remarks store of one calculation: the engine fills it through
// IFRQ_ListaUwag_Dane, the remarks window reads the current position's
// remarks through IFRQ_ListaUwag. Every change is announced to the store's
// observer listeners as "ObliczeniaUwagiChanged"; between BeginUpdate and
// the outermost EndUpdate the changes are counted and announced once.
class TObliczeniaUwagi : public TInterfacedObject, public IFRQ_ListaUwag, public IFRQ_ListaUwag_Dane
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_ListaUwag IFRQ_ListaUwag_Dane)

public:
    TObliczeniaUwagi() = default;
    ~TObliczeniaUwagi() override;

    // IFRQ_ListaUwag
    int CurrentCount() override { return m_uwagi.CountOfId(m_currentId); }
    IntfPtr<IUwagiEnumeratorFactory> CurrentEnum() override;

    // IFRQ_ListaUwag_Dane
    int Count() override { return m_uwagi.Count(); }
    QString CurrentId() override { return m_currentId; }
    TUwaga *GetItems(int AIndex) override { return m_uwagi.Items(AIndex); }
    bool CurrentIsEmpty() override { return CurrentCount() == 0; }
    void SetCurrentId(const QString &Value) override;
    void CurrentClear() override;
    void Add(TUwagiTypy ATyp, const QString &AKod, const QString &ATresc, bool AWyrozniony, int AIndex) override;
    // An index at or beyond the count puts the remark before the last one.
    void Insert(std::unique_ptr<TUwaga> AUwaga, int AIndex) override;
    TUwaga *FindByCode(const QString &AKod) override;
    void BeginUpdate() override { ++m_updateInfoLock; }
    void EndUpdate() override;
    void DisableUpdate() override { m_updateChangeLock->Disable(); }
    void EnableUpdate() override { m_updateChangeLock->Enable(); }

    // Replaces the remark at the index.
    void SetItems(int AIndex, std::unique_ptr<TUwaga> AUwaga);
    // Copies of a position's remarks, and those copies put back in place of
    // the remarks it has then: a change of the position that is given up
    // takes back what its calculation noted.
    std::vector<std::unique_ptr<TUwaga>> Kopia(const QString &AId) const;
    void Przywroc(const QString &AId, std::vector<std::unique_ptr<TUwaga>> AKopia);
    // Whether a remark of the current id is of the type; reads the current
    // id's remarks alone.
    bool CurrentOfType(TUwagiTypy ATyp) const;

private:
    void Zmiana();

    TUwagiLista m_uwagi;
    QString m_currentId;
    int m_updateInfoLock = 0;
    IntfPtr<IPmLockCounter> m_updateChangeLock{new TPmLockCounter};
    int m_changedCount = 0;
};
