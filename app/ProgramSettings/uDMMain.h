#pragma once

#include "engine/uOblicz.h"
#include "Browse/uWydrukiIntf.h"
#include "Rtl/Interfaces.h"
#include "Rtl/Persistent.h"
#include "Ui/Storage/PmAppStorage.h"
#include "Ui/ErrorReport/PmErrorForm.h"

#include <QColor>
#include <QPointer>
#include <QStringList>

#include <exception>

namespace Fb {
class Connection;
}


// The main data module: the program's settings (per-user settings file,
// registry values, database locations, administrator mode), its colours,
// its error reporter and the goods database connection. The first object the
// main block creates; the others read their settings from it through DMMain.
class DataSet;
class TFrSelectGrid;

class TDMMain : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(QColor ColorBledyBladFont READ ColorBledyBladFont)
    Q_PROPERTY(QColor ColorBledyBladZaznFont READ ColorBledyBladZaznFont)
    Q_PROPERTY(QColor ColorBledyOstrzezenieFont READ ColorBledyOstrzezenieFont)
    Q_PROPERTY(QColor ColorBledyOstrzezenieZaznFont READ ColorBledyOstrzezenieZaznFont)
    Q_PROPERTY(QColor ColorBledyPodpowiedzFont READ ColorBledyPodpowiedzFont)
    Q_PROPERTY(QColor ColorBledyPodpowiedzZaznFont READ ColorBledyPodpowiedzZaznFont)
    Q_PROPERTY(QColor ColorBledyTlo READ ColorBledyTlo)
    Q_PROPERTY(QColor ColorBledyTloZaznacz READ ColorBledyTloZaznacz)
    Q_PROPERTY(QColor ColorGridNormalnyFont READ ColorGridNormalnyFont)
    Q_PROPERTY(QColor ColorGridNormalnyTlo READ ColorGridNormalnyTlo)
    Q_PROPERTY(QColor ColorGridWybranyFont READ ColorGridWybranyFont)
    Q_PROPERTY(QColor ColorGridWybranyTlo READ ColorGridWybranyTlo)
    Q_PROPERTY(QColor ColorGridZaznaczFont READ ColorGridZaznaczFont)
    Q_PROPERTY(QColor ColorGridZaznaczTlo READ ColorGridZaznaczTlo)
    Q_PROPERTY(QColor ColorGridSumaTlo READ ColorGridSumaTlo)
    Q_PROPERTY(QColor ColorParserErrFont READ ColorParserErrFont)
    Q_PROPERTY(QColor ColorPrzewozLinia READ ColorPrzewozLinia)
    Q_PROPERTY(QColor ColorPrzewozResztaFont READ ColorPrzewozResztaFont)
    Q_PROPERTY(QColor ColorPrzewozTranzytFont READ ColorPrzewozTranzytFont)
    Q_PROPERTY(QColor ColorTytulyFont READ ColorTytulyFont)
    Q_PROPERTY(QColor ColorUmowyNieaktywnaWybranyFont READ ColorUmowyNieaktywnaWybranyFont)
    Q_PROPERTY(QColor ColorWynikiJednostkiFont READ ColorWynikiJednostkiFont)
    Q_PROPERTY(QColor ColorWynikiJednostkiTlo READ ColorWynikiJednostkiTlo)
    Q_PROPERTY(QColor ColorWynikiOpisyFont READ ColorWynikiOpisyFont)
    Q_PROPERTY(QColor ColorWynikiOpisyTlo READ ColorWynikiOpisyTlo)
    Q_PROPERTY(QColor ColorWynikiPozycjeNaToneFont READ ColorWynikiPozycjeNaToneFont)
    Q_PROPERTY(QColor ColorWynikiPozycjeNaToneTlo READ ColorWynikiPozycjeNaToneTlo)
    Q_PROPERTY(QColor ColorWynikiTytulNaToneFont READ ColorWynikiTytulNaToneFont)
    Q_PROPERTY(QColor ColorWynikiTytulNaToneTlo READ ColorWynikiTytulNaToneTlo)
    Q_PROPERTY(QColor ColorWynikiWartosciFont READ ColorWynikiWartosciFont)
    Q_PROPERTY(QColor ColorWynikiWartosciTlo READ ColorWynikiWartosciTlo)
    Q_PROPERTY(QColor ColorZnizkaSprzedaznaTlo READ ColorZnizkaSprzedaznaTlo)
    Q_PROPERTY(QColor ColorZnizkaAkwizycyjnaTlo READ ColorZnizkaAkwizycyjnaTlo)
    Q_PROPERTY(QString JednostkaDomyslna READ JednostkaDomyslna)
    Q_PROPERTY(int PrzewoznikDomyslnyId READ PrzewoznikDomyslnyId)
    Q_PROPERTY(QString WalutaDomyslna READ WalutaDomyslna)
    Q_PROPERTY(QString WersjaProgramu READ WersjaProgramu)

