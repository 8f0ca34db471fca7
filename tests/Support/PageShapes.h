#pragma once

#include "Report/PageTextBounds.h"
#include "Report/PreparedReport.h"

#include <QImage>
#include <QString>

// Page texts of the shapes whose layout costs grow with what the page text
// bounds count, each at its bound, or at a part of it (1 for the whole).
// Pictures are made in the folder given.
namespace PageShapes {

struct Shape
{
    const char *Name;
    QString (*Make)(const QString &folder, int part);
};

inline const Shape AtTheirBounds[] = {
    // Tables within each other as deep as they may be, the innermost with
    // as many cells as the layout's count of one table's allows.
    {"NestedTables",
     [](const QString &, int part) {
         const int around = PageTextBounds::MaxTableDepth - 1;
         const qsizetype cells = (PageTextBounds::MaxTableCells / part) >> around;
         return QStringLiteral("<table><tr><td>").repeated(around) + QStringLiteral("<table><tr>")
                + QStringLiteral("<td>x</td>").repeated(cells) + QStringLiteral("</tr></table>")
                + QStringLiteral("</td></tr></table>").repeated(around);
     }},
    {"SmallTables",
     [](const QString &, int part) {
         return QStringLiteral("<table><tr><td>ab</td></tr></table>").repeated(PageTextBounds::MaxTables / part);
     }},
    // Tables of a row as wide as the reader makes it.
    {"SpannedCells",
     [](const QString &, int part) {
         const int columns = 20480 / part;
         return QStringLiteral("<table><tr><td colspan=\"%1\">x</td></tr></table>").arg(columns).repeated(
             PageTextBounds::MaxCells / part / columns);
     }},
    {"Pictures",
     [](const QString &folder, int part) {
         const QString picture = folder + QStringLiteral("/punkt.png");
         QImage point(2, 2, QImage::Format_RGB32);
         point.fill(Qt::blue);
         point.save(picture, "PNG");
         const QString block = QStringLiteral("<p>%1</p>").arg(
             QStringLiteral("<img src=\"%1\"/>").arg(picture).repeated(PageTextBounds::MaxPicturesInABlock));
         return block.repeated(PageTextBounds::MaxPictures / part / PageTextBounds::MaxPicturesInABlock);
     }},
    // Families and sizes that make as many fonts as a page may name.
    {"Fonts",
     [](const QString &, int) {
         QString fonts;
         for (int family = 1; family < 16; ++family) {
             for (int size = 1; size < 16; ++size)
                 fonts += QStringLiteral("<p style=\"font-family: 'Rodzina %1'; font-size: %2pt\">ab</p>").arg(family).arg(size);
         }
         return fonts;
     }},
    {"Pages",
     [](const QString &, int part) {
         return QStringLiteral("<p>a</p>")
                + QStringLiteral("<p style=\"page-break-before:always\">ab</p>").repeated(PreparedReport::MaxPages / part - 1);
     }},
};

} // namespace PageShapes
