/*
 * Helpers shared by the goods tests. TestHost holds a single posted row of goods fields for
 * executors to fill. Dzien builds dates. GdyOknoModalne polls for the next modal window of the
 * running test. Kolumna collects one field's values over a dataset.
 */
#include "GoodsTestSupport.h"

#include "Db/Field.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace GoodsTest {

TestHost::TestHost(TDateTime dataRobocza, const QString &towarNr, const QString &towarNazwa, const QString &numerUN)
    : m_dataRobocza(dataRobocza)
{
    // The field sizes set the string widths. Only number, name and UN number get values; the other
    // fields stay empty for the code under test to fill.
    FieldDefs &pola = m_pozycja.GetFieldDefs();
    pola.Add(QStringLiteral("TowarNr"), ftString, 10);
    pola.Add(QStringLiteral("TowarNazwa"), ftString, 1024);
    pola.Add(QStringLiteral("TowarOznaczenia"), ftString, 20);
    pola.Add(QStringLiteral("TowarRIDKlasa"), ftString, 4);
    pola.Add(QStringLiteral("TowarRIDNumerUN"), ftString, 4);
    pola.Add(QStringLiteral("TowarRIDKlasyfikacja"), ftString, 15);
    pola.Add(QStringLiteral("TowarRIDGrupaPakowania"), ftString, 5);
    // Field definitions must be complete before CreateDataSet. Append and Post then leave exactly
    // one row, which DaneDoWypelnienia exposes.
    m_pozycja.CreateDataSet();
    m_pozycja.Append();
    m_pozycja.FieldByName(QStringLiteral("TowarNr"))->SetAsString(towarNr);
    m_pozycja.FieldByName(QStringLiteral("TowarNazwa"))->SetAsString(towarNazwa);
    m_pozycja.FieldByName(QStringLiteral("TowarRIDNumerUN"))->SetAsString(numerUN);
    m_pozycja.Post();
}

QString TestHost::Pole(const QString &nazwa) const
{
    return m_pozycja.FieldByName(nazwa)->AsString();
}

TDateTime Dzien(int rok, int miesiac, int dzien)
{
    return TDateTime::Encode(rok, miesiac, dzien);
}

void GdyOknoModalne(const std::function<void(QWidget &okno)> &kod)
{
    // The timer has no parent. It deletes itself through deleteLater once it has handed over a
    // window or the test has ended.
    auto *zegar = new QTimer();
    zegar->setInterval(10);
    // A window other than the one modal now: that one stays the active
    // modal window while the next is being made.
    const QPointer<QWidget> biezace = QApplication::activeModalWidget();
    // The wait ends with the test, so that no window of another test is taken.
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    QObject::connect(zegar, &QTimer::timeout, [zegar, kod, biezace, test] {
        const bool tenTest = ::testing::UnitTest::GetInstance()->current_test_info() == test;
        QWidget *okno = QApplication::activeModalWidget();
        // Polling goes on every 10 ms while the same test runs and no new modal window has
        // appeared. If another test is running, the timer stops without calling the code.
        if (tenTest && (!okno || okno == biezace))
            return;
        zegar->stop();
        zegar->deleteLater();
        if (tenTest)
            kod(*okno);
    });
    zegar->start();
}

QStringList Kolumna(::DataSet &dane, const QString &pole)
{
    QStringList wartosci;
    dane.First();
    for (; !dane.Eof(); dane.Next())
        wartosci.append(dane.FieldByName(pole)->AsString());
    // Rewinding leaves the caller's dataset on its first row instead of past the end.
    dane.First();
    return wartosci;
}

} // namespace GoodsTest
