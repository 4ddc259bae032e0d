// PDF export end to end: a layout placed the way the run-time generator
// places it, exported and read back with poppler's tools.

#include "SalesData.h"
#include "SalesLayout.h"
#include "layout/BandPlacer.h"

#include "core/Errors.h"
#include "report/DisplayFormat.h"
#include "report/PageRenderer.h"
#include "report/PreparedPages.h"
#include "report/TfrxPDFExport.h"
#include "report/TfrxReport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qelvo;
using namespace Qelvo::Testing;

namespace {

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>")
            .arg(program, QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

const QString money = QStringLiteral("%2.2n");

/** Template + master "Vendas Mes" grouped by customer, detail "Itens", totals. */
void buildGeneratedReport(TfrxReport& report, SalesData& data)
{
    report.LoadTemplate(QStringLiteral("does-not-exist/Modelo1.fr3"));
    report.Variables()[QStringLiteral("empresa")] = TfrxVariables::quoted(QStringLiteral("NOME DA EMPRESA"));
    report.Variables()[QStringLiteral("titulo_rel")]
        = TfrxVariables::quoted(QStringLiteral("Relatório d'Vendas"));
    // The generated layout names a master's data set after the data source.
    data.dbVendas.Name = data.dbVendas.UserName = QStringLiteral("frxDBVendasMes");
    data.registerIn(report);
    auto* page = static_cast<TfrxReportPage*>(report.FindObject(QStringLiteral("Page1")));
    QVERIFY(page);
    BandPlacer placer(page);
    const LayoutSource master
        = salesMaster(QStringLiteral("Vendas Mes"), QStringLiteral("Cliente contém \"a\" e valor > 100"));
    const LayoutSource items { QStringLiteral("2-detail"), QStringLiteral("Itens"), {},
        { layoutField("produto", "Produto", "TEXTO", 6, "N", "N"),
            layoutField("qtd", "Qtd", "NUMERO", std::nullopt, "N", "N"),
            layoutField("valor", "Valor", "VALOR", 3, "N", "S") } };
    // The detail's band name is what its totals name; its data set follows the master row.
    placer.placeDataSource(master, &data.dbVendas, [&] { placer.placeDataSource(items, &data.dbItens); });
}

} // namespace

class tst_ReportPdf : public QObject
{
    Q_OBJECT

private slots:
    void generatedLayoutExportsReadablePdf()
    {
        SalesData data(12, 3, 3);
        TfrxReport report;
        buildGeneratedReport(report, data);
        QVERIFY(report.PrepareReport());
        QTemporaryDir dir;
        TfrxPDFExport pdf;
        pdf.FileName = dir.filePath(QStringLiteral("relatorio.pdf"));
        pdf.ShowDialog = false;
        report.Export(pdf);

        const QString text = run(
            QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf.FileName, QStringLiteral("-") });
        const int pages = report.preparedPages().count();
        for (const QString& expected : { QStringLiteral("NOME DA EMPRESA"),
                 QStringLiteral("Relatório d'Vendas"), QStringLiteral("Vendas Mes"),
                 QStringLiteral("Filtro dos Dados"), QStringLiteral("Cliente contém \"a\" e valor > 100"),
                 QStringLiteral("Cliente: Ana Souza"), QStringLiteral("Produto"),
                 formatNumber(data.totalCents / 100.0, money, QStringLiteral(","), QStringLiteral(".")),
                 QStringLiteral("Página %1 de %1").arg(pages) })
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + text));

        const QStringList fonts
            = run(QStringLiteral("pdffonts"), { pdf.FileName }).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE_GT(fonts.size(), 2); // two header lines, then one line per font
        for (const QString& line : fonts.mid(2))
            QVERIFY2(line.contains(QStringLiteral(" yes ")), qPrintable(line)); // emb column
        QVERIFY(fonts.join(u'\n').contains(QStringLiteral("LiberationSansNarrow")));

        if (qEnvironmentVariableIsSet("QELVO_KEEP_PDF")) // for looking at the pages by eye
            QFile::copy(pdf.FileName, qEnvironmentVariable("QELVO_KEEP_PDF"));
    }

    void exportReplacesAnExistingFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("relatorio.pdf"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x'));
        old.close();
        TfrxReport report;
        report.LoadBuiltInTemplate();
        QVERIFY(report.PrepareReport());
        TfrxPDFExport pdf;
        pdf.FileName = path;
        report.Export(pdf);
        QFile result(path);
        QVERIFY(result.open(QIODevice::ReadOnly));
        QVERIFY(result.read(5) == "%PDF-");
    }

    void unwritableFileRaisesFileError()
    {
        TfrxReport report;
        report.LoadBuiltInTemplate();
        report.PrepareReport();
        TfrxPDFExport pdf;
        pdf.FileName = QStringLiteral("/nonexistent-dir/relatorio.pdf");
        QVERIFY_THROWS_EXCEPTION(FileError, report.Export(pdf));
    }

    void openAfterExportGoesThroughTheSeam_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("open") << true;
        QTest::newRow("do not open") << false;
    }

    void openAfterExportGoesThroughTheSeam()
    {
        QFETCH(bool, open);
        QStringList opened;
        TfrxReport report;
        report.LoadBuiltInTemplate();
        report.PrepareReport();
        QTemporaryDir dir;
        TfrxPDFExport pdf;
        pdf.FileName = dir.filePath(QStringLiteral("a.pdf"));
        pdf.OpenAfterExport = open;
        pdf.FileOpener = [&](const QString& path) { opened << path; };
        report.Export(pdf);
        QCOMPARE(opened, open ? QStringList { pdf.FileName } : QStringList {});
    }

    // The image path draws the same objects: the page header's rule and texts leave ink.
    // Fills first, then texts, then frame lines: a grey fill printed after its
    // band's frame must not hide the line, nor a text printed before it.
    void fillsNeverCoverLinesOrText()
    {
        PreparedPages pages;
        PreparedStyle line;
        line.font = pages.fontIndex(TfrxFont());
        line.frame.Typ = ftBottom;
        PreparedStyle grey = line;
        grey.frame.Typ = 0;
        grey.fill = QColor(200, 200, 200);
        PreparedStyle plain = grey;
        plain.fill = QColor();
        plain.font = pages.fontIndex(TfrxFont { QStringLiteral("Arial"), 20, fsBold, QColor(0, 0, 0) });
        PreparedObjects& objects = pages.addPage(QSizeF(300, 100)).objects;
        const auto add = [&](QRectF rect, const PreparedStyle& style, const QString& text) {
            PreparedObject o;
            o.rect = rect;
            o.style = pages.styleIndex(style);
            o.text = text;
            o.textPos = QPointF(2, 30);
            objects.push_back(o);
        };
        add(QRectF(0, 0, 300, 20), line, QString()); // a band with a line under it
        add(QRectF(10, 2, 100, 18.9), grey, QStringLiteral(" ")); // a title cell over that line
        add(QRectF(0, 40, 300, 40), plain, QStringLiteral("MMMM")); // a text ...
        add(QRectF(0, 40, 300, 40), grey, QString()); // ... and a fill printed after it

        const QImage image = PageRenderer::renderImage(pages, 0, 192); // 2 pixels a unit
        QCOMPARE_LT(qGray(image.pixel(100, 39)), 100); // the line under the grey cell
        int darkest = 255;
        for (int y = 80; y < 160; ++y)
            for (int x = 0; x < 200; ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        QCOMPARE_LT(darkest, 100); // the text shows through the later fill
    }

    void pageImageHasInk()
    {
        TfrxReport report;
        report.LoadBuiltInTemplate();
        report.PrepareReport();
        const QImage image = PageRenderer::renderImage(report.preparedPages(), 0, 60);
        QCOMPARE(image.size(), QSize(496, 702));
        int dark = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        QCOMPARE_GT(dark, 50);
    }
};

QTEST_MAIN(tst_ReportPdf)
#include "tst_report_pdf.moc"
