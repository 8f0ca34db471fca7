/*
 * Tests the XML object serializer end to end: the exact text written for each property kind,
 * reading back into new and existing objects, forms that other writers produce, variants tagged
 * with a vartype code, and documents that must fail without changing anything. Further tests cover
 * nesting limits, when objects may be created, components found by name under an owner, streams
 * carried as Base64 and CRC-32 sums. Files must be replaced whole, refused when too large or not
 * regular, and read again only when changed. Serialized and Xml produce a document, Envelope
 * builds one by hand, ReadInto reads one from memory, and Fill sets every property away from its
 * default.
 */
#include "NotRegularFiles.h"
#include "OversizedFiles.h"
#include "XmlFixtures.h"

#include "Core/PmCoreTexts.h"
#include "Core/PmXMLOXmlPDOM.h"
#include "Rtl/RtlTexts.h"
#include "Rtl/XmlNesting.h"

#include <ostream>

#include <gtest/gtest.h>

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <zlib.h>

#include <cstdlib>
#include <ctime>
#include <functional>

namespace {

// Registers the fixture classes once, before any test runs, so that readers can find them by class
// name.
class XmlClasses : public ::testing::Environment
{
public:
    void SetUp() override { RegisterXmlFixtureClasses(); }
};
// gtest owns the environment. Keeping the returned pointer in a namespace-scope constant makes the
// call run during static initialization.
const auto *const XmlClassesEnvironment = ::testing::AddGlobalTestEnvironment(new XmlClasses);

// The UTF-8 byte-order mark that starts every serialized document; Xml checks for it and cuts it
// off.
const QByteArray Bom("\xEF\xBB\xBF");

// The machine's time zone for the life of the object.
class TimeZone
{
public:
    // Saves whether TZ was set as well as its value, so that the destructor can tell an unset
    // variable from an empty one.
    explicit TimeZone(const char *zone) : m_saved(qgetenv("TZ")), m_wasSet(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        // tzset makes the C library read TZ again; without it, local-time conversions keep the
        // previous zone.
        tzset();
    }
    ~TimeZone()
    {
        // Restores the saved value, or removes TZ if it was absent, and reads it again, so that no
        // zone carries over into later tests.
        if (m_wasSet)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_saved;
    bool m_wasSet;
};

// The message of the exception of class E that the call raises; empty
// when it raises none.
template <class E>
QString RaisedMessage(const std::function<void()> &call)
{
    // Only E is caught; any other exception passes on and fails the test.
    try {
        call();
    } catch (const E &error) {
        return error.Message();
    }
    return QString();
}

QByteArray Serialized(const QObject *object, TPmSerializationOptions options = {})
{
    // The written bytes, byte-order mark included, in the form the file and CRC tests compare
    // against.
    return TPmXMLSerializer::ObjectSerialize(object, options)->data();
}

// The document as text, after its byte-order mark.
QString Xml(const QObject *object, TPmSerializationOptions options = {})
{
    const QByteArray bytes = Serialized(object, options);
    // A failed check is recorded but the text is still returned, so the caller's comparison still
    // shows the difference.
    EXPECT_TRUE(bytes.startsWith(Bom));
    return QString::fromUtf8(bytes.mid(Bom.size()));
}

QString Envelope(const QString &className, const QString &properties, const QString &attributes = QString())
{
    // %3 follows the class name directly, so extra attributes must start with a space. The
    // Properties element repeats the class as its type.
    return QStringLiteral("<DynamiContent><Object ClassName=\"%1\"%3><Properties type=\"%1\">%2</Properties></Object>"
                          "</DynamiContent>")
        .arg(className, properties, attributes);
}

template <class T>
void ReadInto(T *&object, const QString &xml, const QMetaObject *requiredClass = nullptr, QObject *owner = nullptr)
{
    // The pointer is passed by reference. When it is null, the deserializer may set it to an
    // object it creates; when it is set, that object is read into. requiredClass and owner are
    // passed on unchanged.
    QBuffer buffer;
    buffer.setData(xml.toUtf8());
    buffer.open(QIODevice::ReadOnly);
    TPmXMLSerializer::ObjectDeserialize(object, buffer, requiredClass, owner);
}

TXmlRule *AddRule(TXmlSettings &settings, const QString &description, const QString &executorClass)
{
    // The executor class is set by name; Fill relies on Executor() being of that class right
    // after.
    TXmlRule *rule = settings.Rules()->Add();
    rule->m_description = description;
    rule->SetExecutorClassName(executorClass);
    return rule;
}

// Every kind set to a value other than its default.
void Fill(TXmlSettings &settings)
{
    // Quotes, apostrophes, an ampersand, angle brackets, Polish letters, a CDATA end and CRLF in
    // one text. The expected form escapes only &, < and >, including the > of "]]>".
    settings.m_name = QStringLiteral("Taryfa \"A\" & <B> 'zażółć gęślą jaźń' ]]> \r\n koniec");
    settings.m_count = 5;
    // 2^53 + 1 has no exact double, so the round trip fails if the value passes through floating
    // point.
    settings.m_big = Q_INT64_C(9007199254740993);
    settings.m_rate = 0.1;
    // Currency holds four decimal places, so raw 12345678912 is written as 1234567.8912.
    settings.m_charge = Currency::FromRaw(Q_INT64_C(12345678912));
    settings.m_validFrom = TDate::FromDate(QDate(2020, 2, 29));
    settings.m_closing = TTime::FromTime(QTime(23, 59, 58, 123));
    // A clock time that does not exist in Warsaw, where the exact-form test runs.
    settings.m_changed = TDateTime::Combine(QDate(2021, 3, 28), QTime(2, 30));
    settings.m_carriage = TXmlSettings::tcTrain;
    // Neither flag is the declared default, toVat, so Options is written.
    settings.SetOptions(TXmlSettings::toRound | TXmlSettings::toDiscount);
    settings.m_active = false;
    settings.m_mark = QChar(u'Ł');
    settings.m_extra = Variant(Currency::FromRaw(15000));
    settings.m_signature = QStringLiteral("Podpis");
    settings.Part()->m_label = QStringLiteral("Część");
    settings.Part()->m_weight = 1.5e-7;
    settings.Codes()->Add(QStringLiteral("A1"));
    settings.Codes()->Add(QStringLiteral(" ")); // a value of spaces alone
    TXmlRule *remark = AddRule(settings, QStringLiteral("Reguła"), QStringLiteral("TXmlRemarkExecutor"));
    // A fixed item id keeps the DefinedProperties text of the expected form constant.
    remark->SetItemId(QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}")));
    auto *remarkExecutor = static_cast<TXmlRemarkExecutor *>(remark->Executor());
    remarkExecutor->m_remark = QStringLiteral("Uwaga <ważna>");
    // A Null level is written as an empty element with vartype 0001, whereas an unassigned Variant
    // is left out.
    remarkExecutor->m_level = Variant::Null();
    TXmlRule *field = AddRule(settings, QStringLiteral("Pole"), QStringLiteral("TXmlFieldExecutor"));
    field->m_validTo = TDate::FromDate(QDate(2030, 12, 31));
    auto *fieldExecutor = static_cast<TXmlFieldExecutor *>(field->Executor());
    fieldExecutor->m_condition = QStringLiteral("Masa > 10");
    fieldExecutor->m_field = QStringLiteral("Oplata");
    fieldExecutor->m_amount = Currency::FromRaw(-5);
}

QString Base64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

// The expected DefinedProperties content of a rule whose item id has the given 32 hex digits: the
// fixed header bytes followed by the digits, in Base64.
QString ItemIdStream(const char *digits)
{
    return Base64(QByteArray("\x06" "ItemID\x06\x20", 9) + digits);
}

TEST(XmlSerializer, WritesTheExactFormOfEveryKind)
{
    const TimeZone warsaw("Europe/Warsaw"); // 02:30 on 2021-03-28 does not exist on its clocks
    TXmlSettings settings;
    Fill(settings);
    // Deleting the blank code and the second rule keeps one of each in the expected text.
    settings.Codes()->Delete(1);
    settings.Rules()->Delete(1);

    // Count 5 is written because it differs from its default, and Serial is written though it is
    // read-only. A Currency inside a Variant goes as Base64 of its raw bytes. The remark rule's
    // unset ValidTo is written as the open end, and its empty Condition as a self-closing element.
    // Options lists the set members by name.
    const QString properties =
        QStringLiteral("<Name>Taryfa \"A\" &amp; &lt;B&gt; 'zażółć gęślą jaźń' ]]&gt; \r\n koniec</Name>"
                       "<Count>5</Count><Big>9007199254740993</Big><Rate>0.1</Rate><Charge>1234567.8912</Charge>"
                       "<ValidFrom>2020-02-29</ValidFrom><Closing>23:59:58.123</Closing>"
                       "<Changed>2021-03-28T02:30:00.000</Changed><Carriage>tcTrain</Carriage>"
                       "<Options>toRound,toDiscount</Options><Active>False</Active><Mark>Ł</Mark>"
                       "<Extra vartype=\"0006\">mDoAAAAAAAA=</Extra>"
                       "<Part type=\"TXmlPart\"><Label>Część</Label><Weight>1.5E-7</Weight></Part>"
                       "<Rules type=\"TXmlRules\"><TXmlRule><Description>Reguła</Description>"
                       "<ValidTo>5000-01-01</ValidTo><ExecutorClassName>TXmlRemarkExecutor</ExecutorClassName>"
                       "<Executor type=\"TXmlRemarkExecutor\"><Condition/><Remark>Uwaga &lt;ważna&gt;</Remark>"
                       "<Level vartype=\"0001\"/></Executor><DefinedProperties>%1</DefinedProperties></TXmlRule></Rules>"
                       "<Codes type=\"TStringList\"><_oxmldefenum><string>A1</string></_oxmldefenum></Codes>"
                       "<Serial>7</Serial><DefinedProperties>%2</DefinedProperties>")
            .arg(ItemIdStream("00112233445566778899aabbccddeeff"),
                 Base64(QByteArray("\x09" "Signature\x06\x06" "Podpis", 18)));
    // No soAllowCreate option was given, so the Object carries AllowCreate="False".
    EXPECT_EQ(Xml(&settings), Envelope(QStringLiteral("TXmlSettings"), properties,
                                       QStringLiteral(" AllowCreate=\"False\"")));
}

TEST(XmlSerializer, DefaultsOfOrdinalsAreLeftOutAndReadingKeepsThem)
{
    TXmlSettings settings;
    settings.SetOptions(TXmlSettings::toVat); // the declared default: written all the same
    // soAllowCreate drops the AllowCreate attribute, so the object can be created when the text is
    // read below.
    const QString xml = Xml(&settings, soAllowCreate);
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<DynamiContent><Object ClassName=\"TXmlSettings\"><Properties")));
    // Count, Carriage and Active are left out at their defaults. The unassigned Extra, the nil
    // Spare and the empty string list are not written either.
    for (const char *omitted : {"<Count>", "<Carriage>", "<Active>", "<Extra", "<Spare", "<Codes", "AllowCreate"})
        EXPECT_FALSE(xml.contains(QLatin1String(omitted))) << omitted;
    EXPECT_TRUE(xml.contains(QStringLiteral("<Options>toVat</Options>")));
    // Strings, 64-bit integers, dates and times are written even when zero or empty.
    EXPECT_TRUE(xml.contains(QStringLiteral("<Name/><Big>0</Big>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<ValidFrom>1899-12-30</ValidFrom><Closing>00:00:00.000</Closing>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Rules type=\"TXmlRules\"/>")));

    TXmlSettings *read = nullptr;
    // read is null, so the deserializer creates the object, and the test must delete it.
    ReadInto(read, xml);
    ASSERT_NE(read, nullptr);
    // The left-out ordinals come back as their declared defaults: Count 3, Carriage tcGroup and
    // Active true.
    EXPECT_EQ(read->m_count, 3);
    EXPECT_EQ(read->m_carriage, TXmlSettings::tcGroup);
    EXPECT_TRUE(read->m_active);
    EXPECT_EQ(read->Options(), TXmlSettings::TOptions(TXmlSettings::toVat));
    delete read;
}

