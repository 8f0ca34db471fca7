/*
 * Replaces macro names in texts with their values, reading names and values through the
 * IPmMacroDataSource interface. The base adapter checks the definitions for circular references by
 * walking each value depth-first into the macros it names. The property adapter serves a property
 * bag and runs that check only after the bag changes. The resolver runs the check before every
 * resolution, then replaces names round by round. The date generator fills a macro value from a
 * replaceable clock.
 */
#include "Core/PmMacrosUtils.h"

#include "Core/PmCoreTexts.h"
#include "Core/PmProperties.h"
#include "Rtl/FormatUtils.h"
#include "Rtl/SysUtils.h"

namespace {

// Resolution always ends on definitions that pass the check, except where a
// text and the values together spell a macro's name anew on every round
// (%A% = "%B%%", %B% = "%A"): such a chain is stopped as circular.
constexpr int MaxResolveRounds = 1000;

// Shared by the definition check and the resolver's round limit, so both report a loop with the
// same message.
[[noreturn]] void raiseCircular(const QString &name)
{
    throw Exception(PmCoreTexts::SCircularMacroReference.arg(name));
}

} // namespace

// ---------------------------------------------------------------- adapters

TPmMacroAdapterBase::TPmMacroAdapterBase(QObject *owner) : TPmInterfacedPersistent(owner)
{
}

void TPmMacroAdapterBase::CheckCircularRef()
{
    for (int i = 0; i < GetCount(); ++i) {
        QStringList chain{GetName(i)};
        walkValue(GetValue(i), chain);
    }
}

// Depth-first search: chain holds the names on the current path. For %A% = "x%B%" and %B% = "%A%",
// the chain [%A%] grows to [%A%, %B%], then %A% is found in it and the check raises; %A% = "%A%"
// raises at once.
void TPmMacroAdapterBase::walkValue(const QString &value, QStringList &chain)
{
    for (int i = 0; i < GetCount(); ++i) {
        const QString name = GetName(i);
        if (name.isEmpty() || !value.contains(name, Qt::CaseInsensitive))
            continue;
        if (chain.contains(name, Qt::CaseInsensitive))
            raiseCircular(name);
        chain.append(name);
        walkValue(GetValue(i), chain);
        // Popping the name lets another branch reach the same macro again, so two macros sharing
        // one value is not circular.
        chain.removeLast();
    }
}

TPmPropertiesMacroAdapter::TPmPropertiesMacroAdapter(TPmProperties *macros, bool ownMacros)
    : m_macros(macros), m_ownMacros(ownMacros)
{
}

TPmPropertiesMacroAdapter::~TPmPropertiesMacroAdapter()
{
    if (m_ownMacros)
        delete m_macros;
}

int TPmPropertiesMacroAdapter::GetCount()
{
    return m_macros->Count();
}

void TPmPropertiesMacroAdapter::CheckCircularRef()
{
    // When the check raises, the changed flag stays set, so the next call checks again.
    if (!m_macros->Changed())
        return;
    TPmMacroAdapterBase::CheckCircularRef();
    m_macros->ClearChanged();
}

QString TPmPropertiesMacroAdapter::GetName(int index)
{
    return m_macros->Items(index).Name();
}

QString TPmPropertiesMacroAdapter::GetValue(int index)
{
    return m_macros->Items(index).AsString();
}

IntfPtr<IPmMacroDataSource> PropertiesToMacroDataSource(TPmProperties *macros, bool ownMacros)
{
    return IntfPtr<IPmMacroDataSource>(new TPmPropertiesMacroAdapter(macros, ownMacros));
}

// ---------------------------------------------------------------- resolver

QString TPmMacrosResolver::ResolveFromText(const QString &text) const
{
    if (!m_dataSource)
        return text;
    m_dataSource->CheckCircularRef();
    QString result = text;
    // Each round replaces the first macro found in source order, then rescans from the start,
    // because a value may bring in new names.
    for (int round = 0;; ++round) {
        int found = -1;
        for (int i = 0; i < m_dataSource->GetCount() && found < 0; ++i) {
            const QString name = m_dataSource->GetName(i);
            if (!name.isEmpty() && result.contains(name, Qt::CaseInsensitive))
                found = i;
        }
        if (found < 0)
            return result;
        const QString name = m_dataSource->GetName(found);
        // Runs only once a name is still left: MaxResolveRounds replacements are allowed, and a
        // text needing one more raises.
        if (round == MaxResolveRounds)
            raiseCircular(name);
        result.replace(name, m_dataSource->GetValue(found), Qt::CaseInsensitive);
    }
}

// ---------------------------------------------------------------- generators

TPmMacroValueCurrentDate::TPmMacroValueCurrentDate(QObject *owner)
    : TPmAbstractMacroValueGenerator(owner), m_clock(new TPmGenericCurrentDateTime)
{
}

void TPmMacroValueCurrentDate::PrepareValue(QString &value)
{
    // The clock is only read here, so a clock set with SetClock decides the value.
    value = m_format.isEmpty() ? DateToStr(m_clock->Date()) : FormatDateTime(m_format, m_clock->Now());
}
