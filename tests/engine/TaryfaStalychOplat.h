#pragma once

#include "engine/uOblicz.h"

#include "Db/MemTable.h"

#include <memory>

// An edition of fixed rates per kilometre, for tests and benchmarks of the
// calculation without a real tariff. Kinds of carriage: 1 "A" (PLN, 5.00 per
// km), 2 "B" (EUR, 1.20 per km), 4 "D" (PLN, 0.8125 per km); 3 lies inside
// the range of ids without being a kind, and 7 is withdrawn in favour of 2.
// Its tariff step charges, as the editions' routines do:
//   OplataPodstawowa := the rate of the row's kind (0 for another kind),
//   OplataTaryfowa := rate × tariff distance (unrounded),
//   OplataNalezna := the base formula applied to it,
//   PrzewozneTaryfowe := OplataNalezna × IlWagon,
// leaves the hint remark "FRQ_STAWKA_STALA" and ends with the corrections
// after the tariff step. It reads no files and no settings.
class TTaryfaStalychOplat : public TCalcul
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "STALE_2020_01")
    Q_CLASSINFO("TaryfaNazwa", "Taryfa stałych opłat")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2020-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2020-12-31")

public:
    Q_INVOKABLE explicit TTaryfaStalychOplat(QObject *owner = nullptr) : TCalcul(owner) {}

    static std::unique_ptr<TTaryfaStalychOplat> Nowa();
    // The rate per km of a kind; 0 for another kind.
    static Currency StawkaZaKm(int ARodzaj);
    // How many times the tariff step ran.
    int UruchomieniaTaryfy() const { return m_uruchomieniaTaryfy; }

    void ObliczeniaTaryfowe() override;
    QString PrzesylkaCalopocZnizka(int, int) override { return QString(); }
    QString WagonyRodzajeZnizka(int, TWagonyRodzaje) override { return QString(); }

protected:
    void Utworz() override;
    const QMetaObject *StawkiKlasa() const override { return &TStawki::staticMetaObject; }

private:
    int m_uruchomieniaTaryfy = 0;
};

// AIlosc posted positions with the fields the calculation reads and writes,
// of the kinds 1, 2 and 4 in turn, over 100 to 199 km; "Slad" is free text
// for the executors of tests.
std::unique_ptr<MemTable> PozycjeStalychOplat(int AIlosc);