// Checks each filled property after a read. written supplies the values Fill computed, and the
// item ids come from the written rules.
void ExpectFilled(const TXmlSettings &read, const TXmlSettings &written)
{
    EXPECT_EQ(read.m_name, written.m_name);
    EXPECT_EQ(read.m_count, 5);
    EXPECT_EQ(read.m_big, written.m_big);
    // An exact comparison: the decimal text written for 0.1 must read back as the same double.
    EXPECT_EQ(read.m_rate, 0.1);
    EXPECT_EQ(read.m_charge, written.m_charge);
    EXPECT_EQ(read.m_validFrom, written.m_validFrom);
    // Compared as QTime so that the milliseconds count.
    EXPECT_EQ(read.m_closing.ToTime(), QTime(23, 59, 58, 123));
    EXPECT_EQ(read.m_changed, written.m_changed);
    EXPECT_EQ(read.m_carriage, TXmlSettings::tcTrain);
    EXPECT_EQ(read.Options(), TXmlSettings::toRound | TXmlSettings::toDiscount);
    EXPECT_FALSE(read.m_active);
    EXPECT_EQ(read.m_mark, QChar(u'Ł'));
    EXPECT_EQ(read.m_extra.type(), Variant::Type::Currency);
    EXPECT_EQ(read.m_extra.ToCurrency(), Currency::FromRaw(15000));
    EXPECT_EQ(read.m_signature, QStringLiteral("Podpis"));
    EXPECT_EQ(read.Part()->m_label, QStringLiteral("Część"));
    EXPECT_EQ(read.Part()->m_weight, 1.5e-7);
    EXPECT_EQ(read.Codes()->ToStringList(), QStringList({QStringLiteral("A1"), QStringLiteral(" ")}));
    ASSERT_EQ(read.Rules()->Count(), 2);
    const TXmlRule *remark = read.Rules()->Items(0);
    EXPECT_EQ(remark->ItemId(), written.Rules()->Items(0)->ItemId());
    // The remark rule never set ValidTo, so it reads back as the open end.
    EXPECT_EQ(remark->m_validTo, TDate(OpenEndDate()));
    ASSERT_EQ(remark->ExecutorClassName(), QStringLiteral("TXmlRemarkExecutor"));
    EXPECT_EQ(static_cast<TXmlRemarkExecutor *>(remark->Executor())->m_remark, QStringLiteral("Uwaga <ważna>"));
    EXPECT_TRUE(static_cast<TXmlRemarkExecutor *>(remark->Executor())->m_level.IsNull());
    const TXmlRule *field = read.Rules()->Items(1);
    EXPECT_EQ(field->ItemId(), written.Rules()->Items(1)->ItemId());
    EXPECT_EQ(field->m_validTo, TDate::FromDate(QDate(2030, 12, 31)));
    ASSERT_EQ(field->ExecutorClassName(), QStringLiteral("TXmlFieldExecutor"));
    const auto *fieldExecutor = static_cast<const TXmlFieldExecutor *>(field->Executor());
    EXPECT_EQ(fieldExecutor->m_condition, QStringLiteral("Masa > 10"));
    EXPECT_EQ(fieldExecutor->m_field, QStringLiteral("Oplata"));
    EXPECT_EQ(fieldExecutor->m_amount, Currency::FromRaw(-5));
}

