/*
 * Tests TPmProperties, a bag of named, typed properties, and the TPmProperty kinds in it: string,
 * wide string, date, float, integer, boolean and currency. Each kind accepts only some
 * representations for reading and writing and raises ETypeNotSupported for the rest. Writes
 * convert between representations, and some values clear the property: zero currency, zero date,
 * empty text and null clear it, while integer and float zero are kept as values. Further tests
 * cover the Changed flag and OnChangeAfter event, read-only checks switched at bag level, field
 * names derived from names, lookup by name or field name, assignment between bags, and INI file
 * round trips.
 */
#include "Core/PmProperties.h"
#include "TestTexts.h"
#include "Rtl/IniFile.h"

#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Turns the outcome into text: an Exception's message, or a "no exception" marker. Expected and
// actual can then be compared as plain strings. Exceptions not derived from Exception are not
// caught and fail the test.
template <class F>
QString messageOf(F &&action)
{
    try {
        action();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QStringLiteral("no exception");
}

// ------------------------------------------------ which conversions each kind has

enum Representation { rCurrency, rDateTime, rFloat, rInteger, rVariant, rString, rWideString };
// The names are indexed by Representation, so their order must match the enum. They appear in the
// refusal message as the representation that was asked for.
const char *const RepresentationNames[] = {"Currency", "TDateTime", "Extended", "Integer", "OleVariant", "String", "WideString"};

// The value read is thrown away; only whether the read raises matters.
void readAs(TPmProperty &p, Representation r)
{
    switch (r) {
    case rCurrency: p.AsCurrency(); break;
    case rDateTime: p.AsDateTime(); break;
    case rFloat: p.AsFloat(); break;
    case rInteger: p.AsInteger(); break;
    case rVariant: p.AsOleVariant(); break;
    case rString: p.AsString(); break;
    case rWideString: p.AsWideString(); break;
    }
}

// Values that clear nothing and that every accepting kind can take.
void writeAs(TPmProperty &p, Representation r)
{
    switch (r) {
    case rCurrency: p.SetAsCurrency(Currency(1)); break;
    case rDateTime: p.SetAsDateTime(TDateTime::Encode(2019, 5, 6)); break;
    case rFloat: p.SetAsFloat(1); break;
    case rInteger: p.SetAsInteger(1); break;
    case rVariant: p.SetAsOleVariant(Variant(1)); break;
    // Date and boolean kinds accept only their own text forms, so each kind gets text it can
    // parse. "Tak" is the true word that boolean properties read back.
    case rString: p.SetAsString(p.Kind() == pkDate ? u("2019-05-06") : p.Kind() == pkBoolean ? u("Tak") : u("1")); break;
    case rWideString: p.SetAsWideString(u("1")); break;
    }
}

// `reads` and `writes` list the representations a kind accepts; every other representation is
// expected to be refused. `className` appears in the refusal message and is also the test name.
struct KindCase
{
    TPmPropertyKind kind;
    const char *className;
    std::vector<Representation> reads;
    std::vector<Representation> writes;
};

class PropertyConversions : public ::testing::TestWithParam<KindCase>
{
};

TEST_P(PropertyConversions, SupportedOrTypeNotSupported)
{
    const KindCase &c = GetParam();
    // The loop relies on rCurrency to rWideString being one contiguous range covering every
    // representation.
    for (int r = rCurrency; r <= rWideString; ++r) {
        const auto rep = Representation(r);
        const bool reads = std::find(c.reads.begin(), c.reads.end(), rep) != c.reads.end();
        const bool writes = std::find(c.writes.begin(), c.writes.end(), rep) != c.writes.end();
        // The refusal text names the property "P", the representation and the kind's class, for
        // example "Type: Integer is not supported in property: P of type: TPmPropertyString".
        const QString refusal = u("Type: %1 is not supported in property: P of type: %2").arg(u(RepresentationNames[r]), u(c.className));

        // Each representation gets a fresh bag, so a write from the previous pass cannot affect
        // this one.
        TPmProperties bag;
        TPmProperty &p = bag.Items(bag.Add(u("P"), QString(), false, c.kind));
        p.SetAsOleVariant(c.kind == pkDate ? Variant(TDateTime::Encode(2019, 5, 6)) : Variant(1)); // not clear: reads convert
        EXPECT_EQ(messageOf([&] { readAs(p, rep); }), reads ? u("no exception") : refusal) << RepresentationNames[r];
        EXPECT_EQ(messageOf([&] { writeAs(p, rep); }), writes ? u("no exception") : refusal) << RepresentationNames[r];
        if (!writes) {
            // Besides the message, a refused write must raise specifically ETypeNotSupported.
            EXPECT_THROW(writeAs(p, rep), ETypeNotSupported);
        }
    }
}

// The currency kind is the only one whose lists differ: it can be read as String but refuses
// SetAsString. Float takes currency both ways, integer refuses it both ways, and only the wide
// string kind accepts WideString.
INSTANTIATE_TEST_SUITE_P(Kinds, PropertyConversions,
    ::testing::Values(
        KindCase{pkString, "TPmPropertyString", {rVariant, rString}, {rVariant, rString}},
        KindCase{pkWideString, "TPmPropertyWideString", {rVariant, rString, rWideString}, {rVariant, rString, rWideString}},
        KindCase{pkDate, "TPmPropertyDateTime", {rDateTime, rVariant, rString}, {rDateTime, rVariant, rString}},
        KindCase{pkFloat, "TPmPropertyFloat", {rCurrency, rFloat, rVariant, rString}, {rCurrency, rFloat, rVariant, rString}},
        KindCase{pkInteger, "TPmPropertyInteger", {rFloat, rInteger, rVariant, rString}, {rFloat, rInteger, rVariant, rString}},
        KindCase{pkBoolean, "TPmPropertyBoolean", {rInteger, rVariant, rString}, {rInteger, rVariant, rString}},
        KindCase{pkCurrency, "TPmPropertyCurrency", {rCurrency, rFloat, rVariant, rString}, {rCurrency, rFloat, rVariant}}),
    [](const auto &info) { return std::string(info.param.className); });

// ------------------------------------------------ values through the conversions

struct ValueCase
{
    const char *name;
    TPmPropertyKind kind;
    // `write` drives the property from a fresh, clear state, and `check` inspects the result
    // through the const interface.
    std::function<void(TPmProperty &)> write;
    std::function<void(const TPmProperty &)> check;
};

class PropertyValues : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(PropertyValues, ConvertOnWriteAndRead)
{
    TPmProperties bag;
    TPmProperty &p = bag.Items(bag.Add(u("P"), QString(), false, GetParam().kind));
    GetParam().write(p);
    GetParam().check(p);
}

// Currency keeps four decimal places in its raw value. So 1.23456 rounds to raw 12346 and reads
// back as 1.2346, raw 12345000 is 1234.5, raw -25 is -0.0025, and "1,5" gives raw 15000. Text uses
// a comma as the decimal separator, and "#,##0.00" groups thousands with a no-break space, giving
// "1 234,50". A float written to an integer is truncated toward zero, so -2.7 becomes -2. A date's
// text drops the time, and -1 written to a boolean reads "Nie".
INSTANTIATE_TEST_SUITE_P(Cases, PropertyValues,
    ::testing::Values(
        ValueCase{"IntegerZeroIsAValue", pkInteger, [](TPmProperty &p) { p.SetAsInteger(0); },
                  [](const TPmProperty &p) { EXPECT_FALSE(p.IsClear()); EXPECT_EQ(p.AsString(), u("0")); }},
        ValueCase{"FloatZeroIsAValue", pkFloat, [](TPmProperty &p) { p.SetAsFloat(0); },
                  [](const TPmProperty &p) { EXPECT_FALSE(p.IsClear()); }},
        ValueCase{"CurrencyZeroClears", pkCurrency, [](TPmProperty &p) { p.SetAsCurrency(Currency(5)); p.SetAsCurrency(Currency()); },
                  [](const TPmProperty &p) { EXPECT_TRUE(p.IsClear()); EXPECT_TRUE(p.AsOleVariant().IsNull()); }},
        ValueCase{"CurrencyZeroClearsAFloatToo", pkFloat, [](TPmProperty &p) { p.SetAsFloat(2); p.SetAsCurrency(Currency()); },
                  [](const TPmProperty &p) { EXPECT_TRUE(p.IsClear()); EXPECT_EQ(p.AsFloat(), 0); }},
        ValueCase{"DateZeroClears", pkDate, [](TPmProperty &p) { p.SetAsDateTime(TDateTime::Encode(2019, 5, 6)); p.SetAsDateTime(TDateTime()); },
                  [](const TPmProperty &p) { EXPECT_TRUE(p.IsClear()); EXPECT_EQ(p.AsString(), QString()); }},
        ValueCase{"ClearedIntegerReadsEmptyAndZero", pkInteger, [](TPmProperty &p) { p.SetAsInteger(7); p.Clear(); },
                  [](const TPmProperty &p) { EXPECT_EQ(p.AsString(), QString()); EXPECT_EQ(p.AsInteger(), 0); EXPECT_TRUE(p.AsOleVariant().IsNull()); }},
        ValueCase{"EmptyTextClears", pkString, [](TPmProperty &p) { p.SetAsString(u("x")); p.SetAsString(QString()); },
                  [](const TPmProperty &p) { EXPECT_TRUE(p.IsClear()); }},
        ValueCase{"NullClears", pkInteger, [](TPmProperty &p) { p.SetAsInteger(3); p.SetAsOleVariant(Variant::Null()); },
                  [](const TPmProperty &p) { EXPECT_TRUE(p.IsClear()); }},
        ValueCase{"CurrencyFromFloatRounds", pkCurrency, [](TPmProperty &p) { p.SetAsFloat(1.23456); },
                  [](const TPmProperty &p) { EXPECT_EQ(p.AsCurrency().Raw(), 12346); EXPECT_DOUBLE_EQ(p.AsFloat(), 1.2346); }},
        ValueCase{"CurrencyTextUsesStringFormat", pkCurrency,
                  [](TPmProperty &p) { static_cast<TPmPropertyCurrency &>(p).SetStringFormat(u("#,##0.00")); p.SetAsCurrency(Currency::FromRaw(12345000)); },
                  [](const TPmProperty &p) { EXPECT_EQ(p.AsString(), u("1\u00A0234,50")); }},
        ValueCase{"CurrencyTextPlainWithoutFormat", pkCurrency, [](TPmProperty &p) { p.SetAsCurrency(Currency::FromRaw(12345000)); },
                  [](const TPmProperty &p) { EXPECT_EQ(p.AsString(), u("1234,5")); }},
        ValueCase{"IntegerFromNegativeFloatTruncates", pkInteger, [](TPmProperty &p) { p.SetAsFloat(-2.7); },
                  [](const TPmProperty &p) { EXPECT_EQ(p.AsInteger(), -2); }},
        ValueCase{"IntegerFromText", pkInteger, [](TPmProperty &p) { p.SetAsString(u(" 42")); },
                  [](const TPmProperty &p) { EXPECT_EQ(p.AsInteger(), 42); EXPECT_DOUBLE_EQ(p.AsFloat(), 42); }},
        ValueCase{"IntegerFromVariantText", pkInteger, [](TPmProperty &p) { p.SetAsOleVariant(Variant(u("7"))); },
                  [](const TPmProperty &p) { EXPECT_EQ(p.AsInteger(), 7); }},
        ValueCase{"FloatFromText", pkFloat, [](TPmProperty &p) { p.SetAsString(u("1,5")); },
                  [](const TPmProperty &p) { EXPECT_EQ(p.AsFloat(), 1.5); EXPECT_EQ(p.AsString(), u("1,5")); EXPECT_EQ(p.AsCurrency().Raw(), 15000); }},
        ValueCase{"FloatFromCurrency", pkFloat, [](TPmProperty &p) { p.SetAsCurrency(Currency::FromRaw(-25)); },
                  [](const TPmProperty &p) { EXPECT_DOUBLE_EQ(p.AsFloat(), -0.0025); }},
        ValueCase{"DateTextIsTheDatePart", pkDate, [](TPmProperty &p) { p.SetAsDateTime(TDateTime::Encode(2019, 5, 6, 13, 45)); },
                  [](const TPmProperty &p) { EXPECT_EQ(p.AsString(), u("2019-05-06")); EXPECT_EQ(p.AsOleVariant().ToDateTime(), TDateTime::Encode(2019, 5, 6, 13, 45)); }},
        ValueCase{"DateFromText", pkDate, [](TPmProperty &p) { p.SetAsString(u("06.05.2019")); },
                  [](const TPmProperty &p) { EXPECT_EQ(p.AsDateTime(), TDateTime::Encode(2019, 5, 6)); }},
        ValueCase{"BooleanWordsInAnyCase", pkBoolean, [](TPmProperty &p) { p.SetAsString(u("true")); },
                  [](const TPmProperty &p) { EXPECT_EQ(p.AsString(), u("Tak")); EXPECT_EQ(p.AsInteger(), 1); }},
        ValueCase{"BooleanPolishFalse", pkBoolean, [](TPmProperty &p) { p.SetAsString(u("tak")); p.SetAsString(u("NIE")); },
                  [](const TPmProperty &p) { EXPECT_EQ(p.AsString(), u("Nie")); EXPECT_EQ(p.AsInteger(), 0); EXPECT_FALSE(p.IsClear()); }},
        ValueCase{"BooleanFromNegativeIntegerIsFalse", pkBoolean, [](TPmProperty &p) { p.SetAsInteger(-1); },
                  [](const TPmProperty &p) { EXPECT_EQ(p.AsString(), u("Nie")); }},
        ValueCase{"StringFromVariantNumber", pkString, [](TPmProperty &p) { p.SetAsOleVariant(Variant(2.5)); },
                  [](const TPmProperty &p) { EXPECT_EQ(p.AsString(), u("2,5")); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PmProperty, BadTextRaisesTheConversionError)
{
    TPmProperties bag;
    bag.Add(u("Liczba"), QString(), false, pkInteger);
    bag.Add(u("Data"), QString(), false, pkDate);
    bag.Add(u("Flaga"), QString(), false, pkBoolean);
    bag.Add(u("Ułamek"), QString(), false, pkFloat);
    // Integer text that does not parse raises EConvertError with this message.
    EXPECT_EQ(messageOf([&] { bag.Values(u("Liczba")).SetAsString(u("12a")); }), u("'12a' nie jest prawidłową wartością typu liczbowego"));
    // 1e12 is outside the integer range and is refused rather than wrapped.
    EXPECT_THROW(bag.Values(u("Liczba")).SetAsFloat(1e12), EConvertError);
    EXPECT_THROW(bag.Values(u("Data")).SetAsString(u("jutro")), EConvertError);
    EXPECT_THROW(bag.Values(u("Flaga")).SetAsString(u("może")), EConvertError);
    // A dot is not accepted as the decimal separator; float text must use a comma.
    EXPECT_THROW(bag.Values(u("Ułamek")).SetAsString(u("1.5")), EConvertError);
    EXPECT_TRUE(bag.IsClear()); // nothing half-stored
}

// ------------------------------------------------ change and clear states

TEST(PmProperty, ChangedStaysUpAndFiresOnEveryWriteUntilCleared)
{
    TPmProperties bag;
    TPmProperty &p = bag.Items(bag.Add(u("Osie"), QString(), false, pkInteger));
    // A new property starts clear and already marked Changed, so the test lowers the flag before
    // watching for writes.
    EXPECT_TRUE(p.IsClear());
    EXPECT_TRUE(p.Changed());
    std::vector<bool> seenClear;
    // The event runs after the write and records whether the property was clear at that moment.
    p.SetOnChangeAfter([&](TPmProperty &changed) { seenClear.push_back(changed.IsClear()); });

    p.ClearChanged();
    p.SetAsInteger(4);              // was clear: a change
    p.SetAsInteger(4);              // same value, but Changed is still up
    // Both writes of 4 fire the event, because while Changed is up, every write counts as a
    // change.
    EXPECT_EQ(seenClear, (std::vector<bool>{false, false}));
    p.ClearChanged();
    p.SetAsInteger(4);              // same value, nothing changed
    p.SetAsString(u("4"));          // the same through the text
    // Once the flag is lowered, writing an equal value (directly or as text) neither raises it nor
    // fires the event.
    EXPECT_FALSE(p.Changed());
    EXPECT_EQ(seenClear.size(), 2u);
    p.SetAsFloat(6.9);              // 6, a change
    EXPECT_TRUE(p.Changed());
    // 6.9 written to an integer is truncated, so the value becomes 6 and counts as a change.
    EXPECT_EQ(p.AsInteger(), 6);
    p.ClearChanged();

    p.Clear();                      // the event still sees a value, then it is clear
    // The four events are the two writes of 4, the write of 6.9, and the Clear.
    EXPECT_EQ(seenClear, (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(p.IsClear());
    EXPECT_TRUE(p.Changed());
    p.ClearChanged();
    p.Clear();                      // already clear: no change, no event
    EXPECT_FALSE(p.Changed());
    EXPECT_EQ(seenClear.size(), 4u);
}

TEST(PmProperty, ReadOnlyRefusesWritesWhileChecking)
{
    TPmProperties bag;
    // The third argument makes the property read-only.
    TPmProperty &p = bag.Items(bag.Add(u("Stawka VAT"), QString(), true, pkCurrency));
    const QString refusal = u("Własność: Stawka VAT jest tylko do odczytu.");
    EXPECT_EQ(messageOf([&] { p.SetAsCurrency(Currency(22)); }), refusal);
    EXPECT_EQ(messageOf([&] { p.Clear(); }), refusal);
    EXPECT_EQ(messageOf([&] { p.SetAsCurrency(Currency()); }), refusal); // clearing goes through Clear
    // The read-only check belongs to the bag. Turning it off lets the write through, and turning
    // it back on is seen by the property.
    bag.SetCheckReadOnly(false);
    p.SetAsCurrency(Currency(22));
    EXPECT_EQ(p.AsCurrency(), Currency(22));
    bag.SetCheckReadOnly(true);
    EXPECT_TRUE(p.IsCheckReadOnly());
}

TEST(PmProperty, TextFieldNameAndDataObject)
{
    TPmProperties bag;
    TPmProperty &p = bag.Items(bag.Add(u("Kod UTI"), QString(), false, pkString));
    // Without its own field name, a property derives one from its name with spaces replaced by
    // underscores, and HasFieldName stays false.
    EXPECT_EQ(p.FieldName(), u("Kod_UTI"));
    EXPECT_FALSE(p.HasFieldName());
    // A field name of only blanks is ignored and the derived name remains.
    p.SetFieldName(u("  "));
    EXPECT_EQ(p.FieldName(), u("Kod_UTI"));
    p.SetFieldName(u("KOD"));
    EXPECT_EQ(p.FieldName(), u("KOD"));
    p.SetAsString(u("ab"));
    // The OnGetText handler changes only what Text returns, while AsString still gives the stored
    // value.
    p.SetOnGetText([](TPmProperty &, QString &text) { text = text.toUpper(); });
    EXPECT_EQ(p.Text(), u("AB"));
    EXPECT_EQ(p.AsString(), u("ab"));

    QPointer<QObject> owned = new QObject;
    QObject kept;
    {
        TPmProperties other;
        // This property keeps the default and frees its data object when its bag is destroyed,
        // which the null QPointer confirms.
        other.Items(other.Add(u("A"), QString(), false, pkString)).SetDataObject(owned);
        TPmProperty &notOwning = other.Items(other.Add(u("B"), QString(), false, pkString));
        notOwning.SetDataObject(&kept);
        // `kept` lives on the stack, so this property is told not to free it when the bag goes.
        notOwning.SetDataObjectFree(false);
    }
    EXPECT_TRUE(owned.isNull());
}

// ------------------------------------------------ the bag

TEST(PmProperties, LookupByNameAndFieldName)
{
    TPmProperties bag;
    bag.Add(u("Masa"), QString(), false, pkFloat);
    bag.Add(u("Two Words"), QString(), false, pkString);
    bag.Add(u("masa"), u("MASA2"), false, pkFloat);
    EXPECT_EQ(bag.IndexOf(u("MASA")), 2);                  // searched from the last
    // With the second argument true, the lookup searches field names case-insensitively.
    // "two_WORDS" matches the derived "Two_Words", but by name alone "two_words" finds nothing.
    EXPECT_EQ(bag.IndexOf(u("two_WORDS"), true), 1);
    EXPECT_EQ(bag.IndexOf(u("two_words")), -1);
    // "masa2" matches the explicit field name "MASA2" regardless of case.
    EXPECT_EQ(bag.IndexOf(u("masa2"), true), 2);
    EXPECT_TRUE(bag.HasValue(u("two words")));
    EXPECT_EQ(messageOf([&] { bag.Values(u("Brak")); }), u("Na liście nie znaleziono elementu o nazwie: Brak"));
    EXPECT_EQ(messageOf([&] { bag.SetValues(u("Brak"), std::make_unique<TPmPropertyString>(u("Brak"))); }),
              u("Na liście nie znaleziono elementu o nazwie: Brak"));
    // Kind 9 is outside the known kinds, so Add raises and the count stays at 3.
    EXPECT_EQ(messageOf([&] { bag.Add(u("Zły"), QString(), false, TPmPropertyKind(9)); }), u("Nieznany typ własności: 9 dla elementu: Zły"));
    EXPECT_EQ(bag.Count(), 3);
    // Items raises EListError for an index past the end.
    EXPECT_THROW(bag.Items(3), EListError);

    // SetValues swaps in a new property object under an existing name, which changes that item's
    // kind.
    bag.SetValues(u("Two Words"), std::make_unique<TPmPropertyInteger>(u("Two Words")));
    EXPECT_EQ(bag.Items(1).Kind(), pkInteger);
}

TEST(PmProperties, StatesOverTheWholeBag)
{
    TPmProperties bag;
    bag.Add(u("A"), QString(), false, pkInteger);
    bag.Add(u("B"), QString(), false, pkString);
    // Changed and IsClear are read over every property in the bag. Two fresh properties make the
    // bag changed and clear, and one write makes it non-clear.
    EXPECT_TRUE(bag.Changed());
    EXPECT_TRUE(bag.IsClear());
    bag.ClearChanged();
    EXPECT_FALSE(bag.Changed());
    bag.Values(u("B")).SetAsString(u("x"));
    EXPECT_TRUE(bag.Changed());
    EXPECT_FALSE(bag.IsClear());
    // ClearValues clears every value while keeping the definitions.
    bag.ClearValues();
    EXPECT_TRUE(bag.IsClear());
}

TEST(PmProperties, AssignCopiesDefinitionsAndValues)
{
    TPmProperties source;
    source.Add(u("Masa"), u("MASA_F"), false, pkFloat);
    source.Add(u("Data"), QString(), false, pkDate);
    source.Add(u("Stawka"), QString(), false, pkCurrency);
    source.Add(u("Pusty"), QString(), false, pkInteger);
    source.Values(u("Masa")).SetAsFloat(20.5);
    source.Values(u("Data")).SetAsDateTime(TDateTime::Encode(2019, 5, 6, 12, 0));
    source.Values(u("Stawka")).SetAsCurrency(Currency::FromRaw(12345));

    TPmProperties copy;
    copy.Add(u("Stary"), QString(), false, pkString);
    // Assign replaces the destination's definitions ("Stary" disappears). It copies kinds, field
    // names and values, so a property left clear in the source stays clear in the copy.
    copy.Assign(source);
    ASSERT_EQ(copy.Count(), 4);
    EXPECT_EQ(copy.Items(0).FieldName(), u("MASA_F"));
    EXPECT_EQ(copy.Items(0).AsFloat(), 20.5);
    EXPECT_EQ(copy.Items(1).AsDateTime(), TDateTime::Encode(2019, 5, 6, 12, 0));
    EXPECT_EQ(copy.Items(2).Kind(), pkCurrency);
    EXPECT_EQ(copy.Items(2).AsCurrency().Raw(), 12345);
    EXPECT_TRUE(copy.Items(3).IsClear());
    EXPECT_FALSE(copy.HasValue(u("Stary")));

    source.Add(u("Tylko"), QString(), true, pkString);
    // Copying values goes through the read-only check, so a read-only property in the source makes
    // Assign raise.
    EXPECT_EQ(messageOf([&] { copy.Assign(source); }), u("Własność: Tylko jest tylko do odczytu."));
}

// Loading matches keys against properties already defined, so both sides are built here with the
// same definitions. "Pusty" is never given a value.
void addOneOfEachKind(TPmProperties &bag)
{
    bag.Add(u("Nazwa stacji"), QString(), false, pkString);
    bag.Add(u("Opis"), QString(), false, pkWideString);
    bag.Add(u("Data"), QString(), false, pkDate);
    bag.Add(u("Masa"), u("MASA"), false, pkFloat);
    bag.Add(u("Osie"), QString(), false, pkInteger);
    bag.Add(u("Calopoc"), QString(), false, pkBoolean);
    bag.Add(u("Stawka"), QString(), false, pkCurrency);
    bag.Add(u("Pusty"), QString(), false, pkString);
}

TEST(PmProperties, IniRoundTripOfEveryKind)
{
    QTemporaryDir folder;
    IniFile ini(folder.filePath(u("bag.ini")));
    TPmProperties saved;
    addOneOfEachKind(saved);
    // The values are chosen to be awkward for text storage: non-ASCII text, milliseconds in a
    // date, 0.1 + 0.2 as a float, an integer 0 that is a value rather than clear, and a negative
    // currency.
    saved.Values(u("Nazwa stacji")).SetAsString(u("Łódź Kaliska"));
    saved.Values(u("Opis")).SetAsWideString(u("zażółć"));
    saved.Values(u("Data")).SetAsDateTime(TDateTime::Encode(2019, 5, 6, 13, 45, 10, 500));
    saved.Values(u("Masa")).SetAsFloat(0.1 + 0.2);
    saved.Values(u("Osie")).SetAsInteger(0);
    saved.Values(u("Calopoc")).SetAsString(u("Tak"));
    saved.Values(u("Stawka")).SetAsCurrency(Currency::FromRaw(-12346));
    saved.SaveToIniFile(&ini, u("Wagon"));
    // UpdateFile writes the file to disk so that the second IniFile can read it independently.
    ini.UpdateFile();
    // Keys are written under field names, so "Nazwa stacji" is stored as "Nazwa_stacji".
    EXPECT_EQ(ini.ReadString(u("Wagon"), u("Nazwa_stacji"), QString()), u("Łódź Kaliska"));

    const IniFile reread(ini.FileName());
    TPmProperties loaded;
    addOneOfEachKind(loaded);
    loaded.Add(u("Brak w pliku"), QString(), false, pkInteger);
    // "Pusty" is given a value before loading, so the test can show that loading a clear saved
    // value clears it.
    loaded.Values(u("Pusty")).SetAsString(u("zniknie"));
    loaded.Values(u("Brak w pliku")).SetAsInteger(5);
    // The section is asked for in lower case, while it was saved as "Wagon".
    loaded.LoadFromIniFile(&reread, u("wagon"));
    for (int i = 0; i < saved.Count(); ++i)
        EXPECT_EQ(loaded.Items(i).AsOleVariant(), saved.Items(i).AsOleVariant()) << saved.Items(i).Name().toStdString();
    EXPECT_TRUE(loaded.Values(u("Pusty")).IsClear());
    EXPECT_EQ(loaded.Values(u("Brak w pliku")).AsInteger(), 5); // the current value is the default
}

TEST(PmProperties, IniErrors)
{
    QTemporaryDir folder;
    IniFile ini(folder.filePath(u("bag.ini")));
    ini.WriteString(u("S"), u("Tylko"), u("x"));
    TPmProperties bag;
    bag.Add(u("Tylko"), QString(), true, pkString);
    // A null INI pointer and a blank section name are each refused with their own message. Loading
    // a key into a read-only property raises the read-only refusal.
    EXPECT_EQ(messageOf([&] { bag.LoadFromIniFile(nullptr, u("S")); }), u("Wskaźnik na obiekt klasy TCustomIniFile nie jest zainicjalizowany."));
    EXPECT_EQ(messageOf([&] { bag.SaveToIniFile(&ini, u("  ")); }), u("Nie podano nazwy sekcji w pliku ini."));
    EXPECT_EQ(messageOf([&] { bag.LoadFromIniFile(&ini, u("S")); }), u("Własność: Tylko jest tylko do odczytu."));
}

} // namespace
