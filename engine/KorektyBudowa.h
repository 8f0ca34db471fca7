#pragma once

#include "engine/uKorekty.h"

#include "Rtl/Variant.h"

#include <QString>
#include <QStringList>

// Corrections built in code, each part in force always: the editions' own
// corrections and the settings files that the program's tools write.

// A calculation correction run at the events.
TKorektaObliczenItem *KorektaObliczenDodaj(TKorektyObliczenColl *AKorekty, const QString &AOpis,
                                           TKorektyObliczenZdarzeniaSet AZdarzenia);
// An edit-time correction run when one of the fields changed (any change
// when none is named).
TKorektaEdycjiItem *KorektaEdycjiDodaj(TKorektyEdycjiColl *AKorekty, const QString &AOpis,
                                       const QStringList &APolaZmienione = {});
void WarunekDodaj(TKorektaEdycjiItem *AKorekta, const QString &AOpis, const QString &AWyrazenie);

// A modification with a new executor of the class W.
TModyfikacjaWykonawca *ModyfikacjaDodaj(TModyfikacjaColl *AModyfikacje, const QString &AOpis,
                                        const QMetaObject *AKlasa);
template <class W>
W *ModyfikacjaDodaj(TModyfikacjaColl *AModyfikacje, const QString &AOpis)
{
    return static_cast<W *>(ModyfikacjaDodaj(AModyfikacje, AOpis, &W::staticMetaObject));
}
// A modification that writes the value into the field when its own
// condition (empty: always) holds.
void DaneUstawDodaj(TModyfikacjaColl *AModyfikacje, const QString &AOpis, const QString &APole,
                    const Variant &AWartosc, const QString &AWarunek = QString());
