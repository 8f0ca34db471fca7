#pragma once

#include "Rtl/Currency.h"

// Money rounded half away from zero to 0.01 and to 0.1: every charge of the
// tariff engine and every sum shown passes through one of these.
Currency CurrRoundTo2(Currency value);
Currency CurrRoundTo1(Currency value);
