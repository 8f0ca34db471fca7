#pragma once

#include "Browse/uFrachtomatIntf.h"
#include "Calculation/SumyPozycji.h"
#include "Calculation/uDaneSzablonyIntf.h"
#include "Browse/uObliczeniaDaneIntf.h"
#include "Calculation/uObliczeniaUwagiDane.h"
#include "Calculation/uWagonyDaneObliczenia.h"

#include "engine/uDaneWagonu.h"
#include "engine/uManagerTaryf.h"
#include "engine/uObliczeniaIntf.h"

#include "Core/PmClasses.h"
#include "Core/PmObserver.h"
#include "Core/PmProcesses.h"
#include "Data/PmDBDelegates.h"
#include "Data/PmDBUtils.h"
#include "Db/BookmarkList.h"
#include "Db/DataSource.h"
#include "Db/MemTable.h"
#include "Db/PreparedFields.h"
#include "Rtl/Currency.h"
#include "Rtl/Persistent.h"
#include "Rtl/Variant.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <memory>

class TDMWagonyDane;
class TPmContainer;
class TPmDaneKryteriow;

// A field of PolaObliczen: the inputs of a position's calculation up to
// poWejsciaKoniec, then its results.
enum TPoleObliczen {
    poRodzajPrzewozu, poOsie, poIlosc, poPrzesylkaCalopoc, poPrzesylkaCalopocWagonami, poRazemMasa, poStawkaVAT,
    poIloscUTI, poKodUTI, poBruttoUTI, poZnizkaPodstawowa, poZnizkaAkwizycyjna, poZnizkaSprzedaz, poOplatyDodatkowe,
    poDlugosc, poStawkaNaToneNalezUzyt, poStawkaNaTonePrzewUzyt, poPrzewoznikId,
    poWejsciaKoniec,
    poStawkaTaryfowa = poWejsciaKoniec, poStawkaAkwizycyjna, poStawkaSprzedazna, poNaleznoscAkwizycyjna,
    poNaleznoscSprzedazna, poNaleznoscTaryfowa, poPrzewozneAkwizycyjne, poPrzewozneSprzedazne, poPrzewozneTaryfowe,
    poOplataPodstawowa, poWaluta, poWalutaSymbol, poVATAkwizycyjny, poNaleznoscAkwizycyjnaBr, poWspolczynnikKorygujacy,
    poVATSprzedazny, poNaleznoscSprzedaznaBr, poDrogaKmTaryfowa,
    poIloscPol
};
using TPolaObliczen = std::array<Field *, poIloscPol>;

// Which results are shown and printed.
enum TWynikiRodzaje { wrAkwizycyjne, wrSprzedazne, wrWszystkie };

// The print data of a calculation: its remarks (refilled on each request),
// its positions and the named parameters.
class TWydrukiDane : public TInterfacedObject, public IFRQ_DrukowanieDane
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_DrukowanieDane)

public:
    explicit TWydrukiDane(TDMWagonyDane *ADane) : m_dane(ADane) {}

    DataSet *UwagiDane() override;
    DataSet *WagonyDane() override;
    bool Parametr(const QString &ANazwa, Variant &AValue) override;

private:
    QPointer<TDMWagonyDane> m_dane;
};

// The calculation as the host of a selection window.
class THostWyboru : public TInterfacedObject, public IFRQ_HostWyboru
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_HostWyboru)

public:
    explicit THostWyboru(TDMWagonyDane *ADane) : m_dane(ADane) {}

    TDateTime DataRobocza() const override;
    ::DataSet *DaneDoWypelnienia() const override;

private:
    QPointer<TDMWagonyDane> m_dane;
};

// The holder of the calculation's edit record, through which the remark
// handlers of the engine change the inputs of the current position. One
// object serves the program (a container singleton).
class TObliczeniaDaneEdycja : public TInterfacedObject, public IFRQ_DaneObliczeniaEdycja
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_DaneObliczeniaEdycja)

