#pragma once

#include "Browse/uFrachtomatIntf.h"
#include "Core/PmObserver.h"
#include "engine/uObliczeniaIntf.h"
#include "Rtl/Interfaces.h"

#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>

#include <memory>

namespace Ui {
class TfMainForm;
}

class QMdiArea;
class QMdiSubWindow;
class TCustomAction;
class TPmCustomAction;
class TPmFormStorage;

// The widths of the status bar's panels: panel 0 takes what the others
// leave; an owner-drawn panel grows to hold what it draws and never shrinks.
class TSBMainPanele
{
public:
    static constexpr int Ilosc = 4;
    static constexpr int Margines = 20;

    TSBMainPanele();
    int Szerokosc(int APanel) const { return m_szerokosci[APanel]; }
    // After a panel drew ASzerokoscRysunku pixels; the last panel keeps
    // room for the size grip (the bar's height). True when it grew.
    bool Dopasuj(int APanel, int ASzerokoscRysunku, int AWysokoscPaska);
    // Panel 0 gets the bar's width less the other panels.
    void Rozloz(int ASzerokoscPaska);

private:
    int m_szerokosci[Ilosc];
};

// The status bar: the application's hint, the current tariff, the validity
// of the tariff-distance data and today's date.
class TSBMain : public QStatusBar
{
    Q_OBJECT

public:
    explicit TSBMain(QWidget *parent = nullptr);
    const TSBMainPanele &Panele() const { return m_panele; }
    // The label and value a panel draws (panel 1 to 3).
    struct Napis
    {
        QString Etykieta;
        QString Wartosc;
        bool WartoscPogrubiona = true;
    };
    Napis PanelNapis(int APanel) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int RysujPanel(QPainter &APainter, int APanel, const QRect &AObszar) const;

    TSBMainPanele m_panele;
};

// The frame of the user interface: the window area with the working windows,
// the "Okna" navigation, the menus and the status bar. Every working window
// is opened at most once through the window factory.
class TfMainForm : public QMainWindow, public TNoRefCountInterface, public IPmObserverListener, public IFRQ_OknoGlowne
{
    Q_OBJECT
    Q_INTERFACES(IPmObserverListener IFRQ_OknoGlowne)

public:
    explicit TfMainForm(QWidget *parent = nullptr);
    ~TfMainForm() override;

    void OknoOtworz(const QString &AOknoId) override;
    void ObserverNotification(QObject *notifier, const QString &message, const IntfPtr<IInterface> &data) override;

    // The open working windows by id.
    QWidget *Okno(const QString &AOknoId) const override;
    QStringList OknaId() const;
    QMdiArea *ObszarOkien() const;
    TSBMain *SBMain() const { return m_sbMain; }
    IFRQ_GlobalStatus *GlobalStatus() const { return m_globalStatus.get(); }
    TCustomAction *Akcja(const QString &ANazwa) const;

    // Closes the working windows as closing the main window does (each
    // saves its settings) and frees them.
    void OknaPodrzedneZamknij();

    IFrachtomatZamknijCallbackIntf *CloseCallBackIntf() const { return m_closeCallBackIntf.get(); }
    void SetCloseCallBackIntf(IFrachtomatZamknijCallbackIntf *AIntf) override { m_closeCallBackIntf = AIntf; }

    TPmFormStorage *FormStorage() const { return m_formStorage; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    TPmCustomAction *AkcjaUtworz(const char *ANazwa, const QString &ATekst, const QString &APodpowiedz,
                                 bool AUprawnienie);
    void AkcjeUtworz();
    void NawigacjaUtworz();
    void MenuUtworz();
    void DialogiNiePokazujRejestruj();
    void OknoDodaj(const QString &AOknoId, QWidget *AOkno);
    // Maximises a window's frame and brings it to the front.
    void RamkaPokaz(QWidget *ARamka);
    void OknoWyrejestruj(QObject *AOkno);
    bool ZamkniecieUzytkownika();
    void ZamkniecieAutomatyzacji();
    void AUstawieniaExecute();
    void AOProgramieExecute();
    void AZamknijIZapiszExecute();
    void PomocKontekstowa();
    // The active window's own menu ("mOperacje") stands in the menu bar
    // left of "Zamknij i zapisz" while that window is active.
    void MenuOknaZamien(QMdiSubWindow *AOkno);

    std::unique_ptr<Ui::TfMainForm> m_ui;
    TSBMain *m_sbMain;
    TPmFormStorage *m_formStorage;
    struct OknoWpis
    {
        QString Id;
        QPointer<QWidget> Okno;
    };
    QList<OknoWpis> m_okna;
    IntfPtr<IFRQ_GlobalStatus> m_globalStatus;
    IntfPtr<IFrachtomatZamknijCallbackIntf> m_closeCallBackIntf;
    QPointer<QAction> m_menuOkna;
};

// The program-wide main window; set while it exists.
extern TfMainForm *fMainForm;
