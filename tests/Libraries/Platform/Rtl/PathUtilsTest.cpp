/*
 * Tests ResolvePathCaseInsensitive, which maps a relative path written in any letter case and with
 * either slash onto the real entry under a root, and UsableUserLocation under changed HOME and
 * XDG_CONFIG_HOME values. Fixture files are made in a QTemporaryDir and removed with it.
 */
#include "Rtl/PathUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Makes the parent folders, then an empty file; a failed ASSERT here only returns from the helper,
// not from the calling test.
void createFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(PathUtils, ResolvesNamesIgnoringCaseInsideTheRootOnly)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    // The root is a subfolder, so outside.txt sits next to it, outside the root, for the escape
    // cases.
    const QString root = temporary.filePath(QStringLiteral("Program"));
    // Mixed holds two names that differ only in case; the cases expect an exact spelling to be
    // preferred to a folded match.
    for (const char *name : {"Dane/CGO_2019_01/DANE.VAL", "Dane/uwagi.xml", "Dane/Łódź.txt", "Wydruki/Wyniki.fr3",
                             "Mixed/abc.txt", "Mixed/ABC.txt"})
        createFile(root + QLatin1Char('/') + QString::fromUtf8(name));
    createFile(temporary.filePath(QStringLiteral("outside.txt")));

    const struct
    {
        const char *relative;
        // An empty string means the root itself.
        const char *real; // nullptr: not found or refused
    } cases[] = {
        {"\\DANE\\CGO_2019_01\\dane.val", "Dane/CGO_2019_01/DANE.VAL"},
        {"Dane/cgo_2019_01/DANE.VAL", "Dane/CGO_2019_01/DANE.VAL"},
        {"dane", "Dane"},
        {"\\Dane\\", "Dane"},
        {"Dane/./Uwagi.XML", "Dane/uwagi.xml"},
        {"dane/ŁÓDŹ.TXT", "Dane/Łódź.txt"},
        {"Dane/../WYDRUKI/wyniki.FR3", "Wydruki/Wyniki.fr3"},
        {"Mixed/ABC.txt", "Mixed/ABC.txt"},
        {"Mixed/abc.txt", "Mixed/abc.txt"},
        {"", ""},
        {"Dane/missing.val", nullptr},
        {"Missing/DANE.VAL", nullptr},
        {"Dane/uwagi.xml/x", nullptr},
        {"../outside.txt", nullptr},
        {"..\\OUTSIDE.TXT", nullptr},
        {"Dane/../../outside.txt", nullptr},
    };
    // Outcomes: nullptr expects an empty result, "" expects the root, anything else expects the
    // root joined with the real spelling.
    for (const auto &c : cases) {
        const QString resolved = ResolvePathCaseInsensitive(root, QString::fromUtf8(c.relative));
        if (!c.real)
            EXPECT_TRUE(resolved.isEmpty()) << c.relative << " -> " << resolved.toStdString();
        else if (*c.real == '\0')
            EXPECT_EQ(resolved, root);
        else
            EXPECT_EQ(resolved, root + QLatin1Char('/') + QString::fromUtf8(c.real)) << c.relative;
    }
}

// A user folder is usable when it exists or can be made below an existing
// folder; without a home folder nothing under it is, and nothing is made
// from the file system's root.
TEST(UsableUserLocation, RefusesFoldersWithoutAHome)
{
    // The environment is saved first and restored after the loop; because the loop uses EXPECT and
    // not ASSERT, the restore always runs.
    QTemporaryDir temp;
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    struct Case
    {
        QString home;
        QString configHome;
        bool usable;
    };
    // A missing home under an existing folder and the root "/" both count as unusable; an
    // XDG_CONFIG_HOME that can be made under the temporary folder is usable without any home.
    const QList<Case> cases = {
        {temp.path(), QString(), true},
        {temp.filePath(QStringLiteral("missing")), QString(), false},
        {QString(), QString(), false},
        {QStringLiteral("/"), QString(), false},
        {QString(), temp.filePath(QStringLiteral("config")), true},
        {QString(), QStringLiteral("/missing-root-folder/config"), false},
    };
    for (const Case &c : cases) {
        qputenv("HOME", QFile::encodeName(c.home));
        if (c.configHome.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(c.configHome));
        // GenericConfigLocation is taken from XDG_CONFIG_HOME, or from HOME when that is unset,
        // which is how each case steers it.
        EXPECT_EQ(!UsableUserLocation(QStandardPaths::GenericConfigLocation).isEmpty(), c.usable)
            << qPrintable(c.home) << " " << qPrintable(c.configHome);
    }
    qputenv("HOME", home);
    if (config.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", config);
}

} // namespace
