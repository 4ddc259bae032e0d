#pragma once

#include "layout/BandPlacer.h"
#include "report/DesignSession.h"
#include "wizard/run/RunComponents.h"
#include "wizard/run/RunInputs.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace Qelvo {

class DataSet;
class TfrxDBDataset;
class TfrxGroupHeader;
class TfrxReportPage;

/**
 * What a data source of a run read: the most rows one read returned (a detail
 * reads again for every master row) and how many reads there were. Tells a
 * caller that a source stopped at the row limit or that a master was empty.
 */
struct DataSourceRows
{
    QString name; ///< the data source's name (relatorio)
    QString tipo;
    int mostRows = 0;
    int reads = 0;

    /** True when a read stopped at \a rowLimit rows (0: no limit): there may be more rows than were read. */
    bool reachedLimit(qint32 rowLimit) const { return rowLimit > 0 && mostRows >= rowLimit; }
};

/** One report run: template, variables, the data-source list, preview or PDF. */
class IQelvoFastReport
{
public:
    virtual ~IQelvoFastReport() = default;
    IQelvoFastReport() = default;
    IQelvoFastReport(const IQelvoFastReport&) = delete;
    IQelvoFastReport& operator=(const IQelvoFastReport&) = delete;

    /** Sets a report variable to \a AVarTexto as a quoted text literal. */
    virtual IQelvoFastReport& AddVariavel(const QString& AVarName, const QString& AVarTexto) = 0;
    virtual IQelvoFastReport& SetReportFile(const QString& AFileName) = 0;
    virtual IQelvoFastReport& SetExportarPDF(bool AExportar) = 0;
    /** The report's data-source ids, comma-separated. */
    virtual IQelvoFastReport& SetIdBandas(const QString& ALista) = 0;
    /** Clears the report component and loads the template (built-in one when missing). */
    virtual IQelvoFastReport& Initialize() = 0;
    /** Generates the layout, saves teste.fr3, prepares, previews or exports, opens the designer, releases. */
    virtual IQelvoFastReport& Execute() = 0;
};

class TQelvoFastReport final : public IQelvoFastReport
{
public:
    static std::shared_ptr<IQelvoFastReport> New();
    TQelvoFastReport();
    ~TQelvoFastReport() override;

    IQelvoFastReport& AddVariavel(const QString& AVarName, const QString& AVarTexto) override;
    IQelvoFastReport& SetReportFile(const QString& AFileName) override;
    IQelvoFastReport& SetExportarPDF(bool AExportar) override;
    IQelvoFastReport& SetIdBandas(const QString& ALista) override;
    IQelvoFastReport& Initialize() override;
    IQelvoFastReport& Execute() override;

    /** Where the generated layout and the PDF go (working directory). */
    static QString generatedLayoutFile() { return QStringLiteral("teste.fr3"); }
    static QString pdfFile() { return QStringLiteral("relatorio.pdf"); }
    /**
     * Exports the PDF to \a file instead of pdfFile(): a run beside others in
     * the same folder writes only its own file.
     */
    void setPdfOutput(const QString& file) { m_pdfOutput = file; }

    /**
     * What the last Execute() told beside the paper: a chart of totals asked
     * for that could not be drawn, a chart total that is no finite number.
     */
    const QStringList& windowNotices() const { return m_windowNotices; }

    /** The rows each data source of the last Execute() read, in the order they were generated. */
    const std::vector<DataSourceRows>& rowCounts() const { return m_rowCounts; }

    /**
     * How the last Execute() ended: its pages, whether the preparation reached
     * the last page (a "Cancelar" stops it), and the seconds from its start to
     * the last page prepared (a streamed PDF is written meanwhile): the time a
     * preview stays open or a message after the export waits is not the run's.
     */
    struct Outcome
    {
        int pages = 0;
        bool complete = false;
        double seconds = 0;
    };
    const Outcome& outcome() const { return m_outcome; }
    /**
     * Called once the output is complete (the PDF written, the preview
     * closed), before the designer opens: what the run produced is known
     * then, whatever the user does in the designer.
     */
    void setFinishedHandler(std::function<void()> handler) { m_finished = std::move(handler); }

