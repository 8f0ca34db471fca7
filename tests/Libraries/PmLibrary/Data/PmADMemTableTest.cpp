/*
 * Tests TPmADMemTable with a field scheme taken from a TPmDaneKryteriow criteria component. The
 * scheme gives fields their display format and label before AfterOpen runs, and fills defaults
 * before OnNewRecord runs. Its options switch these steps off, a freed criteria component empties
 * it, and SetScheme copies it. The file also checks that DisableControls holds back the state
 * notices a DataSource emits, and that update options fall back to the program-wide ones until set
 * on the table.
 */
#include "Data/PmADMemTable.h"

#include "Db/DataSource.h"
#include "Db/Field.h"
#include "Rtl/Exceptions.h"
#include "Rtl/PublishedProperties.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A memory table of payments whose scheme is a criteria component.
class SchemeTable : public ::testing::Test
{
protected:
    // Kwota gets a label and the format "0.00", and Osie gets the default 4. The table's field
    // definitions use the same names, and the cast relies on Scheme() being a
    // TPmDataSetSchemeCriteria.
    void SetUp() override
    {
        criteria = std::make_unique<TPmDaneKryteriow>();
        TPmDaneKryterium *kwota = criteria->ListaKryteriow()->Add();
        kwota->SetNazwaPola(QStringLiteral("Kwota"));
        kwota->SetNazwaKryterium(QStringLiteral("Kwota do zapłaty"));
        kwota->SetTypPola(tpFloat);
        kwota->SetDisplayFormat(QStringLiteral("0.00"));
        TPmDaneKryterium *osie = criteria->ListaKryteriow()->Add();
        osie->SetNazwaPola(QStringLiteral("Osie"));
        osie->SetTypPola(tpInteger);
        osie->SetDefaultValue(4);

        table.GetFieldDefs().Add(QStringLiteral("Kwota"), ftCurrency);
        table.GetFieldDefs().Add(QStringLiteral("Osie"), ftInteger);
        static_cast<TPmDataSetSchemeCriteria *>(table.Scheme())->SetFieldScheme(criteria.get());
    }

    // Held in a unique_ptr so a test can free the criteria while the table lives.
    std::unique_ptr<TPmDaneKryteriow> criteria;
    TPmADMemTable table;
};

// The log shows 0 fields before creation and 2 after, and that AfterOpen already sees the
// criteria's format and its criterion name as the label.
TEST_F(SchemeTable, FieldsHaveTheCriteriaFormatsBeforeAnyAfterOpenHandler)
{
    QStringList log;
    table.BeforeCreateFields = [&](DataSet &ds) { log << QStringLiteral("before:%1").arg(ds.FieldCount()); };
    table.AfterCreateFields = [&](DataSet &ds) { log << QStringLiteral("after:%1").arg(ds.FieldCount()); };
    table.AfterOpen = [&](DataSet &ds) {
        log << QStringLiteral("open:") + ds.FieldByName(QStringLiteral("Kwota"))->DisplayFormat() + QLatin1Char(':')
                + ds.FieldByName(QStringLiteral("Kwota"))->DisplayLabel();
    };

    table.Open();

    EXPECT_EQ(log, (QStringList{QStringLiteral("before:0"), QStringLiteral("after:2"),
                                QStringLiteral("open:0.00:Kwota do zapłaty")}));
}

// Osie already holds 4 when OnNewRecord reads it; Kwota has no default and stays Null.
TEST_F(SchemeTable, NewRecordsHaveTheDefaultsBeforeOnNewRecordSeesThem)
{
    Variant seen;
    table.OnNewRecord = [&](DataSet &ds) { seen = ds.FieldValues(QStringLiteral("Osie")); };
    table.Open();

    table.Append();

    EXPECT_EQ(seen, Variant(4));
    EXPECT_TRUE(table.FieldByName(QStringLiteral("Kwota"))->IsNull());
}

// With empty options, neither the format nor the default is applied.
TEST_F(SchemeTable, OptionsSwitchEachStepOff)
{
    table.Scheme()->SetOptions({});
    table.Open();
    table.Append();

    EXPECT_EQ(table.FieldByName(QStringLiteral("Kwota"))->DisplayFormat(), QString());
    EXPECT_TRUE(table.FieldByName(QStringLiteral("Osie"))->IsNull());
}

