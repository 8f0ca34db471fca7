/*
 * Helpers that add rows to an edit window through its PoleDodaj: a lookup combo bound to a list
 * dataset, the two read-only period dates and a read-only activity check box. Modul hands out the
 * global contracts module or raises while there is none.
 */
#include "Contracts/uUmowyEdycjaPola.h"

#include "Contracts/ContractsTexts.h"
#include "Contracts/udmUmowy.h"
#include "Db/DataSet.h"
#include "Firebird/Connection.h"

#include "Browse/uFSzablonEdycja.h"
#include "Core/PmExcept.h"
#include "Db/DataSource.h"
#include "DbWidgets/DbCheckBox.h"
#include "DbWidgets/DbDateEdit.h"
#include "DbWidgets/DbLookupComboBox.h"

namespace UmowyEdycjaPola {

TdmUmowy &Modul()
{
    if (!dmUmowy)
        throw PmException(ContractsTexts::SBrakModuluUmow);
    return *dmUmowy;
}

DbLookupComboBox *LookupDodaj(TfSzablonEdycja &okno, const QString &etykieta, const QString &pole, DataSet *lista,
                              const QString &kluczListy, const QString &poleListy)
{
    // The list's DataSource has the window as its parent, so it is deleted together with the
    // window.
    auto *zrodlo = new DataSource(&okno);
    zrodlo->SetDataSet(lista);
    auto *lookup = okno.PoleDodaj<DbLookupComboBox>(etykieta, pole);
    lookup->SetKeyField(kluczListy);
    lookup->SetListField(poleListy);
    lookup->SetListSource(zrodlo);
    return lookup;
}

void OkresDodaj(TfSzablonEdycja &okno, const QString &poleOd, const QString &poleDo)
{
    okno.PoleDodaj<DbDateEdit>(ContractsTexts::SEtykietaObowiazujeOd, poleOd)->SetReadOnly(true);
    okno.PoleDodaj<DbDateEdit>(ContractsTexts::SEtykietaObowiazujeDo, poleDo)->SetReadOnly(true);
}

DbCheckBox *AktywnyDodaj(TfSzablonEdycja &okno, const QString &tekst, const QString &pole)
{
    // The check box gets an empty row label and shows its own text instead.
    auto *aktywny = okno.PoleDodaj<DbCheckBox>(QString(), pole);
    aktywny->setText(tekst);
    aktywny->SetReadOnly(true);
    return aktywny;
}

} // namespace UmowyEdycjaPola
