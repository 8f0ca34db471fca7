/*
 * Checks that TComServer::Initialize sets StartMode from the command-line switches. Switches start
 * with '-' or '/' in any letter case; with no switch, or with "-admin", the mode stays standalone.
 */
#include "Automation/ComServer.h"

#include <gtest/gtest.h>

namespace {

TEST(ComServerStart, TheSwitchesSetTheStartMode)
{
    const std::pair<QStringList, TStartMode> przypadki[] = {
        {{}, smStandalone},
        {{QStringLiteral("-admin")}, smStandalone},
        {{QStringLiteral("-Automation")}, smAutomation},
        {{QStringLiteral("/EMBEDDING")}, smAutomation},
        {{QStringLiteral("-regserver")}, smRegServer},
        {{QStringLiteral("/RegServerPerUser")}, smRegServer},
        {{QStringLiteral("-unregserver")}, smUnregServer},
        {{QStringLiteral("-UNREGSERVERPERUSER")}, smUnregServer},
    };
    for (const auto &[przelaczniki, tryb] : przypadki) {
        // A new server for each case, so no mode carries over from the previous one.
        TComServer serwer;
        // The first item stands for the program name, as in argv, and the switches follow it.
        serwer.Initialize(QStringList{QStringLiteral("FrachtomatTT")} + przelaczniki);
        EXPECT_EQ(serwer.StartMode(), tryb) << przelaczniki.join(u' ').toStdString();
    }
}

} // namespace