TEST(XmlSerializer, EveryKindComesBackIntoANewAndAnExistingObject)
{
    TXmlSettings written;
    Fill(written);
    // soAllowCreate is needed because the first read below starts from a null pointer.
    const QByteArray document = Serialized(&written, soAllowCreate);

    TXmlSettings *created = nullptr;
    // The required class is the document's own class, so creation goes ahead.
    ReadInto(created, QString::fromUtf8(document), &TXmlSettings::staticMetaObject);
    ASSERT_NE(created, nullptr);
    ExpectFilled(*created, written);
    // Writing the read object again gives the same bytes, so nothing was lost or changed on the
    // way.
    EXPECT_EQ(Serialized(created, soAllowCreate), document);
    delete created;

    // An existing object: collections and lists are replaced, not extended.
    TXmlSettings existing;
    // The old rule and code must be gone after the read: ExpectFilled checks for exactly two rules
    // and for the exact codes list.
    AddRule(existing, QStringLiteral("stara"), QStringLiteral("TXmlExecutor"));
    existing.Codes()->Add(QStringLiteral("stary"));
    TXmlSettings *target = &existing;
    ReadInto(target, QString::fromUtf8(document));
    // Reading into an existing object keeps the pointer.
    EXPECT_EQ(target, &existing);
    ExpectFilled(existing, written);
}

TEST(XmlSerializer, DatesDoNotDependOnTheMachinesTimeZone)
{
    TXmlSettings settings;
    settings.m_changed = TDateTime::Combine(QDate(2021, 3, 28), QTime(2, 30)); // a gap on Warsaw's clocks
    settings.m_closing = TTime::FromTime(QTime(0, 15));
    settings.m_extra = Variant(TDateTime::Combine(QDate(2021, 10, 31), QTime(2, 30, 5))); // twice on Warsaw's clocks
    QByteArray utc;
    {
        const TimeZone zone("UTC");
        utc = Serialized(&settings);
    }
    // Warsaw has daylight saving, Sao Paulo a negative offset and Kolkata a half-hour offset.
    for (const char *zone : {"Europe/Warsaw", "America/Sao_Paulo", "Asia/Kolkata"}) {
        const TimeZone local(zone);
        EXPECT_EQ(Serialized(&settings), utc) << zone;
        TXmlSettings read;
        TXmlSettings *target = &read;
        ReadInto(target, QString::fromUtf8(utc));
        EXPECT_EQ(read.m_changed, settings.m_changed) << zone;
        EXPECT_EQ(read.m_closing, settings.m_closing) << zone;
        EXPECT_EQ(read.m_extra.ToDateTime(), settings.m_extra.ToDateTime()) << zone;
    }
    const QString text = QString::fromUtf8(utc);
    EXPECT_TRUE(text.contains(QStringLiteral("<Changed>2021-03-28T02:30:00.000</Changed>")));
    // A date inside a Variant is written without milliseconds, unlike a date-time property.
    EXPECT_TRUE(text.contains(QStringLiteral("<Extra vartype=\"0007\">2021-10-31T02:30:05</Extra>")));
}

// One read case: Element goes inside Properties, and Expect checks the object that was read.
struct ReadCase
{
    const char *Label;
    const char *Element;
    std::function<void(const TXmlSettings &)> Expect;
};

// Makes gtest name the case by its label instead of dumping the struct's bytes.
void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.Label;
}

class ReadForms : public ::testing::TestWithParam<ReadCase>
{
};

// Texts that other writers produce, read into the properties.
TEST_P(ReadForms, TextsBecomeValues)
{
    // A zone with daylight saving and a negative offset, so any conversion through local time
    // would change the values checked.
    const TimeZone zone("America/New_York");
    TXmlSettings settings;
    TXmlSettings *target = &settings;
    // Reads into an existing object, so properties that Element leaves out keep their defaults.
    ReadInto(target, Envelope(QStringLiteral("TXmlSettings"), QString::fromUtf8(GetParam().Element)));
    GetParam().Expect(settings);
}

// The clock time of Changed, in the form the cases compare.
QDateTime Clock(const TXmlSettings &settings)
{
    return settings.m_changed.ToDateTime();
}

// The accepted forms: booleans and enumerations in any case, sets in brackets or with a leading
// comma and blanks, a zone suffix that is ignored rather than applied, and date-times without
// seconds. Also accepted are exponents, the largest Currency, an empty char read as null, a
// vartype given as a child element, and a nil part created from its type attribute. Read-only
// properties, unknown elements and whitespace are passed over without stopping the properties
// after them.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadForms,
    ::testing::Values(
        ReadCase{"BooleanInAnyCase", "<Active>false</Active>", [](const auto &s) { EXPECT_FALSE(s.m_active); }},
        ReadCase{"EnumerationInAnyCase", "<Carriage>TCWAGON</Carriage>",
                 [](const auto &s) { EXPECT_EQ(s.m_carriage, TXmlSettings::tcWagon); }},
        ReadCase{"SetWithBracketsAndLeadingComma", "<Options>[,toRound, toDiscount]</Options>",
                 [](const auto &s) { EXPECT_EQ(s.Options(), TXmlSettings::toRound | TXmlSettings::toDiscount); }},
        ReadCase{"EmptySet", "<Options></Options>", [](const auto &s) { EXPECT_EQ(s.Options(), TXmlSettings::TOptions()); }},
        ReadCase{"ZoneSuffixKeepsTheClockTime", "<Changed>2021-03-28T02:30:00.000+01:00</Changed>",
                 [](const auto &s) { EXPECT_EQ(Clock(s), QDateTime(QDate(2021, 3, 28), QTime(2, 30))); }},
        ReadCase{"UtcSuffix", "<Changed>2020-01-01T00:00:00Z</Changed>",
                 [](const auto &s) { EXPECT_EQ(Clock(s), QDateTime(QDate(2020, 1, 1), QTime(0, 0))); }},
        ReadCase{"DateTimeWithoutSeconds", "<Changed>2020-05-06T07:08</Changed>",
                 [](const auto &s) { EXPECT_EQ(Clock(s), QDateTime(QDate(2020, 5, 6), QTime(7, 8))); }},
        ReadCase{"TimeWithZone", "<Closing>10:15:30.5-03:00</Closing>",
                 [](const auto &s) { EXPECT_EQ(s.m_closing.ToTime(), QTime(10, 15, 30, 500)); }},
        ReadCase{"FloatWithExponent", "<Rate>-2.5E-7</Rate>", [](const auto &s) { EXPECT_EQ(s.m_rate, -2.5e-7); }},
        ReadCase{"CurrencyBeyondFifteenDigits", "<Charge>922337203685477.5807</Charge>",
                 [](const auto &s) { EXPECT_EQ(s.m_charge, Currency::MaxValue()); }},
        ReadCase{"EmptyChar", "<Mark></Mark>", [](const auto &s) { EXPECT_TRUE(s.m_mark.isNull()); }},
        ReadCase{"VariantTypeAsChildElement", "<Extra><vartype>0002</vartype>42</Extra>",
                 [](const auto &s) { EXPECT_EQ(s.m_extra, Variant(42)); }},
        ReadCase{"ReadOnlyPropertyPassedOver", "<Serial>99</Serial><Count>8</Count>",
                 [](const auto &s) { EXPECT_EQ(s.m_count, 8); }},
        ReadCase{"NilPartCreatedFromItsType", "<Spare type=\"TXmlPart\"><Label>zapas</Label></Spare>",
                 [](const auto &s) {
                     // Spare was nil before the read; the type attribute names the class to
                     // create.
                     ASSERT_NE(s.Spare(), nullptr);
                     EXPECT_EQ(s.Spare()->m_label, QStringLiteral("zapas"));
                 }},
        ReadCase{"UnknownElementsPassedOver",
                 "<Nieznany>1</Nieznany><Part type=\"TXmlPart\"><Inny/><Label>x</Label></Part>"
                 "<DefinedProperties>CE5pZXpuYW55BgF4</DefinedProperties><Count>9</Count>",
                 [](const auto &s) {
                     EXPECT_EQ(s.m_count, 9);
                     EXPECT_EQ(s.Part()->m_label, QStringLiteral("x"));
                 }},
        ReadCase{"PrettyPrintedItems",
                 "<Rules>\n  <TXmlRule>\n    <Description>a</Description>\n  </TXmlRule>\n  tekst\n"
                 "  <TXmlRule><Description>b</Description></TXmlRule>\n</Rules>",
                 [](const auto &s) {
                     // The blank text and the stray word between the items do not count as items.
                     ASSERT_EQ(s.Rules()->Count(), 2);
                     EXPECT_EQ(s.Rules()->Items(1)->m_description, QStringLiteral("b"));
                 }}),
    [](const auto &info) { return std::string(info.param.Label); });

