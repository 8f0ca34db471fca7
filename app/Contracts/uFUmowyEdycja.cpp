/*
 * The contract edit window over the contracts query. It has a number box, a carrier lookup into
 * the carriers query keyed by PWZ_PWZ_ID and showing PWZ_SYMBOL, the validity period and the
 * active flag.
 */
#include "Contracts/uFUmowyEdycja.h"

#include "Contracts/ContractsTexts.h"
#include "Contracts/uUmowyEdycjaPola.h"
#include "Contracts/udmUmowy.h"
#include "Db/DataSet.h"
#include "Firebird/Connection.h"

#include "Db/DataSource.h"
#include "DbWidgets/DbEdit.h"
#include "DbWidgets/DbLookupComboBox.h"
#include "Firebird/Query.h"

using namespace UmowyEdycjaPola;

TfUmowyEdycja::TfUmowyEdycja(QObject *owner) : TfSzablonEdycja(owner)
{
    setObjectName(QStringLiteral("fUmowyEdycja"));
    TdmUmowy &modul = Modul();
    dsDane()->SetDataSet(modul.adqUmowy());
    m_eNumer = PoleDodaj<DbEdit>(ContractsTexts::SEtykietaNumer, QStringLiteral("U_NAZWA"));
    m_lcbPrzewoznik = LookupDodaj(*this, ContractsTexts::SEtykietaPrzewoznik, QStringLiteral("U_PWZ_PWZ_ID"),
                                  modul.adqPrzewoznicy(), QStringLiteral("PWZ_PWZ_ID"), QStringLiteral("PWZ_SYMBOL"));
    // A contract without a carrier shows SBrak in the list instead of a blank item.
    m_lcbPrzewoznik->SetNullItemText(ContractsTexts::SBrak);
    // The combo widens to its longest carrier symbol.
    m_lcbPrzewoznik->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    OkresDodaj(*this, QStringLiteral("U_OBOWIAZUJE_OD"), QStringLiteral("U_OBOWIAZUJE_DO"));
    AktywnyDodaj(*this, ContractsTexts::SAktywny, QStringLiteral("U_AKTYWNY"));
    m_eNumer->setMinimumWidth(220);
    m_eNumer->setFocus();
}
