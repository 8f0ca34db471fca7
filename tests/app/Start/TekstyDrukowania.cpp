/*
 * Gathers the texts of the preview's page-setup and print dialogs by acting on them from inside
 * their own modal loops. Each PrzyOknieNad polls every 20 ms for a new modal window and runs its
 * action on it once. The action reads the dialog with TekstyOkna and then closes it, or clicks a
 * button that opens a further modal window, which a nested PrzyOknieNad catches. The helpers'
 * scopes decide which modal loop each one can see. SlowaTekstow then reduces the gathered texts to
 * a set of words.
 */
#include "TekstyDrukowania.h"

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
#include <QPushButton>
#include <QRegularExpression>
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
    // The timer fires only from an event loop, so the action runs inside the modal loop of the
    // call that follows the helper. Stopping before the action makes it run at most once, even
    // when the action itself opens more modal windows.
    PrzyOknieNad(QWidget *ANad, const std::function<void(QWidget *)> &AAkcja)
    {
        m_zegar.setInterval(20);
        QObject::connect(&m_zegar, &QTimer::timeout, [this, ANad, AAkcja] {
            QWidget *okno = QApplication::activeModalWidget();
            // ANad is the window that was already modal when the helper was made, or nullptr for
            // none, so only a window opened over it counts.
            if (okno && okno != ANad) {
                m_zegar.stop();
                AAkcja(okno);
            }
        });
        m_zegar.start();
    }

private:
    // Destroyed with the helper: once the helper's scope ends, the action can no longer run, even
    // if no modal window came.
    QTimer m_zegar;
};

// What a user reads in the window, shown or to be shown: titles, labels,
// buttons, group and tab titles, list items, a spin box's words, tips.
QStringList TekstyOkna(QWidget *AOkno)
{
    QStringList teksty;
    const auto dodaj = [&teksty](const QString &ATekst) {
        // Blank and whitespace-only texts are dropped, while duplicates are kept.
        if (!ATekst.trimmed().isEmpty())
            teksty << ATekst;
    };
    QList<QWidget *> widzety = AOkno->findChildren<QWidget *>();
    // findChildren returns only descendants, so the window itself is added first to get its own
    // title and tips.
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
        // A QSpinBox also matched QAbstractSpinBox above, so its special value text is read there.
        // A box with no prefix and no suffix adds nothing here.
        if (auto *liczba = qobject_cast<QSpinBox *>(widzet))
            dodaj(liczba->prefix() + liczba->suffix());
        if (auto *liczba = qobject_cast<QDoubleSpinBox *>(widzet))
            dodaj(liczba->prefix() + liczba->suffix());
    }
    return teksty;
}

} // namespace

QStringList TekstyDrukowania()
{
    QStringList teksty;
    {
        // The braces end this helper once SetUpPage returns, so it cannot take the print dialog
        // opened below.
        const PrzyOknieNad ustawienia(nullptr, [&](QWidget *AUstawienia) {
            teksty << TekstyOkna(AUstawienia);
            AUstawienia->close();
        });
        QPageLayout uklad(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
        // Closing a dialog rejects it, so SetUpPage is expected to report false.
        EXPECT_FALSE(ReportPreviewEnvironment::Default().SetUpPage(nullptr, uklad));
    }
    // Made outside braces, this helper lives until the function returns, which covers the modal
    // loop of SetUpPrinter.
    const PrzyOknieNad drukowanie(nullptr, [&](QWidget *ADrukowanie) {
        teksty << TekstyOkna(ADrukowanie);
        {
            const PrzyOknieNad wlasciwosci(ADrukowanie, [&](QWidget *AWlasciwosci) {
                teksty << TekstyOkna(AWlasciwosci);
                AWlasciwosci->close();
            });
            // The properties dialog opens modally over ADrukowanie, which the nested helper skips,
            // so it catches the properties dialog.
            ADrukowanie->findChild<QAbstractButton *>(QStringLiteral("properties"))->click();
        }
        // Into a file that is a folder, as a user may name it.
        auto *drukarki = ADrukowanie->findChild<QComboBox *>(QStringLiteral("printers"));
        // The last entry of the printers list is taken as the one that prints into the file named
        // below.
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
            // OK makes the dialog refuse the folder with a message box, caught above; odmowa
            // records that the box came.
            ADrukowanie->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        }
        EXPECT_TRUE(odmowa);
        // Closed, not accepted, so SetUpPrinter below is expected to return false.
        ADrukowanie->close();
    });
    QPrinter drukarka(QPrinter::HighResolution);
    EXPECT_FALSE(ReportPreviewEnvironment::Default().SetUpPrinter(nullptr, drukarka));
    return teksty;
}

QSet<QString> SlowaTekstow(const QStringList &ATeksty)
{
    // Runs of two or more letters in any script. A match equal to its upper case, such as "PDF",
    // is skipped, while "Ustawienia" is stored as "ustawienia".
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

