/*
 * Each message is a QString constant. Placeholders %1, %2, %3 are filled with QString::arg where
 * the message is raised, so the arguments must follow that numbering.
 */
#pragma once

#include <QString>

// The automation server's messages, returned to its clients.
namespace FrachtomatTTTexts {
inline const QString SBrakOknaObliczen = QStringLiteral("Program nie może otworzyć okna obliczeń.");
inline const QString SBrakGrupWagonow = QStringLiteral("Okno obliczeń nie ma listy grup wagonów.");
// Names Dodaj, Zmien and Pobierz, the TGrupyKlientow calls that read a group into a client's row
// object.
inline const QString SBrakGrupy =
    QStringLiteral("Nie pobrano grupy wagonów: najpierw wywołaj Dodaj, Zmien lub Pobierz.");
inline const QString SObiektObcy = QStringLiteral("Obiekt %1 nie został utworzony przez ten program-klient.");
// A value the calculation cannot use: the member's name and what it takes.
inline const QString SRodzajPrzewozuNieznany = QStringLiteral("%1 musi być jednym z rodzajów przewozu taryfy: %2.");
inline const QString SRodzajWagonowNieznany = QStringLiteral("%1 musi być jednym z rodzajów wagonów taryfy: %2.");
// As in the two messages above, %1 is the member's name.
inline const QString SFormulaBledna = QStringLiteral("%1 musi być formułą obliczeń, np. +12%+10%-50 (%2).");
inline const QString SFormulaBezWyniku =
    QStringLiteral("Wyniku formuły %1 nie można obliczyć: dzielenie przez zero lub działanie bez wyniku.");
// %1 is the formula and %2 the upper bound its numbers must keep to.
inline const QString SFormulaPozaZakresem =
    QStringLiteral("Liczby formuły %1 muszą mieścić się w zakresie od 0 do %2.");
// %1 is the member, %2 the greatest allowed length, and %3 the length of the text given.
inline const QString STekstZaDlugi = QStringLiteral("%1 może mieć najwyżej %2 znaków; podany tekst ma %3.");
// What a client cannot do with the positions now, and why.
inline const QString SBrakEdycjiGrupy =
    QStringLiteral("Nie rozpoczęto dodawania ani zmiany grupy wagonów: najpierw wywołaj Dodaj lub Zmien.");
// RegulyKlienta in GrupyKlientow.cpp picks these messages, and they take no arguments. Each name
// gives the new operation first, then the operation it collides with.
inline const QString SOdczytPodczasEdycji = QStringLiteral("Nie można odczytywać danych podczas edycji danych");
inline const QString SOdczytPodczasUsuwania =
    QStringLiteral("Nie można odczytywać danych podczas czyszczenia lub usuwania");
inline const QString SDodaniePodczasZmiany = QStringLiteral("Nie można dodawać danych podczas zmiany.");
inline const QString SDodaniePodczasZapisu = QStringLiteral("Nie można dodawać danych podczas zapisu.");
inline const QString SDodaniePodczasUsuwania = QStringLiteral("Nie można dodawać danych podczas czyszczenia i usuwania.");
inline const QString SZmianaPodczasDodawania = QStringLiteral("Nie można zmieniać danych podczas dodawania.");
inline const QString SZmianaPodczasZapisu = QStringLiteral("Nie można zmieniać danych podczas zapisu.");
inline const QString SZmianaPodczasUsuwania = QStringLiteral("Nie można zmieniać danych podczas czyszczenia i usuwania.");
inline const QString SUsuwaniePodczasEdycji = QStringLiteral("Nie można wykonać czyszczenia ani usuwania gdy trwa edycja.");
inline const QString SUsuwaniePodczasZapisu = QStringLiteral("Nie można wykonać czyszczenia ani usuwania gdy trwa zapis.");
// Another client's work: its name on the bus.
inline const QString SEdycjaKlienta =
    QStringLiteral("Grupę wagonów edytuje program-klient %1: dopóki jej nie zapisze lub nie porzuci, inne programy "
                   "mogą grupy tylko odczytywać.");
// RegulyInnych picks SZmianaKlienta when another client's store, deletion or clearing is running.
// It picks SUsuwanieKlienta when a client reads during another client's deletion or clearing.
inline const QString SZmianaKlienta =
    QStringLiteral("Program-klient %1 zmienia właśnie grupy wagonów: spróbuj ponownie po zakończeniu tej zmiany.");
inline const QString SUsuwanieKlienta =
    QStringLiteral("Program-klient %1 usuwa właśnie grupy wagonów: nie można ich teraz odczytywać.");
// %1 is the group number the client passed to Zmien; the client's state keeps it for this message.
inline const QString SGrupaUsunieta = QStringLiteral(
    "Grupa wagonów zmieniana od wywołania Zmien(%1) została w międzyczasie usunięta: zmiany nie zapisano.");
// The user's typing in the calculation window that could not be committed
// before a client's call.
inline const QString SWpisUzytkownika =
    QStringLiteral("Wpisu użytkownika w oknie obliczeń nie można zatwierdzić: %1 Wywołanie nie zostało wykonane.");
} // namespace FrachtomatTTTexts
