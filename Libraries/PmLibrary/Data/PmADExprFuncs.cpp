/*
 * Adds functions to the expression language. Each entry in the list built by functions() pairs a
 * name and an argument range with a callable, and PmADExprFuncsRegister and
 * PmADExprFuncsUnregister rebuild that list to add or remove every entry in the shared function
 * registry. The text predicates and several text functions treat Null, Unassigned and empty text
 * alike through isNullLike, giving false or empty text for them. Lookup3Hash mixes bytes twelve at
 * a time into three state words and backs SimpleHash, which hashes the raw UTF-16 code units of
 * its text.
 */
#include "Data/PmADExprFuncs.h"

#include "Core/PmCurrUtils.h"
#include "Core/PmStrUtils.h"
#include "Db/ExprFunctions.h"
#include "Db/ExprValues.h"
#include "Rtl/FormatUtils.h"
#include "Rtl/SysUtils.h"

#include <QLocale>
#include <QRegularExpression>

#include <climits>
#include <cmath>

using Expr::FunctionArgs;
using Expr::FunctionDef;

namespace {

// Null, Unassigned or the empty text.
bool isNullLike(const Variant &value)
{
    return value.IsEmptyOrNull() || (value.type() == Variant::Type::String && value.ToString().isEmpty());
}

// True only for an index inside the argument list whose value isn't null-like, so an optional
// argument left out and one passed as Null or empty text both take the default.
bool isGiven(FunctionArgs args, std::size_t index)
{
    return index < args.size() && !isNullLike(args[index]);
}

QString textArg(FunctionArgs args, std::size_t index)
{
    // VarToStr of the argument, or an empty string when the index lies past the last argument.
    return index < args.size() ? VarToStr(args[index]) : QString();
}

// A count argument: a number, or text that reads as a whole number; else 0.
int countArg(const Variant &value)
{
    if (value.IsNumeric())
        return value.ToInt();
    int number = 0;
    return value.type() == Variant::Type::String && TryStrToInt(value.ToString(), number) ? number : 0;
}

QStringList linesOf(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    // Drops one trailing empty entry so text ending in a break has no extra last line: "a\nb\n"
    // gives two lines, not three.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

Variant lineOfText(FunctionArgs args)
{
    if (isNullLike(args[0]))
        return QString();
    const QStringList lines = linesOf(args[0].ToString());
    const int index = countArg(args[1]);
    // Lines count from 0; a negative index, or one at or past the line count, gives empty text
    // rather than an error.
    return index >= 0 && index < lines.size() ? lines[index] : QString();
}

Variant minLines(FunctionArgs args)
{
    // The third argument defaults to true when it is absent or null-like.
    const bool keepBreak = isGiven(args, 2) ? args[2].ToBool() : true;
    return EnsureLineCount(textArg(args, 0), args[1].ToInt(), keepBreak);
}

Variant textTest(FunctionArgs args, const std::function<bool(const QString &, const QString &)> &test)
{
    // Either operand being null-like gives false before the test runs, so StrStarts("abc", "") is
    // false although every text starts with the empty one.
    if (isNullLike(args[0]) || isNullLike(args[1]))
        return false;
    return test(args[0].ToString(), args[1].ToString());
}

Variant containWord(FunctionArgs args, int flags)
{
    // Word delimiters default to a single space. fwCollapse is always added to the caller's flags,
    // and StrContainWord also adds fwMatchCase.
    const QString delimiters = isGiven(args, 2) ? args[2].ToString() : QStringLiteral(" ");
    return textTest(args, [&](const QString &text, const QString &word) {
        // Only a result above 0 counts as found.
        return FindWord(word, text, delimiters, fwCollapse | flags) > 0;
    });
}

Variant textDivide(FunctionArgs args)
{
    // A missing or null-like third argument passes 0 as the line limit.
    const int lineLimit = isGiven(args, 2) ? args[2].ToInt() : 0;
    return WrapLongLines(textArg(args, 0), args[1].ToInt(), lineLimit);
}

Variant pad(FunctionArgs args, bool left)
{
    const QString text = textArg(args, 0);
    const int length = args[1].ToInt();
    const QString padText = textArg(args, 2);
    // Only the first character of the pad text is used, and a space when none is given.
    const QChar padChar = padText.isEmpty() ? QLatin1Char(' ') : padText[0];
    // Text already at or over the length comes back unchanged and is never cut; this also covers a
    // zero or negative length. Example: "7" with length 3 and pad "0" gives "007" on the left and
    // "700" on the right.
    if (text.size() >= length)
        return text;
    const QString padding(length - text.size(), padChar);
    return left ? padding + text : text + padding;
}

Variant formatDateTime(FunctionArgs args)
{
    if (isNullLike(args[0]) || isNullLike(args[1]))
        return QString();
    // The first argument is the format and the second is the date-time.
    return FormatDateTime(args[0].ToString(), args[1].ToDateTime());
}

Variant roundMoney(FunctionArgs args)
{
    // Null in gives Null out, unlike the text functions, which give empty text.
    if (isNullLike(args[0]))
        return Variant::Null();
    return CurrRoundTo2(args[0].ToCurrency());
}

Variant validInt(FunctionArgs args)
{
    const Variant &value = args[0];
    if (isNullLike(value))
        return false;
    // Whole-number types pass at once; any other value is judged by whether its text reads as a
    // 64-bit integer.
    if (value.type() == Variant::Type::Integer || value.type() == Variant::Type::Int64)
        return true;
    qint64 number = 0;
    return TryStrToInt64(value.ToString(), number);
}

// Text takes "." or "," as the decimal separator: the values come from
// users and from data written with either.
Variant validFloat(FunctionArgs args)
{
    const Variant &value = args[0];
    if (isNullLike(value))
        return false;
    if (value.IsNumeric())
        return true;
    double number = 0;
    return Expr::TryTextToNumber(value.ToString(), number);
}

// The whole tonnes of a mass: its integer part (toward zero), one more when
// the first decimal of a positive mass is above 5 (12.5 gives 12, 12.6 gives
// 13, -12.6 gives -12); Null counts as 0. The decimal is read from the value
// as written, so that 12.6 held as a binary fraction still gives 13.
Variant masaRound(FunctionArgs args)
{
    const Variant &value = args[0];
    if (value.IsEmptyOrNull())
        return 0;
    qint64 whole = 0;
    int firstDecimal = 0;
    switch (value.type()) {
    case Variant::Type::Integer:
    case Variant::Type::Int64:
        whole = value.ToInt64();
        break;
    case Variant::Type::Currency: {
        // Currency holds the value scaled by 10000. For 12.6 the raw value is 126000, so whole is
        // 12 and the first decimal is 6000 / 1000 = 6, giving 13. For -12.6 the remainder is
        // -6000, giving -6, which is never above 5.
        const qint64 raw = value.ToCurrency().Raw();
        whole = raw / 10000;
        firstDecimal = int(raw % 10000 / 1000);
        break;
    }
    default: {
        const double number = value.ToDouble();
        whole = Variant(std::trunc(number)).ToInt64();
        // Shortest round-trip text gives the digits as written, "12.6" rather than a long binary
        // expansion. Only a positive number whose text has a point and a digit after it reads its
        // first decimal.
        const QString written = QString::number(number, 'f', QLocale::FloatingPointShortest);
        const qsizetype point = written.indexOf(QLatin1Char('.'));
        if (number > 0 && point >= 0 && point + 1 < written.size())
            firstDecimal = written[point + 1].digitValue();
    }
    }
    if (firstDecimal > 5)
        ++whole;
    // A result that fits an int comes back as int, and a larger one as a 64-bit integer.
    return whole >= INT_MIN && whole <= INT_MAX ? Variant(int(whole)) : Variant(whole);
}

Variant simpleHash(FunctionArgs args)
{
    const QString text = textArg(args, 0);
    // Hashes the memory of the UTF-16 code units as bytes, two per character, in the machine's
    // byte order.
    const QByteArrayView bytes(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    // The start state grows with the byte count. The unsigned result is reinterpreted as int, so
    // it may be negative.
    return int(Lookup3Hash(bytes, 0xDEADBEEFu + 4u * quint32(bytes.size())));
}

QList<FunctionDef> functions()
{
    const auto caseSensitive = [](const QString &a, const QString &b) { return a.startsWith(b, Qt::CaseSensitive); };
    const auto ignoringCase = [](const QString &a, const QString &b) { return a.startsWith(b, Qt::CaseInsensitive); };
    // Each entry gives the name, the fewest and the most arguments, a flag set here only on CrLf
    // and DateUnLimited, and the callable.
    return {
        {QStringLiteral("CrLf"), 0, 0, true, [](FunctionArgs) { return Variant(QStringLiteral("\r\n")); }},
        {QStringLiteral("DateUnLimited"), 0, 0, true, [](FunctionArgs) { return Variant(OpenEndDate()); }},
        {QStringLiteral("EncodeDate"), 3, 3, false,
         [](FunctionArgs a) { return Variant(TDateTime::Encode(a[0].ToInt(), a[1].ToInt(), a[2].ToInt())); }},
        {QStringLiteral("LineOfText"), 2, 2, false, lineOfText},
        {QStringLiteral("MinLines"), 2, 3, false, minLines},
        {QStringLiteral("StrStarts"), 2, 2, false, [=](FunctionArgs a) { return textTest(a, caseSensitive); }},
        {QStringLiteral("TextStarts"), 2, 2, false, [=](FunctionArgs a) { return textTest(a, ignoringCase); }},
        {QStringLiteral("StrContain"), 2, 2, false,
         [](FunctionArgs a) { return textTest(a, [](const QString &x, const QString &y) { return x.contains(y); }); }},
        {QStringLiteral("TextContain"), 2, 2, false, [](FunctionArgs a) {
             return textTest(a, [](const QString &x, const QString &y) { return y.contains(x, Qt::CaseInsensitive); });
         }},
        {QStringLiteral("StrContainWord"), 2, 3, false, [](FunctionArgs a) { return containWord(a, fwMatchCase); }},
        {QStringLiteral("TextContainWord"), 2, 3, false, [](FunctionArgs a) { return containWord(a, 0); }},
        {QStringLiteral("TextDivide"), 2, 3, false, textDivide},
        {QStringLiteral("StrPadLeft"), 2, 3, false, [](FunctionArgs a) { return pad(a, true); }},
        {QStringLiteral("StrPadRight"), 2, 3, false, [](FunctionArgs a) { return pad(a, false); }},
        {QStringLiteral("FormatDateTime"), 2, 2, false, formatDateTime},
        {QStringLiteral("RoundMoney"), 1, 1, false, roundMoney},
        {QStringLiteral("ValidInt"), 1, 1, false, validInt},
        {QStringLiteral("ValidFloat"), 1, 1, false, validFloat},
        {QStringLiteral("SimpleHash"), 1, 1, false, simpleHash},
        {QStringLiteral("MasaRound"), 1, 1, false, masaRound},
    };
}

quint32 rotate(quint32 value, int bits)
{
    // Every call here passes 4 to 25 bits; 0 or 32 would shift a 32-bit word by 32, which C++
    // leaves undefined.
    return (value << bits) | (value >> (32 - bits));
}

void mix(quint32 &a, quint32 &b, quint32 &c)
{
    // Each row updates one word from the other two by subtraction, xor with a rotation and
    // addition, all wrapping modulo 2^32.
    a -= c; a ^= rotate(c, 4);  c += b;
    b -= a; b ^= rotate(a, 6);  a += c;
    c -= b; c ^= rotate(b, 8);  b += a;
    a -= c; a ^= rotate(c, 16); c += b;
    b -= a; b ^= rotate(a, 19); a += c;
    c -= b; c ^= rotate(b, 4);  b += a;
}

void finalMix(quint32 &a, quint32 &b, quint32 &c)
{
    c ^= b; c -= rotate(b, 14);
    a ^= c; a -= rotate(c, 11);
    b ^= a; b -= rotate(a, 25);
    c ^= b; c -= rotate(b, 16);
    a ^= c; a -= rotate(c, 4);
    b ^= a; b -= rotate(a, 14);
    c ^= b; c -= rotate(b, 24);
}

// Up to four bytes from the given offset as a little-endian word.
quint32 word(QByteArrayView data, qsizetype offset)
{
    quint32 value = 0;
    // Reads at most the remaining bytes, highest first, so the byte at the offset becomes the
    // lowest: 01 02 03 gives 0x030201. Past the end it gives 0.
    for (qsizetype i = std::min<qsizetype>(4, data.size() - offset) - 1; i >= 0; --i)
        value = (value << 8) | quint8(data[offset + i]);
    return value;
}

} // namespace

quint32 Lookup3Hash(QByteArrayView data, quint32 startState)
{
    quint32 a = startState;
    quint32 b = startState;
    quint32 c = startState;
    qsizetype offset = 0;
    // Continues only while more than 12 bytes remain, so the last 1 to 12 bytes always reach the
    // final mix. Exactly 12 bytes skip the loop; 14 bytes run it once and leave 2 bytes for a.
    for (; data.size() - offset > 12; offset += 12) {
        a += word(data, offset);
        b += word(data, offset + 4);
        c += word(data, offset + 8);
        mix(a, b, c);
    }
    // Only empty data gets here, and it returns the start state unmixed.
    if (data.size() == offset)
        return c;
    a += word(data, offset);
    if (data.size() - offset > 4)
        b += word(data, offset + 4);
    if (data.size() - offset > 8)
        c += word(data, offset + 8);
    finalMix(a, b, c);
    return c;
}

void PmADExprFuncsRegister()
{
    // functions() builds a fresh list on each call; Unregister uses only the names from it.
    for (const FunctionDef &function : functions())
        Expr::FunctionRegistry::Instance().Register(function);
}

void PmADExprFuncsUnregister()
{
    for (const FunctionDef &function : functions())
        Expr::FunctionRegistry::Instance().Unregister(function.Name);
}
