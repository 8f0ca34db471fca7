/*
 * Defines the items and lists behind the list frames. Items have reference counting turned off,
 * and filter items carry a passes-filter flag and a visible flag. TSelectList copies another list
 * by creating new items of its item class. TFilterList maps between positions among the passing
 * items and list indices, and iterates the passing items with a cursor stored in the list.
 */
#include "Ui/Lists/PmSelectData.h"

#include "Rtl/ClassRegistry.h"
#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

QString TypeName(const std::type_info &type)
{
    int status = 0;
    // The demangled name is freed with std::free. If demangling fails, the raw type name is used.
    const std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                       std::free);
    return QString::fromLatin1(status == 0 ? name.get() : type.name());
}

} // namespace

TSelectData::TSelectData(QObject *owner) : TPmInterfacedPersistent(owner)
{
    // Counting is removed so that interface references never free the item; its list governs its
    // lifetime.
    RemoveReferenceCount();
}

int TSelectData::SelectType(int, int)
{
    return 0;
}

TFilterData::TFilterData(QObject *owner) : TSelectData(owner) {}

void TFilterData::Assign(const TPersistent *source)
{
    TSelectData::Assign(source);
    if (const auto *data = qobject_cast<const TFilterData *>(source)) {
        m_filtered = data->m_filtered;
        m_visible = data->m_visible;
    }
}

void TSelectList::Assign(const TSelectList *source)
{
    if (!source)
        throw EConvertError(RtlTexts::SAssignError.arg(QStringLiteral("nil"), TypeName(typeid(*this))));
    Clear();
    for (int i = 0; i < source->Count(); ++i) {
        // Each new item is created from the item-class metaobject and added before it is assigned
        // from the source's item.
        auto *item = CreateInstance<TSelectData>(ItemClass());
        Add(item);
        item->Assign(source->Items(i));
    }
}

int TFilterList::FilteredCount() const
{
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        count += Items(i)->Filtered() ? 1 : 0;
    return count;
}

int TFilterList::FilteredToIndex(int filteredIndex) const
{
    for (int i = 0; i < Count(); ++i) {
        // The post-decrement compares the old value. With flags pass, fail, pass and n = 1, index
        // 0 leaves n at 0, and index 2 matches and is returned.
        if (Items(i)->Filtered() && filteredIndex-- == 0)
            return i;
    }
    return -1;
}

int TFilterList::IndexToFiltered(int index) const
{
    // A non-passing item gives 0, the same value as the first passing item.
    if (!Items(index)->Filtered())
        return 0;
    int before = 0;
    for (int i = 0; i < index; ++i)
        before += Items(i)->Filtered() ? 1 : 0;
    return before;
}

bool TFilterList::FilterFindFirst(int &index)
{
    // The list has one cursor, so starting a second iteration on the same list resets the first.
    m_filterIndex = -1;
    return FilterFindNext(index);
}

bool TFilterList::FilterFindNext(int &index)
{
    while (++m_filterIndex < Count()) {
        if (Items(m_filterIndex)->Filtered()) {
            index = m_filterIndex;
            return true;
        }
    }
    // At the end, index is set to -1 and the cursor stays past the last item.
    index = -1;
    return false;
}

void TFilterList::FilterSet(bool value)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->SetFiltered(value);
}

void TFilterList::VisibleSet(bool value)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->SetVisible(value);
}
