/*
 * Keeps the remarks of every calculated position in one list, keyed by id; the current id chooses
 * which of them the Current* members see. Each change ends in Zmiana. Zmiana notifies the
 * observers at once, or only counts the change while BeginUpdate has not been balanced. The
 * disable lock stops Add, Insert and CurrentClear without a word, but SetItems and Przywroc still
 * go through.
 */
#include "Calculation/uObliczeniaUwagiDane.h"

#include "Calculation/CalculationTexts.h"

#include <algorithm>

TObliczeniaUwagi::~TObliczeniaUwagi()
{
    // Unregisters the store from the observer helper so that no notification is sent to a
    // destroyed object.
    TPmClassHelper::ObserverNotifierRemove(this);
}

IntfPtr<IUwagiEnumeratorFactory> TObliczeniaUwagi::CurrentEnum()
{
    IntfPtr<IUwagiEnumeratorFactory> fabryka(new TUwagiEnumeratorFactory);
    fabryka->SetEnumerator(IntfPtr<IUwagiEnumerator>(new TUwagiEnumerator(&m_uwagi, m_currentId)));
    return fabryka;
}

void TObliczeniaUwagi::SetCurrentId(const QString &Value)
{
    // Setting the same id again sends no notification.
    if (Value == m_currentId)
        return;
    m_currentId = Value;
    Zmiana();
}

void TObliczeniaUwagi::CurrentClear()
{
    if (m_updateChangeLock->Disabled())
        return;
    m_uwagi.DeleteOfId(m_currentId);
    Zmiana();
}

void TObliczeniaUwagi::Add(TUwagiTypy ATyp, const QString &AKod, const QString &ATresc, bool AWyrozniony, int AIndex)
{
    if (m_updateChangeLock->Disabled())
        return;
    auto uwaga = std::make_unique<TUwaga>();
    uwaga->SetTyp(ATyp);
    uwaga->SetKod(AKod);
    uwaga->SetTresc(ATresc);
    uwaga->SetWyrozniona(AWyrozniony);
    Insert(std::move(uwaga), AIndex);
}

void TObliczeniaUwagi::Insert(std::unique_ptr<TUwaga> AUwaga, int AIndex)
{
    if (m_updateChangeLock->Disabled())
        return;
    AUwaga->SetId(m_currentId);
    // A negative index, or an empty list, appends the remark at the end.
    if (AIndex < 0 || m_uwagi.Count() == 0)
        m_uwagi.Add(std::move(AUwaga));
    else
        m_uwagi.Insert(qMin(AIndex, m_uwagi.Count() - 1), std::move(AUwaga));
    Zmiana();
}

TUwaga *TObliczeniaUwagi::FindByCode(const QString &AKod)
{
    return m_uwagi.FindOfId(m_currentId, AKod);
}

bool TObliczeniaUwagi::CurrentOfType(TUwagiTypy ATyp) const
{
    const std::vector<TUwaga *> *uwagi = m_uwagi.OfId(m_currentId);
    // OfId gives null for an id with no remarks, and then the answer is false.
    return uwagi && std::any_of(uwagi->begin(), uwagi->end(), [ATyp](const TUwaga *AUwaga) { return AUwaga->Typ() == ATyp; });
}

void TObliczeniaUwagi::EndUpdate()
{
    // The counter stops at zero, so an extra EndUpdate cannot make it negative. Example:
    // BeginUpdate twice, three Adds, then two EndUpdates. The first EndUpdate sends nothing; the
    // second sends one notification and resets the count.
    if (m_updateInfoLock > 0)
        --m_updateInfoLock;
    if (m_updateInfoLock == 0 && m_changedCount > 0) {
        m_changedCount = 0;
        TPmClassHelper::ObserverNotify(this, CalculationTexts::SKomunikatUwagiChanged);
    }
}

void TObliczeniaUwagi::SetItems(int AIndex, std::unique_ptr<TUwaga> AUwaga)
{
    m_uwagi.SetItems(AIndex, std::move(AUwaga));
    Zmiana();
}

// Makes a deep copy field by field, keeping the id and the handling value. This lets the copies
// outlive later changes to the list.
std::vector<std::unique_ptr<TUwaga>> TObliczeniaUwagi::Kopia(const QString &AId) const
{
    std::vector<std::unique_ptr<TUwaga>> kopia;
    if (const std::vector<TUwaga *> *uwagi = m_uwagi.OfId(AId)) {
        for (const TUwaga *uwaga : *uwagi) {
            auto nowa = std::make_unique<TUwaga>();
            nowa->SetId(uwaga->Id());
            nowa->SetKod(uwaga->Kod());
            nowa->SetObsluga(uwaga->Obsluga());
            nowa->SetTresc(uwaga->Tresc());
            nowa->SetTyp(uwaga->Typ());
            nowa->SetWyrozniona(uwaga->Wyrozniona());
            kopia.push_back(std::move(nowa));
        }
    }
    return kopia;
}

void TObliczeniaUwagi::Przywroc(const QString &AId, std::vector<std::unique_ptr<TUwaga>> AKopia)
{
    // The copies are appended at the end, so they can now sit after other ids' remarks rather than
    // where they were before.
    m_uwagi.DeleteOfId(AId);
    for (std::unique_ptr<TUwaga> &uwaga : AKopia)
        m_uwagi.Add(std::move(uwaga));
    Zmiana();
}

void TObliczeniaUwagi::Zmiana()
{
    if (m_updateInfoLock > 0)
        ++m_changedCount;
    else
        TPmClassHelper::ObserverNotify(this, CalculationTexts::SKomunikatUwagiChanged);
}
