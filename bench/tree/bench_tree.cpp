// Builds the catalogue tree from a 20,000-row catalogue in SQLite and prints
// how long it takes next to a plain fetch of the same rows: the tree should
// cost a small constant factor over reading the rows, i.e. grow linearly.
//
// Usage: bench_tree [rows] [repeats]   (defaults 20000 and 5)
#include "core/Errors.h"
#include "db/Connection.h"
#include "db/DataSet.h"
#include "wizard/catalogue/CatalogueSchema.h"
#include "wizard/catalogue/CatalogueTree.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WizardState.h"

#ifdef QELVO_BENCH_WIDGETS
#include "ui/tree/MontaTreeView.h"
#include <QApplication>
#include <QTreeWidget>
#else
#include <QCoreApplication>
#endif

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qelvo;

namespace {

// A catalogue row holds its id, its parent's id (0 for modules) and its kind text.
struct Row
{
    int id;
    int parent;
    const char* tipo;
};

/** 10 modules x 10 submodules x 10 reports, then master/detail/subdetail triples spread over the reports. */
std::vector<Row> catalogueShape(int total)
{
    // Ids are handed out upward from 1, so every parent's id is smaller than its children's.
    std::vector<Row> rows;
    int next = 1;
    std::vector<int> reports;
    // The fixed part is 10 modules, 100 submodules and 1000 reports, 1110 rows in all, added
    // whatever total is.
    for (int m = 0; m < 10; ++m) {
        const int module = next++;
        rows.push_back({ module, 0, "modulo" });
        for (int s = 0; s < 10; ++s) {
            const int sub = next++;
            rows.push_back({ sub, module, "submodulo" });
            for (int r = 0; r < 10; ++r) {
                reports.push_back(next);
                rows.push_back({ next++, sub, "relatorio" });
            }
        }
    }
    // Master, detail and subdetail chains then go to the reports in turn (t % 1000) until rows
    // reach total, possibly stopping mid-chain. For 20000 rows that is 18890 more rows: 6296 full
    // chains plus a master and a detail.
    for (size_t t = 0; int(rows.size()) < total; ++t) {
        const int master = next++;
        rows.push_back({ master, reports[t % reports.size()], "1-master" });
        if (int(rows.size()) < total) {
            const int detail = next++;
            rows.push_back({ detail, master, "2-detail" });
            if (int(rows.size()) < total)
                rows.push_back({ next++, detail, "3-subdetail" });
        }
    }
    return rows;
}

// Every row is inserted with its own DataSet inside one transaction, committed once at the end.
void fill(Connection& connection, int total)
{
    const std::vector<Row> rows = catalogueShape(total);
    connection.startTransaction();
    for (const Row& row : rows) {
        DataSet insert(&connection);
        // Scrambled names, so that ORDER BY relatorio really reorders the rows.
        insert.setSql(QStringLiteral(
            "INSERT INTO qelvo_reports (id_report, relatorio, tipo, id_report_pai, id_reposql) "
            "VALUES (%1, 'Item %2', '%3', %4, %5)")
                          .arg(QString::number(row.id), QString::number((qint64(row.id) * 7919) % 100003),
                              QLatin1String(row.tipo), QString::number(row.parent),
                              row.id % 3 ? QStringLiteral("NULL") : QString::number(row.id % 50)));
        // Ids divisible by 3 get id_reposql id % 50 (9 gives 9, 150 gives 0); the others get NULL.
        insert.execute();
    }
    connection.commit();
}

/** Best and median wall time in milliseconds over \a repeats runs. */
std::pair<double, double> measure(int repeats, const std::function<void()>& work)
{
    // Each run is timed on its own. After sorting, front() is the best time and element size/2 the
    // median; with 4 runs that is the third fastest.
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return { times.front(), times[times.size() / 2] };
}

void report(const char* what, std::pair<double, double> t, double baseline)
{
    // The ratio divides this median by the baseline's median; a zero baseline prints 0.
    std::printf("%-34s best %8.1f ms   median %8.1f ms   x%.2f of raw fetch\n", what, t.first, t.second,
        baseline > 0 ? t.second / baseline : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
#ifdef QELVO_BENCH_WIDGETS
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    const QStringList args = app.arguments();
    // Rows and repeats are the first two positionals; a non-numeric value gives 0.
    const int total = args.size() > 1 ? args.at(1).toInt() : 20000;
    const int repeats = args.size() > 2 ? args.at(2).toInt() : 5;

    QTemporaryDir scratch;
    // The working folder becomes the temporary one, so the "temp" folder is created there and
    // removed with it.
    QDir::setCurrent(scratch.path());
    QDir().mkpath(QStringLiteral("temp"));
    try {
        Connection connection;
        connection.setProviderName(QStringLiteral("SQLite"));
        connection.setDatabase(QDir(scratch.path()).filePath(QStringLiteral("bench.db")));
        connection.setCreateIfMissing(true);
        connection.open();
        createCatalogueTables(connection);
        fill(connection, total);
        // The wizard's shared state is given this connection and the SQLite kind before anything
        // is measured.
        wizardState().ActiveConnection = &connection;
        wizardState().ServerKind = skSQLite;

        std::printf("catalogue tree, %d rows in SQLite, %d runs each\n", total, repeats);
        // The baseline runs the query and reads five columns of every row. Summing their lengths
        // uses each value read, and the sum is only tested for zero.
        const auto raw = measure(repeats, [] {
            auto query = ReportWizard().QelvoDatabase().CreateQuery(
                QStringLiteral("SELECT * FROM qelvo_reports ORDER BY relatorio"), false, true);
            qint64 sum = 0;
            for (query->first(); !query->eof(); query->next()) {
                for (const char* column : { "id_report", "id_report_pai", "id_reposql", "tipo", "relatorio" })
                    sum += query->fieldByName(QLatin1String(column)).asString().size();
            }
            if (sum == 0)
                std::puts("no rows");
        });
        // The baseline is compared with itself, so its line always shows x1.00.
        report("raw fetch (query + read 5 columns)", raw, raw.second);

        size_t nodes = 0;
        // nodes keeps the top-level count from the last run for the widget summary.
        const auto headless = measure(repeats, [&nodes] { nodes = readCatalogueTree().children.size(); });
        report("tree, headless", headless, raw.second);
#ifdef QELVO_BENCH_WIDGETS
        QTreeWidget widget;
        auto builder = TMontaTreeView::New();
        builder->SetTreeView(&widget);
        // Execute runs repeatedly into the same widget.
        const auto widgets = measure(repeats, [&builder] { builder->Execute(); });
        report("tree, into a QTreeWidget", widgets, raw.second);
        int items = 0;
        // The iterator visits every item, the root included.
        for (QTreeWidgetItemIterator it(&widget); *it; ++it)
            ++items;
        std::printf("tree widget items: %d (root included), top-level modules: %zu\n", items, nodes);
#endif
    } catch (const Error& e) {
        // A failure in setup or measurement prints one line and exits with 1.
        std::fprintf(stderr, "bench_tree: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
