/*
 * Tests the data filters. It covers the text condition built from typed words and checked fields,
 * and the quoted date condition. It also covers a filter manager that joins its filters'
 * conditions into the Filter of a main data set, and of further data sets by group. The manager
 * fixture makes its controls in a panel, so typing into the line edit alone refilters the table.
 * Last, a control factory whose object is not a widget is shown to be refused with an error.
 */
#include "BrowseTestSupport.h"

#include "Browse/uFiltry.h"
#include "Browse/uFrFiltrDanych.h"
#include "Browse/uFrFiltrDaty.h"
#include "Core/PmExcept.h"
#include "Core/PmObjectFactory.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// One case of the text condition: the typed words, the fields whose check is set, and the exact
// filter text expected.
struct TextCase
{
    const char *name;
    QString typed;
    QStringList checkedFields;
    QString condition;
};

// The typed text is upper-cased and each single quote is doubled, so an apostrophe or an injected
// clause stays inside the literal. % and _ pass through as the user's own wildcards. Field
// conditions are joined by "or" with no space after the closing quote, and with no checked field
// the condition is empty.
const TextCase TextCases[] = {
    {"TwoFields", QStringLiteral("abc"), {QStringLiteral("A"), QStringLiteral("B")},
     QStringLiteral("( UPPER(A) like '%ABC%'or UPPER(B) like '%ABC%')")},
    {"OneField", QStringLiteral("Węgiel"), {QStringLiteral("nhm_nazwa")},
     QStringLiteral("( UPPER(nhm_nazwa) like '%WĘGIEL%')")},
    {"QuoteStaysInTheValue", QStringLiteral("O'Brien"), {QStringLiteral("A")},
     QStringLiteral("( UPPER(A) like '%O''BRIEN%')")},
    {"InjectionStaysAValue", QStringLiteral("x' or 'a'='a"), {QStringLiteral("A")},
     QStringLiteral("( UPPER(A) like '%X'' OR ''A''=''A%')")},
    {"WildcardsAreTheUsersPattern", QStringLiteral("5_%1"), {QStringLiteral("A")},
     QStringLiteral("( UPPER(A) like '%5_%1%')")},
    {"NoCheckedField", QStringLiteral("abc"), {}, QString()},
};

class TextConditionTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(TextConditionTest, BuildsTheExactFilterText)
{
    TFiltrDanych filtr;
    // All three fields are listed every time; only those the case checks may enter the condition.
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("nhm_nazwa")})
        filtr.Pola()->Add(name, name, GetParam().checkedFields.contains(name));
    EXPECT_EQ(TFiltrDanych::Warunek(GetParam().typed, *filtr.Pola()), GetParam().condition);
}

INSTANTIATE_TEST_SUITE_P(Inputs, TextConditionTest, ::testing::ValuesIn(TextCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TFiltrDaty, TheDateGoesInQuotedInTheShortDateFormat)
{
    // %s in the expression takes the quoted date; 31 January 2026 becomes '2026-01-31'.
    EXPECT_EQ(TFiltrDaty::Warunek(QStringLiteral("%s between od and do"), TDateTime::FromDate(QDate(2026, 1, 31))),
              QStringLiteral("'2026-01-31' between od and do"));
}

// A window's filters over a goods table: a text filter over the number
// and the name and a date filter over od..do, their frames in a panel.
class FiltrManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        towary = MakeTowary({QStringLiteral("100|Węgiel kamienny||2020-01-01|2030-12-31"),
                             QStringLiteral("200|Koks O'Brien||2020-01-01|2024-12-31"),
                             QStringLiteral("300|Rudy x' or 'a'='a||2025-01-01|2030-12-31"),
                             QStringLiteral("400|Zboże 50% wilgoci||2020-01-01|2030-12-31")});
        // Raw pointers to both filters are kept in filtrTekst and filtrData, so the tests can
        // reach them after they are handed to the manager's items.
        auto *tekst = new TFiltrDanych();
        tekst->Pola()->Add(QStringLiteral("nhm_numer"), QStringLiteral("Numer"), true);
        tekst->Pola()->Add(QStringLiteral("nhm_nazwa"), QStringLiteral("Nazwa"), true);
        auto *data = new TFiltrDaty();
        // The id "data" is the name by which UstawWartosciFiltru finds this filter; the test below
        // uses "DATA", which shows case is ignored.
        data->SetFilterId(QStringLiteral("data"));
        data->SetWyrazenie(QStringLiteral("%s between od and do"));
        manager.Filtry()->Filters()->Add()->SetFilter(tekst);
        manager.Filtry()->Filters()->Add()->SetFilter(data);
        manager.SetDataSet(towary.get());
        new QVBoxLayout(&panel);
        manager.PrzygotujKontrolki(&panel);
        filtrTekst = tekst;
        filtrData = data;
    }

    QLineEdit *Edit() const { return panel.findChild<TfrFiltrDanych *>()->beFiltr(); }
    QDateEdit *DateEdit() const { return panel.findChild<TfrFiltrDaty *>()->deData(); }

    std::unique_ptr<MemTable> towary;
    TFiltrManager manager;
    QWidget panel;
    TFiltrDanych *filtrTekst = nullptr;
    TFiltrDaty *filtrData = nullptr;
};

