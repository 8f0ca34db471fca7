/*
 * Expands a loaded template over named data sets into a PreparedReport. Prepare expands the title,
 * each master data band and the summary into one HTML body. The master bands recurse into their
 * detail bands, which are linked by key fields, and outline entries are collected on the way.
 * Prepare then lays the body out, expands the page header and footer for every page, and builds
 * the sheet. The system variables page, totalpages and line in m_variables are shared state that
 * expressions read during expansion, and m_currentBand names the band being expanded for error
 * messages.
 */
#include "Report/Report.h"

#include "Report/PageTextBounds.h"
#include "Report/ReportError.h"
#include "Report/ReportTexts.h"

#include "Db/DataSet.h"
#include "Db/Field.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <algorithm>

namespace {

// Names of the system variables given to expressions: the page number, the page count and the
// record's line within its band.
const QString PageVariable = QStringLiteral("page");
const QString TotalPagesVariable = QStringLiteral("totalpages");
const QString LineVariable = QStringLiteral("line");

QString bodyHtml(const QString &content)
{
    return QStringLiteral("<html><body>%1</body></html>").arg(content);
}

// A page text is refused as soon as it grows longer than any is read.
void refuseLongerThanAny(const QString &html)
{
    // Called after each master band and each record, so an oversized report stops while it is
    // being expanded rather than after the whole body is built.
    if (html.size() > PageTextBounds::MaxLength)
        throw EReportTooLarge(ReportTexts::SPageTextTooLong.arg(PageTextBounds::MaxLength));
}

} // namespace

Report::Report()
    : m_ownFunctions(QString())
{
}

void Report::AddFunction(ReportFunction function)
{
    m_ownFunctions.Add(std::move(function));
}

void Report::LoadFromFile(const QString &fileName)
{
    // Loading the file name that is already loaded does nothing, so the loaded template is kept as
    // it is.
    if (m_template && m_template->FileName == fileName)
        return;
    // The old template is released first. If Load throws, no template remains, and Prepare then
    // raises SNoTemplate.
    m_template.reset();
    m_template = ReportTemplate::Load(fileName, ReportFunctionScope(m_ownFunctions));
}

QString Report::FileName() const
{
    return m_template ? m_template->FileName : QString();
}

void Report::SetDataSet(const QString &name, DataSet *dataSet)
{
    // Names are lower-cased here and in dataSet(), so lookups ignore case; a later data set of the
    // same name replaces the earlier one.
    m_dataSets.insert(name.toLower(), dataSet);
}

DataSet *Report::dataSet(const QString &name) const
{
    DataSet *found = m_dataSets.value(name.toLower());
    // A name that was registered with a null data set counts as unknown too.
    if (!found)
        throw EReportError(ReportTexts::SUnknownDataSet.arg(name));
    return found;
}

Field *Report::linkField(const QString &dataSetName, DataSet &dataSet, const QString &fieldName) const
{
    Field *field = dataSet.FindField(fieldName);
    if (!field)
        throw EReportError(ReportTexts::SUnknownLinkField.arg(dataSetName, fieldName));
    return field;
}

std::unique_ptr<PreparedReport> Report::Prepare(const std::optional<ReportPageSettings> &page)
{
    // The page settings given override the template's own, which are used otherwise.
    if (!m_template)
        throw EReportError(ReportTexts::SNoTemplate);
    try {
        // Clears the variables from any earlier Prepare so that none of them carry over.
        m_variables.System.clear();
        std::vector<ReportOutlineItem> outline;
        // Points into the local outline, so it is valid only while this call runs.
        m_outlineLevel = &outline;
        m_outlineAnchors = 0;
        QString content = expandBand("title", m_template->Title);
        for (const ReportDataBand &band : m_template->MasterData) {
            m_currentBand = "masterData";
            content += expandData(band, {}, nullptr);
            refuseLongerThanAny(content);
        }
        content += expandBand("summary", m_template->Summary);
        const QString body = bodyHtml(content);
        PageTextBounds::Tally pageTexts;
        // The tally starts with the body, so each page band is measured together with it.
        pageTexts.Add(body);
        auto report = std::make_unique<PreparedReport>(page.value_or(m_template->Page), body,
                                                       QFileInfo(m_template->FileName).absolutePath());
        expandPageBands(*report, pageTexts);
        report->SetOutline(std::move(outline));
        report->SetSheet(sheet());
        report->SetTemplateFile(m_template->FileName);
        return report;
    } catch (const EAbort &) {
        throw;
    } catch (const EReportTooLarge &tooLarge) {
        throw EReportError(ReportTexts::SPreparedTooLarge.arg(m_template->FileName, tooLarge.Message()));
    } catch (const EReportError &) {
        throw;
    } catch (const Exception &error) {
        throw EReportError(ReportTexts::SBandError.arg(QLatin1String(m_currentBand), error.Message()));
    }
}

