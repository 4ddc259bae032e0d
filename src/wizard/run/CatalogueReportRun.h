#pragma once

#include "wizard/filters/FilterComposer.h"

#include <QList>
#include <QString>

namespace Qelvo {

class TfrxReport;

/** A filter given outside the filter window: a field (name or title), an operator and its values. */
struct FieldFilter
{
    QString field;
    QString op;
    QString value1;
    QString value2;
};

/** Filter pages of a report as the filter window shows them: one per master, a row per field. */
QList<FilterPage> filterPagesOf(const QString& reportIdList);

/** Sets the rows matching each filter (by field_name, or title, ignoring case) on every page; unknown fields raise. */
void applyFieldFilters(QList<FilterPage>& pages, const QList<FieldFilter>& filters);

/** The catalogue report named \a nameOrId (a report's caption or its id_report). */
struct CatalogueReport
{
    qint32 id = 0;
    QString caption;
    QString idList; ///< its data sources, depth first
};
CatalogueReport findCatalogueReport(const QString& nameOrId);

/**
 * A report run in the filter window's order: compose the pages' filters into
 * FilterTexts, then load the template, set the variables "empresa" and
 * "titulo_rel", generate, save teste.fr3, prepare and preview (or export
 * relatorio.pdf when \a exportPdf). Works on the wizard state's report
 * component, ReportIdList and SelectedReportTitle.
 */
void runFilteredReport(const QList<FilterPage>& pages, bool exportPdf,
                       const QString& templateFile = QStringLiteral("Modelo1.fr3"), qint32 rowLimit = kDefaultRowLimit);

/**
 * Runs a catalogue report to a PDF without windows, in the order the filter
 * window uses: compose the filters, load the template, set the variables
 * "empresa" and "titulo_rel", generate, save teste.fr3, prepare and export
 * relatorio.pdf. \a report is the engine component the run works on. Returns
 * the number of pages.
 */
int runCatalogueReportToPdf(TfrxReport& report, const CatalogueReport& target, const QList<FieldFilter>& filters,
                            const QString& templateFile = QStringLiteral("Modelo1.fr3"));

} // namespace Qelvo