    /**
     * The run this runner carries out: data sources, title, composed SQL,
     * template and the row limit the SQL carries (0: none); SetIdBandas and
     * SetReportFile change its ids and template. Until it is set, the run is
     * the one the wizard state holds. A data source that reads rowLimit rows
     * may have more: the report says so on paper, under its master's filter
     * description, and in the preview's notice bar.
     */
    void setRunInputs(RunInputs run) { m_run = std::move(run); }

    /** What the designer after a run is told: a generated layout, and how to keep its page frame. */
    static DesignSession generatedLayoutSession(const QString& reportTitle);
    /** The line a report prints for a data source cut at \a rowLimit rows. */
    static QString limitNotice(qint32 rowLimit, const QString& dataSource);
    /** The line a master prints when a chart of totals was asked and its fields give none. */
    static QString noChartNotice(const QString& dataSource);

private:
    /** Takes out of the template's page the bands a run generates (see Initialize). */
    static void dropGeneratedBands(TfrxReportPage& page);
    // The walk over the report's data sources: reads each one's catalogue rows
    // and fields, opens its query, and has the band placer lay it out.
    void MontaBandas(qint32 AParentId, DataSourceLink* AParentLink);
    TfrxDBDataset* CriaDataSet(const QString& ADataSetName, DataSet* AQuery);
    void releaseComponents();
    /** Counts the rows of every read of \a query into rowCounts(). */
    void countRows(DataSet* query, const QString& name, const QString& tipo);
    /**
     * After a preparation: a data source that reached the row limit in some
     * read (a detail, for one of its master's rows) gets its line in its
     * master's box. True when a box changed and the report must be prepared again.
     */
    bool noteLimitsReached();
    /**
     * After a preparation: a master above a filtered detail whose every row
     * was left out is laid out again as one without rows. True when one was.
     */
    bool noteMastersLeftEmpty();
    void publishNotices();

    /** A master's box on paper, with what it prints. */
    struct FilterBox
    {
        TfrxGroupHeader* band = nullptr;
        QString description;
        QStringList notices;
    };

    QStringList FListaComponents;
    TfrxReportPage* FPage = nullptr;
    RunInputs m_run;
    bool FExportarPDF = false;
    std::vector<FilterBox> m_filterBoxes;
    static constexpr size_t noBox = size_t(-1); // a data source with no master above it
    /** For every entry of m_rowCounts, the index of its master's box (noBox: none). */
    std::vector<size_t> m_boxOfSource;
    QString m_pdfOutput = pdfFile();
    Outcome m_outcome;
    bool m_totalsChart = false; // this run draws each master's chart of totals
    /** What the run tells the user beside the paper (the preview's bar), not on it. */
    QStringList m_windowNotices;
    /** Data sources above a filtered detail, whose rows without detail rows are left out. */
    QSet<qint32> m_hidingSources;
    std::function<void()> m_finished;
    /** Places the bands of this run; made when the run starts, on the template's page. */
    std::unique_ptr<BandPlacer> m_placer;
    // Declared before the queries, so it outlives them: they report into it until they go.
    std::vector<DataSourceRows> m_rowCounts;
    /** The data queries of the run; they live until the runner goes (after the designer). */
    std::vector<std::unique_ptr<DataSet>> m_queries;
    /** The links and report data sets of this run (reading the queries above); released after the run. */
    RunComponents m_components;
};

/** The factory of report runs handed out by the facade. */
class IQelvoReports
{
public:
    virtual ~IQelvoReports() = default;
    IQelvoReports() = default;
    IQelvoReports(const IQelvoReports&) = delete;
    IQelvoReports& operator=(const IQelvoReports&) = delete;

    virtual std::shared_ptr<IQelvoFastReport> GetReport() = 0;
};

class TQelvoReports final : public IQelvoReports
{
public:
    static std::shared_ptr<IQelvoReports> New();
    std::shared_ptr<IQelvoFastReport> GetReport() override;
};

} // namespace Qelvo
