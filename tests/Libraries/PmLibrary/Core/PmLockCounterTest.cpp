/*
 * Runs TPmLockCounter through scripted steps, one letter per call, and records each OnDisable,
 * OnEnable and error as a character in events. A refused step is logged and the script goes on, so
 * later steps still run. The test then checks the final count, checks that Disabled and Enabled
 * agree with it, and checks that each error message is one of three known texts.
 */
#include "Core/PmClasses.h"

#include <gtest/gtest.h>

namespace {

struct LockCase
{
    const char *name;
    const char *steps;   // D = Disable, E = Enable, O = OneStepOnly on, o = off
    const char *events;  // d = OnDisable, e = OnEnable, ! = an error, in order
    // Lock count after all steps have run.
    int count;
};

class LockCounter : public ::testing::TestWithParam<LockCase>
{
};

TEST_P(LockCounter, NestingEventsAndErrors)
{
    const LockCase &c = GetParam();
    IntfPtr<IPmLockCounter> lock(new TPmLockCounter);
    // The concrete type is needed for the event and OneStepOnly setters, which the interface does
    // not offer.
    auto *counter = static_cast<TPmLockCounter *>(lock.get());
    QString events;
    QStringList messages;
    counter->SetOnDisable([&](TObject *sender) {
        EXPECT_EQ(sender, static_cast<TObject *>(counter));
        events += QLatin1Char('d');
    });
    counter->SetOnEnable([&](TObject *) { events += QLatin1Char('e'); });
    for (const char *step = c.steps; *step; ++step) {
        try {
            switch (*step) {
            case 'D': lock->Disable(); break;
            case 'E': lock->Enable(); break;
            case 'O': counter->SetOneStepOnly(true); break;
            case 'o': counter->SetOneStepOnly(false); break;
            }
        } catch (const Exception &error) {
            events += QLatin1Char('!');
            messages.append(error.Message());
        }
    }
    EXPECT_EQ(events, QLatin1String(c.events));
    EXPECT_EQ(lock->GetCount(), c.count);
    EXPECT_EQ(lock->Disabled(), c.count > 0);
    EXPECT_EQ(lock->Enabled(), c.count == 0);
    const QStringList known{
        QStringLiteral("Blokada jest już założona."),
        QStringLiteral("Blokada TPmLockCounter nie może zostać zdjęta, ponieważ nie została wcześniej założona"),
        QStringLiteral("Nie można ustawić własności OneStepOnly. Licznik blokad ma wartość: 2"),
    };
    for (const QString &message : messages)
        EXPECT_TRUE(known.contains(message)) << qPrintable(message);
}

// Row OneStepOnlyRefusedAtTwoLocks traced: two locks make the count 2, so turning OneStepOnly on
// raises and leaves it off. The third lock then succeeds and the count is 3, with a single 'd'
// because OnDisable fires only on the first lock.
INSTANTIATE_TEST_SUITE_P(
    Cases, LockCounter,
    ::testing::Values(LockCase{"NestedLocksFireOnceEachWay", "DDEE", "de", 0},
                      LockCase{"InnerEnableFiresNothing", "DDE", "d", 1},
                      LockCase{"EnableWithoutLockRaises", "E", "!", 0},
                      LockCase{"EnableAfterTheLastRaises", "DEE", "de!", 0},
                      LockCase{"OneStepOnlyRefusesASecondLock", "ODD", "d!", 1},
                      LockCase{"OneStepOnlyAllowedAtOneLock", "DOE", "de", 0},
                      LockCase{"OneStepOnlyRefusedAtTwoLocks", "DDOD", "d!", 3},
                      LockCase{"OneStepOnlySwitchedOffAgain", "DOoD", "d", 2}),
    [](const ::testing::TestParamInfo<LockCase> &info) { return std::string(info.param.name); });

} // namespace
