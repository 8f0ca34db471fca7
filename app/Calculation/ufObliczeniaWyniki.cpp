/*
 * Shows a calculation's results: a positions list above a sums list in one vertical splitter, with
 * a remarks pane below them that shows only while the calculation has remarks. WynikiOdswiez
 * drives each refresh: it shows or releases the remarks window, fills both lists from the data
 * module given by SetDMWagony, then widens the columns they share. The sums list follows the
 * positions grid: it takes the grid's column widths whenever a grid column is resized, and
 * minimising it collapses its part of the splitter. UkladZapisz keeps column widths, text wrapping
 * and splitter heights in the program's ini storage, and UkladPrzywroc reads them back.
 */
#include "ufObliczeniaWyniki.h"

#include "Calculation/ufListaUwag.h"

#include "Browse/uFrachtomatFabryka.h"
#include "ProgramSettings/uDMMain.h"
#include "Rtl/ScopeCleanup.h"
#include "Ui/Lists/PmStringGrid.h"
#include "Ui/Storage/PmFormStorage.h"

#include <QHeaderView>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString SUkladSciezka = QStringLiteral("Obliczenia\\Wyniki\\");
const QString SSumaWysokosc = QStringLiteral("FrWynikiSuma.Height");
const QString SBledyWysokosc = QStringLiteral("PWynikiBledy.Height");
// Filled with the grid's key and the column index, so column 2 of the positions grid is stored as
// "FrWynikiPozycji_SG_Col2_Width".
const QString SKolumnaSzerokosc = QStringLiteral("%1_Col%2_Width");
const QString SKolumnySiatka = QStringLiteral("FrWynikiPozycji_SG");
const QString SBledyPozycja = QStringLiteral("SWynikiBledy_RestorePos");
const QString SSiatkaPozycja = QStringLiteral("SWynikiGrid_RestorePos");
// Filled with a frame's object name, so each list keeps its own wrapping flag.
const QString SZawijajTeksty = QStringLiteral("%1_ZawijajTeksty");

} // namespace

TfObliczeniaWyniki::TfObliczeniaWyniki(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FWyniki"));
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    m_sWynikiBledy = new TPmSplitter(Qt::Vertical, this);
    m_sWynikiBledy->setObjectName(QStringLiteral("SWynikiBledy"));
    // Without remarks there is nothing to bring back.
    m_sWynikiBledy->OnRestore = [this] { return !m_listaUwag.isNull(); };
    // The positions and sums lists share this inner splitter; handle 1 lies between them.
    m_sWynikiGrid = new TPmSplitter(Qt::Vertical, m_sWynikiBledy);
    m_sWynikiGrid->setObjectName(QStringLiteral("SWynikiGrid"));
    m_frWynikiPozycji = new TFrWynikiPozycji(m_sWynikiGrid);
    m_frWynikiPozycji->setObjectName(QStringLiteral("FrWynikiPozycji"));
    m_frWynikiSuma = new TFrWynikiSuma(m_sWynikiGrid);
    m_frWynikiSuma->setObjectName(QStringLiteral("FrWynikiSuma"));
    m_pWynikiBledy = new QWidget(m_sWynikiBledy);
    m_pWynikiBledy->setObjectName(QStringLiteral("PWynikiBledy"));
    new QVBoxLayout(m_pWynikiBledy);
    m_pWynikiBledy->layout()->setContentsMargins(0, 0, 0, 0);
    // The remarks pane stays hidden until ListaUwagPokaz puts a remarks window into it.
    m_pWynikiBledy->hide();
    uklad->addWidget(m_sWynikiBledy);
    m_frWynikiSuma->SetOnMinimize([this](TFrWynikiSzablon *, bool AMinimize) { SumyMinimalizuj(AMinimize); });
    m_frWynikiPozycji->SG()->SetOnColumnSized([this](TObject *) { KolumnySzerokosciKopiuj(); });

    m_formStorage = new TPmFormStorage(this);
    m_formStorage->setObjectName(QStringLiteral("FormStorage"));
    m_formStorage->SetAppStoragePath(SUkladSciezka);
    // Without the main data module, nothing is stored or read under the path set above.
    if (DMMain)
        m_formStorage->SetAppStorage(DMMain->AppIniFileStorage());
    KoloryUstaw();
}

