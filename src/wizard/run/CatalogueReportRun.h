#pragma once

#include "wizard/filters/FilterComposer.h"
#include "wizard/run/QelvoFastReport.h"
#include "wizard/run/RunInputs.h"

#include <QList>
#include <QString>

#include <vector>

namespace Qelvo {

class TfrxReport;

/**
 * A filter given outside the filter window: a field (name or title) of a data
 * source, an operator and its values.
 */
struct FieldFilter
{
    QString field;
    QString op;
    QString value1;
    QString value2;
    QString dataSource {}; ///< the detail or subdetail whose field it is (its name); empty: the master's
};

/**
 * Filter pages of a report as the filter window shows them: one per master, a
 * row per field, each followed by its details' and subdetails' sections.
 */
QList<FilterPage> filterPagesOf(const QString& reportIdList);

/**
 * Sets the rows matching each filter (by field_name, or title, ignoring case):
 * on the masters' pages, or on the section of the data source the filter
 * names. An unknown data source, a field no row has, a second filter on a
 * row that already has one (the filter window has one row per field), or a
 * blank value (a filter given here is meant to filter; a window's row without
 * a value is simply no filter) raises ConversionError.
 */
void applyFieldFilters(QList<FilterPage>& pages, const QList<FieldFilter>& filters);

/** The catalogue report named \a nameOrId (a report's caption or its id_report); ConversionError when none or
 * several. */
struct CatalogueReport
{
    qint32 id = 0;
    QString caption;
    QString idList; ///< its data sources, depth first
};
CatalogueReport findCatalogueReport(const QString& nameOrId);

/**
 * The company name the report header prints (the variable "empresa"): the
 * setting Empresa of the program's settings (~/.config/Qelvo/<program>.conf),
 * "NOME DA EMPRESA" when unset or blank.
 */
QString reportCompanyName();
/** The setting Empresa as stored (empty when unset), and storing it. */
QString companySetting();
void setCompanySetting(const QString& company);

/** What a report run produced: its pages and the rows each data source read. */
struct CatalogueRunResult
{
    int pages = 0;
    std::vector<DataSourceRows> dataSources; ///< rows each data source read
    QStringList notices {}; ///< what the run says beside the paper (a chart it could not draw)
};

/**
 * A report run in the filter window's order: compose the pages' filters into
 * \a run's SQL, then load the template, set the variables "empresa" and
 * "titulo_rel", generate, save teste.fr3, prepare and preview (or export
 * \a pdfFile, relatorio.pdf by default, when \a exportPdf). Works on the
 * wizard state's report component and leaves \a run there as the windows'
 * selected report and composed SQL (what "Exportar dados" of the preview
 * reads). "empresa" is \a company, or reportCompanyName() when it is empty.
 * A run that produced pages, finished or cancelled, gets its line in the run
 * history. The result tells a caller that a source reached the row limit or
 * that a master was empty.
 */
CatalogueRunResult runFilteredReport(const QList<FilterPage>& pages, bool exportPdf, RunInputs run,
    const QString& pdfFile = TQelvoFastReport::pdfFile(), const QString& company = {});

/** A catalogue report's run before its filters are composed: its data sources and title. */
RunInputs runInputsOf(const CatalogueReport& target);

/**
 * The filter pages of \a target with \a filters set, as a run without
 * windows starts. Raises an Error for a report without data sources.
 */
QList<FilterPage> catalogueFilterPages(const CatalogueReport& target, const QList<FieldFilter>& filters);

/**
 * Splits "Faturas:data" into the data source and the field; a text without a
 * colon is a field of the master.
 */
FieldFilter fieldFilterNamed(const QString& qualifiedField);

/**
 * The rows of a saved filter set as filters of \a target, merged with \a given:
 * a field given there keeps that filter (it overrides the set's), the set's
 * other rows with an operator are added. \a missing gets the set's fields the
 * report no longer has; the rest still applies.
 */
QList<FieldFilter> withSavedFilters(const CatalogueReport& target, const QList<FilterPage>& saved,
    const QList<FieldFilter>& given, QStringList& missing);

/**
 * Runs a catalogue report to a PDF without windows, in the order the filter
 * window uses: compose the filters, load the template, set the variables
 * "empresa" and "titulo_rel", generate, save teste.fr3, prepare and export
 * the PDF straight to \a pdfFile (SafeFile's names: "-" is standard output).
 * \a report is the engine component the run works on; each data source reads
 * at most \a rowLimit rows (0: no limit). \a totalsChart overrides the
 * report's "Gráfico dos totais" when set, \a showEmptyMasters its "Mostrar
 * masters sem detalhes".
 */
CatalogueRunResult runCatalogueReportToPdf(TfrxReport& report, const CatalogueReport& target,
    const QList<FieldFilter>& filters, const QString& templateFile = QStringLiteral("Modelo1.fr3"),
    qint32 rowLimit = kDefaultRowLimit, const QString& pdfFile = TQelvoFastReport::pdfFile(),
    const QString& company = {}, std::optional<bool> totalsChart = {},
    std::optional<bool> showEmptyMasters = {});

} // namespace Qelvo
