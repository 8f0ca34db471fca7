/*
 * Tests the property registry built on Qt meta-objects. PublishedProperties lists a class's
 * properties, FindPublishedProperty finds one by name ignoring case, and each TPublishedProperty
 * reports its kind, default, storage, maximum length and read-only state and reads and writes
 * values. TWagon and TTankWagon from Wagon.h are the fixtures, and TBadDefault declares a default
 * that is not a number so the error path can be checked.
 */
#include "Wagon.h"

#include "Rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// The text default "many" cannot become an int; the error comes when the class's properties are
// listed.
class TBadDefault : public TPersistent
{
    Q_OBJECT
    Q_PROPERTY(int Count MEMBER m_count)
    PM_DEFAULT(Count, "many")

public:
    int m_count = 0;
};

TEST(PublishedProperties, ListedInheritedFirstInDeclarationOrderWithTheirKinds)
{
    // Eighteen entries: the base properties first, then the derived class's own, each in
    // declaration order.
    const std::vector<std::pair<const char *, TPropertyKind>> expected = {
        {"Axles", TPropertyKind::Integer},       {"Kind", TPropertyKind::Enumeration},
        {"Features", TPropertyKind::Set},        {"Own", TPropertyKind::Boolean},
        {"Number", TPropertyKind::String},       {"Fee", TPropertyKind::Currency},
        {"Built", TPropertyKind::Date},          {"Departure", TPropertyKind::Time},
        {"Checked", TPropertyKind::DateTime},    {"Mass", TPropertyKind::Float},
        {"Code", TPropertyKind::Int64},          {"Mark", TPropertyKind::Char},
        {"Extra", TPropertyKind::Variant},       {"Note", TPropertyKind::String},
        {"Internal", TPropertyKind::Integer},    {"Next", TPropertyKind::Object},
        {"Serial", TPropertyKind::Integer},      {"Capacity", TPropertyKind::Float},
    };
    const QList<TPublishedProperty> &properties = PublishedProperties(&TTankWagon::staticMetaObject);
    // ASSERT rather than EXPECT, so the fixed indexes 15 and 16 below exist.
    ASSERT_EQ(properties.size(), qsizetype(expected.size()));
    for (qsizetype i = 0; i < properties.size(); ++i) {
        EXPECT_EQ(properties[i].Name(), QLatin1String(expected[i].first)) << i;
        EXPECT_EQ(properties[i].Kind(), expected[i].second) << expected[i].first;
    }
    // Index 15 is Next, an object property that reports the class it refers to.
    EXPECT_EQ(properties[15].ObjectClass(), &TWagon::staticMetaObject);
    EXPECT_TRUE(properties[16].IsReadOnly());
}

TEST(PublishedProperties, DeclaredExtrasAndTheMostDerivedDefault)
{
    TWagon wagon;
    TTankWagon tank;
    const auto *axles = FindPublishedProperty(wagon.metaObject(), u"axles");
    const auto *tankAxles = FindPublishedProperty(tank.metaObject(), u"AXLES");
    ASSERT_TRUE(axles && tankAxles);
    // TWagon declares 4 and TTankWagon 6 for Axles; the tank's own property takes the derived
    // class's value.
    EXPECT_EQ(axles->Default(), QVariant(4));
    EXPECT_EQ(tankAxles->Default(), QVariant(6));
    EXPECT_TRUE(axles->IsDefault(&wagon));
    EXPECT_TRUE(tankAxles->IsDefault(&tank));
    // IsDefault compares the current value with the default, so 6 on a plain wagon is no longer
    // the default.
    wagon.m_axles = 6;
    EXPECT_FALSE(axles->IsDefault(&wagon));

    const auto *kind = FindPublishedProperty(wagon.metaObject(), u"Kind");
    const auto *features = FindPublishedProperty(wagon.metaObject(), u"Features");
    const auto *own = FindPublishedProperty(wagon.metaObject(), u"Own");
    EXPECT_TRUE(kind->IsDefault(&wagon));
    EXPECT_TRUE(features->IsDefault(&wagon));
    EXPECT_TRUE(own->IsDefault(&wagon));
    wagon.m_features = TWagon::wfBrake;
    EXPECT_FALSE(features->IsDefault(&wagon));
    // Mass declares no default.
    EXPECT_FALSE(FindPublishedProperty(wagon.metaObject(), u"Mass")->HasDefault());

    EXPECT_EQ(FindPublishedProperty(wagon.metaObject(), u"Number")->MaxLength(), 12);
    // Number declares 12; a property with no declared limit reports 0.
    EXPECT_EQ(FindPublishedProperty(wagon.metaObject(), u"Mass")->MaxLength(), 0);
    const auto *note = FindPublishedProperty(wagon.metaObject(), u"Note");
    EXPECT_TRUE(note->IsHidden());
    // Note is hidden and stored only while it holds text: empty, not stored; "uwaga", stored.
    EXPECT_FALSE(note->IsStored(&wagon));
    wagon.m_note = QStringLiteral("uwaga");
    EXPECT_TRUE(note->IsStored(&wagon));
    // Internal is never stored, while Mass is stored though it has no default.
    EXPECT_FALSE(FindPublishedProperty(wagon.metaObject(), u"Internal")->IsStored(&wagon));
    EXPECT_TRUE(FindPublishedProperty(wagon.metaObject(), u"Mass")->IsStored(&wagon));
    EXPECT_EQ(FindPublishedProperty(wagon.metaObject(), u"Nothing"), nullptr);
}