public:
    Q_INVOKABLE explicit TDMMain(QObject *owner = nullptr);
    ~TDMMain() override;

    TPmExceptionControl *ExceptionControl() const { return m_exceptionControl; }
    TPmAppIniFileStorage *AppIniFileStorage() const { return m_appIniFileStorage; }

    // Re-reads the registry settings and notifies "ParametryZmienione".
    void ParametryOdczytaj();
    // Reads the database locations: the registry, else the settings file
    // next to the program, else the default distance file.
    void ParametryOdczytajDB();
    // The goods database connection, made (not opened) on the first call.
    Fb::Connection *PrepareConnectionDbTowary();

    // Administrator mode: the switch "admin" after "-" or "/" among the
    // arguments (the program's name first).
    static bool TrybAdministratoraUstal(const QStringList &AArgumenty);
    // Dataset errors and the data-access layer's errors of code 5 are shown
    // in the plain message box.
    void ExceptionControlClassifyException(QObject *ASender, const std::exception &AException,
                                           TPmExceptionAction &AAction);

    const QString &DBSerwer() const { return m_dbSerwer; }
    const QString &DBNazwaPlikuWot() const { return m_dbNazwaPlikuWot; }
    const QString &DBNazwaPlikuUmowy() const { return m_dbNazwaPlikuUmowy; }
    const QString &DBHasloUmowy() const { return m_dbHasloUmowy; }
    const QStringList &DBTowaryParametry() const { return m_dbTowaryParametry; }
    bool ListaBledowPokazuj() const { return m_listaBledowPokazuj; }
    bool TrybAdministratora() const { return m_trybAdministratora; }
    bool WyborStacjiUstawOdlegMin() const { return m_wyborStacjiUstawOdlegMin; }
    const QString &WydrukiPlikRaportu() const { return m_wydrukiPlikRaportu; }
    // The printing service, created on the first request and kept until
    // the module goes.
    IntfPtr<IFRQDrukowanieObsluga> WydrukiIntf();
    TWynikiSprzedazDokladnosc WynikiSprzedazDokl() const { return m_wynikiSprzedazDokl; }

    QString JednostkaDomyslna() const;
    // The default carrier when the contracts module's carriers hold it, else
    // the first of them; 0 while they are closed or empty.
    int PrzewoznikDomyslnyId() const;
    // The carriers of the contracts module, which the default carrier is
    // taken from; the module gives them when it opens.
    void SetPrzewoznicy(DataSet *APrzewoznicy);
    QString WalutaDomyslna() const;
    // The program's product version, read on the first request.
    QString WersjaProgramu() const;
    // Gives a selection grid the program's grid colours.
    void GridKoloryPrzypisz(TFrSelectGrid &ARamka) const;

