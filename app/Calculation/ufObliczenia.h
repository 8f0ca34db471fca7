#pragma once

#include "Calculation/uOknoObliczenIntf.h"

#include "Core/PmObserver.h"
#include "Rtl/Currency.h"
#include "Rtl/DateTime.h"
#include "Rtl/Interfaces.h"
#include "Rtl/Lists.h"
#include "Rtl/Variant.h"

#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

#include <memory>

class DataSource;
class DbCheckBox;
class DbEdit;
class DbFieldControl;
class DbLookupComboBox;
class DbMemo;
class DbNumberEdit;
class Field;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QScrollArea;
class QSplitter;
class TCustomAction;
class TCustomActionList;
class TDMWagonyDane;
class TFrWagonyGrid;
class TManagerTaryf;
class TParserTaryfowy;
class TPmDbNotepadEdit;
class TPmFormStorage;
class TPmNumEdit;
class TPmPersistentProcess;
class TdmUmowyObliczenia;
class TfObliczeniaWyniki;

// What the "Razem:" panel of a formula shows: the formula's value on its
// base, "Błąd" with the parser's message, or nothing.
struct TFormulaPodglad
{
    QString Tekst;
    QString Podpowiedz;
    bool Blad = false;
};

// The preview of a discount or surcharge formula on its base amount. A
// blank formula gives the base; "Różne wartości" (positions with different
// formulas) gives nothing.
TFormulaPodglad FormulaPodglad(TParserTaryfowy &AParser, const QString &AFormula, Currency ABaza);

// The three columns of a kind of carriage: "symbol;currency;description".
struct TRodzajPrzewozuKolumny
{
    QString Symbol;
    QString Waluta;
    QString Opis;
};
TRodzajPrzewozuKolumny RodzajPrzewozuKolumny(const QString &ATekst);

// Draws a kind of carriage in three columns of the widths measured over the
// whole list, the symbol in bold, transit kinds in their own colour.
class TRodzajePrzewozuDelegat : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int RolaId = Qt::UserRole;
    static constexpr int RolaTranzyt = Qt::UserRole + 1;
    static constexpr int OdstepKolumn = 2;

    explicit TRodzajePrzewozuDelegat(QObject *parent = nullptr) : QStyledItemDelegate(parent) {}

    // Measures the columns over the items' texts with the font.
    void SzerokosciZmierz(const QStringList &ATeksty, const QFont &AFont);
    int Szerokosc(int AKolumna) const { return m_szerokosci[AKolumna]; }
    void SetKolory(const QColor &ATranzyt, const QColor &AReszta, const QColor &ALinia);
    // The font colour of a kind: its own colour unless the item is selected.
    QColor Kolor(const QPalette &APaleta, bool ATranzyt, bool AWybrany) const;
    void RysujKolumny(QPainter &APainter, const QRect &AObszar, const QFont &AFont, const QColor &AKolor,
                      const QString &ATekst) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int m_szerokosci[3] = {0, 0, 0};
    QColor m_tranzyt;
    QColor m_reszta;
    QColor m_linia;
};

// The calculation window: the working date and euro rate, the inputs of the
// current position bound to the calculation's edit record, the positions
// grid and the results pane. It creates the program's tariff manager and
// the calculation it works on; one exists at a time.
class TfObliczenia : public QWidget, public TNoRefCountInterface, public IPmObserverListener, public IOknoObliczen
{
    Q_OBJECT
    Q_INTERFACES(IPmObserverListener)

public:
    // Raises what creation raises: the window is then not made.
    Q_INVOKABLE explicit TfObliczenia(QObject *owner = nullptr);
    ~TfObliczenia() override;

    // The open calculation window, for the automation server; nullptr
    // while none is open.
    static TfObliczenia *Okno();
    static IOknoObliczen *OknoObliczen() { return Okno(); }

    TManagerTaryf *ManagerTaryf() const { return m_managerTaryf.get(); }
    TDMWagonyDane *DMWagony() const { return m_dmWagony; }
    TFrWagonyGrid *Wagony() const { return m_wagony; }
    TfObliczeniaWyniki *Wyniki() const { return m_wyniki; }
    TdmUmowyObliczenia *dmUmowyObliczenia() const { return m_dmUmowyObliczenia; }
    DataSource *dsObliczenia() const { return m_dsObliczenia; }
    TCustomActionList *Akcje() const { return m_akcje; }
    TCustomAction *Akcja(const QString &ANazwa) const;
    // The window's menu, shown in the main window's menu bar while the
    // window is active.
    QMenu *mOperacje() const { return m_mOperacje; }
    QMenu *pmOperacje() const { return m_pmOperacje; }
    QDateEdit *DEData() const { return m_deData; }
    TPmNumEdit *NEKursWaluty() const { return m_neKursWaluty; }
    QComboBox *CBRodzajPrzewozu() const { return m_cbRodzajPrzewozu; }
    QComboBox *CBObliczenia() const { return m_cbObliczenia; }
    QComboBox *cbKodUTI() const { return m_cbKodUTI; }
    TRodzajePrzewozuDelegat *RodzajePrzewozuDelegat() const { return m_rodzajeDelegat; }
    bool TaryfaBrakDlaDaty() const { return m_taryfaBrakDlaDaty; }

