// Preparation: group breaks, master/detail/subdetail, footers and totals,
// page breaks with reprinted headers, stretching, page numbers. Most cases
// compare a dump of the prepared pages with a golden file.

#include "PdfComparison.h"
#include "SalesData.h"
#include "support/GoldenFile.h"

#include "core/Errors.h"
#include "report/DisplayFormat.h"
#include "report/PreparedPages.h"
#include "report/TfrxChartView.h"
#include "report/TfrxMemoView.h"
#include "report/TfrxReport.h"

#include <QLocale>

#include <QRegularExpression>
#include <QTest>
#include <cmath>

using namespace Qelvo;
using namespace Qelvo::Test;

namespace {

// Adds a one-line text object at the band's top edge. Only the horizontal place, width, text and
// alignment vary, so every caller that needs more (format, frame, stretch mode, font) changes the
// returned object afterwards.
TfrxMemoView* addMemo(
    TfrxBand* band, double left, double width, const QString& text, TfrxHAlign align = haLeft)
{
    auto* memo = band->addObject<TfrxMemoView>();
    memo->Left = left;
    memo->Top = 0;
    memo->Width = width;
    memo->Height = 18.9;
    memo->Text = text;
    memo->HAlign = align;
    return memo;
}

void money(TfrxMemoView* memo)
{
    // Gives money columns the same numeric format that totalsPerGroupAndGrandTotal passes to
    // formatNumber when it builds the expected sums, so the printed totals and the computed ones
    // compare as equal strings.
    memo->DisplayFormat = { fkNumeric, QStringLiteral("%2.2n"), QStringLiteral(","), QStringLiteral(".") };
    memo->HAlign = haRight;
}

template <typename T> T* addBand(TfrxReportPage* page, double top, double height)
{
    // Bands are placed by Top, so each builder below chooses Top values to set the order of bands
    // inside the page.
    auto* band = page->addBand<T>();
    band->Top = top;
    band->Height = height;
    return band;
}

/** A report with a short page (for page breaks), its data and the usual page bands. */
struct Scenario
{
    TfrxReport report;
    std::unique_ptr<SalesData> data;
    TfrxReportPage* page = nullptr;

