#pragma once

#include "Report/ReportPreview.h"

#include <QString>

#include <functional>
#include <vector>

class IniFile;
class PreparedReport;

// The mail of a printout: the account and the last message's address,
// subject and attachment format, kept in the report layer's own settings
// file. The password is never kept: it is asked for at each sending, and a
// server that offers no TLS is not given it.
struct TWydrukPocztaUstawienia
{
    QString Serwer;
    int Port = 25;
    int LimitCzasu = 60; // seconds the whole sending may take
    QString NadawcaAdres;
    QString NadawcaNazwa;
    QString Uzytkownik;
    QString Adresat; // one or more addresses separated by "," or ";"
    QString Temat;
    QString Zalacznik; // the attachment format's filter
};

// The report layer's settings file: "Wydruki.ini" in the user's folder;
// empty when the user has none.
QString WydrukiUstawieniaPlik();
TWydrukPocztaUstawienia WydrukPocztaOdczytaj(const QString &APlik);
// Writes the settings, whole or not at all; nothing without a file.
void WydrukPocztaZapisz(const TWydrukPocztaUstawienia &AUstawienia, const QString &APlik);

// One sending as the user fills it in.
struct TWydrukPocztaWiadomosc
{
    TWydrukPocztaUstawienia Ustawienia;
    QString Haslo;
    QString Tresc;
};

// The addresses of the recipients' text.
QStringList WydrukPocztaAdresaci(const QString &AAdresat);

// Asked while the sending waits whether the user stopped it.
using TWydrukPocztaPrzerwano = std::function<bool()>;

// Exports the printout in the chosen format into a temporary folder and
// sends it attached over SMTP, waiting at most the time limit while the
// program keeps processing its events. Raises PmException saying why in
// Polish when something is missing, the server refuses or the user stopped
// the sending; the server's or libcurl's own words are its details.
void WydrukPocztaWyslij(const TWydrukPocztaWiadomosc &AWiadomosc, const std::vector<ReportExportFormat> &AFormaty,
                        const PreparedReport &AWydruk, const TWydrukPocztaPrzerwano &APrzerwano = {});