    // The working date changed by the user: the calculation moves to it,
    // or the edit returns to the working date and the error passes on.
    void DataZmien(TDate AData);
    void KursEuroZmien(Currency AKurs);
    // Posts the edit record when it is being edited.
    void EdycjaZatwierdz();
    // Esc undid what was typed into the input: an edit that changed nothing
    // is given up, and the results shown are current again.
    void EdycjaCofnieta(const DbFieldControl &AKontrolka);

    // IOknoObliczen
    QString StacjaNadaniaNr() const override;
    QString StacjaNadaniaNazwa() const override;
    QString StacjaPrzeznNr() const override;
    QString StacjaPrzeznNazwa() const override;
    bool DrogaUstalona() const override;
    void SetDrogaUstalona(bool AValue) override;
    int DrogaKm() const override;
    void SetDrogaKm(int AValue) override;
    TDate DataPrzewozu() const override;
    void SetDataPrzewozu(TDate AValue) override;
    Currency KursEuro() const override;
    void SetKursEuro(Currency AValue) override;
    TFrWagonyGrid *GrupyWagonow() const override { return m_wagony; }
    void WpisZatwierdz() override { EdycjaZatwierdz(); }

    // IPmObserverListener: the tariff manager's and the main data module's messages.
    void ObserverNotification(QObject *notifier, const QString &message, const IntfPtr<IInterface> &data) override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A formula edit with its base ("Dla:") and its result ("Razem:").
    struct TFormulaEdycja
    {
        DbEdit *Edycja;
        DbEdit *Dla;
        QLabel *Razem;
    };

    // Building the window.
    void KontrolkiUtworz();
    QGroupBox *GrupaDataUtworz();
    QGroupBox *GrupaRelacjaUtworz();
    QGroupBox *GrupaTabeleUtworz();
    QGroupBox *GrupaTowarUtworz();
    QGroupBox *GrupaWagonUtworz();
    QGroupBox *GrupaPodwyzkiUtworz();
    void AkcjeUtworz();
    void MenuUtworz();
    // Check boxes and look-ups post the edit record as soon as they change.
    void ZatwierdzanieNatychmiastowe();
    void KontrolkaZatwierdz(DbFieldControl &AKontrolka);
    TCustomAction *AkcjaDodaj(const char *ANazwa, const QString &ATekst, const QKeySequence &ASkrot,
                              const std::function<void()> &AWykonaj);
    template <class T>
    T *Kontrolka(const char *ANazwa, const QString &APole);

    // Creation steps.
    void ManagerUtworz();
    void DaneUtworz();
    void UmowyPodlacz();
    void KoloryUstaw();
    void CzcionkiUstaw();
    void WOTOtworz(bool AOdczytajPonownie);

    // Lists of the edition.
    void RodzajeObliczenWypelnij();
    // Fills the kinds of carriage of the chosen kind of calculation and
    // selects the edit record's kind, or the kind the edition replaces it
    // with. Only when the user chose the kind of calculation
    // (AKategoriaWybrana) does a kind the list lacks give way to the first,
    // written into the edit record.
    void RodzajePrzewozuWypelnij(bool AKategoriaWybrana = false);
    // Selects the edit record's kind in the list; one the list lacks shows
    // by the symbol the position carries.
    void RodzajPrzewozuPokaz();
    void RodzajePrzewozuZwolnij();
    void KodyUTIWypelnij();
    void RodzajPrzewozuWybrany(int AIndeks);
    void RodzajObliczenWybrany(int AIndeks);
    void KodUTIWybrany(int AIndeks);
    void TaryfaZmieniona(bool AOdczytajWOT);
    void TaryfaRodzajZaznacz();

    // The edit record.
    void EdycjaZmiana(Field *AField);
    void StacjeKolorUstaw();
    void PodgladyOdswiez();
    void PodgladOdswiez(const TFormulaEdycja &AFormula);
    void PoleUstaw(const QString &APole, const Variant &AWartosc);
    void StacjaNumerWpisany(bool ANadania);
    void FokusZmiana(QWidget *AStary, QWidget *ANowy);
    // A control left with a value its field refused.
    bool WpisOdrzucony() const;
    bool FormulaKlawisz(QObject *AEdycja, QKeyEvent *AKlawisz);
    void Aktywacja(bool AAktywne);

    // Actions.
    bool StacjaNadaniaAktywna() const;
    void AStacjaWybierzExecute();
    void AStacjaUsunExecute();
    void ATowarWybierzExecute();
    void ATowarRIDWybierzExecute();
    void ATaryfaWyborExecute();
    void AUmowaWyborExecute();
    void ATaryfaTrescExecute();
    void ATaryfaEdycjaExecute();
    void ATaryfaRodzajExecute(int ARodzaj);
    void ADrukujExecute();
    void GrupaZaznacz(QWidget *AGrupa);
    void KontrolkaNastepna(bool ANaprzod);

