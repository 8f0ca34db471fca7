/*
 * Provides the common parts of the goods data modules. The connection source is a function set at
 * start-up and held in a function-local static; it must be set before any module opens its
 * queries, or ZapytaniaOtworz raises SBrakPolaczeniaTowary. Opening a connection first makes sure
 * an embedded database exists. TdmTowary creates queries, criteria and clones with itself as
 * QObject parent, so all of them are deleted together with the module.
 */
#include "Goods/uDMTowary.h"

#include "Databases/ProgramDatabases.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "Firebird/Connection.h"
#include "Firebird/Query.h"
#include "Goods/GoodsTexts.h"
#include "Rtl/Exceptions.h"
#include "Rtl/SysUtils.h"

#include <QFileInfo>

namespace {

// An empty std::function until TowaryPolaczenieZrodloUstaw is called.
TTowaryPolaczenieZrodlo &Zrodlo()
{
    static TTowaryPolaczenieZrodlo zrodlo;
    return zrodlo;
}

} // namespace

void TowaryPolaczenieZrodloUstaw(TTowaryPolaczenieZrodlo zrodlo)
{
    Zrodlo() = std::move(zrodlo);
}

void TowaryPolaczenieOtworz(Fb::Connection &polaczenie)
{
    // An open connection is neither reopened nor has its database checked again.
    if (polaczenie.Connected())
        return;
    const Fb::ConnectionParams &parametry = polaczenie.Params();
    // Only an embedded connection has its database file checked and created here; a server's
    // database is left to the server.
    if (parametry.IsEmbedded())
        EnsureProgramDatabase(ProgramDatabase::Goods, parametry.Value(Fb::ConnectionParams::Database),
                              DatabaseContent::SchemaAndSample);
    polaczenie.Open();
}

void TFieldGetTextObowiazujeDo::GetText(Field *sender, QString &text, bool displayText)
{
    // A null field becomes an empty date and so shows "odwołania". The comparison uses dates only:
    // with OpenEndDate on 2099-12-31, a value of 2099-12-31 10:00 counts as open-ended, while
    // 2030-05-01 shows in the field's own format.
    const TDateTime data = sender->IsNull() ? TDateTime() : sender->AsDateTime();
    if (data.IsEmpty() || data.ToDate() >= OpenEndDate().ToDate())
        text = displayText ? GoodsTexts::SOdwolania : QString();
    else
        text = sender->TextDefault(displayText);
}

Fb::Query *TdmTowary::ZapytanieUtworz(const QString &nazwa, const QString &sql)
{
    auto *zapytanie = new Fb::Query(this);
    zapytanie->setObjectName(nazwa);
    zapytanie->SetSQL(sql);
    return zapytanie;
}

TPmDaneKryteriow *TdmTowary::KryteriaUtworz(const QString &nazwa, std::span<const TKolumnaTowarow> kolumny)
{
    // Creates one criterion per column, in table order. The char texts are read as UTF-8. Delegate
    // classes need a Q_INVOKABLE constructor taking a QObject*, because newInstance returns null
    // otherwise.
    auto *kryteria = new TPmDaneKryteriow(this);
    kryteria->setObjectName(nazwa);
    for (const TKolumnaTowarow &kolumna : kolumny) {
        TPmDaneKryterium *kryterium = kryteria->ListaKryteriow()->Add();
        kryterium->SetNazwaPola(QString::fromUtf8(kolumna.Pole));
        kryterium->SetNazwaKryterium(QString::fromUtf8(kolumna.Nazwa));
        kryterium->SetTypPola(kolumna.Typ);
        kryterium->SetDefaultWidth(kolumna.Szerokosc);
        kryterium->SetAlignment(kolumna.Wyrownanie);
        kryterium->SetShowDefault(kolumna.Widoczna);
        kryterium->SetDisplayFormat(QString::fromUtf8(kolumna.Format));
        if (kolumna.Delegat)
            kryterium->SetFieldGetTextDelegateRef(
                qobject_cast<TPmFieldGetTextDelegate *>(kolumna.Delegat->newInstance(Q_ARG(QObject *, nullptr))));
    }
    return kryteria;
}

void TdmTowary::ZapytaniaOtworz(std::initializer_list<Fb::Query *> zapytania)
{
    // Reached on the first call, or when the QPointer has turned null because the connection
    // object was destroyed. Calling an empty std::function would throw bad_function_call, so it is
    // checked first.
    if (!m_sesja || !m_sesja->Connected()) {
        Fb::Connection *polaczenie = Zrodlo() ? Zrodlo()() : nullptr;
        if (!polaczenie)
            throw Exception(GoodsTexts::SBrakPolaczeniaTowary);
        TowaryPolaczenieOtworz(*polaczenie);
        for (Fb::Query *zapytanie : zapytania) {
            // Each query is closed before being rebound, so it never stays open on a connection
            // other than the one it names.
            zapytanie->Close();
            zapytanie->SetConnection(polaczenie);
        }
        m_sesja = polaczenie;
    }
    for (Fb::Query *zapytanie : zapytania) {
        // Catches queries that were not bound in the branch above, for example those passed in a
        // later call while the session was already open.
        if (zapytanie->Connection() != m_sesja) {
            zapytanie->Close();
            zapytanie->SetConnection(m_sesja);
        }
        zapytanie->Prepare();
        zapytanie->Open();
    }
}

MemTable *TdmTowary::Klon(::DataSet &zrodlo, const TPmDaneKryteriow &kryteria)
{
    auto *klon = new MemTable(this);
    // The clone's fields get the same display properties, with the same flags, as the queries get
    // in their AfterOpen handlers.
    klon->CloneCursor(zrodlo, true);
    kryteria.SetDataSetFieldsProperties(klon, false, false);
    return klon;
}