// The page bands are expanded once to measure them, then for every page of
// the body laid out in the room they leave, each measured with the body.
void Report::expandPageBands(PreparedReport &report, PageTextBounds::Tally &pageTexts)
{
    // Sets page and totalpages before expanding, and an empty band gives an empty text without
    // being expanded.
    const auto expandAt = [&](int page, int pageCount, const char *name, const ReportBand &band) {
        m_variables.System.insert(PageVariable, page);
        m_variables.System.insert(TotalPagesVariable, pageCount);
        return band.Text.empty() ? QString() : bodyHtml(expandBand(name, band));
    };
    // The page count is known only once the body is laid out in the room the bands leave, so the
    // bands are first expanded as page 1 of 1 to measure their heights.
    report.ReserveBandHeights(report.BandHeight(expandAt(1, 1, "pageHeader", m_template->PageHeader)),
                              report.BandHeight(expandAt(1, 1, "pageFooter", m_template->PageFooter)));
    QStringList headers;
    QStringList footers;
    // The page count of the body as ReserveBandHeights laid it out.
    const int pageCount = report.PageCount();
    for (int page = 1; page <= pageCount; ++page) {
        headers.append(expandAt(page, pageCount, "pageHeader", m_template->PageHeader));
        footers.append(expandAt(page, pageCount, "pageFooter", m_template->PageFooter));
        pageTexts.Add(headers.back());
        pageTexts.Add(footers.back());
    }
    report.SetPageBands(std::move(headers), std::move(footers));
}

QString Report::expandBand(const char *bandName, const ReportBand &band)
{
    if (band.Text.empty())
        return QString();
    m_currentBand = bandName;
    std::vector<DataSet *> dataSets;
    // Uses the band's own data set, otherwise the first master band's; with neither, the scope has
    // no data set.
    if (!band.DataSet.isEmpty())
        dataSets.push_back(dataSet(band.DataSet));
    else if (!m_template->MasterData.empty())
        dataSets.push_back(dataSet(m_template->MasterData.front().DataSet));
    ReportScope scope(std::move(dataSets), m_variables);
    return expandText(band.Text, scope);
}

// The band's records (those linked to the master's record when masterKey is
// given), each followed by its details.
QString Report::expandData(const ReportDataBand &band, std::vector<DataSet *> outer, const Field *masterKey)
{
    m_currentBand = masterKey ? "detailData" : "masterData";
    DataSet &records = *dataSet(band.DataSet);
    // A detail band's DetailField is looked up in its own data set and compared with the value of
    // the master's key field.
    const Field *detailKey = masterKey ? linkField(band.DataSet, records, band.DetailField) : nullptr;
    const Variant keyValue = masterKey ? masterKey->Value() : Variant();
    const auto inView = [detailKey, keyValue] {
        // An empty or null master key shows no detail records; a master band, which has no
        // detailKey, shows every record.
        return !detailKey || (!keyValue.IsEmptyOrNull() && detailKey->Value() == keyValue);
    };
    std::vector<int> recNos;
    // Record numbers are 1-based. Each record is visited through DataSet::RecordScope, and its
    // number is kept when inView holds.
    for (int recNo = 1; recNo <= records.RecordCount(); ++recNo) {
        DataSet::RecordScope at(records, recNo);
        if (inView())
            recNos.push_back(recNo);
    }
    // A detail band with no matching records writes nothing, not even its header and footer; a
    // master band with no records still writes both.
    if (masterKey && recNos.empty())
        return QString();

    // The band's own data set goes first in the scope, before those of its masters.
    outer.insert(outer.begin(), &records);
    ReportScope scope(outer, m_variables, inView);
    QString html = expandText(band.Header, scope);
    // The master's line is saved. Suppose it is 3 and its details set line to 1 and 2: line is
    // reset to 3 after each detail, and the saved value is restored once this band ends.
    const std::optional<Variant> masterLine = m_variables.System.contains(LineVariable)
        ? std::optional<Variant>(m_variables.System.value(LineVariable)) : std::nullopt;
    for (size_t line = 0; line < recNos.size(); ++line) {
        DataSet::RecordScope at(records, recNos[line]);
        m_variables.System.insert(LineVariable, int(line) + 1);
        // The current outline level is saved. If the band has an outline entry, its details'
        // entries go under the entry just pushed, and the level is restored after them.
        std::vector<ReportOutlineItem> *level = m_outlineLevel;
        html += withOutlineEntry(band, scope, expandText(band.Record, scope));
        refuseLongerThanAny(html);
        if (!band.Outline.empty())
            m_outlineLevel = &level->back().Children;
        for (const ReportDataBand &detail : band.Details) {
            html += expandData(detail, outer, linkField(band.DataSet, records, detail.MasterField));
            m_variables.System.insert(LineVariable, int(line) + 1);
        }
        m_outlineLevel = level;
    }
    m_variables.System.remove(LineVariable);
    if (masterLine)
        m_variables.System.insert(LineVariable, *masterLine);
    return html + expandText(band.Footer, scope);
}