// One Variant value with the exact Extra element it must produce.
struct VariantCase
{
    const char *Label;
    Variant Value;
    const char *Element; // nullptr: no element at all
};

void PrintTo(const VariantCase &c, std::ostream *os)
{
    *os << c.Label;
}

class VariantForms : public ::testing::TestWithParam<VariantCase>
{
};

TEST_P(VariantForms, WrittenWithTheirTypeAndReadBack)
{
    TXmlSettings settings;
    settings.m_extra = GetParam().Value;
    const QString xml = Xml(&settings);
    // The element runs from <Extra to the start of <Part, which follows it in the written order.
    const qsizetype start = xml.indexOf(QLatin1String("<Extra"));
    if (!GetParam().Element) {
        EXPECT_EQ(start, -1);
        return;
    }
    const qsizetype end = xml.indexOf(QLatin1String("<Part"));
    EXPECT_EQ(xml.mid(start, end - start), QString::fromUtf8(GetParam().Element));

    TXmlSettings read;
    TXmlSettings *target = &read;
    ReadInto(target, xml);
    // The type is compared too, so a value that comes back as another kind of Variant fails even
    // if it compares equal.
    EXPECT_EQ(read.m_extra.type(), GetParam().Value.type());
    EXPECT_EQ(read.m_extra, GetParam().Value);
}

// Unassigned values and byte arrays are left out entirely. Int64 has its own code, a small double
// is written with an exponent (1E-6), and booleans are written as 1 and 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, VariantForms,
    ::testing::Values(
        VariantCase{"Unassigned", Variant(), nullptr},
        VariantCase{"Bytes", Variant(QByteArray("ab")), nullptr},
        VariantCase{"Null", Variant::Null(), "<Extra vartype=\"0001\"/>"},
        VariantCase{"Integer", Variant(5), "<Extra vartype=\"0003\">5</Extra>"},
        VariantCase{"Int64", Variant(Q_INT64_C(-9000000000)), "<Extra vartype=\"0014\">-9000000000</Extra>"},
        VariantCase{"Double", Variant(1234.5), "<Extra vartype=\"0005\">1234.5</Extra>"},
        VariantCase{"SmallDouble", Variant(0.000001), "<Extra vartype=\"0005\">1E-6</Extra>"},
        VariantCase{"Currency", Variant(Currency::FromRaw(15000)), "<Extra vartype=\"0006\">mDoAAAAAAAA=</Extra>"},
        VariantCase{"NegativeCurrency", Variant(Currency::FromRaw(-1)), "<Extra vartype=\"0006\">//////////8=</Extra>"},
        VariantCase{"Date", Variant(TDateTime::Combine(QDate(2024, 2, 29), QTime(13, 5, 9))),
                    "<Extra vartype=\"0007\">2024-02-29T13:05:09</Extra>"},
        VariantCase{"True", Variant(true), "<Extra vartype=\"000B\">1</Extra>"},
        VariantCase{"False", Variant(false), "<Extra vartype=\"000B\">0</Extra>"},
        VariantCase{"String", Variant(QStringLiteral("Łódź & <ok>")),
                    "<Extra vartype=\"0100\">Łódź &amp; &lt;ok&gt;</Extra>"}),
    [](const auto &info) { return std::string(info.param.Label); });

// Each vartype code listed comes back as the Variant kind on its right, and a code is read in
// either case. A value that does not fit its code, code 0000 and a missing code all leave the text
// as a string.
TEST(XmlSerializer, VariantsOfOtherWritersAndUndecodableValues)
{
    const std::vector<std::pair<const char *, Variant>> cases = {
        {"<Extra vartype=\"0002\">-7</Extra>", Variant(-7)},
        {"<Extra vartype=\"0011\">255</Extra>", Variant(255)},
        {"<Extra vartype=\"0012\">65535</Extra>", Variant(65535)},
        {"<Extra vartype=\"0004\">0.25</Extra>", Variant(0.25)},
        {"<Extra vartype=\"000b\">true</Extra>", Variant(true)},
        {"<Extra vartype=\"000B\">False</Extra>", Variant(false)},
        {"<Extra vartype=\"0008\">zażółć</Extra>", Variant(QStringLiteral("zażółć"))},
        {"<Extra vartype=\"0102\">tekst</Extra>", Variant(QStringLiteral("tekst"))},
        {"<Extra vartype=\"0003\">pięć</Extra>", Variant(QStringLiteral("pięć"))},
        {"<Extra vartype=\"0006\">mDoA</Extra>", Variant(QStringLiteral("mDoA"))},
        {"<Extra vartype=\"000B\">tak</Extra>", Variant(QStringLiteral("tak"))},
        {"<Extra vartype=\"0000\">7</Extra>", Variant(QStringLiteral("7"))},
        {"<Extra>bez typu</Extra>", Variant(QStringLiteral("bez typu"))},
    };
    for (const auto &[element, expected] : cases) {
        TXmlSettings settings;
        TXmlSettings *target = &settings;
        // Each case reads into a new object, so that no earlier value can be taken for one that
        // was read.
        ReadInto(target, Envelope(QStringLiteral("TXmlSettings"), QString::fromUtf8(element)));
        EXPECT_EQ(settings.m_extra.type(), expected.type()) << element;
        EXPECT_EQ(settings.m_extra, expected) << element;
    }
}

