/*
 * Base of both result panes: a bold title bar over a five-column string grid whose rows are
 * appended in order. A subclass clears the grid with WierszeCzysc and sets the currency. It then
 * appends rows through WierszKwota, WierszTekst and WierszTytulNaTone, records them in the line
 * sets, and ends with WierszeZakoncz. BeforeDrawCell and RowColor paint each cell from those sets
 * and the colour table. With a positive euro rate, each amount is written in both currencies into
 * the two value and unit pairs; without one the second pair is hidden. The result-kind actions
 * write the chosen kind into the calculation data.
 */
#include "uFrWynikiSzablon.h"

#include "Calculation/CalculationTexts.h"

#include "Core/PmCurrUtils.h"
#include "Core/PmExcept.h"
#include "Ui/Controls/PmGraphics.h"
#include "Ui/Lists/PmStringGrid.h"

#include "Rtl/FormatUtils.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// Each value column is followed by its unit column: WierszKwota writes the unit at the value
// column plus 1.
enum TKolumna { kOpis, kWartosc, kJednostka, kWartosc2, kJednostka2, kKolumnIlosc };
// Pixel widths, one per column in TKolumna order.
constexpr std::array<int, kKolumnIlosc> SzerokosciKolumn = {145, 80, 43, 80, 43};
// The cell's text margins and a pixel to spare.
constexpr int MarginesTekstu = 6;

// A colour written as Delphi writes it: 0x00BBGGRR.
QColor KolorBGR(quint32 AKolor)
{
    // For example, 0x123456 gives red 0x56, green 0x34 and blue 0x12.
    return QColor(int(AKolor & 0xFF), int((AKolor >> 8) & 0xFF), int((AKolor >> 16) & 0xFF));
}

QString WalutaSymbol(TWaluta AWaluta)
{
    switch (AWaluta) {
    case wlPLN:
        return QStringLiteral("PLN");
    case wlEUR:
        return QStringLiteral("EUR");
    }
    // Any currency other than PLN and EUR raises.
    throw PmException(CalculationTexts::SWalutaNieobslugiwana.arg(int(AWaluta)));
}

} // namespace

TFrWynikiSzablon::TFrWynikiSzablon(const QString &ATytul, QWidget *parent)
    : QWidget(parent), m_sg(new TPmStringGrid(this)), m_pTytul(new QWidget(this))
{
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    auto *ukladTytulu = new QHBoxLayout(m_pTytul);
    ukladTytulu->setContentsMargins(2, 2, 2, 2);
    m_lTytul = new QLabel(ATytul, m_pTytul);
    FontBold(m_lTytul);
    ukladTytulu->addWidget(m_lTytul, 1);
    uklad->addWidget(m_pTytul);
    uklad->addWidget(m_sg, 1);

    m_sg->SetColCount(kKolumnIlosc);
    m_sg->SetDefaultRowHeight(16);
    for (int kolumna = 0; kolumna < kKolumnIlosc; ++kolumna)
        m_sg->SetColWidths(kolumna, SzerokosciKolumn[kolumna]);
    m_sg->SetEndEllipsis(true);
    // The grid's draw hook goes through the virtual BeforeDrawCell, so the subclasses' overrides
    // apply.
    m_sg->SetOnBeforeDrawCell(
        [this](TPmStringGrid *, int ACol, int ARow, TPmCellParams &AParams) { BeforeDrawCell(ACol, ARow, AParams); });
    // A resized column changes how wrapped texts break, so the row heights are recomputed.
    m_sg->SetOnColumnSized([this](TObject *) {
        WierszeWysokosci();
        KolumnyWidocznosc();
    });

    // Indexed by TKolor in SetKolor and RowColor, so the entries must follow that order.
    m_kolory = {KolorBGR(0xF2EAFF), Qt::black, KolorBGR(0xF2EAFF), Qt::black, KolorBGR(0xFFFFFF),
                Qt::black, KolorBGR(0xE6FEFF), Qt::black, KolorBGR(0xD7FFFF), KolorBGR(0xF5FFEB),
                ColorShiftByIntensity(KolorBGR(0x6A240A), 80), KolorBGR(0xFFFFFF), KolorBGR(0x6A240A)};

    m_aRodzajWynikowChange = new QAction(QStringLiteral("Zmiana rodzaju wyników obliczeń"), this);
    m_aRodzajWynikowChange->setShortcut(Qt::Key_F9);
    // Fires only while focus is inside this pane, so two panes on one form do not take each
    // other's key.
    m_aRodzajWynikowChange->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(m_aRodzajWynikowChange);
    const std::array<std::pair<QString, QString>, 3> rodzaje = {
        std::pair{QStringLiteral("Wyniki akwizycyjne"), QStringLiteral("Wyświetlenie wyników akwizycyjnych")},
        std::pair{QStringLiteral("Wyniki sprzedażne"), QStringLiteral("Wyświetlenie wyników sprzedażnych")},
        std::pair{QStringLiteral("Wyniki wszystkie"), QStringLiteral("Wyświetlenie wyników wszystkich")}};
    auto *grupa = new QActionGroup(this);
    auto *menuRodzajow = new QMenu(this);
    // Each action's tag is its TWynikiRodzaje value; RodzajWynikowOznacz finds the action by that
    // value.
    for (int tag = 0; tag < int(rodzaje.size()); ++tag) {
        QAction *akcja = new QAction(rodzaje[tag].first, grupa);
        akcja->setStatusTip(rodzaje[tag].second);
        akcja->setCheckable(true);
        connect(akcja, &QAction::triggered, this, [this, tag] { RodzajWynikowUstaw(TWynikiRodzaje(tag)); });
        menuRodzajow->addAction(akcja);
        m_aRodzajeWynikow[tag] = akcja;
    }
    m_aRodzajWynikowChange->setMenu(menuRodzajow);
    connect(m_aRodzajWynikowChange, &QAction::triggered, this, [this] {
        if (m_dmWagony)
            RodzajWynikowUstaw(TWynikiRodzaje((int(m_dmWagony->WynikiRodzaje()) + 1) % 3));
    });

    m_aZawijajTeksty = new QAction(QStringLiteral("Zawijaj teksty"), this);
    m_aZawijajTeksty->setStatusTip(QStringLiteral("Zawijanie tekstów w komórkach grida"));
    m_aZawijajTeksty->setCheckable(true);
    // SetZawijajTeksty calls setChecked with the same state, which emits no second toggle.
    connect(m_aZawijajTeksty, &QAction::toggled, this, &TFrWynikiSzablon::SetZawijajTeksty);
    // The grid's context menu lists its actions: the three kinds, a separator and text wrapping.
    m_sg->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction *akcja : m_aRodzajeWynikow)
        m_sg->addAction(akcja);
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    m_sg->addAction(separator);
    m_sg->addAction(m_aZawijajTeksty);
}

