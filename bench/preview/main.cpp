// bench_preview: the preview window against a long report.
//
//   bench_preview [--sales N] [--items N] [--flips N]
//
// The demo layout (master grouped by customer, detail, subdetail, totals)
// over generated sales, about 2,000 pages with the defaults. Prints:
//  - first page visible: from opening the preview, which prepares the report,
//    to the first page painted on screen (the rest still being prepared);
//  - prepared: when the last page is ready and page totals are filled in;
//  - the longest the window went without handling events meanwhile;
//  - page flip: "next page" then a synchronous repaint, over consecutive
//    pages (mean, worst) and over random jumps far apart (mean, worst);
//  - pages drawn: how many page images the flips needed.

#include "DemoLayout.h"

#include "preview/PreviewDialog.h"
#include "preview/PreviewPageView.h"
#include "report/PreparedPages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qelvo;
using namespace Qelvo::Testing;

namespace {

struct Stats
{
    double mean = 0;
    double worst = 0;
};

Stats stats(const std::vector<double>& ms)
{
    Stats s;
    for (double v : ms) {
        s.mean += v;
        s.worst = std::max(s.worst, v);
    }
    s.mean /= std::max<size_t>(1, ms.size());
    return s;
}

double flip(PreviewDialog& preview, int page)
{
    QElapsedTimer t;
    t.start();
    preview.showPage(page);
    preview.pageView()->viewport()->repaint();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto option = [&](const QString& name, int def) {
        const qsizetype i = args.indexOf(name);
        return i > 0 && i + 1 < args.size() ? args[i + 1].toInt() : def;
    };
    const int sales = option(QStringLiteral("--sales"), 8600);
    const int items = option(QStringLiteral("--items"), 4);
    const int flips = option(QStringLiteral("--flips"), 200);

    SalesData data(sales, items, 40);
    TfrxReport report;
    buildDemoLayout(report, data);

    if (args.contains(QStringLiteral("--bare"))) { // the engine alone, for comparison
        QElapsedTimer bare;
        QElapsedTimer step;
        double longestStep = 0;
        report.setProgressHandler([&](const ReportProgress&) {
            if (step.isValid())
                longestStep = std::max(longestStep, step.nsecsElapsed() / 1e6);
            step.start();
            return true;
        });
        bare.start();
        report.PrepareReport();
        report.setProgressHandler({});
        std::printf("bare preparation: %d pages in %.1f ms; longest step between progress calls %.1f ms\n",
            report.preparedPages().count(), bare.nsecsElapsed() / 1e6, longestStep);
    }

    QElapsedTimer clock;
    clock.start();
    PreviewDialog preview(report);
    preview.resize(1100, 780);
    double firstVisible = -1;
    int pagesThen = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (firstVisible < 0 && preview.pageView()->pagesDrawn() > 0) {
            firstVisible = clock.nsecsElapsed() / 1e6;
            pagesThen = preview.pageCount();
            watch.stop();
        }
    });
    watch.start(0);
    // How long the window goes without handling events while the report is prepared.
    QElapsedTimer sinceBreath;
    double longestGap = 0;
    double longestGapAt = 0; // when it ended, from the opening
    QTimer breath;
    QObject::connect(&breath, &QTimer::timeout, [&] {
        if (sinceBreath.isValid() && sinceBreath.nsecsElapsed() / 1e6 > longestGap) {
            longestGap = sinceBreath.nsecsElapsed() / 1e6;
            longestGapAt = clock.nsecsElapsed() / 1e6;
        }
        sinceBreath.start();
    });
    breath.start(0);
    if (!preview.prepare())
        return 1;
    const double prepared = clock.nsecsElapsed() / 1e6;
    breath.stop();
    const int pages = preview.pageCount();
    QApplication::processEvents();

    const int drawnBefore = preview.pageView()->pagesDrawn();
    std::vector<double> next;
    for (int i = 1; i <= flips && i < pages; ++i)
        next.push_back(flip(preview, i));
    std::vector<double> jumps;
    QRandomGenerator random(42);
    for (int i = 0; i < flips; ++i)
        jumps.push_back(flip(preview, random.bounded(pages)));
    const Stats n = stats(next);
    const Stats j = stats(jumps);

    std::printf("pages=%d\n", pages);
    std::printf(
        "first page visible: %.1f ms (while preparing; %d pages were ready then)\n", firstVisible, pagesThen);
    std::printf("prepared (all pages, totals filled in): %.1f ms\n", prepared);
    std::printf("longest time without handling events while preparing: %.1f ms (ending at %.1f ms)\n",
        longestGap, longestGapAt);
    std::printf(
        "page flip, next page: mean %.2f ms, worst %.2f ms (%d flips)\n", n.mean, n.worst, int(next.size()));
    std::printf("page flip, random jump: mean %.2f ms, worst %.2f ms (%d jumps)\n", j.mean, j.worst,
        int(jumps.size()));
    std::printf("page images drawn for the flips: %d\n", preview.pageView()->pagesDrawn() - drawnBefore);
    return 0;
}
