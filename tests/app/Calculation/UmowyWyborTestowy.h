#pragma once

#include "Calculation/uUmowyObliczeniaIntf.h"

#include "Db/PreparedFields.h"

#include <QList>

#include <functional>

// A contract candidate as the chooser saw it.
struct TKandydat
{
    int IdPozycji = 0;
    Currency Oplata;
    Currency Stawka;
    QString Umowa;
    QString Pozycja;
    QString Waluta;
    QString ZnizkaTaryfowa;
    TDate ObowiazujeOd;
};

// The contract chooser of the tests: keeps the candidates and chooses the
// first, or the tariff; PodczasWyboru runs while it "asks the user".
class TUmowyObliczeniaWyborTestowy : public TInterfacedObject, public IFRQ_UmowyObliczeniaWybor
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_UmowyObliczeniaWybor)

public:
    Q_INVOKABLE TUmowyObliczeniaWyborTestowy() = default;

    bool WybierzTaryfe = false;
    std::function<void()> PodczasWyboru;
    QList<TKandydat> Kandydaci;

    IntfPtr<IFRQ_UmowyObliczeniaWybrana> Wybrana() override;
    int WynikiIlosc() override { return int(Kandydaci.size()); }
    void Inicjalizuj(const IntfPtr<IFRQ_UmowyObliczeniaDane> &ADane) override;
    void PozycjaZnaleziona() override;
    bool Wybierz() override;

private:
    IntfPtr<IFRQ_UmowyObliczeniaDane> m_dane;
    // Found once, as the benchmark runs it for thousands of candidates.
    PreparedFields m_polaPozycji{{QStringLiteral("up_id"), QStringLiteral("up_stawka"), QStringLiteral("up_symbol"),
                                  QStringLiteral("up_stawka_wlt_symbol"), QStringLiteral("up_znizka_taryfowa"),
                                  QStringLiteral("up_obowiazuje_od")}};
    PreparedFields m_polaUmowy{{QStringLiteral("u_nazwa")}};
};
