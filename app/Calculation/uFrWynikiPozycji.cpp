/*
 * Fills the shared results grid with the current position's results. WynikiWyswietl reads the
 * position's fields from the current record of the calculation data's wagon table and the tariff's
 * amounts. It appends the rows in order through the base pane's row writers and records rows in
 * the line sets that the base colouring reads. The constructor adds a result-kind combo and a
 * "current" label to the title bar; choosing an item writes the kind into the calculation data.
 * SetKolor and SetKolorTytulu keep the combo items and the label in step with the base pane's
 * colours.
 */
#include "uFrWynikiPozycji.h"

#include "Calculation/CalculationTexts.h"

#include "Core/PmCurrUtils.h"
#include "Db/Field.h"
#include "Rtl/Exceptions.h"
#include "Rtl/FormatUtils.h"
#include "Ui/Controls/PmGraphics.h"
#include "Ui/Lists/PmStringGrid.h"

#include <QHBoxLayout>

namespace {

using CalculationTexts::FormatKwoty;
using CalculationTexts::FormatNaToneAkwizyc;
// The two texts of the "current" label; SetAktualne switches between them.
const QString SAktualne = QStringLiteral("Aktualne");
const QString SNieaktualne = QStringLiteral("Nieaktualne");
// Patterns for FormatFloat: masses and counts are shown without decimals.
const QString FormatMasy = QStringLiteral("###,###,###0");
const QString FormatIlosci = QStringLiteral("#,##0");

// The transport kinds whose results show net mass, axles and tariff mass; WierszeMasy uses it to
// choose its rows.
bool RodzajWagonowy(int ARodzaj)
{
    return (ARodzaj >= 0 && ARodzaj <= 4) || (ARodzaj >= 100 && ARodzaj <= 102);
}

// The kinds that show the UTI gross mass; a kind in neither set gets no mass rows at all.
bool RodzajUTI(int ARodzaj)
{
    return ARodzaj == 5 || ARodzaj == 6 || ARodzaj == 103;
}

} // namespace

TFrWynikiPozycji::TFrWynikiPozycji(QWidget *parent) : TFrWynikiSzablon(QStringLiteral(" WYNIKI  OBLICZEŃ"), parent)
{
    // The combo and the label are added after the title label, which the base layout stretches, so
    // they sit at the right of the bar.
    m_cbWynikiRodzaje = new QComboBox(PTytul());
    m_cbWynikiRodzaje->setObjectName(QStringLiteral("CBWynikiRodzaje"));
    m_cbWynikiRodzaje->addItems({QStringLiteral("Akwizycyjne"), QStringLiteral("Sprzedażne"), QStringLiteral("Wszystkie")});
    // Must follow addItems: RodzajeKoloryUstaw colours only the items the combo already has.
    RodzajeKoloryUstaw();
    // activated comes only from a user's choice, so the setCurrentIndex in WynikiWyswietl does not
    // write the kind back.
    connect(m_cbWynikiRodzaje, &QComboBox::activated, this,
            [this](int AIndex) { RodzajWynikowUstaw(TWynikiRodzaje(AIndex)); });
    m_pAktualne = new QLabel(PTytul());
    FontBold(m_pAktualne);
    // As wide as the longer of its texts: the pane keeps its width.
    m_pAktualne->setText(SNieaktualne);
    m_pAktualne->setMinimumWidth(m_pAktualne->sizeHint().width());
    // The label stays empty until SetAktualne writes one of its texts; the minimum width taken
    // above remains.
    m_pAktualne->clear();
    PTytul()->layout()->addWidget(m_cbWynikiRodzaje);
    PTytul()->layout()->addWidget(m_pAktualne);
    // Replaces the base pane's F9 shortcut for this pane.
    ARodzajWynikowChange()->setShortcut(Qt::Key_F12);
    // Row 0 is the header that WynikiWyswietl writes first; BeforeDrawCell centres it.
    SG()->SetFixedRows(1);
    // A starting size only: WierszNastepny grows the grid and WierszeZakoncz trims it to the rows
    // written.
    SG()->SetRowCount(27);
    SG()->SetRowHeights(0, 20);
    SG()->SetRowHeights(1, 20);
}

