/*
 * Turns template positions into comparable rows and compares them. PozycjeWartosci walks the table
 * from First and maps each stored field name to its text, writing "<null>" for nulls and skipping
 * three fields. PozycjeRowne requires equal row counts and checks each saved field against the row
 * that was read.
 */
#include "PozycjeSzablonu.h"

#include "Db/Field.h"
#include "Db/MemTable.h"

#include <gtest/gtest.h>

TPozycjeWartosci PozycjeWartosci(MemTable &APozycje)
{
    static const QStringList wlasne = {QStringLiteral("Id"), QStringLiteral("UTIDostepna"),
                                       QStringLiteral("UmowaWybrana")};
    TPozycjeWartosci wiersze;
    for (APozycje.First(); !APozycje.Eof(); APozycje.Next()) {
        QMap<QString, QString> wiersz;
        for (const Field *pole : APozycje.Fields())
            if (pole->IsStored() && !wlasne.contains(pole->FieldName()))
                wiersz.insert(pole->FieldName(), pole->IsNull() ? QStringLiteral("<null>") : pole->AsString());
        wiersze.append(wiersz);
    }
    return wiersze;
}

void PozycjeRowne(const TPozycjeWartosci &AOdczytane, const TPozycjeWartosci &AZapisane)
{
    // An ASSERT failure returns only from this function, not from the calling test.
    ASSERT_EQ(AOdczytane.size(), AZapisane.size());
    for (qsizetype wiersz = 0; wiersz < AZapisane.size(); ++wiersz)
        for (auto pole = AZapisane[wiersz].cbegin(); pole != AZapisane[wiersz].cend(); ++pole)
            EXPECT_EQ(AOdczytane[wiersz].value(pole.key()), pole.value()) << wiersz << " " << pole.key().toStdString();
}
