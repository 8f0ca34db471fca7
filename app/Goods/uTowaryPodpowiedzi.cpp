/*
 * Supplies cell hints for the goods grids. One delegate turns a cell of NHM symbols into one line
 * per symbol with its description. The other shows another field of the same record.
 * KolumnaPodpowiedzUstaw attaches either delegate to a column found by field name. Both delegates
 * look the field up through the column's host grid, set the hint without a width limit and mark
 * the event processed, so a field that isn't found leaves the default hint handling in place.
 */
#include "Goods/uTowaryPodpowiedzi.h"

#include "Db/Field.h"
#include "DbWidgets/DBGridEhColumns.h"

#include <QRegularExpression>

namespace {

::Field *PoleKolumny(const TColumnEh &column, const QString &fieldName)
{
    // The lookup goes through the host grid, not the column itself, so any field of the grid's
    // record can serve; callers treat a null result as "no field" and return before touching the
    // hint.
    return column.Columns()->Host()->FindColumnField(fieldName);
}

} // namespace

TNHMOznaczeniaDataHintShowDelegate::TNHMOznaczeniaDataHintShowDelegate(QObject *owner,
                                                                       const IntfPtr<IFRQ_TowaryNHMOznaczenia> &oznaczenia)
    : TPmDbGridEhColumnsDataHintShowDelegateBase(owner)
    , m_oznaczenia(oznaczenia)
{
}

QString TNHMOznaczeniaDataHintShowDelegate::Podpowiedz(IFRQ_TowaryNHMOznaczenia &oznaczenia, const QString &tekst)
{
    // Example: "A, B" splits into "A", "" and "B"; SkipEmptyParts drops the empty piece, so the
    // hint gets two lines.
    static const QRegularExpression separatory(QStringLiteral("[ ,]"));
    QStringList linie;
    for (const QString &symbol : tekst.split(separatory, Qt::SkipEmptyParts))
        linie.append(symbol + QStringLiteral(": ") + oznaczenia.Opis(symbol));
    // The lines are joined with a carriage return; an empty or blank cell gives no symbols and so
    // an empty hint.
    return linie.join(QLatin1Char('\r'));
}

void TNHMOznaczeniaDataHintShowDelegate::DataHintShow(TColumnEh &column, int, TDBGridEhDataHintParams &params,
                                                      bool &processed)
{
    const ::Field *pole = PoleKolumny(column, column.FieldName());
    if (!pole)
        return;
    // The cell's own field value is the source of the symbols; Opis is asked once per symbol on
    // each hint show.
    params.HintStr = Podpowiedz(*m_oznaczenia, pole->AsString());
    params.HintMaxWidth = -1;
    processed = true;
}

TPmDbGridEhColumnsDataHintShowFromFieldDelegate::TPmDbGridEhColumnsDataHintShowFromFieldDelegate(
    QObject *owner, const QString &hintFieldName)
    : TPmDbGridEhColumnsDataHintShowDelegateBase(owner)
    , m_hintFieldName(hintFieldName)
{
}

void TPmDbGridEhColumnsDataHintShowFromFieldDelegate::DataHintShow(TColumnEh &column, int,
                                                                   TDBGridEhDataHintParams &params, bool &processed)
{
    const ::Field *pole = PoleKolumny(column, m_hintFieldName);
    if (!pole)
        return;
    params.HintStr = pole->DisplayText();
    params.HintMaxWidth = -1;
    processed = true;
}

void KolumnaPodpowiedzUstaw(TPmDBGridEh &grid, const QString &fieldName, TPmDbGridEhColumnsDataHintShowDelegateBase *delegat)
{
    TColumnEh *kolumna = grid.Columns()->FindColumn(fieldName);
    if (!kolumna)
        return;
    kolumna->SetToolTips(true);
    delegat->SetColumn(kolumna);
}