void TfObliczeniaWyniki::KoloryUstaw()
{
    // Without the main data module, both lists keep their default colours.
    if (!DMMain)
        return;
    using K = TFrWynikiSzablon;
    const std::pair<K::TKolor, QColor> kolory[] = {
        {K::kJednostkiFont, DMMain->ColorWynikiJednostkiFont()},
        {K::kJednostkiTlo, DMMain->ColorWynikiJednostkiTlo()},
        {K::kOpisyFont, DMMain->ColorWynikiOpisyFont()},
        {K::kOpisyTlo, DMMain->ColorWynikiOpisyTlo()},
        {K::kNaTonePozycjeFont, DMMain->ColorWynikiPozycjeNaToneFont()},
        {K::kNaTonePozycjeTlo, DMMain->ColorWynikiPozycjeNaToneTlo()},
        {K::kNaToneTytulFont, DMMain->ColorWynikiTytulNaToneFont()},
        {K::kNaToneTytulTlo, DMMain->ColorWynikiTytulNaToneTlo()},
        {K::kWartosciFont, DMMain->ColorWynikiWartosciFont()},
        {K::kWartosciTlo, DMMain->ColorWynikiWartosciTlo()},
        {K::kZnizkaAkwizycyjnaTlo, DMMain->ColorZnizkaAkwizycyjnaTlo()},
        {K::kZnizkaSprzedaznaTlo, DMMain->ColorZnizkaSprzedaznaTlo()},
        {K::kZnizkaTaryfowaTlo, DMMain->ColorZnizkaTaryfowaTlo()},
    };
    // The table of colours goes to the positions list alone; the title colour goes to both lists.
    for (const auto &[indeks, kolor] : kolory)
        m_frWynikiPozycji->SetKolor(indeks, kolor);
    for (TFrWynikiSzablon *ramka : {static_cast<TFrWynikiSzablon *>(m_frWynikiPozycji),
                                    static_cast<TFrWynikiSzablon *>(m_frWynikiSuma)})
        ramka->SetKolorTytulu(DMMain->ColorTytulyFont());
}

void TfObliczeniaWyniki::SetDMWagony(TDMWagonyDane *AValue)
{
    m_dmWagony = AValue;
    // Both lists read their results from this module, and WynikiOdswiez takes the remarks from it
    // too.
    m_frWynikiPozycji->SetDMWagony(AValue);
    m_frWynikiSuma->SetDMWagony(AValue);
}

void TfObliczeniaWyniki::WynikiOdswiez()
{
    // With no data module there are no remarks, so the remarks window is released.
    const IntfPtr<IFRQ_ListaUwag_Dane> uwagi = m_dmWagony ? m_dmWagony->ObliczeniaUwagi() : nullptr;
    if (!uwagi || uwagi->Count() == 0)
        ListaUwagZwolnij();
    else
        ListaUwagPokaz();
    m_frWynikiPozycji->WynikiWyswietl();
    // The sums are shown in the currency the positions list works out, so the positions have to be
    // shown first.
    m_frWynikiSuma->SetWalutaPodstawowa(m_frWynikiPozycji->Waluta());
    m_frWynikiSuma->KolumnyWidocznosc();
    m_frWynikiSuma->WynikiSumy();
    KolumnyDopasuj();
}

// Descriptions, amounts and units are shown whole in both lists, which share
// their column widths: a column narrower than its longest text is widened.
void TfObliczeniaWyniki::KolumnyDopasuj()
{
    for (int kolumna = 0; kolumna < m_frWynikiPozycji->SG()->ColCount(); ++kolumna) {
        // For example, if the positions list needs 80 px and the sums need 120, a 100 px column
        // grows to 120 px in both lists. Columns are only ever widened, so a user who drags a
        // column narrower than its text gets it widened again.
        const int potrzebna =
            std::max(m_frWynikiPozycji->SzerokoscTekstow(kolumna), m_frWynikiSuma->SzerokoscTekstow(kolumna));
        for (TFrWynikiSzablon *lista : {static_cast<TFrWynikiSzablon *>(m_frWynikiPozycji),
                                        static_cast<TFrWynikiSzablon *>(m_frWynikiSuma)}) {
            TPmStringGrid *sg = lista->SG();
            // Hidden columns keep their width and are left alone.
            if (sg->GetColumnVisible(kolumna) && sg->ColWidths(kolumna) < potrzebna)
                sg->SetColWidths(kolumna, potrzebna);
        }
    }
    m_frWynikiPozycji->WierszeWysokosci();
    m_frWynikiSuma->WierszeWysokosci();
}

