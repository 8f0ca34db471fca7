/*
 * Keeps the mail settings of printouts in the "Poczta" section of an INI file and sends a printout
 * as an SMTP attachment. A sending first checks the message and picks the attachment format by its
 * filter text. It then writes the attachment into a temporary folder that is removed when the
 * sending returns or raises, and composes the mail. Finally it drives the client by polling until
 * the done callback fires, the deadline passes or the caller's stop callback answers true. Every
 * failure leaves as a PmException, the client's own words, when there are any, as its details.
 */
#include "Printing/uWydrukiPoczta.h"

#include "Printing/PrintingTexts.h"

#include "Core/PmExcept.h"
#include "Report/PreparedReport.h"
#include "Rtl/IniFile.h"
#include "Ui/ErrorReport/SmtpClient.h"
#include "engine/EngineFolders.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

const QString SekcjaPoczta = QStringLiteral("Poczta");

// The attachment's name: the printout's with the format's extension.
QString PlikZalacznika(const QTemporaryDir &AFolder, const ReportExportFormat &AFormat)
{
    // Only the format's first extension is used, so every attachment has the same fixed base name,
    // e.g. that name plus ".pdf" inside the temporary folder.
    return AFolder.filePath(PrintingTexts::SPocztaPlik + QLatin1Char('.') + AFormat.Extensions.first());
}

// Matches the filter text exactly and the first match wins; a filter missing from the list raises,
// with that filter in the message.
const ReportExportFormat &FormatZalacznika(const std::vector<ReportExportFormat> &AFormaty, const QString &AFiltr)
{
    for (const ReportExportFormat &format : AFormaty) {
        if (format.Filter == AFiltr)
            return format;
    }
    throw PmException(PrintingTexts::SPocztaBrakFormatu.arg(AFiltr));
}

// The checks run in this order, so only the first missing item is reported; a recipient text made
// only of separators and spaces counts as no recipient.
void Sprawdz(const TWydrukPocztaWiadomosc &AWiadomosc)
{
    const TWydrukPocztaUstawienia &ustawienia = AWiadomosc.Ustawienia;
    if (WydrukPocztaAdresaci(ustawienia.Adresat).isEmpty())
        throw PmException(PrintingTexts::SPocztaBrakAdresata);
    if (ustawienia.NadawcaAdres.trimmed().isEmpty())
        throw PmException(PrintingTexts::SPocztaBrakNadawcy);
    if (ustawienia.Serwer.trimmed().isEmpty())
        throw PmException(PrintingTexts::SPocztaBrakSerwera);
}

// A failure of the sending, the cause in Polish, the server's or libcurl's
// own words as its details.
[[noreturn]] void Niepowodzenie(const QString &AKomunikat, const QString &ASzczegoly = QString())
{
    // The exception is built first so its details can be attached before it is thrown; empty
    // details are passed as they are.
    PmException blad(AKomunikat);
    blad.SetDetails(ASzczegoly);
    throw blad;
}

