#pragma once

#include "WagonyDaneFixture.h"

#include "Printing/udmWydruki.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

// A calculation of the shipped editions with the printing service over its
// print data, the report functions registered as at start-up.
class WydrukiTest : public WagonyDaneTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens a Cargo calculation and makes the service.
    void OtworzWydruki();
    // A template file of the folder with the content.
    QString Szablon(const QString &ANazwa, const QByteArray &ATresc) const;
    // The flowing text of the printout of the template's records.
    QString TekstWydruku(const QString &ASzablon);
    // The text of a PDF file read back with pdftotext.
    static QString TekstPdf(const QString &APlik);
    // Runs the action on the first modal window that opens, once.
    static void PrzyOknieModalnym(std::function<void(QWidget *)> AAkcja);

    QTemporaryDir m_folder;
    std::unique_ptr<TdmWydruki> m_wydruki;
};
