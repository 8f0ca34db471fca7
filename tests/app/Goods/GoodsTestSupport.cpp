#include "GoodsTestSupport.h"

#include "Databases/ProgramDatabases.h"
#include "Db/Field.h"
#include "Firebird/Connection.h"
#include "Firebird/FbEnvironment.h"
#include "Goods/uDMTowary.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace GoodsTest {

namespace {

std::unique_ptr<QTemporaryDir> Folder;
std::unique_ptr<Fb::Connection> Polaczenie;
QString Sciezka;

class EngineEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(Folder->isValid());
        Fb::Environment::Prepare(Folder->filePath(QStringLiteral("root")), Folder->filePath(QStringLiteral("lock")));
        TowaryPolaczenieZrodloUstaw([] { return Polaczenie.get(); });
        BazaTowarowUstaw(true);
    }

    void TearDown() override
    {
        TowaryPolaczenieZrodloUstaw({});
        Polaczenie.reset();
        Folder.reset();
    }
};

const auto *const Registered = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

} // namespace

void BazaTowarowUstaw(bool zPrzykladami)
{
    Polaczenie.reset();
    Sciezka = Folder->filePath(QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral("/Dane/Towary.dat"));
    Fb::ConnectionParams parametry;
    parametry.SetValue(Fb::ConnectionParams::Database, Sciezka);
    parametry.SetValue(Fb::ConnectionParams::UserName, QStringLiteral("FRACHTOMAT"));
    parametry.SetValue(Fb::ConnectionParams::CharacterSet, QStringLiteral("UTF8"));
    parametry.SetValue(Fb::ConnectionParams::RoleName, QStringLiteral("R_TOWARY"));
    Polaczenie = std::make_unique<Fb::Connection>();
    Polaczenie->SetParams(parametry);
    if (!zPrzykladami) {
        QDir().mkpath(QFileInfo(Sciezka).path());
        CreateProgramDatabase(ProgramDatabase::Goods, Sciezka, DatabaseContent::Schema);
    }
}

QString SciezkaBazyTowarow()
{
    return Sciezka;
}

TestHost::TestHost(TDateTime dataRobocza, const QString &towarNr, const QString &towarNazwa, const QString &numerUN)
    : m_dataRobocza(dataRobocza)
{
    FieldDefs &pola = m_pozycja.GetFieldDefs();
    pola.Add(QStringLiteral("TowarNr"), ftString, 10);
    pola.Add(QStringLiteral("TowarNazwa"), ftString, 1024);
    pola.Add(QStringLiteral("TowarOznaczenia"), ftString, 20);
    pola.Add(QStringLiteral("TowarRIDKlasa"), ftString, 4);
    pola.Add(QStringLiteral("TowarRIDNumerUN"), ftString, 4);
    pola.Add(QStringLiteral("TowarRIDKlasyfikacja"), ftString, 15);
    pola.Add(QStringLiteral("TowarRIDGrupaPakowania"), ftString, 5);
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
    auto *zegar = new QTimer();
    zegar->setInterval(10);
    // A window other than the one modal now: that one stays the active
    // modal window while the next is being made.
    const QPointer<QWidget> biezace = QApplication::activeModalWidget();
    QObject::connect(zegar, &QTimer::timeout, [zegar, kod, biezace] {
        QWidget *okno = QApplication::activeModalWidget();
        if (!okno || okno == biezace)
            return;
        zegar->stop();
        zegar->deleteLater();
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
    dane.First();
    return wartosci;
}

} // namespace GoodsTest
