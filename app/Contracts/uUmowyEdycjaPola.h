#pragma once

#include <QString>

class DataSet;
class DbCheckBox;
class DbLookupComboBox;
class TdmUmowy;
class TfSzablonEdycja;

// What the edit windows of the contracts windows share: the contracts
// module they work on and the rows every one of them has.
namespace UmowyEdycjaPola {

// The program's contracts module; raises while there is none.
TdmUmowy &Modul();

// A drop-down for the key field listing the shown field of the list's
// records by their key field.
DbLookupComboBox *LookupDodaj(TfSzablonEdycja &okno, const QString &etykieta, const QString &pole, DataSet *lista,
                              const QString &kluczListy, const QString &poleListy);

// The read-only validity period: "Obowiązuje od:" and "Obowiązuje do:".
void OkresDodaj(TfSzablonEdycja &okno, const QString &poleOd, const QString &poleDo);

// A read-only check box of the activity field.
DbCheckBox *AktywnyDodaj(TfSzablonEdycja &okno, const QString &tekst, const QString &pole);

} // namespace UmowyEdycjaPola
