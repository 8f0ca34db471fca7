#include "ReportFixture.h"

#include "Report/PreparedReportFile.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <optional>

namespace {

class ReportMalformedXmlTest : public ReportFixture
{
};

// A document broken at one place; %1 stands for the root element's opening
// and %2 for its name.
struct MalformedXml
{
    const char *Document;
    const char *Fault;
    int Line;
    int Column;
};

const MalformedXml MalformedXmls[] = {
    {"<%1>\n<x>&amp</x>\n</%2>", "w tym miejscu powinno wystąpić ';', a jest '<'", 2, 8},
    {"<%1>\n<!-- a -- b -->\n</%2>", "w tym miejscu powinno wystąpić '>', a jest ' '", 2, 10},
    {"<%1>\n<x a=1/>\n</%2>", "w tym miejscu powinno wystąpić ''' lub '\"', a jest cyfra", 2, 6},
    {"<%1>\n<x a=\"<\"/>\n</%2>", "w tym miejscu nie może wystąpić '<'", 2, 7},
    {"<%1>\n<x>\x01</x>\n</%2>", "w tym miejscu nie może wystąpić niedozwolony znak", 2, 4},
    {"<%1>\n<x></y>\n</%2>", "znacznik końcowy nie pasuje do początkowego", 2, 7},
    {"<%1>\n<x a=\"1\" a=\"2\"/>\n</%2>", "atrybut 'a' powtórzony", 2, 16},
    {"<%1>\n<x>&nieznana;</x>\n</%2>", "encja 'nieznana' nie jest zadeklarowana", 2, 13},
    {"<%1>\n<x>]]></x>\n</%2>", "ciąg ']]>' jest niedozwolony w treści", 2, 6},
    {"<%1>\n<x>", "dokument kończy się przedwcześnie", 2, 3},
    {"<%1/>\n<y/>", "za końcem dokumentu jest jeszcze treść", 2, 4},
    {"x<%1/>", "brak znacznika początkowego", 1, 1},
};

// A saved printout and a template that are no well-formed XML are refused
// naming the fault in Polish with its line and column, whether or not Qt's
// own Polish catalogue is loaded, which says some of Qt's words in Polish
// and leaves the others in English.
TEST_F(ReportMalformedXmlTest, TheFaultIsNamedInPolishWithItsLineAndColumn)
{
    for (const bool katalogQt : {false, true}) {
        std::optional<QTranslator> tlumaczenie;
        if (katalogQt) {
            tlumaczenie.emplace();
            ASSERT_TRUE(tlumaczenie->load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"),
                                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
            QCoreApplication::installTranslator(&*tlumaczenie);
        }
        for (const MalformedXml &c : MalformedXmls) {
            SCOPED_TRACE(std::string(c.Document) + (katalogQt ? " (Qt's catalogue)" : ""));
            const auto rooted = [&c](const QString &opening, const QString &name) {
                return QString::fromUtf8(c.Document).replace(QStringLiteral("%1"), opening).replace(QStringLiteral("%2"), name);
            };
            const QString where = QStringLiteral(" (wiersz %1, kolumna %2)").arg(c.Line).arg(c.Column);
            const QString fault = QString::fromUtf8(c.Fault);

            const QString saved = WriteFile(QStringLiteral("zly.fpw"), rooted(QStringLiteral("preparedReport version=\"1\""),
                                                                              QStringLiteral("preparedReport")));
            EXPECT_EQ(RefusalOf([&] { PreparedReportFile::Load(saved); }),
                      QStringLiteral("Plik %1 nie jest zapisanym wydrukiem: ").arg(saved) + fault + where);

            const QString layout = WriteFile(QStringLiteral("zly.xml"), rooted(QStringLiteral("report"), QStringLiteral("report")));
            EXPECT_EQ(RefusalOf([&] { m_report.LoadFromFile(layout); }),
                      QStringLiteral("Plik wydruku %1 jest uszkodzony: ").arg(layout) + fault + where + u'.');
        }
    }
}

} // namespace
