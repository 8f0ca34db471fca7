#include "Start/SlowaQt.h"

#include <QComboBox>
#include <QDialog>
#include <QPageSize>

#include <gtest/gtest.h>

namespace {

// A printer's driver names the papers it takes in its own words: those of
// a standard size are named in Polish as Qt's are, also when the list is
// filled anew for another printer; a size of the driver's own keeps its
// name.
TEST(SlowaQt, APrintersPapersOfStandardSizesAreNamedInPolish)
{
    QDialog okno;
    auto *lista = new QComboBox(&okno);
    lista->setObjectName(QStringLiteral("pageSizeCombo"));
    const auto dodaj = [lista](const char *ANazwa, const QSize &ARozmiar) {
        lista->addItem(QLatin1String(ANazwa), QVariant::fromValue(QPageSize(ARozmiar, QLatin1String(ANazwa))));
    };
    dodaj("US Letter", QPageSize::sizePoints(QPageSize::Letter));
    dodaj("Env C5", QPageSize::sizePoints(QPageSize::EnvelopeC5));
    dodaj("Etykieta 30x30", QSize(85, 85));
    lista->addItem(QStringLiteral("Własny"));
    okno.show();
    const QStringList nazwy = {lista->itemText(0), lista->itemText(1), lista->itemText(2), lista->itemText(3)};
    EXPECT_EQ(nazwy, (QStringList{QStringLiteral("List amerykański / ANSI A"), QStringLiteral("Koperta C5"),
                                  QStringLiteral("Etykieta 30x30"), QStringLiteral("Własny")}));
    lista->clear();
    dodaj("Legal 8.5x14in", QPageSize::sizePoints(QPageSize::Legal));
    EXPECT_EQ(lista->itemText(0), QStringLiteral("Urzędowy amerykański"));
}

} // namespace
