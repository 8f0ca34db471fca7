#pragma once

#include "Data/PmDaneKryteriow.h"
#include "Data/PmDBDelegates.h"
#include "Firebird/Connection.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <initializer_list>
#include <span>

class DataSet;
class MemTable;

namespace Fb {
class Query;
} // namespace Fb

// Where the goods modules take the goods database connection from: the
// main data module's, set at start-up.
using TTowaryPolaczenieZrodlo = std::function<Fb::Connection *()>;
void TowaryPolaczenieZrodloUstaw(TTowaryPolaczenieZrodlo zrodlo);

// Opens the goods connection. An embedded database that is missing is
// first created from the program's scripts with the sample goods, so that
// the program works out of the box.
void TowaryPolaczenieOtworz(Fb::Connection &polaczenie);

// "Obowiązuje do": the date, or "odwołania" for none or the open end (the
// edit text is then empty).
class TFieldGetTextObowiazujeDo : public TPmFieldGetTextDelegate
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TFieldGetTextObowiazujeDo(QObject *owner = nullptr) : TPmFieldGetTextDelegate(owner) {}

    void GetText(Field *sender, QString &text, bool displayText) override;
};

// One grid column of a goods list.
struct TKolumnaTowarow
{
    const char *Pole;
    const char *Nazwa;
    TPmTypPola Typ = tpString;
    int Szerokosc = 0;
    TAlignment Wyrownanie = taLeftJustify;
    bool Widoczna = true;
    const char *Format = "";
    // The class of a display-text delegate.
    const QMetaObject *Delegat = nullptr;
};

// The base of the goods data modules: the goods connection, queries over
// it, the criteria of their columns and further cursors over their rows.
class TdmTowary : public QObject
{
    Q_OBJECT

public:
    explicit TdmTowary(QObject *owner = nullptr) : QObject(owner) {}

    // A further cursor over the dataset's rows, owned by the module, with
    // the criteria's display properties.
    MemTable *Klon(::DataSet &zrodlo, const TPmDaneKryteriow &kryteria);

protected:
    Fb::Query *ZapytanieUtworz(const QString &nazwa, const QString &sql);
    TPmDaneKryteriow *KryteriaUtworz(const QString &nazwa, std::span<const TKolumnaTowarow> kolumny);
    // Binds the queries to the goods connection, opening it when it is
    // closed, and opens those not open yet.
    void ZapytaniaOtworz(std::initializer_list<Fb::Query *> zapytania);
    // The goods connection is there and open (it goes with the main data
    // module that made it).
    bool PolaczenieOtwarte() const { return m_sesja && m_sesja->Connected(); }

private:
    QPointer<Fb::Connection> m_sesja;
};
