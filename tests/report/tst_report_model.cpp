// Object model and report file: names, defaults, data-set lists, save/load,
// malformed files, templates.

#include "SalesData.h"
#include "support/GoldenFile.h"

#include "core/Errors.h"
#include "core/Language.h"
#include "report/TfrxReport.h"

#include <QBuffer>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace Qelvo;
using namespace Qelvo::Test;

namespace {

// Serialises the report to an in-memory buffer and returns the bytes, so round trips can be
// compared byte for byte.
QByteArray saved(const TfrxReport& report)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    report.SaveToStream(buffer);
    return buffer.data();
}

// Reads a report from bytes through LoadFromStream. Any error propagates to the caller.
void load(TfrxReport& report, const QByteArray& xml)
{
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    report.LoadFromStream(buffer, QStringLiteral("teste.fr3"));
}

/** One object of every class with properties away from their defaults. */
void buildSample(TfrxReport& report)
{
    report.Variables()[QStringLiteral("empresa")] = TfrxVariables::quoted(QStringLiteral("O'Brien"));
    auto* page = report.addPage();
    page->setName(QStringLiteral("Page1"));
    page->LeftMargin = 15.5;
    auto* group = page->addBand<TfrxGroupHeader>();
    group->Top = 0;
    // The fractional height tests decimal text in both locales run by roundTrip.
    group->Height = 22.6772;
    group->Condition = QStringLiteral("<frxDBVendas.\"cliente\">");
    group->ReprintOnNewPage = true;
    group->Stretched = true;
    group->Font = { QStringLiteral("Arial Narrow"), 10, fsBold, QColor(0, 0, 0) };
    group->Frame.Typ = ftBottom;
    auto* memo = group->addObject<TfrxMemoView>();
    // The CRLF, <, >, & and quotes all need escaping in the file. roundTrip checks that they come
    // back unchanged.
    memo->Text = QStringLiteral("<b>Filtro dos Dados</b>\r\nvalor > 5 & \"x\"");
    memo->Left = 1.5;
    memo->Width = 718.1107;
    memo->Height = 18.8976;
    memo->StretchMode = smMaxHeight;
    memo->AllowHTMLTags = true;
    memo->Color = QColor(245, 245, 245);
    memo->HAlign = haRight;
    memo->Font.Style = fsBold | fsItalic;
    memo->DisplayFormat = { fkNumeric, QStringLiteral("%2.2n"), QStringLiteral(","), QStringLiteral(".") };
    auto* master = page->addBand<TfrxMasterData>();
    master->setName(QStringLiteral("master_VendasMes"));
    // Only the data-set name is stored. No data set is registered, and saving and loading do not
    // need one.
    master->DataSetName = QStringLiteral("frxDBVendas");
    master->PrintIfDetailEmpty = true;
    master->Top = 10;
    auto* footer = page->addBand<TfrxGroupFooter>();
    footer->Top = 20;
    footer->Frame = { ftTop, fsDouble, 1, QColor(0, 0, 0) };
    // The SUM names master_VendasMes, the name given to the master band above.
    footer->addObject<TfrxSysMemoView>()->Text
        = QStringLiteral("[SUM(<frxDBVendas.\"valor\">, master_VendasMes)]");
    // Adds the remaining band classes, each with a height, so every band class appears in the
    // saved file and in the golden file.
    for (TfrxBand* band : { static_cast<TfrxBand*>(page->addBand<TfrxHeader>()),
             static_cast<TfrxBand*>(page->addBand<TfrxDetailData>()),
             static_cast<TfrxBand*>(page->addBand<TfrxSubdetailData>()),
             static_cast<TfrxBand*>(page->addBand<TfrxPageHeader>()),
             static_cast<TfrxBand*>(page->addBand<TfrxPageFooter>()),
             static_cast<TfrxBand*>(page->addBand<TfrxReportTitle>()),
             static_cast<TfrxBand*>(page->addBand<TfrxReportSummary>()) })
        band->Height = 18.8976;
}

} // namespace

class tst_ReportModel : public QObject
{
    Q_OBJECT

private slots:
    void defaults()
    {
        TfrxReport report;
        auto* page = report.addPage();
        QCOMPARE(page->name(), QStringLiteral("Page1"));
        // 794 by 1123 report units.
        QCOMPARE(page->paperSize().toSize(), QSize(794, 1123)); // A4 portrait in report units
        QCOMPARE(page->LeftMargin, 10.0);
        auto* band = page->addBand<TfrxMasterData>();
        band->Font.Name = QStringLiteral("Arial Narrow");
        auto* memo = band->addObject<TfrxMemoView>();
        QCOMPARE(memo->Font.Name, QStringLiteral("Arial Narrow")); // ParentFont copies the band's font
        QCOMPARE(memo->StretchMode, smDontStretch);
        QVERIFY(memo->WordWrap);
        // An invalid colour means the memo has no fill.
        QVERIFY(!memo->Color.isValid());
        QCOMPARE(memo->DisplayFormat.Kind, fkText);
    }

