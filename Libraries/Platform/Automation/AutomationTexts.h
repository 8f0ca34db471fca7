/*
 * Holds the Polish message templates that the automation code fills through QString::arg, with %1
 * and %2 as the slots. OpisTypu supplies the second slot of SZlyTyp from a D-Bus type character,
 * matching the characters Convert accepts.
 */
#pragma once

#include <QString>

// The automation layer's own messages, returned to clients as D-Bus errors.
namespace AutomationTexts {
inline const QString SNieznanaMetoda = QStringLiteral("Obiekt %1 nie ma metody %2.");
inline const QString SNieznanaWlasnosc = QStringLiteral("Obiekt %1 nie ma własności %2.");
inline const QString SNieznanyInterfejs = QStringLiteral("Obiekt %1 nie ma interfejsu %2.");
inline const QString STylkoDoOdczytu = QStringLiteral("Własność %1 jest tylko do odczytu.");
inline const QString SZlyTyp = QStringLiteral("Nieprawidłowa wartość dla %1: oczekiwano %2.");
inline const QString SZlaLiczbaArgumentow = QStringLiteral("Metoda %1 oczekuje argumentów %2.");
inline const QString SBezArgumentow = QStringLiteral("Metoda %1 nie przyjmuje argumentów.");
inline const QString SNieoczekiwanyBlad = QStringLiteral("Nieoczekiwany błąd: %1");
inline const QString SKlientNieOdpowiada = QStringLiteral("Program-klient nie odpowiedział na wywołanie %1: %2");
inline const QString SKlientBezObiektu = QStringLiteral("Program-klient nie udostępnia obiektu %1 z metodą %2.");
inline const QString SNieznanyObiekt = QStringLiteral("Obiekt %1 nie istnieje.");
inline const QString SPlikUslugiZapis = QStringLiteral("Nie można zapisać pliku usługi %1: %2");
inline const QString SPlikUslugiUsun = QStringLiteral("Nie można usunąć pliku usługi %1.");
inline const QString SOpisInterfejsu = QStringLiteral("Opis interfejsu %1 nie zawiera %2.");

// What a value of each D-Bus type is, as the error message names it.
inline QString OpisTypu(QChar ATyp)
{
    // Any character not listed, 's' included, falls to the default phrase, so a conversion error
    // always gets some type description.
    switch (ATyp.unicode()) {
    case 'i':
        return QStringLiteral("liczby całkowitej");
    case 'x':
        return QStringLiteral("kwoty w dziesięciotysięcznych (liczby całkowitej)");
    case 'd':
        return QStringLiteral("liczby");
    case 'b':
        return QStringLiteral("wartości logicznej");
    case 'o':
        return QStringLiteral("ścieżki obiektu");
    default:
        return QStringLiteral("tekstu");
    }
}
} // namespace AutomationTexts
