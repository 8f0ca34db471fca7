/*
 * Registers the "conversion" report functions. Each is a free function over Expr::FunctionArgs
 * that returns a Variant, and the constructor adds it with its name, minimum and maximum argument
 * counts, signature and description. The parsing functions return 0 instead of raising an error
 * when the text does not convert, and RoundMoney is wrapped in NullGivesNull.
 */
#include "Printing/uPmFunkcjeKonwersja.h"

#include "Printing/PrintingTexts.h"

#include "Core/PmCurrUtils.h"
#include "Core/PmVariants.h"
#include "Rtl/SysUtils.h"

namespace {

Variant VarToFloat(Expr::FunctionArgs AArgs)
{
    // Only the first character of argument 2 is used. A missing or empty argument passes a null
    // QChar, and the default value in argument 1 is 0.0 when it is not given.
    const QString separator = VarToStr(ReportArgument(AArgs, 2, QString()));
    return VarToFloatDef(AArgs[0], separator.isEmpty() ? QChar() : separator.front(),
                         ReportArgument(AArgs, 1, 0.0).ToDouble());
}

Variant VarToInt(Expr::FunctionArgs AArgs)
{
    return VarToIntOrZero(AArgs[0]);
}

Variant VarIsNull(Expr::FunctionArgs AArgs)
{
    // An empty value counts as Null too, so an unassigned value also gives true.
    return AArgs[0].IsEmptyOrNull();
}

Variant VarFromDateTime(Expr::FunctionArgs AArgs)
{
    // Null stays Null; any other value is converted to a date and time.
    return AArgs[0].IsNull() ? Variant::Null() : Variant(AArgs[0].ToDateTime());
}

Variant NullIf(Expr::FunctionArgs AArgs)
{
    // Uses the Variant equality: NullIf(0, 0) gives Null, while NullIf(5, 0) gives 5 unchanged.
    return AArgs[0] == AArgs[1] ? Variant::Null() : AArgs[0];
}

Variant StrCharsCount(Expr::FunctionArgs AArgs)
{
    const QString znaki = VarToStr(AArgs[1]);
    const QString tekst = VarToStr(AArgs[0]);
    // Counts each character of the first text that appears anywhere in the second. Repeats in the
    // first are counted again, repeats in the second are not: "abca" with "a" gives 2.
    return int(std::count_if(tekst.cbegin(), tekst.cend(), [&znaki](QChar znak) { return znaki.contains(znak); }));
}

Variant Int64ToStr(Expr::FunctionArgs AArgs)
{
    // Null or empty gives "0" rather than an empty text.
    return AArgs[0].IsEmptyOrNull() ? QStringLiteral("0") : QString::number(AArgs[0].ToInt64());
}

Variant StrToIntSafe(Expr::FunctionArgs AArgs)
{
    int wartosc = 0;
    // A failed parse and the text "0" both give 0, so callers cannot tell them apart.
    return TryStrToInt(VarToStr(AArgs[0]), wartosc) ? wartosc : 0;
}

// A 64-bit result, as its name says (the declared Integer would cut it).
Variant StrToInt64Safe(Expr::FunctionArgs AArgs)
{
    qint64 wartosc = 0;
    // qint64(0) keeps both branches the same 64-bit type.
    return TryStrToInt64(VarToStr(AArgs[0]), wartosc) ? wartosc : qint64(0);
}

Variant StrToFloatSafe(Expr::FunctionArgs AArgs)
{
    double wartosc = 0;
    // 0.0 keeps both branches double, so the result is always a floating value.
    return TryStrToFloat(VarToStr(AArgs[0]), wartosc) ? wartosc : 0.0;
}

Variant RoundMoney(Expr::FunctionArgs AArgs)
{
    // The argument is converted to Currency before CurrRoundTo2.
    return CurrRoundTo2(AArgs[0].ToCurrency());
}

// The report's expressions have no arrays: every value is a single one and
// gives its text.
Variant VarArrayToCommaSeparatedString(Expr::FunctionArgs AArgs)
{
    return VarToStr(AArgs[0]);
}

} // namespace

