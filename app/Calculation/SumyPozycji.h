#pragma once

#include "engine/uParserTaryfowy.h"

#include "Db/RecordStore.h"
#include "Rtl/Currency.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class DataSet;

// The sums over a calculation's positions, kept up to date as positions
// come, change and go (through any cursor over them), so that reading a sum
// costs the same for ten positions as for ten thousand. A position that
// changed is summed again when a sum is next read, once however often it
// changed before.
//
// A field's sum adds its stored values as currency values (a null adding
// nothing), exactly, in integer arithmetic. "SumaOsi" is the axles of a
// position times its wagons. Positions are grouped by kind of carriage and
// by whether a whole train counts them by wagons, for the sums of some
// kinds only. An amount field is summed in each currency as well: a position
// in the other currency adds its amount converted at the euro rate, each
// conversion kept to four decimals.
class TSumyPozycji : private RecordStoreListener
{
public:
    // APola: the summed fields of APozycje, an open dataset.
    TSumyPozycji(const DataSet &APozycje, const QStringList &APola);
    ~TSumyPozycji() override;
    TSumyPozycji(const TSumyPozycji &) = delete;
    TSumyPozycji &operator=(const TSumyPozycji &) = delete;

    static const QString SumaOsi;

    bool Sumuje(const QString &APole) const { return m_kolumnaPola.contains(APole); }
    // The field's sum over the positions; an amount in AWaluta. The field
    // must be summed.
    Currency Suma(const QString &APole, Waluty::TWaluta AWaluta = Waluty::wlPLN) const;
    // The same over the positions of the kinds of carriage ARodzaj accepts
    // (and, with AWagonami, only those a whole train counts by wagons).
    Currency Suma(const QString &APole, const std::function<bool(int ARodzaj)> &ARodzaj, bool AWagonami = false,
                  Waluty::TWaluta AWaluta = Waluty::wlPLN) const;
    int Ilosc() const;
    // The positions in the currency (no currency yet counting as zloty).
    int IloscWWalucie(int AWaluta) const;

    Currency KursEuro() const { return m_kursEuro; }
    // Converts the sums at the new rate.
    void SetKursEuro(Currency AKurs);

private:
    // One summed field: where its value is read, whether it is an amount.
    struct TKolumna
    {
        int Kolumna = -1;
        // The second factor of a product ("SumaOsi"), -1 for a plain value.
        int Mnoznik = -1;
        bool Kwota = false;
    };
    // What a position adds.
    struct TUdzial
    {
        std::vector<Currency> Wartosci;
        int Waluta = 0;
        int Rodzaj = 0;
        bool Wagonami = false;

        bool operator==(const TUdzial &) const = default;
    };
    // The sums of a group of positions: per field the plain sum and the sums
    // in zloty and in euro.
    struct TSumy
    {
        std::vector<Currency> Zwykle;
        std::vector<Currency> Zlote;
        std::vector<Currency> Euro;
        int Ilosc = 0;
    };
    using TGrupa = std::pair<int, bool>;

    void StoreChanged(Change AChange, const StoredRecord *ARekord) override;
    TUdzial Udzial(const StoredRecord &ARekord) const;
    void Dodaj(const TUdzial &AUdzial, int AZnak) const;
    // The position's share as it is now (none for a position gone).
    void Uaktualnij(qint64 AId, const StoredRecord *ARekord) const;
    // The positions changed since the last reading summed again.
    void Zmienione() const;
    void Przelicz();
    int Kolumna(const QString &APole) const;

    std::shared_ptr<RecordStore> m_store;
    std::vector<TKolumna> m_kolumny;
    QHash<QString, int> m_kolumnaPola;
    int m_kolumnaWaluty = -1;
    int m_kolumnaRodzaju = -1;
    int m_kolumnaWagonami = -1;
    mutable std::unordered_map<qint64, TUdzial> m_udzialy;
    mutable std::map<TGrupa, TSumy> m_grupy;
    mutable QHash<int, int> m_walut;
    mutable std::unordered_set<qint64> m_zmienione;
    Currency m_kursEuro;
};