public:
    Q_INVOKABLE TObliczeniaDaneEdycja() = default;

    DataSet *GetDataSet() override { return m_dataSet; }
    void SetDataSet(DataSet *ADataSet) override { m_dataSet = ADataSet; }

private:
    QPointer<DataSet> m_dataSet;
};

// The holder above in the container, one for the program (the main window's
// factory registers it at start-up).
void ObliczeniaDaneEdycjaRejestruj(TPmContainer &AContainer);

// Shows an intermodal field's text only on a position whose kind of
// carriage requires a unit code in the current edition.
class TFRQ_UTIHideFieldText : public TPmFieldGetTextDelegate
{
    Q_OBJECT

public:
    TFRQ_UTIHideFieldText(const IntfPtr<IFRQ_TaryfaRodzajPrzewozuUTI> &APrzewozUTI, QObject *owner = nullptr)
        : TPmFieldGetTextDelegate(owner), m_przewozUTI(APrzewozUTI)
    {
    }

    void GetText(Field *sender, QString &text, bool displayText) override;

private:
    IntfPtr<IFRQ_TaryfaRodzajPrzewozuUTI> m_przewozUTI;
};

// Swaps the dispatch and the destination station of the current record of
// its data source; refused, with the record left as it is, when the record
// stands for selected positions of different relations.
class TFRQRelacjaOdwrocProcess : public TPmPersistentProcess
{
    Q_OBJECT

public:
    explicit TFRQRelacjaOdwrocProcess(DataSource *ADataSource, QObject *owner = nullptr)
        : TPmPersistentProcess(owner), m_dataSource(ADataSource)
    {
    }

    bool Available() override;
    void Execute() override;

protected:
    IntfPtr<IInterface> CreateCustomData() override { return nullptr; }

private:
    QPointer<DataSource> m_dataSource;
};

// The data of one calculation: the positions table (inputs and results of
// every consignment position), the one-row edit record the calculation
// window edits, the calculation of positions in the tariff manager's
// current edition, sums, print data and the remarks store.
//
// Moving to another position recalculates it. A position's inputs reach it
// only through the commit of the edit record (or the automation helpers).
class TDMWagonyDane : public TComponent, public IFRQ_TaryfaObsluga, public IPmObserverListener
{
    Q_OBJECT
    Q_INTERFACES(IInterface IFRQ_TaryfaObsluga IPmObserverListener)

public:
    // Raises without a manager. The default carrier is given here because the
    // first position is made at once.
    TDMWagonyDane(QObject *AOwner, TManagerTaryf *AManagerTaryf, std::function<int()> APrzewoznikDomyslny = {});
    ~TDMWagonyDane() override;

    // The components.
    MemTable *mtWagony() const { return m_mtWagony; }
    MemTable *mtWagonyObl() const { return m_mtWagonyObl; }
    MemTable *admDaneEdycja() const { return m_admDaneEdycja; }
    MemTable *admUwagi() const { return m_admUwagi; }
    MemTable *admWagonyRodzaje() const { return m_admWagonyRodzaje; }
    DataSource *dsWagony() const { return m_dsWagony; }
    DataSource *dsWagonyObl() const { return m_dsWagonyObl; }
    TPmDaneKryteriow *dkWagony() const { return m_dkWagony; }
    TManagerTaryf *ManagerTaryf() const { return m_managerTaryf; }

