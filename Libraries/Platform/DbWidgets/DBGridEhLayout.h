#pragma once

#include "DbWidgets/DBGridEhColumns.h"

#include <QString>

class IniFile;

// The rows of a grid as its stored layout keeps them: the row height in
// pixels (0: from the font) and the text lines a row holds (0: one).
struct TDBGridEhRowLayout
{
    int RowHeight = 0;
    int RowLines = 0;
};

// The layout of a grid's columns as lines of an ini section: one line per
// column, in column order, named "<grid name>.<field name>" with the nine
// numbers Index, Width, SortMarker (0 none, 1 down, 2 up), Visible (0/1),
// SortIndex, DropDownRows, DropDownWidth, InRowLinePos, InRowLineHeight;
// then "(Default)" with RowHeight and RowLines.
namespace DBGridEhLayout {

inline const QString DefaultKey = QStringLiteral("(Default)");

// Writes the section; its earlier lines go first when asked.
void Save(const TDBGridColumnsEh &columns, const TDBGridEhRowLayout &rows, const QString &gridName, IniFile &ini,
          const QString &section, bool deleteSection);

// Applies what the section says about the columns it names (by the field
// after the first "." of a line's name) and, with grpRowHeightEh, the rows;
// each restore parameter brings its part. Columns the section does not name
// stay; a line that does not hold numbers is passed over.
void Restore(TDBGridColumnsEh &columns, TDBGridEhRowLayout &rows, const IniFile &ini, const QString &section,
             TDBGridEhRestoreParams params);

// The field a line name (or a whole line) names: the text after the first
// "." of the part before the first "=".
QString FieldOfLine(const QString &line);

} // namespace DBGridEhLayout
