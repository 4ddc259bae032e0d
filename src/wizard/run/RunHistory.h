#pragma once

#include "wizard/filters/FilterComposer.h"
#include "wizard/run/QelvoFastReport.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <vector>

namespace Qelvo {

/**
 * One run of a report as the run history keeps it: enough to tell runs apart
 * (when, which filters, what came out) and to run it again with the same
 * filters.
 */
struct RunRecord
{
    QDateTime when;
    qint32 reportId = 0; ///< the report's id_report
    QString database; ///< the database it ran on (Connection::identity); empty in lines older than the column
    QString report; ///< its title
    QString filters; ///< the filters as the report's boxes describe them; empty: none
    QString rows; ///< what each data source read (rowsSummary)
    int pages = 0;
    double seconds = 0;
    QString output; ///< the PDF written; empty: the run went to the preview
    bool complete = true; ///< false: cancelled before its last page
    bool cut = false; ///< a data source stopped at the row limit: there may be more rows than it shows
    QList<FilterPage> filterRows; ///< the filter window's rows of the run (filterRowsToJson)
};

/** The history's file: historico.csv in the temporary folder. */
QString runHistoryFile();

/**
 * Adds \a record at the end of the history, one line of CSV (";" between
 * fields, as a spreadsheet in Portuguese reads it), starting the file with a
 * header line when it is new. The line goes in whole or not at all (a full
 * disk leaves the file as it was: appendLinesSafely), never through a
 * symbolic link. Raises FileError saying why the line could not be written;
 * the run it records has happened all the same.
 */
void appendRunRecord(const RunRecord& record);

/**
 * The last \a count runs of the report \a reportId of the database \a
 * database (Connection::identity) in the history, newest first: another
 * database's report of the same id is another report. Lines written before
 * the history named the database are taken as this one's. Only the end of a
 * long history is read; a missing or damaged file gives what it can (lines
 * that do not read as a run are skipped).
 */
QList<RunRecord> recentRuns(qint32 reportId, const QString& database, int count = 5);

/**
 * What each data source read, in a line: "VENDAS: 100; ITENS: até 12 por
 * registro do master". A source that reached \a rowLimit says so: that run's
 * output was cut.
 */
QString rowsSummary(const std::vector<DataSourceRows>& dataSources, qint32 rowLimit);

} // namespace Qelvo
