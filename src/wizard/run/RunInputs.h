#pragma once

#include "wizard/filters/FilterComposer.h"
#include "wizard/state/WizardState.h"

#include <QString>

#include <optional>

namespace Qelvo {

/**
 * What one report run works from, handed to every step that reads the run's
 * data sources (the layout generator, the spreadsheet export): which report,
 * the SQL its filters composed, how many rows a source reads and the
 * template. Passing it keeps a step from reading another run's filters, or
 * none, out of the shared wizard state.
 */
struct RunInputs
{
    qint32 reportId = 0; ///< the report's id_report (0: found from idList when needed)
    QString idList; ///< the report's data sources, depth first (ids, comma-separated)
    QString title; ///< the report's title ("titulo_rel", the PDF's title)
    TFilterTexts filterTexts; ///< the composed SQL of every data source
    qint32 rowLimit = kDefaultRowLimit; ///< the most rows a data source reads (0: no limit)
    QString templateFile = QStringLiteral("Modelo1.fr3");
    /** The chart of totals for this run; unset: the report's option ("Gráfico dos totais"). */
    std::optional<bool> totalsChart;
    /** "Mostrar masters sem detalhes" for this run; unset: the report's option. */
    std::optional<bool> showEmptyMasters;

    /** The report's id_report: reportId, else found from idList (a catalogue query). */
    qint32 reportRow() const;
    /** Whether the run draws the chart of totals: totalsChart, else the report's stored option. */
    bool wantsTotalsChart() const;
    /**
     * Whether masters none of whose detail rows pass a detail's filter print
     * anyway: showEmptyMasters, else the report's stored option.
     */
    bool wantsEmptyMasters() const;
    /** Whether a detail or subdetail of the run has a filter (its composed entry has a description). */
    bool filtersDetails() const;
    /** The composed entry of the data source \a idReport; nullptr when the composition made none. */
    const TFilterText* filterTextOf(qint32 idReport) const;

    /**
     * The run the windows have selected: the report, title and composed SQL
     * the wizard state holds (the row limit and template stay the defaults).
     */
    static RunInputs ofWizardState();
    /** Records this run as the wizard's selected report and its composed SQL, as the windows read them. */
    void storeInWizardState() const;
};

} // namespace Qelvo
