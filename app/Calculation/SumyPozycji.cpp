/*
 * Keeps per-field sums over the records of a RecordStore up to date by listening to the store.
 * Each live record's share (TUdzial) is cached by record id and added with sign +1 to the sums of
 * its group, which is the pair of kind of carriage and the counted-by-wagons flag. A changed or
 * removed record first has its old share added with sign -1. Inserted and modified ids are only
 * noted, and Zmienione folds them in before every read; deletions are applied at once. A reset or
 * a new euro rate rebuilds everything through Przelicz.
 */
#include "Calculation/SumyPozycji.h"

#include "Db/DataSet.h"
#include "Db/DbTexts.h"
#include "Rtl/Exceptions.h"

namespace {

Currency WartoscSumy(const Variant &AWartosc)
{
    // A null value adds nothing instead of failing the conversion.
    return AWartosc.IsNull() ? Currency() : AWartosc.ToCurrency();
}

// An amount in the currency AWaluta: a euro amount times the euro rate, a
// zloty amount divided by it; without a rate an amount of the other
// currency cannot be converted and counts as nothing.
Currency WalutaPrzelicz(Currency AWartosc, int AZWaluty, Waluty::TWaluta AWaluta, Currency AKurs)
{
    if (AZWaluty == AWaluta)
        return AWartosc;
    // Euro to the other currency is multiplied: 100.00 at a rate of 4.30 gives 430.00.
    if (AZWaluty == wlEUR)
        return AWartosc * AKurs;
    // Otherwise the amount is divided: 430.00 at 4.30 gives 100.00. A zero rate gives zero rather
    // than dividing by zero.
    return AKurs.IsZero() ? Currency() : AWartosc / AKurs;
}

} // namespace

const QString TSumyPozycji::SumaOsi = QStringLiteral("SumaOsi");

TSumyPozycji::TSumyPozycji(const DataSet &APozycje, const QStringList &APola) : m_store(APozycje.Store())
{
    m_kolumnaWaluty = Kolumna(QStringLiteral("Waluta"));
    m_kolumnaRodzaju = Kolumna(QStringLiteral("RodzajPrzewozu"));
    m_kolumnaWagonami = Kolumna(QStringLiteral("PrzesylkaCalopocWagonami"));
    for (const QString &pole : APola) {
        TKolumna kolumna;
        // The pseudo-field matches in any letter case and reads Osie times Ilosc; it is never an
        // amount.
        if (pole.compare(SumaOsi, Qt::CaseInsensitive) == 0) {
            kolumna.Kolumna = Kolumna(QStringLiteral("Osie"));
            kolumna.Mnoznik = Kolumna(QStringLiteral("Ilosc"));
        } else {
            kolumna.Kolumna = Kolumna(pole);
            // Only currency columns are amounts, and only they get converted sums.
            kolumna.Kwota = m_store->Columns()[size_t(kolumna.Kolumna)].DataType == ftCurrency;
        }
        // Keyed by the name as given, so Suma and Sumuje must match it exactly.
        m_kolumnaPola.insert(pole, int(m_kolumny.size()));
        m_kolumny.push_back(kolumna);
    }
    m_store->AddListener(this);
    // Registered before the first full sum, so no change made after it is missed.
    Przelicz();
}

TSumyPozycji::~TSumyPozycji()
{
    // Unregistered so that the store never calls back into a destroyed object.
    m_store->RemoveListener(this);
}

int TSumyPozycji::Kolumna(const QString &APole) const
{
    const int kolumna = m_store->ColumnIndex(APole);
    if (kolumna < 0)
        throw DatabaseError(DbTexts::SFieldNotFound.arg(APole));
    return kolumna;
}

TSumyPozycji::TUdzial TSumyPozycji::Udzial(const StoredRecord &ARekord) const
{
    TUdzial udzial;
    udzial.Wartosci.reserve(m_kolumny.size());
    for (const TKolumna &kolumna : m_kolumny) {
        Currency wartosc = WartoscSumy(ARekord.Values[size_t(kolumna.Kolumna)]);
        if (kolumna.Mnoznik >= 0)
            wartosc = Currency::FromInt64(wartosc.Trunc() * WartoscSumy(ARekord.Values[size_t(kolumna.Mnoznik)]).Trunc());
        udzial.Wartosci.push_back(wartosc);
    }
    // A position not charged yet has no currency: it counts in zloty.
    udzial.Waluta = int(WartoscSumy(ARekord.Values[size_t(m_kolumnaWaluty)]).Trunc());
    udzial.Rodzaj = int(WartoscSumy(ARekord.Values[size_t(m_kolumnaRodzaju)]).Trunc());
    // A null or zero flag counts as not counted by wagons.
    udzial.Wagonami = WartoscSumy(ARekord.Values[size_t(m_kolumnaWagonami)]) > Currency();
    return udzial;
}

