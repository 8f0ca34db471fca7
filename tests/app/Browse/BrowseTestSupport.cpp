/*
 * Builds an in-memory goods table from pipe-separated lines. The five fields are defined and the
 * data set created first, then each line is appended and posted with its pieces in field order.
 * The cursor is left on the first record.
 */
#include "BrowseTestSupport.h"

#include "Db/Field.h"

std::unique_ptr<MemTable> MakeTowary(const QStringList &rows)
{
    auto table = std::make_unique<MemTable>();
    table->GetFieldDefs().Add(QStringLiteral("nhm_numer"), ftString, 12);
    table->GetFieldDefs().Add(QStringLiteral("nhm_nazwa"), ftString, 40);
    table->GetFieldDefs().Add(QStringLiteral("nhm_opis"), ftMemo);
    table->GetFieldDefs().Add(QStringLiteral("od"), ftDate);
    table->GetFieldDefs().Add(QStringLiteral("do"), ftDate);
    table->CreateDataSet();
    const QStringList names{QStringLiteral("nhm_numer"), QStringLiteral("nhm_nazwa"), QStringLiteral("nhm_opis"),
                            QStringLiteral("od"), QStringLiteral("do")};
    for (const QString &row : rows) {
        const QStringList values = row.split(QLatin1Char('|'));
        table->Append();
        // Pieces past the fifth are ignored, and a short line leaves the remaining fields unset;
        // e.g. "100|Węgiel" sets only nhm_numer and nhm_nazwa.
        for (int index = 0; index < names.size() && index < values.size(); ++index) {
            // An empty piece is skipped, so the field stays empty instead of being set from an
            // empty string.
            if (!values.at(index).isEmpty())
                table->FieldByName(names.at(index))->SetAsString(values.at(index));
        }
        table->Post();
    }
    table->First();
    return table;
}