int TfObliczeniaWyniki::SzerokoscPotrzebna() const
{
    const TPmStringGrid &sg = *m_frWynikiPozycji->SG();
    // The width of all the grid's columns, plus a frame on each side and room for a vertical
    // scroll bar.
    const int listy = sg.horizontalHeader()->length() + 2 * sg.frameWidth() + sg.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return std::max(listy, m_frWynikiPozycji->minimumSizeHint().width());
}

void TfObliczeniaWyniki::ListaUwagPokaz()
{
    if (!m_listaUwag) {
        // Updates stay off while the window is created and docked; the cleanup turns them back on
        // on every way out, including the early return.
        setUpdatesEnabled(false);
        const auto wlacz = ScopeCleanup([this] { setUpdatesEnabled(true); });
        // The window the factory makes for its id; the pane docks it.
        m_listaUwag = qobject_cast<TfListaUwag *>(OknoUtworz(OknaId::ObliczeniaListaUwag, m_pWynikiBledy));
        // If the factory does not make a remarks window, the pane stays as it was and is not
        // shown.
        if (!m_listaUwag)
            return;
        // The filter lets eventFilter release the window once the user hides it.
        m_listaUwag->installEventFilter(this);
        // Clears the window flags so the window is drawn inside the pane instead of as a window of
        // its own.
        m_listaUwag->setWindowFlags(Qt::Widget);
        m_pWynikiBledy->layout()->addWidget(m_listaUwag);
        if (auto *widok = dynamic_cast<IFRQ_ListaUwag_View *>(m_listaUwag.data()))
            widok->SetUwagi(IntfPtr<IFRQ_ListaUwag>(dynamic_cast<IFRQ_ListaUwag *>(m_dmWagony->ObliczeniaUwagi().get())));
        m_listaUwag->Odswiez();
        m_listaUwag->show();
    }
    if (m_pWynikiBledy->isHidden()) {
        // The height is read before showing, because showing the pane can change the splitter's
        // sizes.
        const int wysokosc = m_sWynikiBledy->RestorePos();
        m_pWynikiBledy->show();
        if (wysokosc > 0)
            m_sWynikiBledy->SetSecondSize(wysokosc);
    }
    m_sWynikiBledy->Restore();
}

void TfObliczeniaWyniki::ListaUwagZwolnij()
{
    // The height is only remembered while the pane is visible, so a second release does not
    // overwrite it with a hidden pane's size.
    if (!m_pWynikiBledy->isHidden())
        m_sWynikiBledy->RememberRestorePos();
    m_pWynikiBledy->hide();
    // Released later: the window may be telling of its own hiding.
    if (TfListaUwag *lista = m_listaUwag.data()) {
        lista->removeEventFilter(this);
        // Cleared before deletion, so eventFilter no longer matches this window and the splitter's
        // OnRestore reports nothing to bring back.
        m_listaUwag = nullptr;
        lista->deleteLater();
    }
}

bool TfObliczeniaWyniki::eventFilter(QObject *watched, QEvent *event)
{
    // isHidden is true only when the window itself was hidden, not when it is hidden along with
    // the whole results pane, so hiding the calculation window keeps the remarks.
    if (watched == m_listaUwag && event->type() == QEvent::Hide && m_listaUwag->isHidden())
        ListaUwagZwolnij();
    return QWidget::eventFilter(watched, event);
}

