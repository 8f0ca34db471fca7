/*
 * Fills the shared results grid with the sums over all of the calculation's positions. WynikiSumy
 * has the calculation data sum every position's results into one TDaneWagonu together with its
 * currency. It then writes acquisition and sales blocks through the base pane's writers, and
 * divides the sums by the total mass here for the per-tonne rows. When the positions are in mixed
 * currencies and there is no euro rate, it shows no sums, asks the owner to minimise the pane and
 * adds a critical remark.
 */
#include "uFrWynikiSuma.h"

#include "Calculation/CalculationTexts.h"

#include "engine/uDaneWagonu.h"

#include "Rtl/Exceptions.h"
#include "Ui/Lists/PmStringGrid.h"

namespace {

using CalculationTexts::FormatKwoty;
using CalculationTexts::FormatNaToneAkwizyc;

Currency Wartosc(const TDaneWagonu &ASuma, const QString &APole)
{
    return ASuma.Values(APole).AsCurrency();
}

} // namespace

// No fixed rows: row 0 is a result row and is coloured like the others.
TFrWynikiSuma::TFrWynikiSuma(QWidget *parent) : TFrWynikiSzablon(QStringLiteral(" SUMY WYNIKÓW"), parent)
{
    SG()->SetFixedRows(0);
    SG()->SetRowCount(15);
    SG()->SetRowHeights(0, 16);
}

void TFrWynikiSuma::WynikiSumy()
{
    if (!DMWagony())
        throw Exception(CalculationTexts::SBrakDMWagony);
    // The plain title is restored on every call; the ranged title below replaces it only when sums
    // are shown.
    m_lTytul->setText(QStringLiteral("SUMY WYNIKÓW:"));
    WierszeCzysc();
    // With a positive euro rate every amount can be shown in both currencies, so the pane is
    // always kept full.
    if (DMWagony()->WalutaKursEuro() > Currency()) {
        Minimalizuj(false);
    } else {
        const bool mieszane = !DMWagony()->WalutaJednolita();
        Minimalizuj(mieszane);
        if (mieszane) {
            // The remark stays with the current position until it is calculated
            // again; the results are shown again in between (after an edit,
            // another kind of results), and it is asked for once.
            if (TCalcul *taryfa = DMWagony()->ManagerTaryf()->Taryfa();
                taryfa && taryfa->Uwagi() && !taryfa->Uwagi()->FindByCode(CalculationTexts::SKursEuroKod))
                taryfa->Uwagi()->Add(utBladKrytyczny, CalculationTexts::SKursEuroKod,
                                           CalculationTexts::SKursEuroPodaj, false, -1);
            // Returns before WierszeZakoncz, so the pane is not marked current.
            SG()->SetRowCount(1);
            return;
        }
    }
    // For 12 positions the title reads "od 1 do 12".
    m_lTytul->setText(QStringLiteral("SUMY WYNIKÓW dla pozycji od %1 do %2").arg(1).arg(DMWagony()->DaneIlosc()));
    TDaneWagonu suma;
    // The passed-in value is wlPLN; SetWaluta takes whatever DaneWynikiSumy leaves in it.
    TWaluta waluta = wlPLN;
    DMWagony()->DaneWynikiSumy(suma, waluta);
    SetWaluta(waluta);
    SG()->BeginUpdate();
    m_linieBold.insert(WierszKwota(QStringLiteral("Przewoźne taryfowe:"), QString(), FormatKwoty,
                                   Wartosc(suma, QStringLiteral("PrzewozneTaryfowe"))));
    const TWynikiRodzaje wyniki = DMWagony()->WynikiRodzaje();
    // Four fields per kind, in row order: carriage, charge, VAT and gross charge.
    const QStringList akwizycyjne = {QStringLiteral("PrzewozneAkwizycyjne"), QStringLiteral("NaleznoscAkwizycyjna"),
                                     QStringLiteral("VATAkwizycyjny"), QStringLiteral("NaleznoscAkwizycyjnaBr")};
    const QStringList sprzedazne = {QStringLiteral("PrzewozneSprzedazne"), QStringLiteral("NaleznoscSprzedazna"),
                                    QStringLiteral("VATSprzedazny"), QStringLiteral("NaleznoscSprzedaznaBr")};
    if (wyniki != wrSprzedazne)
        WierszeZnizki(suma, QStringLiteral("Przewoźne ze zniżką akwizycyjną:"), akwizycyjne, m_linieZnAkwizyc);
    if (wyniki != wrAkwizycyjne)
        WierszeZnizki(suma, QStringLiteral("Przewoźne ze zniżką sprzedażną:"), sprzedazne, m_linieZnSprzedaz);
    // Guards the division by RazemMasa in WierszeNaTone.
    if (suma.Values(QStringLiteral("RazemMasa")).AsCurrency() > Currency()) {
        if (wyniki != wrSprzedazne)
            WierszeNaTone(suma, QStringLiteral("Wyniki na tonę ze zniżką akwizycyjną:"), FormatNaToneAkwizyc,
                          akwizycyjne, m_linieZnAkwizyc);
        if (wyniki != wrAkwizycyjne)
            WierszeNaTone(suma, QStringLiteral("Wyniki na tonę ze zniżką sprzedażną:"), FormatNaToneSprzedaz(),
                          sprzedazne, m_linieZnSprzedaz);
    }
    WierszeZakoncz();
    SG()->EndUpdate();
}

void TFrWynikiSuma::WierszeZnizki(const TDaneWagonu &ASuma, const QString &APrzewozneOpis, const QStringList &APola,
                                  QSet<int> &ALinie)
{
    const int od = WierszBiezacy();
    WierszKwota(APrzewozneOpis, QString(), FormatKwoty, Wartosc(ASuma, APola[0]));
    m_linieBold.insert(
        WierszKwota(QStringLiteral("Należność za przewóz:"), QString(), FormatKwoty, Wartosc(ASuma, APola[1])));
    WierszKwota(QStringLiteral("VAT:"), QString(), FormatKwoty, Wartosc(ASuma, APola[2]));
    m_linieBold.insert(WierszKwota(QStringLiteral("Należność za przewóz brutto:"), QString(), FormatKwoty,
                                   Wartosc(ASuma, APola[3])));
    LinieOznacz(ALinie, od);
}

// Each per-tonne row divides a sum by the total mass; for example, carriage 1500.00 over 30 tonnes
// shows 50.00 per tonne. The VAT field APola[2] gets no per-tonne row.
void TFrWynikiSuma::WierszeNaTone(const TDaneWagonu &ASuma, const QString &ATytul, const QString &AFormat,
                                  const QStringList &APola, QSet<int> &ALinie)
{
    const Currency masa = Wartosc(ASuma, QStringLiteral("RazemMasa"));
    const QString naTone = QStringLiteral("/t");
    const int od = WierszTytulNaTone(ATytul);
    WierszKwota(QStringLiteral("Przewoźne:"), naTone, AFormat, Wartosc(ASuma, APola[0]) / masa);
    WierszKwota(QStringLiteral("Należność za przewóz:"), naTone, AFormat, Wartosc(ASuma, APola[1]) / masa);
    WierszKwota(QStringLiteral("Należność za przewóz brutto:"), naTone, AFormat, Wartosc(ASuma, APola[3]) / masa);
    LinieOznacz(m_linieNaTonePozycje, od + 1);
    LinieOznacz(ALinie, od);
}
