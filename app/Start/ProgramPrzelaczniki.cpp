/*
 * Decides what the command line asks for before any window opens. Arguments after the process name
 * are scanned in order. The first help switch, version switch or unknown argument ends the scan
 * with its text. Qt's own options are skipped together with their values. With nothing special
 * found, the program runs.
 */
#include "Start/ProgramPrzelaczniki.h"

#include "Start/AppTexts.h"

namespace {

// Qt's options, with whether each takes a value.
const std::pair<const char *, bool> OpcjeQt[] = {
    {"platform", true},  {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true}, {"qwindowtitle", true}, {"style", true},
    {"stylesheet", true}, {"session", true}, {"display", true}, {"geometry", true},
    {"reverse", false},  {"widgetcount", false}, {"nograb", false}, {"dograb", false}, {"sync", false},
};

// The program's switches: the administrator mode, the engine's log, the
// automation client's start and the registration of the automation server.
const char *const Przelaczniki[] = {"admin",     "log",         "automation",        "embedding",
                                    "regserver", "unregserver", "regserverperuser",  "unregserverperuser"};

QString NazwaPrzelacznika(const QString &AArgument)
{
    // "--" is tested before "-", so "--help" yields "help" rather than "-help".
    if (AArgument.startsWith(QStringLiteral("--")))
        return AArgument.mid(2);
    if (AArgument.startsWith(u'-') || AArgument.startsWith(u'/'))
        return AArgument.mid(1);
    // A plain argument gets an empty name, matches nothing below and is refused as unknown, for
    // example a file name.
    return QString();
}

bool Jest(const QString &ANazwa, std::initializer_list<const char *> ANazwy)
{
    for (const char *nazwa : ANazwy)
        if (ANazwa.compare(QLatin1String(nazwa), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// -1: not a Qt option; else how many arguments it takes with its value.
int OpcjaQt(const QString &ANazwa)
{
    // Qt's options are compared case-sensitively, unlike the program's switches.
    for (const auto &[nazwa, zWartoscia] : OpcjeQt)
        if (ANazwa == QLatin1String(nazwa))
            return zWartoscia ? 2 : 1;
    return -1;
}

} // namespace

TProgramPolecenie ProgramPolecenieUstal(const QStringList &AArgumenty, const QString &AWersja)
{
    for (qsizetype i = 1; i < AArgumenty.size(); ++i) {
        const QString nazwa = NazwaPrzelacznika(AArgumenty[i]);
        // The scan stops at the first decisive argument, so "-x -h" reports -x as unknown, while
        // "-h -x" prints the help.
        if (Jest(nazwa, {"help", "h", "?"}))
            return {TProgramPolecenie::Pomoc, AppTexts::SPomocWierszaPolecen.arg(AArgumenty.value(0))};
        if (Jest(nazwa, {"version", "v"}))
            return {TProgramPolecenie::Wersja, AppTexts::STytulProgramu + QLatin1Char(' ') + AWersja};
        // Only "-" or "--" forms count as Qt options, so "/platform" is refused as unknown.
        if (const int opcja = AArgumenty[i].startsWith(u'-') ? OpcjaQt(nazwa) : -1; opcja > 0) {
            // For "-platform xcb", opcja is 2: i advances once here and once by the loop, skipping
            // "xcb".
            i += opcja - 1;
            continue;
        }
        bool znany = false;
        for (const char *przelacznik : Przelaczniki)
            znany = znany || nazwa.compare(QLatin1String(przelacznik), Qt::CaseInsensitive) == 0;
        // A name matched by neither table nor a Qt option ends the scan with an error.
        if (!znany)
            return {TProgramPolecenie::Blad, AppTexts::SNieznanyPrzelacznik.arg(AArgumenty[i], AArgumenty.value(0))};
    }
    // The default command is Uruchom with empty text.
    return {};
}
