/*
 * Registers the "Kolejowe" report functions and the settings singleton they read. The time
 * functions ask TPmFunkcjeKolejoweParametry::Instance() for their flags and format; it forwards to
 * an installed provider or returns defaults. Argument 1 chooses placing or handing over, and
 * argument 2 overrides the format. The number functions pass their arguments to the wagon-number
 * helpers and accept the kind of number as a name or a number. The constructor registers each
 * function with its minimum and maximum argument counts, signature and description.
 */
#include "Printing/uPmFunkcjeKolejowe.h"

#include "Printing/PrintingTexts.h"

#include "Core/PmTrainUtils.h"
#include "Core/PmVariants.h"
#include "Rtl/Exceptions.h"
#include "Rtl/FormatUtils.h"

#include <QMetaEnum>

namespace {

// The flag of the next full hour: for placing when APodstawienie is above 0,
// else for handing over.
bool NastepnaPelnaGodzina(Expr::FunctionArgs AArgs)
{
    const TPmFunkcjeKolejoweParametry &parametry = TPmFunkcjeKolejoweParametry::Instance();
    // A missing argument 1 defaults to true, meaning placing. Booleans are used as they are; other
    // values are compared with 0, so 1 chooses placing while 0 or -1 chooses handing over.
    const Variant podstawienie = ReportArgument(AArgs, 1, true);
    const bool doPodstawienia =
        podstawienie.type() == Variant::Type::Boolean ? podstawienie.ToBool() : Variant::Compare(podstawienie, 0) > 0;
    return doPodstawienia ? parametry.CzasPodstawienia() : parametry.CzasZdania();
}

QString FormatCzasu(Expr::FunctionArgs AArgs)
{
    // A missing or empty format argument falls back to the format from the settings.
    const QString format = VarToStr(ReportArgument(AArgs, 2, QString()));
    return format.isEmpty() ? TPmFunkcjeKolejoweParametry::Instance().FormatCzasu() : format;
}

Variant KolTimeToStr(Expr::FunctionArgs AArgs)
{
    TDateTime czas = AArgs[0].ToDateTime();
    // When CzasDoMinuty is set, the time is moved to FullHourBefore before it is formatted.
    if (TPmFunkcjeKolejoweParametry::Instance().CzasDoMinuty())
        czas = FullHourBefore(czas);
    return FormatRailDateTime(NastepnaPelnaGodzina(AArgs), FormatCzasu(AArgs), czas);
}

Variant KolDateTimeToString(Expr::FunctionArgs AArgs)
{
    const TDateTime czas = AArgs[0].ToDateTime();
    // With CzasDoMinuty set, the time is formatted plainly and the placing/handing-over flag is
    // ignored.
    if (TPmFunkcjeKolejoweParametry::Instance().CzasDoMinuty())
        return FormatDateTime(FormatCzasu(AArgs), czas);
    return FormatRailDateTime(NastepnaPelnaGodzina(AArgs), FormatCzasu(AArgs), czas);
}

Variant KolHourOf(Expr::FunctionArgs AArgs)
{
    TDateTime czas = AArgs[0].ToDateTime();
    if (TPmFunkcjeKolejoweParametry::Instance().CzasDoMinuty())
        czas = FullHourBefore(czas);
    // The flag chooses rc1do24 over rc0do23 for RailHourOf.
    return RailHourOf(NastepnaPelnaGodzina(AArgs) ? rc1do24 : rc0do23, czas);
}

Variant KolNumberFormat(Expr::FunctionArgs AArgs)
{
    // Minimum length defaults to 6 and the separator to "-".
    return InsertCheckDigitSeparator(VarToStr(AArgs[0]), VarToIntOrZero(ReportArgument(AArgs, 1, 6)),
                                     VarToStr(ReportArgument(AArgs, 2, QStringLiteral("-"))));
}

// A kind given by its name, else by its number.
int RodzajNumeru(const Variant &ARodzaj)
{
    // A string is first looked up as a kind name. An unknown name, and any non-string value, goes
    // through ToInt.
    if (ARodzaj.type() == Variant::Type::String) {
        if (const std::optional<int> rodzaj = TPmFunkcjeKolejowe::RodzajNumeruWagonu(ARodzaj.ToString()))
            return *rodzaj;
    }
    return ARodzaj.ToInt();
}

Variant KolFormatNrWagonu(Expr::FunctionArgs AArgs)
{
    const Variant rodzaj = ReportArgument(AArgs, 1, int(nkPKP));
    const int numer = RodzajNumeru(rodzaj);
    // Only nkPKP through nkUser are accepted. Any other kind, such as 7, throws with the argument
    // as the caller gave it.
    if (numer < nkPKP || numer > nkUser)
        throw Exception(PrintingTexts::SFormatWagonuNieobslugiwany.arg(VarToStr(rodzaj)));
    return FormatWagonNumber(VarToStr(AArgs[0]), TTruckNumKind(numer), VarToStr(ReportArgument(AArgs, 2, QString())),
                             ReportArgument(AArgs, 3, true).ToBool());
}

Variant NrWagonuIstnieje(Expr::FunctionArgs AArgs)
{
    return WagonSerialPresent(VarToStr(AArgs[0]));
}

} // namespace

