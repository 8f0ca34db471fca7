#pragma once

#include "Calculation/uFrWynikiSzablon.h"

class TDaneWagonu;

// The sums of the results over all positions of the calculation.
class TFrWynikiSuma : public TFrWynikiSzablon
{
    Q_OBJECT

public:
    explicit TFrWynikiSuma(QWidget *parent = nullptr);

    // Raises without calculation data. Positions in both currencies and no
    // euro rate give no sums but a critical remark.
    void WynikiSumy();

private:
    void WierszeZnizki(const TDaneWagonu &ASuma, const QString &APrzewozneOpis, const QStringList &APola,
                       QSet<int> &ALinie);
    void WierszeNaTone(const TDaneWagonu &ASuma, const QString &ATytul, const QString &AFormat,
                       const QStringList &APola, QSet<int> &ALinie);
};