void TFrWynikiSzablon::SetKolor(TKolor AIndex, const QColor &AColor)
{
    m_kolory.at(AIndex) = AColor;
    m_sg->viewport()->update();
}

void TFrWynikiSzablon::SetWalutaPodstawowa(TWaluta AValue)
{
    // Any currency other than EUR maps to PLN, so after this call the choice is never wlObliczona.
    m_walutaPodstawowa = AValue == wlEUR ? TWalutaWyniki::wlEUR : TWalutaWyniki::wlPLN;
}

QColor TFrWynikiSzablon::KolorTytulu() const
{
    return m_lTytul->palette().color(QPalette::WindowText);
}

void TFrWynikiSzablon::SetKolorTytulu(const QColor &AColor)
{
    QPalette paleta = m_lTytul->palette();
    paleta.setColor(QPalette::WindowText, AColor);
    m_lTytul->setPalette(paleta);
}

bool TFrWynikiSzablon::ZawijajTeksty() const
{
    return m_sg->MultiLineCells();
}

void TFrWynikiSzablon::SetZawijajTeksty(bool AValue)
{
    m_aZawijajTeksty->setChecked(AValue);
    m_sg->SetMultiLineCells(AValue);
    WierszeWysokosci();
    m_sg->viewport()->update();
}

void TFrWynikiSzablon::WierszeWysokosci()
{
    // Each row gets the default height, or with wrapping on, the tallest of its cells computed
    // with 2-pixel margins.
    for (int wiersz = m_sg->RowCount() - 1; wiersz >= 0; --wiersz) {
        int wysokosc = m_sg->DefaultRowHeight();
        if (m_sg->MultiLineCells())
            for (int kolumna = 0; kolumna < kKolumnIlosc; ++kolumna)
                wysokosc = std::max(wysokosc, m_sg->ComputeRowHeight(kolumna, wiersz, 2, 2));
        m_sg->SetRowHeights(wiersz, wysokosc);
    }
}

void TFrWynikiSzablon::KolumnyWidocznosc()
{
    const bool zKursem = m_dmWagony && m_dmWagony->WalutaKursEuro() > Currency();
    for (int kolumna : {kWartosc2, kJednostka2}) {
        // A hidden second pair takes the widths of the first pair (kWartosc2 - 2 is kWartosc).
        // Without a rate the width -1 hides the pair, and the cursor is moved back off the hidden
        // columns.
        if (zKursem && !m_sg->GetColumnVisible(kolumna))
            m_sg->SetColWidths(kolumna, m_sg->ColWidths(kolumna - 2));
        else if (!zKursem)
            m_sg->SetColWidths(kolumna, -1);
    }
    if (!zKursem && m_sg->Col() > kJednostka)
        m_sg->SetCol(kJednostka);
}

