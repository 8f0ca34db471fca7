/*
 * Checks that TDbZmianyDane keeps each change as one "id|name=record:flag" line, drops an exact
 * repeat, and that Odczytaj splits a line back into its four parts.
 */
#include "Databases/uDbZmiany.h"

#include <gtest/gtest.h>

TEST(TDbZmianyDane, KeepsOneLinePerChangeAndSplitsItBack)
{
    TDbZmianyDane dane;
    dane.Dodaj(QStringLiteral("12"), QStringLiteral("T_UMOWY"), QStringLiteral("1"), QStringLiteral("7"));
    // The same four values a second time add no second line, so the list below has two lines, not
    // three.
    dane.Dodaj(QStringLiteral("12"), QStringLiteral("T_UMOWY"), QStringLiteral("1"), QStringLiteral("7"));
    dane.Dodaj(QStringLiteral("13"), QStringLiteral("T_SZABLONY"), QStringLiteral("0"),
               QStringLiteral("{6F1C2A4E-3B7D-4C59-9E21-8A0D5B7F3C11}"));
    // The parts are reordered when stored: id 12, name T_UMOWY, flag "1" and record "7" give
    // "12|T_UMOWY=7:1".
    ASSERT_EQ(dane, (QStringList{QStringLiteral("12|T_UMOWY=7:1"),
                                 QStringLiteral("13|T_SZABLONY={6F1C2A4E-3B7D-4C59-9E21-8A0D5B7F3C11}:0")}));

    int id = 0;
    bool wlasna = false;
    QString rekord;
    QString nazwa;
    dane.Odczytaj(0, id, wlasna, rekord, nazwa);
    EXPECT_EQ(id, 12);
    // The stored flag "1" reads back as true and "0" as false.
    EXPECT_TRUE(wlasna);
    EXPECT_EQ(rekord, QStringLiteral("7"));
    EXPECT_EQ(nazwa, QStringLiteral("T_UMOWY"));
    dane.Odczytaj(1, id, wlasna, rekord, nazwa);
    EXPECT_EQ(id, 13);
    EXPECT_FALSE(wlasna);
    EXPECT_EQ(rekord, QStringLiteral("{6F1C2A4E-3B7D-4C59-9E21-8A0D5B7F3C11}"));
    EXPECT_EQ(nazwa, QStringLiteral("T_SZABLONY"));
}