// A document that must fail, and the exact message it must raise.
struct MalformedCase
{
    const char *Label;
    QString Document;
    QString Message;
};

void PrintTo(const MalformedCase &c, std::ostream *os)
{
    *os << c.Label;
}

class MalformedDocuments : public ::testing::TestWithParam<MalformedCase>
{
};

// A document that fails anywhere changes nothing: the existing object is as
// before, and no object is left over from the read.
TEST_P(MalformedDocuments, RaiseAClearErrorAndChangeNothing)
{
    // The filled object's bytes are the baseline; any property applied before the failure would
    // change them.
    TXmlSettings existing;
    Fill(existing);
    const QByteArray before = Serialized(&existing);
    // Instances is compared after the failed reads, so an object created and not freed by a read
    // shows up as a difference.
    const int instances = TXmlSettings::Instances;
    TXmlSettings *target = &existing;
    // The message must be the same whether the document is read into the existing object or into a
    // null pointer, as below.
    EXPECT_EQ(RaisedMessage<Exception>([&] { ReadInto(target, GetParam().Document); }), GetParam().Message);
    EXPECT_EQ(Serialized(&existing), before);

    TXmlSettings *created = nullptr;
    EXPECT_EQ(RaisedMessage<Exception>([&] { ReadInto(created, GetParam().Document); }), GetParam().Message);
    // The null pointer must stay null after the failure.
    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(TXmlSettings::Instances, instances);
}

// A TXmlSettings envelope around the given properties.
QString Settings(const char *properties)
{
    return Envelope(QStringLiteral("TXmlSettings"), QString::fromUtf8(properties));
}

// Every case passes valid values first, so that a reader writing as it goes
// would leave them applied.
const char *const ValidFirst = "<Name>zmieniona</Name><Count>77</Count><Rules><TXmlRule/></Rules>";

QString SettingsAfterValid(const char *properties)
{
    // Appends the properties after ValidFirst, just before the closing Properties tag.
    return Settings(ValidFirst).replace(QStringLiteral("</Properties>"),
                                       QString::fromUtf8(properties) + QStringLiteral("</Properties>"));
}

// Syntax errors give the offset of the problem. In MismatchedEndTag, "<DynamiContent>" takes
// characters 0 to 14 and "</" takes 15 and 16, so 17 is where the stray tag's name starts. Value
// errors quote the text, and an enumeration or set error also names the type. Errors inside a
// rule's item or executor are reported in the same way.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedDocuments,
    ::testing::Values(
        MalformedCase{"UnclosedElement", QStringLiteral("<DynamiContent><Object ClassName=\"TXmlSettings\"><Properties>"),
                      PmCoreTexts::SXmlInvalid.arg(PmCoreTexts::SXmlBadEndTag, QStringLiteral("59"))},
        MalformedCase{"MismatchedEndTag", QStringLiteral("<DynamiContent></Object>"),
                      PmCoreTexts::SXmlInvalid.arg(PmCoreTexts::SXmlBadEndTag, QStringLiteral("17"))},
        MalformedCase{"NoElementAtAll", QStringLiteral("  tekst  "),
                      PmCoreTexts::SXmlInvalid.arg(PmCoreTexts::SXmlNoRootElement, QStringLiteral("9"))},
        MalformedCase{"Integer", SettingsAfterValid("<Big>12x</Big>"), RtlTexts::SInvalidInteger.arg(QStringLiteral("12x"))},
        MalformedCase{"IntegerOutOfRange", SettingsAfterValid("<Count>3000000000</Count>"),
                      RtlTexts::SInvalidInteger.arg(QStringLiteral("3000000000"))},
        MalformedCase{"FloatWithComma", SettingsAfterValid("<Rate>0,5</Rate>"), RtlTexts::SInvalidFloat.arg(QStringLiteral("0,5"))},
        MalformedCase{"Currency", SettingsAfterValid("<Charge>1.2.3</Charge>"),
                      RtlTexts::SInvalidCurrency.arg(QStringLiteral("1.2.3"))},
        MalformedCase{"Boolean", SettingsAfterValid("<Active>Tak</Active>"), RtlTexts::SInvalidBoolean.arg(QStringLiteral("Tak"))},
        MalformedCase{"Enumeration", SettingsAfterValid("<Carriage>tcShip</Carriage>"),
                      PmCoreTexts::SInvalidIdentifier.arg(QStringLiteral("tcShip"), QStringLiteral("TCarriage"))},
        MalformedCase{"SetMember", SettingsAfterValid("<Options>toRound,toFly</Options>"),
                      PmCoreTexts::SInvalidIdentifier.arg(QStringLiteral("toRound,toFly"), QStringLiteral("TOptions"))},
        MalformedCase{"Date", SettingsAfterValid("<ValidFrom>2021-02-30</ValidFrom>"),
                      RtlTexts::SInvalidDate.arg(QStringLiteral("2021-02-30"))},
        MalformedCase{"DateWithALetter", SettingsAfterValid("<ValidFrom>2021-0a-01</ValidFrom>"),
                      RtlTexts::SInvalidDate.arg(QStringLiteral("2021-0a-01"))},
        MalformedCase{"DateWithShortYear", SettingsAfterValid("<ValidFrom>21-02-01</ValidFrom>"),
                      RtlTexts::SInvalidDate.arg(QStringLiteral("21-02-01"))},
        MalformedCase{"Time", SettingsAfterValid("<Closing>25:00:00.000</Closing>"),
                      RtlTexts::SInvalidTime.arg(QStringLiteral("25:00:00.000"))},
        MalformedCase{"DateTime", SettingsAfterValid("<Changed>2021-01-01 10:00</Changed>"),
                      RtlTexts::SInvalidDateTime.arg(QStringLiteral("2021-01-01 10:00"))},
        MalformedCase{"ValueInsideAnItem",
                      SettingsAfterValid("<Rules><TXmlRule><Description>a</Description></TXmlRule>"
                                         "<TXmlRule><ValidTo>jutro</ValidTo></TXmlRule></Rules>"),
                      RtlTexts::SInvalidDate.arg(QStringLiteral("jutro"))},
        MalformedCase{"Base64OfDefinedProperties", SettingsAfterValid("<DefinedProperties>*nie*</DefinedProperties>"),
                      PmCoreTexts::SInvalidBase64},
        MalformedCase{"TruncatedDefinedProperties", SettingsAfterValid("<DefinedProperties>CVNpZ25hdHVyZQYK</DefinedProperties>"),
                      RtlTexts::SReadError},
        MalformedCase{"ItemIdThatIsNoIdentifier",
                      SettingsAfterValid("<Rules><TXmlRule><DefinedProperties>Bkl0ZW1JRAYDeHl6</DefinedProperties>"
                                         "</TXmlRule></Rules>"),
                      RtlTexts::SInvalidInteger.arg(QStringLiteral("xyz"))},
        MalformedCase{"UnknownExecutorClass",
                      SettingsAfterValid("<Rules><TXmlRule><Executor type=\"TXmlNieznany\"/></TXmlRule></Rules>"),
                      RtlTexts::SClassNotFound.arg(QStringLiteral("TXmlNieznany"))},
        MalformedCase{"UnregisteredExecutorClass",
                      SettingsAfterValid("<Rules><TXmlRule><Executor type=\"TXmlUnregistered\"/></TXmlRule></Rules>"),
                      RtlTexts::SClassNotFound.arg(QStringLiteral("TXmlUnregistered"))},
        MalformedCase{"ExecutorOfAnotherFamily",
                      SettingsAfterValid("<Rules><TXmlRule><Executor type=\"TXmlPart\"/></TXmlRule></Rules>"),
                      PmCoreTexts::SClassNotDescendant.arg(QStringLiteral("TXmlPart"), QStringLiteral("TXmlExecutor"))}),
    [](const auto &info) { return std::string(info.param.Label); });

