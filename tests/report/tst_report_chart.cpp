// Charts of totals: the axis, the bars' geometry against their values, and
// what a chart does with negative values, one category, a thousand of them
// or nothing but zeros. The charts in a prepared report are golden cases of
// the preparation tests.

#include "MemoryDataSource.h"
#include "report/ChartLayout.h"
#include "report/DisplayFormat.h"
#include "report/PreparedPages.h"
#include "report/ReportXml.h"
#include "report/TfrxBands.h"
#include "report/TfrxChartView.h"
#include "report/TfrxDBDataset.h"
#include "report/TfrxReport.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qelvo;

namespace {

/** Texts measured at 7 units a character, values with two decimals: geometry the tests can predict. */
ChartText fixedText()
{
    ChartText text;
    text.width = [](const QString& t) { return 7.0 * double(t.size()); };
    text.elided = [](const QString& t, double width) {
        const auto fits = qsizetype(std::max(0.0, width / 7.0));
        return t.size() <= fits ? t : t.left(std::max<qsizetype>(0, fits - 1)) + u'…';
    };
    text.format = [](double v) { return QString::number(v, 'f', 2); };
    text.lineHeight = 14;
    return text;
}

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

/** Whether \a text holds the C library's words for values that are no number ("inf", "nan"). */
bool hasLibraryWords(const QString& text)
{
    static const QRegularExpression words(
        QStringLiteral("\\b(inf|nan)\\b"), QRegularExpression::CaseInsensitiveOption);
    return text.contains(words) && !text.contains(QLatin1String("NaN"));
}

/** Whether \a rect lies within \a size (lines have no width, so QRectF::contains will not do). */
bool inside(const QRectF& rect, const QSizeF& size)
{
    constexpr double slack = 0.01;
    return rect.left() >= -slack && rect.top() >= -slack && rect.right() <= size.width() + slack
        && rect.bottom() <= size.height() + slack;
}

ChartSeries seriesOf(const QList<double>& values)
{
    ChartSeries series;
    for (qsizetype i = 0; i < values.size(); ++i)
        series.add(QStringLiteral("Categoria %1").arg(i + 1), values[i]);
    return series;
}

std::vector<ChartMark> marksOf(
    const std::vector<ChartMark>& marks, std::initializer_list<ChartMark::Kind> kinds)
{
    std::vector<ChartMark> found;
    for (const ChartMark& m : marks)
        if (std::find(kinds.begin(), kinds.end(), m.kind) != kinds.end())
            found.push_back(m);
    return found;
}

/** A bar's length along the value axis. */
double lengthOf(const ChartMark& bar, TfrxChartKind kind)
{
    return kind == ckHorizontalBars ? bar.rect.width() : bar.rect.height();
}

} // namespace

Q_DECLARE_METATYPE(TfrxChartKind)

