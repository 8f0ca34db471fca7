/*
 * Makes a program folder's Dane subfolder: a symbolic link for each shipped data entry, then fresh
 * copies of the sample distance and goods databases.
 */
#include "ProgramZBazami.h"

#include "DatabasesTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

void ProgramZBazamiPrzygotuj(const QString &AFolder)
{
    const QDir dane(AFolder + QStringLiteral("/Dane"));
    ASSERT_TRUE(QDir().mkpath(dane.path()));
    const QDir dostarczone(QStringLiteral(SHIPPED_DATA "/Dane"));
    for (const QString &nazwa : dostarczone.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        ASSERT_TRUE(QFile::link(dostarczone.filePath(nazwa), dane.filePath(nazwa))) << nazwa.toStdString();
    // QFile::copy does not overwrite, so a shipped entry with a database's file name fails this
    // assertion.
    for (const ProgramDatabase baza : {ProgramDatabase::Distances, ProgramDatabase::Goods})
        ASSERT_TRUE(QFile::copy(DbTest::SamplePath(baza), dane.filePath(ProgramDatabaseFileName(baza))));
}