    // Paper height is in millimetres. The golden cases and the page-break tests shorten it so that
    // a few dozen rows already span several pages.
    Scenario(int sales, int items, int customers, double paperHeightMm = 297)
        : data(std::make_unique<SalesData>(sales, items, customers))
    {
        // Registers the data sets with the report before any band is added, so that both
        // setDataSet and the expressions that name frxDBVendas and the other sets can find them.
        data->registerIn(report);
        page = report.addPage();
        page->setName(QStringLiteral("Page1"));
        page->PaperHeight = paperHeightMm;
        auto* header = addBand<TfrxPageHeader>(page, 0, 22);
        header->Frame.Typ = ftBottom;
        addMemo(header, 0, 400, QStringLiteral("Relatório de teste"))->Font.Style = fsBold;
        // A Top of 9000 places the footer after every other band. Its text is the last line of
        // each page, and keepsTogether and headersKeepWithFirstRow rely on that when they read the
        // line above it.
        auto* footer = addBand<TfrxPageFooter>(page, 9000, 20);
        // [TotalPages#] is only known once all pages exist, so pageNumbersCountAllPages checks
        // that every footer shows the final count.
        addMemo(footer, 0, 718, QStringLiteral("Página [Page#] de [TotalPages#]"), haRight);
    }
};

void groupsOnTwoLevels(Scenario& s)
{
    const QString ds = QStringLiteral("frxDBVendas");
    auto* region = addBand<TfrxGroupHeader>(s.page, 10, 20);
    // The region group is the outer one, so each change of region also closes the open customer
    // group. The condition is written with angle brackets here and without them for the customer
    // group, which runs both forms through preparation.
    region->Condition = QStringLiteral("<frxDBVendas.\"regiao\">");
    addMemo(region, 0, 300, QStringLiteral("Região: [frxDBVendas.\"regiao\"]"))->Font.Style = fsBold;
    auto* customer = addBand<TfrxGroupHeader>(s.page, 20, 20);
    customer->Condition = QStringLiteral("frxDBVendas.\"cliente\"");
    addMemo(customer, 10, 300, QStringLiteral("Cliente: [frxDBVendas.\"cliente\"]"));
    auto* header = addBand<TfrxHeader>(s.page, 5, 20); // Top orders it before the groups: still the header
    addMemo(header, 0, 100, QStringLiteral("Venda"));
    addMemo(header, 300, 150, QStringLiteral("Valor"), haRight);
    // The name master_Vendas is what the SUM and COUNT aggregates below refer to, and what
    // addChart puts in DataBand. A builder that names the band differently would break those
    // expressions.
    auto* rows = addBand<TfrxMasterData>(s.page, 30, 19);
    rows->setName(QStringLiteral("master_Vendas"));
    rows->setDataSet(&s.data->dbVendas);
    addMemo(rows, 0, 100, QStringLiteral("[frxDBVendas.\"id\"]"));
    auto* date = addMemo(rows, 100, 100, QStringLiteral("[frxDBVendas.\"data\"]"));
    date->DisplayFormat = { fkDateTime, QStringLiteral("dd/mm/yyyy"), {}, {} };
    money(addMemo(rows, 300, 150, QStringLiteral("[frxDBVendas.\"valor_total\"]")));
    auto* customerTotal = addBand<TfrxGroupFooter>(s.page, 40, 20);
    addMemo(customerTotal, 10, 280, QStringLiteral("Total de [frxDBVendas.\"cliente\"]"));
    // The same SUM expression appears in the customer footer, the region footer and the summary.
    // Each total must cover only the rows since its own header opened, which
    // totalsPerGroupAndGrandTotal checks against sums taken from the data.
    money(addMemo(
        customerTotal, 300, 150, QStringLiteral("[SUM(<frxDBVendas.\"valor_total\">, master_Vendas)]")));
    auto* regionTotal = addBand<TfrxGroupFooter>(s.page, 50, 20);
    regionTotal->Frame.Typ = ftTop;
    regionTotal->Frame.Style = fsDot;
    addMemo(regionTotal, 0, 290, QStringLiteral("Total da região [frxDBVendas.\"regiao\"]"));
    money(addMemo(
        regionTotal, 300, 150, QStringLiteral("[SUM(<frxDBVendas.\"valor_total\">, master_Vendas)]")));
    auto* summary = addBand<TfrxReportSummary>(s.page, 60, 20);
    summary->Frame.Typ = ftTop;
    summary->Frame.Style = fsDouble;
    // COUNT over the master band gives the number of printed sales. With 40 sales
    // totalsPerGroupAndGrandTotal expects the text "Total geral (40 vendas)" exactly once.
    addMemo(summary, 0, 290, QStringLiteral("Total geral ([COUNT(master_Vendas)] vendas)"));
    money(addMemo(summary, 300, 150, QStringLiteral("[SUM(<frxDBVendas.\"valor_total\">, master_Vendas)]")));
    Q_UNUSED(ds);
}

void masterDetailSubdetail(Scenario& s)
{
    // Each master row is a sale. The item header, the items, their lots and the item totals repeat
    // under every sale in that order, because their Top values fall between 15 and 40.
    auto* master = addBand<TfrxMasterData>(s.page, 10, 20);
    master->setDataSet(&s.data->dbVendas);
    addMemo(master, 0, 300, QStringLiteral("Venda [frxDBVendas.\"id\"] - [frxDBVendas.\"cliente\"]"))
        ->Font.Style
        = fsBold;
    auto* header = addBand<TfrxHeader>(s.page, 15, 19);
    addMemo(header, 20, 200, QStringLiteral("Produto"));
    auto* detail = addBand<TfrxDetailData>(s.page, 20, 19);
    detail->setName(QStringLiteral("detail_Itens"));
    detail->setDataSet(&s.data->dbItens);
    detail->PrintIfDetailEmpty = true; // items without lots print too
    addMemo(detail, 20, 200, QStringLiteral("[frxDBItens.\"produto\"]"));
    auto* qtd = addMemo(detail, 220, 60, QStringLiteral("[frxDBItens.\"qtd\"]"), haRight);
    qtd->DisplayFormat = { fkNumeric, QStringLiteral("%2.0n"), QStringLiteral(","), QStringLiteral(".") };
    money(addMemo(detail, 280, 120, QStringLiteral("[frxDBItens.\"valor\"]")));
    // Lot rows print under each item row, and the lots come from the third data set.
    auto* sub = addBand<TfrxSubdetailData>(s.page, 30, 19);
    sub->setDataSet(&s.data->dbLotes);
    addMemo(sub, 40, 200, QStringLiteral("lote [frxDBLotes.\"lote\"] qtd [frxDBLotes.\"qtd\"]"));
    // The footer that closes each sale's items counts them and sums their values through
    // detail_Itens. With two items per sale detailFollowsMasterRow expects "Itens: 2" once per
    // sale.
    auto* itemsTotal = addBand<TfrxGroupFooter>(s.page, 40, 19);
    addMemo(itemsTotal, 20, 200, QStringLiteral("Itens: [COUNT(detail_Itens)]"));
    money(addMemo(itemsTotal, 280, 120, QStringLiteral("[SUM(<frxDBItens.\"valor\">, detail_Itens)]")));
}

// Sale 2 has no items: with PrintIfDetailEmpty off its row is left out.
void detailEmpty(Scenario& s, bool printIfEmpty)
{
    auto* master = addBand<TfrxMasterData>(s.page, 10, 20);
    master->setDataSet(&s.data->dbVendas);
    // Here the flag sits on the master band. The two golden cases that use this builder differ
    // only in its value.
    master->PrintIfDetailEmpty = printIfEmpty;
    addMemo(master, 0, 300, QStringLiteral("Venda [frxDBVendas.\"id\"]"));
    auto* detail = addBand<TfrxDetailData>(s.page, 20, 19);
    detail->setDataSet(&s.data->dbItens);
    addMemo(detail, 20, 200, QStringLiteral("[frxDBItens.\"produto\"]"));
}

// A short page: the column header and the open group reprint on every new page.
void headerReprint(Scenario& s)
{
    groupsOnTwoLevels(s);
    // Every column header is set to reprint. Of the group headers only the customer group, whose
    // condition contains "cliente", reprints, so a page that begins inside an open customer group
    // repeats the customer line but not the region line.
    for (TfrxBand* band : s.page->bands()) {
        if (auto* h = dynamic_cast<TfrxHeader*>(band))
            h->ReprintOnNewPage = true;
        if (auto* g = dynamic_cast<TfrxGroupHeader*>(band))
            g->ReprintOnNewPage = g->Condition.contains(u"cliente");
    }
}

// Stretched band: the long text wraps, the band grows, smMaxHeight neighbours follow.
void stretch(Scenario& s)
{
    auto* master = addBand<TfrxMasterData>(s.page, 10, 19);
    master->setDataSet(&s.data->dbVendas);
    master->Stretched = true;
    auto* text = addMemo(master, 0, 120,
        QStringLiteral("Cliente [frxDBVendas.\"cliente\"] da região [frxDBVendas.\"regiao\"], "
                       "venda número [frxDBVendas.\"id\"]"));
    // smActualHeight grows this memo to its wrapped text. The 120-wide column forces the long
    // sentence onto several lines, and the band grows with it because Stretched is set.
    text->StretchMode = smActualHeight;
    auto* side = addMemo(master, 120, 100, QStringLiteral("[frxDBVendas.\"id\"]"));
    // smMaxHeight makes the framed id cell take the height of the tallest object in the band, so
    // its frame matches the wrapped text. The fixed memo beside it keeps its 18.9 height.
    side->StretchMode = smMaxHeight;
    side->Frame.Typ = ftLeft | ftRight | ftTop | ftBottom;
    side->VAlign = vaCenter;
    auto* fixed = addMemo(master, 220, 100, QStringLiteral("fixo"));
    fixed->Frame.Typ = ftBottom;
    auto* plain = addBand<TfrxReportSummary>(s.page, 20, 19); // not stretched: text is cut
    addMemo(plain, 0, 60, QStringLiteral("Um texto longo demais para caber em uma linha"));
}

// 100 mm page: rows fill the page, a tall band moves whole, a band taller than a page is cut.
void tallBands(Scenario& s)
{
    auto* master = addBand<TfrxMasterData>(s.page, 10, 19);
    master->setDataSet(&s.data->dbVendas);
    master->Stretched = true;
    auto* memo = addMemo(master, 0, 100, QStringLiteral("[frxDBVendas.\"id\"] [IIF]"));
    // The text set here replaces the text passed to addMemo, so the row prints only the sale id.
    memo->Text = QStringLiteral("[frxDBVendas.\"id\"]");
    memo->StretchMode = smMaxHeight;
    // A 150-high summary does not fit under the last rows of a 100 mm page. It has to move to the
    // next page whole.
    auto* big = addBand<TfrxReportSummary>(s.page, 20, 150);
    big->Frame.Typ = ftLeft | ftRight | ftTop | ftBottom;
    addMemo(big, 0, 300, QStringLiteral("resumo alto"));
    auto* huge = addBand<TfrxReportTitle>(s.page, 1, 500); // taller than the page body
    huge->Frame.Typ = ftLeft | ftRight | ftTop | ftBottom;
    addMemo(huge, 0, 300, QStringLiteral("título gigante"));
}

TfrxChartView* addChart(
    TfrxBand* band, double top, double height, TfrxChartKind kind, const QString& category)
{
    auto* chart = band->addObject<TfrxChartView>();
    chart->Top = top;
    chart->Width = 718;
    chart->Height = height;
    chart->Kind = kind;
    // The chart takes its rows from master_Vendas, so it only works with groupsOnTwoLevels, which
    // gives the master band that name.
    chart->DataBand = QStringLiteral("master_Vendas");
    chart->Category = category;
    chart->Value = QStringLiteral("<frxDBVendas.\"valor_total\">");
    chart->DisplayFormat = { fkNumeric, QStringLiteral("%2.2n"), QStringLiteral(","), QStringLiteral(".") };
    return chart;
}

// Charts of the sales: per customer in the summary (bars), per sale in each
// region's footer (a line): a footer's chart covers its own group.
void charts(Scenario& s, TfrxChartKind summaryKind)
{
    groupsOnTwoLevels(s);
    for (TfrxBand* band : s.page->bands()) {
        if (dynamic_cast<TfrxReportSummary*>(band)) {
            // The summary grows to 260 so the chart fits: it starts at 24 and is 230 high, which
            // ends at 254, just under the new band height.
            band->Height = 260;
            addChart(band, 24, 230, summaryKind, QStringLiteral("<frxDBVendas.\"cliente\">"))->Title
                = QStringLiteral("VALOR TOTAL por CLIENTE");
        } else if (auto* footer = dynamic_cast<TfrxGroupFooter*>(band); footer && band->Top == 50) {
            band->Height = 150;
            addChart(band, 22, 120, ckLine, QStringLiteral("<frxDBVendas.\"id\">"));
        }
    }
}

// A golden case: the data sizes given to SalesData, the paper height in millimetres, and the
// builder that adds the bands under test.
struct Case
{
    const char* name;
    int sales, items, customers;
    double paperHeight;
    void (*build)(Scenario&);
};

// Each name is a data row of golden, the file name of its expected dump under report/golden, and
// the key findCase matches. The two detail_empty rows also get their items replaced in golden.
const Case cases[] = {
    { "groups_two_levels", 12, 2, 4, 297, groupsOnTwoLevels },
    { "master_detail_subdetail", 3, 3, 2, 297, masterDetailSubdetail },
    { "header_reprint", 14, 2, 3, 110, headerReprint },
    { "stretch", 2, 0, 2, 297, stretch },
    { "tall_bands", 5, 0, 1, 100, tallBands },
    { "detail_empty_printed", 3, 0, 1, 297, [](Scenario& s) { detailEmpty(s, true); } },
    { "detail_empty_skipped", 3, 0, 1, 297, [](Scenario& s) { detailEmpty(s, false); } },
    { "chart_bars", 12, 2, 4, 297, [](Scenario& s) { charts(s, ckHorizontalBars); } },
    { "chart_columns", 12, 2, 4, 297, [](Scenario& s) { charts(s, ckVerticalBars); } },
};

const Case& findCase(const QString& name)
{
    for (const Case& c : cases)
        if (name == QLatin1String(c.name))
            return c;
    // A name missing from the table aborts the whole run instead of failing one row.
    qFatal("no case");
}

} // namespace

