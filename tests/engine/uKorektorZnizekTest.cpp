/*
 * Tests the discount corrector. It puts an expression into a position's discount formula field and
 * remembers the inserted part in a second field, so a later run can find that part and replace or
 * remove it. Each test gets a fresh one-record table from PozycjeWorka. The tests cover insertion,
 * turning field names inside an expression into those fields' values, the formula field used for
 * each discount kind, and the error on an unknown remembering field.
 */
#include "WykonawcyTestowe.h"

#include "engine/uKorektorZnizek.h"

#include "Db/Field.h"
#include "Rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

class DiscountCorrector : public ::testing::Test
{
protected:
    // Looks a field up by name in the single record. Any name the table does not have fails inside
    // FieldByName.
    Field *Pole(const char *nazwa) const { return pozycje->FieldByName(QLatin1String(nazwa)); }

    // gtest builds a new fixture object for every test, so each test starts from the bag's first
    // values.
    std::unique_ptr<MemTable> pozycje = PozycjeWorka();
    TFRQ_KorektorZnizek korektor;
};

// ---------------------------------------------------------------- insertion

struct InsertionCase
{
    const char *name;
    const char *formula;
    const char *zapamietane;
    const char *wyrazenie;
    const char *nowaFormula;
    const char *noweZapamietane;
    bool zmiana;
};

class DiscountInsertion : public DiscountCorrector, public ::testing::WithParamInterface<InsertionCase>
{
};

TEST_P(DiscountInsertion, FormulaAndRememberedPart)
{
    const InsertionCase &c = GetParam();
    // The formula and the remembered part are set first, standing for what an earlier run and the
    // user left behind.
    Pole("ZnizkaSprzedaz")->SetAsString(QString::fromUtf8(c.formula));
    Pole("ZnizkaAuto")->SetAsString(QString::fromUtf8(c.zapamietane));

    // Koryguj returns whether it changed anything, and the case gives the expected answer.
    EXPECT_EQ(korektor.Koryguj(pozycje.get(), zrSprzedazna, QStringLiteral("ZnizkaAuto"), QString::fromUtf8(c.wyrazenie)),
              c.zmiana);
    EXPECT_EQ(Pole("ZnizkaSprzedaz")->AsString(), QString::fromUtf8(c.nowaFormula));
    EXPECT_EQ(Pole("ZnizkaAuto")->AsString(), QString::fromUtf8(c.noweZapamietane));
}

