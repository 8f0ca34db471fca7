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

// The program's contract chooser, watched: keeps the candidates it is
// given and lets a test stand for a user who chooses the tariff;
// PodczasWyboru runs while it chooses. The last one made is at hand.
class TUmowyObliczeniaWyborTestowy : public TInterfacedObject, public IFRQ_UmowyObliczeniaWybor
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_UmowyObliczeniaWybor)

public:
    TUmowyObliczeniaWyborTestowy();
    ~TUmowyObliczeniaWyborTestowy() override;

    // Registers it in the program's container in place of the program's
    // chooser, and the program's again.
    static void Rejestruj();
    static void Wyrejestruj();
    static TUmowyObliczeniaWyborTestowy *Ostatni() { return s_ostatni; }

    bool WybierzTaryfe = false;
    std::function<void()> PodczasWyboru;
    QList<TKandydat> Kandydaci;

    IntfPtr<IFRQ_UmowyObliczeniaWybrana> Wybrana() override;
    int WynikiIlosc() override { return m_program->WynikiIlosc(); }
    void Inicjalizuj(const IntfPtr<IFRQ_UmowyObliczeniaDane> &ADane) override;
    void PozycjaZnaleziona() override;
    bool Wybierz() override;

private:
    static inline TUmowyObliczeniaWyborTestowy *s_ostatni = nullptr;

    IntfPtr<IFRQ_UmowyObliczeniaWybor> m_program;
    IntfPtr<IFRQ_UmowyObliczeniaDane> m_dane;
    PreparedFields m_polaPozycji{{QStringLiteral("up_id"), QStringLiteral("up_stawka"), QStringLiteral("up_symbol"),
                                  QStringLiteral("up_stawka_wlt_symbol"), QStringLiteral("up_znizka_taryfowa"),
                                  QStringLiteral("up_obowiazuje_od")}};
    PreparedFields m_polaUmowy{{QStringLiteral("u_nazwa")}};
};
