#include "ReportFixture.h"

#include "Report/PreparedReport.h"
#include "Report/PreparedReportFile.h"
#include "Report/ReportError.h"
#include "Report/ReportTexts.h"
#include "Rtl/RtlTexts.h"
#include "Rtl/XmlEntities.h"

#include <QFile>
#include <QStringEncoder>

#include <functional>

namespace {

// Words of the length given, for the text of an entity.
QString Words(qsizetype length)
{
    return QStringLiteral("słowo ").repeated(length / 6 + 1).left(length);
}

class ReportEntitiesTest : public ReportFixture
{
protected:
    QString WriteFile(const QString &name, const QString &text, const char *encoding = "UTF-8")
    {
        QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(encoder(text));
        return file.fileName();
    }

    // A saved printout of a record with the declarations before its root,
    // its page text and its outline replaced by the texts given, as they
    // stand (an entity's reference as well).
    QString WritePrepared(const QString &name, const QString &declarations, const QString &body, const QString &outline)
    {
        if (m_saved.isEmpty())
            m_saved = SavedText();
        QString text = m_saved;
        const qsizetype start = text.indexOf(QStringLiteral("<body>")) + 6;
        text.replace(start, text.indexOf(QStringLiteral("</body>")) - start, body);
        text.replace(QStringLiteral("<outline/>"), QStringLiteral("<outline>%1</outline>").arg(outline));
        text.insert(text.indexOf(QStringLiteral("<preparedReport")), QStringLiteral("<!DOCTYPE preparedReport [%1]>\n").arg(declarations));
        return WriteFile(name, text);
    }

    // A template with the declarations before its root and the bands given,
    // in the encoding.
    QString WriteTemplate(const QString &name, const QString &declarations, const QString &bands,
                          const char *encoding = "UTF-8")
    {
        return WriteFile(name,
                         QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n<!DOCTYPE report [%2]>\n<report>%3</report>\n")
                             .arg(QLatin1String(encoding), declarations, bands),
                         encoding);
    }

    QString m_saved;
};

// A page text of paragraphs, each the reference given, as the file holds it
// (escaped), so that no paragraph is longer than a page allows.
QString Paragraphs(const QString &reference, int count)
{
    return QStringLiteral("&lt;p&gt;%1&lt;/p&gt;").arg(reference).repeated(count);
}

} // namespace

