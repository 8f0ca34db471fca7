/*
 * Adds the empty intermodal units table to the 2009-02 read.
 */
#include "engine/uStawkiLHS201801.h"

void TStawkiLHS_2018_01::Odczytaj(const QString &AKatalog)
{
    TStawkiLHS_2009_02::Odczytaj(AKatalog);
    Tar3b.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("TarLHS3b.val")));
}
