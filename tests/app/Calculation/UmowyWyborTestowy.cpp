#include "UmowyWyborTestowy.h"

#include "Db/DataSet.h"
#include "Db/Field.h"

namespace {

class TUmowaWybranaTestowa : public TInterfacedObject, public IFRQ_UmowyObliczeniaWybrana
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_UmowyObliczeniaWybrana)

public:
    explicit TUmowaWybranaTestowa(const TKandydat &AKandydat) : m_kandydat(AKandydat) {}

    int IdPozycji() override { return m_kandydat.IdPozycji; }
    TDate ObowiazujeOd() override { return m_kandydat.ObowiazujeOd; }
    Currency Oplata() override { return m_kandydat.Oplata; }
    Currency Stawka() override { return m_kandydat.Stawka; }
    QString Umowa() override { return m_kandydat.Umowa; }
    QString Pozycja() override { return m_kandydat.Pozycja; }
    QString Waluta() override { return m_kandydat.Waluta; }
    QString ZnizkaTaryfowa() override { return m_kandydat.ZnizkaTaryfowa; }

private:
    TKandydat m_kandydat;
};


// The contract position's fields in the order the chooser prepares them.
enum TPolePozycji { ppId, ppStawka, ppSymbol, ppWaluta, ppZnizka, ppObowiazujeOd };

} // namespace

IntfPtr<IFRQ_UmowyObliczeniaWybrana> TUmowyObliczeniaWyborTestowy::Wybrana()
{
    if (WybierzTaryfe || Kandydaci.isEmpty())
        return nullptr;
    return IntfPtr<IFRQ_UmowyObliczeniaWybrana>(new TUmowaWybranaTestowa(Kandydaci.first()));
}

void TUmowyObliczeniaWyborTestowy::Inicjalizuj(const IntfPtr<IFRQ_UmowyObliczeniaDane> &ADane)
{
    m_dane = ADane;
    Kandydaci.clear();
}

void TUmowyObliczeniaWyborTestowy::PozycjaZnaleziona()
{
    const DataSet &pozycje = *m_dane->Pozycje();
    const auto pole = [this, &pozycje](int AIndeks) { return m_polaPozycji.At(pozycje, AIndeks); };
    TKandydat kandydat;
    kandydat.IdPozycji = pole(ppId)->AsInteger();
    kandydat.Oplata = m_dane->Oplata();
    kandydat.Stawka = pole(ppStawka)->AsCurrency();
    kandydat.Umowa = m_polaUmowy.At(*m_dane->Umowy(), 0)->AsString();
    kandydat.Pozycja = pole(ppSymbol)->AsString();
    kandydat.Waluta = pole(ppWaluta)->AsString();
    kandydat.ZnizkaTaryfowa = pole(ppZnizka)->AsString();
    kandydat.ObowiazujeOd = pole(ppObowiazujeOd)->AsDateTime();
    Kandydaci.append(kandydat);
}

bool TUmowyObliczeniaWyborTestowy::Wybierz()
{
    if (PodczasWyboru)
        PodczasWyboru();
    return !Kandydaci.isEmpty();
}

#include "UmowyWyborTestowy.moc"