void TfObliczeniaWyniki::SumyMinimalizuj(bool AMinimize)
{
    // With the sums minimised, their handle is disabled so the user cannot drag the minimised part
    // open.
    m_sWynikiGrid->handle(1)->setEnabled(!AMinimize);
    if (AMinimize)
        m_sWynikiGrid->Minimize();
    else
        m_sWynikiGrid->Restore();
}

void TfObliczeniaWyniki::KolumnySzerokosciKopiuj()
{
    TPmStringGrid *zrodlo = m_frWynikiPozycji->SG();
    // Copies every column of the positions grid into the sums grid at the same index.
    for (int kolumna = 0; kolumna < zrodlo->ColCount(); ++kolumna)
        m_frWynikiSuma->SG()->SetColWidths(kolumna, zrodlo->ColWidths(kolumna));
    m_frWynikiPozycji->KolumnyWidocznosc();
    m_frWynikiSuma->KolumnyWidocznosc();
    // Fitting runs after the copy, so a copied width narrower than either list's texts is widened
    // again.
    KolumnyDopasuj();
}

void TfObliczeniaWyniki::UkladPrzywroc()
{
    TPmStringGrid *siatka = m_frWynikiPozycji->SG();
    // A column with no stored width keeps its current one.
    for (int kolumna = siatka->ColCount() - 1; kolumna >= 0; --kolumna)
        siatka->SetColWidths(kolumna, m_formStorage->DoReadInteger(SKolumnaSzerokosc.arg(SKolumnySiatka).arg(kolumna),
                                                                    siatka->ColWidths(kolumna)));
    // The sums list takes the positions grid's widths, which were just restored.
    KolumnySzerokosciKopiuj();
    for (TFrWynikiSzablon *ramka : {static_cast<TFrWynikiSzablon *>(m_frWynikiPozycji),
                                    static_cast<TFrWynikiSzablon *>(m_frWynikiSuma)})
        ramka->SetZawijajTeksty(
            m_formStorage->DoReadBoolean(SZawijajTeksty.arg(ramka->objectName()), ramka->ZawijajTeksty()));
    m_sWynikiGrid->SetRestorePos(m_formStorage->DoReadInteger(SSiatkaPozycja, m_sWynikiGrid->RestorePos()));
    m_sWynikiBledy->SetRestorePos(m_formStorage->DoReadInteger(SBledyPozycja, m_sWynikiBledy->RestorePos()));
    // A stored height of 0 is treated as none and leaves the splitter as it is; a stored remarks
    // height replaces the restore position read from SBledyPozycja just above.
    if (const int suma = m_formStorage->DoReadInteger(SSumaWysokosc, 0); suma > 0)
        m_sWynikiGrid->SetSecondSize(suma);
    if (const int bledy = m_formStorage->DoReadInteger(SBledyWysokosc, 0); bledy > 0)
        m_sWynikiBledy->SetRestorePos(bledy);
}

void TfObliczeniaWyniki::UkladZapisz()
{
    TPmStringGrid *siatka = m_frWynikiPozycji->SG();
    for (int kolumna = siatka->ColCount() - 1; kolumna >= 0; --kolumna)
        m_formStorage->DoWriteInteger(SKolumnaSzerokosc.arg(SKolumnySiatka).arg(kolumna), siatka->ColWidths(kolumna));
    for (const TFrWynikiSzablon *ramka : {static_cast<TFrWynikiSzablon *>(m_frWynikiPozycji),
                                          static_cast<TFrWynikiSzablon *>(m_frWynikiSuma)})
        m_formStorage->DoWriteBoolean(SZawijajTeksty.arg(ramka->objectName()), ramka->ZawijajTeksty());
    // A minimised or hidden pane keeps the height it comes back to.
    m_formStorage->DoWriteInteger(SSumaWysokosc, m_sWynikiGrid->RestorePos());
    m_formStorage->DoWriteInteger(SBledyWysokosc, m_sWynikiBledy->RestorePos());
    // The same restore positions are written under a second pair of keys, and UkladPrzywroc reads
    // both pairs.
    m_formStorage->DoWriteInteger(SSiatkaPozycja, m_sWynikiGrid->RestorePos());
    m_formStorage->DoWriteInteger(SBledyPozycja, m_sWynikiBledy->RestorePos());
}