class tst_ReportPrepare : public QObject
{
    Q_OBJECT

private slots:
    // The C locale keeps number and date formatting the same on every machine, so dumps and
    // formatted totals can be compared as plain strings.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void golden_data()
    {
        QTest::addColumn<QString>("name");
        for (const Case& c : cases)
            QTest::newRow(c.name) << QString::fromLatin1(c.name);
    }

    void golden()
    {
        QFETCH(QString, name);
        const Case& c = findCase(name);
        Scenario s(c.sales, c.items, c.customers, c.paperHeight);
        // Items are rebuilt for the detail_empty cases: sale 1 gets one item, sale 3 gets two, and
        // sale 2 gets none. detailEmpty then shows whether the master row of sale 2 prints.
        if (name.startsWith(u"detail_empty")) { // items only for sales 1 and 3
            s.data->itens.linkTo(&s.data->vendas, QStringLiteral("id"), QStringLiteral("id"));
            s.data->itens = MemoryDataSource(
                { QStringLiteral("id"), QStringLiteral("id_venda"), QStringLiteral("produto") },
                { { 1, 1, QStringLiteral("Parafuso") }, { 2, 3, QStringLiteral("Porca") },
                    { 3, 3, QStringLiteral("Broca") } });
            // The items are linked again, this time by id_venda, so each sale's detail reads the
            // items whose id_venda equals the sale's id.
            s.data->itens.linkTo(&s.data->vendas, QStringLiteral("id"), QStringLiteral("id_venda"));
        }
        // The builder runs after any change to the data, so bands bind to the final data sets.
        c.build(s);
        QVERIFY(s.report.PrepareReport());
        // The golden comparison takes the text dump of the prepared pages, so any change in
        // layout, order or text shows up as a diff against the stored file.
        QELVO_VERIFY_GOLDEN(QStringLiteral("report/golden/") + name + QStringLiteral(".txt"),
            s.report.preparedPages().dump());
        // Both PDF writers print these pages alike.
        QTemporaryDir dir;
        // QELVO_KEEP_PDF=folder keeps the files, to look at them.
        if (qEnvironmentVariableIsSet("QELVO_KEEP_PDF"))
            dir.setAutoRemove(false);
        // The same prepared pages go through both PDF writers into the temporary folder. An empty
        // string means they matched; otherwise the string describes the difference and becomes the
        // failure message.
        const QString difference = compareWriters(s.report.preparedPages(), dir.path());
        // The folder path is printed only when it is kept, that is, when QELVO_KEEP_PDF is set.
        if (!dir.autoRemove())
            qInfo() << name << dir.path();
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Whatever the paper: a master row never ends a page without its details'
    // heading and first line, and footers that close together share a page
    // (the region's total never stands apart from its last customer's).
    void keepsTogether_data()
    {
        QTest::addColumn<double>("paperHeight");
        // Paper heights from 60 to 130 mm in steps of 7 give eleven rows. The breaks then fall at
        // a different place in the data on each row.
        for (double mm = 60; mm <= 130; mm += 7)
            QTest::addRow("%g mm", mm) << mm;
    }
    void keepsTogether()
    {
        QFETCH(double, paperHeight);
        {
            Scenario s(12, 3, 3, paperHeight);
            masterDetailSubdetail(s);
            QVERIFY(s.report.PrepareReport());
            const PreparedPages& pages = s.report.preparedPages();
            // Unless a break happens, there is nothing to check.
            QVERIFY(pages.count() > 1);
            for (int p = 0; p + 1 < pages.count(); ++p) {
                const QStringList lines = pages.pageText(p).split(u'\n');
                // The last line of a page is the footer, so the line at size − 2 is the last
                // printed line of the body. It must not be a master row ("Venda ...") left without
                // its items. The last page is skipped because the report may end there.
                QVERIFY2(lines.size() >= 2 && !lines.at(lines.size() - 2).startsWith(QLatin1String("Venda ")),
                    qPrintable(QStringLiteral("page %1 ends with %2")
                                   .arg(p + 1)
                                   .arg(lines.value(lines.size() - 2))));
            }
        }
        Scenario s(40, 2, 5, paperHeight);
        groupsOnTwoLevels(s);
        QVERIFY(s.report.PrepareReport());
        const PreparedPages& pages = s.report.preparedPages();
        for (int p = 0; p < pages.count(); ++p) {
            const QStringList lines = pages.pageText(p).split(u'\n');
            // indexOf returns −1 when the page has no such line. A region total is accepted only
            // when a customer total stands above it on the same page.
            const qsizetype region = lines.indexOf(QRegularExpression(QStringLiteral("^Total da região")));
            const qsizetype customer = lines.indexOf(QRegularExpression(QStringLiteral("^Total de ")));
            QVERIFY2(region < 0 || (customer >= 0 && customer < region),
                qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(lines.join(u'|'))));
        }
    }

