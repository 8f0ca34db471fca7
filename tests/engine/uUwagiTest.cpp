/*
 * Exercises the remarks store, the remarks list, the per-position enumerator and the remark
 * object, mostly through the test doubles. The store tags each remark with its current position
 * id; code lookups, counts and clearing see only that position. DisableUpdate, BeginUpdate and
 * EndUpdate nest, and the Sygnaly counter shows when a change was signalled. The list keeps a
 * per-id count that follows every kind of change. The enumerator walks one id, or all remarks for
 * an empty id, and a remark holds a counted reference to its action.
 */
#include "FrqTestDoubles.h"

#include "Rtl/Exceptions.h"
#include "Rtl/PublishedProperties.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds a remark with a given id and code; the code defaults to empty, so Kody shows such a
// remark as "id:".
std::unique_ptr<TUwaga> Uwaga(const char *id, const char *kod = "")
{
    auto uwaga = std::make_unique<TUwaga>();
    uwaga->SetId(QLatin1String(id));
    uwaga->SetKod(QLatin1String(kod));
    return uwaga;
}

// Joins each remark as "id:code" in store order, so the whole contents and their order can be
// compared in one check.
QStringList Kody(IFRQ_ListaUwag_Dane &magazyn)
{
    QStringList kody;
    for (int i = 0; i < magazyn.Count(); ++i)
        kody.append(magazyn.GetItems(i)->Id() + QLatin1Char(':') + magazyn.GetItems(i)->Kod());
    return kody;
}

class RemarksStore : public ::testing::Test
{
protected:
    IntfPtr<TUwagiMagazynTestowy> magazyn{new TUwagiMagazynTestowy};
};

// Remarks take the current position's id; a code is looked up among the
// remarks of the current position only.
TEST_F(RemarksStore, RemarksAreAddedAndFoundByCodeForTheCurrentPosition)
{
    magazyn->SetCurrentId(QStringLiteral("1"));
    magazyn->Add(utOstrzezenie, QStringLiteral("FRQ_A"), QStringLiteral("pierwsza"), false, -1);
    magazyn->Add(utBladKrytyczny, QStringLiteral("{0FE73C26-4974-465E-9828-921C394DE56D}"), QStringLiteral("druga"), true, -1);
    magazyn->SetCurrentId(QStringLiteral("2"));
    magazyn->Add(utPodpowiedz, QStringLiteral("FRQ_A"), QStringLiteral("trzecia"), false, -1);

    // Remarks keep insertion order across positions: the two added under "1" come first, then the
    // one added after switching to "2".
    EXPECT_EQ(Kody(*magazyn), QStringList({"1:FRQ_A", "1:{0FE73C26-4974-465E-9828-921C394DE56D}", "2:FRQ_A"}));
    const TUwaga *druga = magazyn->GetItems(1);
    EXPECT_EQ(druga->Typ(), utBladKrytyczny);
    EXPECT_EQ(druga->Tresc(), QStringLiteral("druga"));
    EXPECT_TRUE(druga->Wyrozniona());

    // The current id is "2", so "FRQ_A" resolves to item 2 and not to item 0, which has the same
    // code. The GUID code exists only under "1", so the lookup gives null.
    EXPECT_EQ(magazyn->FindByCode(QStringLiteral("FRQ_A")), magazyn->GetItems(2));
    EXPECT_EQ(magazyn->FindByCode(QStringLiteral("{0FE73C26-4974-465E-9828-921C394DE56D}")), nullptr);
    magazyn->SetCurrentId(QStringLiteral("1"));
    EXPECT_EQ(magazyn->FindByCode(QStringLiteral("FRQ_A")), magazyn->GetItems(0));
    EXPECT_EQ(magazyn->FindByCode(QStringLiteral("FRQ_B")), nullptr);
    // Only the two remarks of position "1" are counted, out of three in the store.
    EXPECT_EQ(magazyn->CurrentCount(), 2);
}

