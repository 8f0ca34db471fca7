/*
 * Checks the report engine end to end against datasets the fixture fills: each test writes a
 * template, loads and prepares it, then compares the prepared body's plain text, its sheet, or a
 * Polish refusal message. ReportTest adds two wagons and one remark so that master and detail
 * bands have rows to walk. ReportErrorTest runs each faulty template through Prepare and then
 * ExportPdf, expecting EReportError and no PDF file. A namespace-scope object registers a function
 * group whose only function throws, so that group exists in the shared registry before any test
 * runs.
 */
#include "NotRegularFiles.h"
#include "ReportFixture.h"

#include "Report/ReportError.h"
#include "Report/ReportOutput.h"

#include "Db/Field.h"

#include <QFile>

namespace {

// Gives each test two wagons, the second with one remark, so the master band prints two records
// and the detail band prints one.
class ReportTest : public ReportFixture
{
protected:
    ReportTest()
    {
        // The sheet test reads this row back as Masa 58.5 and Kwota Currency(100).
        AppendWagon(1, QStringLiteral("Węgiel"), 58.5, Currency(100));
        AppendWagon(2, QStringLiteral("Żwir"), 40, Currency(50));
        // Only wagon 2 gets a remark, so wagon 1's detail band prints nothing and the expected
        // text has a single detail line.
        AppendRemark(2, QStringLiteral("uwaga"));
    }

