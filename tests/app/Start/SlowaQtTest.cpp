#include "Start/SlowaQt.h"
#include "Report/ReportPreview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the action on the next modal window to open over the one given,
// while it lives.
class PrzyOknieNad
{
public:
    PrzyOknieNad(QWidget *ANad, const std::function<void(QWidget *)> &AAkcja)
    {
        m_zegar.setInterval(20);
        QObject::connect(&m_zegar, &QTimer::timeout, [this, ANad, AAkcja] {
            QWidget *okno = QApplication::activeModalWidget();
            if (okno && okno != ANad) {
                m_zegar.stop();
                AAkcja(okno);
            }
        });
        m_zegar.start();
    }

private:
    QTimer m_zegar;
};

// What a user reads in the window, shown or to be shown: titles, labels,
// buttons, group and tab titles, list items, a spin box's words, tips.
QStringList TekstyOkna(QWidget *AOkno)
{
    QStringList teksty;
    const auto dodaj = [&teksty](const QString &ATekst) {
        if (!ATekst.trimmed().isEmpty())
            teksty << ATekst;
    };
    QList<QWidget *> widzety = AOkno->findChildren<QWidget *>();
    widzety.prepend(AOkno);
    for (QWidget *widzet : widzety) {
        if (widzet->isWindow())
            dodaj(widzet->windowTitle());
        dodaj(widzet->toolTip());
        dodaj(widzet->whatsThis());
        dodaj(widzet->statusTip());
        if (auto *przycisk = qobject_cast<QAbstractButton *>(widzet))
            dodaj(przycisk->text());
        if (auto *etykieta = qobject_cast<QLabel *>(widzet))
            dodaj(etykieta->text());
        if (auto *grupa = qobject_cast<QGroupBox *>(widzet))
            dodaj(grupa->title());
        if (auto *pole = qobject_cast<QLineEdit *>(widzet))
            dodaj(pole->placeholderText());
        if (auto *lista = qobject_cast<QComboBox *>(widzet)) {
            for (int i = 0; i < lista->count(); ++i)
                dodaj(lista->itemText(i));
        }
        if (auto *zakladki = qobject_cast<QTabWidget *>(widzet)) {
            for (int i = 0; i < zakladki->count(); ++i) {
                dodaj(zakladki->tabText(i));
                dodaj(zakladki->tabToolTip(i));
            }
        }
        if (auto *liczba = qobject_cast<QAbstractSpinBox *>(widzet))
            dodaj(liczba->specialValueText());
        if (auto *liczba = qobject_cast<QSpinBox *>(widzet))
            dodaj(liczba->prefix() + liczba->suffix());
        if (auto *liczba = qobject_cast<QDoubleSpinBox *>(widzet))
            dodaj(liczba->prefix() + liczba->suffix());
    }
    return teksty;
}

// The texts of the page setup, of the print dialog, of its printer's
// properties and of its message on a file it cannot print into, as the
// preview opens them.
QStringList TekstyDrukowania()
{
    QStringList teksty;
    {
        const PrzyOknieNad ustawienia(nullptr, [&](QWidget *AUstawienia) {
            teksty << TekstyOkna(AUstawienia);
            AUstawienia->close();
        });
        QPageLayout uklad(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
        EXPECT_FALSE(ReportPreviewEnvironment::Default().SetUpPage(nullptr, uklad));
    }
    const PrzyOknieNad drukowanie(nullptr, [&](QWidget *ADrukowanie) {
        teksty << TekstyOkna(ADrukowanie);
        {
            const PrzyOknieNad wlasciwosci(ADrukowanie, [&](QWidget *AWlasciwosci) {
                teksty << TekstyOkna(AWlasciwosci);
                AWlasciwosci->close();
            });
            ADrukowanie->findChild<QAbstractButton *>(QStringLiteral("properties"))->click();
        }
        // Into a file that is a folder, as a user may name it.
        auto *drukarki = ADrukowanie->findChild<QComboBox *>(QStringLiteral("printers"));
        drukarki->setCurrentIndex(drukarki->count() - 1);
        ADrukowanie->findChild<QLineEdit *>(QStringLiteral("filename"))->setText(QDir::tempPath());
        bool odmowa = false;
        {
            const PrzyOknieNad komunikat(ADrukowanie, [&](QWidget *AKomunikat) {
                odmowa = true;
                // The folder's name is the user's, in no language.
                for (const QString &tekst : TekstyOkna(AKomunikat))
                    teksty << QString(tekst).replace(QDir::tempPath(), QStringLiteral("…"));
                AKomunikat->close();
            });
            ADrukowanie->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        }
        EXPECT_TRUE(odmowa);
        ADrukowanie->close();
    });
    QPrinter drukarka(QPrinter::HighResolution);
    EXPECT_FALSE(ReportPreviewEnvironment::Default().SetUpPrinter(nullptr, drukarka));
    return teksty;
}

// The words of the texts, in lower case: letters only, two or more, and
// not in capitals ("ANSI", "JIS", "PDF" are names of standards, not
// English).
QSet<QString> Slowa(const QStringList &ATeksty)
{
    static const QRegularExpression slowo(QStringLiteral(R"(\p{L}{2,})"));
    QSet<QString> slowa;
    for (const QString &tekst : ATeksty) {
        for (const QRegularExpressionMatch &m : slowo.globalMatch(tekst)) {
            if (m.captured() != m.captured().toUpper())
                slowa.insert(m.captured().toLower());
        }
    }
    return slowa;
}

// Every text a user reads in the print and page-setup dialogs is Polish:
// none holds a word of those the dialogs show without the program's words.
// The symbols of units and a Japanese name of envelopes are no English.
TEST(SlowaQt, ThePrintAndPageSetupDialogsHoldNoEnglishWord)
{
    SlowaQtOdinstaluj();
    QStringList angielskie;
    {
        const auto przywroc = qScopeGuard([] { SlowaQtInstaluj(); });
        angielskie = TekstyDrukowania();
    }
    const QStringList polskie = TekstyDrukowania();

    ASSERT_FALSE(angielskie.isEmpty());
    // The same texts were read, in the other language.
    EXPECT_EQ(polskie.size(), angielskie.size());
    QSet<QString> slowaAngielskie = Slowa(angielskie);
    for (const char *nieAngielskie : {"mm", "pt", "in", "kaku"})
        slowaAngielskie.remove(QLatin1String(nieAngielskie));
    for (const QString &tekst : polskie) {
        for (const QString &slowo : Slowa({tekst}))
            EXPECT_FALSE(slowaAngielskie.contains(slowo)) << tekst.toStdString();
    }
    for (const char *tekst : {"Strony", "Drukowanie dwustronne", "Wyłączone", "Zszycie wzdłuż dłuższej krawędzi",
                              "Zszycie wzdłuż krótszej krawędzi", "Zaawansowane",
                              "List amerykański / ANSI A", "Urzędowy amerykański", "Koperta C5", "Koperta DL",
                              "Koperta US 10", "Kancelaryjny (8,27 × 13 cali)", "Księgowy / ANSI B",
                              "Gazetowy / ANSI B", "A4 powiększony", "Punkty Didota (DD)"})
        EXPECT_TRUE(polskie.contains(QString::fromUtf8(tekst))) << tekst;
}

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
