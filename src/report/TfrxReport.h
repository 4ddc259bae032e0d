#pragma once

#include "report/TfrxDBDataset.h"
#include "report/TfrxMemoView.h"
#include "report/TfrxReportPage.h"
#include "report/TfrxVariables.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>

class QIODevice;

namespace Qelvo {

class PageSink;
class PreparedPages;
class TfrxPDFExport;

/** Where a long preparation stands; handed to the progress handler. */
struct ReportProgress
{
    int page = 0; // pages started so far
    int rows = 0; // data rows printed so far
    /** The pages so far, the last one still filling; valid only during the call. */
    const PreparedPages* pages = nullptr;
};

/**
 * A report: design pages with their bands and objects, variables, the data
 * sets its expressions may use, and the pages of the last preparation.
 *
 *     TfrxReport report;
 *     report.LoadTemplate("Modelo1.fr3");            // built-in template when missing
 *     auto* page = static_cast<TfrxReportPage*>(report.FindObject("Page1"));
 *     auto* band = page->addBand<TfrxMasterData>();
 *     band->setDataSet(&dataSet);                     // dataSet added to DataSets()
 *     auto* memo = band->addObject<TfrxMemoView>();
 *     memo->Text = "[frxDBVendas.\"valor\"]";
 *     TfrxPDFExport pdf;  pdf.FileName = "relatorio.pdf";  pdf.exportReport(report);
 */
class TfrxReport
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::TfrxReport)

public:
    TfrxReport();
    ~TfrxReport();
    TfrxReport(const TfrxReport&) = delete;
    TfrxReport& operator=(const TfrxReport&) = delete;

    /** Empties the report: pages, variables, data-set lists, prepared pages and the title. */
    void Clear();

    /**
     * The document's title, what a reader's window shows for the exported PDF
     * (its Title entry); set by whoever runs the report, not kept in the report file.
     */
    QString Title;

    /**
     * Replaces the report with the file's. A missing file is not an error: the
     * report is left empty and false is returned. The name is looked up
     * ignoring case, so modelo1.fr3 finds Modelo1.fr3. A malformed file raises
     * FileError naming the line.
     */
    bool LoadFromFile(const QString& path);
    /** The existing file \a path names, looked up ignoring case as LoadFromFile does; empty when none. */
    static QString existingFile(const QString& path);
    void LoadFromStream(QIODevice& device, const QString& sourceName);
    /** Writes the report file, replacing an existing one; FileError when it cannot be written. */
    void SaveToFile(const QString& path) const;
    void SaveToStream(QIODevice& device) const;

    /**
     * Loads a template: the file when it exists and holds a page "Page1",
     * otherwise the built-in template (A4 portrait, 10 mm margins, page header
     * with the variables empresa and titulo_rel and the date, page footer with
     * the page count). Returns true when the file was used.
     */
    bool LoadTemplate(const QString& path);
    void LoadBuiltInTemplate();

    /** Any page, band or object by name, ignoring case; nullptr when absent. */
    TfrxComponent* FindObject(const QString& name) const;

    TfrxReportPage* addPage();
    std::vector<TfrxReportPage*> pages() const;

    TfrxVariables& Variables() { return m_variables; }
    const TfrxVariables& Variables() const { return m_variables; }
    /** Data sets the report knows; expressions find data sets in EnabledDataSets by UserName. */
    TfrxDataSetList& DataSets() { return m_dataSets; }
    TfrxDataSetList& EnabledDataSets() { return m_enabledDataSets; }
    const TfrxDataSetList& EnabledDataSets() const { return m_enabledDataSets; }

    /**
     * Runs the data through the bands and builds the prepared pages, replacing
     * those of an earlier run. Returns false when the progress handler asked
     * to stop (the pages made so far are kept). Errors in expressions or data
     * raise Qelvo::Error. With a \a sink, each page is handed to it once
     * complete and then dropped: the prepared pages keep only their sizes
     * (TfrxPDFExport::exportReport writes a report that way).
     */
    bool PrepareReport(PageSink* sink = nullptr);
    const PreparedPages& preparedPages() const { return *m_prepared; }

    /** How the last PrepareReport ended: whether it reached the last page, and its time (restarts included).
     */
    struct PreparationOutcome
    {
        bool complete = false;
        qint64 milliseconds = 0;
    };
    const PreparationOutcome& lastPreparation() const { return m_lastPreparation; }
    /**
     * The data bands that printed a row in the last preparation (by name): a
     * band whose rows were all left out (no detail rows) is not among them.
     */
    const QSet<QString>& printedDataBands() const { return m_printedDataBands; }
    /** True while a preparation runs: a review asked then sees a run not yet finished. */
    bool preparing() const { return m_preparing; }

    /**
     * Called after every page started and every 100 rows while preparing;
     * returning false cancels the run. The preview's progress window installs one.
     */
    void setProgressHandler(std::function<bool(const ReportProgress&)> handler);

    /**
     * Asked while preparing (at every progress point) and after every
     * preparation that finished: whoever built the layout may amend it from
     * what the data run found (a data source that reached its row limit gets
     * its line on paper) and return true to have the report prepared again;
     * a preparation under way stops at once. It must return false once
     * nothing is left to amend. Cleared with {} before the layout it refers to goes.
     */
    void setPreparationReview(std::function<bool()> review);

    /**
     * What a reader must know about the prepared pages beyond what they show
     * (a data source cut at its row limit): the preview shows these lines in
     * a bar above the pages. Set by whoever runs the report (Clear() empties
     * them), followed by what the last preparation found (PreparedPages::notices()).
     */
    QStringList notices() const;
    void setNotices(const QStringList& notices) { m_notices = notices; }

    /** Exports the prepared pages (PrepareReport first); an exporter without a title takes the report's. */
    void Export(TfrxPDFExport& exporter) const;

private:
    friend class TfrxComponent;
    QString registerComponent(TfrxComponent* component, const QString& prefix);
    void renameComponent(TfrxComponent* component, const QString& newName);
    void unregisterComponent(TfrxComponent* component);

    std::vector<std::unique_ptr<TfrxReportPage>> m_pages;
    QHash<QString, TfrxComponent*> m_names; // lower-case name -> object
    QHash<QString, int> m_nextNumber; // name prefix -> next number to try
    TfrxVariables m_variables;
    TfrxDataSetList m_dataSets;
    TfrxDataSetList m_enabledDataSets;
    std::unique_ptr<PreparedPages> m_prepared;
    std::function<bool(const ReportProgress&)> m_progress;
    std::function<bool()> m_review;
    PreparationOutcome m_lastPreparation;
    QStringList m_notices;
    QSet<QString> m_printedDataBands;
    bool m_preparing = false;
};

} // namespace Qelvo
