#pragma once

#include "Calculation/uDMWagonyDane.h"

#include "Rtl/Currency.h"

#include <QAction>
#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <array>
#include <functional>

class TDMWagonyDane;
class TPmStringGrid;
struct TPmCellParams;

// The currency whose amounts go to the first value column; wlObliczona:
// the currency of the amounts shown.
enum class TWalutaWyniki { wlPLN, wlEUR, wlObliczona };

// The common part of the two result lists: a five-column grid (description,
// value, unit, value in the other currency, its unit), the thirteen colours,
// the marked rows, the result-kind actions and the writing of amount rows
// with the conversion at the calculation's euro rate.
class TFrWynikiSzablon : public QWidget
{
    Q_OBJECT

public:
    enum TKolor {
        kJednostkiTlo, kJednostkiFont, kWartosciTlo, kWartosciFont, kOpisyTlo, kOpisyFont, kNaTonePozycjeTlo,
        kNaTonePozycjeFont, kZnizkaAkwizycyjnaTlo, kZnizkaSprzedaznaTlo, kZnizkaTaryfowaTlo, kNaToneTytulFont,
        kNaToneTytulTlo, kKolorowIlosc
    };
    using TOnMinimizeEvent = std::function<void(TFrWynikiSzablon *sender, bool AMinimize)>;

    explicit TFrWynikiSzablon(const QString &ATytul, QWidget *parent = nullptr);

    TPmStringGrid *SG() const { return m_sg; }
    QWidget *PTytul() const { return m_pTytul; }

    QColor Kolor(TKolor AIndex) const { return m_kolory.at(AIndex); }
    virtual void SetKolor(TKolor AIndex, const QColor &AColor);
    // The font colour of the title.
    QColor KolorTytulu() const;
    virtual void SetKolorTytulu(const QColor &AColor);
    // The background and the font of a cell, as it is drawn.
    QColor KomorkaTlo(int ACol, int ARow) const { return RowColor(ACol, ARow).first; }
    QColor KomorkaFont(int ACol, int ARow) const { return RowColor(ACol, ARow).second; }
    bool WierszPogrubiony(int ARow) const { return m_linieBold.contains(ARow); }

    TDMWagonyDane *DMWagony() const { return m_dmWagony; }
    virtual void SetDMWagony(TDMWagonyDane *AValue) { m_dmWagony = AValue; }
    bool Aktualne() const { return m_aktualne; }
    virtual void SetAktualne(bool AValue) { m_aktualne = AValue; }
    TWaluta Waluta() const { return m_waluta; }
    TWalutaWyniki WalutaPodstawowa() const { return m_walutaPodstawowa; }
    void SetWalutaPodstawowa(TWalutaWyniki AValue) { m_walutaPodstawowa = AValue; }
    void SetWalutaPodstawowa(TWaluta AValue);
    void SetOnMinimize(const TOnMinimizeEvent &AHandler) { m_onMinimize = AHandler; }

    bool ZawijajTeksty() const;
    void SetZawijajTeksty(bool AValue);
    // Recomputes every row's height, the last row first.
    void WierszeWysokosci();
    // Columns 3 and 4 shown only with a euro rate.
    void KolumnyWidocznosc();
    // The width a column needs for its texts to be shown whole, in the bold
    // they may be drawn in (a title across the columns needs none of it).
    int SzerokoscTekstow(int AKolumna) const;

    QAction *ARodzajWynikowChange() const { return m_aRodzajWynikowChange; }
    QAction *ARodzajWynikow(TWynikiRodzaje ARodzaj) const { return m_aRodzajeWynikow.at(ARodzaj); }

protected:
    // The marked rows.
    QSet<int> m_linieBold, m_linieZnAkwizyc, m_linieZnSprzedaz, m_linieZnTaryfowa, m_linieNaTonePozycje,
        m_linieNaToneTytul;

    void LinieCzysc();
    // Writes one row at the next free row and answers its number.
    int WierszKwota(const QString &AOpis, const QString &ASufiks, const QString &AFormat, Currency AKwota);
    int WierszTekst(const QString &AOpis, const QString &AWartosc, const QString &AJednostka,
                    const QString &AWartosc2 = QString(), const QString &AJednostka2 = QString());
    int WierszTytulNaTone(const QString &ATytul);
    // Starts the rows over (the fixed rows stay).
    void WierszeCzysc();
    void WierszeZakoncz();
    int WierszBiezacy() const { return m_wiersz; }
    void SetWaluta(TWaluta AValue) { m_waluta = AValue; }
    void Minimalizuj(bool AMinimize);
    // The rows from AOd to the last one written get the mark.
    void LinieOznacz(QSet<int> &ALinie, int AOd);
    QString FormatNaToneSprzedaz() const;

    virtual void BeforeDrawCell(int ACol, int ARow, TPmCellParams &AParams);
    // Sets the calculation data's result kind; the lists are refreshed by the
    // calculation's message.
    virtual void RodzajWynikowUstaw(TWynikiRodzaje ARodzaj);
    void RodzajWynikowOznacz();

    QLabel *m_lTytul;

private:
    std::pair<QColor, QColor> RowColor(int ACol, int ARow) const;
    int KolumnaDlaWaluty(TWaluta AWaluta) const;
    int WierszNastepny();

    TPmStringGrid *m_sg;
    QWidget *m_pTytul;
    QPointer<TDMWagonyDane> m_dmWagony;
    std::array<QColor, kKolorowIlosc> m_kolory;
    TOnMinimizeEvent m_onMinimize;
    TWaluta m_waluta = wlPLN;
    TWalutaWyniki m_walutaPodstawowa = TWalutaWyniki::wlObliczona;
    bool m_aktualne = false;
    int m_wiersz = 0;
    QAction *m_aRodzajWynikowChange;
    std::array<QAction *, 3> m_aRodzajeWynikow;
    QAction *m_aZawijajTeksty;
};
