/*
 * Runs a catalogue report with filters given from outside the filter window, and records the run.
 * filterPagesOf reads the report's data sources and fields from qelvo_reports and qelvo_fields
 * into one page per master, with its details as sections. applyFieldFilters writes the given
 * filters into those rows, and withSavedFilters can merge a saved set with the given filters
 * beforehand. runFilteredReport composes the filter texts, stores the run in the wizard state and
 * drives the report runner. When pages came out, it appends the run to the history through
 * recordRun.
 */
#include "wizard/run/CatalogueReportRun.h"

#include "core/Errors.h"
#include "core/SafeFile.h"
#include "db/Connection.h"
#include "db/DataSet.h"
#include "report/PreparedPages.h"
#include "report/TfrxReport.h"
#include "wizard/catalogue/CatalogueTree.h"
#include "wizard/filters/FilterOperators.h"
#include "wizard/filters/FilterRowsJson.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/run/DataSourceWalk.h"
#include "wizard/run/QelvoFastReport.h"
#include "wizard/run/RunHistory.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/TextIds.h"
#include "wizard/state/WizardState.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QSet>
#include <QSettings>

#include <algorithm>
#include <functional>

namespace Qelvo {

namespace {
struct CatalogueReportRunTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::ReportRun)
};

/**
 * Adds the run to the history; a history that cannot be written is no reason
 * to fail a run that happened: returns what to tell instead (empty: written).
 */
QString recordRun(const RunInputs& run, const QList<FilterPage>& pages, const CatalogueRunResult& result,
    const TQelvoFastReport::Outcome& outcome, const QString& output)
{
    RunRecord record;
    record.when = QDateTime::currentDateTime();
    record.report = run.title;
    if (const Connection* connection = wizardState().ActiveConnection)
        record.database = connection->identity();
    QStringList described;
    for (const TFilterText& entry : run.filterTexts) {
        // On paper every row's text ends in " - "; in a line of its own the last one is noise.
        QString description = entry.description.trimmed();
        if (description.endsWith(u'-'))
            description.chop(1);
        if (description.trimmed().isEmpty())
            continue;
        // A detail's filter says whose it is; a master's reads as it always did.
        described << (entry.masterId != 0 ? QStringLiteral("%1: %2").arg(entry.name, description.trimmed())
                                          : description.trimmed());
    }
    record.filters = described.join(QLatin1String(" | "));
    record.rows = rowsSummary(result.dataSources, run.rowLimit);
    record.pages = outcome.pages;
    record.seconds = outcome.seconds;
    // Standard output is recorded as a label instead of a path; an empty output, as when no PDF
    // was asked for, leaves the field unset.
    if (output == SafeFile::standardOutputName())
        record.output = CatalogueReportRunTexts::tr("(saída padrão)");
    else if (!output.isEmpty())
        record.output = QFileInfo(output).absoluteFilePath();
    record.complete = outcome.complete;
    // The run counts as cut when any one data source reached the row limit.
    record.cut = std::any_of(result.dataSources.cbegin(), result.dataSources.cend(),
        [&run](const DataSourceRows& source) { return source.reachedLimit(run.rowLimit); });
    record.filterRows = pages;
    QString warning;
    // reportRow sits inside the try, so a failed catalogue lookup costs only the history line.
    try {
        record.reportId = run.reportRow();
        appendRunRecord(record);
    } catch (const FileError& e) {
        warning = e.message(); // names the file and why (a full disk, a link)
    } catch (const Error&) {
        // The catalogue could not say which report this was: the line is not written.
        warning = CatalogueReportRunTexts::tr("Não foi possível gravar o histórico de execuções em \"%1\".")
                      .arg(runHistoryFile());
    }
    if (!warning.isEmpty())
        qWarning().noquote() << warning;
    return warning;
}
} // namespace