    // The date the user left the edit with, or accepted in its drop-down.
    void DataWpisana();
    void KomunikatDataZmieniona();
    // The distance module's warning, shown when the user's action is over.
    void OstrzezenieOdleglosci(const QString &ATekst);
    void WynikiOdswiez();
    void WynikiSzerokoscDomyslna();
    void PlacementPrzywroc();
    void PlacementZapisz();

    std::unique_ptr<TManagerTaryf> m_managerTaryf;
    TDMWagonyDane *m_dmWagony = nullptr;
    TFrWagonyGrid *m_wagony = nullptr;
    TfObliczeniaWyniki *m_wyniki = nullptr;
    TdmUmowyObliczenia *m_dmUmowyObliczenia = nullptr;
    TParserTaryfowy *m_parser = nullptr;
    TPmPersistentProcess *m_relacjaOdwroc = nullptr;
    TPmFormStorage *m_formStorage = nullptr;
    DataSource *m_dsObliczenia = nullptr;
    DataSource *m_dsPrzewoznicy = nullptr;
    DataSource *m_dsWagonyRodzaje = nullptr;
    TCustomActionList *m_akcje = nullptr;
    QMenu *m_mOperacje = nullptr;
    QMenu *m_pmOperacje = nullptr;

    QScrollArea *m_sbDane = nullptr;
    QSplitter *m_pnl2 = nullptr;
    QSplitter *m_pnl3 = nullptr;
    QWidget *m_pGrid = nullptr;
    QWidget *m_pWynikiPlansza = nullptr;
    QSplitter *m_sWagonZnizki = nullptr;
    QWidget *m_pWagonZnizkiDla = nullptr;
    QWidget *m_pWagonZnizkiWyniki = nullptr;
    QList<QGroupBox *> m_grupy;
    QGroupBox *m_gbData = nullptr;
    QGroupBox *m_gbRelacja = nullptr;
    QGroupBox *m_gbTabele = nullptr;
    QGroupBox *m_gbTowar = nullptr;
    QGroupBox *m_gbWagon = nullptr;
    QGroupBox *m_gbPodwyzki = nullptr;
    QDateEdit *m_deData = nullptr;
    TPmNumEdit *m_neKursWaluty = nullptr;
    DbLookupComboBox *m_lcbPrzewoznik = nullptr;
    DbEdit *m_eStacja1Numer = nullptr;
    DbEdit *m_eStacja1Nazwa = nullptr;
    DbEdit *m_eStacja2Numer = nullptr;
    DbEdit *m_eStacja2Nazwa = nullptr;
    DbCheckBox *m_cbDrogaUstalona = nullptr;
    DbNumberEdit *m_neDrogaKm = nullptr;
    QComboBox *m_cbRodzajPrzewozu = nullptr;
    TRodzajePrzewozuDelegat *m_rodzajeDelegat = nullptr;
    QComboBox *m_cbObliczenia = nullptr;
    DbNumberEdit *m_neStawkaVAT = nullptr;
    DbCheckBox *m_cbPrzesylkaCalopoc = nullptr;
    DbLookupComboBox *m_lcbWagony = nullptr;
    DbCheckBox *m_cbCalopocLiczonaWagonami = nullptr;
    TPmDbNotepadEdit *m_neTowarNr = nullptr;
    DbMemo *m_mTowarNazwa = nullptr;
    TPmDbNotepadEdit *m_eTowarKlasaRID = nullptr;
    TPmDbNotepadEdit *m_neTowarRIDNumerUN = nullptr;
    DbNumberEdit *m_neIlosc = nullptr;
    DbNumberEdit *m_neMasa = nullptr;
    DbNumberEdit *m_neRazemMasa = nullptr;
    DbNumberEdit *m_neOsie = nullptr;
    DbNumberEdit *m_neDlugosc = nullptr;
    DbNumberEdit *m_neBruttoUTI = nullptr;
    DbNumberEdit *m_neIloscUTI = nullptr;
    QComboBox *m_cbKodUTI = nullptr;
    QList<TFormulaEdycja> m_formuly;
    DbNumberEdit *m_eStawkaPrzew = nullptr;
    DbNumberEdit *m_eStawkaNalez = nullptr;

    TStringList m_rodzajePrzewozu;
    QString m_towarNrNHMFiltr;
    QString m_ostrzezenieOdleglosci;
    TDate m_dataWejscie;
    bool m_firstActivate = true;
    bool m_firstShow = true;
    bool m_formRestored = false;
    bool m_taryfaBrakDlaDaty = false;
    bool m_listyWypelniane = false;
    bool m_stacjaUstawiana = false;
    bool m_wynikiOdlozone = false;
};
