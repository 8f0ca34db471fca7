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

QString Tekst(DataSet *ADane, const char *APole)
{
    return ADane->FieldByName(QLatin1String(APole))->AsString();
}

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
    DataSet *pozycje = m_dane->Pozycje();
    TKandydat kandydat;
    kandydat.IdPozycji = pozycje->FieldByName(QStringLiteral("up_id"))->AsInteger();
    kandydat.Oplata = m_dane->Oplata();
    kandydat.Stawka = pozycje->FieldByName(QStringLiteral("up_stawka"))->AsCurrency();
    kandydat.Umowa = Tekst(m_dane->Umowy(), "u_nazwa");
    kandydat.Pozycja = Tekst(pozycje, "up_symbol");
    kandydat.Waluta = Tekst(pozycje, "up_stawka_wlt_symbol");
    kandydat.ZnizkaTaryfowa = Tekst(pozycje, "up_znizka_taryfowa");
    kandydat.ObowiazujeOd = pozycje->FieldByName(QStringLiteral("up_obowiazuje_od"))->AsDateTime();
    Kandydaci.append(kandydat);
}

bool TUmowyObliczeniaWyborTestowy::Wybierz()
{
    if (PodczasWyboru)
        PodczasWyboru();
    return !Kandydaci.isEmpty();
}

#include "UmowyWyborTestowy.moc"
