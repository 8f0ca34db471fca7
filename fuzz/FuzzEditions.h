#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Editions built from the shipped data with one file changed: the engine's
// start-up (with what the application adds for the settings files) runs
// once; each edition's shipped folder is copied once into a program folder
// of the process.

void FuzzEngineStart();

// Creates the edition the input's first byte picks, with its settings file
// or the rate file the second byte picks replaced by the rest of the input;
// the shipped file is put back after.
void FuzzCreateEdition(const uint8_t *data, size_t size, bool settingsFile);
