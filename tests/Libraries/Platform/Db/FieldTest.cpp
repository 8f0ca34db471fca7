/*
 * Checks how a Field converts text to its typed value and back, how it formats values for display
 * and for editing, how it runs its text, validation and change handlers, and how it tracks the old
 * value. Most tests use a one-field MemTable left in insert state. Two parameterized suites run a
 * table of cases through one test body each and name every instance by the case's name. The Orders
 * fixture adds a calculated total and a customer lookup to three posted orders. With it the tests
 * check when calculation runs, in which dataset state, and that such fields are read-only and
 * cannot be indexed.
 */
#include "DbTestSupport.h"

#include "Db/DbTexts.h"

#include <gtest/gtest.h>

namespace {

// A one-field table in edit state.
struct OneField
{
    // Fields are looked up only after CreateDataSet. Append leaves the new record in insert state,
    // so tests can set values at once without calling Edit, and the OldValue test relies on that
    // state to see a Null old value.
    OneField(TFieldType type, int size)
    {
        table.GetFieldDefs().Add(QStringLiteral("F"), type, size);
        table.CreateDataSet();
        table.Append();
        field = table.FieldByName(QStringLiteral("F"));
    }
    MemTable table;
    Field *field = nullptr;
};

// Expected number formatting groups thousands with a no-break space, so 1234567 under the format
// ,0 shows as 1, space, 234, space, 567.
const QString Nbsp = QString(QChar(0x00A0));

// One text-in case: the text is put into a field of this type and size, then either its stored
// value or its refusal message is compared.
struct TextInCase
{
    const char *name;
    TFieldType type;
    int size;
    const char *text;
    Variant stored; // Unassigned: the text is refused with message
    // The exact DatabaseError text expected for a refused case; it is ignored when the text is
    // accepted.
    QString message;
};

// Texts use a decimal comma. Currency keeps four decimals as a raw integer, so 12,3456 becomes raw
// 123456, and 1.25 written with a point is still read as raw 12500. A blank integer text stores
// Null, while an empty string text stores an empty string, not Null.
const TextInCase TextInCases[] = {
    {"Integer", ftInteger, 0, "12", 12, {}},
    {"IntegerEmptyIsNull", ftInteger, 0, " ", Variant::Null(), {}},
    {"IntegerWithDecimals", ftInteger, 0, "1,5", {}, QStringLiteral("'1,5' nie jest prawidłową wartością typu liczbowego")},
    {"SmallintOutOfRange", ftSmallint, 0, "40000", {},
     QStringLiteral("40000 nie jest prawidłową wartością dla pola 'F'. Dozwolony zakres: od -32768 do 32767")},
    {"ByteNegative", ftByte, 0, "-1", {}, QStringLiteral("-1 nie jest prawidłową wartością dla pola 'F'. Dozwolony zakres: od 0 do 255")},
    {"LargeintBeyondInteger", ftLargeint, 0, "4294967296", qint64(4294967296LL), {}},
    {"Float", ftFloat, 0, "1,5", 1.5, {}},
    {"FloatNotANumber", ftFloat, 0, "abc", {},
     QStringLiteral("Wartość 'abc' wpisana dla pola: F nie jest prawidłową liczbą rzeczywistą.")},
    {"CurrencyExact", ftCurrency, 0, "12,3456", Currency::FromRaw(123456), {}},
    {"CurrencyWithPoint", ftCurrency, 0, "1.25", Currency::FromRaw(12500), {}},
    {"StringFits", ftString, 5, "abcde", QStringLiteral("abcde"), {}},
    {"StringTooLong", ftString, 5, "abcdef", {}, QStringLiteral("Tekst dla pola 'F' ma 6 znaków, a pole mieści najwyżej 5")},
    {"StringEmptyStaysText", ftString, 5, "", QString(), {}},
    {"DateDropsTheTime", ftDate, 0, "2024-02-29 10:00", TDateTime::Encode(2024, 2, 29), {}},
    {"DateTimeBad", ftDateTime, 0, "jutro", {}, QStringLiteral("'jutro' nie jest prawidłową wartością daty lub czasu")},
    {"BooleanPolish", ftBoolean, 0, "tak", true, {}},
    {"BooleanBad", ftBoolean, 0, "może", {}, QStringLiteral("'może' nie jest prawidłową wartością logiczną")},
};

class TextIn : public ::testing::TestWithParam<TextInCase>
{
};

TEST_P(TextIn, IsConvertedToTheFieldTypeOrRefusedWithAPolishMessage)
{
    const TextInCase &c = GetParam();
    OneField one(c.type, c.size);
    // A refused text leaves this value in place.
    one.field->SetAsInteger(0);
    // For a refused case, FAIL ends the test if SetText throws nothing; otherwise the message and
    // the untouched 0 are checked.
    if (c.stored.IsUnassigned()) {
        try {
            one.field->SetText(QString::fromUtf8(c.text));
            FAIL() << "accepted";
        } catch (const DatabaseError &error) {
            EXPECT_EQ(error.Message(), c.message);
        }
        EXPECT_EQ(one.field->AsInteger(), 0);
        return;
    }
    one.field->SetText(QString::fromUtf8(c.text));
    const Variant value = one.field->Value();
    // Null-ness is checked apart from equality, so a Null stored where an empty string was
    // expected fails on its own line; when == fails, the stored type name and text are printed.
    EXPECT_EQ(value.IsNull(), c.stored.IsNull());
    EXPECT_TRUE(value == c.stored) << value.TypeName().toStdString() << " " << VarToStr(value).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Field, TextIn, ::testing::ValuesIn(TextInCases),
                         [](const auto &info) { return std::string(info.param.name); });

// One text-out case: a value stored under the given display and edit formats, with the text each
// format must produce.
struct TextOutCase
{
    const char *name;
    TFieldType type;
    Variant value;
    const char *displayFormat;
    const char *editFormat;
    QString display;
    QString edit;
};

// CurrencyNegative holds raw -125000, that is -12,5; it shows with two decimals for display but
// without trailing zeros for editing. CurrencyRounded shows 12,3456 rounded to 12,35 by the
// display format, while the edit text keeps every decimal. A Null value gives empty text under
// both formats.
const TextOutCase TextOutCases[] = {
    {"IntegerGrouped", ftInteger, 1234567, ",0", "", QStringLiteral("1") + Nbsp + QStringLiteral("234") + Nbsp + QStringLiteral("567"),
     QStringLiteral("1234567")},
    {"FloatTwoDecimals", ftFloat, 1234.5, "#,##0.00", "0.00", QStringLiteral("1") + Nbsp + QStringLiteral("234,50"),
     QStringLiteral("1234,50")},
    {"FloatPlain", ftFloat, 2.25, "", "", QStringLiteral("2,25"), QStringLiteral("2,25")},
    {"CurrencyNegative", ftCurrency, Currency::FromRaw(-125000), ",0.00", "", QStringLiteral("-12,50"), QStringLiteral("-12,5")},
    {"CurrencyRounded", ftBCD, Currency::FromRaw(123456), "0.00", "", QStringLiteral("12,35"), QStringLiteral("12,3456")},
    {"DateDefault", ftDate, TDateTime::Encode(2024, 3, 5), "", "", QStringLiteral("2024-03-05"), QStringLiteral("2024-03-05")},
    {"DateTimeFormatted", ftDateTime, TDateTime::Encode(2024, 3, 5, 14, 7), "yyyy-mm-dd hh:nn", "",
     QStringLiteral("2024-03-05 14:07"), QStringLiteral("2024-03-05 14:07:00")},
    {"TextIgnoresNumberFormat", ftString, QStringLiteral("abc"), "0.00", "0.00", QStringLiteral("abc"), QStringLiteral("abc")},
    {"Boolean", ftBoolean, true, "", "", QStringLiteral("Tak"), QStringLiteral("Tak")},
    {"NullIsEmpty", ftFloat, Variant::Null(), "0.00", "0.00", QString(), QString()},
    {"BlobShowsAMarker", ftBlob, QByteArray("\x01\x02"), "", "", QStringLiteral("(BLOB)"), QStringLiteral("(BLOB)")},
    {"VariantShowsItsValue", ftVariant, Currency::FromRaw(15000), "", "", QStringLiteral("1,5"), QStringLiteral("1,5")},
};

class TextOut : public ::testing::TestWithParam<TextOutCase>
{
};

TEST_P(TextOut, UsesDisplayFormatForDisplayAndEditFormatForEditing)
{
    const TextOutCase &c = GetParam();
    // Size 10 is enough for the string case's abc.
    OneField one(c.type, 10);
    one.field->SetDisplayFormat(QString::fromLatin1(c.displayFormat));
    one.field->SetEditFormat(QString::fromLatin1(c.editFormat));
    one.field->SetValue(c.value);
    // An empty edit format does not borrow the display format: IntegerGrouped edits as 1234567
    // without grouping, and DateTimeFormatted edits with seconds added.
    EXPECT_EQ(one.field->DisplayText(), c.display);
    EXPECT_EQ(one.field->Text(), c.edit);
}

INSTANTIATE_TEST_SUITE_P(Field, TextOut, ::testing::ValuesIn(TextOutCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Field, TextHandlersReplaceTheConversionAndCanCallIt)
{
    OneField one(ftInteger, 0);
    one.field->SetDisplayFormat(QStringLiteral(",0"));
    // OnGetText replaces both conversions. TextDefault(true) still gives the formatted display
    // text, so the handler only wraps it in brackets.
    one.field->OnGetText = [](Field &field, QString &text, bool displayText) {
        text = displayText ? QStringLiteral("[") + field.TextDefault(true) + QStringLiteral("]") : field.TextDefault(false);
    };
    // OnSetText receives the raw text. Here ' 123 ' is trimmed to 123 and a 0 is added, so
    // SetTextDefault stores 1230, which displays as 1 230 in brackets and edits as 1230.
    one.field->OnSetText = [](Field &field, const QString &text) { field.SetTextDefault(text.trimmed() + QStringLiteral("0")); };
    one.field->SetText(QStringLiteral(" 123 "));
    EXPECT_EQ(one.field->AsInteger(), 1230);
    EXPECT_EQ(one.field->DisplayText(), QStringLiteral("[1") + Nbsp + QStringLiteral("230]"));
    EXPECT_EQ(one.field->Text(), QStringLiteral("1230"));
}

TEST(Field, ChangeRunsAfterTheValueIsStoredAndNotWhenValidationRefuses)
{
    OneField one(ftString, 10);
    QStringList seen;
    // The validation handler sees the new value already in the field and refuses it by throwing.
    // That refusal keeps OnChange from running, so only dobry is recorded.
    one.field->OnValidate = [](Field &field) {
        if (field.AsString() == QStringLiteral("zły"))
            throw DatabaseError(QStringLiteral("niedozwolone"));
    };
    one.field->OnChange = [&seen](Field &field) { seen.append(field.AsString()); };
    one.field->SetAsString(QStringLiteral("dobry"));
    EXPECT_THROW(one.field->SetAsString(QStringLiteral("zły")), DatabaseError);
    EXPECT_EQ(seen, QStringList({QStringLiteral("dobry")}));
    // Modified stays true from the first, accepted change.
    EXPECT_TRUE(one.table.Modified());
}

TEST(Field, OldValueIsTheRecordAsStoredBeforeTheEdit)
{
    OneField one(ftString, 10);
    one.field->SetAsString(QStringLiteral("nowy"));
    EXPECT_TRUE(one.field->OldValue().IsNull()) << "inserting";
    one.table.Post();
    EXPECT_EQ(one.field->OldValue(), Variant(QStringLiteral("nowy"))) << "browsing";

    // During an edit, OldValue stays on the posted value until Post makes the new value the stored
    // record; Cancel discards the edit and leaves OldValue unchanged.
    one.table.Edit();
    one.field->SetAsString(QStringLiteral("zmieniony"));
    EXPECT_EQ(one.field->OldValue(), Variant(QStringLiteral("nowy")));
    EXPECT_EQ(one.field->Value(), Variant(QStringLiteral("zmieniony")));
    one.table.Post();
    EXPECT_EQ(one.field->OldValue(), Variant(QStringLiteral("zmieniony")));

    one.table.Edit();
    one.field->SetAsString(QStringLiteral("porzucony"));
    one.table.Cancel();
    EXPECT_EQ(one.field->OldValue(), Variant(QStringLiteral("zmieniony")));
}

// Orders with a calculated total and a lookup of the customer's name.
struct Orders
{
    // The data fields are created from their defs before the calculated and lookup fields are
    // added. OnCalcFields is set before CreateDataSet, so the three orders are calculated as they
    // are posted. Customer is looked up by matching CustomerId against Id in the people table and
    // shows that person's Name.
    Orders()
    {
        customers = MakePeople(FivePeople());
        orders.GetFieldDefs().Add(QStringLiteral("CustomerId"), ftInteger);
        orders.GetFieldDefs().Add(QStringLiteral("Quantity"), ftInteger);
        orders.GetFieldDefs().Add(QStringLiteral("Price"), ftCurrency);
        for (const FieldDef &def : orders.GetFieldDefs().List())
            def.CreateField(orders);
        orders.CreateField(QStringLiteral("Total"), ftCurrency, 0, fkCalculated);
        Field *customer = orders.CreateField(QStringLiteral("Customer"), ftString, 30, fkLookup);
        customer->SetKeyFields(QStringLiteral("CustomerId"));
        customer->SetLookupDataSet(customers.get());
        customer->SetLookupKeyFields(QStringLiteral("Id"));
        customer->SetLookupResultField(QStringLiteral("Name"));
        orders.OnCalcFields = [this](DataSet &ds) {
            ++calcRuns;
            states.append(ds.State());
            // Total is Price times Quantity: the first order's 10 times 3 gives 30, and the
            // second's 1,2345 times 1 gives 1,2345. calcRuns and states record each run for the
            // tests.
            ds.FieldByName(QStringLiteral("Total"))
                ->SetAsCurrency(ds.FieldByName(QStringLiteral("Price"))->AsCurrency()
                                * Currency(ds.FieldByName(QStringLiteral("Quantity"))->AsInteger()));
        };
        orders.CreateDataSet();
        add(2, 3, Currency(10));
        add(5, 1, Currency::FromRaw(12345));
        add(9, 2, Currency(1));
        // First puts the cursor on the first order, which the record-number check relies on.
        orders.First();
    }
    void add(int customerId, int quantity, Currency price)
    {
        orders.Append();
        orders.FieldByName(QStringLiteral("CustomerId"))->SetAsInteger(customerId);
        orders.FieldByName(QStringLiteral("Quantity"))->SetAsInteger(quantity);
        orders.FieldByName(QStringLiteral("Price"))->SetAsCurrency(price);
        orders.Post();
    }
    std::unique_ptr<MemTable> customers;
    MemTable orders;
    int calcRuns = 0;
    QList<TDataSetState> states;
};

TEST(Field, CalculatedAndLookupFieldsFollowEachRecord)
{
    Orders o;
    Field *total = o.orders.FieldByName(QStringLiteral("Total"));
    Field *customer = o.orders.FieldByName(QStringLiteral("Customer"));
    EXPECT_EQ(total->AsCurrency(), Currency(30));
    EXPECT_EQ(customer->AsString(), QStringLiteral("Bożena"));
    // ValueAt reads another record's calculated and lookup values without moving the cursor, as
    // the RecNo check shows. Customer 9 is not in the people table, so that lookup is Null.
    EXPECT_EQ(o.orders.ValueAt(2, *total).ToCurrency(), Currency::FromRaw(12345));
    EXPECT_EQ(o.orders.ValueAt(2, *customer).ToString(), QStringLiteral("Edward"));
    EXPECT_TRUE(o.orders.ValueAt(3, *customer).IsNull()) << "no customer 9";
    EXPECT_EQ(o.orders.RecNo(), 1);
    // Every calculation ran in the dsCalcFields state; outside that state, Total refuses a value.
    EXPECT_TRUE(std::all_of(o.states.begin(), o.states.end(), [](TDataSetState s) { return s == dsCalcFields; }));
    EXPECT_THROW(total->SetAsCurrency(Currency(1)), DatabaseError) << "computed fields are read-only outside the calculation";

    o.orders.Edit();
    o.orders.FieldByName(QStringLiteral("Quantity"))->SetAsInteger(4);
    EXPECT_EQ(total->AsCurrency(), Currency(40)) << "AutoCalcFields recomputes while editing";
    // With AutoCalcFields off, changing Quantity to 5 leaves Total at 40 until Post recalculates
    // it to 50.
    o.orders.SetAutoCalcFields(false);
    o.orders.FieldByName(QStringLiteral("Quantity"))->SetAsInteger(5);
    EXPECT_EQ(total->AsCurrency(), Currency(40));
    o.orders.Post();
    EXPECT_EQ(total->AsCurrency(), Currency(50)) << "posting computes again";
}

TEST(Field, IndexFieldNamesRefuseCalculatedFields)
{
    Orders o;
    EXPECT_THROW(o.orders.SetIndexFieldNames(QStringLiteral("Total")), DatabaseError);
    // The filter keeps only the first order, whose total of 30 exceeds 20; the others total 1,2345
    // and 2.
    o.orders.SetFilter(QStringLiteral("Total>20"));
    o.orders.SetFiltered(true);
    EXPECT_EQ(o.orders.RecordCount(), 1) << "a filter may read calculated fields";
}

TEST(Field, PropertiesDescribeTheColumn)
{
    OneField one(ftCurrency, 0);
    EXPECT_TRUE(one.field->IsNumeric());
    EXPECT_EQ(one.field->Alignment(), taRightJustify);
    // DisplayLabel defaults to the field name, and DisplayName follows the label once one is set.
    EXPECT_EQ(one.field->DisplayLabel(), QStringLiteral("F"));
    one.field->SetDisplayLabel(QStringLiteral("Kwota"));
    EXPECT_EQ(one.field->DisplayName(), QStringLiteral("Kwota"));
    EXPECT_TRUE(one.field->ProviderFlags().testFlag(pfInWhere));
    EXPECT_FALSE(one.field->ProviderFlags().testFlag(pfInKey));
    EXPECT_EQ(one.field->Index(), 0);
    // DisplayLabel is also reachable by name as a Qt property.
    EXPECT_EQ(one.field->property("DisplayLabel").toString(), QStringLiteral("Kwota"));
    EXPECT_EQ(FieldTypeName(one.field->DataType()), QStringLiteral("ftCurrency"));
    // The table is active, so renaming the field throws.
    EXPECT_THROW(one.field->SetFieldName(QStringLiteral("G")), DatabaseError) << "names change only while closed";
}

} // namespace