// The base runs first; then the label reads "Aktualne" in green or "Nieaktualne" in red.
// WierszeZakoncz calls this through the override.
void TFrWynikiPozycji::SetAktualne(bool AValue)
{
    TFrWynikiSzablon::SetAktualne(AValue);
    m_pAktualne->setText(AValue ? SAktualne : SNieaktualne);
    QPalette paleta = m_pAktualne->palette();
    paleta.setColor(QPalette::WindowText, AValue ? QColor(0, 0x80, 0) : QColor(0xFF, 0, 0));
    m_pAktualne->setPalette(paleta);
}

void TFrWynikiPozycji::SetKolor(TKolor AIndex, const QColor &AColor)
{
    TFrWynikiSzablon::SetKolor(AIndex, AColor);
    RodzajeKoloryUstaw();
}

void TFrWynikiPozycji::RodzajeKoloryUstaw()
{
    // One background per combo item, in item order: acquisition, sales, and white for "Wszystkie".
    const QColor tla[] = {Kolor(kZnizkaAkwizycyjnaTlo), Kolor(kZnizkaSprzedaznaTlo), QColor(Qt::white)};
    for (int i = 0; i < m_cbWynikiRodzaje->count(); ++i)
        m_cbWynikiRodzaje->setItemData(i, tla[i], Qt::BackgroundRole);
}

void TFrWynikiPozycji::SetKolorTytulu(const QColor &AColor)
{
    TFrWynikiSzablon::SetKolorTytulu(AColor);
    QPalette paleta = m_pAktualne->palette();
    paleta.setColor(QPalette::WindowText, AColor);
    m_pAktualne->setPalette(paleta);
}

Field *TFrWynikiPozycji::Pole(const char *ANazwa) const
{
    // Needs DMWagony set; it reads the field of the wagon table's current record.
    return DMWagony()->mtWagony()->FieldByName(QLatin1String(ANazwa));
}

Currency TFrWynikiPozycji::Kwota(const char *ANazwa) const
{
    return Pole(ANazwa)->AsCurrency();
}