// A second run of a remark generator updates the remark it finds by code
// instead of adding another one.
TEST_F(RemarksStore, RemarkFoundByCodeIsReplacedInPlace)
{
    magazyn->SetCurrentId(QStringLiteral("7"));
    magazyn->Add(utPodpowiedz, QStringLiteral("FRQ_MASA"), QStringLiteral("Masa: 40"), false, -1);
    magazyn->Add(utPodpowiedz, QStringLiteral("FRQ_INNA"), QStringLiteral("inna"), false, -1);
    IntfPtr<IFRQ_UwagiObsluga> obsluga(new TUwagaObslugaTestowa);

    // FindByCode hands back the stored object itself, so the edits below change the store's item
    // and the count stays 2.
    TUwaga *uwaga = magazyn->FindByCode(QStringLiteral("FRQ_MASA"));
    ASSERT_NE(uwaga, nullptr);
    uwaga->SetTresc(QStringLiteral("Masa: 60"));
    uwaga->SetTyp(utOstrzezenie);
    uwaga->SetObsluga(obsluga);

    ASSERT_EQ(magazyn->Count(), 2);
    EXPECT_EQ(magazyn->GetItems(0)->Tresc(), QStringLiteral("Masa: 60"));
    EXPECT_EQ(magazyn->GetItems(0)->Typ(), utOstrzezenie);
    EXPECT_EQ(magazyn->GetItems(0)->Obsluga(), obsluga);
}

TEST_F(RemarksStore, InsertPutsBeforeTheIndexOrAppends)
{
    magazyn->SetCurrentId(QStringLiteral("1"));
    // Trace: -1 appends B; index 0 puts A before it; -1 appends C, giving A,B,C. The remark
    // inserted at 1 takes the current id "2", not "obce", giving A,X,B,C.
    magazyn->Insert(Uwaga("", "B"), -1);
    magazyn->Insert(Uwaga("", "A"), 0);
    magazyn->Insert(Uwaga("", "C"), -1);
    magazyn->SetCurrentId(QStringLiteral("2"));
    magazyn->Insert(Uwaga("obce", "X"), 1);
    EXPECT_EQ(Kody(*magazyn), QStringList({"1:A", "2:X", "1:B", "1:C"}));
}

// Clearing removes the current position's remarks and nothing else.
TEST_F(RemarksStore, CurrentClearRemovesOnlyTheCurrentPositionsRemarks)
{
    // Adds K1 under "1", K2 under "2" and another K1 under "1", so clearing "1" must remove two
    // remarks that are not next to each other.
    for (const char *id : {"1", "2", "1"}) {
        magazyn->SetCurrentId(QLatin1String(id));
        magazyn->Add(utPodpowiedz, QStringLiteral("K") + QLatin1String(id), QString(), false, -1);
    }
    magazyn->SetCurrentId(QStringLiteral("1"));
    magazyn->CurrentClear();
    EXPECT_TRUE(magazyn->CurrentIsEmpty());
    EXPECT_EQ(Kody(*magazyn), QStringList({"2:K2"}));
    magazyn->SetCurrentId(QStringLiteral("2"));
    EXPECT_FALSE(magazyn->CurrentIsEmpty());
}

