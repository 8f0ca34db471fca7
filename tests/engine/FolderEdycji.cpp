/*
 * Copies one edition's *.VAL files from AZrodlo/Dane/<symbol> to the same path under AProgram,
 * creating the target folder first and skipping, regardless of case, the file named APominiety.
 */
#include "FolderEdycji.h"

#include <QDir>
#include <QFile>

QString PlikiStawekKopiuj(const QString &AZrodlo, const QString &AProgram, const QString &ASymbol,
                          const QString &APominiety)
{
    const QDir zrodlo(AZrodlo + QStringLiteral("/Dane/") + ASymbol);
    const QString cel = AProgram + QStringLiteral("/Dane/") + ASymbol;
    QDir().mkpath(cel);
    for (const QString &plik : zrodlo.entryList({QStringLiteral("*.VAL")}, QDir::Files)) {
        if (plik.compare(APominiety, Qt::CaseInsensitive) != 0)
            QFile::copy(zrodlo.filePath(plik), cel + QLatin1Char('/') + plik);
    }
    return cel;
}