// Runs the exchange to its end within the limit, or until the user stops it.
// An exchange cut short once the whole message went out may have left it
// with the server: the user is told so, lest it be sent twice.
void Wyslij(const TSmtpSettings &AKonto, const TWydrukPocztaWiadomosc &AWiadomosc, const QByteArray &ATresc,
            const TWydrukPocztaPrzerwano &APrzerwano)
{
    // The callback writes the two locals by reference, and the loop below watches them; the client
    // lives in this frame, so the callback cannot outlive them.
    const TWydrukPocztaUstawienia &ustawienia = AWiadomosc.Ustawienia;
    TSmtpClient klient;
    bool zakonczone = false;
    int blad = 0;
    klient.SetOnRequestDone([&](TSmtpRequest, int AKod) {
        zakonczone = true;
        blad = AKod;
    });
    // The limit is the program's own over the whole exchange, so that it is
    // reported in Polish whichever step the server stops answering at.
    klient.Connect(AKonto, ustawienia.NadawcaAdres.trimmed(), WydrukPocztaAdresaci(ustawienia.Adresat), ATresc, 0);
    // The deadline starts only after Connect returns, so the time Connect takes is not counted; a
    // LimitCzasu of 60 gives a 60-second window from here.
    const QDeadlineTimer termin(std::chrono::seconds(ustawienia.LimitCzasu));
    // Each pass checks the stop request first, then the deadline, then gives the client a slice of
    // work and lets the program process its events, so the progress window and its stop button
    // stay live.
    while (!zakonczone) {
        if (APrzerwano && APrzerwano()) {
            // Read before Abort, so that the message chosen reflects the exchange as it stood when
            // the user stopped it.
            const bool wyslana = klient.WholeMessageSent();
            klient.Abort();
            Niepowodzenie(wyslana ? PrintingTexts::SPocztaPrzerwanoPoWyslaniu : PrintingTexts::SPocztaPrzerwano);
        }
        if (termin.hasExpired()) {
            const bool wyslana = klient.WholeMessageSent();
            // The reason text is also taken from the client before Abort.
            const QString przyczyna = klient.LimitMessage(ustawienia.LimitCzasu);
            klient.Abort();
            Niepowodzenie((wyslana ? PrintingTexts::SPocztaNiepotwierdzona : PrintingTexts::SPocztaBlad).arg(przyczyna));
        }
        klient.Process(50);
        QCoreApplication::processEvents();
    }
    // A nonzero code from the done callback is a failure, reported with the client's message and
    // details.
    if (blad != 0)
        Niepowodzenie(PrintingTexts::SPocztaBlad.arg(klient.ErrorMessage()), klient.ErrorDetail());
}

} // namespace

// Empty when the engine has no user folder, and an empty name makes the reading and writing below
// do nothing.
QString WydrukiUstawieniaPlik()
{
    const QString folder = EngineUserFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(PrintingTexts::SPlikUstawienWydrukow);
}

TWydrukPocztaUstawienia WydrukPocztaOdczytaj(const QString &APlik)
{
    TWydrukPocztaUstawienia ustawienia;
    // Without a file the struct's defaults stand: port 25, a 60-second limit and empty texts.
    if (APlik.isEmpty())
        return ustawienia;
    const IniFile ini(APlik);
    // Serwer, Port and LimitCzasu fall back to the struct's own values when a key is missing; the
    // other texts fall back to empty.
    ustawienia.Serwer = ini.ReadString(SekcjaPoczta, QStringLiteral("Serwer"), ustawienia.Serwer);
    ustawienia.Port = ini.ReadInteger(SekcjaPoczta, QStringLiteral("Port"), ustawienia.Port);
    ustawienia.LimitCzasu = ini.ReadInteger(SekcjaPoczta, QStringLiteral("LimitCzasu"), ustawienia.LimitCzasu);
    ustawienia.NadawcaAdres = ini.ReadString(SekcjaPoczta, QStringLiteral("NadawcaAdres"), QString());
    ustawienia.NadawcaNazwa = ini.ReadString(SekcjaPoczta, QStringLiteral("NadawcaNazwa"), QString());
    ustawienia.Uzytkownik = ini.ReadString(SekcjaPoczta, QStringLiteral("Uzytkownik"), QString());
    ustawienia.Adresat = ini.ReadString(SekcjaPoczta, QStringLiteral("Adresat"), QString());
    ustawienia.Temat = ini.ReadString(SekcjaPoczta, QStringLiteral("Temat"), QString());
    ustawienia.Zalacznik = ini.ReadString(SekcjaPoczta, QStringLiteral("Zalacznik"), QString());
    return ustawienia;
}

