/*
 * Writes the sample SQL scripts to disk. Wok_dane.sql is produced whole from the shipped network.
 * Frq_dane.sql is read from the folder, and its template statement is replaced. A standalone
 * network script can also be written for a size given as text. Every write goes through WriteText,
 * which turns any failure into an Exception.
 */
#include "DatabaseSamples/SampleScripts.h"

#include "DatabaseSamples/DatabaseSamplesTexts.h"
#include "DatabaseSamples/SampleTemplate.h"
#include "DatabaseSamples/WokSample.h"
#include "Rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

QString ReadText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(DatabaseSamplesTexts::SNieMoznaOdczytacPliku.arg(path));
    return QString::fromUtf8(file.readAll());
}

QString WriteText(const QString &path, const QString &text)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the existing script untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw Exception(DatabaseSamplesTexts::SNieMoznaZapisacPliku.arg(path, file.errorString()));
    return DatabaseSamplesTexts::SZapisanoSkrypt.arg(path);
}

} // namespace

QStringList WriteSampleScripts(const QString &scriptsFolder)
{
    const QDir folder(scriptsFolder);
    const QString contracts = folder.filePath(QStringLiteral("Frq_dane.sql"));
    // The elements of a braced list are evaluated left to right. Wok_dane.sql is therefore already
    // written when Frq_dane.sql is read, and a failure on the second file leaves the first one
    // written.
    return {WriteText(folder.filePath(QStringLiteral("Wok_dane.sql")), WokSampleScript()),
            WriteText(contracts, WithSampleTemplate(ReadText(contracts), contracts))};
}

QString WriteNetworkScript(const QString &stations, const QString &path)
{
    // toInt rejects text that is not a whole number, such as "12a", and the count check rejects
    // "0" and "-5".
    bool valid = false;
    const int count = stations.toInt(&valid);
    if (!valid || count < 1)
        throw Exception(DatabaseSamplesTexts::SNiepoprawnaLiczbaStacji.arg(stations));
    return WriteText(path, WokNetworkScript(count));
}
