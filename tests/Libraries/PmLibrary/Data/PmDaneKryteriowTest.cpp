/*
 * Checks TPmDaneKryteriow, a component whose collection, TPmDaneKrytColl, holds TPmDaneKryterium
 * items. Each item describes a dataset field: its name, type, alignment, formats, allowed
 * statistics, value list and identifier. The tests cover the defaults a type brings under each
 * component state, identifier and name fallbacks, Assign and an XML round trip, name prefixes,
 * collection searches and TestCrits checks. They also cover copying a master component's criteria
 * into the own list, preparators run on Loaded, and applying criteria to MemTable fields: labels,
 * formats, list texts, text handlers, delegates and default values. Small helpers build criteria
 * and render their field names for comparison.
 */
#include "Data/PmDaneKryteriow.h"

#include "Core/PmExcept.h"
#include "Core/PmXMLSerializerOXml.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "Rtl/Exceptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QBuffer>

#include <memory>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::ThrowsMessage;
using ::testing::HasSubstr;
using ::testing::Property;

TPmStatisticKinds Kinds(std::initializer_list<TPmStatisticKind> kinds)
{
    TPmStatisticKinds result;
    // Each kind's flag is OR-ed into the set, so an empty list gives the empty set.
    for (TPmStatisticKind kind : kinds)
        result |= StatisticKindFlag(kind);
    return result;
}

TPmDaneKryterium *AddCriterion(TPmDaneKryteriow &criteria, const QString &field, const QString &name,
                               TPmTypPola type = tpString)
{
    TPmDaneKryterium *criterion = criteria.ListaKryteriow()->Add();
    criterion->SetNazwaPola(field);
    criterion->SetNazwaKryterium(name);
    // The type is set last, after the names, as every test here does.
    criterion->SetTypPola(type);
    return criterion;
}

// The criteria's field names in order, "*" marking the master's copies.
std::string FieldNamesOf(const TPmDaneKryteriow &criteria)
{
    QStringList names;
    for (const TPmDaneKryterium *criterion : *criteria.ListaKryteriow())
        names.append(criterion->NazwaPola() + (criterion->Foreign() ? QStringLiteral("*") : QString()));
    return names.join(QLatin1Char(',')).toStdString();
}

// --- the type's defaults ---------------------------------------------------

struct TypeDefaultsCase
{
    const char *name;
    TPmTypPola type;
    // The component's state while the type is set, which decides which of the type's defaults
    // apply.
    TComponent::TComponentState state;
    TAlignment alignment;
    const char *displayFormat;
    TPmStatisticKinds statistics;
    bool selectOnly;
    bool showInCritList;
};

class TypeDefaults : public ::testing::TestWithParam<TypeDefaultsCase>
{
};

TEST_P(TypeDefaults, TheTypeBringsItsAlignmentFormatAndStatistics)
{
    const TypeDefaultsCase &c = GetParam();
    TPmDaneKryteriow criteria;
    criteria.SetComponentState(c.state);
    TPmDaneKryterium *criterion = criteria.ListaKryteriow()->Add();

    // The criterion is new, so every value checked is what setting the type produced from the
    // starting values.
    criterion->SetTypPola(c.type);

    EXPECT_EQ(criterion->TypPola(), c.type);
    EXPECT_EQ(criterion->Alignment(), c.alignment);
    EXPECT_EQ(criterion->DisplayFormat(), QString::fromUtf8(c.displayFormat));
    EXPECT_EQ(criterion->StatisticFunctions(), c.statistics);
    EXPECT_EQ(criterion->SelectOnly(), c.selectOnly);
    EXPECT_EQ(criterion->ShowInCritList(), c.showInCritList);
}

// Running is the empty state set.
const TComponent::TComponentState Running;
const TComponent::TComponentState Designing(TComponent::csDesigning);
const TComponent::TComponentState Loading(TComponent::csLoading);