// An item's property that returns its own collection is passed over on
// reading as on writing: reading the collection in place would empty it and
// free the item whose element is being read.
TEST(XmlSerializer, AnItemsBackReferenceToItsCollectionIsPassedOver)
{
    TXmlSettings settings;
    TXmlSettings *target = &settings;
    ReadInto(target, Settings("<Rules><TXmlRule><Description>a</Description>"
                              "<Rules><TXmlRule><Description>b</Description></TXmlRule></Rules>"
                              "<ValidTo>2030-12-31</ValidTo></TXmlRule></Rules>"));
    // One rule: the inner Rules element was passed over, and the ValidTo after it was still read
    // into the outer rule.
    ASSERT_EQ(settings.Rules()->Count(), 1);
    const TXmlRule *rule = settings.Rules()->Items(0);
    EXPECT_EQ(rule->m_description, QStringLiteral("a"));
    EXPECT_EQ(rule->m_validTo, TDate::FromDate(QDate(2030, 12, 31)));
}

// The collection's items are read as its item class, whatever their
// elements are named: a rule's own collection inside a rule inside a rule
// ... (a hundred thousand levels) overflowed the stack when the items of a
// collection not yet read were looked up among all classes by name.
TEST(XmlSerializer, ItemsAreReadAsTheCollectionsItemClassWhateverTheirNames)
{
    // Each level opens a rule and the rule's own Rules. As the test above shows, those inner Rules
    // are passed over, so only the outer rule is counted.
    constexpr int Levels = 100000;
    const QString nested = QStringLiteral("<TXmlRule><Rules>").repeated(Levels) + QStringLiteral("</Rules></TXmlRule>").repeated(Levels);
    TXmlSettings settings;
    TXmlSettings *target = &settings;
    // The nested text goes in place of the closing Properties tag, after the opening Rules, so the
    // document stays well formed.
    ReadInto(target, Settings("<Rules>").replace(QStringLiteral("</Properties>"), nested + QStringLiteral("</Rules></Properties>")));
    EXPECT_EQ(settings.Rules()->Count(), 1);
}

// Objects nested deeper than the reader allows (a hundred thousand branches
// would overflow the stack) are refused with the file and the place; a
// depth that real documents never reach still reads.
TEST(XmlSerializer, ObjectsNestedTooDeepAreRefusedNamingTheFile)
{
    // A TXmlBranch document with the given number of nested Branch elements and a label at the
    // bottom.
    const auto branches = [](int levels) {
        return Envelope(QStringLiteral("TXmlBranch"), QStringLiteral("<Branch>").repeated(levels)
                                                          + QStringLiteral("<Label>liść</Label>")
                                                          + QStringLiteral("</Branch>").repeated(levels));
    };
    TXmlBranch shallow;
    TXmlBranch *target = &shallow;
    ReadInto(target, branches(200));
    // 200 levels are within the limit and all of them are read.
    EXPECT_EQ(shallow.Depth(), 200);

    const QString tooDeep = branches(30000);
    // The 256th branch goes too deep; the place is its name.
    const QString offset = QString::number(tooDeep.indexOf(QStringLiteral("<Branch>")) + 255 * 8 + 1);
    TXmlBranch deep;
    target = &deep;
    EXPECT_EQ(RaisedMessage<ESerializationError>([&] { ReadInto(target, tooDeep); }),
              PmCoreTexts::SXmlInvalid.arg(XmlNesting::TooDeepText(), offset));
    // Nothing of the refused document was applied.
    EXPECT_EQ(deep.Depth(), 0);

    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("uwagi.xml"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(tooDeep.toUtf8());
    file.close();
    // Reading from a file names the file in the message, along with the same reason and place.
    EXPECT_EQ(RaisedMessage<ESerializationError>([&] { TPmXMLSerializer::ObjectDeserialize(target, fileName); }),
              PmCoreTexts::SXmlFileInvalid.arg(fileName, XmlNesting::TooDeepText(), offset));
}

TEST(XmlSerializer, CreationFollowsAllowCreateAndTheRequiredClass)
{
    TXmlPart part;
    part.m_label = QStringLiteral("nowa");
    const QString forbidding = QString::fromUtf8(Serialized(&part));
    const QString allowing = QString::fromUtf8(Serialized(&part, soAllowCreate));
    // Without soAllowCreate the Object carries AllowCreate="False"; with it, the attribute is
    // absent.
    EXPECT_TRUE(forbidding.contains(QStringLiteral("<Object ClassName=\"TXmlPart\" AllowCreate=\"False\">")));
    EXPECT_TRUE(allowing.contains(QStringLiteral("<Object ClassName=\"TXmlPart\">")));

    TXmlPart *read = nullptr;
    // The False attribute forbids creating an object for a null pointer.
    EXPECT_EQ(RaisedMessage<ESerializationError>([&] { ReadInto(read, forbidding); }),
              QStringLiteral("Utworzenie obiektu jest zabronione."));
    EXPECT_EQ(read, nullptr);
    // The attribute is read in any case, so "TRUE" allows creation.
    ReadInto(read, QString(forbidding).replace(QStringLiteral("\"False\""), QStringLiteral("\"TRUE\"")));
    ASSERT_NE(read, nullptr);
    delete read;
    read = nullptr;

    // Another required class (a descendant is another class too): nothing.
    ReadInto(read, allowing, &TPmPersistent::staticMetaObject);
    EXPECT_EQ(read, nullptr);
    // Only the document's exact class is accepted as the required class.
    ReadInto(read, allowing, &TXmlPart::staticMetaObject);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_label, QStringLiteral("nowa"));
    delete read;

    // The variable's type is the expected base.
    TXmlExecutor *executor = nullptr;
    // The pointer's type is TXmlExecutor, and the document's TXmlPart does not descend from it.
    EXPECT_EQ(RaisedMessage<Exception>([&] { ReadInto(executor, allowing); }),
              PmCoreTexts::SClassNotDescendant.arg(QStringLiteral("TXmlPart"), QStringLiteral("TXmlExecutor")));
    EXPECT_EQ(executor, nullptr);
    const QString unregistered = QString(allowing).replace(QStringLiteral("ClassName=\"TXmlPart\""),
                                                           QStringLiteral("ClassName=\"pakiet::TXmlUnregistered\""));
    // The message names the class without the namespace prefix.
    EXPECT_EQ(RaisedMessage<EClassNotFound>([&] { ReadInto(executor, unregistered); }),
              QStringLiteral("Class TXmlUnregistered not found"));
}