// The sheet of the first master band that has one, a row a record.
ReportSheet Report::sheet()
{
    ReportSheet result;
    // Only the first master band with sheet columns gives a sheet; other master bands' columns are
    // not used.
    const auto band = std::find_if(m_template->MasterData.cbegin(), m_template->MasterData.cend(),
                                   [](const ReportDataBand &master) { return !master.Sheet.empty(); });
    if (band == m_template->MasterData.cend())
        return result;
    m_currentBand = "sheet";
    DataSet &records = *dataSet(band->DataSet);
    ReportScope scope({&records}, m_variables);
    m_variables.System.insert(LineVariable, 1);
    for (const ReportSheetColumn &column : band->Sheet) {
        result.Titles.append(column.Title);
        result.Formats.append(column.Format);
        // Each column's expression is prepared once, before the rows are evaluated.
        column.Value->Prepare(scope);
    }
    for (int recNo = 1; recNo <= records.RecordCount(); ++recNo) {
        DataSet::RecordScope at(records, recNo);
        // Here line is the record's number among all the data set's records, because the sheet
        // does no filtering.
        m_variables.System.insert(LineVariable, recNo);
        std::vector<Variant> row;
        for (const ReportSheetColumn &column : band->Sheet)
            row.push_back(column.Value->Evaluate());
        result.Rows.push_back(std::move(row));
    }
    m_variables.System.remove(LineVariable);
    return result;
}

// The record's HTML with an anchor that marks its place for its entry in
// the outline. Rich text keeps an anchor only inside a block, so it goes
// after the record's first opening tag of a paragraph or cell.
QString Report::withOutlineEntry(const ReportDataBand &band, ReportScope &scope, const QString &recordHtml)
{
    if (band.Outline.empty())
        return recordHtml;
    // Anchors are numbered across the whole report from 1, so the first entry's anchor is
    // pm-outline-1.
    const QString anchor = QStringLiteral("pm-outline-%1").arg(++m_outlineAnchors);
    // The outline's text is expanded, reduced to plain text and has its whitespace collapsed.
    const QString text = QTextDocumentFragment::fromHtml(expandText(band.Outline, scope)).toPlainText().simplified();
    m_outlineLevel->push_back({text, anchor, {}});
    // Lazily skips leading whitespace and tags up to the first opening tag of a block. For
    // "<tr><td class=x>Name" the anchor goes right after "<td class=x>"; with no match it goes at
    // the very start.
    static const QRegularExpression firstBlock(QStringLiteral(R"(^(\s*(?:<[^>]*>\s*)*?<(?:p|td|th|div|li|pre|h[1-6])\b[^>]*>))"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch block = firstBlock.match(recordHtml);
    const qsizetype at = block.hasMatch() ? block.capturedEnd(1) : 0;
    return recordHtml.left(at) + QStringLiteral("<a name=\"%1\"></a>").arg(anchor) + recordHtml.mid(at);
}

QString Report::expandText(const ReportBandText &text, ReportScope &scope) const
{
    QString html;
    for (const ReportTextPiece &piece : text) {
        if (!piece.Expression) {
            // Literal HTML pieces are copied as they are. Expression values are HTML-escaped and
            // their line breaks become <br/>, so data text shows as text.
            html += piece.Html;
            continue;
        }
        piece.Expression->Prepare(scope);
        html += VarToStr(piece.Expression->Evaluate()).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    }
    return html;
}
