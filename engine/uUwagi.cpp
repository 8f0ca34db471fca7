#include "engine/uUwagi.h"

#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"

#include <algorithm>

namespace {

// The ids of positions differ mostly in their last characters: those are
// compared first, for a list holds the remarks of every position.
bool SameId(const QString &a, const QString &b)
{
    return a.size() == b.size() && (a.isEmpty() || a.back() == b.back()) && a == b;
}

} // namespace

void TUwaga::SetId(const QString &value)
{
    if (!m_lista) {
        m_id = value;
        return;
    }
    TUwagiLista *lista = m_lista;
    lista->Release(*this);
    m_id = value;
    lista->Adopt(*this);
}

TUwaga *TUwagiLista::Items(int index) const
{
    return m_items[CheckedIndex(index, Count() - 1)].get();
}

void TUwagiLista::SetItems(int index, std::unique_ptr<TUwaga> uwaga)
{
    std::unique_ptr<TUwaga> &item = m_items[CheckedIndex(index, Count() - 1)];
    Release(*item);
    Adopt(*uwaga);
    item = std::move(uwaga);
}

int TUwagiLista::Add(std::unique_ptr<TUwaga> uwaga)
{
    Adopt(*uwaga);
    m_items.push_back(std::move(uwaga));
    return Count() - 1;
}

void TUwagiLista::Insert(int index, std::unique_ptr<TUwaga> uwaga)
{
    const int at = CheckedIndex(index, Count());
    Adopt(*uwaga);
    m_items.insert(m_items.begin() + at, std::move(uwaga));
}

void TUwagiLista::Delete(int index)
{
    const auto item = m_items.begin() + CheckedIndex(index, Count() - 1);
    Release(**item);
    m_items.erase(item);
}

void TUwagiLista::Clear()
{
    m_items.clear();
    m_countOfId.clear();
}

int TUwagiLista::CountOfId(const QString &AId) const
{
    return m_countOfId.value(AId);
}

TUwaga *TUwagiLista::FindOfId(const QString &AId, const QString &AKod) const
{
    if (CountOfId(AId) == 0)
        return nullptr;
    for (const std::unique_ptr<TUwaga> &uwaga : m_items)
        if (uwaga->Id() == AId && uwaga->Kod() == AKod)
            return uwaga.get();
    return nullptr;
}

// A recalculation takes the positions in order and each adds its remarks at
// the end, so the remarks of the next one are near the front: the walk
// stops after the last of them.
void TUwagiLista::DeleteOfId(const QString &AId)
{
    const auto counted = m_countOfId.constFind(AId);
    if (counted == m_countOfId.cend())
        return;
    auto end = m_items.begin();
    for (int left = *counted; left > 0; ++end) {
        if (SameId((*end)->Id(), AId))
            --left;
    }
    m_countOfId.erase(counted);
    const auto kept = std::remove_if(m_items.begin(), end,
                                     [&AId](const std::unique_ptr<TUwaga> &uwaga) { return SameId(uwaga->Id(), AId); });
    m_items.erase(kept, end);
}

void TUwagiLista::Adopt(TUwaga &uwaga)
{
    uwaga.m_lista = this;
    ++m_countOfId[uwaga.Id()];
}

void TUwagiLista::Release(const TUwaga &uwaga)
{
    const auto counted = m_countOfId.find(uwaga.Id());
    if (--*counted == 0)
        m_countOfId.erase(counted);
}

int TUwagiLista::CheckedIndex(int index, int last) const
{
    if (index < 0 || index > last)
        throw EListError(RtlTexts::SListIndexError.arg(index));
    return index;
}

TUwagiEnumerator::TUwagiEnumerator(const TUwagiLista *AUwagi, const QString &AId)
    : m_id(AId), m_uwagi(AUwagi)
{
}

bool TUwagiEnumerator::MoveNext()
{
    while (++m_index < m_uwagi->Count()) {
        if (m_id.isEmpty() || m_uwagi->Items(m_index)->Id() == m_id)
            return true;
    }
    return false;
}

TUwaga *TUwagiEnumerator::GetCurrent()
{
    return m_uwagi->Items(m_index);
}

TUwagiIterator::TUwagiIterator(IntfPtr<IUwagiEnumerator> enumerator)
    : m_enumerator(std::move(enumerator))
{
    if (m_enumerator)
        ++*this;
}

TUwagiIterator &TUwagiIterator::operator++()
{
    m_atEnd = !m_enumerator->MoveNext();
    return *this;
}

TUwagiIterator begin(const IntfPtr<IUwagiEnumeratorFactory> &factory)
{
    return TUwagiIterator(factory ? factory->GetEnumerator() : nullptr);
}

TUwagiIterator end(const IntfPtr<IUwagiEnumeratorFactory> &)
{
    return TUwagiIterator();
}