// Supports fetches the table's IPmSchemeDataset; once the criteria are freed, the scheme returns
// nullptr and applies nothing.
TEST_F(SchemeTable, AFreedCriteriaComponentLeavesTheSchemeEmpty)
{
    IntfPtr<IPmSchemeDataset> scheme;
    ASSERT_TRUE(Supports(static_cast<QObject *>(&table), scheme));
    EXPECT_EQ(scheme->GetFieldScheme(), criteria.get());

    criteria.reset();
    table.Open();
    table.Append();

    EXPECT_EQ(scheme->GetFieldScheme(), nullptr);
    EXPECT_EQ(table.FieldByName(QStringLiteral("Kwota"))->DisplayFormat(), QString());
    EXPECT_TRUE(table.FieldByName(QStringLiteral("Osie"))->IsNull());
}

// SetScheme copies the options into the table's own scheme object, which stays bound to the table;
// nothing comes from a field scheme.
TEST_F(SchemeTable, AssigningASchemeCopiesIt)
{
    TPmDataSetSchemeCriteria other;
    other.SetOptions(dmoSetDefaultValues);

    table.SetScheme(&other);

    EXPECT_NE(table.Scheme(), &other);
    EXPECT_EQ(table.Scheme()->Options(), TPmDataSetMetaOptions(dmoSetDefaultValues));
    EXPECT_EQ(table.GetFieldScheme(), nullptr);
    EXPECT_EQ(table.Scheme()->GetDataSet(), &table);
}

// While controls are disabled, closing and opening emit no stateChanged. EnableControls brings one
// layoutChanged, and after that each change is reported again.
TEST_F(SchemeTable, OpeningAndClosingWithControlsDisabledDoesNotRepaintAtEachStateChange)
{
    DataSource source;
    source.SetDataSet(&table);
    table.Open();
    int stateChanges = 0;
    int layoutChanges = 0;
    QList<bool> disabledStates;
    QObject::connect(&source, &DataSource::stateChanged, [&] { ++stateChanges; });
    QObject::connect(&source, &DataSource::layoutChanged, [&] { ++layoutChanges; });
    QObject::connect(&source, &DataSource::disabledStateChanged, [&](bool active) { disabledStates << active; });

    table.DisableControls();
    table.Close();
    table.Open();
    table.Close();
    table.Open();
    EXPECT_EQ(disabledStates, (QList<bool>{false, true, true}));
    table.EnableControls();

    EXPECT_EQ(stateChanges, 0);
    EXPECT_EQ(layoutChanges, 1) << "one refresh when the controls come back";
    table.Close();
    EXPECT_EQ(stateChanges, 1) << "with controls enabled every change is told";
}

// An unset option reads the program-wide value and is not stored; the global is restored after
// each change so later tests see the defaults.
TEST(PmADOptions, UnsetOptionsAreTheProgramWideOnesAndOnlySetOnesAreStored)
{
    TPmADMemTable table;
    const TPublishedProperty *checkRequired =
        FindPublishedProperty(&TPmADUpdateOptions::staticMetaObject, u"CheckRequired");
    EXPECT_TRUE(table.UpdateOptions()->CheckRequired());
    EXPECT_FALSE(checkRequired->IsStored(table.UpdateOptions()));

    TPmADUpdateOptions::Global().SetCheckRequired(false);
    EXPECT_FALSE(table.UpdateOptions()->CheckRequired()) << "inherited";
    TPmADUpdateOptions::Global().RestoreDefaults();

    TPmADUpdateOptions own;
    own.SetCheckRequired(false);
    // Options set on the table's own copy no longer follow the global; CheckRequired becomes
    // stored, while LockWait, never set, stays unassigned.
    table.SetUpdateOptions(&own);
    TPmADUpdateOptions::Global().SetCheckRequired(true);
    EXPECT_FALSE(table.UpdateOptions()->CheckRequired()) << "set on the table's own options";
    EXPECT_TRUE(checkRequired->IsStored(table.UpdateOptions()));
    EXPECT_FALSE(table.CheckRequired()) << "the table follows its update options";
    EXPECT_FALSE(table.UpdateOptions()->IsAssigned("LockWait"));
    TPmADUpdateOptions::Global().RestoreDefaults();

    // Fetch options cannot be assigned to update options; the attempt throws EConvertError.
    EXPECT_THROW(table.UpdateOptions()->Assign(table.FetchOptions()), EConvertError);
}

} // namespace
