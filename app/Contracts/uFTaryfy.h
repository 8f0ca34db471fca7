/*
 * A tariffs window on the contracts base only, without the data window interface; its panel and
 * frame exist from construction on, under help context 112.
 */
#pragma once

#include "Contracts/uFUmowySzablon.h"

class TfrGridTaryfy;
class TPanelTytulowy;

// "Taryfy": the tariffs of the contracts database, only shown.
class TfTaryfy : public TfUmowySzablon
{
    Q_OBJECT

public:
    static constexpr int KontekstPomocy = 112;

    Q_INVOKABLE explicit TfTaryfy(QObject *owner = nullptr);

    TPanelTytulowy *pTaryfy() const { return m_pTaryfy; }
    TfrGridTaryfy *frTaryfy() const { return m_frTaryfy; }

private:
    TPanelTytulowy *m_pTaryfy;
    TfrGridTaryfy *m_frTaryfy;
};