// Colours; each published under its member's name without the prefix.
#define TDMMAIN_KOLOR(Nazwa) \
    QColor Nazwa() const { return m_##Nazwa; }
    TDMMAIN_KOLOR(ColorBledyBladFont)
    TDMMAIN_KOLOR(ColorBledyBladZaznFont)
    TDMMAIN_KOLOR(ColorBledyOstrzezenieFont)
    TDMMAIN_KOLOR(ColorBledyOstrzezenieZaznFont)
    TDMMAIN_KOLOR(ColorBledyPodpowiedzFont)
    TDMMAIN_KOLOR(ColorBledyPodpowiedzZaznFont)
    TDMMAIN_KOLOR(ColorBledyTlo)
    TDMMAIN_KOLOR(ColorBledyTloZaznacz)
    TDMMAIN_KOLOR(ColorGridNormalnyFont)
    TDMMAIN_KOLOR(ColorGridNormalnyTlo)
    TDMMAIN_KOLOR(ColorGridWybranyFont)
    TDMMAIN_KOLOR(ColorGridWybranyTlo)
    TDMMAIN_KOLOR(ColorGridZaznaczFont)
    TDMMAIN_KOLOR(ColorGridZaznaczTlo)
    TDMMAIN_KOLOR(ColorGridSumaTlo)
    TDMMAIN_KOLOR(ColorParserErrFont)
    TDMMAIN_KOLOR(ColorPrzewozLinia)
    TDMMAIN_KOLOR(ColorPrzewozResztaFont)
    TDMMAIN_KOLOR(ColorPrzewozTranzytFont)
    TDMMAIN_KOLOR(ColorTytulyFont)
    TDMMAIN_KOLOR(ColorUmowyNieaktywnaFont)
    TDMMAIN_KOLOR(ColorUmowyNieaktywnaWybranyFont)
    TDMMAIN_KOLOR(ColorWynikiJednostkiFont)
    TDMMAIN_KOLOR(ColorWynikiJednostkiTlo)
    TDMMAIN_KOLOR(ColorWynikiOpisyFont)
    TDMMAIN_KOLOR(ColorWynikiOpisyTlo)
    TDMMAIN_KOLOR(ColorWynikiPozycjeNaToneFont)
    TDMMAIN_KOLOR(ColorWynikiPozycjeNaToneTlo)
    TDMMAIN_KOLOR(ColorWynikiTytulNaToneFont)
    TDMMAIN_KOLOR(ColorWynikiTytulNaToneTlo)
    TDMMAIN_KOLOR(ColorWynikiWartosciFont)
    TDMMAIN_KOLOR(ColorWynikiWartosciTlo)
    TDMMAIN_KOLOR(ColorZnizkaSprzedaznaTlo)
    TDMMAIN_KOLOR(ColorZnizkaAkwizycyjnaTlo)
    TDMMAIN_KOLOR(ColorZnizkaTaryfowaTlo)
#undef TDMMAIN_KOLOR

private:
    void ExceptionControlUtworz();
    void PlikUstawienUstal();
    void PlikLoguUstal();
    void FolderUzytkownikaBrakZglos();
    void FolderySilnikaPrzygotuj();
    void Ostrzez(const QString &AKomunikat);
    void KoloryDomyslneUstaw();
    bool ParametryOdczytajDBRejestr();
    bool ParametryOdczytajDBIni();
    void ParametryOdczytajDBDomyslne();

    TPmExceptionControl *m_exceptionControl = nullptr;
    TPmAppIniFileStorage *m_appIniFileStorage = nullptr;

    QColor m_ColorBledyBladFont;
    QColor m_ColorBledyBladZaznFont;
    QColor m_ColorBledyOstrzezenieFont;
    QColor m_ColorBledyOstrzezenieZaznFont;
    QColor m_ColorBledyPodpowiedzFont;
    QColor m_ColorBledyPodpowiedzZaznFont;
    QColor m_ColorBledyTlo;
    QColor m_ColorBledyTloZaznacz;
    QColor m_ColorGridNormalnyFont;
    QColor m_ColorGridNormalnyTlo;
    QColor m_ColorGridWybranyFont;
    QColor m_ColorGridWybranyTlo;
    QColor m_ColorGridZaznaczFont;
    QColor m_ColorGridZaznaczTlo;
    QColor m_ColorGridSumaTlo;
    QColor m_ColorParserErrFont;
    QColor m_ColorPrzewozLinia;
    QColor m_ColorPrzewozResztaFont;
    QColor m_ColorPrzewozTranzytFont;
    QColor m_ColorTytulyFont;
    QColor m_ColorUmowyNieaktywnaFont;
    QColor m_ColorUmowyNieaktywnaWybranyFont;
    QColor m_ColorWynikiJednostkiFont;
    QColor m_ColorWynikiJednostkiTlo;
    QColor m_ColorWynikiOpisyFont;
    QColor m_ColorWynikiOpisyTlo;
    QColor m_ColorWynikiPozycjeNaToneFont;
    QColor m_ColorWynikiPozycjeNaToneTlo;
    QColor m_ColorWynikiTytulNaToneFont;
    QColor m_ColorWynikiTytulNaToneTlo;
    QColor m_ColorWynikiWartosciFont;
    QColor m_ColorWynikiWartosciTlo;
    QColor m_ColorZnizkaSprzedaznaTlo;
    QColor m_ColorZnizkaAkwizycyjnaTlo;
    QColor m_ColorZnizkaTaryfowaTlo;

    QString m_dbSerwer;
    QString m_dbNazwaPlikuWot;
    QString m_dbNazwaPlikuUmowy;
    QString m_dbHasloUmowy;
    QStringList m_dbTowaryParametry;
    Fb::Connection *m_dbTowary = nullptr;
    bool m_listaBledowPokazuj = true;
    // Nothing in the program sets another default carrier.
    int m_przewoznikDomyslnyId = 0;
    bool m_trybAdministratora = false;
    mutable QString m_wersjaProgramu;
    bool m_wyborStacjiUstawOdlegMin = true;
    QString m_wydrukiPlikRaportu;
    IntfPtr<IFRQDrukowanieObsluga> m_wydruki;
    QPointer<DataSet> m_przewoznicy;
    TWynikiSprzedazDokladnosc m_wynikiSprzedazDokl = wsd4Miejsca;
};

// The program-wide main data module; set while one exists.
extern TDMMain *DMMain;

// Gives the per-user settings storage of DMMain.
class TPmAppStorageSource : public TInterfacedObject, public IPmAppStorageSource
{
    Q_OBJECT
    Q_INTERFACES(IPmAppStorageSource)

public:
    TPmAppStorageSource() = default;
    TPmAppIniFileStorage *GetAppStorage() override;
};

// Start-up registration of the unit: the default memory-table creator and
// the storage source in the container.
void DMMainRejestruj();