// While disabled nothing is added, an inserted remark is freed and the
// current remarks stay; the disabling nests.
TEST_F(RemarksStore, DisabledStoreKeepsItsRemarks)
{
    magazyn->SetCurrentId(QStringLiteral("1"));
    magazyn->Add(utPodpowiedz, QStringLiteral("STARA"), QString(), false, -1);
    // The count is recorded so the check below shows that nothing done while disabled was
    // signalled.
    const int sygnaly = magazyn->Sygnaly();

    magazyn->DisableUpdate();
    magazyn->DisableUpdate();
    magazyn->Add(utBladKrytyczny, QStringLiteral("NOWA"), QString(), false, -1);
    auto wstawiana = Uwaga("", "WSTAWIANA");
    // The QPointer outlives the unique_ptr handed to Insert and shows whether the refused remark
    // was freed.
    QPointer<TUwaga> wstawianaZywa(wstawiana.get());
    magazyn->Insert(std::move(wstawiana), -1);
    magazyn->CurrentClear();
    magazyn->EnableUpdate();
    magazyn->Add(utBladKrytyczny, QStringLiteral("NADAL"), QString(), false, -1);

    EXPECT_TRUE(wstawianaZywa.isNull());
    EXPECT_EQ(Kody(*magazyn), QStringList({"1:STARA"}));
    EXPECT_EQ(magazyn->Sygnaly(), sygnaly);

    magazyn->EnableUpdate();
    // After the second EnableUpdate the store accepts additions again, appending after "STARA".
    magazyn->Add(utBladKrytyczny, QStringLiteral("NOWA"), QString(), false, -1);
    EXPECT_EQ(Kody(*magazyn), QStringList({"1:STARA", "1:NOWA"}));
}

// Between BeginUpdate and the outermost EndUpdate changes are counted and
// signalled once; an unchanged current id signals nothing.
TEST_F(RemarksStore, ChangesAreSignalledOnceAfterTheOutermostEndUpdate)
{
    magazyn->SetCurrentId(QStringLiteral("1"));
    // The first change of current id signals once; setting the same id again adds nothing.
    EXPECT_EQ(magazyn->Sygnaly(), 1);
    magazyn->SetCurrentId(QStringLiteral("1"));
    EXPECT_EQ(magazyn->Sygnaly(), 1);

    magazyn->BeginUpdate();
    magazyn->BeginUpdate();
    magazyn->Add(utPodpowiedz, QStringLiteral("A"), QString(), false, -1);
    magazyn->CurrentClear();
    // The inner EndUpdate signals nothing; the outer one signals once for both the Add and the
    // CurrentClear.
    magazyn->EndUpdate();
    EXPECT_EQ(magazyn->Sygnaly(), 1);
    magazyn->EndUpdate();
    EXPECT_EQ(magazyn->Sygnaly(), 2);

    // A Begin/End pair with no change between them leaves the count at 2.
    magazyn->BeginUpdate();
    magazyn->EndUpdate();
    EXPECT_EQ(magazyn->Sygnaly(), 2);
}

TEST(RemarksList, CountAndDeleteByPositionId)
{
    TUwagiLista lista;
    for (const char *id : {"1", "2", "2", "1", "2"})
        lista.Add(Uwaga(id));
    // Ids 1,2,2,1,2 hold three "2"s; an id never added counts 0.
    EXPECT_EQ(lista.CountOfId(QStringLiteral("2")), 3);
    EXPECT_EQ(lista.CountOfId(QStringLiteral("3")), 0);

    // Item 1 has id "2", so DeleteOfId must free it, which the QPointer shows.
    QPointer<TUwaga> usuwana(lista.Items(1));
    lista.DeleteOfId(QStringLiteral("2"));
    EXPECT_TRUE(usuwana.isNull());
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista.Items(0)->Id(), QStringLiteral("1"));
    EXPECT_EQ(lista.Items(1)->Id(), QStringLiteral("1"));
    // Three of the five remarks are deleted, so index 2 is past the end and throws.
    EXPECT_THROW(lista.Items(2), EListError);
}