TPmFunkcjeKonwersja::TPmFunkcjeKonwersja()
    : ReportFunctionGroup(PrintingTexts::SGrupaKonwersja)
{
    // Accepts 1 to 3 arguments, matching the value, default and separator read above.
    Add({{QStringLiteral("VarToFloat"), 1, 3, false, VarToFloat},
         QStringLiteral("function VarToFloat(const AValue: Variant; const ADefault: Extended = 0; "
                        "const ADecimalSeparator: Char = #0): Extended"),
         QStringLiteral("Funkcja konwertuje wartość parametru do liczby rzeczywistej")});
    Add({{QStringLiteral("VarToInt"), 1, 1, false, VarToInt},
         QStringLiteral("function VarToInt(const AValue: Variant): Integer"),
         QStringLiteral("Funkcja konwertuje wartość parametru do liczby całkowitej")});
    Add({{QStringLiteral("VarIsNull"), 1, 1, false, VarIsNull},
         QStringLiteral("function VarIsNull(const AValue: Variant): Boolean"),
         QStringLiteral("Funkcja zwraca wartość True, gdy parametr ma wartość Null lub wartość nie jest przypisana "
                        "do zmiennej.")});
    Add({{QStringLiteral("VarFromDateTime"), 1, 1, false, VarFromDateTime},
         QStringLiteral("function VarFromDateTime(const ADateTime: TDateTime): Variant"),
         QStringLiteral("Funkcja konwertuje wartość daty i czasu do typu Variant.")});
    Add({{QStringLiteral("NullIf"), 2, 2, false, NullIf},
         QStringLiteral("function NullIf(const AValue, ANullValue: Variant): Variant"),
         QStringLiteral("Funkcja zwraca wartość Null, gdy pierwszy parametr ma wartość podaną w drugim parametrze.")});
    Add({{QStringLiteral("StrCharsCount"), 2, 2, false, StrCharsCount},
         QStringLiteral("function StrCharsCount(const AText: String; const AChars: String): Integer"),
         QStringLiteral("Funkcja zwraca ile znaków z pierwszego łańcucha występuje w drugim łacuchu.")});
    Add({{QStringLiteral("Int64ToStr"), 1, 1, false, Int64ToStr},
         QStringLiteral("function Int64ToStr(const AValue: Int64): String;"),
         QStringLiteral("Funkcja konwertująca liczbę całkowitą typu Int64 do łańcucha.")});
    // All three "Safe" parsers take exactly one argument.
    Add({{QStringLiteral("StrToIntSafe"), 1, 1, false, StrToIntSafe},
         QStringLiteral("function StrToIntSafe(const AText: String): Integer;"),
         QStringLiteral("Funkcja konwertująca liczbę całkowitą zapisaną w łańcuchu do wartości typu Integer.\r\n"
                        "Gdy podczas konwersji wystąpi błąd funkcja zwraca wartość 0.")});
    Add({{QStringLiteral("StrToInt64Safe"), 1, 1, false, StrToInt64Safe},
         QStringLiteral("function StrToInt64Safe(const AText: String): Int64;"),
         QStringLiteral("Funkcja konwertująca liczbę całkowitą zapisaną w łańcuchu do wartości typu Int64.\r\n"
                        "Gdy podczas konwersji wystąpi błąd funkcja zwraca wartość 0.")});
    Add({{QStringLiteral("StrToFloatSafe"), 1, 1, false, StrToFloatSafe},
         QStringLiteral("function StrToFloatSafe(const AText: String): Extended;"),
         QStringLiteral("Funkcja konwertująca liczbę rzeczywistą zapisaną w łańcuchu do wartości typu Extended.\r\n"
                        "Gdy podczas konwersji występi błąd funkcja zwraca wartość 0.")});
    Add({{QStringLiteral("RoundMoney"), 1, 1, false, NullGivesNull(RoundMoney)},
         QStringLiteral("function RoundMoney(const AValue: Currency): Currency"),
         QStringLiteral("Funkcja skraca wartość kwoty do dwóch miejsc po przecinku.")});
    // Accepts a second argument for the declared dimension, but the function ignores it.
    Add({{QStringLiteral("VarArrayToCommaSeparatedString"), 1, 2, false, VarArrayToCommaSeparatedString},
         QStringLiteral("function VarArrayToCommaSeparatedString(const AArray: Variant; "
                        "const ADimension: Integer = 1): String"),
         QStringLiteral("Funkcja konwertuję elementy tablicy ze zmiennej typu Variant do łańcucha, w którym "
                        "poszczególne elementy są oddzielone przecinkami.")});
}
