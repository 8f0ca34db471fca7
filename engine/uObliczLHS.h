#pragma once

#include "engine/uObliczeniaIntf.h"

#include "Rtl/Interfaces.h"

#include <QString>
#include <QStringList>

// Whether a journey on the broad-gauge line runs towards the border
// crossing or away from it: the line's stations are listed from the border
// inland, so a journey to a station further down the list leaves the border.
class TLiniaLHS : public TInterfacedObject, public ILiniaLHS
{
    Q_OBJECT
    Q_INTERFACES(ILiniaLHS)

public:
    Q_INVOKABLE TLiniaLHS() = default;

    // lkNieokreslony when either station (a number, padded with "0" to six
    // digits) is not on the line.
    TLHSKierunek KierunekRelacji(const QString &AStacjaNadaniaNr, const QString &AStacjaPrzeznaczeniaNr) override;

private:
    const QStringList FStacjeLHS = {
        QStringLiteral("066126"), QStringLiteral("065953"), QStringLiteral("065946"), QStringLiteral("066415"),
        QStringLiteral("065839"), QStringLiteral("064147"), QStringLiteral("064188"), QStringLiteral("064113"),
        QStringLiteral("064329"), QStringLiteral("074286")};
};
