#pragma once

#include "Data/PmDaneKryteriow.h"
#include "Db/Field.h"
#include "DbWidgets/DBGridEhColumns.h"
#include "Rtl/Persistent.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TColumnEh;
class TPmDBGridColumnEh;
class TPmDBGridEh;

// One column's definition as it travels between criteria, the column
// dialog and the grid.
class TColumnData : public TObject
{
public:
    // Filled from a criterion with the grid's colour and fonts.
    static std::shared_ptr<TColumnData> FromCriterion(TPmDaneKryterium &criterion, const TPmDBGridEh &grid);
    // Filled from a grid column as the dialog opens; the criterion of the
    // column's field, when there is one, supplies the offered functions.
    static std::shared_ptr<TColumnData> FromColumn(const TColumnEh &column, const TPmDaneKryterium *criterion);

    QString FieldName;
    TAlignment Alignment = taLeftJustify;
    TAlignment TitleAlignment = taCenter;
    QColor Color;
    QFont Font;
    QFont TitleFont;
    QObject *ImageList = nullptr;
    QString TitleCaption;
    TTitleOrientation TitleOrientation = toHorizontal;
    QString EditMask;
    QString DisplayFormat;
    ::Field::GetTextEvent GetText;
    ::Field::SetTextEvent SetText;
    // Pixels; -1 when not set.
    int Size = -1;
    TPmStatisticKind StatisticKind = skNone;
    TPmStatisticKinds StatisticFunctions;
    TPmDataExportKind ExportKind = dekDefault;
    bool DrawGraphic = false;
    TSortMarkerEh SortMarker = smNoneEh;
    std::function<void(QObject *column)> ObjectPrepare;
};

// A list of columns to show: the entry's text and its definition (an entry
// without one is passed over).
struct TColumnListEntry
{
    QString Text;
    std::shared_ptr<TColumnData> Data;
};
using TColumnList = QList<TColumnListEntry>;

enum TAssignColumnDataFlag { acdFont = 1, acdWidth = 2 };
Q_DECLARE_FLAGS(TAssignColumnData, TAssignColumnDataFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TAssignColumnData)

// Gives the column the definition; the font only with acdFont, the width
// only with acdWidth and a size set.
void SetColumnData(const TColumnData &data, TPmDBGridColumnEh &column, TAssignColumnData assign);

// Whether a field may become a column (the grid's OnColumnsDefFieldsAllowed).
using TPmFieldNameAllowed = std::function<bool(const QString &fieldName)>;

// What a column list is built from: with useDefaults the default columns
// (else the criteria marked to show by default), without it every criterion
// visible in grids; with detailOnly only criteria shown in details. Fields
// already in the target, ignored criteria and vetoed fields are left out.
//
// In design state the criteria of a master come first (less the fields
// these criteria ignore), and the default columns are moved to the front in
// their order.
struct TColumnListSource
{
    TPmDaneKryteriow *Criteria = nullptr;
    QStringList DefaultColumns;
    bool UseDefaults = false;
    bool DetailOnly = false;
    bool DesignState = false;
    TPmFieldNameAllowed Allowed;
    // The entries already chosen (nullptr: the target itself).
    const TColumnList *AlreadyChosen = nullptr;
};

// Builds the list afresh from the criteria, with the grid's colour and fonts.
void BuildColumnList(const TColumnListSource &source, const TPmDBGridEh &grid, TColumnList &target);

// The statistic names by kind and the kind of a name.
QString StatisticName(TPmStatisticKind kind);
std::optional<TPmStatisticKind> StatisticKindOfName(const QString &name);

// What the column-definition dialog does with its two lists, apart from
// the widgets: the chosen columns in their order and the available ones,
// edited through the rows selected in either list.
class TColumnsDefineModel
{
public:
    using Rows = QList<int>;

    // The grid's columns become the chosen list, the rest of the criteria
    // the available one.
    void Open(TPmDBGridEh &grid);
    // The chosen list from the defaults, then the available one.
    void Defaults();
    // The criteria not chosen, in the order of their texts (as in every
    // state of the available list).
    void FillAvailable();

    const TColumnList &Chosen() const { return m_chosen; }
    const TColumnList &Available() const { return m_available; }

    // Moves the selected available entries into the chosen list at the
    // index (capped at the end); the rows the added entries take.
    Rows Add(const Rows &availableRows, int insertAt);
    // Entries with a criterion go back to the available list; the others
    // are discarded.
    void Remove(const Rows &chosenRows);
    void RemoveAll();
    // A contiguous selection moves by one row; the rows it then takes.
    bool CanMoveUp(const Rows &rows) const;
    bool CanMoveDown(const Rows &rows) const;
    Rows MoveUp(const Rows &rows);
    Rows MoveDown(const Rows &rows);
    // A contiguous selection dropped at a row of the chosen list.
    Rows MoveTo(const Rows &rows, int dropRow);

    void SetColor(const Rows &rows, const QColor &color);
    // Index 0 left, 1 right, 2 centre.
    void SetAlignment(const Rows &rows, int index);
    void SetTitleAlignment(const Rows &rows, int index);
    void SetFont(const Rows &rows, const QFont &font);

    // The kinds every selected entry offers (all five with none selected).
    TPmStatisticKinds AvailableFunctions(const Rows &rows) const;
    // "< Brak >", the names of the offered kinds and, for a mixed
    // selection, "< Różne >".
    QStringList SummaryItems(const Rows &rows) const;
    QString SummaryText(const Rows &rows) const;
    // The common kind of the selection; none when mixed or empty.
    std::optional<TPmStatisticKind> CommonKind(const Rows &rows) const;
    // "< Różne >" changes nothing; an unknown name raises PmException.
    void ChooseSummary(const Rows &rows, const QString &name);

    // Raises PmException when the chosen columns cannot make the grid.
    void CheckOk() const;

    int FrozenLeft = 0;
    int FrozenRight = 0;
    bool DetailOnly = false;
    bool StatisticsEnabled = true;

private:
    TColumnListSource Source(bool useDefaults, const TColumnList *alreadyChosen) const;
    void SortAvailable();

    TPmDBGridEh *m_grid = nullptr;
    TColumnList m_chosen;
    TColumnList m_available;
};
