/*
 * Checks that the settings tool reproduces each edition's shipped settings file byte for byte, and
 * that it rejects an unknown edition without writing anything. Each parameterised case takes the
 * folder PlikiStawekKopiuj returns for the edition symbol under a temporary program folder. It
 * runs WriteSettings there, once with the symbol and once more in lower case over the file just
 * written, and compares the result with the shipped file.
 */
#include "FolderEdycji.h"

#include "Settings/SettingsWriter.h"

#include "engine/EngineFolders.h"
#include "engine/uOblicz.h"

#include "Rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Zawartosc(const QString &plik)
{
    QFile file(plik);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Symbol(const EditionSettings &settings)
{
    return TCalcul::TaryfaSymbol(settings.edition);
}

// The settings file of the shipped folder is what the tool writes from the
// edition's rate files, whether the folder held a settings file or not.
class ShippedSettings : public ::testing::TestWithParam<EditionSettings>
{
protected:
    // Sets the engine program folder back to an empty path after each case, so no case leaves it
    // pointing into a temporary folder that the fixture deletes.
    void TearDown() override { SetEngineProgramFolder(QString()); }

    QTemporaryDir program;
};

TEST_P(ShippedSettings, EqualWhatTheToolWrites)
{
    const QString symbol = Symbol(GetParam());
    const QString folder = PlikiStawekKopiuj(QStringLiteral(SHIPPED_DATA), program.path(), symbol);
    // Symbols starting with "LHS" use tt_lhs.xml; every other edition uses tt_cargo.xml.
    const QString plik = symbol.startsWith(QStringLiteral("LHS")) ? QStringLiteral("tt_lhs.xml") : QStringLiteral("tt_cargo.xml");
    const QByteArray dostarczony = Zawartosc(QStringLiteral(SHIPPED_DATA "/Dane/") + symbol + QLatin1Char('/') + plik);
    ASSERT_FALSE(dostarczony.isEmpty()) << "data/Dane/" << symbol.toStdString() << " has no settings file";

    // One symbol passed in must give exactly one entry in the returned list.
    ASSERT_EQ(WriteSettings(program.path(), {symbol}).size(), 1);
    EXPECT_EQ(Zawartosc(folder + QLatin1Char('/') + plik), dostarczony);
    // Over a settings file already there the tool writes the same again.
    WriteSettings(program.path(), {symbol.toLower()});
    EXPECT_EQ(Zawartosc(folder + QLatin1Char('/') + plik), dostarczony);
}

// Each case is named after its edition symbol, so a failure shows which edition differs.
INSTANTIATE_TEST_SUITE_P(Editions, ShippedSettings, ::testing::ValuesIn(SettingsEditions()),
                         [](const auto &info) { return Symbol(info.param).toStdString(); });

TEST(SettingsTool, UnknownEditionWritesNothing)
{
    QTemporaryDir program;
    try {
        WriteSettings(program.path(), {QStringLiteral("CGO_2006_01"), QStringLiteral("CGO_1999_01")});
        ADD_FAILURE() << "an unknown edition was accepted";
    } catch (const EConvertError &e) {
        // The message names the first unknown symbol, then lists the known ones, here starting
        // with CGO_2006_01.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Nieznany symbol edycji: CGO_1999_01. Znane symbole: CGO_2006_01")))
            << e.Message().toStdString();
    }
    EXPECT_TRUE(QDir(program.path()).isEmpty());
}

} // namespace