int TFrWynikiSzablon::SzerokoscTekstow(int AKolumna) const
{
    QFont czcionka = m_sg->font();
    // Bold is measured because any row may be drawn bold. Title rows are skipped because they span
    // grouped cells.
    czcionka.setBold(true);
    const QFontMetrics miara(czcionka);
    int szerokosc = 0;
    for (int wiersz = 0; wiersz < m_sg->RowCount(); ++wiersz) {
        if (!m_linieNaToneTytul.contains(wiersz))
            szerokosc = std::max(szerokosc, miara.horizontalAdvance(m_sg->Cells(AKolumna, wiersz)));
    }
    return szerokosc + MarginesTekstu;
}

void TFrWynikiSzablon::LinieCzysc()
{
    for (QSet<int> *linie : {&m_linieBold, &m_linieZnAkwizyc, &m_linieZnSprzedaz, &m_linieZnTaryfowa,
                             &m_linieNaTonePozycje, &m_linieNaToneTytul})
        linie->clear();
}

void TFrWynikiSzablon::WierszeCzysc()
{
    // m_wiersz returns to 0, so the next row written goes into row 0, including a fixed header
    // row.
    m_sg->ClearData();
    m_sg->CellsGroupClear();
    LinieCzysc();
    m_wiersz = 0;
}

void TFrWynikiSzablon::WierszeZakoncz()
{
    // Trims to the rows written, but keeps at least one row below the fixed ones; with no fixed
    // rows and nothing written, one row remains.
    m_sg->SetRowCount(std::max(m_wiersz, m_sg->FixedRows() + 1));
    WierszeWysokosci();
    SetAktualne(true);
}

int TFrWynikiSzablon::WierszNastepny()
{
    // Grows the grid one row at a time when writing past its end.
    if (m_wiersz >= m_sg->RowCount())
        m_sg->SetRowCount(m_wiersz + 1);
    return m_wiersz++;
}

int TFrWynikiSzablon::KolumnaDlaWaluty(TWaluta AWaluta) const
{
    // Without a positive rate every amount goes into the first value column.
    if (!m_dmWagony || !(m_dmWagony->WalutaKursEuro() > Currency()))
        return kWartosc;
    TWaluta podstawowa = m_waluta;
    // The results' own currency is the base unless SetWalutaPodstawowa chose one. For example, EUR
    // results with PLN as the base put the EUR amount in the second pair.
    if (m_walutaPodstawowa != TWalutaWyniki::wlObliczona)
        podstawowa = m_walutaPodstawowa == TWalutaWyniki::wlEUR ? wlEUR : wlPLN;
    return AWaluta == podstawowa ? kWartosc : kWartosc2;
}

int TFrWynikiSzablon::WierszKwota(const QString &AOpis, const QString &ASufiks, const QString &AFormat, Currency AKwota)
{
    // Taken before WierszNastepny, so an unsupported currency raises before a row is used.
    const QString symbol = WalutaSymbol(m_waluta);
    const int wiersz = WierszNastepny();
    m_sg->SetCells(kOpis, wiersz, AOpis);
    const int kolumna = KolumnaDlaWaluty(m_waluta);
    m_sg->SetCells(kolumna, wiersz, FormatCurr(AFormat, AKwota));
    m_sg->SetCells(kolumna + 1, wiersz, QLatin1Char(' ') + symbol + ASufiks);
    const Currency kurs = m_dmWagony ? m_dmWagony->WalutaKursEuro() : Currency();
    if (kurs > Currency()) {
        const TWaluta inna = m_waluta == wlPLN ? wlEUR : wlPLN;
        // With a rate of 4.30, PLN 430.00 becomes 100.00 EUR, and EUR 100.00 becomes 430.00 PLN.
        const Currency przeliczona = CurrRoundTo2(m_waluta == wlPLN ? AKwota / kurs : AKwota * kurs);
        const int kolumnaInna = KolumnaDlaWaluty(inna);
        m_sg->SetCells(kolumnaInna, wiersz, FormatCurr(AFormat, przeliczona));
        m_sg->SetCells(kolumnaInna + 1, wiersz, QLatin1Char(' ') + WalutaSymbol(inna) + ASufiks);
    }
    return wiersz;
}

