#pragma once

#include "Browse/uFrachtomatIntf.h"

#include <QPointer>
#include <QUuid>

class QWidget;

// One selection: creates the chooser window object through the object
// factory by its interface identifier, gives it this client (and so the
// filters and filter values) and shows it; a choice has the executor copy
// the chosen record into the host.
class TKlientWyboru : public TInterfacedObject, public virtual IFRQ_KlientWyboru
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_KlientWyboru)

public:
    explicit TKlientWyboru(const QUuid &oknoWyboruId);
    ~TKlientWyboru() override;

    const TFilterParams &FiltrParametry() override { return m_filtrParametry; }
    QList<TCustomFilter *> &Filtry() override { return m_filtry; }
    IntfPtr<IFRQ_HostWyboru> Host() const override { return m_host; }
    IntfPtr<IFRQ_WykonawcaWyboru> Wykonawca() const override { return m_wykonawca; }
    void SetFiltrParametry(const TFilterParams &parametry) override { m_filtrParametry = parametry; }
    void SetHost(const IntfPtr<IFRQ_HostWyboru> &host) override { m_host = host; }
    void SetWykonawca(const IntfPtr<IFRQ_WykonawcaWyboru> &wykonawca) override { m_wykonawca = wykonawca; }
    void Anuluj() override;
    void Wybrany() override;
    bool Wykonaj() override;

    // Takes the filter over.
    void FiltrDodaj(TCustomFilter *filtr) { m_filtry.append(filtr); }

private:
    void ZamknijOkno(int wynik);

    QUuid m_oknoWyboruId;
    QList<TCustomFilter *> m_filtry;
    TFilterParams m_filtrParametry;
    IntfPtr<IFRQ_HostWyboru> m_host;
    IntfPtr<IFRQ_OknoWyboru> m_oknoWyboru;
    bool m_wyborResult = false;
    IntfPtr<IFRQ_WykonawcaWyboru> m_wykonawca;
};

// The chooser window of a selection, made by the descendant on first use
// and freed with this object. The descendant's Pokaz puts the steps below
// together.
class TOknoWyboru : public TInterfacedObject, public virtual IFRQ_OknoWyboru
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_OknoWyboru)

public:
    TOknoWyboru() = default;
    ~TOknoWyboru() override;

    void SetWynik(int wynik) override { m_wynik = wynik; }
    // Passes the client's filter values to the window's filters.
    void SetKlientWyboru(const IntfPtr<IFRQ_KlientWyboru> &klient) override;
    // Closes the window with the stored result.
    void Zamknij() override;

    QWidget *Okno();
    IntfPtr<IFRQ_KlientWyboru> KlientWyboru() const { return m_klient; }
    int Wynik() const { return m_wynik; }

protected:
    // Creates the window.
    virtual QWidget *UtworzOkno() = 0;

    // Adds copies of the client's filters, from the last to the first, to
    // the window's filters, each in the group.
    void FiltryDodaj(int grupa);
    // Every date filter of the window takes the date.
    void FiltryDatyUstaw(TDateTime data);
    // Shows the window modally at 80 % of the main window's size with the
    // default cursor; whether it ended with OK.
    bool PokazModalnie();

private:
    IntfPtr<IFRQ_FiltrManager> FiltrManager();

    QPointer<QWidget> m_okno;
    IntfPtr<IFRQ_KlientWyboru> m_klient;
    int m_wynik = 0;
};