    // Positions.
    void DaneDodaj(int AIlosc);
    // By record number.
    void DaneUsun(int APozycja);
    void DaneUsun(BookmarkList *AZaznaczone);
    void DaneCzysc();
    void DaneObliczaj(BookmarkList *AZaznaczone);
    void DaneObliczajWszystkie(bool AWyslijInfo);
    void DaneSprawdzWszystkie(bool AUstawZnizki);
    void DaneWynikiSumy(TDaneWagonu &ASuma, TWaluta &AWaluta);
    // Commits the edit record into the current or the selected positions.
    void ObliczeniaWykonaj();
    // The edit record mirrors the current or the selected positions.
    void DaneEdycjaOdczytaj();
    // The selected positions differ in the edit record's field: it shows
    // empty, and a commit leaves each its own value.
    bool EdycjaPoleRozne(const QString &APole) const;
    void KorektyPrzeliczWszystkie();
    void KorektyPrzeliczBiezacy();
    void KorektyPrzelicz(const IntfPtr<IPmDataSetEnumeratorFactory> &AEnumeratorFactory);
    // Calculates the current record of ADane (mtWagony or mtWagonyObl). A
    // position the calculation fails on keeps its inputs, is marked not
    // calculated and says why; the failure then passes on. A new position,
    // and one stored in full or not at all (AWCalosci), is not stored half:
    // the failure passes on alone.
    void PozycjaObliczaj(DataSet *ADane, bool AInformuj, bool AWCalosci = false);
    // Selects the positions AOd..ADo (record numbers).
    void PozycjeZaznacz(int AOd, int ADo, BookmarkList *AZaznaczone);
    void PrzesylkaCalopocDostepna(BookmarkList *AZaznaczone, bool &ACalopoc, bool &ALiczWagonami);
    Currency PrzesylkaCalopocSumaMas(int ARodzPrzes);
    bool PrzesylkaUTIDostepna(BookmarkList *AZaznaczone);
    bool PrzesylkaUTIWymagana(BookmarkList *AZaznaczone);
    void WagonyRodzajeOdczytaj();
    bool WalutaJednolita();
    // The sums over the positions, kept as they change.
    const TSumyPozycji &Sumy() const { return *m_sumy; }

    int DaneIlosc() const { return m_mtWagony->RecordCount(); }
    int DanePozycjaAktywna() const { return m_mtWagony->RecNo(); }
    void SetDanePozycjaAktywna(int AValue) { m_mtWagony->SetRecNo(AValue); }
    TDate DataBiezaca() const { return m_managerTaryf->DataBiezaca(); }
    void SetDataBiezaca(TDate AValue);
    IntfPtr<IFRQ_ListaUwag_Dane> ObliczeniaUwagi();
    Currency WalutaKursEuro() const { return m_walutaKursEuro; }
    void SetWalutaKursEuro(Currency AValue);
    TWynikiRodzaje WynikiRodzaje() const { return m_wynikiRodzaje; }
    void SetWynikiRodzaje(TWynikiRodzaje AValue);
    BookmarkList *PozycjeWybrane() const { return m_pozycjeWybrane.get(); }
    IntfPtr<IFRQ_DrukowanieDane> WydrukiDane() const { return m_wydrukiDane; }
    IntfPtr<IFRQ_HostWyboru> HostWyboru() const { return m_hostWyboru; }
    // The templates service of the object factory, told the positions; none
    // when the program registers none. Its owner gives it the stored
    // templates (SetZrodlo).
    IntfPtr<IFRQ_DaneSzablonyObsluga> SzablonyObsluga() const { return m_szablonyObsluga; }

    // The default discount formulas of new positions.
    void SetDaneDomZnPodstawowa(const QString &AValue) { m_daneDomZnPodstawowa = AValue; }
    void SetDaneDomZnAkwizycyjna(const QString &AValue) { m_daneDomZnAkwizycyjna = AValue; }
    void SetDaneDomZnSprzedazna(const QString &AValue) { m_daneDomZnSprzedazna = AValue; }
    // What the main data module tells: the carrier of new positions (asked
    // for each new one, as the carriers may have changed meanwhile; 0
    // without it) and the program's version for the printouts.
    void SetPrzewoznikDomyslny(const std::function<int()> &AValue) { m_przewoznikDomyslny = AValue; }
    const QString &WersjaProgramu() const { return m_wersjaProgramu; }
    void SetWersjaProgramu(const QString &AValue) { m_wersjaProgramu = AValue; }
    // Why the distance network of the working date cannot be read (the
    // window's station list tells); empty when it can. A position charged
    // nothing for want of its stations says so.
    const QString &SiecBlad() const { return m_siecBlad; }
    void SetSiecBlad(const QString &AValue) { m_siecBlad = AValue; }