    void namesAreUniqueIgnoringCase()
    {
        TfrxReport report;
        auto* page = report.addPage();
        auto* a = page->addBand<TfrxMasterData>();
        auto* b = page->addBand<TfrxMasterData>();
        // Default names are the class name plus a counter.
        QCOMPARE(a->name(), QStringLiteral("MasterData1"));
        QCOMPARE(b->name(), QStringLiteral("MasterData2"));
        a->setName(QStringLiteral("master_Vendas"));
        // Names clash ignoring case, so "MASTER_vendas" is refused while "master_Vendas" exists.
        QVERIFY_THROWS_EXCEPTION(Error, b->setName(QStringLiteral("MASTER_vendas")));
        QVERIFY_THROWS_EXCEPTION(Error, b->setName(QStringLiteral("Vendas Mes"))); // not an identifier
        // Lookup also ignores case.
        QCOMPARE(report.FindObject(QStringLiteral("MASTER_VENDAS")), a);
        auto* memo = a->addObject<TfrxMemoView>();
        QCOMPARE(report.FindObject(memo->name()), memo);
        page->removeChild(a);
        // Removing a band takes it out of name lookup, which frees its name for b below.
        QCOMPARE(report.FindObject(QStringLiteral("master_Vendas")), nullptr);
        b->setName(QStringLiteral("master_Vendas")); // free again
        // Names are unique across the whole report, pages included, so a memo cannot take the
        // page's name.
        QVERIFY_THROWS_EXCEPTION(Error, b->addObject<TfrxMemoView>()->setName(QStringLiteral("Page1")));
    }

    void dataSetLists()
    {
        TfrxReport report;
        auto first = std::make_unique<TfrxDBDataset>(QStringLiteral("frxDBA"), QStringLiteral("frxDBA"));
        report.DataSets().Add(first.get());
        report.EnabledDataSets().Add(first.get());
        TfrxDBDataset clash(QStringLiteral("x"), QStringLiteral("FRXDBA"));
        // The second data set's name differs only in case, and Add refuses it.
        QVERIFY_THROWS_EXCEPTION(Error, report.DataSets().Add(&clash));
        first.reset(); // releasing a data set takes it out of the report
        QCOMPARE(report.DataSets().Count(), 0);
        // Release also takes the data set out of EnabledDataSets, not only DataSets.
        QCOMPARE(report.EnabledDataSets().find(QStringLiteral("frxDBA")), nullptr);
    }

