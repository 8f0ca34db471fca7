/*
 * Packs each change into one text line and splits such lines back into their id, table name,
 * record key and own-connection flag.
 */
#include "Databases/uDbZmiany.h"

void TDbZmianyDane::Dodaj(const QString &AId, const QString &ANazwa, const QString &AWlasna, const QString &ARekordId)
{
    // Dodaj("7", "UMOWY", "1", "42") gives "7|UMOWY=42:1"; the same change added twice is kept
    // once.
    const QString linia = QStringLiteral("%1|%2=%3:%4").arg(AId, ANazwa, ARekordId, AWlasna);
    if (!contains(linia))
        append(linia);
}

void TDbZmianyDane::Odczytaj(int AIndex, int &AId, bool &AWlasna, QString &ARekordId, QString &ANazwa) const
{
    const QString &linia = at(AIndex);
    const qsizetype kreska = linia.indexOf(QLatin1Char('|'));
    const qsizetype rowne = linia.indexOf(QLatin1Char('='), kreska + 1);
    // The last colon is taken, so a record key that itself holds ':' still parses whole.
    const qsizetype dwukropek = linia.lastIndexOf(QLatin1Char(':'));
    AId = linia.left(kreska).toInt();
    ANazwa = linia.mid(kreska + 1, rowne - kreska - 1);
    ARekordId = linia.mid(rowne + 1, dwukropek - rowne - 1);
    // "1" gives true; "0" or any text that is not a number gives false.
    AWlasna = linia.mid(dwukropek + 1).toInt() > 0;
}
