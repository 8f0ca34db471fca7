/*
 * Checks the logging services. The factory hands out one logger manager and one shared general
 * logger, and the manager hands out one category logger per exact category name. An enabled
 * category logger writes indented lines to a file named after its category. The fixture adds and
 * initializes the core modules before each test, and one test calls Finalize to show that
 * shut-down frees the manager.
 */
#include "ServiceTestClasses.h"

#include "Core/PmCodeSiteUtils.h"
#include "Core/PmCoreModules.h"
#include "Core/PmObjectFactory.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace {

class Logging : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The module group must be added before Initialize.
        m_startUp.AddGroup(PmCoreModules());
        m_startUp.Initialize();
    }

    TPmStartUp m_startUp;
};

// The lines of a log file without their time stamps.
QStringList LoggedLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no file)")};
    // The stamp is date, time and milliseconds followed by a space. A line without it is marked
    // instead, so a missing stamp makes the comparison fail.
    static const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3} "));
    QStringList lines;
    // Lines end with CR LF; empty pieces are dropped.
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        QString text = line;
        lines.append(text.contains(stamp) ? text.remove(stamp) : QStringLiteral("(no time stamp) ") + line);
    }
    return lines;
}

TEST_F(Logging, OneManagerWithOneLoggerPerCategoryAndOneSharedLogger)
{
    const IntfPtr<ICodeSiteLoggerManager> manager = FactoryCreateInterface<ICodeSiteLoggerManager>();
    // Each request gives back the same manager.
    EXPECT_EQ(FactoryCreateInterface<ICodeSiteLoggerManager>(), manager);
    TPmCategoryLogger *tariff = manager->PrepareLogger(QStringLiteral("Taryfa"));
    EXPECT_EQ(manager->PrepareLogger(QStringLiteral("Taryfa")), tariff);
    EXPECT_EQ(tariff->Category(), QLatin1String("Taryfa"));
    EXPECT_NE(manager->PrepareLogger(QStringLiteral("taryfa")), tariff) << "categories are exact names";

    const IntfPtr<IPmLogger> logger = FactoryCreateInterface<IPmLogger>();
    // A category set through a second pointer shows through the first, so both point to one
    // logger.
    FactoryCreateInterface<IPmLogger>()->SetCategory(QStringLiteral("Wspólna"));
    EXPECT_EQ(logger->GetCategory(), QStringLiteral("Wspólna"));

    const QPointer<QObject> managerObject(InterfaceObject(manager.get()));
    // The cast is needed because the pointer is const. Dropping the test's reference does not free
    // the manager.
    const_cast<IntfPtr<ICodeSiteLoggerManager> &>(manager).reset();
    EXPECT_FALSE(managerObject.isNull()) << "the registry keeps it";
    m_startUp.Finalize();
    EXPECT_TRUE(managerObject.isNull()) << "shut-down frees it";
}

TEST_F(Logging, EnabledLoggerWritesIndentedLinesToTheFileOfItsCategory)
{
    QTemporaryDir folder;
    TPmCategoryLogger *logger = FactoryCreateInterface<ICodeSiteLoggerManager>()->PrepareLogger(QStringLiteral("Taryfa"));
    logger->SetFolder(folder.path());
    const QString path = QDir(folder.path()).filePath(QStringLiteral("Taryfa.log"));
    EXPECT_EQ(logger->FileName(), path);

    // A new logger is disabled, so no file is created.
    logger->Send(QStringLiteral("wyłączony"));
    EXPECT_FALSE(QFile::exists(path)) << "a disabled logger records nothing";

    logger->SetEnabled(true);
    logger->EnterMethod(QStringLiteral("Korekty edycji"));
    logger->Send(QStringLiteral("PolaZmienione"), {QStringLiteral("Masa"), QStringLiteral("Data")});
    logger->SendWarning(QStringLiteral("Nieaktywny"));
    logger->EnterMethod(QStringLiteral("WarunekSpelniony"));
    logger->SendError(QStringLiteral("Nie znaleziono pola"));
    logger->ExitMethod(QStringLiteral("WarunekSpelniony"));
    logger->ExitMethod(QStringLiteral("Korekty edycji"));
    // Each EnterMethod indents later lines two more spaces and each ExitMethod takes them back.
    // Extra strings passed to Send go one level deeper, and warnings and errors get their own
    // prefixes.
    EXPECT_EQ(LoggedLines(path), QStringList({"> Korekty edycji", "  PolaZmienione", "    Masa", "    Data",
                                              "  Ostrzeżenie: Nieaktywny", "  > WarunekSpelniony",
                                              "    Błąd: Nie znaleziono pola", "  < WarunekSpelniony",
                                              "< Korekty edycji"}));
}

TEST_F(Logging, GeneralLoggerFormatsItsMessages)
{
    QTemporaryDir folder;
    const IntfPtr<IPmLogger> logger = FactoryCreateInterface<IPmLogger>();
    // The cast reaches the implementation to set the folder and enable its logger, which the
    // interface does not offer.
    auto *implementation = qobject_cast<TPmLoggerCodeSite *>(InterfaceObject(logger.get()));
    ASSERT_TRUE(implementation);
    implementation->Logger().SetFolder(folder.path());
    implementation->Logger().SetEnabled(true);
    logger->SetCategory(QStringLiteral("Ogólny"));
    logger->MethodEnter(QStringLiteral("Oblicz"));
    // %1 and %2 take the arguments in order.
    logger->SendFmtMsg(QStringLiteral("Wagon %1 waży %2 t"), {QStringLiteral("31 51 5350 001-2"), QStringLiteral("22")});
    logger->MethodExit(QStringLiteral("Oblicz"));
    EXPECT_EQ(LoggedLines(QDir(folder.path()).filePath(QStringLiteral("Ogólny.log"))),
              QStringList({"> Oblicz", "  Wagon 31 51 5350 001-2 waży 22 t", "< Oblicz"}));
}

TEST(CategoryLogger, FileNameHoldsOnlyWhatAFileNameMay)
{
    const struct
    {
        const char *category;
        const char *fileName;
    } cases[] = {{"Taryfa", "Taryfa.log"}, {"", "Log.log"}, {"../etc/passwd", ".._etc_passwd.log"}, {"..", "_.log"},
                 {"Ceny: 2019", "Ceny_ 2019.log"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.category);
        TPmCategoryLogger logger(QString::fromUtf8(c.category));
        logger.SetFolder(QStringLiteral("/tmp/logi"));
        EXPECT_EQ(logger.FileName(), QStringLiteral("/tmp/logi/") + QLatin1String(c.fileName));
    }
}

} // namespace
