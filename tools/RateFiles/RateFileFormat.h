#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// A number of a rate file, held exactly: `units` of 10^-decimals. Charges
// follow an edition's yearly factor; coefficients and whole numbers (masses,
// axle counts, thresholds) stay as the table gives them.
struct Rate
{
    enum Kind { Charge, Coefficient, Whole };

    Kind kind = Whole;
    qint64 units = 0;
    int decimals = 0;

    // The rate of an edition whose charges are factorPermille/1000 of the
    // table's, rounded half up to the cent.
    Rate ForFactor(int factorPermille) const;
    // This rate plus `times` steps (same kind and decimals).
    Rate Plus(const Rate &step, int times) const;
    QString Text() const;
};

// A charge with two decimals ("306.00").
Rate Charge(double amount);
// A coefficient with two or three decimals ("0.85", "0.024").
Rate Coefficient(double value, int decimals = 2);
Rate Whole(qint64 value);

// The bytes of an entry name as the rate files hold it: Polish letters and
// "§" in the Mazovia code page, which the readers repair after taking the
// file as Windows-1250; every other character must be ASCII.
QByteArray EncodeRateName(const QString &name);

// One line of each file kind, ending in CR LF.
// Named value: the quoted name padded to nameWidth, then the values
// separated by two blanks (the second value of a two-value file follows
// the first double blank).
QByteArray NamedValueLine(const QString &name, const std::vector<Rate> &values, int nameWidth);
// Distance band: first and last kilometre and the column rates, aligned.
QByteArray BandLine(int firstKm, int lastKm, const std::vector<Rate> &values);
// Indicator row: the code and the values, separated by exactly two blanks.
QByteArray IndicatorLine(int code, const std::vector<Rate> &values);
