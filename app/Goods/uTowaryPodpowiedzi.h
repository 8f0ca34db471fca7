#pragma once

#include "Goods/uTowaryIntf.h"
#include "Ui/Grid/PmDBGridEh.h"

// The hint of a cell of NHM markings: one line "symbol: description" per
// symbol of the cell (separated by spaces or commas), without width limit.
class TNHMOznaczeniaDataHintShowDelegate : public TPmDbGridEhColumnsDataHintShowDelegateBase
{
    Q_OBJECT

public:
    TNHMOznaczeniaDataHintShowDelegate(QObject *owner, const IntfPtr<IFRQ_TowaryNHMOznaczenia> &oznaczenia);

    static QString Podpowiedz(IFRQ_TowaryNHMOznaczenia &oznaczenia, const QString &tekst);

protected:
    void DataHintShow(TColumnEh &column, int row, TDBGridEhDataHintParams &params, bool &processed) override;

private:
    IntfPtr<IFRQ_TowaryNHMOznaczenia> m_oznaczenia;
};

// The hint of a cell: the display text of another field of the same
// record, without width limit; none when the record has no such field.
class TPmDbGridEhColumnsDataHintShowFromFieldDelegate : public TPmDbGridEhColumnsDataHintShowDelegateBase
{
    Q_OBJECT

public:
    TPmDbGridEhColumnsDataHintShowFromFieldDelegate(QObject *owner, const QString &hintFieldName);

protected:
    void DataHintShow(TColumnEh &column, int row, TDBGridEhDataHintParams &params, bool &processed) override;

private:
    QString m_hintFieldName;
};

// Gives the grid's column of the field the delegate and turns the column's tooltips on; nothing without such a column.
void KolumnaPodpowiedzUstaw(TPmDBGridEh &grid, const QString &fieldName, TPmDbGridEhColumnsDataHintShowDelegateBase *delegat);
