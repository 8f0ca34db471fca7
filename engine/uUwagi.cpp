/*
 * Keeps an owning list of remarks along with an index from each position id to that id's remarks
 * in list order, and walks them by enumerator. Every insertion goes through Adopt and every
 * removal through Release, which keep the index, each remark's back pointer and its place in step.
 * SetId re-files a listed remark the same way. DeleteOfId only nulls slots, leaving gaps counted
 * by m_usuniete, and Scal closes them before any access by index. m_odwiedzone tallies the remarks
 * each walk passes.
 */
#include "engine/uUwagi.h"

#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"

#include <algorithm>

void TUwaga::SetId(const QString &value)
{
    if (!m_lista) {
        m_id = value;
        return;
    }
    // Release finds the remark under its old id, so the id changes only between Release and Adopt;
    // the place stays m_miejsce.
    TUwagiLista *lista = m_lista;
    lista->Release(*this);
    m_id = value;
    lista->Adopt(*this, m_miejsce);
}

TUwaga *TUwagiLista::Items(int index) const
{
    // Gaps are closed first, so the index counts live remarks only.
    Scal();
    return m_items[CheckedIndex(index, Count() - 1)].get();
}

void TUwagiLista::SetItems(int index, std::unique_ptr<TUwaga> uwaga)
{
    Scal();
    std::unique_ptr<TUwaga> &item = m_items[CheckedIndex(index, Count() - 1)];
    // The old remark leaves the id index before the assignment below frees it.
    Release(*item);
    Adopt(*uwaga, index);
    item = std::move(uwaga);
}

int TUwagiLista::Add(std::unique_ptr<TUwaga> uwaga)
{
    // No Scal is needed: the vector's end lies after any gap, so the new place is larger than
    // every place in the index.
    Adopt(*uwaga, int(m_items.size()));
    m_items.push_back(std::move(uwaga));
    // With gaps the new remark's place is larger than this; the value returned is its index once
    // the gaps are closed.
    return Count() - 1;
}

void TUwagiLista::Insert(int index, std::unique_ptr<TUwaga> uwaga)
{
    Scal();
    const int at = CheckedIndex(index, Count());
    m_items.insert(m_items.begin() + at, std::move(uwaga));
    // Remarks after the insert point move up one, and their places are renumbered before Adopt
    // sorts the new one in by place.
    MiejscaOd(at + 1);
    Adopt(*m_items[size_t(at)], at);
}

void TUwagiLista::Delete(int index)
{
    Scal();
    const auto item = m_items.begin() + CheckedIndex(index, Count() - 1);
    Release(**item);
    m_items.erase(item);
    // index is the erased slot, since Scal left no gaps.
    MiejscaOd(index);
}

void TUwagiLista::Clear()
{
    // Freeing the remarks with the vector needs no Release, as the index is dropped too.
    m_items.clear();
    m_usuniete = 0;
    m_ofId.clear();
}

int TUwagiLista::CountOfId(const QString &AId) const
{
    const std::vector<TUwaga *> *uwagi = OfId(AId);
    return uwagi ? int(uwagi->size()) : 0;
}

const std::vector<TUwaga *> *TUwagiLista::OfId(const QString &AId) const
{
    const auto uwagi = m_ofId.constFind(AId);
    return uwagi == m_ofId.cend() ? nullptr : &*uwagi;
}

TUwaga *TUwagiLista::FindOfId(const QString &AId, const QString &AKod) const
{
    if (const std::vector<TUwaga *> *uwagi = OfId(AId)) {
        for (TUwaga *uwaga : *uwagi) {
            ++m_odwiedzone;
            if (uwaga->Kod() == AKod)
                return uwaga;
        }
    }
    return nullptr;
}

void TUwagiLista::DeleteOfId(const QString &AId)
{
    const auto uwagi = m_ofId.constFind(AId);
    if (uwagi == m_ofId.cend())
        return;
    for (const TUwaga *uwaga : *uwagi)
        m_items[size_t(uwaga->m_miejsce)].reset();
    m_odwiedzone += qint64(uwagi->size());
    m_usuniete += int(uwagi->size());
    m_ofId.erase(uwagi);
    // A recalculation takes the positions in turn: the remarks deleted are
    // mostly the last ones.
    while (!m_items.empty() && !m_items.back()) {
        m_items.pop_back();
        --m_usuniete;
        ++m_odwiedzone;
    }
    // Gaps above half close here; with 10 slots and 6 gaps, 6 > 5.
    if (m_usuniete > int(m_items.size()) / 2)
        Scal();
}

void TUwagiLista::Scal() const
{
    if (m_usuniete == 0)
        return;
    // Closing gaps walks the whole vector once and then renumbers every place.
    m_odwiedzone += qint64(m_items.size());
    std::erase_if(m_items, [](const std::unique_ptr<TUwaga> &uwaga) { return !uwaga; });
    m_usuniete = 0;
    MiejscaOd(0);
}

void TUwagiLista::MiejscaOd(int index) const
{
    m_odwiedzone += qint64(m_items.size()) - index;
    for (size_t i = size_t(index); i < m_items.size(); ++i)
        m_items[i]->m_miejsce = int(i);
}

void TUwagiLista::Adopt(TUwaga &uwaga, int miejsce)
{
    uwaga.m_lista = this;
    uwaga.m_miejsce = miejsce;
    std::vector<TUwaga *> &uwagi = m_ofId[uwaga.Id()];
    m_odwiedzone += qint64(uwagi.size());
    // upper_bound by place keeps the id's vector in list order: places 2 and 7 plus a new one at 5
    // give 2, 5, 7.
    const auto at = std::upper_bound(uwagi.begin(), uwagi.end(), miejsce,
                                     [](int m, const TUwaga *u) { return m < u->m_miejsce; });
    uwagi.insert(at, &uwaga);
}

void TUwagiLista::Release(const TUwaga &uwaga)
{
    // The remark must be filed under its current id.
    const auto uwagi = m_ofId.find(uwaga.Id());
    m_odwiedzone += qint64(uwagi->size());
    std::erase(*uwagi, &uwaga);
    if (uwagi->empty())
        m_ofId.erase(uwagi);
}

int TUwagiLista::CheckedIndex(int index, int last) const
{
    // last is Count-1 for access and Count for Insert, so Insert may append.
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
    // An empty id walks every remark by index through Items, which closes gaps.
    if (m_id.isEmpty())
        return ++m_index < m_uwagi->Count();
    const std::vector<TUwaga *> *uwagi = m_uwagi->OfId(m_id);
    // A null vector means the position has no remarks, which ends the walk.
    return uwagi && ++m_index < int(uwagi->size());
}

TUwaga *TUwagiEnumerator::GetCurrent()
{
    // at() throws when the index has run past the id's remarks.
    return m_id.isEmpty() ? m_uwagi->Items(m_index) : m_uwagi->OfId(m_id)->at(size_t(m_index));
}

TUwagiIterator::TUwagiIterator(IntfPtr<IUwagiEnumerator> enumerator)
    : m_enumerator(std::move(enumerator))
{
    // The first MoveNext runs here, so begin points at the first remark or is already at end.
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
    // Equality compares only the end flag, so the loop runs until MoveNext returns false.
    return TUwagiIterator();
}
