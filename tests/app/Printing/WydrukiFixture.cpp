/*
 * Fixture for printing tests built on the wagon-data fixture. It initializes the printing modules
 * after the base setup, and undoes this in reverse order on teardown. OtworzWydruki opens a
 * calculation and creates the printing service over its print data. The helpers write template
 * files into a temporary folder, render a template's text, read a PDF back through pdftotext, and
 * act on the next modal window.
 */
#include "WydrukiFixture.h"

#include "Printing/PrintingModules.h"

#include "Report/PreparedReport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimer>

void WydrukiTest::SetUp()
{
    WagonyDaneTest::SetUp();
    for (const TPmModule &modul : PrintingModules().Modules)
        modul.Initialize();
}

void WydrukiTest::TearDown()
{
    // The service is destroyed before the modules are finalized and before the base fixture tears
    // down the data it was given.
    m_wydruki.reset();
    const QList<TPmModule> moduly = PrintingModules().Modules;
    for (auto modul = moduly.crbegin(); modul != moduly.crend(); ++modul)
        modul->Finalize();
    WagonyDaneTest::TearDown();
}

void WydrukiTest::OtworzWydruki()
{
    Otworz(rtCargo, Dzien(2005, 10, 3));
    m_wydruki = std::make_unique<TdmWydruki>();
    // TekstWydruku relies on this call having run first, because it uses m_wydruki.
    m_wydruki->SetDrukowanieDane(m_dane->WydrukiDane());
}

QString WydrukiTest::Szablon(const QString &ANazwa, const QByteArray &ATresc) const
{
    const QString plik = QDir(m_folder.path()).filePath(ANazwa);
    QFile zapis(plik);
    // A failed open is only recorded; the path is still returned.
    EXPECT_TRUE(zapis.open(QIODevice::WriteOnly | QIODevice::Truncate));
    zapis.write(ATresc);
    return plik;
}

QString WydrukiTest::TekstWydruku(const QString &ASzablon)
{
    m_wydruki->SetPlikRaportu(ASzablon);
    return m_wydruki->Przygotuj()->Body().toPlainText();
}

QString WydrukiTest::TekstPdf(const QString &APlik)
{
    QProcess proces;
    // The "-" argument sends the text to standard output. The wait is at most 30000 ms.
    proces.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), APlik, QStringLiteral("-")});
    EXPECT_TRUE(proces.waitForFinished(30000)) << "pdftotext did not finish";
    EXPECT_EQ(proces.exitCode(), 0) << proces.readAllStandardError().toStdString();
    return QString::fromUtf8(proces.readAllStandardOutput());
}

void WydrukiTest::PrzyOknieModalnym(std::function<void(QWidget *)> AAkcja)
{
    // The timer belongs to qApp and polls every 20 ms, so the action can run inside a modal loop
    // that has not started yet. It stops and deletes itself at the first modal window, so the
    // action runs only once.
    auto *zegar = new QTimer(qApp);
    zegar->setInterval(20);
    QObject::connect(zegar, &QTimer::timeout, zegar, [zegar, AAkcja] {
        if (QWidget *okno = QApplication::activeModalWidget()) {
            zegar->stop();
            zegar->deleteLater();
            AAkcja(okno);
        }
    });
    zegar->start();
}