// The list counts its remarks by id: a remark given another id while
// listed, replaced, deleted one by one or cleared is counted where it is.
TEST(RemarksList, CountsFollowChangedReplacedAndDeletedRemarks)
{
    TUwagiLista lista;
    // Trace: [1,2,1,3]; item 3 renamed gives [1,2,1,1]; SetItems(0) gives [2,2,1,1]; Insert(1)
    // gives [2,1,2,1,1]; Delete(2) gives [2,1,1,1]. That yields 3, 1 and 0 for ids 1, 2 and 3.
    for (const char *id : {"1", "2", "1", "3"})
        lista.Add(Uwaga(id));
    lista.Items(3)->SetId(QStringLiteral("1"));
    lista.SetItems(0, Uwaga("2"));
    lista.Insert(1, Uwaga("1"));
    lista.Delete(2);
    EXPECT_EQ(lista.CountOfId(QStringLiteral("1")), 3);
    EXPECT_EQ(lista.CountOfId(QStringLiteral("2")), 1);
    EXPECT_EQ(lista.CountOfId(QStringLiteral("3")), 0);

    lista.DeleteOfId(QStringLiteral("1"));
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.Items(0)->Id(), QStringLiteral("2"));
    EXPECT_EQ(lista.CountOfId(QStringLiteral("1")), 0);

    // Clear must reset the counts, so a remark added afterwards is counted from zero.
    lista.Clear();
    EXPECT_EQ(lista.CountOfId(QStringLiteral("2")), 0);
    lista.Add(Uwaga("2"));
    EXPECT_EQ(lista.CountOfId(QStringLiteral("2")), 1);
}

// A recalculation makes over the remarks of the positions in turn: each
// position's remarks go and come again at the end. The remarks the list
// passes over for ten positions are as many among 300 positions as among
// 100, however the list closes the gaps they leave.
TEST(RemarksList, MakingOverAPositionsRemarksPassesOverNoneOfTheOthers)
{
    // Builds three remarks per position, then makes over positions 1 to 10 and returns how many
    // remarks the list visited while doing so.
    const auto odwiedzone = [](int APozycje) {
        TUwagiLista lista;
        for (int pozycja = 1; pozycja <= APozycje; ++pozycja)
            for (int uwaga = 0; uwaga < 3; ++uwaga)
                lista.Add(Uwaga(QByteArray::number(pozycja).constData()));
        // The baseline is taken after filling, so only the make-over work is measured.
        const qint64 przed = lista.Odwiedzone();
        for (int pozycja = 1; pozycja <= 10; ++pozycja) {
            const QString id = QString::number(pozycja);
            lista.DeleteOfId(id);
            for (int uwaga = 0; uwaga < 3; ++uwaga)
                lista.Add(Uwaga(QByteArray::number(pozycja).constData()));
            EXPECT_NE(lista.FindOfId(id, QString()), nullptr);
        }
        EXPECT_EQ(lista.Count(), 3 * APozycje);
        return lista.Odwiedzone() - przed;
    };
    const qint64 przy100 = odwiedzone(100);
    EXPECT_GT(przy100, 0);
    // Equal counts for 300 and 100 positions show the work does not grow with the remarks of other
    // positions.
    EXPECT_EQ(odwiedzone(300), przy100);
}

// One enumerator case: a name for the test, the ids added in order, the id to walk, and the list
// indexes expected in visiting order.
struct EnumeratorCase
{
    const char *name;
    std::vector<const char *> ids;
    const char *id;
    std::vector<int> visited;
};

// Lets gtest print a case by its name instead of raw bytes.
void PrintTo(const EnumeratorCase &c, std::ostream *os)
{
    *os << c.name;
}

class RemarksEnumerator : public ::testing::TestWithParam<EnumeratorCase>
{
};

TEST_P(RemarksEnumerator, VisitsTheRemarksOfItsPosition)
{
    const EnumeratorCase &c = GetParam();
    TUwagiLista lista;
    for (const char *id : c.ids)
        lista.Add(Uwaga(id));
    IntfPtr<IUwagiEnumerator> enumerator(new TUwagiEnumerator(&lista, QLatin1String(c.id)));
    std::vector<int> visited;
    // Each Current is mapped back to its list index by pointer identity, so the recorded indexes
    // also show the visiting order.
    while (enumerator->MoveNext()) {
        for (int i = 0; i < lista.Count(); ++i) {
            if (lista.Items(i) == enumerator->Current())
                visited.push_back(i);
        }
    }
    EXPECT_EQ(visited, c.visited);
    // After the end, MoveNext keeps returning false.
    EXPECT_FALSE(enumerator->MoveNext());
}