    // Automation helpers. A position read into a bag has no property marked
    // changed: storing the bag back takes only what the client wrote into it.
    // Storing (COM_DaneDodaj, COM_DaneZmien) is one step, as the commit of
    // the edit record: the position is calculated before it is kept, and a
    // refused value or a failed calculation keeps nothing.
    void COM_DaneDodaj(TDaneWagonu &ADane);
    void COM_DaneOdczytajNowy(TDaneWagonu &ADane);
    void COM_DaneOdczytaj(TDaneWagonu &ADane, int APozycja);
    // Into the position of the bookmark.
    void COM_DaneZmien(TDaneWagonu &ADane, const TBookmark &APozycja);
    void COM_ZmianaUstawZdarzenie(const IntfPtr<IGrWagZmianaDanychCallBackIntf> &AZmianaDanychIntf);

    // IFRQ_TaryfaObsluga
    void ZmianaObliczen(bool AWszystkie, bool AKorekty) override;
    // IPmObserverListener: the positions grid's messages reload the edit record.
    void ObserverNotification(QObject *notifier, const QString &message, const IntfPtr<IInterface> &data) override;

    // Position row <-> property bag, by field name.
    static void DaneDoWagonu(DataSet *ADane, TDaneWagonu &AWagon);
    // APolaZmienione gets the names of the fields whose values changed.
    static void WagonDoDanych(const TDaneWagonu &AWagon, DataSet *ADane, QStringList *APolaZmienione = nullptr);

private:
    // The fields of a position; the second cursor has them too, so that
    // the printout reads the calculated ones.
    void PolaUtworz(MemTable &ATabela);
    void KryteriaUtworz();
    void TabelePrzygotuj();
    void UwagiPrzygotuj();
    void NowaPozycja(DataSet &ADane);
    void PozycjaPoEdycji(DataSet &ADane);
    void PozycjaPrzedZapisem(DataSet &ADane);
    // Changes the position the cursor stands on (put into edit unless it is
    // being inserted) and stores it: the client's change callback sees it,
    // and it is calculated. A change the calculation fails on is kept marked
    // not calculated, unless it is to be stored in full or not at all
    // (AWCalosci).
    void PozycjaZapisz(const std::function<void()> &AZmiana, bool AWCalosci);
    // Stores the position in full or not at all: a refused store leaves it
    // as it was, its values, what its calculation noted and the failure of
    // its corrections.
    void PozycjaZapiszWCalosci(const std::function<void()> &AZmiana);
    // Appends a position for a new group: it takes the consignment's route
    // from the current position, as the window's new position takes the
    // whole current one.
    void COM_NowaPozycja();
    void COM_PozycjaZapisz(const TDaneWagonu &ADane);
    void PolaObliczane(DataSet &ADane);
    void ZmianaDanych(Field *AField);
    // The edit-time step of the current position of mtWagony.
    void PozycjaKorektyEdycji(QStringList &APolaZmienione, bool AUruchom);
    // Edits the current position of mtWagony, runs the edit-time step with an
    // empty list and posts.
    void PozycjaKorygujBiezaca();
    void DaneEdycjaDoPozycji(QStringList &APolaZmienione);
    // Commits the edit record into the position, calculated with its own remarks.
    void PozycjaZatwierdz(const TBookmark &APozycja);
    // The cursor's fields of a calculation, looked up once per cursor.
    const TPolaObliczen &PolaObliczen(DataSet *ADane);
    // Each field of A with its namesake in B (nullptr without one), looked
    // up once while the fields of both stay.
    using TParyPol = std::vector<std::pair<Field *, Field *>>;
    const TParyPol &ParyPol(const DataSet *A, const DataSet *B);

