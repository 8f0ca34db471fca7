/*
 * Reads the 2020 file set in place of the inherited read, so Tar2A, Tar2B and Kont stay unread and
 * SAM and UTI are not filled.
 */
#include "engine/uStawkiLHS202001.h"

void TStawkiLHS_2020_01::Odczytaj(const QString &AKatalog)
{
    Dane.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("DANELHS.VAL")), false);
    Tar1A.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("TarLHS1a.val")));
    Tar1B.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("TarLHS1b.val")));
    Tar3A.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("TarLHS3a.val")));
    Tar3aPW.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("TarLHS3aPW.val")));
    Tar3b.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("TarLHS3b.val")));
    Tar3bPW.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("TarLHS3bPW.val")));
    Tar4.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("TARLHS4.VAL")));
    // The override runs here, so only StawkiUstaw2008 copies values.
    WartosciUstaw();
}
