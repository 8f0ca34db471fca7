#pragma once

#include <QString>

class QObject;
class QWidget;

// The window ids of the working windows.
namespace OknaId {
inline const QString Obliczenia = QStringLiteral("{DB3D6FAC-1287-48A5-9ABD-B1221D420FCD}");
inline const QString Umowy = QStringLiteral("{CDBAD695-AE2B-4098-8EE1-09470659301E}");
inline const QString Przewoznicy = QStringLiteral("{BE729C83-1767-48DD-8AC5-4E81BD0E0970}");
inline const QString Taryfy = QStringLiteral("FRQ_TARYFY");
inline const QString TowaryNHM = QStringLiteral("FRQ_TOWARY_NHM");
inline const QString TowaryRID = QStringLiteral("FRQ_TOWARY_RID");
inline const QString TowaryTWR = QStringLiteral("FRQ_TOWARY_TWR");
inline const QString Szablony = QStringLiteral("FRQ_SZABLONY");
inline const QString SzablonyWybor = QStringLiteral("FRQ_SZABLONY_WYBOR");
inline const QString ObliczeniaListaUwag = QStringLiteral("FRQ_OBLICZENIA_LISTA_UWAG");
} // namespace OknaId

// The class name of the window of an id (compared exactly); empty for an id
// that names none.
QString OknoKlasa(const QString &AOknoId);

// A new window of the id, created by its class name with the owner; nullptr
// for an unknown id and for a window whose class the program does not hold.
// Raises when the class is not a window. The caller owns the result.
QWidget *OknoUtworz(const QString &AOknoId, QObject *AOwner);
// The detail window of the id: "memo" gives the memo frame; others none.
QWidget *DetaleUtworz(const QString &ADetaleId, QObject *AOwner);