TEST_F(FiltrManagerTest, TypingNarrowsTheMainDatasetAndQuotesStayValues)
{
    struct Case
    {
        QString typed;
        QStringList numbers;
    };
    // "0" is in every number, so all four records match. "50%" matches only 400, whose name holds
    // 50. "' or '1'='1" stays a literal and matches nothing.
    const Case cases[] = {
        {QStringLiteral("węgiel"), {QStringLiteral("100")}},
        {QStringLiteral("o'brien"), {QStringLiteral("200")}},
        {QStringLiteral("x' or 'a'='a"), {QStringLiteral("300")}},
        {QStringLiteral("' or '1'='1"), {}},
        {QStringLiteral("0"), {QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300"),
                               QStringLiteral("400")}},
        {QStringLiteral("50%"), {QStringLiteral("400")}},
    };
    for (const Case &c : cases) {
        Edit()->setText(c.typed);
        // The data set stays filtered whatever is typed; only its Filter text changes.
        EXPECT_TRUE(towary->Filtered());
        EXPECT_EQ(DataSetColumn(*towary, QStringLiteral("nhm_numer")), c.numbers) << c.typed.toStdString();
    }
}

TEST_F(FiltrManagerTest, AnEmptyTextLeavesTheConditionsAsTheyWere)
{
    QString warunki = QStringLiteral("poprzednie");
    // With nothing typed, OdczytajWarunki leaves the conditions it is passed as they were.
    filtrTekst->OdczytajWarunki(warunki, 0);
    EXPECT_EQ(warunki, QStringLiteral("poprzednie"));
    Edit()->setText(QStringLiteral("koks"));
    Edit()->clear();
    // Clearing the edit empties the Filter, and all four records come back.
    EXPECT_EQ(towary->Filter(), QString());
    EXPECT_EQ(towary->RecordCount(), 4);
}

TEST_F(FiltrManagerTest, TheDateKeepsTheRecordsValidOnThatDayAndJoinsTheText)
{
    filtrData->SetWartosc(TDateTime::FromDate(QDate(2026, 6, 1)));
    manager.Odswiez();
    // The date alone is wrapped in parentheses; on 2026-06-01 record 200, which ends 2024-12-31,
    // drops out.
    EXPECT_EQ(towary->Filter(), QStringLiteral("('2026-06-01' between od and do)"));
    EXPECT_EQ(DataSetColumn(*towary, QStringLiteral("nhm_numer")),
              (QStringList{QStringLiteral("100"), QStringLiteral("300"), QStringLiteral("400")}));
    Edit()->setText(QStringLiteral("RUDY"));
    // Text and date conditions are joined with "and", the text one first, inside one pair of
    // parentheses.
    EXPECT_EQ(towary->Filter(),
              QStringLiteral("(( UPPER(nhm_numer) like '%RUDY%'or UPPER(nhm_nazwa) like '%RUDY%') and "
                             "'2026-06-01' between od and do)"));
    EXPECT_EQ(DataSetColumn(*towary, QStringLiteral("nhm_numer")), QStringList{QStringLiteral("300")});
}

TEST_F(FiltrManagerTest, ADateOfZeroGivesNoDateCondition)
{
    // TDateTime() counts as no date: the filter gives no condition, and the date edit shows its
    // special text.
    filtrData->SetWartosc(TDateTime());
    QString warunki;
    filtrData->OdczytajWarunki(warunki, 0);
    EXPECT_EQ(warunki, QString());
    EXPECT_EQ(DateEdit()->specialValueText(), DateEdit()->text());
}

