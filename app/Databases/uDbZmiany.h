#pragma once

#include "Rtl/Interfaces.h"

#include <QString>
#include <QStringList>

// The changes other copies of the program (and this one) registered in the
// contracts database, one line per change: "Id|Nazwa=RekordId:Wlasna" with
// the change id, the table's name, the record's key and "1" when the change
// came from this program's own connection, else "0".
class TDbZmianyDane : public QStringList
{
public:
    // Appends the line unless the same line is there already.
    void Dodaj(const QString &AId, const QString &ANazwa, const QString &AWlasna, const QString &ARekordId);
    void Odczytaj(int AIndex, int &AId, bool &AWlasna, QString &ARekordId, QString &ANazwa) const;
};

class IDbZmianyModul;

// The change register's service: modules register to be told of changes.
class IDbZmianyObsluga : public virtual IInterface
{
public:
    // Adds the listener unless it is registered already.
    virtual void ModulRejestruj(IDbZmianyModul *AModul) = 0;
    virtual void ModulWyrejestruj(IDbZmianyModul *AModul) = 0;
};
Q_DECLARE_INTERFACE(IDbZmianyObsluga, "{821714A4-2864-4081-B32C-E5CCB5DF95FD}")

// A module told of the changes in the contracts database.
class IDbZmianyModul : public virtual IInterface
{
public:
    // The whole change list, whenever new changes were read.
    virtual void ZmianyPrzetworz(TDbZmianyDane &ADane) = 0;
    // The register's service; empty when the service goes away (the module
    // then forgets it).
    virtual void ZmianyObslugaUstaw(IDbZmianyObsluga *AObsluga) = 0;
};
Q_DECLARE_INTERFACE(IDbZmianyModul, "{582404E7-79D1-4AC1-9D34-7CD4AC7C41A2}")