TEST(XmlSerializer, ComponentsAreFoundByNameUnderTheirOwner)
{
    TComponent owner;
    // panel is the component that the read should find under owner.
    auto *panel = new TXmlPanel(&owner);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->m_caption = QStringLiteral("przed");
    TXmlPanel source;
    // The name differs from Panel1 only in case.
    source.setObjectName(QStringLiteral("panel1"));
    source.m_caption = QStringLiteral("po");
    const QString document = QString::fromUtf8(Serialized(&source));
    EXPECT_TRUE(document.contains(QStringLiteral("<Object ClassName=\"TXmlPanel\" Name=\"panel1\" AllowCreate=\"False\">")));

    TXmlPanel *read = nullptr;
    ReadInto(read, document, nullptr, &owner);
    // Found by its name whatever the case, the existing panel is read into and returned.
    EXPECT_EQ(read, panel);
    EXPECT_EQ(panel->m_caption, QStringLiteral("po"));

    // A component of that name but another class.
    panel->setObjectName(QString());
    auto *button = new TXmlButton(&owner);
    button->setObjectName(QStringLiteral("Panel1"));
    read = nullptr;
    EXPECT_EQ(RaisedMessage<ESerializationError>([&] { ReadInto(read, document, nullptr, &owner); }),
              QStringLiteral("Niezgodne klasy obiektów: TXmlButton:Panel1 i TXmlPanel"));
    EXPECT_EQ(read, nullptr);

    // None of that name: created under the owner only when allowed.
    delete button;
    const qsizetype children = owner.children().size();
    // With no match and AllowCreate False, the read fails and adds no child to owner.
    EXPECT_THROW(ReadInto(read, document, nullptr, &owner), ESerializationError);
    EXPECT_EQ(owner.children().size(), children);
    // With soAllowCreate a new panel is created as owner's child, named from the document.
    ReadInto(read, QString::fromUtf8(Serialized(&source, soAllowCreate)), nullptr, &owner);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->parent(), &owner);
    EXPECT_EQ(read->objectName(), QStringLiteral("panel1"));
    EXPECT_EQ(read->m_caption, QStringLiteral("po"));

    // Without a name there is nothing to find or create.
    TXmlPanel *unnamed = nullptr;
    // Replacing the name empties the Name attribute, so no component is found or created and the
    // pointer stays null.
    ReadInto(unnamed, QString(document).replace(QStringLiteral("panel1"), QString()), nullptr, &owner);
    EXPECT_EQ(unnamed, nullptr);
}

TEST(XmlSerializer, NodesOtherThanTheEnvelopeAreTheObjectsOwnElement)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<Ustawienia><Count>12</Count><Part><Label>część</Label></Part></Ustawienia>"));
    TXmlSettings settings;
    TXmlSettings *target = &settings;
    // An element that is not the DynamiContent envelope holds the object's properties directly,
    // whatever its name.
    TPmXMLSerializer::ObjectDeserialize(target, document.document_element());
    EXPECT_EQ(settings.m_count, 12);
    EXPECT_EQ(settings.Part()->m_label, QStringLiteral("część"));

    // "Properties" without a type: its first element is the object's.
    ASSERT_TRUE(document.load_string("<DynamiContent><Object ClassName=\"TXmlSettings\"><Properties>"
                                     "<Wrapper><Count>13</Count></Wrapper></Properties></Object></DynamiContent>"));
    TPmXMLSerializer::ObjectDeserialize(target, document.document_element());
    // Read into the same object again, so Count goes from 12 to 13.
    EXPECT_EQ(settings.m_count, 13);

    // An exhausted stream changes nothing.
    QBuffer empty;
    empty.open(QIODevice::ReadOnly);
    TXmlSettings *none = nullptr;
    // An empty stream is no error: nothing is read and nothing is created.
    TPmXMLSerializer::ObjectDeserialize(none, empty);
    EXPECT_EQ(none, nullptr);
}

TEST(XmlSerializer, StreamsTravelAsBase64FromTheirPosition)
{
    QByteArray bytes;
    // 300 bytes, covering every byte value, with the first 44 values repeated.
    for (int i = 0; i < 300; ++i)
        bytes.append(char(i));
    QBuffer source;
    source.setData(QByteArray("skip") + bytes);
    source.open(QIODevice::ReadOnly);
    // Serializing starts at the current position, so "skip" is left out.
    source.seek(4);
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("Cokolwiek");
    node.append_attribute("stary") = "1";
    node.append_child("Stare");
    // The node becomes DynamicData: it is renamed and its old attribute and child are removed,
    // leaving a single Data child.
    TPmXMLSerializer::StreamSerialize(source, node);

    EXPECT_STREQ(node.name(), "DynamicData");
    EXPECT_FALSE(node.first_attribute());
    ASSERT_STREQ(node.first_child().name(), "Data");
    EXPECT_FALSE(node.first_child().next_sibling());
    // 300 bytes make 400 Base64 characters, split into five lines of 76 and one of 20, joined by
    // CRLF.
    const QStringList lines = NodeText(node.child("Data")).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0].size(), 76);
    EXPECT_EQ(lines.join(QString()), Base64(bytes));

    QBuffer target;
    target.setData(QByteArray("head"));
    target.open(QIODevice::ReadWrite);
    target.seek(4);
    // Deserializing writes at the target's position, after "head", and keeps what came before it.
    TPmXMLSerializer::StreamDeserialize(target, node);
    EXPECT_EQ(target.data(), QByteArray("head") + bytes);

    QBuffer emptySource;
    emptySource.open(QIODevice::ReadOnly);
    // An empty source still writes an empty Data element, and reading that back writes nothing.
    TPmXMLSerializer::StreamSerialize(emptySource, node);
    EXPECT_TRUE(node.child("Data"));
    EXPECT_EQ(NodeText(node.child("Data")), QString());
    QBuffer untouched;
    untouched.open(QIODevice::ReadWrite);
    TPmXMLSerializer::StreamDeserialize(untouched, node);
    EXPECT_TRUE(untouched.data().isEmpty());
}

TEST(XmlSerializer, StreamNodesOfAnotherShapeAreRefused)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<Root><Obraz><Data>AA==</Data></Obraz><DynamicData><Dane/></DynamicData>"
                                     "<DynamicData><Data>*</Data></DynamicData></Root>"));
    // A node not named DynamicData, one without Data, and Data that is not Base64 are each refused
    // with a message of its own.
    const std::vector<std::pair<pugi::xml_node, QString>> cases = {
        {document.child("Root").child("Obraz"), QStringLiteral("Node Obraz cannot be deserialized to stream.")},
        {document.child("Root").child("DynamicData"), QStringLiteral("Node Data not found.")},
        {document.child("Root").last_child(), PmCoreTexts::SInvalidBase64},
    };
    for (const auto &[node, message] : cases) {
        QBuffer target;
        target.open(QIODevice::ReadWrite);
        const pugi::xml_node read = node; // a lambda takes no structured binding before clang 16
        EXPECT_EQ(RaisedMessage<Exception>([&] { TPmXMLSerializer::StreamDeserialize(target, read); }), message);
        // Each refusal comes before anything is written to the target.
        EXPECT_TRUE(target.data().isEmpty());
    }
}

