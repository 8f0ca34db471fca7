// Another copy of the program's contracts data layer, in a process of its
// own, for the tests of the change register and of row locks. It opens the
// contracts database of the per-machine folder (XDG_DATA_DIRS) and does what
// the lines on its standard input ask, one at a time, answering each with
// "OK" or "BLAD <message>". Arguments: engine root folder, lock folder.
//
//   zmien-umowe|U_ID|NAZWA      dodaj-umowe|NAZWA|PWZ_PWZ_ID   usun-umowe|U_ID
//   zmien-warunek|UPW_ID|WARTOSC (a condition of the current position)
//   zmien-szablon|SZ_ID|NAZWA   dodaj-warunek|UP_ID|WARTOSC    sesja
//   sql|STATEMENT (run and committed by the copy's connection)
//   czekaj-szablon|NAZWA (until the copy's template list has the name)
//   zapisz-szablon|NAZWA (a template of one position, over the one of that name)
//   czekaj|umowy/pozycje/warunki|POLE|WARTOSC: waits until the open dataset
//   (the details under the current masters) shows the record and makes it current

#include "TestoweOknoEdycji.h"

#include "Start/AppModules.h"
#include "Contracts/udmUmowy.h"
#include "Templates/uDaneSzablony.h"
#include "Db/MemTable.h"
#include "Db/Field.h"
#include "Firebird/Connection.h"
#include "Firebird/FbEnvironment.h"
#include "Firebird/Query.h"
#include "Firebird/Statement.h"
#include "Rtl/Exceptions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <functional>
#include <iostream>

