/*
 * Implements the goods, station and UTI functions of conditions and filters, and registers them
 * with the expression evaluator's registry by name. Funkcje builds the definitions anew on every
 * call. Registering moves each definition into the registry. Unregistering rebuilds the list only
 * to read the same names. Each lambda converts its Variant arguments before calling the plain
 * functions below, which can also be called directly.
 */
#include "Goods/uTowaryWyrazenia.h"

#include "Core/PmContainer.h"
#include "Db/ExprFunctions.h"
#include "engine/uObliczeniaIntf.h"
#include "Goods/uTowaryIntf.h"
#include "Rtl/SysUtils.h"
#include "Rtl/Variant.h"

#include <QRegularExpression>

using Expr::FunctionArgs;
using Expr::FunctionDef;

namespace {

bool WzorzecNHMPasuje(const QString &numer, const QString &wzorzec)
{
    // Example with number "27011000": "2701" matches by prefix. "27+" compares the first three
    // characters of both, "270" against "27+", so that number does not match it.
    if (wzorzec.isEmpty() || wzorzec.startsWith(QLatin1Char('+')))
        return false;
    const qsizetype plus = wzorzec.indexOf(QLatin1Char('+'));
    if (plus < 0)
        return numer.startsWith(wzorzec);
    return numer.left(plus + 1) == wzorzec.left(plus + 1);
}

// Keeps only the ASCII digits, so "51 234-5" gives "512345".
QString Cyfry(const QString &tekst)
{
    QString cyfry;
    for (const QChar znak : tekst) {
        if (znak >= QLatin1Char('0') && znak <= QLatin1Char('9'))
            cyfry.append(znak);
    }
    return cyfry;
}

// Upper-cases first, so "tf" and "T F" both give "TF". Digits and any character outside A to Z are
// dropped, so "2TF" gives "TF".
QString LiteryAZ(const QString &tekst)
{
    QString litery;
    for (const QChar znak : tekst.toUpper()) {
        if (znak >= QLatin1Char('A') && znak <= QLatin1Char('Z'))
            litery.append(znak);
    }
    return litery;
}

// Text arguments read as text, null as empty.
QString Tekst(const Variant &wartosc)
{
    return VarToStr(wartosc);
}

QList<FunctionDef> Funkcje()
{
    return {
        {QStringLiteral("NHMNUMMATCH"), 2, 2, false, [](FunctionArgs a) { return Variant(NHMNumMatch(a[0], a[1])); }},
        {QStringLiteral("STACJANRMATCH"), 2, 2, false,
         [](FunctionArgs a) { return Variant(StacjaNrMatch(a[0], a[1])); }},
        {QStringLiteral("RIDGazTrujacy"), 1, 1, false, [](FunctionArgs a) { return Variant(RIDGazTrujacy(Tekst(a[0]))); }},
        {QStringLiteral("RIDGazZapalny"), 1, 1, false, [](FunctionArgs a) { return Variant(RIDGazZapalny(Tekst(a[0]))); }},
        {QStringLiteral("TWRKlasa"), 3, 3, false,
         [](FunctionArgs a) {
             // The service is resolved at each call, so the container must hold an IFRQ_TowaryTWR
             // before any condition using TWRKlasa is evaluated.
             const auto towary = GlobalContainer().Resolve<IFRQ_TowaryTWR>();
             // The script's argument order is date, UN number, class, while Klasa takes UN number,
             // class, date. An empty or null date becomes a default TDateTime.
             return Variant(towary->Klasa(Tekst(a[1]), Tekst(a[2]), a[0].IsEmptyOrNull() ? TDateTime() : a[0].ToDateTime()));
         }},
        {QStringLiteral("UTIDlugosc"), 1, 1, false,
         [](FunctionArgs a) { return Variant(GlobalContainer().Resolve<IObliczeniaUTI>()->Dlugosc(Tekst(a[0]))); }},
    };
}

} // namespace

bool NHMNumMatch(const Variant &numer, const Variant &lista)
{
    // Null or empty on either side means no match, before any conversion to text.
    if (numer.IsEmptyOrNull() || lista.IsEmptyOrNull())
        return false;
    const QString numerTekst = numer.ToString();
    const QString listaTekst = lista.ToString();
    // A comma separates patterns as a space does: "2701,2702" is two headings.
    static const QRegularExpression separatory(QStringLiteral("[ ,]"));
    // Without a separator, the whole list is a single pattern and needs no split.
    if (!listaTekst.contains(separatory))
        return WzorzecNHMPasuje(numerTekst, listaTekst);
    const QStringList wzorce = listaTekst.split(separatory, Qt::SkipEmptyParts);
    // Patterns are tried from last to first and the first match ends the loop. The result is an
    // OR, so the order only changes how many patterns are checked. Example: "27011000" against
    // "2701,2702" checks 2702, then 2701, which matches.
    for (auto wzorzec = wzorce.crbegin(); wzorzec != wzorce.crend(); ++wzorzec) {
        if (WzorzecNHMPasuje(numerTekst, *wzorzec))
            return true;
    }
    return false;
}

bool StacjaNrMatch(const Variant &numer1, const Variant &numer2)
{
    if (numer1.IsEmptyOrNull() || numer2.IsEmptyOrNull())
        return false;
    const QString cyfry1 = Cyfry(numer1.ToString());
    // Example: "51 234-5" and "512345" both reduce to "512345" and match. Two texts without digits
    // both reduce to empty and do not match.
    return !cyfry1.isEmpty() && cyfry1 == Cyfry(numer2.ToString());
}

bool RIDGazTrujacy(const QString &kod)
{
    static const QStringList trujace = {QStringLiteral("T"),  QStringLiteral("TF"),  QStringLiteral("TC"),
                                        QStringLiteral("TO"), QStringLiteral("TFC"), QStringLiteral("TOC")};
    // Example: code "2TF" reduces to "TF" and counts as toxic. "TFO" is not in the list, so it
    // does not.
    return trujace.contains(LiteryAZ(kod));
}

bool RIDGazZapalny(const QString &kod)
{
    // Only an exact "F" after reduction counts: "1F" is flammable, "TF" is not.
    return LiteryAZ(kod) == QLatin1String("F");
}

void TowaryWyrazeniaRejestruj()
{
    // The list is a fresh temporary, so each definition can be moved into the registry.
    for (FunctionDef &funkcja : Funkcje())
        Expr::FunctionRegistry::Instance().Register(std::move(funkcja));
}

void TowaryWyrazeniaWyrejestruj()
{
    // The registry is asked to drop entries by name only, using the names Funkcje gives at
    // registration.
    for (const FunctionDef &funkcja : Funkcje())
        Expr::FunctionRegistry::Instance().Unregister(funkcja.Name);
}