// Reference CRC-32 from zlib, starting from 0.
quint32 ZlibCrc(const QByteArray &bytes)
{
    return quint32(crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
}

TEST(XmlSerializer, Crc32OfStreamsAndDocuments)
{
    QBuffer check;
    check.setData(QByteArray("123456789"));
    check.open(QIODevice::ReadOnly);
    // 0xCBF43926 is the standard CRC-32 check value of "123456789".
    EXPECT_EQ(TPmXMLSerializer::StreamCRC32(check, 0), 0xCBF43926u);

    QByteArray bytes;
    for (int i = 0; i < 5000; ++i)
        bytes.append(char(i * 7 + i / 13));
    QBuffer stream;
    stream.setData(bytes);
    stream.open(QIODevice::ReadOnly);
    // The arguments are the start position, the byte count, where 0 means to the end, and the
    // starting CRC; the sum over all 5000 bytes matches zlib.
    EXPECT_EQ(TPmXMLSerializer::StreamCRC32(stream, 0, 0, 0), ZlibCrc(bytes));
    EXPECT_EQ(TPmXMLSerializer::StreamCRC32(stream, 1000, 2500), ZlibCrc(bytes.mid(1000, 2500)));
    // head covers bytes 0 to 1022. Continuing from 1023 with head as the starting value gives the
    // CRC of the whole stream.
    const quint32 head = TPmXMLSerializer::StreamCRC32(stream, 0, 1023);
    EXPECT_EQ(TPmXMLSerializer::StreamCRC32(stream, 1023, 0, head), ZlibCrc(bytes)) << "continued from a value";

    // A negative position and one past the 5000-byte end are refused, with a message naming the
    // position.
    for (const qint64 position : {qint64(-1), qint64(6000)}) {
        EXPECT_EQ(RaisedMessage<Exception>([&] { TPmXMLSerializer::StreamCRC32(stream, position); }),
                  QStringLiteral("Dla strumienia nie można ustawić pozycji: %1").arg(position));
    }

    TXmlSettings settings;
    pugi::xml_document document;
    TPmXMLSerializer::ObjectSerialize(&settings, document.append_child("DynamiContent"));
    // The document's CRC equals that of its serialized bytes, byte-order mark included.
    EXPECT_EQ(TPmXMLSerializer::CRC32(document), ZlibCrc(Serialized(&settings)));
}

TEST(XmlSerializer, FilesAreReplacedWholeOrNotAtAll)
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("tt_cargo.xml"));
    TXmlSettings written;
    Fill(written);
    // Writing to a file produces exactly the bytes of the in-memory form.
    TPmXMLSerializer::ObjectSerialize(&written, fileName);
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray contents = file.readAll();
    file.close();
    EXPECT_EQ(contents, Serialized(&written));

    TXmlSettings read;
    TXmlSettings *target = &read;
    TPmXMLSerializer::ObjectDeserialize(target, fileName);
    ExpectFilled(read, written);

    // A write that fails midway leaves the previous file as it was.
    TXmlFailing failing;
    // TXmlFailing throws while it is being written. The old file is kept whole, and no other file
    // is left in the folder.
    EXPECT_THROW(TPmXMLSerializer::ObjectSerialize(&failing, fileName), Exception);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), contents);
    file.close();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList(QStringLiteral("tt_cargo.xml")));

    const QString missingFolder = folder.filePath(QStringLiteral("brak/tt_lhs.xml"));
    // A file in a missing folder cannot be created, and the error names it; reading from that path
    // fails to open.
    EXPECT_EQ(RaisedMessage<EFCreateError>([&] { TPmXMLSerializer::ObjectSerialize(&written, missingFolder); }),
              RtlTexts::SFCreateError.arg(missingFolder));
    EXPECT_EQ(RaisedMessage<EFOpenError>([&] { TPmXMLSerializer::ObjectDeserialize(target, missingFolder); }),
              RtlTexts::SFOpenError.arg(missingFolder));
    // What is no regular file is not read: a link to /dev/zero was read
    // until the memory ran out.
    for (const NotRegularFile &kind : NotRegularFiles) {
        SCOPED_TRACE(kind.name);
        // Each kind gets its own file name from its index in NotRegularFiles.
        const QString notAFile = folder.filePath(QStringLiteral("tt_%1.xml").arg(&kind - NotRegularFiles));
        ASSERT_TRUE(kind.make(notAFile));
        EXPECT_EQ(RaisedMessage<EFOpenError>([&] { TPmXMLSerializer::ObjectDeserialize(target, notAFile); }),
                  RtlTexts::SFReadError.arg(notAFile, RtlTexts::SNotAFile));
    }

    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A truncated document in the file: the error names the file, the syntax reason and the
    // offset.
    file.write("<DynamiContent><Object>");
    file.close();
    EXPECT_EQ(RaisedMessage<ESerializationError>([&] { TPmXMLSerializer::ObjectDeserialize(target, fileName); }),
              PmCoreTexts::SXmlFileInvalid.arg(fileName, PmCoreTexts::SXmlBadEndTag, QStringLiteral("22")));
}

// A file larger than any the program reads objects from is refused unread,
// naming it: a sparse file of 2 GB was read until the memory ran out. The
// same document is read up to the bound and refused one byte over it.
TEST(XmlSerializer, AFileLargerThanAnyObjectFileIsRefusedUnread)
{
    QTemporaryDir folder;
    TXmlSettings written;
    Fill(written);
    const QByteArray document = Serialized(&written);
    const QString largest = folder.filePath(QStringLiteral("tt_lhs.xml"));
    // The document padded to exactly MaxFileSize still reads, so the bound itself is allowed.
    ASSERT_TRUE(OversizedFiles::Padded(largest, document, TPmXMLSerializer::MaxFileSize));
    TXmlSettings read;
    TXmlSettings *target = &read;
    TPmXMLSerializer::ObjectDeserialize(target, largest);
    ExpectFilled(read, written);

    // One byte over the bound and a sparse file of 2 GB are both refused, with a message giving
    // the size and the bound of 1048576 bytes.
    const struct
    {
        const char *Name;
        qint64 Size;
        std::function<bool(const QString &)> Make;
    } cases[] = {
        {"one byte over", TPmXMLSerializer::MaxFileSize + 1,
         [&](const QString &path) { return OversizedFiles::Padded(path, document, TPmXMLSerializer::MaxFileSize + 1); }},
        {"sparse 2 GB", OversizedFiles::TwoGigabytes,
         [](const QString &path) { return OversizedFiles::Sparse(path, OversizedFiles::TwoGigabytes); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString fileName = folder.filePath(QStringLiteral("uwagi.xml"));
        ASSERT_TRUE(c.Make(fileName));
        EXPECT_EQ(RaisedMessage<EFOpenError>([&] { TPmXMLSerializer::ObjectDeserialize(target, fileName); }),
                  QStringLiteral("Plik ustawień \"%1\" jest za duży: ma %2 bajtów, a plik ustawień może mieć najwyżej "
                                 "1048576 bajtów.").arg(fileName).arg(c.Size));
    }
}

// A file read again is read from memory while it is unchanged; a file
// changed on disk, even to the same size, is read anew.
TEST(XmlSerializer, FileReadAgainOnlyWhenChanged)
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("tt_lhs.xml"));
    TXmlSettings written;
    // Reads the file into a new object and returns its Count.
    const auto readCount = [&fileName] {
        TXmlSettings read;
        TXmlSettings *target = &read;
        TPmXMLSerializer::ObjectDeserialize(target, fileName);
        return read.m_count;
    };
    written.m_count = 5;
    TPmXMLSerializer::ObjectSerialize(&written, fileName);
    EXPECT_EQ(readCount(), 5);
    // The second read of the unchanged file comes from memory and gives the same value.
    EXPECT_EQ(readCount(), 5);

    written.m_count = 7;
    // Counts 5 and 7 serialize to the same size, so only the modification time can show the
    // change.
    TPmXMLSerializer::ObjectSerialize(&written, fileName);
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Moving the modification time 5 seconds ahead makes it differ from the remembered one, even
    // if both writes fall within the file system's time resolution.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(readCount(), 7);
}

} // namespace