// reportIdList is a comma-separated list of ids placed into both IN clauses. Each query is read
// once, and rows are matched by id in memory. Fields come ordered by field_name, so each page's
// rows are in that order.
QList<FilterPage> filterPagesOf(const QString& reportIdList)
{
    IQelvoDatabase& db = ReportWizard().QelvoDatabase();
    auto bands = db.CreateQuery(
        QStringLiteral("SELECT * FROM qelvo_reports WHERE id_report IN (%1) ORDER BY id_report")
            .arg(reportIdList),
        false, true);
    auto fields = db.CreateQuery(
        QStringLiteral("SELECT * FROM qelvo_fields WHERE id_report IN (%1) ORDER BY id_report, field_name")
            .arg(reportIdList),
        false, true);
    struct Source
    {
        qint32 id;
        qint32 parent;
        CatalogueKind kind;
        QString name;
    };
    QList<Source> sources;
    for (bands->first(); !bands->eof(); bands->next()) {
        const std::optional<CatalogueKind> kind
            = catalogueKindOf(bands->fieldByName(QStringLiteral("tipo")).asString());
        // Bands whose tipo is not a known kind, or whose kind is not a data source, are left out.
        if (!kind || !catalogueKindRow(*kind).dataSource)
            continue;
        // An id_report_pai that integerOrZero cannot read counts as parent 0.
        sources.append(Source { bands->fieldByName(QStringLiteral("id_report")).asInteger(),
            integerOrZero(bands->fieldByName(QStringLiteral("id_report_pai")).asString()), *kind,
            bands->fieldByName(QStringLiteral("relatorio")).asString() });
    }
    const auto rowsOf = [&fields](qint32 idReport) {
        QList<FilterRow> rows;
        // Scans every field row on each call and keeps those of idReport.
        for (fields->first(); !fields->eof(); fields->next()) {
            if (fields->fieldByName(QStringLiteral("id_report")).asInteger() != idReport)
                continue;
            FilterRow row;
            row.title = fields->fieldByName(QStringLiteral("field_title")).asString();
            row.field = fields->fieldByName(QStringLiteral("field")).asString();
            row.fieldType = fields->fieldByName(QStringLiteral("field_type")).asString();
            row.fieldName = fields->fieldByName(QStringLiteral("field_name")).asString();
            rows << row;
        }
        return rows;
    };
    QList<FilterPage> pages;
    // A master's page, then its details and subdetails depth first (by id at
    // each level), each that has fields as a section of that page.
    const std::function<void(qint32, qint32, int)> addSections
        = [&](qint32 parent, qint32 master, int depth) {
              // Stops at kMaxDataSourceDepth, which also ends the recursion if the catalogue's
              // parent links form a loop.
              if (depth > kMaxDataSourceDepth)
                  return;
              for (const Source& source : std::as_const(sources)) {
                  if (source.parent != parent || source.kind == CatalogueKind::Master)
                      continue;
                  FilterPage section;
                  section.idReport = source.id;
                  section.caption = source.name;
                  section.masterId = master;
                  section.rows = rowsOf(source.id);
                  // A section without fields is not added, but its children are still visited. For
                  // example, master 10 with detail 11 (with fields) and detail 12 (without fields)
                  // whose child 13 has fields gives pages 10, 11 and 13, all with masterId 10.
                  if (!section.rows.isEmpty())
                      pages << section;
                  addSections(source.id, master, depth + 1);
              }
          };
    // Every master gets a page even with no fields, because runFilteredReport reads an empty list
    // as having no master.
    for (const Source& source : std::as_const(sources)) {
        if (source.kind != CatalogueKind::Master)
            continue;
        FilterPage page;
        page.idReport = source.id;
        page.caption = source.name;
        page.rows = rowsOf(source.id);
        pages << page;
        addSections(source.id, source.id, 1);
    }
    return pages;
}

void applyFieldFilters(QList<FilterPage>& pages, const QList<FieldFilter>& filters)
{
    // Holds the addresses of rows already given a filter; pages is never resized here, so these
    // pointers stay valid.
    QSet<const FilterRow*> filtered;
    for (const FieldFilter& filter : filters) {
        const QString op = operatorFromWord(filter.op);
        const QString source = filter.dataSource.trimmed();
        // With no data source, a filter takes every master page; with one, it takes the sections
        // whose caption matches, ignoring case. A field can therefore match on several pages, and
        // every matching row gets the filter.
        const auto takes = [&source](const FilterPage& page) {
            return source.isEmpty()
                ? !page.isSection()
                : page.isSection() && page.caption.compare(source, Qt::CaseInsensitive) == 0;
        };
        // An unknown data source is reported as such before any field is looked for.
        if (!source.isEmpty() && std::none_of(pages.cbegin(), pages.cend(), takes))
            throw ConversionError(CatalogueReportRunTexts::tr(
                "O relatório não tem o detail \"%1\" com campos para filtrar (em \"%1:%2\").")
                                      .arg(source, filter.field));
        bool found = false;
        for (FilterPage& page : pages) {
            if (!takes(page))
                continue;
            for (FilterRow& row : page.rows) {
                if (row.fieldName.compare(filter.field, Qt::CaseInsensitive) != 0
                    && row.title.compare(filter.field, Qt::CaseInsensitive) != 0)
                    continue;
                if (filtered.contains(&row))
                    throw ConversionError(CatalogueReportRunTexts::tr(
                        "O campo \"%1\" tem mais de um filtro; cada campo aceita um só (use Entre "
                        "para uma faixa).")
                                              .arg(filter.field));
                // A second value the operator does not use would be dropped without a word.
                const FilterOperator* known = operatorNamed(op);
                // When operatorNamed knows no such operator, both value-count checks are skipped.
                if (known && !known->takesTwoValues() && !filter.value2.isEmpty())
                    throw ConversionError(CatalogueReportRunTexts::tr(
                        "O filtro \"%1\" de \"%2\" usa um só valor; \"%3\" sobra.")
                                              .arg(known->shownName(), row.title, filter.value2));
                // A filter given without its value would filter nothing: "uf|=|  " is a mistake.
                if (filter.value1.trimmed().isEmpty()
                    || (known && known->takesTwoValues() && !filter.value2.isEmpty()
                        && filter.value2.trimmed().isEmpty()))
                    throw ConversionError(
                        CatalogueReportRunTexts::tr("O filtro do campo \"%1\" (%2) tem um valor em branco; "
                                                    "informe o valor ou tire o filtro.")
                            .arg(row.title, row.fieldName));
                filtered.insert(&row);
                row.op = op;
                row.text1 = filter.value1;
                row.text2 = filter.value2;
                found = true;
            }
        }
        // The message names the field as given, prefixed by its data source and a colon when one
        // was named.
        if (!found)
            throw ConversionError(
                CatalogueReportRunTexts::tr("Campo de filtro \"%1\" não existe neste relatório.")
                    .arg(source.isEmpty() ? filter.field : source + u':' + filter.field));
    }
}

