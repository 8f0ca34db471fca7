/*
 * Supplies the test edition's setup and a one-record positions table for the executor tests.
 * Utworz runs the base setup first, then sets the settings file and adds two transport kinds and
 * two unit codes. PozycjeWorka turns each property of a fresh position bag into a field and adds
 * three more string fields. It then opens one record and fills it from the bag's values that are
 * not clear.
 */
#include "WykonawcyTestowe.h"

#include "engine/uDaneWagonu.h"

#include "Db/Field.h"

QString TTaryfaWykonawcow::PrzesylkaCalopocZnizka(int AMasa, int AIloscOsi)
{
    // Mass 40 and 4 axles give "-40t4o", so a test can see which numbers reached the call.
    return QStringLiteral("-%1t%2o").arg(AMasa).arg(AIloscOsi);
}

void TTaryfaWykonawcow::Utworz()
{
    TCalcul::Utworz();
    SetTaryfaUstawieniaPlik(PlikEdycji(QStringLiteral("tt_wyk.xml")));
    // Each call adds one item to the transport kinds, with the given id, symbol and currency.
    const auto rodzaj = [this](int id, const char *symbol, TWaluta waluta) {
        TPrzewozyRodzajItem *item = PrzewozyRodzaje()->Add();
        item->SetId(id);
        item->SetSymbol(QString::fromUtf8(symbol));
        item->SetWaluta(waluta);
    };
    rodzaj(1, "A", wlPLN);
    rodzaj(5, "D-1", wlEUR);
    KodyUTI()->Add(QStringLiteral("10 20ft"));
    KodyUTI()->Add(QStringLiteral("20 25ft"));
}

namespace {

// Strings, wide strings and any kind not listed fall through to ftString. Booleans become a small
// integer field.
TFieldType TypPola(TPmPropertyKind ARodzaj)
{
    switch (ARodzaj) {
    case pkInteger:
        return ftInteger;
    case pkBoolean:
        return ftSmallint;
    case pkFloat:
        return ftFloat;
    case pkCurrency:
        return ftCurrency;
    case pkDate:
        return ftDateTime;
    case pkString:
    case pkWideString:
        break;
    }
    return ftString;
}

} // namespace

std::unique_ptr<MemTable> PozycjeWorka()
{
    const TDaneWagonu worek;
    auto pozycje = std::make_unique<MemTable>();
    FieldDefs &pola = pozycje->GetFieldDefs();
    for (int i = 0; i < worek.Count(); ++i) {
        const TFieldType typ = TypPola(worek.Items(i).Kind());
        // Only string fields get a size, 500. Every other type gets 0.
        pola.Add(worek.Items(i).Name(), typ, typ == ftString ? 500 : 0);
    }
    pola.Add(QStringLiteral("RodzajPrzewozuSymbol"), ftString, 5);
    pola.Add(QStringLiteral("UmowaZnizka"), ftString, 500);
    pola.Add(QStringLiteral("ZnizkaAuto"), ftString, 500);
    // The dataset is created only after all field definitions are in place. Append then opens the
    // single record that the loop below fills.
    pozycje->CreateDataSet();
    pozycje->Append();
    for (int i = 0; i < worek.Count(); ++i) {
        const TPmProperty &wlasnosc = worek.Items(i);
        // Clear properties are skipped, so their fields stay empty. Booleans are written as their
        // integer value to fit the ftSmallint field.
        if (!wlasnosc.IsClear())
            pozycje->FieldByName(wlasnosc.Name())->SetValue(wlasnosc.Kind() == pkBoolean ? Variant(wlasnosc.AsInteger())
                                                                                           : wlasnosc.AsOleVariant());
    }
    return pozycje;
}