namespace {

void NazwaUstaw(const QString &APole, const QString &ANazwa)
{
    TestoweOknoEdycji::Wypelnij = [APole, ANazwa](DataSet &d) { d.FieldByName(APole)->SetAsString(ANazwa); };
}

void Znajdz(Fb::Query *AZbior, const QString &AKlucz, const QString &AWartosc)
{
    if (!AZbior->Locate(AKlucz, Variant(AWartosc.toInt())) && !AZbior->Locate(AKlucz, Variant(AWartosc)))
        throw Exception(QStringLiteral("brak zapisu %1").arg(AWartosc));
}

// The copy's templates over its contracts module.
IntfPtr<IFRQ_DaneSzablonyObsluga> Szablony(TdmUmowy &AUmowy)
{
    static IntfPtr<IFRQ_DaneSzablonyObsluga> szablony;
    if (!szablony) {
        szablony = IntfPtr<IFRQ_DaneSzablonyObsluga>(new TDaneSzablony());
        szablony->SetZrodlo(AUmowy.adqSzablony());
        szablony->SetFiltered(false);
    }
    return szablony;
}

// Works off the events until the condition holds; raises after 20 s.
void Czekaj(const std::function<bool()> &AWarunek, const QString &ABrak)
{
    QElapsedTimer zegar;
    zegar.start();
    while (!AWarunek()) {
        if (zegar.elapsed() > 20000)
            throw Exception(ABrak);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

void SzablonCzekaj(TdmUmowy &AUmowy, const QString &ANazwa)
{
    Czekaj([&] { return Szablony(AUmowy)->IstniejeWgNazwy(ANazwa); }, QStringLiteral("brak szablonu %1").arg(ANazwa));
}

void SzablonZapisz(TdmUmowy &AUmowy, const QString &ANazwa)
{
    MemTable pozycje;
    pozycje.GetFieldDefs().Add(QStringLiteral("Ilosc"), ftInteger);
    pozycje.CreateDataSet();
    pozycje.Append();
    pozycje.FieldByName(QStringLiteral("Ilosc"))->SetAsInteger(7);
    pozycje.Post();
    const IntfPtr<IFRQ_DaneSzablonyObsluga> szablony = Szablony(AUmowy);
    szablony->SetDane(&pozycje);
    const IntfPtr<TDaneSzablonyZapis> zapis(new TDaneSzablonyZapis);
    zapis->SetDane(szablony);
    zapis->Wykonaj({true, szablony->IdWgNazwy(ANazwa), ANazwa});
}

void Wykonaj(TdmUmowy &AUmowy, const QStringList &A)
{
    const QString &polecenie = A.value(0);
    if (polecenie == u"zmien-umowe") {
        Znajdz(AUmowy.adqUmowy(), QStringLiteral("U_ID"), A.value(1));
        NazwaUstaw(QStringLiteral("U_NAZWA"), A.value(2));
        AUmowy.EdycjaZmien(AUmowy.adqUmowy(), &TestoweOknoEdycji::staticMetaObject);
    } else if (polecenie == u"dodaj-umowe") {
        TestoweOknoEdycji::Wypelnij = [A](DataSet &d) {
            d.FieldByName(QStringLiteral("U_NAZWA"))->SetAsString(A.value(1));
            d.FieldByName(QStringLiteral("U_PWZ_PWZ_ID"))->SetAsInteger(A.value(2).toInt());
        };
        AUmowy.EdycjaDodaj(AUmowy.adqUmowy(), &TestoweOknoEdycji::staticMetaObject, false);
    } else if (polecenie == u"usun-umowe") {
        Znajdz(AUmowy.adqUmowy(), QStringLiteral("U_ID"), A.value(1));
        AUmowy.EdycjaUsun(AUmowy.adqUmowy());
    } else if (polecenie == u"zmien-warunek") {
        Znajdz(AUmowy.adqWarunki(), QStringLiteral("UPW_ID"), A.value(1));
        NazwaUstaw(QStringLiteral("UPW_WARTOSC"), A.value(2));
        AUmowy.EdycjaZmien(AUmowy.adqWarunki(), &TestoweOknoEdycji::staticMetaObject);
    } else if (polecenie == u"zmien-szablon") {
        Znajdz(AUmowy.adqSzablony(), QStringLiteral("SZ_ID"), A.value(1));
        NazwaUstaw(QStringLiteral("SZ_NAZWA"), A.value(2));
        AUmowy.EdycjaZmien(AUmowy.adqSzablony(), &TestoweOknoEdycji::staticMetaObject);
    } else if (polecenie == u"dodaj-warunek") {
        Fb::Statement dodaj(*AUmowy.adcSesja(),
                            QStringLiteral("insert into t_umowy_pozycje_warunki (upw_up_id, upw_podst_wrc_id, "
                                           "upw_relacja, upw_wartosc) values (:up_id, 1, '=', :wartosc)"));
        dodaj.Params().ParamByName(QStringLiteral("up_id")).Value = Variant(A.value(1).toInt());
        dodaj.Params().ParamByName(QStringLiteral("wartosc")).Value = Variant(A.value(2));
        dodaj.Execute();
    } else if (polecenie == u"sql") {
        Fb::Statement(*AUmowy.adcSesja(), A.value(1)).Execute();
    } else if (polecenie == u"czekaj") {
        Fb::Query *zbior = A.value(1) == u"umowy" ? AUmowy.adqUmowy()
                           : A.value(1) == u"pozycje" ? AUmowy.adqPozycje()
                                                      : AUmowy.adqWarunki();
        Czekaj([&] { return zbior->Locate(A.value(2), Variant(A.value(3))); },
               QStringLiteral("nie widać zapisu %1").arg(A.value(3)));
    } else if (polecenie == u"czekaj-szablon") {
        SzablonCzekaj(AUmowy, A.value(1));
    } else if (polecenie == u"zapisz-szablon") {
        SzablonZapisz(AUmowy, A.value(1));
    } else if (polecenie == u"sesja") {
        std::cout << "SESJA " << AUmowy.ZmianySesjaId() << std::endl;
        return;
    } else {
        throw Exception(QStringLiteral("nieznane polecenie: %1").arg(polecenie));
    }
    std::cout << "OK" << std::endl;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList argumenty = application.arguments();
    if (argumenty.size() != 3) {
        std::cerr << "usage: UmowyKopia root lock" << std::endl;
        return 2;
    }
    TPmStartUp startUp;
    ProgramModulyDodaj(startUp);
    startUp.Initialize();
    Fb::Environment::Prepare(argumenty[1], argumenty[2]);

    TdmUmowy umowy;
    if (!umowy.adcSesja()->Connected()) {
        std::cerr << "no connection" << std::endl;
        return 1;
    }
    umowy.UmowyOdczytaj();
    std::cout << "GOTOWA" << std::endl;
    QTextStream wejscie(stdin);
    QString linia;
    while (wejscie.readLineInto(&linia) && linia != u"koniec") {
        try {
            Wykonaj(umowy, linia.split(u'|'));
        } catch (const Exception &blad) {
            std::cout << "BLAD " << blad.Message().toStdString() << std::endl;
        } catch (const std::exception &blad) {
            std::cout << "BLAD " << blad.what() << std::endl;
        }
    }
    return 0;
}