// For example, walking "2" over 2,1,2,2,3 visits 0, 2 and 3; an empty id visits every remark. The
// last argument names each instance.
INSTANTIATE_TEST_SUITE_P(Cases, RemarksEnumerator,
    ::testing::Values(EnumeratorCase{"EmptyListAllIds", {}, "", {}},
                      EnumeratorCase{"EmptyListOneId", {}, "1", {}},
                      EnumeratorCase{"EmptyIdVisitsAll", {"1", "2", "1"}, "", {0, 1, 2}},
                      EnumeratorCase{"IdSkipsOthers", {"2", "1", "2", "2", "3"}, "2", {0, 2, 3}},
                      EnumeratorCase{"UnknownId", {"1", "2"}, "9", {}}),
    [](const auto &info) { return std::string(info.param.name); });

// The store's factory serves a range-based for over the current position.
TEST_F(RemarksStore, CurrentRemarksWalkedThroughTheFactory)
{
    for (const char *id : {"1", "2", "1"}) {
        magazyn->SetCurrentId(QLatin1String(id));
        // Codes take the store's count at the time of adding: K0 under "1", K1 under "2", K2 under
        // "1".
        magazyn->Add(utPodpowiedz, QStringLiteral("K%1").arg(magazyn->Count()), QString(), false, -1);
    }
    magazyn->SetCurrentId(QStringLiteral("1"));
    IntfPtr<IFRQ_ListaUwag> lista;
    // The store is queried for its IFRQ_ListaUwag interface, whose CurrentEnum serves the
    // range-based for.
    ASSERT_TRUE(Supports(magazyn.get(), lista));
    QStringList kody;
    for (TUwaga *uwaga : lista->CurrentEnum())
        kody.append(uwaga->Kod());
    EXPECT_EQ(kody, QStringList({"K0", "K2"}));
}

// A remark holds its action: the action lives while the remark does.
TEST(Remark, KeepsItsActionAlive)
{
    auto *obsluga = new TUwagaObslugaTestowa;
    QPointer<TUwagaObslugaTestowa> zywa(obsluga);
    auto uwaga = std::make_unique<TUwaga>();
    uwaga->SetObsluga(IntfPtr<IFRQ_UwagiObsluga>(obsluga));
    uwaga->Obsluga()->Wykonaj();
    EXPECT_EQ(obsluga->Wykonania, 1);
    EXPECT_FALSE(zywa.isNull());
    uwaga.reset();
    EXPECT_TRUE(zywa.isNull());
}

TEST(Remark, PublishesItsFieldsInOrder)
{
    QStringList names;
    for (const TPublishedProperty &property : PublishedProperties(&TUwaga::staticMetaObject))
        names.append(property.Name());
    // The names must come back in exactly this order.
    EXPECT_EQ(names, QStringList({"Id", "Kod", "Obsluga", "Tresc", "Typ", "Wyrozniona"}));
    // Typ is published as an enumeration, not a plain integer.
    EXPECT_EQ(FindPublishedProperty(&TUwaga::staticMetaObject, u"Typ")->Kind(), TPropertyKind::Enumeration);

    TUwaga zrodlo;
    zrodlo.SetKod(QStringLiteral("FRQ_OBLICZENIA_WG_UMOWY"));
    zrodlo.SetTyp(utBladKrytyczny);
    zrodlo.SetObsluga(IntfPtr<IFRQ_UwagiObsluga>(new TUwagaObslugaTestowa));
    TUwaga kopia;
    // The copy's action compares equal to the source's, so both refer to the same action object.
    AssignProperties(&zrodlo, &kopia);
    EXPECT_EQ(kopia.Kod(), zrodlo.Kod());
    EXPECT_EQ(kopia.Typ(), utBladKrytyczny);
    EXPECT_EQ(kopia.Obsluga(), zrodlo.Obsluga());
}

} // namespace