// An integer gets the ",0" format only while designing, and has an empty format at run time. A
// list is select-only, and a graphic stays out of the criteria list. While loading, an integer
// keeps left alignment, no format and Min/Max, the same values a string criterion starts with, so
// loading brings no type defaults.
INSTANTIATE_TEST_SUITE_P(
    Types, TypeDefaults,
    ::testing::Values(
        TypeDefaultsCase{"IntegerDesigned", tpInteger, Designing, taRightJustify, ",0",
                         Kinds({skSum, skAvg, skMin, skMax}), false, true},
        TypeDefaultsCase{"IntegerAtRunTime", tpInteger, Running, taRightJustify, "",
                         Kinds({skSum, skAvg, skMin, skMax}), false, true},
        TypeDefaultsCase{"Float", tpFloat, Designing, taRightJustify, "", Kinds({skSum, skAvg, skMin, skMax}),
                         false, true},
        TypeDefaultsCase{"Date", tpDate, Running, taLeftJustify, "yyyy-mm-dd", Kinds({skMin, skMax}), false, true},
        TypeDefaultsCase{"DateTime", tpDateTime, Running, taLeftJustify, "yyyy-mm-dd hh:nn", Kinds({skMin, skMax}),
                         false, true},
        TypeDefaultsCase{"Boolean", tpBoolean, Running, taCenter, "", Kinds({skSum}), false, true},
        TypeDefaultsCase{"List", tpList, Running, taLeftJustify, "", Kinds({}), true, true},
        TypeDefaultsCase{"Graphic", tpGraphic, Running, taCenter, "", Kinds({}), false, false},
        TypeDefaultsCase{"LongString", tpLongString, Running, taLeftJustify, "", Kinds({skMin, skMax}), false,
                         true},
        TypeDefaultsCase{"IntegerWhileLoading", tpInteger, Loading, taLeftJustify, "", Kinds({skMin, skMax}), false,
                         true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PmDaneKryterium, StatisticsTheTypeDoesNotAllowAreRefusedAndNothingChanges)
{
    TPmDaneKryteriow criteria;
    TPmDaneKryterium *criterion = AddCriterion(criteria, QStringLiteral("Nazwa"), QStringLiteral("Nazwa"));

    // A string criterion allows only Min and Max. Asking for skSum throws a message naming the
    // kind, field and type, and the set stays {skMin, skMax}. While loading the check is skipped
    // and skSum is taken.
    EXPECT_THAT([&] { criterion->SetStatisticFunctions(Kinds({skMin, skSum})); },
                ThrowsMessage<PmException>(HasSubstr("Nie można udostępnić funkcji skSum dla pola: Nazwa typu: tpString")));
    EXPECT_EQ(criterion->StatisticFunctions(), Kinds({skMin, skMax}));

    criterion->SetStatisticFunctions(Kinds({skMax}));
    EXPECT_EQ(criterion->StatisticFunctions(), Kinds({skMax}));

    criteria.SetComponentState(Loading);
    criterion->SetStatisticFunctions(Kinds({skSum}));
    EXPECT_EQ(criterion->StatisticFunctions(), Kinds({skSum}));
}

TEST(PmDaneKryterium, IdentifiersAndFallbacks)
{
    TPmDaneKryteriow criteria;
    TPmDaneKryterium *criterion = AddCriterion(criteria, QStringLiteral("StacjaNad"), QString());
    // Adding a criterion in code gives it a non-null GUID.
    EXPECT_FALSE(criterion->IdGuid().isNull()) << "a criterion composed in code gets its identifier";

    // The integer appears as the first group of the GUID. A negative value, or a text that is not
    // a GUID, leaves the identifier as it was, and the text also throws EConvertError.
    criterion->SetIdKryterium(0x2A);
    EXPECT_EQ(criterion->Id(), QStringLiteral("{0000002A-0000-0000-0000-000000000000}"));
    criterion->SetIdKryterium(-5);
    EXPECT_EQ(criterion->Id(), QStringLiteral("{0000002A-0000-0000-0000-000000000000}"));
    EXPECT_THROW(criterion->SetId(QStringLiteral("nie-guid")), EConvertError);
    EXPECT_EQ(criterion->Id(), QStringLiteral("{0000002A-0000-0000-0000-000000000000}"));

    // With no criterion name, the display name falls back to the field name and the title stays
    // empty. Once a name is set the title follows it and is not stored.
    EXPECT_EQ(criterion->DisplayName(), QStringLiteral("StacjaNad"));
    EXPECT_EQ(criterion->TitleCaption(), QString());
    criterion->SetNazwaKryterium(QStringLiteral("Stacja nadania"));
    EXPECT_EQ(criterion->DisplayName(), QStringLiteral("Stacja nadania"));
    EXPECT_EQ(criterion->TitleCaption(), QStringLiteral("Stacja nadania"));
    EXPECT_FALSE(criterion->IsTitleCaptionStored());

    // The order field defaults to the field name, and a value differing only in case is not
    // stored. PrepareOrderValue gives the order field unless OnGetOrderValue is set; the handler
    // then gets the ascending flag, so false yields "d".
    EXPECT_EQ(criterion->OrderField(), QStringLiteral("StacjaNad"));
    criterion->SetOrderField(QStringLiteral("stacjanad"));
    EXPECT_FALSE(criterion->IsOrderFieldStored());
    criterion->SetOrderField(QStringLiteral("upper(StacjaNad)"));
    QString order;
    criterion->PrepareOrderValue(order, true);
    EXPECT_EQ(order, QStringLiteral("upper(StacjaNad)"));
    criterion->OnGetOrderValue = [](TPmDaneKryterium *, QString &value, bool ascending) {
        value = ascending ? QStringLiteral("a") : QStringLiteral("d");
    };
    criterion->PrepareOrderValue(order, false);
    EXPECT_EQ(order, QStringLiteral("d"));

    // ShowInNotepads only turns on while ExistInNotepads is set, and clearing ExistInNotepads
    // turns it off again.
    criterion->SetShowInNotepads(true);
    EXPECT_FALSE(criterion->ShowInNotepads()) << "only a field that exists in notepads shows there";
    criterion->SetExistInNotepads(true);
    criterion->SetShowInNotepads(true);
    EXPECT_TRUE(criterion->ShowInNotepads());
    criterion->SetExistInNotepads(false);
    EXPECT_FALSE(criterion->ShowInNotepads());
}

TEST(PmDaneKryterium, AFreedNotepadTakesItsSourceFieldAlong)
{
    TPmDaneKryteriow criteria;
    TPmDaneKryterium *criterion = AddCriterion(criteria, QStringLiteral("Stacja"), QStringLiteral("Stacja"));
    auto notepad = std::make_unique<TCustomNotatnik>();
    criterion->SetNotatnik(notepad.get());
    criterion->SetPoleZrodla(QStringLiteral("st_nazwa"));

    // Freeing the notepad clears both the link and the source field, so the criterion is told when
    // its notepad goes.
    notepad.reset();

    EXPECT_EQ(criterion->Notatnik(), nullptr);
    EXPECT_EQ(criterion->PoleZrodla(), QString());
}

TEST(PmDaneKryterium, AssignCopiesEverySettingWhateverTheTypeWouldDefault)
{
    TPmDaneKryteriow criteria;
    TPmDaneKryterium *source = AddCriterion(criteria, QStringLiteral("Kwota"), QStringLiteral("Kwota"), tpFloat);
    source->SetAlignment(taCenter);
    source->SetStatisticFunctions(Kinds({skSum}));
    source->SetDisplayFormat(QStringLiteral("0.00"));
    source->SetDefaultValue(Variant(12.5));
    source->ValueList()->Add(QStringLiteral("jeden"));
    source->SetForeign(true);
    source->OnGetWhereValue = [](TPmDaneKryterium *, QString &value) { value = QStringLiteral("k > 0"); };

    TPmDaneKryterium *copy = criteria.ListaKryteriow()->Add();
    // Assign copies the identifier, settings, handler and value list. The alignment stays taCenter
    // and is not the float default. Clearing the source's list afterwards leaves the copy's list,
    // so the list is copied and not shared.
    copy->Assign(source);
    source->ValueList()->Clear();

    EXPECT_EQ(copy->IdGuid(), source->IdGuid());
    EXPECT_EQ(copy->TypPola(), tpFloat);
    EXPECT_EQ(copy->Alignment(), taCenter);
    EXPECT_EQ(copy->StatisticFunctions(), Kinds({skSum}));
    EXPECT_EQ(copy->DisplayFormat(), QStringLiteral("0.00"));
    EXPECT_EQ(copy->DefaultValue(), Variant(12.5));
    EXPECT_EQ(copy->ValueList()->ToStringList(), QStringList{QStringLiteral("jeden")});
    EXPECT_TRUE(copy->Foreign());
    QString where;
    copy->PrepareWhereValue(where);
    EXPECT_EQ(where, QStringLiteral("k > 0"));
}

TEST(PmDaneKryteriow, ASchemeReadBackWhileLoadingKeepsEverySetting)
{
    TPmDaneKryteriow written;
    written.SetIdOkna(7);
    written.SetMasterCopyKind(mckBefore);
    written.KryteriaIgnorowane()->Add(QStringLiteral("Uwagi"));
    TPmDaneKryterium *kwota = AddCriterion(written, QStringLiteral("Kwota"), QStringLiteral("Kwota"), tpFloat);
    kwota->SetAlignment(taCenter);
    kwota->SetStatisticFunctions(Kinds({skSum, skMax}));
    kwota->SetDisplayFormat(QStringLiteral("#,##0.00"));
    kwota->SetDefaultValue(Variant(Currency::FromRaw(15000)));
    kwota->SetOrderField(QStringLiteral("abs(Kwota)"));
    TPmDaneKryterium *rodzaj = AddCriterion(written, QStringLiteral("Rodzaj"), QStringLiteral("Rodzaj"), tpList);
    rodzaj->ValueList()->Add(QStringLiteral("Brak"));
    rodzaj->ValueList()->Add(QStringLiteral("Mało"));
    rodzaj->SetTitleCaption(QStringLiteral("Rodzaj|przesyłki"));
    rodzaj->SetCanSelect(false);

    std::unique_ptr<QBuffer> stream = TPmXMLSerializer::ObjectSerialize(&written);
    TPmDaneKryteriow read;
    // Reading happens in the Loading state, where setting the type brings no defaults and
    // statistics are not checked, so the values read stand as they were written.
    read.SetComponentState(Loading);
    TPmDaneKryteriow *target = &read;
    // ObjectDeserialize takes a pointer by reference, hence the named variable.
    TPmXMLSerializer::ObjectDeserialize(target, *stream);
    read.Loaded();

    EXPECT_EQ(read.IdOkna(), 7);
    EXPECT_EQ(read.MasterCopyKind(), mckBefore);
    EXPECT_EQ(read.KryteriaIgnorowane()->ToStringList(), QStringList{QStringLiteral("Uwagi")});
    ASSERT_EQ(read.ListaKryteriow()->Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const TPmDaneKryterium *expected = written.ListaKryteriow()->Items(i);
        const TPmDaneKryterium *actual = read.ListaKryteriow()->Items(i);
        for (const TPublishedProperty &property : PublishedProperties(&TPmDaneKryterium::staticMetaObject)) {
            // Object-kind properties are skipped here; the value list is compared separately
            // below.
            if (property.Kind() == TPropertyKind::Object)
                continue;
            EXPECT_EQ(property.Read(actual), property.Read(expected)) << property.Name().toStdString();
        }
        EXPECT_EQ(actual->ValueList()->ToStringList(), expected->ValueList()->ToStringList());
    }
    // A title that only follows the name is still not stored after the round trip.
    EXPECT_FALSE(read.ListaKryteriow()->Items(0)->IsTitleCaptionStored());
}

// --- prefixes ----------------------------------------------------------------

struct PrefixCase
{
    const char *name;
    const char *namePrefix;
    const char *titlePrefix;
    const char *titleSeparator;
    const char *nameSeparator;
    const char *titleCaption;
    const char *expectedName;
    const char *expectedStoredTitle;
    const char *expectedTitle;
};

class SetPrefixes : public ::testing::TestWithParam<PrefixCase>
{
};

TEST_P(SetPrefixes, NameAndTitleTakeTheirPrefixes)
{
    const PrefixCase &c = GetParam();
    TPmDaneKryteriow criteria;
    TPmDaneKryterium *criterion = AddCriterion(criteria, QStringLiteral("StNad"), QStringLiteral("Stacja"));
    // An empty title caption here leaves the title following the name.
    criterion->SetTitleCaption(QString::fromUtf8(c.titleCaption));

    criterion->SetPrefixes(QString::fromUtf8(c.namePrefix), QString::fromUtf8(c.titlePrefix),
                           QString::fromUtf8(c.titleSeparator), QString::fromUtf8(c.nameSeparator));

    EXPECT_EQ(criterion->NazwaKryterium(), QString::fromUtf8(c.expectedName));
    // An empty expected stored title means the title must not be stored.
    EXPECT_EQ(criterion->IsTitleCaptionStored(), *c.expectedStoredTitle != '\0');
    EXPECT_EQ(criterion->TitleCaption(), QString::fromUtf8(c.expectedTitle));
}

// The prefix is joined to "Stacja" with the name separator, and a prefix that already ends with it
// is not doubled. The title is stored only when it differs from the name: it has its own prefix
// ("Nad: Stacja"), its own separator ("Nadawca - Stacja") or its own caption ("Nadawca. Stacja
// nad."). With no prefix the name is unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetPrefixes,
    ::testing::Values(
        PrefixCase{"SamePrefixAndSeparator", "Nadawca", "", ". ", ". ", "", "Nadawca. Stacja", "", "Nadawca. Stacja"},
        PrefixCase{"PrefixEndingInItsSeparator", "Nadawca. ", "", ". ", ". ", "", "Nadawca. Stacja", "",
                   "Nadawca. Stacja"},
        PrefixCase{"OwnTitlePrefix", "Nadawca", "Nad", ": ", ". ", "", "Nadawca. Stacja", "Nad: Stacja",
                   "Nad: Stacja"},
        PrefixCase{"OtherSeparators", "Nadawca", "", " - ", ". ", "", "Nadawca. Stacja", "Nadawca - Stacja",
                   "Nadawca - Stacja"},
        PrefixCase{"TitleOfItsOwn", "Nadawca", "", ". ", ". ", "Stacja nad.", "Nadawca. Stacja",
                   "Nadawca. Stacja nad.", "Nadawca. Stacja nad."},
        PrefixCase{"NoPrefix", "", "", ". ", ". ", "", "Stacja", "", "Stacja"}),
    [](const auto &info) { return std::string(info.param.name); });

// --- the collection --------------------------------------------------------

TEST(PmDaneKrytColl, SearchesLetTheLastMatchWinAndSkipIgnoredFields)
{
    TPmDaneKryteriow criteria;
    TPmDaneKryterium *first = AddCriterion(criteria, QStringLiteral("Kod"), QStringLiteral("Kod"));
    TPmDaneKryterium *second = AddCriterion(criteria, QStringLiteral("KOD"), QStringLiteral("Kod"));
    TPmDaneKryterium *third = AddCriterion(criteria, QStringLiteral("Nazwa"), QStringLiteral("Nazwa"));
    TPmDaneKrytColl *list = criteria.ListaKryteriow();

    // Field names match regardless of case and the last match wins, so "kod" finds the second,
    // "KOD", at index 1. Criterion names must match exactly.
    EXPECT_EQ(list->FindByFieldName(QStringLiteral("kod")), second);
    EXPECT_EQ(list->IndexOfByFieldName(QStringLiteral("kod")), 1);
    EXPECT_EQ(list->IndexOfByFieldName(QStringLiteral("Brak")), -1);
    EXPECT_EQ(list->FindByKrytName(QStringLiteral("Kod")), second);
    EXPECT_EQ(list->FindByKrytName(QStringLiteral("kod")), nullptr) << "names compare exactly";
    EXPECT_EQ(list->FindById(first->IdGuid()), first);

    // The ignored name "kod" hides both Kod and KOD regardless of case, so the first criterion for
    // the list is at index 2. Once that one cannot be selected, none is, and the count of criteria
    // is 1.
    criteria.KryteriaIgnorowane()->Add(QStringLiteral("kod"));
    first->SetShowInCritList(true);
    EXPECT_EQ(list->FindFirstForCrits(), 2);
    third->SetCanSelect(false);
    EXPECT_EQ(list->FindFirstSelected(), -1);
    EXPECT_EQ(criteria.KryteriaIlosc(), 1);

    TStringList names;
    criteria.GetKryteriaList(&names, false, false, true, true);
    ASSERT_EQ(names.Count(), 1);
    // The single entry carries the criterion itself as its object.
    EXPECT_EQ(names.Objects(0), third);
}

TEST(PmDaneKrytColl, AddWithABadIdentifierLeavesNoCriterion)
{
    TPmDaneKryteriow criteria;
    TPmDaneKrytColl *list = criteria.ListaKryteriow();
    // This Add also sets the type, so float brings right alignment.
    TPmDaneKryterium *added = list->Add(QStringLiteral("Masa"), QStringLiteral("Masa"), tpFloat,
                                        QStringLiteral("{6F1C2D3A-0000-4000-8000-00000000000A}"));
    EXPECT_EQ(added->Id(), QStringLiteral("{6F1C2D3A-0000-4000-8000-00000000000A}"));
    EXPECT_EQ(added->Alignment(), taRightJustify);

    // An identifier that is not a GUID throws EConvertError, and the count stays 1, so the
    // half-made item is not kept.
    EXPECT_THROW(list->Add(QStringLiteral("Osie"), QStringLiteral("Osie"), tpInteger, QStringLiteral("{zly}")),
                 EConvertError);
    EXPECT_EQ(list->Count(), 1);
}

struct TestCritsCase
{
    const char *name;
    // Runs before the check to spoil the own criteria or link the master.
    std::function<void(TPmDaneKryteriow &own, TPmDaneKryteriow &master)> arrange;
    const char *expectedMessage; // empty: no error
};

class TestCrits : public ::testing::TestWithParam<TestCritsCase>
{
};

TEST_P(TestCrits, ReportsTheFirstFault)
{
    // The own component holds Masa and Osie, and the master holds Id. The names dkWagony and
    // dkWspolne appear in the expected messages.
    TPmDaneKryteriow master;
    master.SetName(QStringLiteral("dkWspolne"));
    AddCriterion(master, QStringLiteral("Id"), QStringLiteral("Id"));
    TPmDaneKryteriow own;
    own.SetName(QStringLiteral("dkWagony"));
    AddCriterion(own, QStringLiteral("Masa"), QStringLiteral("Masa"));
    AddCriterion(own, QStringLiteral("Osie"), QStringLiteral("Osie"));
    GetParam().arrange(own, master);

    const QString expected = QString::fromUtf8(GetParam().expectedMessage);
    if (expected.isEmpty())
        EXPECT_NO_THROW(own.ListaKryteriow()->TestCrits());
    else
        EXPECT_THAT([&] { own.ListaKryteriow()->TestCrits(); }, ThrowsMessage<PmException>(expected.toStdString()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TestCrits,
    ::testing::Values(
        TestCritsCase{"Valid", [](TPmDaneKryteriow &, TPmDaneKryteriow &) {}, ""},
        TestCritsCase{"ValidWithTheMastersCopies",
                      [](TPmDaneKryteriow &own, TPmDaneKryteriow &master) { own.SetMasterData(&master); }, ""},
        TestCritsCase{"NoName",
                      [](TPmDaneKryteriow &own, TPmDaneKryteriow &) {
                          // A name of only a space counts as missing; the message reports index 1.
                          own.ListaKryteriow()->Items(1)->SetNazwaKryterium(QStringLiteral(" "));
                      },
                      "Brak nazwy kryteriów dla pola: 1"},
        TestCritsCase{"NoField",
                      [](TPmDaneKryteriow &own, TPmDaneKryteriow &) {
                          // A missing field name is reported by the criterion's name.
                          own.ListaKryteriow()->Items(1)->SetNazwaPola(QString());
                      },
                      "Brak nazwy pola dla kryterium: Osie"},
        TestCritsCase{"DuplicateIdentifier",
                      [](TPmDaneKryteriow &own, TPmDaneKryteriow &) {
                          // Osie takes Masa's GUID. The message names Masa, the component dkWagony
                          // and position 1.
                          own.ListaKryteriow()->Items(1)->SetIdGuid(own.ListaKryteriow()->Items(0)->IdGuid());
                      },
                      "Dla kryterium: Masa występuje duplikat identyfikatora w komponencie: dkWagony, pozycja 1"},
        TestCritsCase{"IdentifierOfTheMaster",
                      [](TPmDaneKryteriow &own, TPmDaneKryteriow &master) {
                          // Osie takes the master's identifier. The message names Osie, the master
                          // dkWspolne and position 0.
                          own.ListaKryteriow()->Items(1)->SetIdGuid(master.ListaKryteriow()->Items(0)->IdGuid());
                          own.SetMasterData(&master);
                      },
                      "Dla kryterium: Osie występuje duplikat identyfikatora w komponencie: dkWspolne, pozycja 0"}),
    [](const auto &info) { return std::string(info.param.name); });

// --- master criteria ---------------------------------------------------------

struct MasterCopyCase
{
    const char *name;
    TPmMasterCopyKind kind;
    const char *expected;
};

class MasterCopy : public ::testing::TestWithParam<MasterCopyCase>
{
};

TEST_P(MasterCopy, TheMastersCriteriaComeOnceInTheirPlaceUnderTheirAliases)
{
    TPmDaneKryteriow top;
    AddCriterion(top, QStringLiteral("T1"), QStringLiteral("T1"));
    TPmDaneKryteriow master;
    AddCriterion(master, QStringLiteral("F1"), QStringLiteral("F1"));
    TPmDaneKryterium *shared = AddCriterion(master, QStringLiteral("F2"), QStringLiteral("F2"));
    master.KryteriaAliasyPol()->Add(QStringLiteral("T1=T1_MASTER"));
    // top → master → own. The master already holds top's T1 as a copy, under the master's alias
    // T1_MASTER.
    master.SetMasterData(&top);
    TPmDaneKryteriow own;
    own.SetMasterCopyKind(GetParam().kind);
    own.KryteriaAliasyPol()->Add(QStringLiteral("F1=F1_ALIAS"));
    AddCriterion(own, QStringLiteral("F3"), QStringLiteral("F3"));
    // F2_OWN shares F2's GUID, so the master's F2 is not copied. Only F1, renamed by the own alias
    // to F1_ALIAS, and T1_MASTER come over, marked Foreign.
    AddCriterion(own, QStringLiteral("F2_OWN"), QStringLiteral("F2"))->SetIdGuid(shared->IdGuid());

    own.SetMasterData(&master);
    EXPECT_EQ(FieldNamesOf(own), GetParam().expected);

    // Unpreparing removes the copies. Preparing again brings them back once, after or before the
    // own criteria as the copy kind says.
    own.SetPrepared(false);
    EXPECT_EQ(FieldNamesOf(own), "F3,F2_OWN");
    own.SetPrepared(true);
    EXPECT_EQ(FieldNamesOf(own), GetParam().expected) << "preparing again copies nothing twice";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MasterCopy,
    ::testing::Values(MasterCopyCase{"After", mckAfter, "F3,F2_OWN,F1_ALIAS*,T1_MASTER*"},
                      MasterCopyCase{"Before", mckBefore, "F1_ALIAS*,T1_MASTER*,F3,F2_OWN"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PmDaneKryteriow, AFreedMasterTakesItsCriteriaAlong)
{
    auto master = std::make_unique<TPmDaneKryteriow>();
    AddCriterion(*master, QStringLiteral("F1"), QStringLiteral("F1"));
    TPmDaneKryteriow own;
    AddCriterion(own, QStringLiteral("F2"), QStringLiteral("F2"));
    own.SetMasterData(master.get());
    ASSERT_EQ(own.ListaKryteriow()->Count(), 2);

    // Freeing the master clears the link and removes its copies, leaving only the own F2.
    master.reset();

    EXPECT_EQ(own.MasterData(), nullptr);
    EXPECT_EQ(FieldNamesOf(own), "F2");
}

TEST(PmDaneKryteriow, AMasterChainThatWouldCloseOnItselfIsRefused)
{
    TPmDaneKryteriow a, b, c;
    a.SetName(QStringLiteral("dkA"));
    c.SetName(QStringLiteral("dkC"));
    b.SetMasterData(&a);
    c.SetMasterData(&b);

    // a is already up the chain from c, so linking a to c is refused with a message naming both
    // components, and a cannot be its own master either. A name with no alias comes back
    // unchanged.
    EXPECT_THAT([&] { a.SetMasterData(&c); },
                ThrowsMessage<PmException>(HasSubstr("Komponent kryteriów: dkA nie może przejmować kryteriów od komponentu: dkC")));
    EXPECT_THROW(a.SetMasterData(&a), PmException);
    EXPECT_EQ(a.MasterData(), nullptr);
    EXPECT_EQ(a.KryteriaAliasPola(QStringLiteral("X")), QStringLiteral("X"));
}

// Counts the preparations it is asked for, in a shared log.
class LoggingPreparator : public TInterfacedObject, public IPmDaneKryteriowPrepare
{
    Q_OBJECT
    Q_INTERFACES(IPmDaneKryteriowPrepare)

public:
    // Keeps a reference to the caller's log, so the log must outlive the preparator.
    LoggingPreparator(QStringList &log, const QString &name) : m_log(log), m_name(name) {}
    // Records "preparator:component", so the log shows both the order of the preparators and the
    // component each one was called for.
    void Prepare(TPmDaneKryteriow *item) override { m_log.append(m_name + QLatin1Char(':') + item->Name()); }

private:
    QStringList &m_log;
    QString m_name;
};

TEST(PmDaneKryteriow, PreparatorsRunInOrderEachTimeTheComponentPrepares)
{
    QStringList log;
    TPmDaneKryteriow criteria;
    criteria.SetName(QStringLiteral("dk"));
    criteria.SetComponentState(Loading);
    criteria.PreparatorAdd(new LoggingPreparator(log, QStringLiteral("p1")));
    criteria.PreparatorAdd(new LoggingPreparator(log, QStringLiteral("p2")));
    criteria.PreparatorAdd(new LoggingPreparator(log, QStringLiteral("p3")));
    // While loading, toggling Prepared runs no preparator.
    criteria.SetPrepared(false);
    criteria.SetPrepared(true);
    EXPECT_TRUE(log.isEmpty()) << "nothing prepares while loading";

    // Loaded runs each preparator once, in the order they were added.
    criteria.Loaded();

    EXPECT_EQ(log, (QStringList{QStringLiteral("p1:dk"), QStringLiteral("p2:dk"), QStringLiteral("p3:dk")}));
}

// --- fields of a dataset -----------------------------------------------------

class FieldsFromCriteria : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The table's fields are made from these definitions. The criteria below name them;
        // "KWOTA" differs in case from "Kwota", so field matching ignores case.
        table.GetFieldDefs().Add(QStringLiteral("Kwota"), ftCurrency);
        table.GetFieldDefs().Add(QStringLiteral("Data"), ftDate);
        table.GetFieldDefs().Add(QStringLiteral("Nazwa"), ftString, 20);
        table.GetFieldDefs().Add(QStringLiteral("Rodzaj"), ftInteger);
        table.GetFieldDefs().Add(QStringLiteral("Osie"), ftInteger);
        table.CreateDataSet();

        TPmDaneKryterium *kwota = AddCriterion(criteria, QStringLiteral("KWOTA"), QStringLiteral("Kwota"), tpFloat);
        kwota->SetDisplayFormat(QStringLiteral("#,##0.00"));
        kwota->SetEditFormat(QStringLiteral("0.00"));
        kwota->SetTitleCaption(QStringLiteral("Kwota|brutto"));
        kwota->SetRequired(true);
        AddCriterion(criteria, QStringLiteral("Data"), QStringLiteral("Data nadania"), tpDate);
        TPmDaneKryterium *nazwa = AddCriterion(criteria, QStringLiteral("Nazwa"), QStringLiteral("Nazwa"));
        // A numeric format on a string criterion, which the string field must not take.
        nazwa->SetDisplayFormat(QStringLiteral("0.00"));
        nazwa->SetDefaultValue(QStringLiteral("bez nazwy"));
        TPmDaneKryterium *rodzaj = AddCriterion(criteria, QStringLiteral("Rodzaj"), QStringLiteral("Ilość"), tpList);
        rodzaj->ValueList()->Add(QStringLiteral("Brak"));
        rodzaj->ValueList()->Add(QStringLiteral("Mało"));
        rodzaj->ValueList()->Add(QStringLiteral("Dużo"));
        TPmDaneKryterium *osie = AddCriterion(criteria, QStringLiteral("Osie"), QStringLiteral("Osie"), tpInteger);
        // The integer default is the only default checked in an integer field.
        osie->SetDefaultValue(4);
    }

    Field *FieldNamed(const char *name) { return table.FieldByName(QString::fromLatin1(name)); }

    MemTable table;
    TPmDaneKryteriow criteria;
};

TEST_F(FieldsFromCriteria, FieldsTakeTheirCaptionsAlignmentAndFormats)
{
    // Called with both flags true.
    criteria.SetDataSetFieldsProperties(&table, true, true);
    table.Append();
    FieldNamed("Kwota")->SetValue(Currency::FromRaw(12345000));
    FieldNamed("Data")->SetValue(TDateTime::FromDate(QDate(2024, 3, 9)));
    FieldNamed("Nazwa")->SetValue(QStringLiteral("7"));

    EXPECT_EQ(FieldNamed("Kwota")->DisplayLabel(), QStringLiteral("Kwota|brutto"));
    EXPECT_EQ(FieldNamed("Kwota")->Alignment(), taRightJustify);
    EXPECT_TRUE(FieldNamed("Kwota")->Required());
    // The raw 12345000 shows as 1234.50. The display format uses a no-break space as group
    // separator and a comma as decimal mark, and the edit format "0.00" gives the Text.
    EXPECT_EQ(FieldNamed("Kwota")->DisplayText(), QStringLiteral("1\u00A0234,50"));
    EXPECT_EQ(FieldNamed("Kwota")->Text(), QStringLiteral("1234,50"));
    EXPECT_EQ(FieldNamed("Data")->DisplayLabel(), QStringLiteral("Data nadania"));
    EXPECT_EQ(FieldNamed("Data")->DisplayText(), QStringLiteral("2024-03-09"));
    EXPECT_EQ(FieldNamed("Nazwa")->DisplayFormat(), QString()) << "a text field keeps its own form";
    EXPECT_EQ(FieldNamed("Nazwa")->DisplayText(), QStringLiteral("7"));
    // Created at run time, an integer criterion brings no format but does bring right alignment.
    EXPECT_EQ(FieldNamed("Osie")->DisplayFormat(), QString());
    EXPECT_EQ(FieldNamed("Osie")->Alignment(), taRightJustify);
}

struct ListTextCase
{
    const char *name;
    Variant value;
    const char *expected;
};

class ListTexts : public FieldsFromCriteria, public ::testing::WithParamInterface<ListTextCase>
{
};

TEST_P(ListTexts, AListFieldShowsTheTextOfItsValue)
{
    criteria.SetDataSetFieldsProperties(&table, true, true);
    table.Append();
    // The value is an index into the value list: 0..2 give the three texts, 3 and -1 give a fixed
    // error text, and Null gives an empty text. Text while editing shows the same.
    FieldNamed("Rodzaj")->SetValue(GetParam().value);

    EXPECT_EQ(FieldNamed("Rodzaj")->DisplayText(), QString::fromUtf8(GetParam().expected));
    EXPECT_EQ(FieldNamed("Rodzaj")->Text(), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Values, ListTexts,
                         ::testing::Values(ListTextCase{"First", 0, "Brak"}, ListTextCase{"Second", 1, "Mało"},
                                           ListTextCase{"Last", 2, "Dużo"},
                                           ListTextCase{"PastTheEnd", 3, "Zła wartość"},
                                           ListTextCase{"Negative", -1, "Zła wartość"},
                                           ListTextCase{"Null", Variant::Null(), ""}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(FieldsFromCriteria, TextHandlersComeFromTheCriteriaAndOthersAreClearedOnlyWhenAsked)
{
    Field *nazwa = FieldNamed("Nazwa");
    nazwa->OnGetText = [](Field &, QString &text, bool) { text = QStringLiteral("własny"); };
    // With both flags false the field keeps its own OnGetText.
    criteria.SetDataSetFieldsProperties(&table, false, false);
    table.Append();
    EXPECT_EQ(nazwa->DisplayText(), QStringLiteral("własny"));

    // With both flags true, a handler not coming from the criteria is cleared, so the plain value
    // shows.
    criteria.SetDataSetFieldsProperties(&table, true, true);
    nazwa->SetValue(QStringLiteral("abc"));
    EXPECT_EQ(nazwa->DisplayText(), QStringLiteral("abc"));

    criteria.FindByFieldName(QStringLiteral("Nazwa"))->OnSetText = [](Field &sender, const QString &text) {
        sender.SetTextDefault(text.toUpper());
    };
    criteria.FindByFieldName(QStringLiteral("Nazwa"))->OnGetText = [](Field &sender, QString &text, bool) {
        text = QLatin1Char('<') + sender.AsString() + QLatin1Char('>');
    };
    // Applying again installs the criterion's handlers on the field. SetText stores the
    // upper-cased text through SetTextDefault, and the display wraps the stored value in angle
    // brackets.
    criteria.SetDataSetFieldsProperties(&table, true, true);
    nazwa->SetText(QStringLiteral("xyz"));
    EXPECT_EQ(nazwa->AsString(), QStringLiteral("XYZ"));
    EXPECT_EQ(nazwa->DisplayText(), QStringLiteral("<XYZ>"));
}

TEST_F(FieldsFromCriteria, TextDelegatesChosenByClassNameShowAndTakeTheText)
{
    TPmDaneKryterium *nazwa = criteria.FindByFieldName(QStringLiteral("Nazwa"));
    // The delegate object is created from its class name, and its settings are set through Qt
    // properties.
    nazwa->SetFieldGetTextDelegateClassName(QStringLiteral("TTestSuffixText"));
    nazwa->FieldGetTextDelegate()->setProperty("Suffix", QStringLiteral(" [n]"));
    nazwa->SetFieldSetTextDelegateClassName(QStringLiteral("TTestUpperText"));
    // Each delegate class name set here makes its has-support query return true.
    EXPECT_TRUE(nazwa->HasGetTextSupport());
    EXPECT_TRUE(nazwa->HasSetTextSupport());
    criteria.SetDataSetFieldsProperties(&table, true, true);
    table.Append();

    FieldNamed("Nazwa")->SetText(QStringLiteral("Łódź"));

    EXPECT_EQ(FieldNamed("Nazwa")->AsString(), QStringLiteral("ŁÓDŹ"));
    EXPECT_EQ(FieldNamed("Nazwa")->DisplayText(), QStringLiteral("ŁÓDŹ [n]"));

    TPmDaneKryterium *copy = criteria.ListaKryteriow()->Add();
    // The copy gets its own delegate instance carrying the same Suffix, and the set-text class
    // name is copied too.
    copy->Assign(nazwa);
    ASSERT_NE(copy->FieldGetTextDelegate(), nullptr);
    EXPECT_NE(copy->FieldGetTextDelegate(), nazwa->FieldGetTextDelegate());
    EXPECT_EQ(copy->FieldGetTextDelegate()->property("Suffix").toString(), QStringLiteral(" [n]"));
    EXPECT_EQ(copy->FieldSetTextDelegateClassName(), QStringLiteral("TTestUpperText"));
    // A class that only handles set-text cannot serve as the get-text delegate.
    EXPECT_ANY_THROW(copy->SetFieldGetTextDelegateClassName(QStringLiteral("TTestUpperText")))
        << "a set-text delegate is no get-text delegate";
}

TEST_F(FieldsFromCriteria, FieldsOutlivingTheirCriteriaShowTheirOwnText)
{
    auto local = std::make_unique<TPmDaneKryteriow>();
    AddCriterion(*local, QStringLiteral("Rodzaj"), QStringLiteral("Rodzaj"), tpList);
    local->SetDataSetFieldsProperties(&table, true, true);
    table.Append();
    FieldNamed("Rodzaj")->SetValue(2);
    // The local criterion has an empty value list, so value 2 is out of range and shows the error
    // text.
    EXPECT_EQ(FieldNamed("Rodzaj")->DisplayText(), QStringLiteral("Zła wartość"));

    // Freeing the criteria takes their text handler off the field, which then shows its raw value.
    local.reset();

    EXPECT_EQ(FieldNamed("Rodzaj")->DisplayText(), QStringLiteral("2"));
}

TEST_F(FieldsFromCriteria, DefaultValuesGoIntoTheCurrentRecord)
{
    table.Append();
    // Defaults are written into the appended record.
    criteria.SetDataSetFieldsDefaultValues(&table);

    EXPECT_EQ(FieldNamed("Osie")->Value(), Variant(4));
    EXPECT_EQ(FieldNamed("Nazwa")->Value(), Variant(QStringLiteral("bez nazwy")));
    EXPECT_TRUE(FieldNamed("Kwota")->IsNull()) << "an unassigned default leaves the field";
}

} // namespace

#include "PmDaneKryteriowTest.moc"