int TFrWynikiSzablon::WierszTekst(const QString &AOpis, const QString &AWartosc, const QString &AJednostka,
                                  const QString &AWartosc2, const QString &AJednostka2)
{
    const int wiersz = WierszNastepny();
    m_sg->SetCells(kOpis, wiersz, AOpis);
    m_sg->SetCells(kWartosc, wiersz, AWartosc);
    // An empty unit stays empty; any other gets a leading space to separate it from the value.
    m_sg->SetCells(kJednostka, wiersz, AJednostka.isEmpty() ? QString() : QLatin1Char(' ') + AJednostka);
    m_sg->SetCells(kWartosc2, wiersz, AWartosc2);
    m_sg->SetCells(kJednostka2, wiersz, AJednostka2.isEmpty() ? QString() : QLatin1Char(' ') + AJednostka2);
    return wiersz;
}

int TFrWynikiSzablon::WierszTytulNaTone(const QString &ATytul)
{
    const int wiersz = WierszNastepny();
    m_sg->SetCells(kOpis, wiersz, ATytul);
    // The group spans all five columns so the title is drawn across the row.
    m_sg->CellsGroupAdd(kOpis, wiersz, kJednostka2, wiersz);
    m_linieNaToneTytul.insert(wiersz);
    m_linieBold.insert(wiersz);
    return wiersz;
}

void TFrWynikiSzablon::LinieOznacz(QSet<int> &ALinie, int AOd)
{
    // Marks every row written since AOd was taken, up to but not including m_wiersz.
    for (int wiersz = AOd; wiersz < m_wiersz; ++wiersz)
        ALinie.insert(wiersz);
}

QString TFrWynikiSzablon::FormatNaToneSprzedaz() const
{
    TCalcul *taryfa = m_dmWagony ? m_dmWagony->ManagerTaryf()->Taryfa() : nullptr;
    // Two decimals when the tariff asks for them; the longer pattern otherwise, including when
    // there is no tariff.
    if (taryfa && taryfa->WynikiSprzedazDokl() == wsd2Miejsca)
        return QStringLiteral("###,###,##0.00");
    return QStringLiteral("###,##0.00 00");
}

void TFrWynikiSzablon::Minimalizuj(bool AMinimize)
{
    // Without a handler, the request to minimise is dropped.
    if (m_onMinimize)
        m_onMinimize(this, AMinimize);
}

std::pair<QColor, QColor> TFrWynikiSzablon::RowColor(int ACol, int ARow) const
{
    const auto para = [this](TKolor ATlo, TKolor AFont) { return std::pair{m_kolory[ATlo], m_kolory[AFont]}; };
    // The checks run in order: per-tonne title, tariff discount, sales, acquisition, then by
    // column. A row in both the sales and the acquisition set takes the sales colours.
    if (m_linieNaToneTytul.contains(ARow))
        return para(kNaToneTytulTlo, kNaToneTytulFont);
    if (m_linieZnTaryfowa.contains(ARow))
        return para(kZnizkaTaryfowaTlo, kOpisyFont);
    if (m_linieZnSprzedaz.contains(ARow))
        return para(kZnizkaSprzedaznaTlo, kOpisyFont);
    if (m_linieZnAkwizyc.contains(ARow))
        return para(kZnizkaAkwizycyjnaTlo, kOpisyFont);
    switch (ACol) {
    case kOpis:
        return para(kOpisyTlo, kOpisyFont);
    case kWartosc:
    case kWartosc2:
        return para(kWartosciTlo, kWartosciFont);
    default:
        return m_linieNaTonePozycje.contains(ARow) ? para(kNaTonePozycjeTlo, kNaTonePozycjeFont)
                                                   : para(kJednostkiTlo, kJednostkiFont);
    }
}

void TFrWynikiSzablon::BeforeDrawCell(int ACol, int ARow, TPmCellParams &AParams)
{
    // Fixed rows keep the grid's own colours; they are always bold.
    if (ARow >= m_sg->FixedRows()) {
        const auto [tlo, font] = RowColor(ACol, ARow);
        AParams.Color = tlo;
        AParams.FontColor = font;
    }
    AParams.Font.setBold(ARow < m_sg->FixedRows() || m_linieBold.contains(ARow));
    // Values are right-aligned; descriptions and units are left-aligned.
    AParams.Alignment = ACol == kWartosc || ACol == kWartosc2 ? Qt::AlignRight : Qt::AlignLeft;
}

void TFrWynikiSzablon::RodzajWynikowUstaw(TWynikiRodzaje ARodzaj)
{
    // Without calculation data the choice does nothing.
    if (m_dmWagony)
        m_dmWagony->SetWynikiRodzaje(ARodzaj);
}

void TFrWynikiSzablon::RodzajWynikowOznacz()
{
    if (m_dmWagony)
        m_aRodzajeWynikow.at(m_dmWagony->WynikiRodzaje())->setChecked(true);
}