void WydrukPocztaZapisz(const TWydrukPocztaUstawienia &AUstawienia, const QString &APlik)
{
    if (APlik.isEmpty())
        return;
    IniFile ini(APlik);
    ini.WriteString(SekcjaPoczta, QStringLiteral("Serwer"), AUstawienia.Serwer);
    ini.WriteInteger(SekcjaPoczta, QStringLiteral("Port"), AUstawienia.Port);
    ini.WriteInteger(SekcjaPoczta, QStringLiteral("LimitCzasu"), AUstawienia.LimitCzasu);
    ini.WriteString(SekcjaPoczta, QStringLiteral("NadawcaAdres"), AUstawienia.NadawcaAdres);
    ini.WriteString(SekcjaPoczta, QStringLiteral("NadawcaNazwa"), AUstawienia.NadawcaNazwa);
    ini.WriteString(SekcjaPoczta, QStringLiteral("Uzytkownik"), AUstawienia.Uzytkownik);
    ini.WriteString(SekcjaPoczta, QStringLiteral("Adresat"), AUstawienia.Adresat);
    ini.WriteString(SekcjaPoczta, QStringLiteral("Temat"), AUstawienia.Temat);
    ini.WriteString(SekcjaPoczta, QStringLiteral("Zalacznik"), AUstawienia.Zalacznik);
    ini.UpdateFile();
}

QStringList WydrukPocztaAdresaci(const QString &AAdresat)
{
    QStringList adresy;
    for (const QString &adres : AAdresat.split(QRegularExpression(QStringLiteral("[,;]")))) {
        if (!adres.trimmed().isEmpty())
            adresy.append(adres.trimmed());
    }
    return adresy;
}

void WydrukPocztaWyslij(const TWydrukPocztaWiadomosc &AWiadomosc, const std::vector<ReportExportFormat> &AFormaty,
                        const PreparedReport &AWydruk, const TWydrukPocztaPrzerwano &APrzerwano)
{
    // Validation runs before the export, so a missing field costs no file writing.
    Sprawdz(AWiadomosc);
    const TWydrukPocztaUstawienia &ustawienia = AWiadomosc.Ustawienia;
    const ReportExportFormat &format = FormatZalacznika(AFormaty, ustawienia.Zalacznik);
    // The folder, and with it every attachment file, lives until this function returns or throws.
    const QTemporaryDir folder;
    if (!folder.isValid())
        Niepowodzenie(PrintingTexts::SPocztaBrakFolderu.arg(QDir::toNativeSeparators(QDir::tempPath())),
                      folder.errorString());
    TSmtpMail poczta;
    poczta.FromName = ustawienia.NadawcaNazwa;
    poczta.FromAddress = ustawienia.NadawcaAdres.trimmed();
    // The header holds the cleaned addresses joined by ", ", while Wyslij passes the list itself
    // for delivery.
    poczta.ToAddress = WydrukPocztaAdresaci(ustawienia.Adresat).join(QStringLiteral(", "));
    poczta.Subject = ustawienia.Temat;
    // The body is split on newlines into the lines the composer takes.
    poczta.BodyLines = AWiadomosc.Tresc.split(QLatin1Char('\n'));
    // The attachments are whatever list of files the format's Write reports for this path.
    poczta.Attachments = format.Write(AWydruk, PlikZalacznika(folder, format));
    poczta.Charset = "UTF-8";

    TSmtpSettings konto;
    konto.Host = ustawienia.Serwer.trimmed();
    konto.Port = QString::number(ustawienia.Port);
    konto.UserName = ustawienia.Uzytkownik.trimmed();
    // With no user name, no password is sent and no authentication is tried, even when a password
    // was typed; otherwise the client selects the method itself.
    konto.Password = konto.UserName.isEmpty() ? QString() : AWiadomosc.Haslo;
    konto.AuthType = konto.UserName.isEmpty() ? smtpAuthNone : smtpAuthAutoSelect;
    // ComposeMail turns the mail into the raw message bytes that the exchange sends.
    Wyslij(konto, AWiadomosc, ComposeMail(poczta), APrzerwano);
}