// Splits at the first colon: "Itens: uf" gives data source Itens and field uf, and "uf" gives
// field uf with no data source.
FieldFilter fieldFilterNamed(const QString& qualifiedField)
{
    FieldFilter filter;
    const qsizetype colon = qualifiedField.indexOf(u':');
    if (colon < 0) {
        filter.field = qualifiedField.trimmed();
    } else {
        filter.dataSource = qualifiedField.left(colon).trimmed();
        filter.field = qualifiedField.mid(colon + 1).trimmed();
    }
    return filter;
}

// Reads the catalogue tree afresh, finds the report by name or id, and takes its id list from
// childIdList.
CatalogueReport findCatalogueReport(const QString& nameOrId)
{
    const CatalogueNode root = readCatalogueTree();
    const CatalogueNode& report = findReportNode(root, nameOrId);
    return { report.fields.ID, report.fields.Caption, childIdList(&report, CatalogueNodeAccess(root)) };
}

namespace {
// Settings live under organisation Qelvo and the application's name; each call opens them again.
QSettings programSettings()
{
    return QSettings(QStringLiteral("Qelvo"), QCoreApplication::applicationName());
}
const QString kCompanyKey = QStringLiteral("Empresa");
} // namespace

QString companySetting()
{
    return programSettings().value(kCompanyKey).toString();
}

// The name is stored trimmed, so reading it back never gives surrounding spaces.
void setCompanySetting(const QString& company)
{
    programSettings().setValue(kCompanyKey, company.trimmed());
}

// A blank stored name gives the placeholder text.
QString reportCompanyName()
{
    const QString company = companySetting().trimmed();
    return company.isEmpty() ? CatalogueReportRunTexts::tr("NOME DA EMPRESA") : company;
}

CatalogueRunResult runFilteredReport(const QList<FilterPage>& pages, bool exportPdf, RunInputs run,
    const QString& pdfFile, const QString& company)
{
    // Without a master there is nothing to lay out: a run would print the bare template.
    if (pages.isEmpty())
        throw Error(
            CatalogueReportRunTexts::tr("O relatório não tem fonte de dados master: não há o que executar."));
    // A report that is too deep is refused before any filter text is composed or anything is
    // stored or run.
    checkDataSourceDepth(run.idList);
    run.filterTexts = ComporFiltros(pages, run.idList, run.rowLimit);
    run.storeInWizardState();
    const std::shared_ptr<IQelvoFastReport> runner = ReportWizard().QelvoReports()->GetReport();
    // Only a runner of type TQelvoFastReport gets the run inputs, the PDF path and the finished
    // handler. With any other runner, result stays default-built and nothing is recorded.
    auto* runnerOfOurs = dynamic_cast<TQelvoFastReport*>(runner.get());
    CatalogueRunResult result;
    if (runnerOfOurs) {
        runnerOfOurs->setRunInputs(run);
        runnerOfOurs->setPdfOutput(pdfFile);
        // Recorded when the output is done, before the designer that follows keeps the run open.
        runnerOfOurs->setFinishedHandler([&] {
            // The handler captures result, run and pages by reference, so it must be called before
            // runFilteredReport returns.
            const TQelvoFastReport::Outcome& outcome = runnerOfOurs->outcome();
            result = { outcome.pages, runnerOfOurs->rowCounts(), runnerOfOurs->windowNotices() };
            // A run that produced no pages is not written to the history.
            if (outcome.pages > 0) {
                const QString warning
                    = recordRun(run, pages, result, outcome, exportPdf ? pdfFile : QString());
                if (!warning.isEmpty())
                    result.notices << warning;
            }
        });
    }
    // Initialize comes after the file, the ids and the export flag are set, and before the
    // variables are added. A blank company falls back to reportCompanyName; a given one is passed
    // untrimmed.
    runner->SetReportFile(run.templateFile)
        .SetIdBandas(run.idList)
        .SetExportarPDF(exportPdf)
        .Initialize()
        .AddVariavel(QStringLiteral("empresa"), company.trimmed().isEmpty() ? reportCompanyName() : company)
        .AddVariavel(QStringLiteral("titulo_rel"), run.title)
        .Execute();
    return result;
}

