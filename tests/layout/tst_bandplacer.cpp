// The generated layout's widths and names: lengths in fixed point, what a
// column of each width becomes, widths no page can hold, and component names
// from data-source names.
#include "SalesData.h"
#include "SalesLayout.h"

#include "core/Errors.h"
#include "layout/BandPlacer.h"
#include "layout/FixedPoint.h"
#include "report/PreparedPages.h"
#include "report/TfrxBands.h"
#include "report/TfrxChartView.h"
#include "report/TfrxMemoView.h"
#include "report/TfrxReport.h"

#include <QTest>

using namespace Qelvo;
using namespace Qelvo::Test;

// Each test loads the built-in template, looks up "Page1" by name and registers generated sales
// data in the report. It then drives BandPlacer or the name functions directly. Each *_data table
// feeds its rows to the test body of the same name through QFETCH.
class tst_BandPlacer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A column's title and value take tamanho; 0 or no number gives 5 cm (and 2 cm, or
    // nothing for 0, in the totals); widths outside the paper are refused naming the field.
    void widths_data()
    {
        // An empty optional stands for a column given no width number at all, as distinct from an
        // explicit 0.
        QTest::addColumn<std::optional<double>>("widthCm");
        QTest::addColumn<double>("columnUnits");
        // When true, placement must throw ConversionError and columnUnits is not read.
        QTest::addColumn<bool>("refused");
        QTest::newRow("2,5 cm") << std::optional<double>(2.5) << 94.4882 << false; // 94.48825, ties to even
        // 0 falls back to 5 cm: 5 × 37.7953 = 188.9765 units, already exact to four places.
        QTest::newRow("0: 5 cm") << std::optional<double>(0) << 188.9765 << false;
        QTest::newRow("no number: 5 cm") << std::optional<double>() << 188.9765 << false;
        // 29.7 × 37.7953 = 1122.52041, kept as 1122.5204; a width equal to this length is still
        // accepted.
        QTest::newRow("A4 height fits") << std::optional<double>(29.7) << 1122.5204 << false;
        QTest::newRow("negative") << std::optional<double>(-3) << 0.0 << true;
        // Negative, huge and infinite widths are all refused the same way rather than clamped.
        QTest::newRow("1e10 cm") << std::optional<double>(1e10) << 0.0 << true;
        QTest::newRow("infinite") << std::optional<double>(std::numeric_limits<double>::infinity()) << 0.0
                                  << true;
    }
    void widths()
    {
        QFETCH(std::optional<double>, widthCm);
        QFETCH(double, columnUnits);
        QFETCH(bool, refused);
        TfrxReport report;
        report.LoadBuiltInTemplate();
        // As in the preview tests' fixture, the arguments give the counts of sales, items and
        // customers.
        SalesData data(2, 1, 1);
        data.registerIn(report);
        auto* page = static_cast<TfrxReportPage*>(report.FindObject(QStringLiteral("Page1")));
        BandPlacer placer(page);
        LayoutSource source = salesMaster(QStringLiteral("Vendas"));
        // Only the second field is replaced, so the rest of the master stays as salesMaster built
        // it. The title "Venda" is the text the refusal message must carry.
        source.fields[1] = layoutField("id", "Venda", "NUMERO", widthCm, "N", "N");
        if (refused) {
            try {
                // The placer must throw before returning; QFAIL reports a width that went through.
                placer.placeDataSource(source, &data.dbVendas);
                QFAIL("the width was accepted");
            } catch (const ConversionError& e) {
                QVERIFY2(e.message().contains(QLatin1String("Venda")), qPrintable(e.message()));
            }
            // Nothing was placed, so the width check is skipped.
            return;
        }
        placer.placeDataSource(source, &data.dbVendas);
        const TfrxMemoView* value = nullptr;
        // The column's title memo and value memo are both band children. Only the value memo has
        // the data expression for field "id" as its text, so matching that text picks it out.
        for (const auto& band : page->children()) {
            for (const auto& object : band->children()) {
                auto* memo = dynamic_cast<const TfrxMemoView*>(object.get());
                if (memo && memo->Text == QLatin1String("[frxDBVendas.\"id\"]"))
                    value = memo;
            }
        }
        QVERIFY(value);
        // The expected widths are already rounded to ten-thousandths, so an exact double
        // comparison is used.
        QCOMPARE(value->Width, columnUnits);
    }

    // The chart of totals after a master's grand total: the first total per
    // value of the outermost group, a line over dates, and no chart without
    // a group or a total.
    void totalsChart_data()
    {
        QTest::addColumn<QString>("groupType"); // of the first group field; empty: no group
        QTest::addColumn<bool>("totalled");
        // kind holds a chart kind as an int, so that the same column can also carry -1.
        QTest::addColumn<int>("kind"); // -1: no chart
        QTest::newRow("customers") << QStringLiteral("TEXTO") << true << int(ckHorizontalBars);
        QTest::newRow("dates") << QStringLiteral("DATA") << true << int(ckLine);
        QTest::newRow("no total") << QStringLiteral("TEXTO") << false << -1;
        QTest::newRow("no group") << QString() << true << -1;
    }
    void totalsChart()
    {
        QFETCH(QString, groupType);
        QFETCH(bool, totalled);
        QFETCH(int, kind);
        TfrxReport report;
        report.LoadBuiltInTemplate();
        SalesData data(6, 1, 2);
        data.registerIn(report);
        auto* page = static_cast<TfrxReportPage*>(report.FindObject(QStringLiteral("Page1")));
        LayoutSource source = salesMaster(QStringLiteral("Vendas"));
        // The prepended "regiao" column becomes field 0, the outermost candidate for grouping. It
        // gets "S" as its grouping argument only when a group type is given.
        source.fields.prepend(
            layoutField("regiao", "REGIÃO", "TEXTO", 3, groupType.isEmpty() ? "N" : "S", "N"));
        // layoutField was given "TEXTO". The type is overwritten with groupType, so the "dates"
        // row groups by a DATA column.
        source.fields[0].type = groupType.isEmpty() ? QStringLiteral("TEXTO") : groupType;
        if (groupType.isEmpty())
            source.fields[1].agrupar = QStringLiteral("N");
        // The last field is the value the chart sums. Its title becomes the start of the chart
        // title, "VALOR TOTAL por REGIÃO".
        source.fields.last().totalizar = totalled ? QStringLiteral("S") : QStringLiteral("N");
        source.fields.last().title = QStringLiteral("VALOR TOTAL");
        source.totalsChart = true;
        // The static check runs before placing, and it must agree with whether the placer then
        // adds a chart.
        QCOMPARE(BandPlacer::canChartTotals(source.fields), kind >= 0);
        BandPlacer placer(page);
        placer.placeDataSource(source, &data.dbVendas);
        const TfrxChartView* chart = nullptr;
        const TfrxBand* chartBand = nullptr;
        // The loop records the chart it finds together with the band that holds it, for the
        // position checks below.
        for (TfrxBand* band : page->bands())
            for (const auto& object : band->children())
                if (auto* found = dynamic_cast<const TfrxChartView*>(object.get())) {
                    chart = found;
                    chartBand = band;
                }
        if (kind < 0) {
            QVERIFY(!chart);
            return;
        }
        QVERIFY(chart);
        QCOMPARE(int(chart->Kind), kind);
        // Category and Value are angle-bracket data expressions naming the group field and the
        // totalled field, "valor_total".
        QCOMPARE(chart->Category, QStringLiteral("<frxDBVendas.\"regiao\">"));
        QCOMPARE(chart->Value, QStringLiteral("<frxDBVendas.\"valor_total\">"));
        QCOMPARE(chart->Title, QStringLiteral("VALOR TOTAL por REGIÃO"));
        QCOMPARE(chart->DataBand, QStringLiteral("master_Vendas"));
        QCOMPARE(chart->DisplayFormat.FormatStr, QStringLiteral("%2.2n"));
        // The chart spans the whole printable width of the page.
        QCOMPARE(chart->Width, page->printableWidth());
        // After the grand total, the last band of the page's data.
        QVERIFY(dynamic_cast<const TfrxGroupFooter*>(chartBand));
        for (TfrxBand* band : page->bands())
            if (dynamic_cast<TfrxGroupFooter*>(band))
                QVERIFY(band->Top <= chartBand->Top);
        // The run prints the chart with the group's sums.
        QVERIFY(report.PrepareReport());
        const PreparedPages& pages = report.preparedPages();
        const QString last = pages.pageText(pages.count() - 1);
        QVERIFY2(last.contains(QStringLiteral("VALOR TOTAL por REGIÃO")), qPrintable(last));
    }

    // Lengths in cm become report units in ten-thousandths, ties to even.
    void fixedPoint_data()
    {
        QTest::addColumn<double>("cm");
        QTest::addColumn<qint64>("units");
        QTest::newRow("row height 0.5 cm") << 0.5 << qint64(188976); // 18.89765 ties to even
        // 0.05 × 37.7953 = 1.889765, i.e. 18897.65 ten-thousandths, which rounds up to 18898 with
        // no tie.
        QTest::newRow("0.05 cm") << 0.05 << qint64(18898);
        // 19 × 37.7953 = 718.1107, exact in ten-thousandths.
        QTest::newRow("19 cm") << 19.0 << qint64(7181107);
        QTest::newRow("1.5 cm") << 1.5 << qint64(566930); // 56.69295 ties to even
        // Negative lengths convert symmetrically: -2 → -75.5906 → -755906.
        QTest::newRow("negative") << -2.0 << qint64(-755906);
    }
    void fixedPoint()
    {
        QFETCH(double, cm);
        QFETCH(qint64, units);
        // fromDouble turns the cm value into a Fixed4, and cmToUnits scales it to report units.
        // raw() gives the integer count of ten-thousandths compared here.
        QCOMPARE(Fixed4::fromDouble(cm).cmToUnits().raw(), units);
    }

    // Each row maps a data-source name to three component names. Blanks are dropped and accented
    // letters lose their accents ("ç"→"c", "ê"→"e"), while other characters such as "-" are kept.
    void componentNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("dataSet");
        QTest::addColumn<QString>("link");
        QTest::newRow("blanks") << "Vendas do Mes"
                                << "master_VendasdoMes"
                                << "frxDBVendasdoMes"
                                << "DSVendasdoMes";
        QTest::newRow("accents") << "Endereços do Mês"
                                 << "master_EnderecosdoMes"
                                 << "frxDBEnderecosdoMes"
                                 << "DSEnderecosdoMes";
        QTest::newRow("not an identifier stays so") << "Itens-1"
                                                    << "master_Itens-1"
                                                    << "frxDBItens-1"
                                                    << "DSItens-1";
    }
    void componentNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, band);
        QFETCH(QString, dataSet);
        QFETCH(QString, link);
        // Only the name matters to these functions; the other members get an id and empty lists.
        const LayoutSource source { QStringLiteral("1-master"), name, {}, {} };
        // All three names share the cleaned source name, behind the prefixes "master_", "frxDB"
        // and "DS".
        QCOMPARE(bandNameOf(source), band);
        QCOMPARE(reportDataSetNameOf(source), dataSet);
        QCOMPARE(linkNameOf(source), link);
    }
};

QTEST_MAIN(tst_BandPlacer)
#include "tst_bandplacer.moc"
