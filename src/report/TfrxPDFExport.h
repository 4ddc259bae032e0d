#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>

namespace Qelvo {

class PreparedPages;

/**
 * Exports prepared pages to a PDF file through the page renderer. The file is
 * replaced without asking: the core never shows dialogs, so ShowDialog,
 * OverwritePrompt and ShowProgress are kept for the window layer that wraps
 * an export. Fonts are always embedded (as subsets), whatever EmbeddedFonts
 * says, so the PDF shows what the preview shows.
 */
class TfrxPDFExport
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::TfrxPDFExport)

public:
    QString FileName;
    bool EmbeddedFonts = true;
    bool OpenAfterExport = false;
    bool OverwritePrompt = false;
    bool ShowDialog = true;
    bool ShowProgress = true;
    QString Title;
    QString Creator = QStringLiteral("Qelvo Report Wizard");

    /** Called after each page written: (pages done, page count). */
    std::function<void(int, int)> OnProgress;
    /**
     * How "open after export" opens the file: the program passes the desktop's
     * viewer; without one (tests, command line) nothing opens.
     */
    std::function<void(const QString& path)> FileOpener;

    /** Writes the file; FileError when it cannot be written. Opens it afterwards when asked. */
    void exportPages(const PreparedPages& pages);
};

} // namespace Qelvo
