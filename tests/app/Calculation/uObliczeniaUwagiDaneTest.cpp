/*
 * Tests the store of calculation remarks, which groups remarks by position id and tells observers
 * "ObliczeniaUwagiChanged" when it changes. The fixture links a listener that counts those
 * announcements and fails on any other message. Nested BeginUpdate and EndUpdate calls gather
 * changes into one announcement at the outermost end, and DisableUpdate makes additions and clears
 * do nothing until EnableUpdate.
 */
#include "Calculation/uObliczeniaUwagiDane.h"

#include "Core/PmObserver.h"

#include <gtest/gtest.h>

namespace {

// A remarks store whose announcements a listener counts.
class ObliczeniaUwagi : public ::testing::Test
{
protected:
    void SetUp() override { DefaultObserverManager()->ObserverLinkRegister(m_uwagi.get(), m_sluchacz.get()); }
    void TearDown() override { DefaultObserverManager()->ObserverListenerUnRegister(m_sluchacz.get()); }

    void Dodaj(const char *AKod, int AIndex = -1)
    {
        // A warning with the code as its code and "Uwaga <code>" as its text. Index -1 appends, so
        // Dodaj("A") then Dodaj("B") gives A, B.
        m_uwagi->Add(utOstrzezenie, QLatin1String(AKod), QStringLiteral("Uwaga ") + QLatin1String(AKod), false, AIndex);
    }
    QStringList Kody()
    {
        QStringList kody;
        for (int i = 0; i < m_uwagi->Count(); ++i)
            kody.append(m_uwagi->GetItems(i)->Kod());
        return kody;
    }

    IntfPtr<TObliczeniaUwagi> m_uwagi{new TObliczeniaUwagi};
    int m_ogloszenia = 0;
    IntfPtr<TPmObserverNotifierImplementor> m_sluchacz{new TPmObserverNotifierImplementor(
        [this](TObject *, QObject *, const QString &komunikat, const IntfPtr<IInterface> &) {
            // Any other message fails the test.
            EXPECT_EQ(komunikat, QStringLiteral("ObliczeniaUwagiChanged"));
            ++m_ogloszenia;
        })};
};

TEST_F(ObliczeniaUwagi, EachChangeIsAnnouncedOutsideAnUpdate)
{
    m_uwagi->SetCurrentId(QStringLiteral("1"));
    m_uwagi->SetCurrentId(QStringLiteral("1"));
    Dodaj("A");
    m_uwagi->CurrentClear();
    // Four calls give three announcements: setting the id that is already current is no change.
    EXPECT_EQ(m_ogloszenia, 3);
}

TEST_F(ObliczeniaUwagi, AnUpdateAnnouncesItsChangesOnceAtTheOutermostEnd)
{
    m_uwagi->BeginUpdate();
    m_uwagi->BeginUpdate();
    Dodaj("A");
    Dodaj("B");
    m_uwagi->EndUpdate();
    // Closing only the inner update announces nothing; the outer end then announces once for both
    // additions.
    EXPECT_EQ(m_ogloszenia, 0);
    m_uwagi->EndUpdate();
    EXPECT_EQ(m_ogloszenia, 1);
    // Nothing changed: nothing to announce.
    m_uwagi->BeginUpdate();
    m_uwagi->EndUpdate();
    EXPECT_EQ(m_ogloszenia, 1);
}

TEST_F(ObliczeniaUwagi, RemarksBelongToTheCurrentPosition)
{
    m_uwagi->SetCurrentId(QStringLiteral("1"));
    Dodaj("A");
    m_uwagi->SetCurrentId(QStringLiteral("2"));
    Dodaj("A");
    Dodaj("B");
    // Only position 2's two remarks count, and code A is found among position 2's remarks, not
    // position 1's.
    EXPECT_EQ(m_uwagi->CurrentCount(), 2);
    EXPECT_EQ(m_uwagi->FindByCode(QStringLiteral("A"))->Id(), QStringLiteral("2"));
    m_uwagi->CurrentClear();
    EXPECT_TRUE(m_uwagi->CurrentIsEmpty());
    // The clear removed only position 2's remarks, so enumerating position 1 still yields its
    // single remark.
    EXPECT_EQ(m_uwagi->FindByCode(QStringLiteral("B")), nullptr);
    m_uwagi->SetCurrentId(QStringLiteral("1"));
    int wyliczone = 0;
    const IntfPtr<IUwagiEnumeratorFactory> biezace = m_uwagi->CurrentEnum();
    for (TUwaga *uwaga : biezace) {
        EXPECT_EQ(uwaga->Id(), QStringLiteral("1"));
        ++wyliczone;
    }
    EXPECT_EQ(wyliczone, 1);
}

// Whether the current position has a remark of a type: its own remarks
// count, the other positions' do not, nor do those of a cleared position.
TEST_F(ObliczeniaUwagi, ATypeIsLookedForAmongTheCurrentPositionsRemarks)
{
    m_uwagi->SetCurrentId(QStringLiteral("1"));
    m_uwagi->Add(utBladKrytyczny, QStringLiteral("K"), QStringLiteral("Krytyczna"), true, -1);
    m_uwagi->SetCurrentId(QStringLiteral("2"));
    Dodaj("A");
    // Position 2 holds only a warning, so the critical error added under position 1 does not count
    // here.
    EXPECT_FALSE(m_uwagi->CurrentOfType(utBladKrytyczny));
    EXPECT_TRUE(m_uwagi->CurrentOfType(utOstrzezenie));
    m_uwagi->SetCurrentId(QStringLiteral("1"));
    EXPECT_TRUE(m_uwagi->CurrentOfType(utBladKrytyczny));
    EXPECT_FALSE(m_uwagi->CurrentOfType(utOstrzezenie));
    m_uwagi->CurrentClear();
    EXPECT_FALSE(m_uwagi->CurrentOfType(utBladKrytyczny));
    // With no current position, not even the warnings added under position 2 are found.
    m_uwagi->SetCurrentId(QString());
    EXPECT_FALSE(m_uwagi->CurrentOfType(utOstrzezenie));
}

TEST_F(ObliczeniaUwagi, InsertPlacesBeforeTheIndexAndBeyondTheCountBeforeTheLast)
{
    Dodaj("A");
    Dodaj("B");
    // Index 0 puts C in front of A and B.
    Dodaj("C", 0);
    EXPECT_EQ(Kody(), QStringList({"C", "A", "B"}));
    // Index 3 equals the count of three, and D lands before the last remark B, not after it.
    Dodaj("D", 3);
    EXPECT_EQ(Kody(), QStringList({"C", "A", "D", "B"}));
}

TEST_F(ObliczeniaUwagi, WhileDisabledNothingIsAddedOrCleared)
{
    Dodaj("A");
    const int ogloszenia = m_ogloszenia;
    m_uwagi->DisableUpdate();
    Dodaj("B");
    // An insert of an empty remark is ignored in the same way.
    m_uwagi->Insert(std::make_unique<TUwaga>(), -1);
    m_uwagi->CurrentClear();
    m_uwagi->EnableUpdate();
    EXPECT_EQ(Kody(), QStringList({"A"}));
    // Neither the ignored changes nor EnableUpdate announce anything.
    EXPECT_EQ(m_ogloszenia, ogloszenia);
}

} // namespace
