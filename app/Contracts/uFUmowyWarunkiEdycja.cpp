/*
 * The condition edit window over the conditions query. It has a factor lookup, an operator lookup
 * over vtOperatory with symbol and description columns, a value box with a station button, and the
 * active flag. Picking a factor copies its WRC_TYP into wrc_podst_typ, and the button is shown
 * only for factor ids 1 and 2. The button opens the station list, loading today's stations when
 * none are loaded, and writes the chosen station's number into UPW_WARTOSC.
 */
#include "Contracts/uFUmowyWarunkiEdycja.h"

#include "Contracts/ContractsTexts.h"
#include "Contracts/uUmowyEdycjaPola.h"
#include "Contracts/udmUmowy.h"
#include "Db/DataSet.h"
#include "Firebird/Connection.h"
#include "ProgramSettings/uDMMain.h"

#include "Db/DataSet.h"
#include "Db/DataSource.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "DbWidgets/DbCheckBox.h"
#include "DbWidgets/DbEdit.h"
#include "DbWidgets/DbLookupComboBox.h"
#include "Firebird/Query.h"
#include "Rtl/DateTime.h"
#include "Stations/uDMWOT.h"
#include "Stations/uFStacjeWybor.h"

#include <QDate>
#include <QHBoxLayout>
#include <QToolButton>

using namespace UmowyEdycjaPola;

namespace {

constexpr int CzynnikiWidoczne = 12;
constexpr int OperatoryWidoczne = 10;
constexpr int OdstepWyboruStacji = 5;

bool CzynnikStacji(const Variant &klucz)
{
    // An empty or null key counts as 0 and hides the button; a key of 2 shows it.
    const int id = klucz.IsEmptyOrNull() ? 0 : klucz.ToInt();
    return id == 1 || id == 2;
}

} // namespace

// A static hook for showing the station dialog, exec by default. Any result other than Accepted
// leaves the value untouched.
std::function<int(TFStacjaWybor &)> TfUmowyWarunkiEdycja::StacjaWyborPokaz = [](TFStacjaWybor &wybor) {
    return wybor.exec();
};

TfUmowyWarunkiEdycja::TfUmowyWarunkiEdycja(QObject *owner)
    : TfSzablonEdycja(owner)
    , m_eCzynnik2(new DbEdit(Zawartosc()))
    , m_btnStacja(new QToolButton(Zawartosc()))
{
    setObjectName(QStringLiteral("fUmowyWarunkiEdycja"));
    TdmUmowy &modul = Modul();
    dsDane()->SetDataSet(modul.adqWarunki());
    m_lcbCzynnik1 = LookupDodaj(*this, ContractsTexts::SEtykietaCzynnik1, QStringLiteral("UPW_PODST_WRC_ID"),
                                modul.adqCzynniki(), QStringLiteral("WRC_ID"), QStringLiteral("WRC_NAZWA"));
    m_lcbCzynnik1->setMaxVisibleItems(CzynnikiWidoczne);
    m_lcbOperator = LookupDodaj(*this, ContractsTexts::SEtykietaOperator, QStringLiteral("UPW_RELACJA"),
                                modul.vtOperatory(), QStringLiteral("Symbol"), QStringLiteral("Symbol"));
    m_lcbOperator->SetDropDownColumns({{QStringLiteral("Symbol"), ContractsTexts::SKolumnaSymbol, 70},
                                       {QStringLiteral("Opis"), ContractsTexts::SKolumnaOpis, 120}});
    m_lcbOperator->setMaxVisibleItems(OperatoryWidoczne);
    for (DbLookupComboBox *lookup : {m_lcbCzynnik1, m_lcbOperator})
        DeleteWylacz(lookup);

    m_eCzynnik2->setObjectName(QStringLiteral("UPW_WARTOSC"));
    m_eCzynnik2->SetDataSource(dsDane());
    m_eCzynnik2->SetFieldName(QStringLiteral("UPW_WARTOSC"));
    m_btnStacja->setObjectName(QStringLiteral("btnStacja"));
    m_btnStacja->setText(QStringLiteral("..."));
    auto *wartosc = new QHBoxLayout();
    wartosc->setSpacing(0);
    wartosc->addWidget(m_eCzynnik2, 1);
    wartosc->addWidget(m_btnStacja);
    WierszDodaj(ContractsTexts::SEtykietaCzynnik2, wartosc);
    m_cbAktywny = AktywnyDodaj(*this, ContractsTexts::SAktywny, QStringLiteral("UPW_AKTYWNY"));
    m_lcbCzynnik1->setMinimumWidth(250);

    // currentIndexChanged also follows record moves, so the button tracks each record. activated
    // comes only from the user's choice, so the type is copied only then and not while browsing.
    connect(m_lcbCzynnik1, &QComboBox::currentIndexChanged, this, &TfUmowyWarunkiEdycja::PrzyciskStacjiUaktualnij);
    connect(m_lcbCzynnik1, &QComboBox::activated, this, &TfUmowyWarunkiEdycja::CzynnikTypKopiuj);
    connect(m_btnStacja, &QToolButton::clicked, this, &TfUmowyWarunkiEdycja::StacjaWybierz);
    // Sets the button for the record that is current on opening.
    PrzyciskStacjiUaktualnij();
    m_lcbCzynnik1->setFocus();
}

