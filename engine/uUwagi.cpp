#include "engine/uUwagi.h"

#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"

namespace {

// The ids of positions differ mostly in their last characters: those are
// compared first, for a list holds the remarks of every position.
bool SameId(const QString &a, const QString &b)
{
    return a.size() == b.size() && (a.isEmpty() || a.back() == b.back()) && a == b;
}

} // namespace

TUwaga *TUwagiLista::Items(int index) const
{
    return m_items[CheckedIndex(index, Count() - 1)].get();
}

void TUwagiLista::SetItems(int index, std::unique_ptr<TUwaga> uwaga)
{
    m_items[CheckedIndex(index, Count() - 1)] = std::move(uwaga);
}

int TUwagiLista::Add(std::unique_ptr<TUwaga> uwaga)
{
    m_items.push_back(std::move(uwaga));
    return Count() - 1;
}

void TUwagiLista::Insert(int index, std::unique_ptr<TUwaga> uwaga)
{
    m_items.insert(m_items.begin() + CheckedIndex(index, Count()), std::move(uwaga));
}

void TUwagiLista::Delete(int index)
{
    m_items.erase(m_items.begin() + CheckedIndex(index, Count() - 1));
}

int TUwagiLista::CountOfId(const QString &AId) const
{
    int count = 0;
    for (const auto &uwaga : m_items) {
        if (SameId(uwaga->Id(), AId))
            ++count;
    }
    return count;
}

void TUwagiLista::DeleteOfId(const QString &AId)
{
    std::erase_if(m_items, [&AId](const std::unique_ptr<TUwaga> &uwaga) { return SameId(uwaga->Id(), AId); });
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
