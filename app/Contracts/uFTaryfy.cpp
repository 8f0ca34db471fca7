/*
 * The tariffs window: one caption panel holding the tariffs frame. Both are made in the
 * constructor, and the frame is joined to the contracts module at once.
 */
#include "Contracts/uFTaryfy.h"

#include "Contracts/ContractsTexts.h"
#include "Contracts/uFrGridUmowy.h"
#include "Contracts/uPanelTytulowy.h"

#include <QVBoxLayout>

TfTaryfy::TfTaryfy(QObject *owner)
    : TfUmowySzablon(qobject_cast<QWidget *>(owner), QStringLiteral("fTaryfy"), ContractsTexts::STaryfyOkno,
                     KontekstPomocy)
    , m_pTaryfy(PanelUtworz(QStringLiteral("pTaryfy"), ContractsTexts::STaryfyOkno))
    , m_frTaryfy(new TfrGridTaryfy())
{
    RamkaWstaw(m_frTaryfy, m_pTaryfy);
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(m_pTaryfy);
}