    // A text taller than a page goes on at the top of the next pages, after the
    // page header, none of it lost or printed twice; what follows comes after it.
    void textTallerThanAPageGoesOn_data()
    {
        QTest::addColumn<bool>("markup");
        QTest::newRow("plain") << false;
        QTest::newRow("tags") << true;
    }
    void textTallerThanAPageGoesOn()
    {
        QFETCH(bool, markup);
        Scenario s(1, 0, 1, 100);
        auto* master = addBand<TfrxMasterData>(s.page, 10, 19);
        master->setDataSet(&s.data->dbVendas);
        master->Stretched = true;
        QString text;
        // Two thousand numbered words plus "fim" make a text that fills several 100 mm pages.
        // Because every word is distinct, a lost or repeated piece changes the joined result.
        for (int i = 0; i < 2000; ++i)
            text += QStringLiteral("palavra%1 ").arg(i);
        text += QStringLiteral("fim");
        auto* memo
            = addMemo(master, 0, 300, markup ? QStringLiteral("<b>") + text + QStringLiteral("</b>") : text);
        memo->setName(QStringLiteral("Longo"));
        memo->StretchMode = smActualHeight;
        // With tags on, the <b> markers are expected to become formatting runs, not printed
        // characters. That is why the joined text is compared with the bare text.
        memo->AllowHTMLTags = markup;
        auto* summary = addBand<TfrxReportSummary>(s.page, 20, 19);
        addMemo(summary, 0, 100, QStringLiteral("depois"))->setName(QStringLiteral("Depois"));
        QVERIFY(s.report.PrepareReport());
        const PreparedPages& pages = s.report.preparedPages();
        QVERIFY2(pages.count() >= 5, qPrintable(QString::number(pages.count())));
        QString printed;
        int summaryPage = -1;
        for (int p = 0; p < pages.count(); ++p) {
            // The page footer is 20 high, so no piece of the long memo may reach below height −
            // 20. The 0.01 margin allows for rounding.
            const double bottom = pages.page(p).size.height() - 20; // above the page footer
            for (const PreparedObject& o : pages.page(p).objects) {
                if (o.name == QLatin1String("Longo")) {
                    QVERIFY2(o.rect.bottom() <= bottom + 0.01, qPrintable(QString::number(p)));
                    if (markup)
                        QVERIFY(!o.runs.isEmpty());
                    // Pieces are joined in page order with nothing between them. The comparison
                    // below then holds only if each piece starts exactly where the previous one
                    // stopped.
                    printed += o.text;
                } else if (o.name == QLatin1String("Depois")) {
                    summaryPage = p;
                }
            }
        }
        QCOMPARE(printed, text);
        // The summary must come after the last piece, on the final page.
        QCOMPARE(summaryPage, pages.count() - 1);
    }