TEST_F(FiltrManagerTest, FurtherDatasetsTakeTheConditionsOfTheirGroup)
{
    auto inne = MakeTowary({QStringLiteral("100|A||2020-01-01|2020-12-31"), QStringLiteral("200|B||2026-01-01|2026-12-31")});
    // With the date filter in group 2, the further data set added with group 2 takes only the date
    // condition. Typing "100" does not reach it, so it keeps 200, the one record valid on
    // 2026-06-01.
    filtrTekst->SetGrupa(1);
    filtrData->SetGrupa(2);
    manager.DataSets()->Add(inne.get(), 2);
    filtrData->SetWartosc(TDateTime::FromDate(QDate(2026, 6, 1)));
    Edit()->setText(QStringLiteral("100"));
    EXPECT_EQ(inne->Filter(), QStringLiteral("('2026-06-01' between od and do)"));
    EXPECT_EQ(DataSetColumn(*inne, QStringLiteral("nhm_numer")), QStringList{QStringLiteral("200")});
    manager.DataSets()->Items(0)->SetAktywny(false);
    Edit()->setText(QStringLiteral("200"));
    EXPECT_EQ(inne->Filter(), QStringLiteral("('2026-06-01' between od and do)"));
}

TEST_F(FiltrManagerTest, ParametersSetTheValuesOfTheFiltersTheyName)
{
    // A name that matches no filter leaves every value as it was.
    manager.UstawWartosciFiltru({{QStringLiteral("inne_pole"), QStringLiteral("x")}});
    EXPECT_EQ(Edit()->text(), QString());
    // Names are matched with case ignored. The text filter ends with "200" from NHM_NUMER; the
    // later nhm_nazwa value does not replace it.
    manager.UstawWartosciFiltru({{QStringLiteral("NHM_NUMER"), QStringLiteral("200")},
                                 {QStringLiteral("nhm_nazwa"), QStringLiteral("drugi")},
                                 {QStringLiteral("DATA"), TDateTime::FromDate(QDate(2026, 2, 3))}});
    EXPECT_EQ(Edit()->text(), QStringLiteral("200"));
    EXPECT_EQ(filtrTekst->Wartosc(), QStringLiteral("200"));
    EXPECT_EQ(DateEdit()->date(), QDate(2026, 2, 3));
    EXPECT_EQ(DataSetColumn(*towary, QStringLiteral("nhm_numer")), QStringList{QStringLiteral("200")});
}

TEST_F(FiltrManagerTest, TheFilterFreesItsOwnControlAndAFreedControlLeavesTheFilter)
{
    // The QPointer turns null once the frame is deleted, so the test can see deleting the filter's
    // item free it.
    QPointer<TfrFiltrDanych> ramka = panel.findChild<TfrFiltrDanych *>();
    delete panel.findChild<TfrFiltrDaty *>();
    // A frame deleted from outside clears the filter's control, and the filter then gives no
    // condition.
    EXPECT_EQ(filtrData->Kontrolka(), nullptr);
    QString warunki;
    filtrData->OdczytajWarunki(warunki, 0);
    EXPECT_EQ(warunki, QString());
    manager.Filtry()->Filters()->Delete(0);
    EXPECT_TRUE(ramka.isNull());
}

// A factory that yields an object that is no control.
class NotAControl : public QObject, public TNoRefCountInterface, public IFRQ_KontrolkaFiltruString
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_KontrolkaFiltruString)

public:
    Q_INVOKABLE explicit NotAControl(QObject *owner = nullptr) : QObject(owner) {}
    IntfPtr<IFRQ_Filtr> Filtr() const override { return nullptr; }
    QString Wartosc() const override { return {}; }
    void SetFiltr(const IntfPtr<IFRQ_Filtr> &) override {}
    void SetWartosc(const QString &) override {}
};

TEST(TFiltrDanych, AFactoryThatYieldsNoControlIsRefused)
{
    QPointer<QObject> created;
    // A factory for the string-control interface built over NotAControl's meta-object, so the
    // object made for the filter is not a widget.
    auto *factory = new TPmObjectFactory(InterfaceId<IFRQ_KontrolkaFiltruString>(), &NotAControl::staticMetaObject);
    TFiltrDanych filtr;
    QWidget panel;
    try {
        filtr.PrzygotujKontrolke(&panel);
        ADD_FAILURE() << "no refusal";
    } catch (const PmException &error) {
        // The refusal names the interface id the made object lacks, and the filter is left without
        // a control.
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Kontrolka nie obsługuje interfejsu: {B83C636D-D4A8-4C23-A9FC-376662DBCAA0}"));
    }
    EXPECT_EQ(filtr.Kontrolka(), nullptr);
    delete factory;
}

} // namespace

#include "uFiltryTest.moc"
