#pragma once

#include "Calculation/uFrWynikiSzablon.h"

#include <QComboBox>

class Field;

// The results of the current position: its row and the current edition's
// results, with the result-kind choice and the "current" label.
class TFrWynikiPozycji : public TFrWynikiSzablon
{
    Q_OBJECT

public:
    explicit TFrWynikiPozycji(QWidget *parent = nullptr);

    QComboBox *CBWynikiRodzaje() const { return m_cbWynikiRodzaje; }
    QLabel *PAktualne() const { return m_pAktualne; }
    void SetAktualne(bool AValue) override;
    // The result kinds' items take the colours of their rows.
    void SetKolor(TKolor AIndex, const QColor &AColor) override;
    // The "current" label takes the title's colour until the results are shown.
    void SetKolorTytulu(const QColor &AColor) override;

    // Raises without a current edition.
    void WynikiWyswietl();

protected:
    void BeforeDrawCell(int ACol, int ARow, TPmCellParams &AParams) override;

private:
    void RodzajeKoloryUstaw();
    Field *Pole(const char *ANazwa) const;
    Currency Kwota(const char *ANazwa) const;
    void WierszeMasy(const TCalcul &ATaryfa, int ARodzaj);
    void WierszeOplaty(const TCalcul &ATaryfa, int ARodzaj);
    // The five rows of the acquisition or the sales results.
    void WierszeZnizki(const QString &APrzewozneOpis, const std::array<Currency, 5> &AKwoty, QSet<int> &ALinie);
    void WierszeNaTone(const QString &ATytul, const QString &AFormat, const std::array<Currency, 4> &AKwoty,
                       QSet<int> &ALinie);

    QComboBox *m_cbWynikiRodzaje;
    QLabel *m_pAktualne;
};
