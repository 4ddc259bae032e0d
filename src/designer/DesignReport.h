#pragma once

#include "report/DesignSession.h"

#include <QString>

class QWidget;

namespace Qelvo {

class TfrxReport;

/**
 * Opens the report designer on `report`, modal, and returns when the user
 * closes it. The designer edits the report in place. A report without pages
 * gets a new page with the defaults (A4 portrait, 10 mm margins). Returns the
 * file the report was last saved to, empty when it was not saved.
 */
QString DesignReport(TfrxReport& report, QWidget* parent = nullptr, const DesignSession& session = {});

/**
 * Clears the report, loads `path` into it and designs it. A missing file is
 * no error (the designer starts on a new page); a malformed one shows the
 * file's error and the designer opens empty.
 */
QString DesignReportFile(TfrxReport& report, const QString& path, QWidget* parent = nullptr);

} // namespace Qelvo
