/*
 * The carrier edit window over the contracts module's carriers query. It has symbol and name
 * boxes, the validity period from PWZ_DATA_OD to PWZ_DATA_DO, and its own status bar at the foot
 * of the layout. The controls' status tips are caught in event and shown in that bar.
 */
#include "Contracts/uFPrzewoznicyEdycja.h"

#include "Contracts/ContractsTexts.h"
#include "Contracts/uUmowyEdycjaPola.h"
#include "Contracts/udmUmowy.h"
#include "Db/DataSet.h"
#include "Firebird/Connection.h"

#include "Db/DataSource.h"
#include "DbWidgets/DbEdit.h"
#include "Firebird/Query.h"

#include <QLayout>
#include <QStatusBar>
#include <QStatusTipEvent>

using namespace UmowyEdycjaPola;

TfPrzewoznicyEdycja::TfPrzewoznicyEdycja(QObject *owner) : TfSzablonEdycja(owner), m_sbStatus(new QStatusBar(this))
{
    setObjectName(QStringLiteral("fPrzewoznicyEdycja"));
    dsDane()->SetDataSet(Modul().adqPrzewoznicy());
    m_eSymbol = PoleDodaj<DbEdit>(ContractsTexts::SEtykietaSymbol, QStringLiteral("PWZ_SYMBOL"));
    m_eNazwa = PoleDodaj<DbEdit>(ContractsTexts::SNazwa, QStringLiteral("PWZ_NAZWA"));
    // Both boxes get the same hint, as a tooltip and as a status tip for the window's own bar.
    for (DbEdit *pole : {m_eSymbol, m_eNazwa}) {
        pole->setToolTip(ContractsTexts::SSymbolPrzewoznikaPodpowiedz);
        pole->setStatusTip(ContractsTexts::SSymbolPrzewoznikaPodpowiedz);
    }
    m_eNazwa->setMinimumWidth(300);
    OkresDodaj(*this, QStringLiteral("PWZ_DATA_OD"), QStringLiteral("PWZ_DATA_DO"));
    m_sbStatus->setObjectName(QStringLiteral("sbStatus"));
    m_sbStatus->setSizeGripEnabled(false);
    layout()->addWidget(m_sbStatus);
    m_eSymbol->setFocus();
}

bool TfPrzewoznicyEdycja::event(QEvent *event)
{
    // Returning true marks the tip as handled here, after it is shown in this window's bar.
    if (event->type() == QEvent::StatusTip) {
        m_sbStatus->showMessage(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return TfSzablonEdycja::event(event);
}
