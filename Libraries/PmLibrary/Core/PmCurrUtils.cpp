#include "Core/PmCurrUtils.h"

namespace {

// Units of 1/10000 in 0.01.
constexpr qint64 RoundingDivisor = 100;

Currency roundToStep(Currency value, qint64 step)
{
    // The remainder takes the sign of the value (truncating division), so
    // positive and negative amounts round symmetrically.
    // Currency arithmetic raises EOverflow at the ends of the range.
    const qint64 remainder = value.Raw() % step;
    const Currency truncated = Currency::FromRaw(value.Raw() - remainder);
    if (remainder >= step / 2)
        return truncated + Currency::FromRaw(step);
    if (remainder <= -step / 2)
        return truncated - Currency::FromRaw(step);
    return truncated;
}

} // namespace

Currency CurrRoundTo2(Currency value)
{
    return roundToStep(value, RoundingDivisor);
}

Currency CurrRoundTo1(Currency value)
{
    return roundToStep(value, 10 * RoundingDivisor);
}