void TFrWynikiPozycji::WynikiWyswietl()
{
    // The raise comes before BeginUpdate, so no update is left open.
    TCalcul *taryfa = DMWagony() ? DMWagony()->ManagerTaryf()->Taryfa() : nullptr;
    if (!taryfa)
        throw Exception(CalculationTexts::SBrakCalcul);
    SG()->BeginUpdate();
    // Runs before any amount is written, so that with a euro rate the second value pair is visible
    // and sized.
    KolumnyWidocznosc();
    WierszeCzysc();
    // Must precede every WierszKwota: the currency decides each amount's symbol and column.
    SetWaluta(taryfa->Waluta());
    WierszTekst(QStringLiteral("Opis"), QStringLiteral("Wartość"), QStringLiteral("Jedn."), QStringLiteral("Wartość"),
                QStringLiteral("Jedn."));
    WierszTekst(QStringLiteral("Lp."), QString::number(DMWagony()->DanePozycjaAktywna()), QString());
    // A position that could not be calculated has no results to show; its
    // remark says why.
    if (Pole("OplataRodzaj")->IsNull()) {
        // WierszeZakoncz marks the pane current; the SetAktualne(false) after it overrides that,
        // so the order matters. EndUpdate is also needed on this early return.
        WierszeZakoncz();
        SetAktualne(false);
        SG()->EndUpdate();
        return;
    }
    WierszTekst(QStringLiteral("Odległość taryfowa:"), FormatFloat(FormatIlosci, Pole("DrogaKmTaryfowa")->AsInteger()),
                QStringLiteral("km"));
    const int rodzaj = Pole("RodzajPrzewozu")->AsInteger();
    WierszeMasy(*taryfa, rodzaj);
    WierszeOplaty(*taryfa, rodzaj);
    if (taryfa->WynikiPokazIloscUTI())
        WierszTekst(QStringLiteral("Ilość UTI:"), FormatFloat(FormatIlosci, Pole("IloscUTI")->AsInteger()), QString());
    else
        WierszTekst(QStringLiteral("Ilość wagonów:"), FormatFloat(FormatIlosci, Pole("Ilosc")->AsInteger()), QString());
    // WierszKwota returns the row it wrote; m_linieBold keeps the rows drawn bold.
    m_linieBold.insert(WierszKwota(QStringLiteral("Przewoźne taryfowe:"), QString(), FormatKwoty,
                                   Kwota("PrzewozneTaryfowe")));
    const TWynikiRodzaje wyniki = DMWagony()->WynikiRodzaje();
    // wrWszystkie gives both blocks. For example, wrAkwizycyjne makes akwizycyjne true and
    // sprzedazne false.
    const bool akwizycyjne = wyniki != wrSprzedazne;
    const bool sprzedazne = wyniki != wrAkwizycyjne;
    if (akwizycyjne)
        WierszeZnizki(QStringLiteral("Przewoźne ze zniżką akwizycyjną:"),
                      {taryfa->AkwizycPrzewozne(), taryfa->AkwizycNaleznosc(), taryfa->AkwizycVAT(),
                       taryfa->AkwizycPrzewozneBr(), taryfa->AkwizycNaleznoscBr()},
                      m_linieZnAkwizyc);
    if (sprzedazne)
        WierszeZnizki(QStringLiteral("Przewoźne ze zniżką sprzedażną:"),
                      {taryfa->SprzedazPrzewozne(), taryfa->SprzedazNaleznosc(), taryfa->SprzedazVAT(),
                       taryfa->SprzedazPrzewozneBr(), taryfa->SprzedazNaleznoscBr()},
                      m_linieZnSprzedaz);
    // Per-tonne rows appear only when the total mass is positive.
    if (taryfa->MasaRazem() > Currency()) {
        if (akwizycyjne)
            WierszeNaTone(QStringLiteral("Wyniki na tonę ze zniżką akwizycyjną:"), FormatNaToneAkwizyc,
                          {taryfa->AkwizycNaTonePrzewozne(), taryfa->AkwizycNaToneNaleznosc(),
                           taryfa->AkwizycNaTonePrzewozneBr(), taryfa->AkwizycNaToneNaleznoscBr()},
                          m_linieZnAkwizyc);
        if (sprzedazne)
            WierszeNaTone(QStringLiteral("Wyniki na tonę ze zniżką sprzedażną:"), FormatNaToneSprzedaz(),
                          {taryfa->SprzedazNaTonePrzewozne(), taryfa->SprzedazNaToneNaleznosc(),
                           taryfa->SprzedazNaTonePrzewozneBr(), taryfa->SprzedazNaToneNaleznoscBr()},
                          m_linieZnSprzedaz);
    }
    WierszeZakoncz();
    // The menu check and the combo follow the kind held by the calculation data.
    RodzajWynikowOznacz();
    m_cbWynikiRodzaje->setCurrentIndex(int(wyniki));
    SG()->EndUpdate();
}

// After the base colours, the header row is centred and both value columns are bold on every row.
void TFrWynikiPozycji::BeforeDrawCell(int ACol, int ARow, TPmCellParams &AParams)
{
    TFrWynikiSzablon::BeforeDrawCell(ACol, ARow, AParams);
    if (ARow == 0)
        AParams.Alignment = Qt::AlignHCenter;
    if (ACol == 1 || ACol == 3)
        AParams.Font.setBold(true);
}

void TFrWynikiPozycji::WierszeMasy(const TCalcul &ATaryfa, int ARodzaj)
{
    if (RodzajWagonowy(ARodzaj)) {
        WierszTekst(QStringLiteral("Masa netto:"), FormatFloat(FormatMasy, Pole("Masa")->AsFloat()),
                    QStringLiteral("ton"));
        WierszTekst(QStringLiteral("Wagon:"), FormatFloat(FormatIlosci, Pole("Osie")->AsInteger()),
                    QStringLiteral("osiowy"));
        // The tariff mass row is left out when the tariff reports a zero mass for this kind.
        if (!ATaryfa.MasaZerowa(ARodzaj))
            WierszTekst(QStringLiteral("Masa taryfowa:"), FormatFloat(FormatMasy, Pole("MasaTaryfowa")->AsFloat()),
                        QStringLiteral("ton"));
    } else if (RodzajUTI(ARodzaj)) {
        WierszTekst(QStringLiteral("Masa UTI brutto:"), FormatFloat(FormatMasy, Pole("BruttoUTI")->AsFloat()),
                    QStringLiteral("ton"));
    }
}