// Qt's readers bound the text of each entity reference alone: a 16 KB
// printout naming an entity of 4,000 characters 4,000 times ran past three
// minutes, and naming it 100,000 times filled the memory; the same held in
// templates and in attributes. What the references of a document add in
// all is bounded, counted as the reader expands them (an entity named in
// another's text as well), and so is what the defaults of attributes add.
// Up to the bound a document reads; past it, the file is refused in Polish.
TEST_F(ReportEntitiesTest, TheTextEntitiesAddIsBoundedInAll)
{
    // Sixteen times the longest text Qt takes is the bound; Qt takes that
    // text, and an entity that names others up to it.
    constexpr qsizetype Longest = 4096;
    static_assert(16 * Longest == XmlEntities::MaxText);
    const QString entity = QStringLiteral("<!ENTITY e \"%1\">").arg(Words(Longest));
    const QString nested = QStringLiteral("<!ENTITY k \"%1\"><!ENTITY f \"&k;&k;&k;&k;\">").arg(Words(Longest / 4));
    // A default of the name and text of the longest entity.
    const QString defaults = QStringLiteral("<!ATTLIST item text CDATA \"%1\">").arg(Words(Longest - 4));
    const auto load = [this](const QString &file) { m_report.LoadFromFile(file); };
    const auto open = [](const QString &file) { PreparedReportFile::Load(file); };
    const QString &inPrintout = ReportTexts::SPreparedFileBad;
    const QString &inTemplate = ReportTexts::SBadTemplate;
    const QString entitiesText = RtlTexts::SXmlEntitiesTooLong.arg(XmlEntities::MaxText);
    const QString defaultsText = RtlTexts::SXmlDefaultsTooLong.arg(XmlEntities::MaxText);
    struct Case
    {
        const char *Name;
        std::function<QString(int references)> Write;
        std::function<void(const QString &)> Read;
        const QString &Message;
        QString What;
    };
    const Case cases[] = {
        {"PageText", [&](int n) { return WritePrepared(QStringLiteral("strona%1.fpw").arg(n), entity, Paragraphs(QStringLiteral("&e;"), n), QString()); },
         open, inPrintout, entitiesText},
        {"NestedEntities", [&](int n) { return WritePrepared(QStringLiteral("zagniezdzone%1.fpw").arg(n), nested, Paragraphs(QStringLiteral("&f;"), n), QString()); },
         open, inPrintout, entitiesText},
        {"OutlineAttributes",
         [&](int n) {
             return WritePrepared(QStringLiteral("konspekt%1.fpw").arg(n), entity, QString(),
                                  QStringLiteral("<item text=\"&e;\" anchor=\"w\"/>").repeated(n));
         },
         open, inPrintout, entitiesText},
        {"AttributeDefaults",
         [&](int n) {
             return WritePrepared(QStringLiteral("domyslne%1.fpw").arg(n), defaults, QString(), QStringLiteral("<item anchor=\"w\"/>").repeated(n));
         },
         open, inPrintout, defaultsText},
        {"TemplateBand",
         [&](int n) { return WriteTemplate(QStringLiteral("pasmo%1.xml").arg(n), entity, QStringLiteral("<title><p>%1</p></title>").arg(QStringLiteral("&e;").repeated(n))); },
         load, inTemplate, entitiesText},
        {"TemplateOutline",
         [&](int n) {
             return WriteTemplate(QStringLiteral("konspekt%1.xml").arg(n), entity,
                                  QStringLiteral("<masterData dataset=\"Wagony\" outline=\"%1\"><record><p>x</p></record></masterData>")
                                      .arg(QStringLiteral("&e;").repeated(n)));
         },
         load, inTemplate, entitiesText},
        // The references are counted in the text as the reader decodes it.
        {"TemplateInUtf16",
         [&](int n) {
             return WriteTemplate(QStringLiteral("utf16-%1.xml").arg(n), entity,
                                  QStringLiteral("<title><p>%1</p></title>").arg(QStringLiteral("&e;").repeated(n)), "UTF-16");
         },
         load, inTemplate, entitiesText},
        {"NameInLatin2",
         [&](int n) {
             return WriteTemplate(QStringLiteral("latin2-%1.xml").arg(n), QString(entity).replace(QStringLiteral(" e "), QStringLiteral(" żółw ")),
                                  QStringLiteral("<title><p>%1</p></title>").arg(QStringLiteral("&żółw;").repeated(n)), "ISO-8859-2");
         },
         load, inTemplate, entitiesText},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_NO_THROW(c.Read(c.Write(16)));
        const QString file = c.Write(17);
        const QString refusal = RefusalOf([&] { c.Read(file); });
        EXPECT_TRUE(refusal.startsWith(c.Message.arg(file, c.What + QStringLiteral(" (wiersz "))))
            << refusal.toStdString();
    }

    // What the files did: refused at once.
    const QString shorter = QStringLiteral("<!ENTITY e \"%1\">").arg(Words(4000));
    for (const int references : {4000, 100000}) {
        SCOPED_TRACE(references);
        const QString file = WritePrepared(QStringLiteral("wiele%1.fpw").arg(references), shorter,
                                           QStringLiteral("&e;").repeated(references), QString());
        const QString refusal = RefusalOf([&] { PreparedReportFile::Load(file); });
        EXPECT_TRUE(refusal.startsWith(inPrintout.arg(file, entitiesText))) << refusal.toStdString();
    }
}