TPmFunkcjeKolejoweParametry &TPmFunkcjeKolejoweParametry::Instance()
{
    // A function-local static, created on the first call with no provider until SetDostawca
    // installs one.
    static TPmFunkcjeKolejoweParametry parametry;
    return parametry;
}

bool TPmFunkcjeKolejoweParametry::CzasDoMinuty() const
{
    // Without a provider: not to the minute.
    return m_dostawca ? m_dostawca->CzasDoMinuty() : false;
}

bool TPmFunkcjeKolejoweParametry::CzasPodstawienia() const
{
    // Without a provider: true.
    return m_dostawca ? m_dostawca->CzasPodstawienia() : true;
}

bool TPmFunkcjeKolejoweParametry::CzasZdania() const
{
    // Without a provider: true.
    return m_dostawca ? m_dostawca->CzasZdania() : true;
}

QString TPmFunkcjeKolejoweParametry::FormatCzasu() const
{
    // Without a provider: the program's short date format, a space, then the short time format.
    return m_dostawca ? m_dostawca->FormatCzasu() : FormatSettings::ShortDateFormat + QLatin1Char(' ') + FormatSettings::ShortTimeFormat;
}

TPmFunkcjeKolejowe::TPmFunkcjeKolejowe()
    : ReportFunctionGroup(PrintingTexts::SGrupaKolejowe)
{
    // The time functions are wrapped in NullGivesNull. KolTimeToStr and KolDateTimeToString accept
    // 1 to 3 arguments and KolHourOf 1 to 2.
    Add({{QStringLiteral("KolTimeToStr"), 1, 3, false, NullGivesNull(KolTimeToStr)},
         QStringLiteral("function KolTimeToStr(const ACzas: TDateTime; const APodstawienie: Boolean = True; "
                        "const AFormat: String = ''): String;"),
         QStringLiteral("Funkcja formatuje czas zgodnie z ustawieniami systemu dla podstawienia lub zdania")});
    Add({{QStringLiteral("KolDateTimeToString"), 1, 3, false, NullGivesNull(KolDateTimeToString)},
         QStringLiteral("function KolDateTimeToString(const ACzas: TDateTime; const APodstawienie: Boolean = True; "
                        "const AFormat: String = ''): String;"),
         QStringLiteral("Funkcja formatuje czas zgodnie z ustawieniami systemu z rozróżnieniem czasu podawanego "
                        "z dokładnością do minuty lub godziny.")});
    Add({{QStringLiteral("KolHourOf"), 1, 2, false, NullGivesNull(KolHourOf)},
         QStringLiteral("function KolHourOf(const ACzas: TDateTime; const APodstawienie: Boolean = True): Word;"),
         QStringLiteral("Funkcja zwraca wartość godziny zgodnie z ustawieniami systemu dla podstawienia lub zdania")});
    Add({{QStringLiteral("KolNumberFormat"), 1, 3, false, KolNumberFormat},
         QStringLiteral("function KolNumberFormat(const ANumber: String; const AMinLenght: Integer = 6; "
                        "const ASepatator: String = '-'): String;"),
         QStringLiteral("Funkcja zwraca sformatowany numer z oddzieloną cyfrą samokontroli")});
    Add({{QStringLiteral("KolFormatNrWagonu"), 1, 4, false, KolFormatNrWagonu},
         QStringLiteral("function KolFormatNrWagonu(const ATruckNum: String; const AKind: TTruckNumKind = nkPKP; "
                        "const AUserFormat: String = ''; const AClearText: Boolean = True): String"),
         QStringLiteral("Funkcja zwraca sformatowany numer wagonu wg parametrów funkcje")});
    Add({{QStringLiteral("NrWagonuIstnieje"), 1, 1, false, NrWagonuIstnieje},
         QStringLiteral("function NrWagonuIstnieje(const ANrWagonu: String): Boolean"),
         QStringLiteral("Funkcja zwraca wartość True, gdy w łańcuchu przekazanym jako parametr znajduje się numer "
                        "wagonu.\r\nSprawdzenie polega na określeniu czy w polu C numeru UIC znajduje się 7 cyfr.")});
}

// Matches ANazwa against the key names of TTruckNumKind after converting it to Latin-1. A name
// that matches no key gives nullopt, so the caller can fall back to a number.
std::optional<int> TPmFunkcjeKolejowe::RodzajNumeruWagonu(const QString &ANazwa)
{
    bool nazwa = false;
    const int rodzaj = QMetaEnum::fromType<TTruckNumKind>().keyToValue(ANazwa.toLatin1().constData(), &nazwa);
    return nazwa ? std::optional<int>(rodzaj) : std::nullopt;
}
