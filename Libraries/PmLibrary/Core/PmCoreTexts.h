/*
 * Holds the core library's message texts as inline QString constants, so every translation unit
 * shares one object of each without a separate definition. Callers fill the numbered placeholders
 * in order with QString::arg, as Resolve does with an interface id and CheckDelegateClass with two
 * class names. Texts without placeholders are used as they stand.
 */
#pragma once

#include <QString>

// Messages of the in-house core library.
namespace PmCoreTexts {

// One placeholder: the name of the macro.
inline const QString SCircularMacroReference = QStringLiteral("Circular reference for macro: %1 found.");
// %1 takes the detail of the failure while generating a GUID.
inline const QString SGuidCreateError = QStringLiteral("Podczas generowania identyfikatora GUID wystąpił błąd: %1");
inline const QString SWagonFormatNotSupported = QStringLiteral("Funkcja nie obsługuje formatu wagonu oznaczonego symbolem: %1");

// These texts serve the factory registry. %1 and %2 are interface and class identifiers, in the
// order each text names them.
inline const QString SFactoryNotFound = QStringLiteral("Factory for interface [%1] not found");
inline const QString SClassNotImplementInterface = QStringLiteral("Class [%1] does not implement interface [%2]");
inline const QString SSingletonFactoryNotExists = QStringLiteral("Factory not exists for singleton.");
inline const QString SFactoryCreatesNoObject = QStringLiteral("Factory for interface [%1] creates no objects");
inline const QString SFreeNotifiedNotSupported = QStringLiteral("Obiekt nie obsługuje interfejsu: IPmFreeNotified");
// Resolve passes GUIDToString of the missing interface id as %1. The result becomes the message of
// EPmContainerError.
inline const QString SServiceNotRegistered = QStringLiteral("Usługa o interfejsie [%1] nie jest zarejestrowana w kontenerze.");

inline const QString SItemNotFound = QStringLiteral("Nie znaleziono poszukiwanego elementu kolekcji.");
inline const QString SClassNotInheritedAfter = QStringLiteral("Class %1 is not inherited after: %2");
inline const QString SCollectionOwnerNotComponent =
    QStringLiteral("Właściciel kolekcji nie dziedziczy po klasie TComponent.");
inline const QString SLockAlreadySet = QStringLiteral("Blokada jest już założona.");
// %1 names the lock whose release was refused.
inline const QString SLockNotSet =
    QStringLiteral("Blokada %1 nie może zostać zdjęta, ponieważ nie została wcześniej założona");
// %1 takes the lock count at the time the property change was refused.
inline const QString SOneStepOnlyLockCount =
    QStringLiteral("Nie można ustawić własności OneStepOnly. Licznik blokad ma wartość: %1");
inline const QString SIntfNotSupportedMultiData =
    QStringLiteral("Interfejs nie obsługuje interfejsu: %1 w trybie MultiData.");
inline const QString SObserverManagerNotFound = QStringLiteral("ObserverManager not found.");
inline const QString SFreeNotifyManagerNotFound = QStringLiteral("FreeNotifyManager not found.");
inline const QString SUnknownEncoding = QStringLiteral("Nieznane kodowanie znaków: %1");

// Three placeholders: the rejected type, the property, and the type that holds the property.
inline const QString STypeNotSupported = QStringLiteral("Type: %1 is not supported in property: %2 of type: %3");
inline const QString SPropertyReadOnly = QStringLiteral("Własność: %1 jest tylko do odczytu.");
inline const QString SPropertyUnknownKind = QStringLiteral("Nieznany typ własności: %1 dla elementu: %2");
inline const QString SPropertyNotFound = QStringLiteral("Na liście nie znaleziono elementu o nazwie: %1");
inline const QString SIniFileNotAssigned = QStringLiteral("Wskaźnik na obiekt klasy TCustomIniFile nie jest zainicjalizowany.");
inline const QString SIniSectionMissing = QStringLiteral("Nie podano nazwy sekcji w pliku ini.");

inline const QString SClassListNotFound = QStringLiteral("Nie znaleziono listy klas o identyfikatorze: %1");
inline const QString SSelectableClassesNotFoundForId = QStringLiteral("Nie znaleziono klas do wyboru dla identyfikatora: %1");
inline const QString SSelectableClassesNotFoundForClass = QStringLiteral("Nie znaleziono klas do wyboru dla klasy: %1");
inline const QString SPublishedPropertyNotFound = QStringLiteral("Nie znaleziono własności publikowanej: %1 dla klasy %2");
inline const QString SClassNotDescendant = QStringLiteral("Klasa: %1 nie dziedziczy po klasie %2");
inline const QString SMethodNotFound = QStringLiteral("Nie znaleziono metody: %1 dla klasy: %2");

// XML object serializer.
inline const QString SObjectClassesDiffer = QStringLiteral("Niezgodne klasy obiektów: %1:%2 i %3");
inline const QString SObjectCreateForbidden = QStringLiteral("Utworzenie obiektu jest zabronione.");
// %1 names the XML node in this message and the next.
inline const QString SNodeNotStream = QStringLiteral("Node %1 cannot be deserialized to stream.");
inline const QString SNodeNotFound = QStringLiteral("Node %1 not found.");
inline const QString SStreamPositionNotSet = QStringLiteral("Dla strumienia nie można ustawić pozycji: %1");
inline const QString SInvalidBase64 = QStringLiteral("Nieprawidłowy zapis danych w kodzie Base64.");
inline const QString SInvalidIdentifier = QStringLiteral("'%1' nie jest prawidłową wartością typu %2");
// The file variant puts the file name first, so the detail and byte offset move from %1 and %2 to
// %2 and %3.
inline const QString SXmlInvalid = QStringLiteral("Nieprawidłowy dokument XML: %1 (bajt %2).");
inline const QString SXmlFileInvalid = QStringLiteral("Nieprawidłowy dokument XML w pliku %1: %2 (bajt %3).");
// %1 is the file, %2 its size and %3 the largest size allowed, both sizes in bytes.
inline const QString SXmlFileTooLarge =
    QStringLiteral("Plik ustawień \"%1\" jest za duży: ma %2 bajtów, a plik ustawień może mieć najwyżej %3 bajtów.");
// Lower-case fragments with no placeholder, unlike the full sentences around them.
inline const QString SXmlNoRootElement = QStringLiteral("brak elementu głównego");
inline const QString SXmlBadTag = QStringLiteral("błędny znacznik");
inline const QString SXmlBadEndTag = QStringLiteral("znacznik końcowy nie pasuje do początkowego");
inline const QString SXmlBadAttribute = QStringLiteral("błędny atrybut");
inline const QString SXmlBadText = QStringLiteral("błędny tekst, komentarz lub sekcja CDATA");
inline const QString SXmlBadDeclaration = QStringLiteral("błędna deklaracja lub instrukcja przetwarzania");
inline const QString SXmlBadSyntax = QStringLiteral("błąd składni");

// Processes and delegates.
inline const QString SProcessNotSet = QStringLiteral("Process is not defined.");
// CheckDelegateClass passes the item's delegate base class name as %1 and the rejected class name
// as %2.
inline const QString SWrongClassName = QStringLiteral("Wrong class name (%1<>%2)");

// The inspector's class-name property editor.
inline const QString SClassPropertyNotFound = QStringLiteral("Nie znaleziono własności przechowującej klasę własności: %1");

} // namespace PmCoreTexts
