#pragma once

#include <QString>

class QWidget;

namespace Qelvo {

class TfrxReport;

/**
 * Opens the report designer on `report`, modal, and returns when the user
 * closes it. The designer edits the report in place; `fileName` is where
 * "Salvar" writes (empty: the user is asked on the first save). A report
 * without pages gets a new page with the defaults (A4 portrait, 10 mm margins).
 */
void DesignReport(TfrxReport& report, QWidget* parent = nullptr, const QString& fileName = {});

/**
 * Clears the report, loads `path` into it and designs it. A missing file is
 * no error (the designer starts on a new page); a malformed one shows the
 * file's error and the designer opens empty.
 */
void DesignReportFile(TfrxReport& report, const QString& path, QWidget* parent = nullptr);

} // namespace Qelvo
