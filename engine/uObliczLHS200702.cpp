/*
 * Registers the parent's wagon kinds, then gives the FRQ_WR_INTERFRIGO entry the special-private
 * text.
 */
#include "engine/uObliczLHS200702.h"

#include "engine/EngineTexts.h"

void TCalLHS200702::WagonyRodzajeRejestruj()
{
    TCalLHS200602::WagonyRodzajeRejestruj();
    WagonyRodzajeOpisy()->AddOrUpdate(QStringLiteral("FRQ_WR_INTERFRIGO"), EngineTexts::SWagonySpecjalnePrywatne);
}
