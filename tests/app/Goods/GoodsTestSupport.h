#pragma once

#include "Browse/uFrachtomatIntf.h"
#include "Db/MemTable.h"

#include <QString>

#include <functional>

class QWidget;

namespace GoodsTest {

enum class BazaTowarow {
    Brak,      // none yet: the program makes it with the sample goods on the first connection
    Przyklady, // the sample goods, as the program makes them
    Schemat,   // the schema alone
};

// Where the goods services connect: a goods database in a folder of the
// test's own. Each test starts on one with the sample goods; one that wants
// another sets it first.
void BazaTowarowUstaw(BazaTowarow baza);
QString SciezkaBazyTowarow();

// A position of the calculation data as far as the goods executors fill it.
class TestHost : public TInterfacedObject, public IFRQ_HostWyboru
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_HostWyboru)

public:
    explicit TestHost(TDateTime dataRobocza, const QString &towarNr = QString(), const QString &towarNazwa = QString(),
                      const QString &numerUN = QString());

    TDateTime DataRobocza() const override { return m_dataRobocza; }
    ::DataSet *DaneDoWypelnienia() const override { return const_cast<MemTable *>(&m_pozycja); }

    QString Pole(const QString &nazwa) const;

private:
    TDateTime m_dataRobocza;
    MemTable m_pozycja;
};

TDateTime Dzien(int rok, int miesiac, int dzien);

// Runs the code once the next modal window of the running test shows, with
// that window. One left open fails the test in a while and is closed.
void GdyOknoModalne(const std::function<void(QWidget &okno)> &kod);

// The values of a field over the rows a dataset shows, from the first.
QStringList Kolumna(::DataSet &dane, const QString &pole);

} // namespace GoodsTest