    // Save, load, save: the same bytes; the file's form is pinned by a golden file.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("locale");
        // Both locale rows compare with the same golden file, so the saved form, decimals
        // included, must not depend on the process locale.
        QTest::newRow("C") << "C";
        QTest::newRow("pt_BR") << "pt_BR";
    }

    void roundTrip()
    {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        TfrxReport report;
        buildSample(report);
        const QByteArray first = saved(report);
        TfrxReport loaded;
        load(loaded, first);
        // Loading and saving again must reproduce the first bytes exactly.
        QCOMPARE(saved(loaded), first);
        auto* memo = dynamic_cast<TfrxMemoView*>(loaded.FindObject(QStringLiteral("Memo1")));
        QVERIFY(memo);
        QCOMPARE(memo->Text, QStringLiteral("<b>Filtro dos Dados</b>\r\nvalor > 5 & \"x\""));
        QCOMPARE(memo->Width, 718.1107);
        // Variable lookup ignores case, and the value keeps its quoted form.
        QCOMPARE(loaded.Variables().value(QStringLiteral("EMPRESA")), QStringLiteral("'O''Brien'"));
        QELVO_VERIFY_GOLDEN(QStringLiteral("report/golden/sample.fr3"), QString::fromUtf8(first));
        // Restores the C locale so that later tests run under it.
        QLocale::setDefault(QLocale::c());
    }

    void commaDecimalsAreRead()
    {
        TfrxReport report;
        // Decimals written with a comma, as in "12,5" and "18,8976", are read as 12.5 and 18.8976.
        load(report,
            "<TfrxReport Version=\"1\"><TfrxReportPage Name=\"Page1\" LeftMargin=\"12,5\">"
            "<TfrxMasterData Name=\"M\" Height=\"18,8976\"/></TfrxReportPage></TfrxReport>");
        QCOMPARE(static_cast<TfrxReportPage*>(report.FindObject(QStringLiteral("Page1")))->LeftMargin, 12.5);
        QCOMPARE(static_cast<TfrxBand*>(report.FindObject(QStringLiteral("M")))->Height, 18.8976);
    }

    void malformedFilesNameTheLine_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("expected");
        const QByteArray head = "<TfrxReport Version=\"1\">\n<TfrxReportPage Name=\"Page1\">\n";
        const QByteArray tail = "\n</TfrxReportPage>\n</TfrxReport>";
        QTest::newRow("not xml") << (head + "<TfrxMasterData" + tail) << "linha 4";
        QTest::newRow("unknown object") << (head + "<TfrxPicture Name=\"P\"/>" + tail) << "linha 3";
        QTest::newRow("bad number") << (head + "<TfrxMasterData Top=\"1x\"/>" + tail) << "linha 3";
        QTest::newRow("unknown attribute") << (head + "<TfrxMasterData Topp=\"1\"/>" + tail) << "Topp";
        QTest::newRow("bad enum") << (head + "<TfrxHeader Frame.Style=\"fsWavy\"/>" + tail) << "fsWavy";
        QTest::newRow("memo on page") << (head + "<TfrxMemoView/>" + tail) << "linha 3";
        QTest::newRow("duplicate name")
            << (head + "<TfrxHeader Name=\"A\"/>\n<TfrxHeader Name=\"a\"/>" + tail) << "linha 4";
        QTest::newRow("wrong root") << QByteArray("<Report/>") << "TfrxReport";
        // The messages are Portuguese, as in the other tests.
        QTest::newRow("newer version") << QByteArray("<TfrxReport Version=\"9\"/>") << "versão";
    }

    void malformedFilesNameTheLine()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, expected);
        TfrxReport report;
        try {
            load(report, xml);
            QFAIL("no error");
        } catch (const FileError& e) {
            QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
        }
        // After a failed load the report has no pages.
        QCOMPARE(report.pages().size(), size_t(0)); // nothing half-loaded
    }

    void filesOnDisk()
    {
        QTemporaryDir dir;
        TfrxReport report;
        QVERIFY(!report.LoadFromFile(dir.filePath(QStringLiteral("nada.fr3")))); // missing: no error
        QVERIFY(report.pages().empty());

        buildSample(report);
        report.SaveToFile(dir.filePath(QStringLiteral("Modelo1.fr3")));
        TfrxReport other;
        QVERIFY(other.LoadFromFile(dir.filePath(QStringLiteral("modelo1.fr3")))); // any case
        QVERIFY(other.FindObject(QStringLiteral("master_VendasMes")));
        // A path whose folder does not exist throws FileError rather than returning false.
        QVERIFY_THROWS_EXCEPTION(FileError, report.SaveToFile(QStringLiteral("/nonexistent-dir/x.fr3")));
    }

    void templateFallsBackToBuiltIn()
    {
        QTemporaryDir dir;
        TfrxReport report;
        // A missing file returns false and leaves the built-in template loaded, with Page1 on
        // 210-wide paper, a top margin of 10 and a PageHeader1.
        QVERIFY(!report.LoadTemplate(dir.filePath(QStringLiteral("Modelo1.fr3"))));
        auto* page = dynamic_cast<TfrxReportPage*>(report.FindObject(QStringLiteral("Page1")));
        QVERIFY(page);
        QCOMPARE(page->PaperWidth, 210.0);
        QCOMPARE(page->TopMargin, 10.0);
        QVERIFY(report.FindObject(QStringLiteral("PageHeader1")));

        TfrxReport noPage1; // a file without Page1 is not usable as a template
        noPage1.addPage()->setName(QStringLiteral("Outra"));
        noPage1.SaveToFile(dir.filePath(QStringLiteral("sem.fr3")));
        // The file is refused and the built-in template stays, which is why MemoPagina is still
        // found.
        QVERIFY(!report.LoadTemplate(dir.filePath(QStringLiteral("sem.fr3"))));
        QVERIFY(report.FindObject(QStringLiteral("MemoPagina")));

        TfrxReport own;
        buildSample(own);
        own.SaveToFile(dir.filePath(QStringLiteral("meu.fr3")));
        // A file that has Page1 is accepted and replaces the built-in layout.
        QVERIFY(report.LoadTemplate(dir.filePath(QStringLiteral("meu.fr3"))));
        QVERIFY(report.FindObject(QStringLiteral("master_VendasMes")));
    }

    // The built-in template's own captions follow the interface language; the
    // layout is the same in both.
    void builtInTemplateSpeaksTheLanguage_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("issued");
        QTest::addColumn<QString>("page");
        QTest::newRow("pt_BR") << false << "Emissão: [Date]"
                               << "Página [Page#] de [TotalPages#]";
        QTest::newRow("en") << true << "Issued: [Date]"
                            << "Page [Page#] of [TotalPages#]";
    }
    void builtInTemplateSpeaksTheLanguage()
    {
        QFETCH(bool, english);
        QFETCH(QString, issued);
        QFETCH(QString, page);
        // The language must be installed before LoadBuiltInTemplate, because the captions are set
        // when it runs.
        installLanguage(english ? InterfaceLanguage::English : InterfaceLanguage::Portuguese);
        TfrxReport report;
        report.LoadBuiltInTemplate();
        // Portuguese is restored before the checks, so that a failing check does not leave English
        // in effect for later tests.
        installLanguage(InterfaceLanguage::Portuguese);
        const auto memo = [&](const char* name) {
            return dynamic_cast<TfrxMemoView*>(report.FindObject(QString::fromLatin1(name)));
        };
        QVERIFY(memo("MemoData") && memo("MemoPagina"));
        QCOMPARE(memo("MemoData")->Text, issued);
        QCOMPARE(memo("MemoPagina")->Text, page);
        // The width is the same in both languages, showing that only the captions change.
        QCOMPARE(memo("MemoPagina")->Width, 718.1107);
    }
};

QTEST_MAIN(tst_ReportModel)
#include "tst_report_model.moc"