void TfUmowyWarunkiEdycja::PrzyciskStacjiUaktualnij()
{
    m_btnStacja->setVisible(CzynnikStacji(m_lcbCzynnik1->KeyValue()));
}

void TfUmowyWarunkiEdycja::CzynnikTypKopiuj()
{
    ::DataSet *dane = dsDane()->GetDataSet();
    const Variant czynnik = m_lcbCzynnik1->KeyValue();
    // Without a dataset or a chosen factor there is nothing to copy.
    if (!dane || czynnik.IsEmptyOrNull())
        return;
    const Variant typ = Modul().adqCzynniki()->Lookup(QStringLiteral("WRC_ID"), {czynnik}, QStringLiteral("WRC_TYP"));
    // The record is put into edit state before the field is written.
    dsDane()->Edit();
    dane->FieldByName(QStringLiteral("wrc_podst_typ"))->SetValue(typ);
}

void TfUmowyWarunkiEdycja::WyborPrzygotuj(TFStacjaWybor &wybor) const
{
    TFrStacjeGrid *ramka = wybor.FrStacjeGrid();
    if (DMMain)
        DMMain->GridKoloryPrzypisz(*ramka);
    TWOTStationsList &stacje = DMWOT->Stations();
    // The filter is cleared so every station is listed, whatever an earlier use left.
    stacje.ClearFilterValues();
    stacje.ClearFilter();
    ramka->SetStationsList(&stacje);
    // Zero means no station has been picked in this window yet; otherwise the last pick is
    // preselected.
    if (m_stacjaWybranaId)
        wybor.SetSelectedId(m_stacjaWybranaId);
    // Under the value box, their right edges in line.
    wybor.adjustSize();
    const QPoint rog = m_eCzynnik2->mapToGlobal(QPoint(m_eCzynnik2->width(), m_eCzynnik2->height()));
    // If the box's bottom right corner is at (500, 300) and the dialog is 400 wide, the dialog
    // goes to (100, 305).
    wybor.SetPosition(QPoint(rog.x() - wybor.frameGeometry().width(), rog.y() + OdstepWyboruStacji));
}

void TfUmowyWarunkiEdycja::StacjaWybierz()
{
    if (!DMWOT)
        return;
    // Before the calculation has read a day the list is today's.
    if (DMWOT->Stations().Count() == 0) {
        DMWOT->ConnectWithDatabase();
        DMWOT->ReadWOTData(TDateTime::FromDate(QDate::currentDate()));
    }
    TFStacjaWybor wybor(this);
    WyborPrzygotuj(wybor);
    if (StacjaWyborPokaz(wybor) != QDialog::Accepted)
        return;
    const TWOTStationData *stacja = DMWOT->Stations().FindById(wybor.SelectedId());
    // An id not in the list writes nothing.
    if (!stacja)
        return;
    // Remembered so the next opening preselects this station.
    m_stacjaWybranaId = stacja->Id();
    dsDane()->Edit();
    dsDane()->GetDataSet()->FieldByName(QStringLiteral("UPW_WARTOSC"))->SetAsString(stacja->NumerAsString());
}
