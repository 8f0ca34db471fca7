#pragma once

#include "AppTestEnvironment.h"
#include "TestValues.h"

#include "Calculation/ufObliczenia.h"
#include "Contracts/udmUmowy.h"
#include "ProgramSettings/uDMMain.h"
#include "Calculation/uDMWagonyDane.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "Rtl/Variant.h"
#include "Stations/uDMWOT.h"

#include <QLineEdit>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

namespace Fb {
class Connection;
}

// Runs the handler on the next modal window that opens.
void GdyModalne(std::function<void(QWidget &)> AObsluga);

// The calculation window as the program makes it, over the shipped
// editions and the sample distance network (and, when a test opens them,
// the sample contracts), started by a client so that today's date, later
// than the shipped editions, moves without a message box.
class OknoObliczenTest : public AppTest
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    void SetUp() override;
    void TearDown() override;

    // A copy of the sample contracts database, changed by AZmiana, opened as
    // the program opens it; before the window is made.
    void UmowyOtworz(const std::function<void(Fb::Connection &)> &AZmiana = {});
    // The modules on the contracts database at the path.
    void UmowyOtworz(const QString &ABaza);

    TfObliczenia &Okno();
    // The window on a day of the sample distance network.
    TfObliczenia &OknoNaDzien(TDate ADzien);
    template <class T = QWidget>
    T *Kontrolka(const char *ANazwa)
    {
        T *kontrolka = Okno().findChild<T *>(QLatin1String(ANazwa));
        EXPECT_NE(kontrolka, nullptr) << ANazwa;
        return kontrolka;
    }
    // Types the text into the control and moves the focus on, as a user would.
    void Wpisz(const char *ANazwa, const QString &ATekst);
    // Writes the fields of the edit record and commits them, as the controls
    // bound to them do.
    void Ustaw(std::initializer_list<std::pair<const char *, Variant>> AWartosci);
    Field *Pole(const char *ANazwa) const { return m_okno->DMWagony()->mtWagony()->FieldByName(QLatin1String(ANazwa)); }
    // A new calculation on the day: positions of 40 t of the kinds over a
    // fixed route of AKm.
    void PozycjeWpisz(TDate ADzien, const QList<int> &ARodzaje, int AKm);
    // Each position's kind, currency and amounts, joined by ';'.
    QStringList PozycjeWyniki() const;
    QString StacjaNumer(const char *ANazwa) const;
    // The texts of the current position's remarks.
    QStringList Uwagi() const;
    QString Stan() const;
    // Prints through the preview's PDF export and gives the text of the PDF;
    // ATytul: the preview's title.
    QString WydrukTekst(QString *ATytul = nullptr);

    static inline std::unique_ptr<TDMWOT> s_wot;
    std::unique_ptr<TDMMain> m_dmMain;
    std::unique_ptr<TdmUmowy> m_umowy;
    std::unique_ptr<TfObliczenia> m_okno;
};