// "-10%" with nothing remembered and "-5%" gives "-10%-5%". An unsigned part gets a "+" unless the
// formula is empty or the part stands first. The remembered part is found without regard to case,
// and a part the user deleted is appended again. A blank expression with a blank remembered part
// changes nothing and returns false.
INSTANTIATE_TEST_SUITE_P(
    DiscountCorrector, DiscountInsertion,
    ::testing::Values(
        InsertionCase{"AppendedToTheUsersFormula", "-10%", "", "-5%", "-10%-5%", "-5%", true},
        InsertionCase{"RememberedPartReplaced", "-10%-5%", "-5%", "-3%", "-10%-3%", "-3%", true},
        InsertionCase{"EmptyExpressionRemovesThePart", "-10%-3%", "-3%", "", "-10%", "", true},
        InsertionCase{"IntoAnEmptyFormulaNoPlus", "", "", "5%", "5%", "5%", true},
        InsertionCase{"UnsignedPartAddedWithPlus", "-10%", "", "5%", "-10%+5%", "+5%", true},
        // Running again must leave the formula as the first run made it.
        InsertionCase{"UnsignedPartRunAgainUnchanged", "-10%+5%", "+5%", "5%", "-10%+5%", "+5%", true},
        InsertionCase{"UnsignedPartReplacedKeepsItsPlus", "-10%+5%", "+5%", "3%", "-10%+3%", "+3%", true},
        InsertionCase{"UnsignedPartFirstInTheFormula", "5%-10%", "5%", "3%", "3%-10%", "3%", true},
        InsertionCase{"PartTheUserDeletedIsAppendedAgain", "-10%", "-5%", "-3%", "-10%-3%", "-3%", true},
        InsertionCase{"RememberedPartFoundWithoutCase", "-10%*ROUND(0,9)", "*round(0,9)", "*0,8", "-10%*0,8", "*0,8",
                      true},
        InsertionCase{"BlankExpressionAndNoPartChangeNothing", "-10%", " ", "  ", "-10%", " ", false}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- fields as macros

struct MacroCase
{
    const char *name;
    const char *wyrazenie;
    const char *wynik;
};

class FieldMacros : public DiscountCorrector, public ::testing::WithParamInterface<MacroCase>
{
};

TEST_P(FieldMacros, WordsNamingFieldsTakeTheirText)
{
    // KodUTI holds the text "Ilosc" so the case list can show that a field's value is not expanded
    // a second time.
    Pole("Ilosc")->SetAsInteger(2);
    Pole("IloscUTI")->SetAsInteger(3);
    Pole("Masa")->SetAsFloat(20);
    Pole("RazemMasa")->SetAsFloat(60);
    Pole("KodUTI")->SetAsString(QStringLiteral("Ilosc"));
    // PolaRozwin is static and reads the current record of the table it is given.
    EXPECT_EQ(TFRQ_KorektorZnizek::PolaRozwin(pozycje.get(), QString::fromUtf8(GetParam().wyrazenie)),
              QString::fromUtf8(GetParam().wynik));
}

// With IloscUTI 3 and RazemMasa 60, "+(IloscUTI*RazemMasa)" becomes "+(3*60)": the longer name is
// matched whole, not through its prefix "Ilosc". Numbers, functions such as ROUND and unknown
// words such as "Brak" are left as they are.
INSTANTIATE_TEST_SUITE_P(
    DiscountCorrector, FieldMacros,
    ::testing::Values(MacroCase{"FieldInAFormula", "+(Ilosc*10)", "+(2*10)"},
                      MacroCase{"NameWithoutCase", "+(ilosc*10)", "+(2*10)"},
                      MacroCase{"LongerNameNotCutByAShorterOne", "+(IloscUTI*RazemMasa)", "+(3*60)"},
                      MacroCase{"NumbersAndOtherWordsStay", "-10%+ROUND(Masa)*Brak", "-10%+ROUND(20)*Brak"},
                      // A value typed into a position is not read as a field name.
                      MacroCase{"TextOfAFieldNotResolvedAgain", "KodUTI", "Ilosc"},
                      MacroCase{"Empty", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// The expression is expanded before it is put in: with Ilosc 3, "+(Ilosc*10)" becomes "+(3*10)".
// That text is both appended after "+100" and remembered, so a later run matches the expanded
// form.
TEST_F(DiscountCorrector, ExpressionResolvedBeforeItIsPutIn)
{
    Pole("Ilosc")->SetAsInteger(3);
    Pole("OplatyDodatkowe")->SetAsString(QStringLiteral("+100"));
    EXPECT_TRUE(korektor.Koryguj(pozycje.get(), zrOplatyDodatkowe, QStringLiteral("ZnizkaAuto"), QStringLiteral("+(Ilosc*10)")));
    EXPECT_EQ(Pole("OplatyDodatkowe")->AsString(), QStringLiteral("+100+(3*10)"));
    EXPECT_EQ(Pole("ZnizkaAuto")->AsString(), QStringLiteral("+(3*10)"));
}

// ---------------------------------------------------------------- formula fields and errors

TEST_F(DiscountCorrector, FormulaFieldOfEachKind)
{
    EXPECT_EQ(korektor.PoleZnizki(zrTaryfowa), QStringLiteral("ZnizkaPodstawowa"));
    EXPECT_EQ(korektor.PoleZnizki(zrOplatyDodatkowe), QStringLiteral("OplatyDodatkowe"));
    EXPECT_EQ(korektor.PoleZnizki(zrAkwizycyjna), QStringLiteral("ZnizkaAkwizycyjna"));
    EXPECT_EQ(korektor.PoleZnizki(zrSprzedazna), QStringLiteral("ZnizkaSprzedaz"));
    // Kind 7 is outside the four, and the error message must carry its number.
    try {
        korektor.PoleZnizki(TZnizkiRodzaje(7));
        FAIL() << "a kind outside the four was accepted";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nie obsługiwana wartość dla typu TZnizkiRodzaje: 7"));
    }
}

TEST_F(DiscountCorrector, UnknownRememberingFieldChangesNothing)
{
    Pole("ZnizkaPodstawowa")->SetAsString(QStringLiteral("-10%"));
    // The throw must come before the formula is touched; the check below finds "-10%" unchanged.
    EXPECT_ANY_THROW(korektor.Koryguj(pozycje.get(), zrTaryfowa, QStringLiteral("NieMaTakiegoPola"), QStringLiteral("-5%")));
    EXPECT_EQ(Pole("ZnizkaPodstawowa")->AsString(), QStringLiteral("-10%"));
}

} // namespace
