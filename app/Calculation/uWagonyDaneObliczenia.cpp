/*
 * Implements the rules that derive fields from the fields a user changed. The base rule writes a
 * field only when its value differs and adds the field's name to the changed list. The mass rule
 * first records in OstZmianaMasy which mass was edited last, then recomputes the other mass from
 * it. A later change to the count therefore keeps the mass typed last.
 */
#include "Calculation/uWagonyDaneObliczenia.h"

#include "Db/DataSet.h"
#include "Db/Field.h"
#include "Rtl/Currency.h"

namespace {

const QString PoleMasa = QStringLiteral("Masa");
const QString PoleRazemMasa = QStringLiteral("RazemMasa");
const QString PoleIlosc = QStringLiteral("Ilosc");
const QString PoleOstZmianaMasy = QStringLiteral("OstZmianaMasy");

enum TOstZmianaMasy { ozmBrak, ozmMasa, ozmRazemMasa };

} // namespace

void TObliczenia::PoleUstaw(const QString &APole, const Variant &AWartosc, QStringList &APolaZmienione)
{
    Field *pole = m_dane->FieldByName(APole);
    if (pole->Value() == AWartosc)
        return;
    pole->SetValue(AWartosc);
    if (!APolaZmienione.contains(APole, Qt::CaseInsensitive))
        APolaZmienione.append(APole);
}

void TObliczeniaZmianaMas::Obliczaj(QStringList &APolaZmienione)
{
    const auto zmieniono = [&APolaZmienione](const QString &APole) {
        return APolaZmienione.contains(APole, Qt::CaseInsensitive);
    };
    if (!zmieniono(PoleMasa) && !zmieniono(PoleRazemMasa) && !zmieniono(PoleIlosc))
        return;
    // When both masses changed, one wagon's mass wins; a change to the count alone keeps the
    // stored choice.
    if (zmieniono(PoleMasa))
        PoleUstaw(PoleOstZmianaMasy, int(ozmMasa), APolaZmienione);
    else if (zmieniono(PoleRazemMasa))
        PoleUstaw(PoleOstZmianaMasy, int(ozmRazemMasa), APolaZmienione);
    DataSet *dane = Dane();
    const int ilosc = dane->FieldByName(PoleIlosc)->AsInteger();
    switch (dane->FieldByName(PoleOstZmianaMasy)->AsInteger()) {
    case ozmMasa:
        PoleUstaw(PoleRazemMasa, ilosc * dane->FieldByName(PoleMasa)->AsFloat(), APolaZmienione);
        break;
    case ozmRazemMasa:
        if (ilosc != 0) {
            // For example, a total of 90 over 3 wagons sets Masa to 30; with no wagons, Masa is
            // left as it is.
            const Currency razem = Currency::FromDouble(dane->FieldByName(PoleRazemMasa)->AsFloat());
            PoleUstaw(PoleMasa, (razem / Currency(ilosc)).ToDouble(), APolaZmienione);
        }
        break;
    default:
        break;
    }
}