// Only the id, the id list and the caption come from the catalogue; template, row limit and
// options keep their defaults until the caller sets them.
RunInputs runInputsOf(const CatalogueReport& target)
{
    RunInputs run;
    run.reportId = target.id;
    run.idList = target.idList;
    run.title = target.caption;
    return run;
}

QList<FilterPage> catalogueFilterPages(const CatalogueReport& target, const QList<FieldFilter>& filters)
{
    // An empty id list is refused before filterPagesOf would put it into an IN clause.
    if (target.idList.isEmpty())
        throw Error(
            CatalogueReportRunTexts::tr("O relatório \"%1\" não tem fontes de dados.").arg(target.caption));
    QList<FilterPage> pages = filterPagesOf(target.idList);
    applyFieldFilters(pages, filters);
    return pages;
}

// Saved filters come first and given ones after. A saved filter is dropped when a given one has
// the same data source and field, because applyFieldFilters refuses two filters on one row.
// missing is appended to, not cleared.
QList<FieldFilter> withSavedFilters(const CatalogueReport& target, const QList<FilterPage>& saved,
    const QList<FieldFilter>& given, QStringList& missing)
{
    const QList<FilterPage> pages = filterPagesOf(target.idList);
    // A kept row belongs to the page or section of its data source; an old
    // set names masters only, and its rows are looked for on the masters' pages.
    const auto rowNamed = [&pages](const FilterPage& keptPage, const QString& fieldName,
                              const FilterPage** where) -> const FilterRow* {
        // Takes the last page with keptPage's id. When there is none, only master pages are
        // searched, as an old set expects.
        const FilterPage* same = nullptr;
        for (const FilterPage& page : pages)
            if (page.idReport == keptPage.idReport)
                same = &page;
        for (const FilterPage& page : pages) {
            if (same ? &page != same : page.isSection())
                continue;
            for (const FilterRow& row : page.rows)
                if (row.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0) {
                    *where = &page;
                    return &row;
                }
        }
        return nullptr;
    };
    missing << fieldsMissingFrom(saved, pages);
    QList<FieldFilter> filters;
    for (const FilterPage& keptPage : saved) {
        for (const FilterRow& kept : keptPage.rows) {
            if (!keptRowFilters(kept))
                continue; // no filter in the window either
            const FilterPage* page = nullptr;
            const FilterRow* row = rowNamed(keptPage, kept.fieldName, &page);
            if (!row)
                continue; // named in missing
            // A master's row gets an empty data source, and this matches a given filter without
            // one, because two empty texts compare equal.
            const QString source = page->isSection() ? page->caption : QString();
            const bool overridden = std::any_of(given.begin(), given.end(), [&](const FieldFilter& f) {
                return f.dataSource.compare(source, Qt::CaseInsensitive) == 0
                    && (row->fieldName.compare(f.field, Qt::CaseInsensitive) == 0
                        || row->title.compare(f.field, Qt::CaseInsensitive) == 0);
            });
            if (!overridden)
                filters << FieldFilter { row->fieldName, kept.op, kept.text1, kept.text2, source };
        }
    }
    return filters + given;
}

CatalogueRunResult runCatalogueReportToPdf(TfrxReport& report, const CatalogueReport& target,
    const QList<FieldFilter>& filters, const QString& templateFile, qint32 rowLimit, const QString& pdfFile,
    const QString& company, std::optional<bool> totalsChart, std::optional<bool> showEmptyMasters)
{
    // Pages and filters are built and checked before SetReport, so a bad filter throws before the
    // report is handed to the wizard.
    const QList<FilterPage> pages = catalogueFilterPages(target, filters);
    ReportWizard().SetReport(&report);
    RunInputs run = runInputsOf(target);
    run.templateFile = templateFile;
    run.rowLimit = rowLimit;
    run.totalsChart = totalsChart;
    run.showEmptyMasters = showEmptyMasters;
    // This path always exports, to pdfFile.
    return runFilteredReport(pages, true, std::move(run), pdfFile, company);
}

} // namespace Qelvo
