#pragma once

#include "Browse/uFrachtomatIntf.h"
#include "Db/DataSource.h"
#include "Ui/Controls/PmPanel.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QMenu;
class QSplitter;
class TPmAction;
class TPmActionList;
class TPmDaneKryteriow;
class TPmDBGridEh;
class TPmFlowPanel;

// The browse frame of every data window: a grid over one dataset with
// refresh, select and cancel actions, an optional row of buttons and an
// optional detail panel under the grid. While a selection client is set
// the frame serves as a chooser: "Wybierz" and "Anuluj" go to the client.
class TfrSzablonGrid : public QWidget
{
    Q_OBJECT

public:
    explicit TfrSzablonGrid(QWidget *parent = nullptr);
    ~TfrSzablonGrid() override;

    ::DataSet *Dane() const { return m_dsDane->GetDataSet(); }
    // Binds another dataset (re-applying the grid's sorting), then
    // DaneZmienione.
    virtual void SetDane(::DataSet *dane);
    TPmDaneKryteriow *DaneInfo() const;
    // Other criteria define the grid's columns (DaneInfoZmienione).
    void SetDaneInfo(TPmDaneKryteriow *kryteria);
    IntfPtr<IFRQ_KlientWyboru> KlientWyboru() const { return m_klientWyboru; }
    void SetKlientWyboru(const IntfPtr<IFRQ_KlientWyboru> &klient) { m_klientWyboru = klient; }
    IntfPtr<IFRQ_OknoDanychDetale> DetaleIntf() const { return m_detaleIntf; }
    void SetDetaleIntf(const IntfPtr<IFRQ_OknoDanychDetale> &detale) { m_detaleIntf = detale; }

    virtual void PrzygotujWidok() {}
    // The actions' state from the dataset and the client.
    virtual void AkcjeUaktualnij();

    TPmDBGridEh *dbg() const { return m_dbg; }
    TPmActionList *alAkcje() const { return m_alAkcje; }
    ::DataSource *dsDane() const { return m_dsDane; }
    TPmFlowPanel *fpPrzyciski() const { return m_fpPrzyciski; }
    QMenu *pmGrid() const { return m_pmGrid; }
    QSplitter *splDetale() const { return m_splDetale; }
    // Its height is one of the frame's stored settings.
    TPmPanel *pDetale() const { return m_pDetale; }
    TPmAction *aOdswiez() const { return m_aOdswiez; }
    TPmAction *aWybierz() const { return m_aWybierz; }
    TPmAction *aAnuluj() const { return m_aAnuluj; }

protected:
    // After another dataset was bound.
    virtual void DaneZmienione() {}
    // After other criteria were set: the grid's columns from them.
    virtual void DaneInfoZmienione();
    // The titles of the grid's columns sort by a click (graphic columns
    // excepted).
    void PrzyciskiTytulow();
    // A new action of the frame's list with its caption and hint.
    TPmAction *AkcjaDodaj(const QString &caption, const QString &hint);
    // A double click on a data row.
    virtual void GridDwuklik();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Odswiez();
    void SkrotyWstrzymaj(bool wstrzymaj);

    TPmDBGridEh *m_dbg;
    TPmActionList *m_alAkcje;
    ::DataSource *m_dsDane;
    QSplitter *m_splDetale;
    TPmPanel *m_pDetale;
    TPmFlowPanel *m_fpPrzyciski;
    QMenu *m_pmGrid;
    TPmAction *m_aOdswiez;
    TPmAction *m_aWybierz;
    TPmAction *m_aAnuluj;
    bool m_akcjeSiatkiDodane = false;
    IntfPtr<IFRQ_KlientWyboru> m_klientWyboru;
    IntfPtr<IFRQ_OknoDanychDetale> m_detaleIntf;
    QPointer<QWidget> m_oknoObserwowane;
};

// Links a checkable action to the detail memo of a browse frame: checked
// shows a read-only memo of one field of the frame's dataset in the detail
// panel, unchecked hides the panel and closes the memo. It goes with the
// frame and drops a memo that is freed.
class TSzablonGridDetaleMemoActionLink : public QObject
{
    Q_OBJECT

public:
    TSzablonGridDetaleMemoActionLink(TfrSzablonGrid *client, const QString &fieldName);

    QAction *Action() const { return m_action; }
    // Links the action and applies its checked state.
    void SetAction(QAction *action);
    IntfPtr<IFRQ_OknoDanychDetaleMemo> DetaleIntf() const { return m_detaleIntf; }

    // The memo interface of a detail window; raises "Klasa: %s nie
    // obsługuje interfejsu: IFRQ_OknoDanychDetaleMemo." and frees the
    // window when it lacks it.
    static IntfPtr<IFRQ_OknoDanychDetaleMemo> OknoDetaliMemo(QObject *okno);

private:
    void Zastosuj(bool checked);
    void Pokaz();
    void Ukryj();

    TfrSzablonGrid *m_client;
    QPointer<QAction> m_action;
    QPointer<QObject> m_detaleObj;
    IntfPtr<IFRQ_OknoDanychDetaleMemo> m_detaleIntf;
    QString m_fieldName;
};
