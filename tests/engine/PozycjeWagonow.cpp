/*
 * Builds a one-record positions table from two name lists, typed fields and sized string fields,
 * and copies that record's inputs into an edition before a calculation. PozycjeWagonow defines the
 * fields, appends a record left in edit, zeroes every typed field and empties every string field,
 * then sets a few defaults. PozycjaDoTaryfy reads fields back by name through Pole, so both
 * functions depend on the names in these lists matching.
 */
#include "PozycjeWagonow.h"

#include "engine/uOblicz.h"

#include "Db/Field.h"

#include <utility>

namespace {

const std::pair<const char *, TFieldType> Pola[] = {
    {"Id", ftInteger},
    {"Data", ftDate},
    {"RodzajPrzewozu", ftInteger},
    {"Ilosc", ftInteger},
    {"Masa", ftFloat},
    {"RazemMasa", ftFloat},
    {"MasaTaryfowa", ftFloat},
    {"Osie", ftInteger},
    {"Dlugosc", ftFloat},
    {"BruttoUTI", ftFloat},
    {"IloscUTI", ftInteger},
    {"UTIDostepna", ftSmallint},
    {"PrzesylkaCalopoc", ftSmallint},
    {"PrzesylkaCalopocDostepna", ftSmallint},
    {"PrzesylkaCalopocWagonami", ftSmallint},
    {"PrzesylkaCalopocWagonamiDostepna", ftSmallint},
    {"OplataTaryfowa", ftCurrency},
    {"OplataNalezna", ftCurrency},
    {"PrzewozneTaryfowe", ftCurrency},
    {"DrogaUstalona", ftSmallint},
    {"DrogaKm", ftInteger},
    {"DrogaKmTaryfowa", ftInteger},
    {"StacjaNadaniaId", ftInteger},
    {"StacjaPrzeznaczId", ftInteger},
    {"StacjaNadaniaTyp", ftSmallint},
    {"StacjaPrzeznaczTyp", ftSmallint},
    {"TowarRIDTWR", ftSmallint},
};

const std::pair<const char *, int> PolaTekstowe[] = {
    {"RodzajPrzewozuSymbol", 5}, {"KodUTI", 20},           {"ZnizkaPodstawowa", 500},    {"ZnizkaSprzedaz", 500},
    {"ZnizkaAkwizycyjna", 500},  {"OplatyDodatkowe", 500}, {"OplataRodzaj", 1},          {"ZnizkaCalopoc", 50},
    {"Wagony", 40},              {"WagonyRodzajeZnizka", 20}, {"UmowaZnizka", 100},      {"UmowaZnizkaTmp", 100},
    {"StacjaNadaniaNr", 6},      {"StacjaPrzeznaczNr", 6},    {"TowarNr", 10},           {"TowarRIDKlasa", 4},
    {"TowarRIDZnizka", 50},      {"OplataWagonStacjaWylad", 20},
};

// Turns the tables' char names into the QLatin1String that FieldByName takes.
Field *Pole(DataSet *APozycje, const char *ANazwa)
{
    return APozycje->FieldByName(QLatin1String(ANazwa));
}

} // namespace

std::unique_ptr<MemTable> PozycjeWagonow()
{
    auto pozycje = std::make_unique<MemTable>();
    FieldDefs &pola = pozycje->GetFieldDefs();
    for (const auto &[nazwa, typ] : Pola)
        pola.Add(QLatin1String(nazwa), typ);
    for (const auto &[nazwa, rozmiar] : PolaTekstowe)
        pola.Add(QLatin1String(nazwa), ftString, rozmiar);
    pozycje->CreateDataSet();
    pozycje->Append();
    for (const auto &[nazwa, typ] : Pola)
        Pole(pozycje.get(), nazwa)->SetAsInteger(0);
    for (const auto &[nazwa, rozmiar] : PolaTekstowe)
        Pole(pozycje.get(), nazwa)->SetAsString(QString());
    Pole(pozycje.get(), "Data")->Clear();
    // One wagon of four axles is the default position that PozycjaDoTaryfy hands on unless a test
    // changes it.
    Pole(pozycje.get(), "Ilosc")->SetAsInteger(1);
    Pole(pozycje.get(), "Osie")->SetAsInteger(4);
    Pole(pozycje.get(), "Wagony")->SetAsString(QStringLiteral("FRQ_WR_PRZEWOZNIKA"));
    return pozycje;
}

void PozycjaDoTaryfy(TCalcul &ATaryfa, DataSet *APozycje)
{
    ATaryfa.SetDane(APozycje);
    ATaryfa.SetIloscOsi(Pole(APozycje, "Osie")->AsInteger());
    ATaryfa.SetIlWagon(Pole(APozycje, "Ilosc")->AsInteger());
    // Any value above zero counts as a whole train, and zero or below as not.
    ATaryfa.SetPrzesylkaCalopoc(Pole(APozycje, "PrzesylkaCalopoc")->AsInteger() > 0);
    // A table of one position: the masses of the kind's positions are its own.
    ATaryfa.SetMasaRazem(Currency::FromDouble(Pole(APozycje, "RazemMasa")->AsFloat()));
    ATaryfa.SetPrzesylkaCalopocLiczWagon(Pole(APozycje, "PrzesylkaCalopocWagonami")->AsInteger() > 0);
    ATaryfa.SetUTIIlosc(Pole(APozycje, "IloscUTI")->AsInteger());
    ATaryfa.SetUTIBrutto(Currency::FromDouble(Pole(APozycje, "BruttoUTI")->AsFloat()));
    int kod = 0;
    // The unit code is the 1-based place of KodUTI among the edition's codes: a code at index 2
    // gives 3. When the code is missing the result is 1 if the edition requires a code and 0 if
    // not; when the edition takes no units it stays 0.
    if (ATaryfa.PrzesylkaUTIDostepna(-1)) {
        const int miejsce = ATaryfa.KodyUTI()->IndexOf(Pole(APozycje, "KodUTI")->AsString());
        kod = miejsce >= 0 ? miejsce + 1 : (ATaryfa.PrzesylkaUTIKodWymagany(-1) ? 1 : 0);
    }
    ATaryfa.SetUTIKod(kod);
    ATaryfa.SetWagonDlugosc(Pole(APozycje, "Dlugosc")->AsFloat());
    // The four formula fields are passed through as text, empty by default, so a fresh position
    // carries no discounts or extra charges.
    ATaryfa.SetFormulaZnizkaPodstaw(Pole(APozycje, "ZnizkaPodstawowa")->AsString());
    ATaryfa.SetFormulaZnizkaAkwizyc(Pole(APozycje, "ZnizkaAkwizycyjna")->AsString());
    ATaryfa.SetFormulaZnizkaSprzedaz(Pole(APozycje, "ZnizkaSprzedaz")->AsString());
    ATaryfa.SetFormulaOplatyDodat(Pole(APozycje, "OplatyDodatkowe")->AsString());
}
