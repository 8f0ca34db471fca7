#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of the program before any window: run, print
// its switches, print its version, or refuse a switch it does not know.
struct TProgramPolecenie
{
    enum TRodzaj { Uruchom, Pomoc, Wersja, Blad };
    TRodzaj Rodzaj = Uruchom;
    // The text to print (the error goes to the error output).
    QString Tekst;
};

// The arguments as given to the process (its name first). The program's
// switches start with "-", "--" or "/" in any letter case; Qt's own options
// (-platform ... ) are left to Qt.
TProgramPolecenie ProgramPolecenieUstal(const QStringList &AArgumenty, const QString &AWersja);