class tst_ReportChart : public QObject
{
    Q_OBJECT

private slots:
    void axisIsRound_data()
    {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("step");
        QTest::newRow("from zero") << 0.0 << 100.0 << 0.0 << 100.0 << 20.0;
        QTest::newRow("zero is always in") << 40.0 << 95.0 << 0.0 << 100.0 << 20.0;
        QTest::newRow("small") << 0.0 << 7.0 << 0.0 << 8.0 << 2.0;
        QTest::newRow("quarters") << 0.0 << 11.0 << 0.0 << 12.5 << 2.5;
        QTest::newRow("negative and positive") << -35.0 << 120.0 << -50.0 << 150.0 << 50.0;
        QTest::newRow("all negative") << -80.0 << -10.0 << -80.0 << 0.0 << 20.0;
        QTest::newRow("cents") << 0.0 << 0.3 << 0.0 << 0.3 << 0.1;
        QTest::newRow("all zero") << 0.0 << 0.0 << 0.0 << 1.0 << 0.2;
        QTest::newRow("money") << 0.0 << 1234567.89 << 0.0 << 1250000.0 << 250000.0;
    }
    void axisIsRound()
    {
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, step);
        const ChartAxis axis = chartAxis(low, high);
        const QString got = QStringLiteral("%1 to %2 by %3").arg(axis.min).arg(axis.max).arg(axis.step);
        QVERIFY2(std::abs(axis.min - min) < 1e-9 && std::abs(axis.max - max) < 1e-9
                && std::abs(axis.step - step) < 1e-9,
            qPrintable(got));
    }

    // Every bar's length is its value's share of the axis, to the pixel, and
    // bars of negative values go the other way from the same zero line.
    void barsFollowTheirValues_data()
    {
        QTest::addColumn<TfrxChartKind>("kind");
        QTest::addColumn<QList<double>>("values");
        QTest::newRow("horizontal") << ckHorizontalBars << QList<double> { 100, 50, 25, 10, 1 };
        QTest::newRow("vertical") << ckVerticalBars << QList<double> { 100, 50, 25, 10, 1 };
        QTest::newRow("horizontal, negative") << ckHorizontalBars << QList<double> { 80, -20, 40, -60 };
        QTest::newRow("vertical, negative") << ckVerticalBars << QList<double> { 80, -20, 40, -60 };
        QTest::newRow("one category") << ckHorizontalBars << QList<double> { 42 };
    }
    void barsFollowTheirValues()
    {
        QFETCH(TfrxChartKind, kind);
        QFETCH(QList<double>, values);
        const ChartSeries entries = chartEntries(seriesOf(values), kind, 12);
        const auto marks
            = planChart(kind, QStringLiteral("VALOR por CLIENTE"), entries, QSizeF(700, 300), fixedText());
        const auto bars = marksOf(marks, { ChartMark::Bar, ChartMark::NegativeBar });
        QCOMPARE(bars.size(), size_t(values.size()));
        const auto axis = marksOf(marks, { ChartMark::Axis });
        QCOMPARE(axis.size(), size_t(1));
        const double zero = kind == ckHorizontalBars ? axis.front().rect.left() : axis.front().rect.top();
        // Bars come largest first; the largest sets the scale.
        double largest = 0;
        for (double v : values)
            largest = std::max(largest, std::abs(v));
        double scale = 0;
        for (size_t i = 0; i < bars.size(); ++i)
            if (std::abs(entries.values()[i]) == largest)
                scale = lengthOf(bars[i], kind) / largest;
        QVERIFY(scale > 0);
        for (size_t i = 0; i < bars.size(); ++i) {
            const double v = entries.values()[i];
            const ChartMark& bar = bars[i];
            QVERIFY2(std::abs(lengthOf(bar, kind) - std::abs(v) * scale) <= 1.0,
                qPrintable(QStringLiteral("bar %1: %2 for %3").arg(i).arg(lengthOf(bar, kind)).arg(v)));
            QCOMPARE(bar.kind, v < 0 ? ChartMark::NegativeBar : ChartMark::Bar);
            // Every bar starts at the zero line, on the side of its sign.
            if (kind == ckHorizontalBars)
                QVERIFY(std::abs((v < 0 ? bar.rect.right() : bar.rect.left()) - zero) < 1e-6);
            else
                QVERIFY(std::abs((v < 0 ? bar.rect.top() : bar.rect.bottom()) - zero) < 1e-6);
            QVERIFY(QRectF(0, 0, 700, 300).contains(bar.rect));
        }
        // Each bar has its value written by it, and the title is there.
        for (double v : values)
            QVERIFY(std::any_of(marks.begin(), marks.end(), [&](const ChartMark& m) {
                return m.kind == ChartMark::Text && m.text == QString::number(v, 'f', 2);
            }));
        QCOMPARE(marks.front().kind, ChartMark::Title);
    }

    // A thousand customers: the largest eleven and "Outros (demais)" with the rest's
    // sum, nothing lost; a line keeps every point and names only what fits.
    void thousandCategories()
    {
        ChartSeries series;
        double total = 0;
        for (int i = 0; i < 1000; ++i) {
            const double v = double((i * 7919) % 1000) + 1; // every value once, in no order
            series.add(QStringLiteral("Cliente com um nome bem comprido %1").arg(i), v);
            total += v;
        }
        const ChartSeries bars = chartEntries(series, ckHorizontalBars, 12);
        QCOMPARE(bars.values().size(), size_t(12));
        QCOMPARE(bars.values().front(), 1000.0);
        QCOMPARE(bars.values()[10], 990.0);
        QCOMPARE(bars.categories().last(), QStringLiteral("Outros (demais)"));
        double shown = 0;
        for (double v : bars.values())
            shown += v;
        QCOMPARE(shown, total);
        const auto marks = planChart(ckHorizontalBars, {}, bars, QSizeF(700, 300), fixedText());
        for (const ChartMark& m : marks)
            if (m.kind == ChartMark::Text && m.hAlign == haRight && m.text.startsWith(u"Cliente"))
                QVERIFY2(m.text.endsWith(u'…') && 7.0 * double(m.text.size()) <= m.rect.width() + 7,
                    qPrintable(m.text)); // long names are cut to their column

        const ChartSeries points = chartEntries(series, ckLine, 12);
        QCOMPARE(points.values().size(), size_t(1000));
        const auto line = planChart(ckLine, {}, points, QSizeF(700, 300), fixedText());
        QCOMPARE(marksOf(line, { ChartMark::Line }).size(), size_t(999));
        // The names under the axis never overlap.
        std::vector<QRectF> names;
        for (const ChartMark& m : line)
            if (m.kind == ChartMark::Text && m.hAlign == haCenter && m.text.startsWith(u"Cl"))
                names.push_back(m.rect);
        QVERIFY(!names.empty());
        for (size_t i = 1; i < names.size(); ++i)
            QVERIFY(names[i].left() >= names[i - 1].right() - 1e-6);
    }

    // Nothing but zeros, or no rows at all: an axis from zero with no bar
    // length, or the title alone; never a division by zero.
    void zeroOrNothing()
    {
        const ChartSeries zeros = seriesOf({ 0, 0, 0 });
        const auto marks
            = planChart(ckHorizontalBars, QStringLiteral("T"), zeros, QSizeF(400, 200), fixedText());
        const auto bars = marksOf(marks, { ChartMark::Bar });
        QCOMPARE(bars.size(), size_t(3));
        for (const ChartMark& m : marks)
            QVERIFY(std::isfinite(m.rect.left()) && std::isfinite(m.rect.width()));
        for (const ChartMark& bar : bars)
            QCOMPARE(bar.rect.width(), 0.0);
        const auto empty
            = planChart(ckVerticalBars, QStringLiteral("T"), ChartSeries(), QSizeF(400, 200), fixedText());
        QCOMPARE(empty.size(), size_t(1));
        QCOMPARE(empty.front().kind, ChartMark::Title);
        // A chart too small to hold a plot draws its title and nothing that overflows.
        for (const ChartMark& m :
            planChart(ckVerticalBars, QStringLiteral("T"), zeros, QSizeF(30, 20), fixedText()))
            QCOMPARE(m.kind, ChartMark::Title);
    }

    // A line goes up and down with its points: each segment joins two points.
    void lineJoinsPoints()
    {
        const ChartSeries series = seriesOf({ 10, 30, 20 });
        const auto marks = planChart(ckLine, {}, series, QSizeF(300, 200), fixedText());
        const auto segments = marksOf(marks, { ChartMark::Line });
        QCOMPARE(segments.size(), size_t(2));
        QVERIFY(segments[0].rising);
        QVERIFY(!segments[1].rising);
        QCOMPARE(segments[0].rect.right(), segments[1].rect.left());
        QVERIFY(std::abs(segments[0].rect.height() - 2 * segments[1].rect.height()) < 1e-6);
    }

    // A total past the largest number (two rows of 1e308) or a NaN of the data
    // stays off the scale: no bar and no point for it, its "∞", "-∞" or "NaN"
    // by the zero line, the finite values scaled as if it were not there, and
    // nothing drawn outside the chart. Bars list such values last, never
    // summed into "Outros (demais)".
    void nonFiniteOffTheScale_data()
    {
        QTest::addColumn<TfrxChartKind>("kind");
        QTest::newRow("horizontal bars") << ckHorizontalBars;
        QTest::newRow("vertical bars") << ckVerticalBars;
        QTest::newRow("line") << ckLine;
    }
    void nonFiniteOffTheScale()
    {
        QFETCH(TfrxChartKind, kind);
        const QList<double> values { 100, kInf, 50, kNaN, -kInf, 25 };
        const ChartSeries entries = chartEntries(seriesOf(values), kind, 12);
        const QList<double> expected
            = kind == ckLine ? values : QList<double> { 100, 50, 25, kInf, kNaN, -kInf };
        QCOMPARE(entries.values().size(), size_t(expected.size()));
        for (qsizetype i = 0; i < expected.size(); ++i)
            QCOMPARE(nonFiniteText(entries.values()[size_t(i)]), nonFiniteText(expected.at(i)));

        const QSizeF size(700, 300);
        const auto marks = planChart(kind, QStringLiteral("VALOR por CLIENTE"), entries, size, fixedText());
        for (const ChartMark& m : marks) {
            QVERIFY2(std::isfinite(m.rect.left()) && std::isfinite(m.rect.top())
                    && std::isfinite(m.rect.width()) && std::isfinite(m.rect.height()),
                qPrintable(m.text));
            QVERIFY2(inside(m.rect, size),
                qPrintable(QStringLiteral("%1 at %2,%3").arg(m.text).arg(m.rect.left()).arg(m.rect.top())));
            QVERIFY2(!hasLibraryWords(m.text), qPrintable(m.text));
        }
        QStringList texts;
        for (const ChartMark& m : marks)
            texts << m.text;
        for (const QString& shown : { QStringLiteral(u"∞"), QStringLiteral("NaN"), QStringLiteral(u"-∞") })
            QVERIFY2(texts.contains(shown), qPrintable(texts.join(u'|')));

        // Only the three finite values are drawn, and the largest of them fills the scale.
        const auto axis = marksOf(marks, { ChartMark::Axis });
        QCOMPARE(axis.size(), size_t(1));
        if (kind == ckLine) {
            QCOMPARE(marksOf(marks, { ChartMark::Bar }).size(), size_t(3)); // the points
            QCOMPARE(marksOf(marks, { ChartMark::Line }).size(), size_t(0)); // no two finite points adjoin
            return;
        }
        const auto bars = marksOf(marks, { ChartMark::Bar, ChartMark::NegativeBar });
        QCOMPARE(bars.size(), size_t(3));
        const auto grid = marksOf(marks, { ChartMark::Grid });
        const double extent = kind == ckHorizontalBars ? grid.back().rect.left() - axis.front().rect.left()
                                                       : axis.front().rect.top() - grid.back().rect.top();
        QVERIFY2(std::abs(lengthOf(bars.front(), kind) - extent) < 1.0,
            qPrintable(QStringLiteral("%1 of %2").arg(lengthOf(bars.front(), kind)).arg(extent)));
    }

    // More categories than bars, with a value off the scale among them: it
    // keeps a place of its own after "Outros (demais)", which sums the finite
    // rest; a category of the data named "Outros" is another category; the
    // empty categories (NULL, '' or blanks) are one, "(vazio)".
    void categoryNames_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QList<double>>("sums");
        QStringList many;
        QList<double> amounts;
        for (int i = 1; i <= 14; ++i) {
            many << QStringLiteral("C%1").arg(i);
            amounts << 100.0 - i;
        }
        QTest::newRow("off the scale among many")
            << (many + QStringList { QStringLiteral("Ana") }) << (amounts + QList<double> { kInf })
            << QStringList { "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10", "Outros (demais)",
                   "Ana" }
            << QList<double> { 99, 98, 97, 96, 95, 94, 93, 92, 91, 90, 89 + 88 + 87 + 86, kInf };
        many[0] = QStringLiteral("Outros");
        QTest::newRow("a category named Outros")
            << many << amounts
            << QStringList { "Outros", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10", "C11",
                   "Outros (demais)" }
            << QList<double> { 99, 98, 97, 96, 95, 94, 93, 92, 91, 90, 89, 88 + 87 + 86 };
        QTest::newRow("empty categories are one")
            << QStringList { "Ana", "", "Bia", "  " } << QList<double> { 5, 7, 3, 1 }
            << QStringList { "(vazio)", "Ana", "Bia" } << QList<double> { 8, 5, 3 };
    }
    void categoryNames()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<double>, values);
        QFETCH(QStringList, shown);
        QFETCH(QList<double>, sums);
        ChartSeries series;
        for (qsizetype i = 0; i < names.size(); ++i)
            series.add(names.at(i), values.at(i));
        const ChartSeries entries = chartEntries(series, ckHorizontalBars, 12);
        QCOMPARE(entries.categories(), shown);
        QCOMPARE(QList<double>(entries.values().begin(), entries.values().end()), sums);
        // Each name is written by its bar.
        QStringList texts;
        for (const ChartMark& m : planChart(ckHorizontalBars, {}, entries, QSizeF(700, 400), fixedText()))
            texts << m.text;
        for (const QString& name : shown)
            QVERIFY2(texts.contains(name), qPrintable(name));
    }

    // In a prepared report: a chart whose totals overflow or are NaN draws the
    // rest and says which categories have no bar in the report's notices (the
    // preview's bar), after what the run set there.
    void preparedChartTellsOffScale()
    {
        Test::MemoryDataSource rows({ QStringLiteral("cliente"), QStringLiteral("valor") },
            { { QStringLiteral("Ana"), 1e308 }, { QStringLiteral("Ana"), 1e308 },
                { QStringLiteral("Bia"), 10.0 }, { QString(), 5.0 }, { QStringLiteral("Caio"), kNaN } });
        TfrxDBDataset ds(QStringLiteral("frxDB"), QStringLiteral("ds"), &rows);
        TfrxReport report;
        report.EnabledDataSets().Add(&ds);
        auto* page = report.addPage();
        auto* band = page->addBand<TfrxMasterData>();
        band->setName(QStringLiteral("Linhas"));
        band->setDataSet(&ds);
        band->Height = 20;
        auto* summary = page->addBand<TfrxReportSummary>();
        summary->Top = 100;
        summary->Height = 250;
        auto* chart = summary->addObject<TfrxChartView>();
        chart->Width = 600;
        chart->Height = 240;
        chart->DataBand = QStringLiteral("Linhas");
        chart->Category = QStringLiteral("<ds.\"cliente\">");
        chart->Value = QStringLiteral("<ds.\"valor\">");
        chart->Title = QStringLiteral("VALOR por CLIENTE");
        chart->DisplayFormat
            = { fkNumeric, QStringLiteral("%2.2n"), QStringLiteral(","), QStringLiteral(".") };
        report.setNotices({ QStringLiteral("do executor") });
        report.PrepareReport();

        const QString text = report.preparedPages().pageText(0);
        for (const QString& shown : { QStringLiteral(u"∞"), QStringLiteral("NaN"), QStringLiteral("(vazio)"),
                 QStringLiteral("10,00"), QStringLiteral("Bia") })
            QVERIFY2(text.contains(shown), qPrintable(text));
        QVERIFY2(!hasLibraryWords(text), qPrintable(text));
        const QSizeF paper = report.preparedPages().page(0).size;
        for (const PreparedObject& object : report.preparedPages().page(0).objects)
            QVERIFY2(inside(object.rect, paper), qPrintable(object.text));
        QCOMPARE(report.notices(),
            (QStringList { QStringLiteral("do executor"),
                QStringLiteral(
                    u"Gráfico \"VALOR por CLIENTE\": o total de \"Ana\" (∞), \"Caio\" (NaN) não é "
                    u"um número finito (valores grandes demais ou inválidos nos dados) e fica sem barra, "
                    u"fora da escala.") }));
    }

    // The report file keeps a chart's properties.
    void fileKeepsTheChart()
    {
        TfrxReport report;
        auto* page = report.addPage();
        auto* band = page->addBand<TfrxReportSummary>();
        auto* chart = band->addObject<TfrxChartView>();
        chart->Kind = ckLine;
        chart->DataBand = QStringLiteral("master_Vendas");
        chart->Category = QStringLiteral("<frxDBVendas.\"data\">");
        chart->Value = QStringLiteral("<frxDBVendas.\"valor\">");
        chart->Title = QStringLiteral("VALOR por DATA");
        chart->BarColor = QColor(10, 20, 30);
        chart->MaxCategories = 8;
        QBuffer file;
        file.open(QIODevice::ReadWrite);
        report.SaveToStream(file);
        file.seek(0);
        TfrxReport read;
        read.LoadFromStream(file, QStringLiteral("test"));
        auto* back = dynamic_cast<TfrxChartView*>(read.FindObject(chart->name()));
        QVERIFY(back);
        QCOMPARE(back->Kind, ckLine);
        QCOMPARE(back->DataBand, chart->DataBand);
        QCOMPARE(back->Category, chart->Category);
        QCOMPARE(back->Value, chart->Value);
        QCOMPARE(back->Title, chart->Title);
        QCOMPARE(back->BarColor, chart->BarColor);
        QCOMPARE(back->MaxCategories, 8.0);
    }
};

QTEST_MAIN(tst_ReportChart)
#include "tst_report_chart.moc"
