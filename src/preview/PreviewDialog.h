#pragma once

#include "preview/PreviewFind.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QWidget;

namespace Qelvo {

class PreparedPages;
class PreviewThumbnails;
class PreviewWidget;
class TfrxPDFExport;
class TfrxReport;

/**
 * The report's data, not its pages, written to a file: what the preview's
 * "Exportar dados" offers when whoever shows the report knows its data (a
 * catalogue report's run). \a write gets the chosen file (its suffix names
 * the format) and the filter it was chosen under (one of \a fileFilters:
 * two filters may share a suffix and differ in how they write it), and
 * returns what the status bar says afterwards; it raises Error on failure.
 */
struct DataExport
{
    QStringList fileFilters; ///< "Planilha XLSX (*.xlsx)", ...: the first is the default
    QString suggestedName; ///< in the current folder
    std::function<QString(const QString& path, const QString& filter)> write;

    explicit operator bool() const { return bool(write); }
};

/**
 * The preview window of a prepared report: a PreviewWidget (pages drawn by
 * the engine's PageRenderer, the path the PDF export and printing take, so
 * what is seen is what prints) with its toolbar: zoom in and out, page width,
 * whole page; first, previous, next and last page and a page number box; a
 * find bar; print, export PDF, page setup, copy a page's text; an outline of
 * the report's groups and page thumbnails at the side. It opens at 100 %.
 *
 * Given the report itself, the window can prepare it (prepare()): the window
 * shows at once with a progress bar and "Cancelar", the first page as soon
 * as it is complete, later pages as they come.
 */
class PreviewDialog final : public QDialog
{
    Q_OBJECT
public:
    /** Shows pages prepared elsewhere (the designer's preview); no outline. */
    explicit PreviewDialog(const PreparedPages& pages, QWidget* parent = nullptr);
    /** Shows the report's prepared pages, with the outline of its groups. */
    explicit PreviewDialog(TfrxReport& report, QWidget* parent = nullptr);
    ~PreviewDialog() override;

    /**
     * Prepares the report while the window shows the progress and the pages
     * made so far. False when the user cancelled ("Cancelar" or closing the
     * window): the window is then hidden. Engine errors propagate.
     */
    bool prepare();
    bool isPreparing() const { return m_preparing; }
    /** What "Cancelar" does: the preparation stops at the next page or rows. */
    void cancelPreparation();

    /** The pages, their zoom, navigation and find; the toolbar and side panel follow it. */
    PreviewWidget* previewWidget() const { return m_preview; }

    const std::vector<OutlineEntry>& outlineEntries() const { return m_outline; }
    QTreeWidget* outline() const { return m_outlineTree; }
    /** The bar above the pages that tells what the report leaves out; hidden when nothing. */
    QLabel* noticeBar() const { return m_noticeBar; }

    /** Prints the pages the printer's range selects; a failure is shown in a box and false returned. */
    bool printTo(QPrinter& printer);
    void print();
    void exportPdf();
    /** Offers "Exportar dados" with \a dataExport (set before the window shows). */
    void setDataExport(DataExport dataExport);
    /**
     * Shows "Designer": for a run that opens the designer once the preview
     * closes, the button closes the preview to get there.
     */
    void setDesignerFollows(bool follows);
    /** Asks for a file and writes the report's data to it; a failure is shown in a box. */
    void exportData();
    void pageSetup();
    /** Copies the text of the current page to the clipboard. */
    void copyPage();

    void reject() override;

private:
    void build();
    QToolBar* buildToolBar();
    QWidget* buildFindBar();
    QWidget* buildProgressBar();
    QWidget* buildNoticeBar();
    /** Shows the report's notices (TfrxReport::notices()) in the bar above the pages; hides it without any.
     */
    void showNotices();
    void showPages(const PreparedPages* pages, int available);
    void setAvailable(int available);
    void finishPages();
    void fillOutline();
    void pageChanged(int index);
    void zoomChanged(double zoom);
    void zoomBoxChosen();
    /** Shows what a find looked for in the find bar, and how many hits it had. */
    void searched(const QString& text, int hits);
    void hitShown(int hit);
    void setOutputEnabled(bool enabled);
    QPrinter& printer();

    TfrxReport* m_report = nullptr;
    bool m_preparing = false;
    bool m_cancelled = false;

    PreviewWidget* m_preview = nullptr;
    PreviewThumbnails* m_thumbnails = nullptr;
    QTreeWidget* m_outlineTree = nullptr;
    QTabWidget* m_side = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_pageTotal = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QWidget* m_findBar = nullptr;
    QLineEdit* m_findText = nullptr;
    QLabel* m_findStatus = nullptr;
    QWidget* m_progress = nullptr;
    QLabel* m_progressText = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_noticeBar = nullptr;
    std::vector<QAction*> m_outputActions; // print, export, page setup, find, copy: not while preparing

    std::vector<OutlineEntry> m_outline;
    std::unique_ptr<QPrinter> m_printer;
    bool m_pageSetupChosen = false;
    DataExport m_dataExport;
    QAction* m_exportDataAction = nullptr;
    QAction* m_designerSeparator = nullptr;
    QAction* m_designerAction = nullptr;
};

/**
 * The engine's ShowReport: prepares \a report in the preview window and
 * shows it modally until the user closes it. A preparation the user cancels
 * raises SilentAbort, so the run stops there and releases what it made.
 * \a dataExport, when set, is offered as "Exportar dados".
 */
void ShowReport(
    TfrxReport& report, QWidget* parent = nullptr, DataExport dataExport = {}, bool designerFollows = false);

/**
 * The engine's export with the preview's progress: prepares \a report in a
 * progress window with "Cancelar", then writes it through \a pdf with the
 * pages counted. A preparation the user cancels raises SilentAbort, so the
 * run stops there and nothing is written.
 */
void ExportReport(TfrxReport& report, TfrxPDFExport& pdf, QWidget* parent = nullptr);

/**
 * A run's wait for a statement before the preview or the export window is
 * there (a ResponsiveWaitScope waiter): the windows keep painting, and after
 * half a second a window says the run is waiting for the database, with
 * "Cancelar", which stops the statement on the server and raises SilentAbort.
 */
void WaitForReportData(const std::function<bool(int ms)>& finished, const std::function<void()>& stop);

} // namespace Qelvo
