/*
 * Implements two test doubles: a remarks store that keeps remarks in a TUwagiLista tagged with the
 * current id and counts change signals instead of notifying, and a contract service that records
 * each requested day, runs its optional effect and answers a set result. In the store,
 * DisableUpdate makes edits do nothing, while BeginUpdate and EndUpdate gather changes into at
 * most one signal.
 */
#include "FrqTestDoubles.h"

void TUwagiMagazynTestowy::SetCurrentId(const QString &Value)
{
    if (Value == m_currentId)
        return;
    m_currentId = Value;
    Changed();
}

void TUwagiMagazynTestowy::CurrentClear()
{
    if (m_disableLevel > 0)
        return;
    m_uwagi.DeleteOfId(m_currentId);
    Changed();
}

void TUwagiMagazynTestowy::Add(TUwagiTypy ATyp, const QString &AKod, const QString &ATresc, bool AWyrozniony, int AIndex)
{
    if (m_disableLevel > 0)
        return;
    auto uwaga = std::make_unique<TUwaga>();
    uwaga->SetTyp(ATyp);
    uwaga->SetKod(AKod);
    uwaga->SetTresc(ATresc);
    uwaga->SetWyrozniona(AWyrozniony);
    Insert(std::move(uwaga), AIndex);
}

void TUwagiMagazynTestowy::Insert(std::unique_ptr<TUwaga> AUwaga, int AIndex)
{
    if (m_disableLevel > 0)
        return;
    AUwaga->SetId(m_currentId);
    // An index out of range, a negative one included, appends at the end instead of inserting.
    if (AIndex < 0 || AIndex >= m_uwagi.Count())
        m_uwagi.Add(std::move(AUwaga));
    else
        m_uwagi.Insert(AIndex, std::move(AUwaga));
    Changed();
}

TUwaga *TUwagiMagazynTestowy::FindByCode(const QString &AKod)
{
    return m_uwagi.FindOfId(m_currentId, AKod);
}

void TUwagiMagazynTestowy::EndUpdate()
{
    // Only the outermost EndUpdate signals, and only when something changed inside: two Adds
    // between BeginUpdate and EndUpdate raise Sygnaly by 1, an empty pair by 0.
    if (--m_updateLevel == 0 && m_changedCount > 0) {
        m_changedCount = 0;
        ++m_sygnaly;
    }
}

IntfPtr<IUwagiEnumeratorFactory> TUwagiMagazynTestowy::CurrentEnum()
{
    IntfPtr<IUwagiEnumeratorFactory> factory(new TUwagiEnumeratorFactory);
    factory->SetEnumerator(IntfPtr<IUwagiEnumerator>(new TUwagiEnumerator(&m_uwagi, m_currentId)));
    return factory;
}

void TUwagiMagazynTestowy::Changed()
{
    if (m_updateLevel > 0)
        ++m_changedCount;
    else
        ++m_sygnaly;
}

TUmowyObliczeniaWynik TUmowyObliczeniaTestowe::ObliczOplaty(TCalcul *ATaryfa, TDate ANaDzien)
{
    Dni.append(ANaDzien);
    if (Skutek)
        Skutek(ATaryfa, ANaDzien);
    return Wynik;
}
