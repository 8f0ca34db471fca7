#pragma once

#include "engine/uObliczeniaIntf.h"
#include "engine/uUwagi.h"

#include "Rtl/Interfaces.h"

#include "Core/PmObserver.h"

#include <QAction>
#include <QLabel>
#include <QList>
#include <QPair>
#include <QTableWidget>
#include <QWidget>

// The window's view of a remarks store.
class IFRQ_ListaUwag_View : public virtual IInterface
{
public:
    virtual IntfPtr<IFRQ_ListaUwag> Uwagi() = 0;
    virtual void SetUwagi(const IntfPtr<IFRQ_ListaUwag> &AValue) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_ListaUwag_View, "{BA4A31DD-D1F3-4A69-8DD0-ABA079C3C253}")

// Which editor a remark's row gets, by the remark's code.
class TUwagiUstawienia
{
public:
    // The editors a row can get.
    static inline const QString EdytorText = QStringLiteral("cxetEdytorText");
    static inline const QString EdytorPrzyciskWlacz = QStringLiteral("cxebEdytorPrzyciskWlacz");
    static inline const QString EdytorPrzyciskWylacz = QStringLiteral("cxebEdytorPrzyciskWylacz");

    void Dodaj(const QString &AId, const QString &AEditItem) { m_obsluga.append({AId, AEditItem}); }
    void Czysc() { m_obsluga.clear(); }
    // The editor named by the first item whose Id is the code (any letter
    // case); empty when none matches or the editor does not exist.
    QString EdytorUwagi(const QString &AKod) const;

private:
    QList<QPair<QString, QString>> m_obsluga;
};

// The remarks of the current position of a calculation, one row each,
// coloured by the remark's type, with a button where the styles give the
// remark's code one.
class TfListaUwag : public QWidget, public TNoRefCountInterface, public IPmObserverListener, public IFRQ_ListaUwag_View
{
    Q_OBJECT
    Q_INTERFACES(IInterface IPmObserverListener IFRQ_ListaUwag_View)

public:
    Q_INVOKABLE explicit TfListaUwag(QWidget *parent = nullptr);
    ~TfListaUwag() override;

    QLabel *ghUwagi() const { return m_ghUwagi; }
    QTableWidget *cxvgUwagi() const { return m_cxvgUwagi; }
    TUwagiUstawienia &Ustawienia() { return m_ustawienia; }
    QAction *aEdytujStyle() const { return m_aEdytujStyle; }

    // IFRQ_ListaUwag_View
    IntfPtr<IFRQ_ListaUwag> Uwagi() override { return m_uwagi; }
    void SetUwagi(const IntfPtr<IFRQ_ListaUwag> &AValue) override;
    // IPmObserverListener
    void ObserverNotification(QObject *notifier, const QString &message, const IntfPtr<IInterface> &data) override;

    void Odswiez();

protected:
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void WierszDodaj(TUwaga &AUwaga);

    IntfPtr<IFRQ_ListaUwag> m_uwagi;
    TUwagiUstawienia m_ustawienia;
    QLabel *m_ghUwagi;
    QTableWidget *m_cxvgUwagi;
    QAction *m_aEdytujStyle;
    int m_uwagaAktywnaIndex = -1;
};
