/*
 * Evaluates goods-related expression functions through Expr::Expression and compares each result
 * with an expected Variant. Every table row is one parameterised case: the expression text, its
 * expected value and a name. TABELA turns a function's rows into an array and a gtest
 * instantiation. Expressions are prepared against RecordSource, whose one variable Pusty is Null,
 * so each function can also be tried with a null argument.
 */
#include "GoodsTestSupport.h"

#include "Db/Expression.h"
#include "Db/ExprVariableSource.h"
#include "Rtl/Variant.h"

#include <gtest/gtest.h>

namespace {

// One record with a Null field, so that the functions meet a null argument.
class RecordSource : public Expr::VariableSource
{
public:
    int VariableIndex(const QString &name) override
    {
        // Only Pusty, in any letter case, resolves (to index 0); every other name gives -1.
        return name.compare(QLatin1String("Pusty"), Qt::CaseInsensitive) == 0 ? 0 : -1;
    }
    Expr::DataType VariableType(int) const override { return Expr::DataType::Unknown; }
    // Whatever the index, the value is Null, so Pusty evaluates to Null.
    Variant VariableValue(int) const override { return Variant::Null(); }
    int RowNumber() const override { return 1; }
};

Variant Wartosc(const QString &tekst)
{
    RecordSource zrodlo;
    Expr::Expression wyrazenie(tekst);
    // Prepare resolves variable names against the source before Evaluate computes the value.
    wyrazenie.Prepare(zrodlo);
    return wyrazenie.Evaluate();
}

struct Przypadek
{
    const char *nazwa;
    const char *wyrazenie;
    Variant oczekiwana;
};

// gtest prints the expression text when a case fails.
void PrintTo(const Przypadek &przypadek, std::ostream *out)
{
    *out << przypadek.wyrazenie;
}

class FunkcjaTowarow : public ::testing::TestWithParam<Przypadek>
{
};

TEST_P(FunkcjaTowarow, GivesTheExpectedValue)
{
    const Variant wynik = Wartosc(QString::fromUtf8(GetParam().wyrazenie));
    // The type is compared as well as the text, so 20 and '20' count as different results.
    EXPECT_EQ(wynik.type(), GetParam().oczekiwana.type()) << qPrintable(wynik.TypeName());
    EXPECT_EQ(VarToStr(wynik).toStdString(), VarToStr(GetParam().oczekiwana).toStdString());
}

// gtest appends this name to the test name, so names in one table must be unique and made of
// letters, digits and underscores.
std::string NazwaPrzypadku(const ::testing::TestParamInfo<Przypadek> &info)
{
    return info.param.nazwa;
}

#define TABELA(Funkcja, ...)                                                                                  \
    const Przypadek Funkcja##Przypadki[] = {__VA_ARGS__};                                                     \
    INSTANTIATE_TEST_SUITE_P(Funkcja, FunkcjaTowarow, ::testing::ValuesIn(Funkcja##Przypadki), NazwaPrzypadku)

// The pattern list splits on spaces and commas, drops empty words, and matches when the number
// starts with one of its words. A plus only at the start never matches.
TABELA(NHMNUMMATCH,
    {"OnePatternIsAPrefix", "NHMNUMMATCH('270112', '2701')", true},
    {"OnePatternOfAnotherHeading", "NHMNUMMATCH('270112', '2702')", false},
    {"FirstOfTwoWords", "NHMNUMMATCH('260111', '2601 2701')", true},
    {"LastOfTwoWords", "NHMNUMMATCH('270112', '2601 2701')", true},
    {"CommaAndSpace", "NHMNUMMATCH('271112', '2710, 2711')", true},
    {"CommaWithoutSpaceSeparatesToo", "NHMNUMMATCH('270212', '2701,2702')", true},
    {"CommaListOfOtherHeadings", "NHMNUMMATCH('260111', '2701,2702')", false},
    {"EmptyWordsDropped", "NHMNUMMATCH('2701', ' ,, 2701 ')", true},
    {"NumberShorterThanPattern", "NHMNUMMATCH('27', '2701')", false},
    {"EmptyPattern", "NHMNUMMATCH('2701', '')", false},
    {"LeadingPlusNeverMatches", "NHMNUMMATCH('2701', '+27')", false},
    {"LaterPlusComparedUpToIt", "NHMNUMMATCH('27+9', '27+1')", true},
    {"LaterPlusAndDigits", "NHMNUMMATCH('2701', '27+')", false},
    {"QuoteInPatternIsText", "NHMNUMMATCH('27''01', '27''')", true},
    {"NullNumber", "NHMNUMMATCH(Pusty, '2701')", false},
    {"NullList", "NHMNUMMATCH('2701', Pusty)", false});

// Only the digits are compared, and texts with no digits match nothing.
TABELA(STACJANRMATCH,
    {"SameDigitsOtherSigns", "STACJANRMATCH('12-345 6', '123456')", true},
    {"OtherDigits", "STACJANRMATCH('123456', '123457')", false},
    {"TextsWithoutDigitsNameNoStation", "STACJANRMATCH('abc', 'xyz')", false},
    {"OneWithoutDigits", "STACJANRMATCH('abc', '1')", false},
    {"NullFirst", "STACJANRMATCH(Pusty, '1')", false},
    {"NullSecond", "STACJANRMATCH('1', Pusty)", false});

// Digits are dropped and case is ignored, but 'TFO' shows that the letter order counts.
TABELA(RIDGazTrujacy,
    {"DigitsDropped", "RIDGazTrujacy('1TF')", true},
    {"LowerCase", "RIDGazTrujacy('2tc')", true},
    {"ThreeLetters", "RIDGazTrujacy('2TOC')", true},
    {"OtherOrder", "RIDGazTrujacy('TFO')", false},
    {"Flammable", "RIDGazTrujacy('2F')", false},
    {"Null", "RIDGazTrujacy(Pusty)", false});

TABELA(RIDGazZapalny,
    {"LetterF", "RIDGazZapalny('2F')", true},
    {"SignsDropped", "RIDGazZapalny('f.1')", true},
    {"ToxicFlammable", "RIDGazZapalny('2TF')", false},
    {"Null", "RIDGazZapalny(Pusty)", false});

// The unit is read from the second word in any letter case; an unknown unit or Null gives 0.
TABELA(UTIDlugosc,
    {"KnownUnit", "UTIDlugosc('10 20ft')", 20},
    {"AnyLetterCase", "UTIDlugosc('70 NACZEPA')", 45},
    {"UnknownUnit", "UTIDlugosc('99 inna')", 0},
    {"Null", "UTIDlugosc(Pusty)", 0});

// 1051 has two classes, and either one matches on the date.
TABELA(TWRKlasa,
    {"ClassOnTheDate", "TWRKlasa(EncodeDate(2020, 5, 1), '1005', '2')", true},
    {"OtherClass", "TWRKlasa(EncodeDate(2020, 5, 1), '1005', '3')", false},
    {"UnknownNumber", "TWRKlasa(EncodeDate(2020, 5, 1), '9999', '2')", false},
    {"BeforeTheEntry", "TWRKlasa(EncodeDate(2009, 12, 31), '1005', '2')", false},
    {"NumberWithTwoClassesFirst", "TWRKlasa(EncodeDate(2020, 5, 1), '1051', '6.1')", true},
    {"NumberWithTwoClassesSecond", "TWRKlasa(EncodeDate(2020, 5, 1), '1051', '3')", true});

TABELA(MasaRound,
    {"RegisteredWithTheProgram", "MasaRound(7.61)", 8});

} // namespace
