/*
 * Builds the sample calculation template. A RecordStore with the positions table's columns
 * receives two coal positions and is streamed into a byte array. That array becomes the binary
 * column of an INSERT into T_SZABLONY. WithSampleTemplate swaps this statement into the text of
 * the contracts sample script and keeps the rest of the script as it was.
 */
#include "DatabaseSamples/SampleTemplate.h"

#include "DatabaseSamples/DatabaseSamplesTexts.h"
#include "DatabaseSamples/SampleSql.h"
#include "Db/MemTableStream.h"
#include "Db/RecordStore.h"
#include "Rtl/Exceptions.h"

#include <QBuffer>
#include <QRegularExpression>

namespace {

const QString TemplateId = QStringLiteral("{6F1C2A4E-3B7D-4C59-9E21-8A0D5B7F3C11}");
const QString TemplateName = QStringLiteral("Węgiel z Gliwic do portów");

// Position returns its values in this same order, one per column, so adding a column here needs a
// value there.
std::vector<StoreColumn> PositionColumns()
{
    auto column = [](const char *name, TFieldType type, int size = 0) {
        StoreColumn result;
        result.Name = QLatin1String(name);
        result.DataType = type;
        result.Size = size;
        return result;
    };
    return {column("Id", ftInteger),
            column("RodzajPrzewozu", ftInteger),
            column("Ilosc", ftInteger),
            column("Masa", ftFloat),
            column("RazemMasa", ftFloat),
            column("Osie", ftInteger),
            column("OstZmianaMasy", ftInteger),
            column("PrzewoznikId", ftInteger),
            column("StacjaNadaniaId", ftInteger),
            column("StacjaNadaniaNr", ftString, 6),
            column("StacjaNadaniaNazwa", ftString, 50),
            column("StacjaPrzeznaczId", ftInteger),
            column("StacjaPrzeznaczNr", ftString, 6),
            column("StacjaPrzeznaczNazwa", ftString, 50),
            column("TowarNr", ftString, 10),
            column("TowarNazwa", ftString, 1024)};
}

// RazemMasa is mass times wagons: 20 wagons of 60.0 give 1200.0, and 10 wagons of 58.5 give 585.0.
// Every position leaves from station 21, Gliwice, whose number 65706 is written zero-padded to the
// six characters of its column.
std::vector<Variant> Position(int id, int wagons, double mass, int destinationId, const char *destinationNumber,
                              const char *destinationName)
{
    return {Variant(id),
            Variant(1),
            Variant(wagons),
            Variant(mass),
            Variant(mass * wagons),
            Variant(4),
            Variant(1),
            Variant(1),
            Variant(21),
            Variant(QStringLiteral("065706")),
            Variant(QStringLiteral("Gliwice")),
            Variant(destinationId),
            Variant(QString::fromLatin1(destinationNumber)),
            Variant(QString::fromUtf8(destinationName)),
            Variant(QStringLiteral("270112")),
            Variant(QStringLiteral("Węgiel bitumiczny, nawet sproszkowany, ale nieaglomerowany"))};
}

QString TemplateStatement()
{
    return SqlInsert(QStringLiteral("T_SZABLONY"),
                     {QStringLiteral("SZ_ID"), QStringLiteral("SZ_NAZWA"), QStringLiteral("SZ_AKTYWNY"),
                      QStringLiteral("SZ_DANE")},
                     {SqlText(TemplateId), SqlText(TemplateName), SqlNumber(1), SqlBytes(SampleTemplateStream())});
}

} // namespace

QByteArray SampleTemplateStream()
{
    RecordStore store(PositionColumns());
    // The rows get ids 0 and 1. Destinations 34 and 35 are the ids of the two port stations in the
    // shipped network of WokSample, with their numbers padded to six characters.
    store.AppendFetched(Position(0, 20, 60.0, 34, "051003", "Gdańsk Port Północny"));
    store.AppendFetched(Position(1, 10, 58.5, 35, "051307", "Gdynia Port"));
    QByteArray stream;
    QBuffer buffer(&stream);
    buffer.open(QIODevice::WriteOnly);
    WriteRecordStore(buffer, store);
    return stream;
}

QString WithSampleTemplate(const QString &contractsSample, const QString &scriptName)
{
    // The pattern runs from the table name to the first semicolon. The generated statement holds
    // only hex digits, a braced id and texts without semicolons, so it matches again on the next
    // run and the script can be rewritten any number of times.
    static const QRegularExpression statement(QStringLiteral("INSERT INTO T_SZABLONY [^;]*;"));
    QString script = contractsSample;
    if (script.count(statement) != 1)
        throw Exception(DatabaseSamplesTexts::SBrakSzablonuWSkrypcie.arg(scriptName));
    return script.replace(statement, TemplateStatement());
}
