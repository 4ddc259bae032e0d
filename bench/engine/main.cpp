// bench_engine: the report engine against its floor.
//
//   bench_engine [--floor] [--out FILE.pdf] [--masters N] [--items N] [--prepare-only] [--pdf-engine qt]
//
// Engine mode: the built-in template plus a layout placed the way the run-time
// generator places it (master grouped by customer with column titles, detail
// rows, subtotals per customer and a grand total), prepared and exported.
// Floor mode: the same rows formatted and drawn at fixed positions with
// QPainter on QPdfWriter, pages counted by a dry pass: the work any band
// engine on Qt has to do. Both print wall time, pages/s and peak RSS.

#include "SalesData.h"
#include "SalesLayout.h"
#include "layout/BandPlacer.h"

#include "report/DisplayFormat.h"
#include "report/PreparedPages.h"
#include "report/TfrxPDFExport.h"
#include "report/TfrxReport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace Qelvo;
using namespace Qelvo::Test;

namespace {

// A line of /proc/self/status in kB: VmHWM (peak) or VmRSS (now).
long statusKb(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Matching "VmHWM:" with its colon keeps the key from matching a longer key that merely starts
    // with the same letters.
    const QByteArray prefix = QByteArray(key) + ':';
    // The text after the prefix is trimmed and its first word kept, so "VmHWM:   123456 kB" yields
    // 123456.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLong();
    // The result is -1 when no line matches or there is no /proc, so the printed sizes come out
    // negative rather than failing.
    return -1;
}

// CPU time of this process: on a shared machine it varies far less than wall time.
double cpuSeconds()
{
    timespec t {};
    // The clock counts CPU time of every thread in the process, returned as seconds plus a
    // nanosecond fraction.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// This is the peak resident size since the process started, in kB; it never falls, so growth after
// a run is measured from whatever peak came before.
long peakRssKb()
{
    return statusKb("VmHWM");
}

QString money(const QVariant& v)
{
    // Floor formats every amount through this call, so both modes use formatNumber with the same
    // fixed separators.
    return formatNumber(v.toDouble(), QStringLiteral("%2.2n"), QStringLiteral(","), QStringLiteral("."));
}

// Returns the number of prepared pages. Template, variables and layout are set up before this
// function's clock starts, so its own line times only preparation and export.
int runEngine(SalesData& data, const QString& out, bool prepareOnly)
{
    TfrxReport report;
    report.LoadBuiltInTemplate();
    report.Variables()[QStringLiteral("empresa")]
        = TfrxVariables::quoted(QStringLiteral("Distribuidora Modelo"));
    report.Variables()[QStringLiteral("titulo_rel")]
        = TfrxVariables::quoted(QStringLiteral("Vendas por Cliente"));
    data.registerIn(report);
    // BandPlacer works on the template's page named Page1.
    BandPlacer placer(static_cast<TfrxReportPage*>(report.FindObject(QStringLiteral("Page1"))));
    const LayoutSource master = salesMaster(QStringLiteral("Vendas"));
    const LayoutSource items { QStringLiteral("2-detail"), QStringLiteral("Itens"), {},
        { layoutField("produto", "Produto", "TEXTO", 6, "N", "N"),
            layoutField("qtd", "Qtd", "NUMERO", 2, "N", "N"),
            layoutField("preco", "Preço unit.", "VALOR", 3, "N", "N"),
            layoutField("valor", "Valor", "VALOR", 3, "N", "N") } };
    // The inner placement runs inside the master's callback, nesting the items rows under each
    // sale.
    placer.placeDataSource(master, &data.dbVendas, [&] { placer.placeDataSource(items, &data.dbItens); });
    // Current RSS is taken just before timing, so the printed growth leaves out the data and
    // layout already built.
    const long rssBefore = statusKb("VmRSS");
    QElapsedTimer clock;
    clock.start();
    const double cpuStart = cpuSeconds();
    if (prepareOnly) {
        // --prepare-only: preparation alone, the pages held as the preview holds
        // them (e.g. under callgrind; their memory is measured).
        report.PrepareReport();
        // The per-page growth divides by std::max(1, pages), so a run with no pages does not
        // divide by zero.
        const int pages = report.preparedPages().count();
        std::fprintf(stderr,
            "engine: rss_before=%.1fMB prepare=%.3fs (cpu %.3fs) rss_growth=%.1fMB (%.1fKB/page) "
            "pages_hold=%.1fMB\n",
            rssBefore / 1024.0, clock.elapsed() / 1e3, cpuSeconds() - cpuStart,
            (statusKb("VmRSS") - rssBefore) / 1024.0,
            double(statusKb("VmRSS") - rssBefore) / std::max(1, pages),
            report.preparedPages().memoryUse() / 1048576.0);
        return pages;
    }
    // What the program does: each page written as it is prepared.
    TfrxPDFExport pdf;
    // exportReport both prepares and writes, so the time printed covers the two steps together.
    pdf.FileName = out;
    pdf.exportReport(report);
    const int pages = report.preparedPages().count();
    // Growth is taken from the peak, which still shows memory that the export released before
    // returning.
    std::fprintf(stderr, "engine: rss_before=%.1fMB prepare+export=%.3fs (cpu %.3fs) peak_growth=%.1fMB\n",
        rssBefore / 1024.0, clock.elapsed() / 1e3, cpuSeconds() - cpuStart,
        (peakRssKb() - rssBefore) / 1024.0);
    return pages;
}

// The floor: same rows, same strings, fixed positions; no engine.
class Floor
{
public:
    // A null writer gives a counting pass: text and rtext return at once, but need still moves m_y
    // and m_page exactly as in the drawing pass, which gets the counted total.
    Floor(SalesData& data, QPdfWriter* writer, int totalPages)
        : m_data(data)
        , m_writer(writer)
        , m_total(totalPages)
        , m_regular(font(9, false))
        , m_bold(font(9, true))
        , m_metrics(m_regular, writer)
    {
        if (writer)
            m_painter.begin(writer);
    }

    int run()
    {
        MemoryDataSource& vendas = m_data.vendas;
        MemoryDataSource& itens = m_data.itens;
        QString customer;
        double subtotal = 0, grand = 0;
        for (vendas.first(); !vendas.eof(); vendas.next()) {
            const QString c = vendas.value(1).toString();
            // On a change of customer the previous customer's subtotal comes first; on the first
            // sale customer is still empty, so no footer is drawn.
            if (c != customer) {
                if (!customer.isEmpty())
                    footer(subtotal);
                customer = c;
                subtotal = 0;
                // Room for the header, one sale row and one item row (20 + 19 + 19 = 58) keeps the
                // header from ending a page without the rows under it.
                need(20 + 19 + 19);
                text(m_bold, 0, QStringLiteral("Cliente: ") + c);
                m_y += 20;
            }
            need(19);
            text(m_bold, 0, vendas.displayText(0));
            text(m_regular, 80, vendas.value(3).toDate().toString(QStringLiteral("dd/MM/yyyy")));
            rtext(m_regular, 400, money(vendas.value(4)));
            m_y += 19;
            subtotal += vendas.value(4).toDouble();
            grand += vendas.value(4).toDouble();
            // The items source restarts with first() for each sale, and every row it yields is
            // drawn.
            for (itens.first(); !itens.eof(); itens.next()) {
                need(19);
                text(m_regular, 0, itens.value(2).toString());
                rtext(m_regular, 300, itens.displayText(3));
                rtext(m_regular, 420, money(itens.value(4)));
                rtext(m_regular, 540, money(itens.value(5)));
                m_y += 19;
            }
        }
        // After the loop come the last subtotal and the grand total; the last page's footer is
        // drawn here because need only draws footers for pages it leaves.
        footer(subtotal);
        footer(grand);
        pageFooter();
        if (m_writer)
            m_painter.end();
        // Returns the count of pages need started. With no sales the two footers still call need,
        // so the count is 1.
        return m_page;
    }

private:
    static QFont font(double size, bool bold)
    {
        QFont f(QStringLiteral("Arial Narrow"));
        f.setPointSizeF(size);
        f.setBold(bold);
        return f;
    }
    // The baseline sits 14 below the row top m_y and x is shifted 38 from the page edge; nothing
    // is drawn when there is no writer.
    void text(const QFont& f, double x, const QString& s)
    {
        if (!m_writer)
            return;
        m_painter.setFont(f);
        m_painter.drawText(QPointF(38 + x, m_y + 14), s);
    }
    // Right alignment subtracts the advance width: a string 50 wide ending at 400 starts at x 350,
    // drawn at 388.
    void rtext(const QFont& f, double right, const QString& s)
    {
        if (m_writer)
            text(f, right - m_metrics.horizontalAdvance(s), s);
    }
    void footer(double value)
    {
        need(19);
        rtext(m_bold, 400, money(value));
        m_y += 19;
    }
    // A row fits while its bottom stays within 1122.5 - 38 - 23 = 1061.5. Otherwise the page gets
    // its footer and a new page starts with its heading, leaving m_y at 38 + 45 + 38 = 121. Page 1
    // starts on the first call, since m_page is 0.
    void need(double h)
    {
        if (m_page > 0 && m_y + h <= 1122.5 - 38 - 23)
            return;
        if (m_page > 0) {
            pageFooter();
            // Only the drawing pass asks the writer for a new page; the counting pass just
            // increments m_page.
            if (m_writer)
                m_writer->newPage();
        }
        ++m_page;
        m_y = 38;
        text(m_bold, 0, QStringLiteral("Distribuidora Modelo"));
        m_y += 45;
        text(m_bold, 0, QStringLiteral("Venda      Data        Valor"));
        m_y += 38;
    }
    // The page number is drawn at the fixed y 1122.5 - 38 - 20 = 1064.5, and m_y is restored so
    // the body position is unchanged.
    void pageFooter()
    {
        const double y = m_y;
        m_y = 1122.5 - 38 - 20;
        rtext(m_regular, 718, QStringLiteral("Página %1 de %2").arg(m_page).arg(m_total));
        m_y = y;
    }

    SalesData& m_data;
    QPdfWriter* m_writer;
    // Holds the page total from the counting pass; the counting pass itself gets 0.
    int m_total;
    QFont m_regular, m_bold;
    QFontMetricsF m_metrics;
    QPainter m_painter;
    // m_y is the top of the next row in device units; an m_page of 0 means no page has started
    // yet.
    double m_y = 0;
    int m_page = 0;
};

// The floor runs two passes over the same rows: the first, without a writer, counts pages so every
// footer can print the total, and the second draws. main's timer covers both passes.
int runFloor(SalesData& data, const QString& out)
{
    const int pages = Floor(data, nullptr, 0).run();
    QPdfWriter writer(out);
    // At 96 dpi with zero margins an A4 page is 297 / 25.4 × 96 ≈ 1122.5 units high, the height
    // need and pageFooter use.
    writer.setResolution(96);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    Floor(data, &writer, pages).run();
    return pages;
}

} // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool floor = args.contains(QStringLiteral("--floor"));
    const auto option = [&](const QString& name, const QString& def) {
        const qsizetype i = args.indexOf(name);
        // A value is the argument after the option's name. i > 0 skips the program name, and a
        // name given last falls back to def.
        return i > 0 && i + 1 < args.size() ? args[i + 1] : def;
    };
    const QString out
        = option(QStringLiteral("--out"), floor ? QStringLiteral("floor.pdf") : QStringLiteral("engine.pdf"));
    // A non-numeric --masters or --items gives 0 through toInt.
    const int masters = option(QStringLiteral("--masters"), QStringLiteral("100")).toInt();
    const int items = option(QStringLiteral("--items"), QStringLiteral("100")).toInt();

    SalesData data(masters, items, 20);
    QElapsedTimer clock;
    clock.start();
    const bool prepareOnly = args.contains(QStringLiteral("--prepare-only"));
    TfrxPDFExport::Engine engine = TfrxPDFExport::Engine::Direct;
    TfrxPDFExport::engineFromName(option(QStringLiteral("--pdf-engine"), QStringLiteral("direct")), engine);
    TfrxPDFExport::setDefaultEngine(engine);
    // main's clock starts before runEngine loads the template and places the layout, so this
    // line's time includes that setup, unlike runEngine's own line.
    const int pages = floor ? runFloor(data, out) : runEngine(data, out, prepareOnly);
    const double seconds = clock.elapsed() / 1e3;
    // The rows count is masters × items, 10000 with the defaults; pages/s divides pages by
    // seconds, e.g. 500 pages in 2.0 s gives 250.0.
    std::printf("%s: rows=%d pages=%d time=%.3fs pages/s=%.1f peak_rss=%.1fMB\n", floor ? "floor" : "engine",
        masters * items, pages, seconds, pages / seconds, peakRssKb() / 1024.0);
    return 0;
}
