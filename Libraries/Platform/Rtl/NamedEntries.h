#pragma once

#include <QHash>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// The form of a name that entries are found by: names that compare equal
// ignoring case fold alike. Another name type brings its own FoldedName,
// found beside the type.
inline QString FoldedName(const QString &name)
{
    return name.toCaseFolded();
}

// Entries by name in the order they were added, with an index by the folded
// name: a lookup costs the same among entries of any number (an ini file's
// section can hold 20,000 keys, and the program reads every key of a
// section it lists). Of entries of the same name, the first is the one
// found. Names are compared only in their folded form.
template <class T, class Name = QString>
class NamedEntries
{
public:
    const std::vector<std::pair<Name, T>> &Items() const { return m_items; }
    const T *Find(const Name &name) const;
    T *Find(const Name &name) { return const_cast<T *>(std::as_const(*this).Find(name)); }
    T &Append(const Name &name, T value);
    T &FindOrAppend(const Name &name);
    void Erase(const Name &name);

private:
    using Folded = decltype(FoldedName(std::declval<const Name &>()));

    std::vector<std::pair<Name, T>> m_items;
    QHash<Folded, std::size_t> m_index;
};

template <class T, class Name>
const T *NamedEntries<T, Name>::Find(const Name &name) const
{
    const auto found = m_index.constFind(FoldedName(name));
    return found == m_index.cend() ? nullptr : &m_items[*found].second;
}

template <class T, class Name>
T &NamedEntries<T, Name>::Append(const Name &name, T value)
{
    const Folded folded = FoldedName(name);
    if (!m_index.contains(folded))
        m_index.insert(folded, m_items.size());
    return m_items.emplace_back(name, std::move(value)).second;
}

template <class T, class Name>
T &NamedEntries<T, Name>::FindOrAppend(const Name &name)
{
    T *found = Find(name);
    return found ? *found : Append(name, T());
}

template <class T, class Name>
void NamedEntries<T, Name>::Erase(const Name &name)
{
    const Folded folded = FoldedName(name);
    if (!m_index.remove(folded))
        return;
    std::erase_if(m_items, [&](const auto &item) { return FoldedName(item.first) == folded; });
    m_index.clear();
    for (std::size_t i = m_items.size(); i-- > 0;)
        m_index.insert(FoldedName(m_items[i].first), i);
}