void TSumyPozycji::Dodaj(const TUdzial &AUdzial, int AZnak) const
{
    // operator[] makes an empty group on first use, and its vectors are sized here once.
    TSumy &sumy = m_grupy[{AUdzial.Rodzaj, AUdzial.Wagonami}];
    if (sumy.Zwykle.empty()) {
        sumy.Zwykle.resize(m_kolumny.size());
        sumy.Zlote.resize(m_kolumny.size());
        sumy.Euro.resize(m_kolumny.size());
    }
    // Removing subtracts the share converted at the current rate, which matches what was added
    // only while the rate is unchanged; that is why SetKursEuro rebuilds instead of adjusting.
    const auto zeZnakiem = [AZnak](Currency AWartosc) { return AZnak > 0 ? AWartosc : -AWartosc; };
    for (size_t i = 0; i < m_kolumny.size(); ++i) {
        const Currency wartosc = AUdzial.Wartosci[i];
        sumy.Zwykle[i] += zeZnakiem(wartosc);
        if (m_kolumny[i].Kwota) {
            sumy.Zlote[i] += zeZnakiem(WalutaPrzelicz(wartosc, AUdzial.Waluta, wlPLN, m_kursEuro));
            sumy.Euro[i] += zeZnakiem(WalutaPrzelicz(wartosc, AUdzial.Waluta, wlEUR, m_kursEuro));
        }
    }
    sumy.Ilosc += AZnak;
    // A currency's count may drop to zero, but its key stays.
    m_walut[AUdzial.Waluta] += AZnak;
}

void TSumyPozycji::StoreChanged(Change AChange, const StoredRecord *ARekord)
{
    switch (AChange) {
    case Change::Reset:
        Przelicz();
        break;
    case Change::Deleted:
        // The record is freed right after.
        m_zmienione.erase(ARekord->Id);
        Uaktualnij(ARekord->Id, nullptr);
        break;
    case Change::Inserted:
    case Change::Modified:
        // The ids are kept in a set, so a record changed many times is summed again only once.
        m_zmienione.insert(ARekord->Id);
        break;
    }
}

void TSumyPozycji::Uaktualnij(qint64 AId, const StoredRecord *ARekord) const
{
    // A deleted record stays in the change log until it is committed.
    const bool jest = ARekord && ARekord->Status != usDeleted;
    const auto byl = m_udzialy.find(AId);
    // No record, or a record marked deleted, removes the old share if there was one.
    if (!jest) {
        if (byl != m_udzialy.end()) {
            Dodaj(byl->second, -1);
            m_udzialy.erase(byl);
        }
        return;
    }
    TUdzial udzial = Udzial(*ARekord);
    if (byl == m_udzialy.end()) {
        Dodaj(m_udzialy.emplace(AId, std::move(udzial)).first->second, 1);
        return;
    }
    // A change to fields outside the share leaves the sums alone.
    if (byl->second == udzial)
        return;
    Dodaj(byl->second, -1);
    byl->second = std::move(udzial);
    Dodaj(byl->second, 1);
}

void TSumyPozycji::Zmienione() const
{
    // A record that is no longer found gives null and is removed.
    for (const qint64 id : m_zmienione)
        Uaktualnij(id, m_store->FindById(id));
    m_zmienione.clear();
}

void TSumyPozycji::Przelicz()
{
    // Pending ids are dropped, because every record is read anew.
    m_zmienione.clear();
    m_udzialy.clear();
    m_grupy.clear();
    m_walut.clear();
    for (const auto &rekord : m_store->Records()) {
        // Deleted records still in the change log are skipped.
        if (rekord->Status == usDeleted)
            continue;
        const TUdzial &udzial = m_udzialy.emplace(rekord->Id, Udzial(*rekord)).first->second;
        Dodaj(udzial, 1);
    }
}

void TSumyPozycji::SetKursEuro(Currency AKurs)
{
    // The same rate needs no rebuild.
    if (AKurs == m_kursEuro)
        return;
    m_kursEuro = AKurs;
    Przelicz();
}

int TSumyPozycji::Ilosc() const
{
    Zmienione();
    return int(m_udzialy.size());
}

int TSumyPozycji::IloscWWalucie(int AWaluta) const
{
    Zmienione();
    // A currency never seen counts as zero.
    return m_walut.value(AWaluta);
}

Currency TSumyPozycji::Suma(const QString &APole, TWaluta AWaluta) const
{
    return Suma(APole, [](int) { return true; }, false, AWaluta);
}

Currency TSumyPozycji::Suma(const QString &APole, const std::function<bool(int)> &ARodzaj, bool AWagonami,
                            TWaluta AWaluta) const
{
    const auto kolumna = m_kolumnaPola.constFind(APole);
    // An unknown field raises the same error as a failed look-up; Sumuje lets callers test first.
    if (kolumna == m_kolumnaPola.cend())
        throw DatabaseError(DbTexts::SFieldNotFound.arg(APole));
    Zmienione();
    const size_t i = size_t(*kolumna);
    Currency suma;
    for (const auto &[grupa, sumy] : m_grupy) {
        // With AWagonami, only groups counted by wagons are taken; ARodzaj filters the kinds.
        if ((AWagonami && !grupa.second) || !ARodzaj(grupa.first))
            continue;
        // Plain fields take the plain sum. Amounts take the euro sums for wlEUR and the zloty sums
        // for any other currency.
        if (!m_kolumny[i].Kwota)
            suma += sumy.Zwykle[i];
        else
            suma += AWaluta == wlEUR ? sumy.Euro[i] : sumy.Zlote[i];
    }
    return suma;
}
