/*
 * Program entry: the command-line switches decide whether to answer on the terminal or start the
 * program, which then builds the application, adds and initializes the modules, starts the
 * automation server and runs.
 */
#include "Start/AppModules.h"
#include "Start/FrachtomatTT.h"
#include "Start/ProgramPrzelaczniki.h"
#include "Automation/ComServer.h"
#include "Ui/Application/PmApplication.h"

#include <cstdio>

namespace {

// Help, version and wrong switches are answered on the terminal before any
// window (or display) is needed.
constexpr int KodBlednyPrzelacznik = 2;

QStringList Argumenty(int argc, char **argv)
{
    QStringList argumenty;
    for (int i = 0; i < argc; ++i)
        argumenty.append(QString::fromLocal8Bit(argv[i]));
    return argumenty;
}

} // namespace

int main(int argc, char **argv)
{
    const TProgramPolecenie polecenie = ProgramPolecenieUstal(Argumenty(argc, argv), QStringLiteral(PM_PROGRAM_VERSION));
    // An error goes to stderr with exit code 2; help and version texts go to stdout with code 0.
    if (polecenie.Rodzaj != TProgramPolecenie::Uruchom) {
        const bool blad = polecenie.Rodzaj == TProgramPolecenie::Blad;
        std::fprintf(blad ? stderr : stdout, "%s\n", polecenie.Tekst.toLocal8Bit().constData());
        return blad ? KodBlednyPrzelacznik : 0;
    }
    TPmApplication application(argc, argv);
    TPmStartUp startUp;
    ProgramModulyDodaj(startUp);
    startUp.Initialize();
    ComServer().Initialize(QCoreApplication::arguments());
    return ProgramUruchom();
}
