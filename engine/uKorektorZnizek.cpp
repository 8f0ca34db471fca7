/*
 * Edits a position's discount or surcharge formula text so that an automatic part can be inserted,
 * replaced or removed without touching the rest. Koryguj first expands field names in the new
 * expression. It then looks for the previously inserted part, which is kept in another field,
 * inside the formula. The new part either takes that part's place or is appended with a joining
 * "+". The text actually inserted is stored back as the part to find on the next run.
 */
#include "engine/uKorektorZnizek.h"

#include "engine/EngineTexts.h"

#include "Db/DataSet.h"
#include "Db/Field.h"
#include "Rtl/Exceptions.h"

#include <QMetaEnum>

namespace {

// Characters that can form a name or a number in an expression.
bool ZnakSlowa(QChar AZnak)
{
    return AZnak.isLetterOrNumber() || AZnak == QLatin1Char('_');
}

// AWyrazenie as an addition to what precedes it: "+" in front unless it is
// empty or begins with an operator.
QString JakoDodatek(const QString &AWyrazenie)
{
    // Example: "5%" becomes "+5%", while "-5%" and an empty string stay as they are.
    if (AWyrazenie.isEmpty() || QStringLiteral("+-*/").contains(AWyrazenie.front()))
        return AWyrazenie;
    return QLatin1Char('+') + AWyrazenie;
}

} // namespace

QString TFRQ_KorektorZnizek::PoleZnizki(TZnizkiRodzaje ARodzaj)
{
    switch (ARodzaj) {
    case zrTaryfowa:
        return QStringLiteral("ZnizkaPodstawowa");
    case zrOplatyDodatkowe:
        return QStringLiteral("OplatyDodatkowe");
    case zrAkwizycyjna:
        return QStringLiteral("ZnizkaAkwizycyjna");
    case zrSprzedazna:
        return QStringLiteral("ZnizkaSprzedaz");
    }
    // For an enum value outside the four cases, the message names it by its key, or by its number
    // when the enum has no key for it.
    const char *nazwa = QMetaEnum::fromType<TZnizkiRodzaje>().valueToKey(ARodzaj);
    throw Exception(EngineTexts::SZnizkaRodzajNieobslugiwany.arg(nazwa ? QString::fromLatin1(nazwa)
                                                                        : QString::number(int(ARodzaj))));
}

bool TFRQ_KorektorZnizek::Koryguj(DataSet *ADane, TZnizkiRodzaje ARodzaj, const QString &APoleWartosci,
                                  const QString &AWyrazenie)
{
    const QString wyrazenie = PolaRozwin(ADane, AWyrazenie);
    Field *formula = ADane->FieldByName(PoleZnizki(ARodzaj));
    Field *zapamietane = ADane->FieldByName(APoleWartosci);
    const QString czesc = zapamietane->AsString();
    if (wyrazenie.trimmed().isEmpty() && czesc.trimmed().isEmpty())
        return false;
    QString tekst = formula->AsString();
    // A blank remembered part is not searched for, because an empty string would be found at the
    // start of any formula. The search ignores case.
    const qsizetype miejsce = czesc.trimmed().isEmpty() ? -1 : tekst.indexOf(czesc, 0, Qt::CaseInsensitive);
    QString wstawione;
    if (miejsce >= 0) {
        // A part that got its "+" when it was appended keeps it, so that
        // running again leaves the formula as the first run made it.
        wstawione = czesc.startsWith(QLatin1Char('+')) ? JakoDodatek(wyrazenie) : wyrazenie;
        tekst.replace(miejsce, czesc.size(), wstawione);
    } else {
        // When the remembered part is not in the formula, the new part is appended, with a "+"
        // only when the formula already has text.
        wstawione = CzescDopisana(tekst, wyrazenie);
        tekst += wstawione;
    }
    formula->SetAsString(tekst);
    // The text actually put in, including any added "+", is remembered, so the next run finds it
    // verbatim.
    zapamietane->SetAsString(wstawione);
    return true;
}

QString TFRQ_KorektorZnizek::CzescDopisana(const QString &AFormula, const QString &AWyrazenie)
{
    return AFormula.trimmed().isEmpty() ? AWyrazenie : JakoDodatek(AWyrazenie);
}

QString TFRQ_KorektorZnizek::PolaRozwin(DataSet *ADane, const QString &AWyrazenie)
{
    QString wynik;
    for (qsizetype i = 0; i < AWyrazenie.size();) {
        if (!ZnakSlowa(AWyrazenie[i])) {
            wynik += AWyrazenie[i++];
            continue;
        }
        qsizetype koniec = i;
        while (koniec < AWyrazenie.size() && ZnakSlowa(AWyrazenie[koniec]))
            ++koniec;
        const QString slowo = AWyrazenie.mid(i, koniec - i);
        // A word starting with a digit is a number and is never looked up. For example, "10" in
        // "Masa*10" stays, while "Masa" becomes that field's text.
        const Field *pole = AWyrazenie[i].isDigit() ? nullptr : ADane->FindField(slowo);
        wynik += pole ? pole->Text() : slowo;
        i = koniec;
    }
    return wynik;
}
