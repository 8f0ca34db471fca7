/*
 * The contract position edit window over the positions query. It has a symbol, a rate, currency
 * and unit lookups keyed and shown by their symbols, the tariff discount, the period and the
 * active flag. StawkaUaktualnij enables the rate, currency and unit only while the discount box is
 * empty, and runs on each edit of that box and on each dataset or state change.
 */
#include "Contracts/uFUmowyPozycjeEdycja.h"

#include "Contracts/ContractsTexts.h"
#include "Contracts/uUmowyEdycjaPola.h"
#include "Contracts/udmUmowy.h"
#include "Db/DataSet.h"
#include "Firebird/Connection.h"

#include "Db/DataSet.h"
#include "Db/DataSource.h"
#include "DbWidgets/DbEdit.h"
#include "DbWidgets/DbLookupComboBox.h"
#include "DbWidgets/DbNumberEdit.h"
#include "Firebird/Query.h"

using namespace UmowyEdycjaPola;

namespace {
// Used both to bind the discount box and to test whether the record has the field at all.
const QString PoleZnizki = QStringLiteral("up_znizka_taryfowa");
}

TfUmowyPozycjeEdycja::TfUmowyPozycjeEdycja(QObject *owner) : TfSzablonEdycja(owner)
{
    setObjectName(QStringLiteral("fUmowyPozycjeEdycja"));
    TdmUmowy &modul = Modul();
    dsDane()->SetDataSet(modul.adqPozycje());
    m_eSymbol = PoleDodaj<DbEdit>(ContractsTexts::SEtykietaSymbolPozycji, QStringLiteral("UP_SYMBOL"));
    m_eSymbol->setToolTip(ContractsTexts::SSymbolPozycjiPodpowiedz);
    m_eStawka = PoleDodaj<DbNumberEdit>(ContractsTexts::SEtykietaStawka, QStringLiteral("UP_STAWKA"));
    m_lcbWaluta = LookupDodaj(*this, ContractsTexts::SEtykietaWaluta, QStringLiteral("UP_STAWKA_WLT_SYMBOL"),
                              modul.adqWaluty(), QStringLiteral("WLT_SYMBOL"), QStringLiteral("WLT_SYMBOL"));
    m_lcbJednostka = LookupDodaj(*this, ContractsTexts::SEtykietaJednostka, QStringLiteral("UP_STAWKA_JDN_SYMBOL"),
                                 modul.adqJednostki(), QStringLiteral("JDN_SYMBOL"), QStringLiteral("JDN_SYMBOL"));
    m_eZnizka = PoleDodaj<DbEdit>(ContractsTexts::SEtykietaZnizka, PoleZnizki);
    OkresDodaj(*this, QStringLiteral("UP_OBOWIAZUJE_OD"), QStringLiteral("UP_OBOWIAZUJE_DO"));
    AktywnyDodaj(*this, ContractsTexts::SAktywna, QStringLiteral("UP_AKTYWNA"));
    m_eSymbol->setMinimumWidth(250);

    // What is typed counts at once, before it goes into the field.
    connect(m_eZnizka, &QLineEdit::textChanged, this, &TfUmowyPozycjeEdycja::StawkaUaktualnij);
    // The controls' own state follows the dataset: the rule comes after it.
    connect(dsDane(), &DataSource::dataSetChanged, this, &TfUmowyPozycjeEdycja::StawkaUaktualnij);
    connect(dsDane(), &DataSource::stateChanged, this, &TfUmowyPozycjeEdycja::StawkaUaktualnij);
    // No signal has fired yet, so the starting state is set by hand.
    StawkaUaktualnij();
    m_eSymbol->setFocus();
}

void TfUmowyPozycjeEdycja::StawkaUaktualnij()
{
    const ::DataSet *dane = dsDane()->GetDataSet();
    // With "5" typed into the discount box and the field present, bezZnizki is false and all three
    // controls are disabled. Clearing the box makes it true again. No dataset, or a dataset
    // without the field, leaves them enabled.
    const bool bezZnizki = !dane || !dane->FindField(PoleZnizki) || m_eZnizka->text().isEmpty();
    for (QWidget *kontrolka : std::initializer_list<QWidget *>{m_eStawka, m_lcbWaluta, m_lcbJednostka})
        kontrolka->setEnabled(bezZnizki);
}
