#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>

namespace Qelvo {

class PreparedPages;
class SafeFile;
class TfrxReport;

/**
 * Exports prepared pages to a PDF file. The default writer (Engine::Direct)
 * writes the pages' objects and glyph runs straight to the file, page by
 * page; Engine::Qt draws them through the page renderer on QPdfWriter, the
 * painter path of preview and print, kept for comparison. The file is
 * replaced without asking: the core never shows dialogs, so ShowDialog,
 * OverwritePrompt and ShowProgress are kept for the window layer that wraps
 * an export. Fonts are always embedded (as subsets), whatever EmbeddedFonts
 * says, so the PDF shows what the preview shows.
 */
class TfrxPDFExport
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::TfrxPDFExport)

public:
    /** Which writer makes the file. */
    enum class Engine { Direct, Qt };

    QString FileName;
    bool EmbeddedFonts = true;
    bool OpenAfterExport = false;
    bool OverwritePrompt = false;
    bool ShowDialog = true;
    bool ShowProgress = true;
    QString Title;
    QString Creator = QStringLiteral("Qelvo Report Wizard");
    /** The writer; the process-wide default unless set (see setDefaultEngine()). */
    Engine PdfEngine = defaultEngine();

    /**
     * The writer new exports use: a program option (qelvo-report run
     * --pdf-engine) chooses it once for every export the run makes.
     */
    static void setDefaultEngine(Engine engine);
    static Engine defaultEngine();
    /** The engine named "direct" or "qt"; false for another name. */
    static bool engineFromName(const QString& name, Engine& engine);

    /** Called after each page written: (pages done, page count). */
    std::function<void(int, int)> OnProgress;
    /**
     * How "open after export" opens the file: the program passes the desktop's
     * viewer; without one (tests, command line) nothing opens.
     */
    std::function<void(const QString& path)> FileOpener;

    /** Writes the file; FileError when it cannot be written. Opens it afterwards when asked. */
    void exportPages(const PreparedPages& pages);
    /**
     * Prepares \a report and writes it in one pass: the direct writer writes
     * each page as soon as it is complete and the run drops it, so memory does
     * not grow with the page count (the Qt writer, or a file written in place
     * such as standard output, gets the pages once all are prepared). Returns
     * false when the run was cancelled: the file is then left as it was. An
     * exporter without a title takes the report's.
     */
    bool exportReport(TfrxReport& report);

private:
    class StreamingWriter;
    void finishFile(SafeFile& file);
    void write(const PreparedPages& pages, QIODevice& device);
    void writeDirect(const PreparedPages& pages, QIODevice& device);
    void writeWithQt(const PreparedPages& pages, QIODevice& device);
};

} // namespace Qelvo
