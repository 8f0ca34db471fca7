#pragma once

#include "Report/PageTextBounds.h"
#include "Report/PreparedReport.h"
#include "Report/ReportFunctions.h"
#include "Report/ReportScope.h"
#include "Report/ReportTemplate.h"

#include <QHash>

#include <memory>
#include <optional>

class DataSet;
class Field;

// A report: a template file expanded over named datasets, a parameters row
// and variables answered by the program. The template stays loaded until
// another file is named.
class Report
{
public:
    Report();

    // Functions of this report only (looked up before the registry's
    // groups); add them before the template is loaded.
    void AddFunction(ReportFunction function);

    // Loads and parses the file unless it is the one already loaded.
    // Raises EReportError (missing or malformed file, bad expressions).
    void LoadFromFile(const QString &fileName);
    QString FileName() const;

    void SetDataSet(const QString &name, DataSet *dataSet);
    void SetParameters(DataSet *parameters) { m_variables.Parameters = parameters; }
    void SetVariableHandler(ReportVariableHandler handler) { m_variables.Handler = std::move(handler); }

    // Expands the template over the data and lays it out, on the template's
    // pages or on the pages given. Any error of an expression, a function or
    // the data, and pages beyond PageTextBounds or more than
    // PreparedReport::MostPages, raise EReportError before anything is
    // printed (EAbort passes through).
    std::unique_ptr<PreparedReport> Prepare(const std::optional<ReportPageSettings> &page = std::nullopt);

private:
    QString expandBand(const char *bandName, const ReportBand &band);
    QString expandData(const ReportDataBand &band, std::vector<DataSet *> outer, const Field *masterKey);
    QString expandText(const ReportBandText &text, ReportScope &scope) const;
    ReportSheet sheet();
    QString withOutlineEntry(const ReportDataBand &band, ReportScope &scope, const QString &recordHtml);
    void expandPageBands(PreparedReport &report, PageTextBounds::Tally &pageTexts);
    DataSet *dataSet(const QString &name) const;
    Field *linkField(const QString &dataSetName, DataSet &dataSet, const QString &fieldName) const;

    ReportFunctionGroup m_ownFunctions;
    std::optional<ReportTemplate> m_template;
    QHash<QString, DataSet *> m_dataSets; // keys in lower case
    ReportVariables m_variables;
    const char *m_currentBand = "";
    // The outline entries of the printout being prepared: the list that the
    // records of the band being expanded go to.
    std::vector<ReportOutlineItem> *m_outlineLevel = nullptr;
    int m_outlineAnchors = 0;
};