    // Group totals must hold exactly the rows of their group, whatever the page breaks.
    void totalsPerGroupAndGrandTotal()
    {
        // Forty sales among five customers on a 120 mm page, so group totals fall on several
        // pages.
        Scenario s(40, 2, 5, 120);
        groupsOnTwoLevels(s);
        QVERIFY(s.report.PrepareReport());
        const PreparedPages& pages = s.report.preparedPages();
        QCOMPARE_GT(pages.count(), 1);
        QStringList customerTotals, summary;
        for (int p = 0; p < pages.count(); ++p)
            for (const PreparedObject& o : pages.page(p).objects) {
                if (o.text.startsWith(u"Total de "))
                    customerTotals << o.text;
                if (o.text.startsWith(u"Total geral"))
                    summary << o.text;
            }
        // One customer total per customer, five in all.
        QCOMPARE(customerTotals.size(), 5);
        QCOMPARE(
            customerTotals.first(), QStringLiteral("Total de Ana Souza")); // the row just left, not the next
        QCOMPARE(summary, QStringList { QStringLiteral("Total geral (40 vendas)") });

        // Expected sums straight from the data, in group order.
        QList<qint64> expected(5, 0);
        // The expected sums take the forty sales as five customer groups of eight consecutive
        // rows. For example i = 17 gives 17 × 5 / 40 = 85 / 40 = 2, the third group.
        for (int i = 0; i < 40; ++i)
            expected[i * 5 / 40] += s.data->saleCents[i];
        QStringList sums;
        for (int p = 0; p < pages.count(); ++p) {
            const auto& objects = pages.page(p).objects;
            // The amount memo is added to the customer footer right after its label, so the object
            // that follows each "Total de" label holds that group's sum.
            for (size_t i = 0; i + 1 < objects.size(); ++i)
                if (objects[i].text.startsWith(u"Total de "))
                    sums << objects[i + 1].text;
        }
        QStringList expectedText;
        for (qint64 cents : expected)
            expectedText << formatNumber(
                cents / 100.0, QStringLiteral("%2.2n"), QStringLiteral(","), QStringLiteral("."));
        QCOMPARE(sums, expectedText);
        // The grand total is formatted from the data's total in cents the same way, and must
        // appear on the last page, where the summary prints.
        const QString grand = formatNumber(
            s.data->totalCents / 100.0, QStringLiteral("%2.2n"), QStringLiteral(","), QStringLiteral("."));
        QVERIFY(pages.pageText(pages.count() - 1).contains(grand));
    }