// A name is found ignoring the case of its letters, the same way as UTF-16
// and as UTF-8 text; the Unicode case folding still holds beyond ASCII (the
// Kelvin sign folds to "k").
TEST(PublishedProperties, FoundByNameInEitherEncoding)
{
    const QMetaObject *cls = &TTankWagon::staticMetaObject;
    const struct
    {
        const char *name;
        const char *found;
    } cases[] = {{"axles", "Axles"}, {"AXLES", "Axles"}, {"mASS", "Mass"}, {"\u212Aind", "Kind"},
                 {"axle", nullptr}, {"axless", nullptr}, {"", nullptr}, {"Nothing", nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TPublishedProperty *byUtf16 = FindPublishedProperty(cls, QString::fromUtf8(c.name));
        // Both encodings must return the same registry entry, compared by pointer.
        EXPECT_EQ(FindPublishedProperty(cls, QUtf8StringView(c.name)), byUtf16);
        EXPECT_EQ(byUtf16 ? byUtf16->Name() : QString(), QString::fromLatin1(c.found));
    }
}

TEST(PublishedProperties, MalformedDefaultNamesClassAndProperty)
{
    try {
        PublishedProperties(&TBadDefault::staticMetaObject);
        FAIL() << "a default that is no number was accepted";
    } catch (const Exception &error) {
        // The message begins with class and property joined by a dot, then a colon.
        EXPECT_TRUE(error.Message().startsWith(QLatin1String("TBadDefault.Count:"))) << error.what();
    }
}

TEST(PublishedProperties, AssignPropertiesCopiesEveryWritableProperty)
{
    TWagon next;
    TTankWagon source;
    // Every property gets a value different from its default, so a property the copy missed would
    // show as a mismatch.
    source.m_axles = 8;
    source.m_kind = TWagon::wkTank;
    source.m_features = TWagon::wfHeating;
    source.m_own = false;
    source.m_number = QStringLiteral("31 51 0795 123-4");
    source.m_fee = Currency::FromRaw(123456);
    source.m_built = TDate::FromDate(QDate(1999, 3, 4));
    source.m_departure = TTime::FromTime(QTime(6, 30));
    source.m_checked = TDateTime::Encode(2020, 1, 2, 3, 4, 5);
    source.m_mass = 22.5;
    source.m_code = qint64(1) << 40;
    source.m_mark = QChar(u'Ż');
    source.m_extra = Variant::Null();
    source.m_note = QStringLiteral("uwaga");
    source.m_internal = 3;
    source.m_next = &next;
    source.m_capacity = 95.5;

    TTankWagon dest;
    AssignProperties(&source, &dest);
    for (const TPublishedProperty &property : PublishedProperties(dest.metaObject()))
        EXPECT_EQ(property.Read(&dest), property.Read(&source)) << qPrintable(property.Name());
    // An object property's pointer is copied, so both wagons refer to the same next wagon.
    EXPECT_EQ(dest.m_next, &next) << "a reference is shared";

    TWagon base;
    // A destination of the base class takes the properties the two classes share, such as Fee.
    AssignProperties(&source, &base);
    EXPECT_EQ(base.m_fee, source.m_fee) << "a less derived destination takes the properties it has";
}

TEST(PublishedProperties, WriteRefusesAValueOfAnotherType)
{
    TWagon wagon;
    const auto *next = FindPublishedProperty(wagon.metaObject(), u"Next");
    // A string is refused for the object property Next instead of being converted.
    EXPECT_THROW(next->Write(&wagon, QVariant(QStringLiteral("x"))), EConvertError);
}

} // namespace

#include "PublishedPropertiesTest.moc"
