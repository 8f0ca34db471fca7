#pragma once

#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TCalcul;

// An edition whose settings file the tool writes: its class and the rules
// that fill its settings.
struct EditionSettings
{
    const QMetaObject *edition;
    std::function<void(TCalcul &)> build;
};

// The editions with settings files, in the tariff manager's order.
const std::vector<EditionSettings> &SettingsEditions();

// The settings of the edition as its settings file holds them: its class's
// construction reads the rate files of the program folder; whatever settings
// file is there already is replaced by the tool's rules.
void BuildSettings(TCalcul &edition, const EditionSettings &settings);
// Writes the settings files of the editions (all when none is named) into
// their folders under the program folder; each file whole or not at all.
// An unknown symbol raises EConvertError before anything is written.
// Returns one report line per file.
QStringList WriteSettings(const QString &programFolder, const QStringList &symbols);