    // A chart after the totals that does not fit moves to a new page alone:
    // the totals stay with the last rows they close.
    void chartMovesAlone()
    {
        Scenario s(12, 2, 4, 140);
        groupsOnTwoLevels(s);
        // An extra footer, 400 high, placed by Top 55 between the region footer (50) and the
        // summary (60). The chart inside it is too tall to share a page with the last rows.
        auto* charted = addBand<TfrxGroupFooter>(s.page, 55, 400);
        addChart(charted, 0, 390, ckHorizontalBars, QStringLiteral("<frxDBVendas.\"cliente\">"));
        QVERIFY(s.report.PrepareReport());
        const PreparedPages& pages = s.report.preparedPages();
        int lastRow = -1, lastTotal = -1, chartPage = -1;
        for (int p = 0; p < pages.count(); ++p)
            for (const PreparedObject& o : pages.page(p).objects) {
                // Sale ids run 1 to 12, so "12" marks the last data row.
                if (o.text == QLatin1String("12"))
                    lastRow = p;
                if (o.text == QStringLiteral("Total da região Sul"))
                    lastTotal = p;
                // Only the first page that shows the chart counts, since a chart that is cut could
                // show up again on the next page.
                if (o.name == QLatin1String("Chart1") && chartPage < 0)
                    chartPage = p;
            }
        QVERIFY(lastRow >= 0);
        QCOMPARE(lastTotal, lastRow);
        // The totals stay on the page of the last row, and the chart starts exactly one page
        // later.
        QCOMPARE(chartPage, lastRow + 1);
    }

    // The detail's source is re-read once per printed master row, and only then.
    void detailFollowsMasterRow()
    {
        Scenario s(7, 2, 2);
        masterDetailSubdetail(s);
        // The master band is looked up by its name in the report. The cast assumes that object is
        // a data band.
        static_cast<TfrxDataBand*>(s.report.FindObject(QStringLiteral("MasterData1")))->PrintIfDetailEmpty
            = true;
        // firstCalls is read before and after, so only the calls made during this preparation
        // count.
        const int before = s.data->itens.firstCalls();
        QVERIFY(s.report.PrepareReport());
        // Seven sales give exactly seven rewinds of the items source, one for each master row.
        QCOMPARE(s.data->itens.firstCalls() - before, 7);
        const QString text = s.report.preparedPages().pageText(0);
        // With two items per sale on a 297 mm page, all seven item footers fit on the first page.
        QCOMPARE(text.count(QStringLiteral("Itens: 2")), 7);
    }

    void pageNumbersCountAllPages()
    {
        Scenario s(60, 0, 3, 110);
        groupsOnTwoLevels(s);
        QVERIFY(s.report.PrepareReport());
        const PreparedPages& pages = s.report.preparedPages();
        const int n = pages.count();
        QCOMPARE_GT(n, 2);
        for (int p = 0; p < n; ++p)
            QVERIFY2(pages.pageText(p).endsWith(QStringLiteral("Página %1 de %2").arg(p + 1).arg(n)),
                qPrintable(pages.pageText(p)));
    }

    void progressAndCancel()
    {
        Scenario s(400, 0, 10);
        groupsOnTwoLevels(s);
        QList<ReportProgress> calls;
        // Each progress report is recorded, and returning true lets preparation go on.
        s.report.setProgressHandler([&](const ReportProgress& p) {
            calls << p;
            return true;
        });
        QVERIFY(s.report.PrepareReport());
        QVERIFY(calls.size() >= 4); // pages started and every 100 rows
        // The last report carries the full row count.
        QCOMPARE(calls.last().rows, 400);

        // Returning false once 100 rows are reached cancels the run. PrepareReport then returns
        // false, but the pages made before the cancel are kept.
        s.report.setProgressHandler([](const ReportProgress& p) { return p.rows < 100; });
        QVERIFY(!s.report.PrepareReport());
        QVERIFY(s.report.preparedPages().count() >= 1);
    }

