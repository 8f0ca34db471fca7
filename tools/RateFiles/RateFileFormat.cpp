/*
 * Formats rate values and the lines of a rate file as bytes. A Rate keeps an exact integer count
 * of units with a fixed number of decimals, so rounding happens once when a double is converted.
 * Text then prints the value without floating point. Each line builder ends its line with CR LF;
 * names are encoded byte by byte through a lookup table, and numeric lines as Latin-1.
 */
#include "RateFiles/RateFileFormat.h"

#include "RateFiles/RateFilesTexts.h"
#include "Rtl/Exceptions.h"

#include <QHash>

#include <cmath>

namespace {

qint64 PowerOfTen(int decimals)
{
    qint64 power = 1;
    for (int i = 0; i < decimals; ++i)
        power *= 10;
    return power;
}

Rate MakeRate(Rate::Kind kind, double value, int decimals)
{
    // Rounds once to the nearest unit; for example, Charge(12.3) holds 1230 units with 2 decimals.
    return {kind, std::llround(value * double(PowerOfTen(decimals))), decimals};
}

// The Mazovia byte of each Polish letter and of "§".
const QHash<char16_t, char> MazoviaBytes = {
    {u'§', '\x15'}, {u'ą', '\x86'}, {u'ć', '\x8D'}, {u'Ą', '\x8F'}, {u'Ę', '\x90'},
    {u'ę', '\x91'}, {u'ł', '\x92'}, {u'Ć', '\x95'}, {u'Ś', '\x98'}, {u'Ł', '\x9C'},
    {u'ś', '\x9E'}, {u'Ź', '\xA0'}, {u'Ż', '\xA1'}, {u'ó', '\xA2'}, {u'Ó', '\xA3'},
    {u'ń', '\xA4'}, {u'Ń', '\xA5'}, {u'ź', '\xA6'}, {u'ż', '\xA7'},
};

const QByteArray LineEnd = QByteArrayLiteral("\r\n");

} // namespace

Rate Rate::ForFactor(int factorPermille) const
{
    // Only charges scale. The factor is in thousandths and rounding is half away from zero: 12.34
    // (1234 units) at 1050 gives 1295700, plus 500 is 1296200, and dividing by 1000 gives 1296,
    // which is 12.96.
    if (kind != Charge)
        return *this;
    const qint64 scaled = units * factorPermille;
    return {kind, (scaled + (scaled >= 0 ? 500 : -500)) / 1000, decimals};
}

Rate Rate::Plus(const Rate &step, int times) const
{
    Q_ASSERT(step.kind == kind && step.decimals == decimals);
    return {kind, units + step.units * times, decimals};
}

QString Rate::Text() const
{
    if (decimals == 0)
        return QString::number(units);
    // Splits the magnitude into integer and fraction, so the sign goes in front of the integer
    // part. For example, -5 units with 2 decimals prints -0.05, with the fraction padded to the
    // number of decimals.
    const qint64 power = PowerOfTen(decimals);
    const qint64 magnitude = units < 0 ? -units : units;
    return QStringLiteral("%1%2.%3")
        .arg(units < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / power)
        .arg(magnitude % power, decimals, 10, QLatin1Char('0'));
}

Rate Charge(double amount)
{
    return MakeRate(Rate::Charge, amount, 2);
}

Rate Coefficient(double value, int decimals)
{
    return MakeRate(Rate::Coefficient, value, decimals);
}

Rate Whole(qint64 value)
{
    return {Rate::Whole, value, 0};
}

QByteArray EncodeRateName(const QString &name)
{
    QByteArray bytes;
    // Code points below 0x80 pass through as single bytes. Any other character must be in the
    // table, or EConvertError reports both that character and the whole name.
    for (const QChar c : name) {
        if (c.unicode() < 0x80)
            bytes.append(char(c.unicode()));
        else if (const auto found = MazoviaBytes.constFind(c.unicode()); found != MazoviaBytes.constEnd())
            bytes.append(*found);
        else
            throw EConvertError(RateFilesTexts::SZnakSpozaTablicy.arg(name, c));
    }
    return bytes;
}

QByteArray NamedValueLine(const QString &name, const std::vector<Rate> &values, int nameWidth)
{
    QStringList texts;
    for (const Rate &value : values)
        texts.append(value.Text());
    const QString quoted = QLatin1Char('"') + name + QLatin1Char('"');
    // The quoted name is padded with spaces to nameWidth + 2 and never cut. One space and the
    // values, separated by two spaces, follow, and the whole line goes through EncodeRateName.
    return EncodeRateName(quoted.leftJustified(nameWidth + 2) + QLatin1Char(' ') + texts.join(QStringLiteral("  "))) + LineEnd;
}

QByteArray BandLine(int firstKm, int lastKm, const std::vector<Rate> &values)
{
    // Both kilometres are right-aligned in 5 characters, and each value in 10 after a space; for
    // example, 1 and 50 give "    1    50".
    QString line = QStringLiteral("%1 %2").arg(firstKm, 5).arg(lastKm, 5);
    for (const Rate &value : values)
        line += QStringLiteral(" %1").arg(value.Text(), 10);
    return line.toLatin1() + LineEnd;
}

QByteArray IndicatorLine(int code, const std::vector<Rate> &values)
{
    QStringList parts{QString::number(code)};
    for (const Rate &value : values)
        parts.append(value.Text());
    return parts.join(QStringLiteral("  ")).toLatin1() + LineEnd;
}
