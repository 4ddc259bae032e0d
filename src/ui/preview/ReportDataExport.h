#pragma once

#include "preview/PreviewDialog.h"

namespace Qelvo::Ui {

/**
 * The preview's "Exportar dados" for the catalogue report being run: the
 * report's data (not its pages) as an XLSX workbook or a CSV file (in either
 * dialect, the interface language's first), read again
 * from the database with the run's composed SQL, so the file holds what the
 * preview shows. Takes the report's title and data sources from the wizard
 * state now: a later selection in the catalogue editor does not change it.
 */
DataExport reportDataExport();

} // namespace Qelvo::Ui