    void errorsNameTheirCause_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("named");
        // Each row puts a faulty expression in a master row. The column named holds the text that
        // the error message must contain: the unknown data set, field or band, or the faulty
        // expression itself.
        QTest::newRow("unknown data set") << "[frxDBNada.\"id\"]"
                                          << "frxDBNada";
        QTest::newRow("unknown field") << "[frxDBVendas.\"semcampo\"]"
                                       << "semcampo";
        QTest::newRow("unknown band in total") << "[SUM(<frxDBVendas.\"id\">, BandaX)]"
                                               << "BandaX";
        QTest::newRow("syntax") << "[1 +]"
                                << "1 +";
    }

    void errorsNameTheirCause()
    {
        QFETCH(QString, text);
        QFETCH(QString, named);
        Scenario s(2, 0, 1);
        auto* master = addBand<TfrxMasterData>(s.page, 10, 20);
        master->setDataSet(&s.data->dbVendas);
        addMemo(master, 0, 300, text);
        // A preparation that finishes without throwing fails the row. Only an Error passes, and
        // only if its message names the cause.
        try {
            s.report.PrepareReport();
            QFAIL("no error");
        } catch (const Error& e) {
            QVERIFY2(e.message().contains(named), qPrintable(e.message()));
        }
    }

    void bandWithUnknownDataSetName()
    {
        Scenario s(2, 0, 1);
        auto* master = addBand<TfrxMasterData>(s.page, 10, 20);
        // Only the name is set, not a data set pointer, so the name must be resolved at
        // preparation time, and a name that is not registered must throw.
        master->DataSetName = QStringLiteral("frxDBSumiu");
        QVERIFY_THROWS_EXCEPTION(Error, s.report.PrepareReport());
    }

    // Titles never stand alone at the bottom of a page: a data band's column
    // header, and a group's header with its inner group's, move to the next
    // page with their first row. Page heights put the header at every place
    // of the page in turn; every header still prints (a customer once at
    // least: once per region it buys in).
    void headersKeepWithFirstRow_data()
    {
        QTest::addColumn<double>("paperHeight");
        QTest::addColumn<bool>("groups"); // groups on two levels, else master, detail and subdetail
        QTest::addColumn<QStringList>("headings"); // patterns of lines that must not stand above the footer
        QTest::addColumn<int>("headers"); // lines matching headings.first(), at least
        QTest::addColumn<bool>("exactly"); // and no more
        // Detail rows: 70 to 110 mm, and group rows: 60 to 100 mm, both in steps of 2, give 21
        // heights each. The header lands at a different height on the page each time.
        for (int mm = 70; mm <= 110; mm += 2)
            QTest::addRow("detail header, %d mm", mm)
                << double(mm) << false << QStringList { QStringLiteral("^Produto$") } << 6 << true;
        for (int mm = 60; mm <= 100; mm += 2)
            QTest::addRow("group header, %d mm", mm)
                << double(mm) << true
                << QStringList { QStringLiteral("^Cliente: "), QStringLiteral("^Região: ") } << 6 << false;
    }

    void headersKeepWithFirstRow()
    {
        QFETCH(double, paperHeight);
        QFETCH(bool, groups);
        QFETCH(QStringList, headings);
        QFETCH(int, headers);
        QFETCH(bool, exactly);
        // Group rows use 40 sales, no items and 6 customers. Detail rows use 6 sales, each with 3
        // items, and 2 customers.
        Scenario s = groups ? Scenario(40, 0, 6, paperHeight) : Scenario(6, 3, 2, paperHeight);
        (groups ? groupsOnTwoLevels : masterDetailSubdetail)(s);
        QVERIFY(s.report.PrepareReport());
        const PreparedPages& pages = s.report.preparedPages();
        int printed = 0;
        for (int p = 0; p < pages.count(); ++p) {
            const QStringList lines = pages.pageText(p).split(u'\n');
            printed += int(lines.filter(QRegularExpression(headings.first())).size());
            QVERIFY(lines.last().startsWith(u"Página")); // the footer closes every page
            // The line just above the footer must not match any heading, or a title would stand
            // alone at the foot of the page.
            const QString beforeFooter = lines.value(lines.size() - 2);
            for (const QString& heading : std::as_const(headings))
                QVERIFY2(!beforeFooter.contains(QRegularExpression(heading)), qPrintable(lines.join(u" | ")));
        }
        if (exactly)
            QCOMPARE(printed, headers); // once per sale, none lost
        else
            QCOMPARE_GE(printed, headers);
    }

    // Pages store objects compactly; what is added must come back as it was.
    void preparedObjectsKeepWhatWasAdded_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<TextRun>>("runs");
        QTest::newRow("empty (a band frame)") << QString() << QList<TextRun>();
        QTest::newRow("Latin-1") << QStringLiteral("Preço unitário: 1.234,56") << QList<TextRun>();
        QTest::newRow("beyond Latin-1") << QStringLiteral("Total € 10 – 日本") << QList<TextRun>();
        QTest::newRow("lines") << QStringLiteral("Filtro dos Dados\nCliente = 'Ana'") << QList<TextRun>();
        // The runs refer to positions in the text: 0 to 16 is "Filtro dos Dados" in bold, position
        // 16 is the line break, and the run at 17, length 1, is the red "x".
        QTest::newRow("tagged") << QStringLiteral("Filtro dos Dados\nx")
                                << QList<TextRun> { { 0, 16, fsBold, QColor() },
                                       { 17, 1, 0, QColor(255, 0, 0) } };
        // 70000 characters is longer than 65535, so a text length kept in 16 bits would not hold
        // it.
        QTest::newRow("long") << QString(70000, u'x') << QList<TextRun>();
    }

    void preparedObjectsKeepWhatWasAdded()
    {
        QFETCH(QString, text);
        QFETCH(QList<TextRun>, runs);
        PreparedPages pages;
        PreparedObjects& objects = pages.addPage(QSizeF(793.7, 1122.5)).objects;
        PreparedObject neighbour;
        neighbour.rect = QRectF(1, 2, 3, 4);
        neighbour.text = QStringLiteral("Página 1 de 2");
        neighbour.name = QStringLiteral("Memo9");
        PreparedObject object;
        object.rect = QRectF(37.7953, 1084.7244, 718.1107, 18.8976);
        object.text = text;
        object.name = QStringLiteral("Memo1");
        object.runs = runs;
        object.style = 7;
        // singleLine is true only for text with no runs and no line break, and it must come back
        // unchanged.
        object.singleLine = runs.isEmpty() && !text.contains(u'\n');
        object.textPos = QPointF(2.25, 14.5);
        // The object under test sits between two equal neighbours. A write that spills past its
        // own record would show up in objects 0 or 2.
        objects.push_back(neighbour);
        objects.push_back(object);
        objects.push_back(neighbour);
        // squeeze compacts the stored page. Everything read afterwards must still equal what was
        // pushed.
        pages.squeeze();

        const auto same = [](const PreparedObject& a, const PreparedObject& b) {
            // Rectangles and text positions are compared within 0.001, so coordinates stored with
            // less precision still pass.
            const auto near = [](double x, double y) { return std::abs(x - y) < 1e-3; };
            return near(a.rect.x(), b.rect.x()) && near(a.rect.y(), b.rect.y())
                && near(a.rect.width(), b.rect.width()) && near(a.rect.height(), b.rect.height())
                && a.text == b.text && a.name == b.name && a.runs == b.runs && a.style == b.style
                && a.singleLine == b.singleLine && near(a.textPos.x(), b.textPos.x())
                && near(a.textPos.y(), b.textPos.y());
        };
        QCOMPARE(objects.size(), size_t(3));
        QVERIFY(same(objects.at(1), object));
        QVERIFY(same(objects.at(0), neighbour));
        QVERIFY(same(objects.at(2), neighbour));

        // A page-number text finished later replaces the object; tags go with it.
        PreparedObject finished = neighbour;
        finished.text = QStringLiteral("Página 1 de 3");
        // The replacement has a different text and no runs. Writing it at index 1 must neither
        // spill into index 2 nor leave behind runs from the tagged object.
        objects.replace(1, finished);
        QVERIFY(same(objects.at(1), finished));
        QVERIFY(same(objects.at(2), neighbour));
        objects.replace(1, object);
        QVERIFY(same(objects.at(1), object));
        // Non-empty object texts are expected to be joined with line breaks. Three texts give two
        // breaks plus the text's own. An empty text adds none, which leaves the two neighbours and
        // one break.
        QCOMPARE(pages.pageText(0).count(u'\n'), text.isEmpty() ? 1 : 2 + text.count(u'\n'));
    }

    // The built-in template prints the variables, the date and the page count.
    void templateWithVariables()
    {
        TfrxReport report;
        // The template path does not exist, so loading fails, and the report is then expected to
        // prepare from its built-in template.
        QVERIFY(!report.LoadTemplate(QStringLiteral("/nonexistent/Modelo1.fr3")));
        // The value goes in through TfrxVariables::quoted. The apostrophe and the ampersand must
        // print as they are.
        report.Variables()[QStringLiteral("empresa")]
            = TfrxVariables::quoted(QStringLiteral("O'Brien & Filhos"));
        report.Variables()[QStringLiteral("titulo_rel")] = TfrxVariables::quoted(QStringLiteral("Vendas"));
        QVERIFY(report.PrepareReport());
        const QString text = report.preparedPages().pageText(0);
        QVERIFY2(text.contains(QStringLiteral("O'Brien & Filhos")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Vendas")));
        // The issue date is expected in day/month/year form with today's date, so this check reads
        // the clock.
        QVERIFY(text.contains(
            QStringLiteral("Emissão: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
        QVERIFY(text.contains(QStringLiteral("Página 1 de 1")));
    }
};

QTEST_MAIN(tst_ReportPrepare)
#include "tst_report_prepare.moc"
