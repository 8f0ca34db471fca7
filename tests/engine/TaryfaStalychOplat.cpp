/*
 * Implements the fixed-rate edition from one table of three kinds. Utworz lists those kinds and
 * StawkaZaKm looks up their rates. ObliczeniaTaryfowe turns the rate into the position's charges
 * and then hands over to the base tariff step. PozycjeStalychOplat fills an in-memory table with
 * positions that cycle through the same kinds.
 */
#include "TaryfaStalychOplat.h"

#include "Db/Field.h"

namespace {

struct TRodzajStaly
{
    int Id;
    const char *Symbol;
    TWaluta Waluta;
    qint64 StawkaZaKm; // in 1/10000
};

const TRodzajStaly RodzajeStale[] = {
    {1, "A", wlPLN, 50000},
    {2, "B", wlEUR, 12000},
    {4, "D", wlPLN, 8125},
};

} // namespace

// Linear search over the table; ids 3 and 7 are not in it, so they yield a zero rate.
Currency TTaryfaStalychOplat::StawkaZaKm(int ARodzaj)
{
    for (const TRodzajStaly &rodzaj : RodzajeStale) {
        if (rodzaj.Id == ARodzaj)
            return Currency::FromRaw(rodzaj.StawkaZaKm);
    }
    return Currency();
}

std::unique_ptr<TTaryfaStalychOplat> TTaryfaStalychOplat::Nowa()
{
    std::unique_ptr<TCalcul> taryfa = TCalcul::Create(&staticMetaObject);
    // Ownership moves from the base pointer to the derived one through release, so the object is
    // never owned twice.
    return std::unique_ptr<TTaryfaStalychOplat>(static_cast<TTaryfaStalychOplat *>(taryfa.release()));
}

void TTaryfaStalychOplat::Utworz()
{
    // The base setup runs first, and the fixed kinds are appended after it.
    TCalcul::Utworz();
    for (const TRodzajStaly &stala : RodzajeStale) {
        TPrzewozyRodzajItem *rodzaj = PrzewozyRodzaje()->Add();
        rodzaj->SetId(stala.Id);
        rodzaj->SetSymbol(QString::fromLatin1(stala.Symbol));
        rodzaj->SetOpis(QStringLiteral("stała stawka za km"));
        rodzaj->SetWaluta(stala.Waluta);
        rodzaj->SetKategorie(TRodzajePrzewozuSet(rpStawkiZaKm) | rpKraj);
    }
    // Kind 7 is listed only as withdrawn, with 2 as its replacement, and has no row of its own.
    TPrzewozRodzajWylaczony *wylaczony = PrzewozyRodzajeWylaczone()->Add();
    wylaczony->SetIdWylaczony(7);
    wylaczony->SetIdZastepczy(2);
    wylaczony->SetOpis(QStringLiteral("wycofany"));
}

void TTaryfaStalychOplat::ObliczeniaTaryfowe()
{
    ++m_uruchomieniaTaryfy;
    SetOplataPodstawowa(StawkaZaKm(RodzajPrzewozu()));
    WynikiZmien().WspKorygujacy = Currency(1);
    // For example, kind 1 over 150 tariff km gives 5.00 × 150 = 750.00.
    SetOplataTaryfowa(OplataPodstawowa() * Currency(DrogaKmTaryfowa()));
    SetOplataNalezna(ObliczFormulaPodstaw(OplataTaryfowa()));
    // With 2 wagons, an OplataNalezna of 750.00 becomes 1500.00.
    SetPrzewozneTaryfowe(OplataNalezna() * Currency(IlWagon()));
    BledyDodaj(utPodpowiedz, QStringLiteral("Stała stawka za km: %1").arg(OplataPodstawowa().ToString()),
               QStringLiteral("FRQ_STAWKA_STALA"), false);
    // The base step runs after the amounts are set, so it works on them.
    TCalcul::ObliczeniaTaryfowe();
}

std::unique_ptr<MemTable> PozycjeStalychOplat(int AIlosc)
{
    auto pozycje = std::make_unique<MemTable>();
    FieldDefs &pola = pozycje->GetFieldDefs();
    pola.Add(QStringLiteral("RodzajPrzewozu"), ftInteger);
    pola.Add(QStringLiteral("DrogaKm"), ftInteger);
    pola.Add(QStringLiteral("DrogaKmTaryfowa"), ftInteger);
    pola.Add(QStringLiteral("OplataTaryfowa"), ftCurrency);
    pola.Add(QStringLiteral("OplataNalezna"), ftCurrency);
    pola.Add(QStringLiteral("PrzewozneTaryfowe"), ftCurrency);
    pola.Add(QStringLiteral("OplataRodzaj"), ftString, 1);
    pola.Add(QStringLiteral("UmowaZnizka"), ftString, 100);
    pola.Add(QStringLiteral("UmowaZnizkaTmp"), ftString, 100);
    pola.Add(QStringLiteral("ZnizkaPodstawowa"), ftString, 100);
    pola.Add(QStringLiteral("RazemMasa"), ftFloat);
    pola.Add(QStringLiteral("Slad"), ftString, 200);
    // The data set is created only after every field is defined.
    pozycje->CreateDataSet();
    Field *rodzaj = pozycje->FieldByName(QStringLiteral("RodzajPrzewozu"));
    Field *drogaKm = pozycje->FieldByName(QStringLiteral("DrogaKm"));
    Field *razemMasa = pozycje->FieldByName(QStringLiteral("RazemMasa"));
    for (int i = 0; i < AIlosc; ++i) {
        pozycje->Append();
        // Index i % 3 cycles the kinds 1, 2, 4; row 4 gets kind 2.
        rodzaj->SetAsInteger(RodzajeStale[i % std::size(RodzajeStale)].Id);
        // Row 150 gets 150 km, and row 250 gets 150 km again.
        drogaKm->SetAsInteger(100 + i % 100);
        razemMasa->SetAsFloat(60);
        pozycje->Post();
    }
    // The table is returned positioned on its first row.
    pozycje->First();
    return pozycje;
}
