// An ini file: read, every value read under each type, every second key
// and the first section deleted, read again, written back.

#include "FuzzSupport.h"

#include "Rtl/IniFile.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // One fixed file in the scratch folder, overwritten by each input, since IniFile reads from a
    // file.
    const QString file = FuzzScratchFolder() + QStringLiteral("/settings.ini");
    FuzzWriteFile(file, FuzzBytes(data, size));
    FuzzRun([&] {
        IniFile ini(file);
        // Reads every key of every section under each of the five types, with defaults. It runs
        // both before and after the deletions.
        const auto readAll = [&ini] {
            for (const QString &section : ini.ReadSections()) {
                for (const QString &key : ini.ReadSection(section)) {
                    ini.ReadString(section, key, QString());
                    ini.ReadInteger(section, key, 0);
                    ini.ReadFloat(section, key, 0);
                    ini.ReadBool(section, key, false);
                    ini.ReadDateTime(section, key, TDateTime());
                }
            }
        };
        readAll();
        // The sections are taken as a copy before anything is deleted, so the loops do not walk a
        // list that changes under them.
        const QStringList sections = ini.ReadSections();
        for (const QString &section : sections) {
            const QStringList keys = ini.ReadSection(section);
            // Example: with keys a, b and c, the keys at indexes 0 and 2 are deleted, leaving b.
            for (qsizetype i = 0; i < keys.size(); i += 2)
                ini.DeleteKey(section, keys[i]);
        }
        // An empty or section-less input yields no sections, and first() needs a non-empty list.
        if (!sections.isEmpty())
            ini.EraseSection(sections.first());
        readAll();
        ini.UpdateFile();
    });
    return 0;
}
