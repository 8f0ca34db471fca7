#pragma once

#include "AppTestEnvironment.h"
#include "OknaModalne.h"

#include "Contracts/udmUmowy.h"
#include "Db/DataSet.h"
#include "Db/Field.h"
#include "Rtl/Persistent.h"
#include "Rtl/Variant.h"

#include <QProcess>

#include <functional>
#include <memory>

class TDMMain;

// The named field of a record.
inline Field *Pole(DataSet *d, const char *nazwa)
{
    return d->FieldByName(QLatin1String(nazwa));
}

// The program's main data module and contracts module on a copy of the
// sample contracts database, as the program starts them.
class UmowyTest : public AppTest
{
public:
    UmowyTest();
    ~UmowyTest() override;

protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the modules on the database at path (a copy of the sample
    // unless one is given).
    void Uruchom(const QString &path = QString());
    TdmUmowy &Umowy() const { return *m_umowy; }
    const QString &SciezkaBazy() const { return m_sciezka; }
    Variant Wartosc(const QString &sql) const;
    // Frees the modules, the contracts module first.
    void ZakonczModuly();

    std::unique_ptr<OknaModalne> m_okna;

private:
    QString m_sciezka;
    std::unique_ptr<TDMMain> m_dmMain;
    std::unique_ptr<TdmUmowy> m_umowy;
};

// A file system of the test's own, for what no folder of the machine can
// show (a full disk, a read-only folder, also to root): the running test is
// run again in a process of its own in which a small file system is mounted
// at the folder and prepared by the shell commands (the folder is "$0").
// Empty in the test's own process; the folder in the process run again.
QString FolderWlasnegoSystemuPlikow();
// In the test's own process: runs it again and fails the test unless that
// run passes the case (a skip or no case run is no pass); false when no
// file system can be mounted here.
bool PowtorzNaWlasnymSystemiePlikow(const QString &AFolder, const QString &APrzygotowanie);
// The opening of a test on a file system of its own: the folder in the
// process run again; empty in the test's own process, which has then run
// the test again (or skipped it where no file system can be mounted) and
// ends the test.
QString NaWlasnymSystemiePlikow(const QString &AFolder, const QString &APrzygotowanie);

// Another copy of the data layer in its own process, on the database at path.
class DrugaKopia
{
public:
    // A copy of the sample database in a per-machine data folder of its own.
    static QString BazaWspolna();
    explicit DrugaKopia(const QString &path);
    ~DrugaKopia();

    // Sends one command and returns its answer line.
    QString Polecenie(const QString &linia);

private:
    QString czytajLinie();

    QProcess m_proces;
};

// A module told of the changes: keeps every list it was given.
class SluchaczZmian : public TInterfacedObject, public IDbZmianyModul
{
    Q_OBJECT
    Q_INTERFACES(IDbZmianyModul)

public:
    void ZmianyPrzetworz(TDbZmianyDane &ADane) override { Listy.append(ADane); }
    void ZmianyObslugaUstaw(IDbZmianyObsluga *AObsluga) override { Obsluga = AObsluga; }

    QList<QStringList> Listy;
    IDbZmianyObsluga *Obsluga = nullptr;
};
