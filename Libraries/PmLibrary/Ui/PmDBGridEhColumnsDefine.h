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

class TPmDBGridColumnEh;
class TPmDBGridEh;

// One column's definition as it travels between criteria, the column
// dialog and the grid.
class TColumnData : public TObject
{
public:
    // Filled from a criterion with the grid's colour and fonts.
    static std::shared_ptr<TColumnData> FromCriterion(TPmDaneKryterium &criterion, const TPmDBGridEh &grid);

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
struct TColumnListSource
{
    TPmDaneKryteriow *Criteria = nullptr;
    QStringList DefaultColumns;
    bool UseDefaults = false;
    bool DetailOnly = false;
    TPmFieldNameAllowed Allowed;
};

// Builds the list afresh from the criteria, with the grid's colour and fonts.
void BuildColumnList(const TColumnListSource &source, const TPmDBGridEh &grid, TColumnList &target);