    void DaneDoTaryfy(TCalcul &ATaryfa, DataSet *ADane, const TPolaObliczen &APola);
    void WynikiDoPozycji(const TCalcul &ATaryfa, const TPolaObliczen &APola);
    // Runs the edition over the position.
    void PozycjaPrzelicz(TCalcul &ATaryfa, DataSet *ADane, const TPolaObliczen &APola);
    // A position that could not be calculated: no results, no kind of
    // charge, and a remark saying why.
    void PozycjaNieobliczona(const TPolaObliczen &APola, const QString &ABlad);
    // A charge of nothing gets a remark saying why, unless a critical
    // remark of the calculation says so already.
    void BrakOplatyWyjasnij(const TCalcul &ATaryfa);
    bool UwagaKrytycznaPozycji();
    int UTIKod(const TCalcul &ATaryfa, const TPolaObliczen &APola) const;
    void PozycjaUsun(bool &ALiczoneWagonami);
    // Calls ADzialanie on each selected position (the current one without a
    // selection), visited on mtWagonyObl, until it answers False; the cursor
    // comes back afterwards.
    void ZaznaczonePrzejdz(BookmarkList *AZaznaczone, const std::function<bool()> &ADzialanie);
    // The selected positions when there are at least AMinimum, else the current one.
    QList<TBookmark> ZaznaczoneLubBiezaca(const BookmarkList *AZaznaczone, int AMinimum) const;
    TCalcul *Taryfa() const { return m_managerTaryf->Taryfa(); }
    TCalcul &TaryfaWymagana() const;

    TManagerTaryf *m_managerTaryf;
    MemTable *m_mtWagony;
    MemTable *m_mtWagonyObl;
    MemTable *m_admDaneEdycja;
    MemTable *m_admUwagi;
    MemTable *m_admWagonyRodzaje;
    DataSource *m_dsWagony;
    DataSource *m_dsWagonyObl;
    TPmDaneKryteriow *m_dkWagony;
    std::unique_ptr<BookmarkList> m_pozycjeWybrane;
    QPointer<DataSet> m_wagonyRodzaje;
    std::map<const DataSet *, TPolaObliczen> m_polaObliczen;
    struct TParyPolDatasetow
    {
        std::pair<quint64, quint64> Generacje;
        TParyPol Pary;
    };
    std::map<std::pair<const DataSet *, const DataSet *>, TParyPolDatasetow> m_paryPol;
    // The fields a new position fills with their criterion's default.
    PreparedFields m_polaDomyslne;
    // The fields of the calculated values, per cursor.
    std::map<const DataSet *, PreparedFields> m_polaObliczane;
    std::unique_ptr<TSumyPozycji> m_sumy;
    // The positions (by Id) whose edit-time step failed, with the error:
    // they are not calculated until the step succeeds.
    QHash<int, QString> m_bledyKorekt;

    IntfPtr<TObliczeniaUwagi> m_obliczeniaUwagi;
    std::unique_ptr<TObliczeniaZmianaMas> m_obliczeniaMasy;
    IntfPtr<IPmLockCounter> m_daneObliczenia{new TPmLockCounter};
    IntfPtr<IPmLockCounter> m_daneKopiujRekord{new TPmLockCounter};
    IntfPtr<IPmLockCounter> m_comZmianaDanych{new TPmLockCounter};
    IntfPtr<IGrWagZmianaDanychCallBackIntf> m_comZmianaDanychIntf;
    IntfPtr<IFRQ_DrukowanieDane> m_wydrukiDane;
    IntfPtr<IFRQ_HostWyboru> m_hostWyboru;
    IntfPtr<IFRQ_DaneSzablonyObsluga> m_szablonyObsluga;
    IntfPtr<IFRQ_DaneObliczeniaEdycja> m_daneObliczeniaEdycja;
    int m_daneId = 0;
    TBookmark m_daneKopiujWybrany;
    QString m_daneDomZnPodstawowa;
    QString m_daneDomZnAkwizycyjna;
    QString m_daneDomZnSprzedazna;
    bool m_daneSprawdzUstawZnizki = false;
    Currency m_walutaKursEuro;
    TWynikiRodzaje m_wynikiRodzaje = wrWszystkie;
    std::function<int()> m_przewoznikDomyslny;
    QString m_wersjaProgramu;
    QString m_siecBlad;
};
