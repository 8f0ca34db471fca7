/*
 * Builders that append an item to a correction, condition or modification collection, give it its
 * description through InitAlways, and then apply the settings that belong to that kind of item.
 * Each builder returns the new item or its executor so that the caller can keep setting it up.
 * DaneUstawDodaj goes through the template ModyfikacjaDodaj and then sets the field, value and
 * condition on the data executor it gets back.
 */
#include "engine/KorektyBudowa.h"

#include "engine/uKorektyWykonawcy.h"

TKorektaObliczenItem *KorektaObliczenDodaj(TKorektyObliczenColl *AKorekty, const QString &AOpis,
                                           TKorektyObliczenZdarzeniaSet AZdarzenia)
{
    TKorektaObliczenItem *korekta = AKorekty->Add();
    korekta->Element()->InitAlways(AOpis);
    korekta->SetZdarzenia(AZdarzenia);
    return korekta;
}

TKorektaEdycjiItem *KorektaEdycjiDodaj(TKorektyEdycjiColl *AKorekty, const QString &AOpis,
                                       const QStringList &APolaZmienione)
{
    TKorektaEdycjiItem *korekta = AKorekty->Add();
    korekta->Element()->InitAlways(AOpis);
    // An empty list adds no fields, so the item is left with no changed fields named.
    for (const QString &pole : APolaZmienione)
        korekta->PolaZmienione()->Add(pole);
    return korekta;
}

void WarunekDodaj(TKorektaEdycjiItem *AKorekta, const QString &AOpis, const QString &AWyrazenie)
{
    TWarunek *warunek = AKorekta->Warunki()->Add();
    warunek->Element()->InitAlways(AOpis);
    warunek->SetWyrazenie(AWyrazenie);
}

TModyfikacjaWykonawca *ModyfikacjaDodaj(TModyfikacjaColl *AModyfikacje, const QString &AOpis,
                                        const QMetaObject *AKlasa)
{
    TModyfikacjaItem *modyfikacja = AModyfikacje->Add();
    modyfikacja->Element()->InitAlways(AOpis);
    // The executor is created from the metaobject and handed to the modification; the pointer
    // returned is the one the modification reports back through Wykonawca().
    modyfikacja->UstawWykonawce(TModyfikacjaWykonawca::Utworz(AKlasa));
    return modyfikacja->Wykonawca();
}

void DaneUstawDodaj(TModyfikacjaColl *AModyfikacje, const QString &AOpis, const QString &APole,
                    const Variant &AWartosc, const QString &AWarunek)
{
    // The template casts the executor created for TWykonawcaKorektorDanych::staticMetaObject to
    // that class, so its setters are available here.
    auto *wykonawca = ModyfikacjaDodaj<TWykonawcaKorektorDanych>(AModyfikacje, AOpis);
    wykonawca->SetPoleWartosci(APole);
    wykonawca->SetWartosc(AWartosc);
    wykonawca->SetWarunek(AWarunek);
}
