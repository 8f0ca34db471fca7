#pragma once

#include "Db/Expression.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// A piece of a band's text: rich text as written, or an expression whose
// value is put in as plain text.
struct ReportTextPiece
{
    QString Html;
    std::shared_ptr<Expr::Expression> Expression;
};

// The rich text (Qt's HTML subset) of a band with its "[expression]" fields.
using ReportBandText = std::vector<ReportTextPiece>;

// A band printed once: title, page header, summary, page footer. Its fields
// read the named dataset at its current record (the first master's by
// default) and aggregates run over that dataset.
struct ReportBand
{
    QString DataSet;
    ReportBandText Text;
};

// A column of a data band's sheet: its title, the expression of its value
// in each record and, for a number, the pattern of its text (FormatFloat's)
// where a file holds texts only.
struct ReportSheetColumn
{
    QString Title;
    std::shared_ptr<Expr::Expression> Value;
    QString Format;
};

// A band printed for every record of a dataset; a detail band inside it
// takes the records of its dataset whose DetailField equals MasterField of
// the master's record. Header and footer go before and after the records
// (a detail's only when it has records); aggregates in the footer run over
// the band's records. A band with an outline text puts each of its records
// in the report's outline under that text. A master band's sheet is what the
// band prints laid out as a table, a row a record, for spreadsheets.
struct ReportDataBand
{
    QString DataSet;
    QString MasterField;
    QString DetailField;
    ReportBandText Outline;
    ReportBandText Header;
    ReportBandText Record;
    ReportBandText Footer;
    std::vector<ReportDataBand> Details;
    std::vector<ReportSheetColumn> Sheet;
};

struct ReportPageSettings
{
    QPageSize::PageSizeId Size = QPageSize::A4;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    QMarginsF MarginsMm{15, 15, 15, 15};
    QString FontFamily = QStringLiteral("DejaVu Sans");
    double FontSize = 9;

    // Margins as files write them, "left,top,right,bottom" in millimetres;
    // none for a text of other than four numbers.
    static std::optional<QMarginsF> MarginsFromText(const QString &text);
    // The attribute of a setting out of its range, none when all are in
    // theirs: margins not below 0 that leave the body room on the paper, a
    // font size above 0 and no higher than the paper. A value that is no
    // finite number ("nan", "inf") is in no range: laid out, it gave a
    // negative count of pages, or none, and an empty PDF.
    std::optional<QString> OutOfRange() const;
};

// A report template file of the program's own XML format:
//
// <report>
//   <page size="A4" orientation="portrait|landscape" margins="left,top,right,bottom (mm)"
//         font="family" fontSize="points"/>   (margins and font fit the paper)
//   <title>, <pageHeader>, <summary>, <pageFooter>   (optional dataset="name")
//   <masterData dataset="name" outline="text of the record's outline entry">
//     <header/> <record/> <footer/>
//     <detailData dataset="name" masterField="key" detailField="key" outline="..."> ... </detailData>
//     <sheet> <column title="text" value="expression" format="0.00"/> ... </sheet>
//   </masterData>
// </report>
//
// Band contents and outline texts are rich text in which "[expression]" is a field ("[[" a
// bracket). In the page header and footer the variables Page and TotalPages
// hold the page numbers; in data bands Line is the record's number.
// Expressions are parsed when the file is loaded.
struct ReportTemplate
{
    // Far larger than any template (the shipped one is 11 KB): room for a
    // template of a hundred times its bands, or with pictures put in.
    static constexpr qint64 MaxFileSize = 1024 * 1024;

    QString FileName;
    ReportPageSettings Page;
    ReportBand Title;
    ReportBand PageHeader;
    std::vector<ReportDataBand> MasterData;
    ReportBand Summary;
    ReportBand PageFooter;

    // Raises EReportError for a missing, unreadable, too large or malformed
    // file and for expressions that are no expressions or call unknown functions.
    static ReportTemplate Load(const QString &fileName, const Expr::FunctionLookup &functions);
};