    // The body text of a report whose <report> holds body.
    QString BodyText(const QString &body)
    {
        // WriteTemplate wraps body in <report> and returns the file's path; Prepare loads and
        // prepares it, and the body's plain text drops all markup.
        return Prepare(WriteTemplate(body))->Body().toPlainText();
    }
};

TEST_F(ReportTest, NamesAreReadFromTheBandsDatasetThenItsMasterThenTheParametersThenTheHandler)
{
    // Inside the detail band, [Id] and [Tresc] come from Uwagi, [Nazwa] falls through to the
    // master record, and the last two names come from the parameters or the handler.
    const QString text = BodyText(QStringLiteral(R"(
<masterData dataset="Wagony">
  <record><p>[Id]/[Nazwa]</p></record>
  <detailData dataset="Uwagi" masterField="Id"><record><p>[Id]:[Tresc]:[Nazwa]:[WalutaSymbol]:[KursEuro]</p></record></detailData>
</masterData>)"));
    // Traced: the master prints "1/Węgiel" and "2/Żwir"; the only remark belongs to wagon 2, so
    // one detail line follows with the master's name.
    EXPECT_EQ(text, QStringLiteral("1/Węgiel\n2/Żwir\n2:uwaga:Żwir:PLN:4,2512"));
}

TEST_F(ReportTest, ValuesAreInsertedAsTextNotMarkupAndDoubleBracketIsABracket)
{
    // The name is changed through Edit and Post on the first record, which is the record the title
    // band reads.
    m_wagony.First();
    m_wagony.Edit();
    m_wagony.FieldByName(QStringLiteral("Nazwa"))->SetValue(QStringLiteral("<b>A&B</b>"));
    m_wagony.Post();
    // "[[" yields a literal "[", then [Nazwa] is inserted, and the trailing "]" stays plain text.
    const QString text = BodyText(QStringLiteral(R"(<title dataset="Wagony"><p>[[[Nazwa]]</p></title>)"));
    // The markup survives in the plain text, so the value was inserted as characters and not
    // parsed as HTML.
    EXPECT_EQ(text, QStringLiteral("[<b>A&B</b>]"));
}

// A repeated load of the same path keeps the first template even though the file changed on disk
// in between.
TEST_F(ReportTest, TheSameFileIsLoadedOnceAndAnotherNameLoadsAnew)
{
    const QString file = WriteTemplate(QStringLiteral("<title><p>pierwszy</p></title>"));
    m_report.LoadFromFile(file);
    // This overwrites the same default file name with new content.
    WriteTemplate(QStringLiteral("<title><p>drugi</p></title>"));
    m_report.LoadFromFile(file);
    EXPECT_EQ(m_report.Prepare()->Body().toPlainText(), QStringLiteral("pierwszy"));

    // The second argument gives a different file name, so this template is read from disk.
    m_report.LoadFromFile(WriteTemplate(QStringLiteral("<title><p>trzeci</p></title>"), QStringLiteral("inny.xml")));
    EXPECT_EQ(m_report.Prepare()->Body().toPlainText(), QStringLiteral("trzeci"));
}

TEST_F(ReportTest, GroupsOfTheRegistryAndTheReportsOwnFunctionsAreCalled)
{
    auto group = std::make_shared<ReportFunctionGroup>(QStringLiteral("Testowe"));
    // Podwojona returns its single argument times two; the last two texts are its declaration and
    // description.
    group->Add({{QStringLiteral("Podwojona"), 1, 1, false, [](Expr::FunctionArgs args) { return Variant(args[0].ToInt() * 2); }},
                QStringLiteral("function Podwojona(const A: Integer): Integer"), QStringLiteral("Podwaja liczbę")});
    ReportFunctionRegistry::Instance().AddGroup(group);
    m_report.AddFunction({{QStringLiteral("Wlasna"), 0, 0, false, [](Expr::FunctionArgs) { return Variant(true); }}, {}, {}});

    // The lowercase call "podwojona" must still find Podwojona; nvl comes from the registry's own
    // groups; Wlasna's true prints as "Tak".
    const QString text = BodyText(QStringLiteral("<title><p>[podwojona(21)] [Wlasna()] [nvl(null, 'x')]</p></title>"));
    // The registry is a process-wide singleton, so the group is removed before the expectations;
    // its lowercase name must still match "Testowe".
    ReportFunctionRegistry::Instance().RemoveGroup(QStringLiteral("testowe"));
    EXPECT_EQ(text, QStringLiteral("42 Tak x"));
    // After removal, the function can no longer be found.
    EXPECT_EQ(ReportFunctionRegistry::Instance().Find(QStringLiteral("Podwojona")), nullptr);
}

TEST_F(ReportTest, TheMasterBandsSheetHoldsARowOfValuesARecord)
{
    const auto report = Prepare(WriteTemplate(QStringLiteral(R"xml(
<masterData dataset="Wagony">
  <record><p>[Nazwa]</p></record>
  <sheet>
    <column title="Lp." value="Line"/>
    <column title="Nazwa" value="upper(Nazwa)"/>
    <column title="Masa [t]" value="Masa" format="0.0"/>
    <column title="Kwota" value="Kwota"/>
  </sheet>
</masterData>)xml")));
    // There is one title and one format per column in template order, and a column without a
    // format attribute gets a null QString.
    const ReportSheet &sheet = report->Sheet();
    EXPECT_EQ(sheet.Titles, (QStringList{QStringLiteral("Lp."), QStringLiteral("Nazwa"), QStringLiteral("Masa [t]"),
                                         QStringLiteral("Kwota")}));
    EXPECT_EQ(sheet.Formats, (QStringList{QString(), QString(), QStringLiteral("0.0"), QString()}));
    // There is one row per master record: "Line" gives 1 and 2, upper(Nazwa) capitalises, and Masa
    // stays the raw 58.5 and 40.0 despite its "0.0" format.
    ASSERT_EQ(sheet.Rows.size(), 2u);
    EXPECT_TRUE(sheet.Rows[0] == (std::vector<Variant>{1, QStringLiteral("WĘGIEL"), 58.5, Currency(100)}));
    EXPECT_TRUE(sheet.Rows[1] == (std::vector<Variant>{2, QStringLiteral("ŻWIR"), 40.0, Currency(50)}));
    // Kwota keeps the Currency type instead of becoming a double.
    EXPECT_EQ(sheet.Rows[1][3].type(), Variant::Type::Currency);

    // A template without a <sheet> leaves the titles empty.
    EXPECT_TRUE(Prepare(WriteTemplate(QStringLiteral("<title><p>x</p></title>"), QStringLiteral("bez.xml")))->Sheet().Titles.isEmpty());
}

// A template that is no regular file is not found (a link to /dev/zero
// would be read until the memory ran out); an entity that expands too far
// is told in Polish.
TEST_F(ReportTest, ATemplateThatIsNoneIsRefusedSayingWhy)
{
    // Each kind of non-regular file must be refused with the same message as a file that does not
    // exist.
    for (const NotRegularFile &kind : NotRegularFiles) {
        SCOPED_TRACE(kind.name);
        // The entry's index in the array (pointer difference) keeps each file name unique.
        const QString file = Path(QStringLiteral("nieplik%1.xml").arg(&kind - NotRegularFiles));
        ASSERT_TRUE(kind.make(file));
        // RefusalOf runs the load and returns the message it raised.
        const QString refusal = RefusalOf([&] { m_report.LoadFromFile(file); });
        EXPECT_EQ(refusal, QStringLiteral("Nie znaleziono pliku wydruku: %1").arg(file));
    }
    const QString entity = Path(QStringLiteral("encja.xml"));
    QFile file(entity);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // EntityBeyondTheLimit builds a document rooted at "report" whose entity expands past the
    // bound.
    file.write(EntityBeyondTheLimit("report"));
    file.close();
    const QString refusal = RefusalOf([&] { m_report.LoadFromFile(entity); });
    // Only the prefix is compared, because the column after the line number is not fixed here.
    EXPECT_TRUE(refusal.startsWith(
        QStringLiteral("Plik wydruku %1 nie jest poprawnym szablonem wydruku: encja rozwija się w tekst dłuższy niż 4096 znaków (wiersz 7,")
            .arg(entity)))
        << refusal.toStdString();
}

// A template larger than any is refused unread, naming it: a sparse file
// of 2 GB was read until the memory ran out. The same template is read up
// to the bound and refused one byte over it.
TEST_F(ReportTest, ATemplateLargerThanAnyIsRefusedUnread)
{
    AppendWagon(1, QStringLiteral("Węgiel"), 58.5, Currency(100));
    // The template's bytes are grown to MaxFileSize, where it must still prepare with pages, and
    // then to one byte more, where the message must name the path (%1) and the size (%2).
    ExpectReadUpToTheBound(FileBytes(WriteMasterDetailTemplate()), ReportTemplate::MaxFileSize,
                           [this](const QString &file) { EXPECT_GT(Prepare(file)->PageCount(), 0); },
                           QStringLiteral("Plik wydruku %1 jest za duży: ma %2 bajtów, a szablon wydruku może mieć najwyżej "
                                          "1048576 bajtów."));
}

// Describes one faulty template for ReportErrorTest.
struct ErrorCase
{
    // This also names the test instance and picks out the malformed_xml case.
    const char *name;
    const char *body;      // the inside of <report>; null: no file at all
    const char *message;   // a part of the Polish message
};

class ReportErrorTest : public ReportFixture, public ::testing::WithParamInterface<ErrorCase>
{
};

// Every fault of the template or its data is reported before anything is
// printed: no file comes out.
TEST_P(ReportErrorTest, RaisesAPolishMessageAndWritesNoFile)
{
    // Adds a record so that bands tied to Wagony evaluate their expressions and reach the faulty
    // ones.
    AppendWagon(1, QStringLiteral("Węgiel"), 58.5, Currency(100));
    const ErrorCase &error = GetParam();
    // A null body leaves the path unwritten, which gives the missing-file case.
    const QString file = error.body ? WriteTemplate(QString::fromUtf8(error.body)) : Path(QStringLiteral("brak.xml"));
    // The empty template just written is replaced by XML whose <p> never closes; Truncate drops
    // its earlier bytes.
    if (QString::fromUtf8(error.name) == QLatin1String("malformed_xml")) {
        QFile broken(file);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("<report><title><p>bez końca</title></report>");
    }
    const QString pdf = Path(QStringLiteral("wynik.pdf"));
    // Loading, preparing and exporting all sit inside the try, because the error may come from any
    // of them.
    try {
        ReportOutput::ExportPdf(*Prepare(file), pdf);
        FAIL() << "no error";
    } catch (const EReportError &raised) {
        EXPECT_TRUE(raised.Message().contains(QString::fromUtf8(error.message))) << raised.Message().toStdString();
    }
    // Since every fault is raised before printing, the PDF must not exist afterwards.
    EXPECT_FALSE(QFile::exists(pdf));
}

// The failing_function case expects this message prefixed with "(pasmo <pageFooter>): ", so the
// engine adds the band's name to what a function throws.
Variant failingFunction(Expr::FunctionArgs)
{
    throw Exception(QStringLiteral("Funkcja nie obsługuje formatu wagonu oznaczonego symbolem: 7"));
}

// Constructed at static initialisation, so Zawodna is in the registry before any test runs; it is
// never removed.
const struct FailingGroup
{
    FailingGroup()
    {
        auto group = std::make_shared<ReportFunctionGroup>(QStringLiteral("Błędne"));
        group->Add({{QStringLiteral("Zawodna"), 0, 0, false, failingFunction}, {}, {}});
        ReportFunctionRegistry::Instance().AddGroup(group);
    }
} failingGroup;

// The last argument names each instance after ErrorCase::name, so names must stay unique and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(Templates, ReportErrorTest, ::testing::Values(
    ErrorCase{"missing_file", nullptr, "Nie znaleziono pliku wydruku: "},
    ErrorCase{"malformed_xml", "", "jest uszkodzony: "},
    ErrorCase{"not_a_report", "<masterData dataset=\"Wagony\"><rekord/></masterData>", "nieznany element <rekord> w <masterData>"},
    ErrorCase{"unknown_field", "<masterData dataset=\"Wagony\"><record><p>[Nazwa] [Brak]</p></record></masterData>",
              "(pasmo <masterData>): Nie znaleziono pola \"Brak\" użytego w wyrażeniu \"Brak\""},
    ErrorCase{"unknown_function", "<summary><p>[Zagadka(1)]</p></summary>", "Nieznana funkcja \"Zagadka\" w wyrażeniu \"Zagadka(1)\""},
    ErrorCase{"syntax", "<title><p>[1 +]</p></title>", "Błąd składni w wyrażeniu \"1 +\""},
    ErrorCase{"unclosed_bracket", "<title><p>[Nazwa</p></title>", "niezamknięty nawias \"[\""},
    ErrorCase{"unknown_dataset", "<masterData dataset=\"Stacje\"><record><p>x</p></record></masterData>",
              "zbioru danych \"Stacje\", którego program nie udostępnia"},
    ErrorCase{"unknown_link_field", "<masterData dataset=\"Wagony\"><detailData dataset=\"Uwagi\" masterField=\"Klucz\"/></masterData>",
              "nie ma pola \"Klucz\""},
    ErrorCase{"failing_function", "<pageFooter><p>[Zawodna()]</p></pageFooter>",
              "(pasmo <pageFooter>): Funkcja nie obsługuje formatu wagonu oznaczonego symbolem: 7"},
    ErrorCase{"evaluation", "<summary dataset=\"Wagony\"><p>[Nazwa / 0]</p></summary>", "(pasmo <summary>): Błąd obliczania wyrażenia \"Nazwa / 0\""},
    ErrorCase{"bad_page", "<page size=\"B7\"/>", "nieprawidłowa wartość \"B7\" atrybutu \"size\""},
    // A page's numbers that are no finite numbers or do not fit the paper.
    ErrorCase{"margins_not_a_number", "<page margins=\"nan,10,10,10\"/>", "nieprawidłowa wartość \"nan,10,10,10\" atrybutu \"margins\""},
    ErrorCase{"margins_infinite", "<page margins=\"10,inf,10,10\"/>", "nieprawidłowa wartość \"10,inf,10,10\" atrybutu \"margins\""},
    ErrorCase{"margins_negative", "<page margins=\"10,10,-1,10\"/>", "nieprawidłowa wartość \"10,10,-1,10\" atrybutu \"margins\""},
    ErrorCase{"margins_three", "<page margins=\"10,10,10\"/>", "nieprawidłowa wartość \"10,10,10\" atrybutu \"margins\""},
    ErrorCase{"margins_wider_than_the_paper", "<page size=\"A5\" margins=\"74,10,74,10\"/>",
              "nieprawidłowa wartość \"74,10,74,10\" atrybutu \"margins\""},
    ErrorCase{"font_not_a_number", "<page fontSize=\"nan\"/>", "nieprawidłowa wartość \"nan\" atrybutu \"fontSize\""},
    ErrorCase{"font_infinite", "<page fontSize=\"inf\"/>", "nieprawidłowa wartość \"inf\" atrybutu \"fontSize\""},
    ErrorCase{"font_zero", "<page fontSize=\"0\"/>", "nieprawidłowa wartość \"0\" atrybutu \"fontSize\""},
    ErrorCase{"font_higher_than_the_paper", "<page orientation=\"landscape\" fontSize=\"596\"/>",
              "nieprawidłowa wartość \"596\" atrybutu \"fontSize\""},
    ErrorCase{"sheet_column_without_value", "<masterData dataset=\"Wagony\"><sheet><column title=\"Lp.\"/></sheet></masterData>",
              "element <column> nie ma atrybutu \"value\""},
    ErrorCase{"sheet_of_a_detail", "<masterData dataset=\"Wagony\"><detailData dataset=\"Uwagi\" masterField=\"Id\"><sheet/></detailData></masterData>",
              "nieznany element <sheet> w <detailData>"},
    ErrorCase{"sheet_field", "<masterData dataset=\"Wagony\"><sheet><column title=\"x\" value=\"Brak\"/></sheet></masterData>",
              "(pasmo <sheet>): Nie znaleziono pola \"Brak\""}),
    [](const ::testing::TestParamInfo<ErrorCase> &info) { return std::string(info.param.name); });

} // namespace