void TFrWynikiPozycji::WierszeOplaty(const TCalcul &ATaryfa, int ARodzaj)
{
    // Any fee kind other than "T" gives a single bold agreed-fee row from OplataTaryfowa and no
    // "+/-" row.
    if (Pole("OplataRodzaj")->AsString() != QLatin1String("T")) {
        m_linieBold.insert(
            WierszKwota(QStringLiteral("Opłata umowna:"), QString(), FormatKwoty, Kwota("OplataTaryfowa")));
        return;
    }
    WierszKwota(QStringLiteral("Opłata podstawowa:"), QString(), FormatKwoty, ATaryfa.OplataPodstawowa());
    const Currency wspolczynnik = Kwota("WspolczynnikKorygujacy");
    const auto wierszWspolczynnika = [&] {
        WierszTekst(QStringLiteral("Współczynnik korygujący:"), FormatCurr(QStringLiteral("#0.000"), wspolczynnik),
                    QString());
    };
    // Kinds below 7 and 100 to 103 get the coefficient and a bold tariff fee. Kinds 7 to 10 get
    // the coefficient only when it is above 1; kind 8 with 1.000 gets none. Any other kind gets
    // neither row.
    if (ARodzaj < 7 || (ARodzaj >= 100 && ARodzaj <= 103)) {
        wierszWspolczynnika();
        m_linieBold.insert(
            WierszKwota(QStringLiteral("Opłata taryfowa:"), QString(), FormatKwoty, Kwota("OplataTaryfowa")));
    } else if (ARodzaj <= 10 && wspolczynnik > Currency::FromInt64(1)) {
        wierszWspolczynnika();
    }
    const int wiersz = WierszKwota(QStringLiteral("Opłata taryfowa (+/-):"), QString(), FormatKwoty,
                                   CurrRoundTo2(Kwota("OplataNalezna")));
    m_linieBold.insert(wiersz);
    // In both sets: it is bold, and RowColor gives it the tariff-discount background.
    m_linieZnTaryfowa.insert(wiersz);
}

// AKwoty comes in row order: carriage, charge, VAT, gross carriage and gross charge.
void TFrWynikiPozycji::WierszeZnizki(const QString &APrzewozneOpis, const std::array<Currency, 5> &AKwoty,
                                     QSet<int> &ALinie)
{
    // od is the index of the next row; LinieOznacz then marks od and the four rows after it with
    // the block's discount colours.
    const int od = WierszBiezacy();
    WierszKwota(APrzewozneOpis, QString(), FormatKwoty, AKwoty[0]);
    m_linieBold.insert(WierszKwota(QStringLiteral("Należność za przewóz:"), QString(), FormatKwoty, AKwoty[1]));
    WierszKwota(QStringLiteral("VAT:"), QString(), FormatKwoty, AKwoty[2]);
    WierszKwota(QStringLiteral("Przewoźne brutto:"), QString(), FormatKwoty, AKwoty[3]);
    m_linieBold.insert(
        WierszKwota(QStringLiteral("Należność za przewóz brutto:"), QString(), FormatKwoty, AKwoty[4]));
    LinieOznacz(ALinie, od);
}

void TFrWynikiPozycji::WierszeNaTone(const QString &ATytul, const QString &AFormat,
                                     const std::array<Currency, 4> &AKwoty, QSet<int> &ALinie)
{
    // The title row spans all columns. The rows from od+1 are also marked as per-tonne rows, and
    // RowColor checks the title set first, so the title keeps its own colours.
    const int od = WierszTytulNaTone(ATytul);
    const QString naTone = QStringLiteral("/t");
    WierszKwota(QStringLiteral("Przewoźne:"), naTone, AFormat, AKwoty[0]);
    WierszKwota(QStringLiteral("Należność za przewóz:"), naTone, AFormat, AKwoty[1]);
    WierszKwota(QStringLiteral("Przewoźne brutto:"), naTone, AFormat, AKwoty[2]);
    WierszKwota(QStringLiteral("Należność za przewóz brutto:"), naTone, AFormat, AKwoty[3]);
    LinieOznacz(m_linieNaTonePozycje, od + 1);
    LinieOznacz(ALinie, od);
}
