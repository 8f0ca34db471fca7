#pragma once

#include <QString>

// Messages of the report layer.
namespace ReportTexts {

inline const QString SFileNotFound = QStringLiteral("Nie znaleziono pliku wydruku: %1");
inline const QString SFileUnreadable = QStringLiteral("Nie można odczytać pliku wydruku %1: %2");
inline const QString SMalformedXml = QStringLiteral("Plik wydruku %1 jest uszkodzony: %2 (wiersz %3, kolumna %4).");
inline const QString SBadTemplate = QStringLiteral("Plik wydruku %1 nie jest poprawnym szablonem wydruku: %2");
inline const QString SNotReportRoot = QStringLiteral("brak elementu głównego <report>");
inline const QString SUnknownElement = QStringLiteral("nieznany element <%1> w <%2>");
inline const QString SMissingAttribute = QStringLiteral("element <%1> nie ma atrybutu \"%2\"");
inline const QString SBadAttribute = QStringLiteral("nieprawidłowa wartość \"%2\" atrybutu \"%1\"");
inline const QString SUnclosedBracket = QStringLiteral("niezamknięty nawias \"[\" w tekście \"%1\"");
inline const QString SNoTemplate = QStringLiteral("Nie wczytano szablonu wydruku.");
inline const QString SUnknownDataSet = QStringLiteral("Szablon wydruku używa zbioru danych \"%1\", którego program nie udostępnia.");
inline const QString SUnknownLinkField = QStringLiteral("Zbiór danych \"%1\" nie ma pola \"%2\" łączącego pasma wydruku.");
inline const QString SBandError = QStringLiteral("Błąd podczas tworzenia wydruku (pasmo <%1>): %2");
inline const QString SPreviewTitle = QStringLiteral("Podgląd wydruku");
inline const QString SWriteError = QStringLiteral("Nie można zapisać pliku %1: %2");

} // namespace ReportTexts
