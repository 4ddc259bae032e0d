// The designer's changes at model level: every command undoes to the very
// same report file and redoes to the same changed one; refused values change
// nothing; a designed file prints what was designed.
#include "DemoLayout.h"

#include "support/GoldenFile.h"

#include "core/Errors.h"
#include "designer/ExpressionCheck.h"
#include "designer/ReportDocument.h"
#include "report/PreparedPages.h"
#include "report/ReportXml.h"
#include "report/TfrxReport.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qelvo;
using namespace Qelvo::Testing;

namespace {

using Change = std::function<void(ReportDocument&)>;

// Looks up the band by name and returns its child at the given index. The result of find is not
// checked, so the band must exist and the index must be in range.
TfrxComponent* child(ReportDocument& doc, const QString& band, int index)
{
    return doc.find(band)->children().at(size_t(index)).get();
}

// Builds the XML of one memo view with fixed geometry. The text goes in as UTF-8 without escaping,
// so callers pass text free of XML special characters.
QByteArray memoXml(const QString& text)
{
    return QByteArrayLiteral("<TfrxMemoView Left=\"10\" Top=\"2\" Width=\"80\" Height=\"18\" Text=\"")
        + text.toUtf8() + QByteArrayLiteral("\"/>");
}

} // namespace

// Each test builds the demo layout from SalesData, wraps the TfrxReport in a ReportDocument, and
// checks the edits through fileDump text and the document's undo stack. Some tests also check
// through the prepared pages.
class tst_ReportUiCommands : public QObject
{
    Q_OBJECT

private slots:
    // Each row is one Change applied to a fresh document. The test expects that change to push
    // exactly one undo command.
    void undoRedoRestoreTheExactFile_data()
    {
        QTest::addColumn<Change>("change");
        // Captures the object's current geometry with geometryOf, which supplies the undo state,
        // then asks setGeometry for the new rectangle under the label "t".
        const auto rect = [](ReportDocument& d, TfrxComponent* o, QRectF r) {
            d.setGeometry(d.geometryOf({ o->name() }), { { o->name(), r } }, QStringLiteral("t"));
        };
        QTest::newRow("move") << Change([=](ReportDocument& d) {
            // Moves the second object of master_Vendas one centimetre right and 3 units down.
            TfrxComponent* memo = child(d, QStringLiteral("master_Vendas"), 1);
            rect(d, memo, ReportDocument::rectOf(*memo).translated(fr1cm, 3));
        });
        QTest::newRow("resize") << Change([=](ReportDocument& d) {
            TfrxComponent* memo = child(d, QStringLiteral("master_Vendas"), 0);
            rect(d, memo, ReportDocument::rectOf(*memo).adjusted(0, 0, 20, 5));
        });
        QTest::newRow("band height") << Change([=](ReportDocument& d) {
            TfrxComponent* band = d.find(QStringLiteral("detail_Itens"));
            // Makes the band half a centimetre taller without moving its top.
            rect(d, band, ReportDocument::rectOf(*band).adjusted(0, 0, 0, 0.5 * fr1cm));
        });
        // Two objects in different bands change in one setGeometry call, so they must still form
        // one undo step.
        QTest::newRow("several objects in several bands") << Change([](ReportDocument& d) {
            TfrxComponent* a = child(d, QStringLiteral("master_Vendas"), 0);
            TfrxComponent* b = child(d, QStringLiteral("detail_Itens"), 1);
            d.setGeometry(d.geometryOf({ a->name(), b->name() }),
                { { a->name(), ReportDocument::rectOf(*a).translated(5, 0) },
                    { b->name(), ReportDocument::rectOf(*b).translated(0, 2) } },
                QStringLiteral("t"));
        });
        QTest::newRow("text") << Change([](ReportDocument& d) {
            d.setProperty(child(d, QStringLiteral("master_Vendas"), 1)->name(), QStringLiteral("Text"),
                QStringLiteral("Venda nº [frxDBVendas.\"id\"]"));
        });
        QTest::newRow("font style flags") << Change([](ReportDocument& d) {
            // Style flags are combined and passed as an int, the same form the refused-value rows
            // use for enum properties.
            d.setProperty(
                QStringLiteral("MemoEmpresa"), QStringLiteral("Font.Style"), int(fsItalic | fsUnderline));
        });
        QTest::newRow("alignment") << Change([](ReportDocument& d) {
            d.setProperty(QStringLiteral("MemoTitulo"), QStringLiteral("HAlign"), int(haCenter));
        });
        QTest::newRow("fill colour") << Change([](ReportDocument& d) {
            d.setProperty(QStringLiteral("MemoData"), QStringLiteral("Color"), QColor(0xff, 0xee, 0xcc));
        });
        QTest::newRow("frame lines") << Change([](ReportDocument& d) {
            d.setProperty(QStringLiteral("PageHeader1"), QStringLiteral("Frame.Typ"), int(ftTop | ftBottom));
        });
        // A rename must be undone back to the old name, so the file keeps the original name.
        QTest::newRow("rename") << Change([](ReportDocument& d) {
            d.setProperty(
                QStringLiteral("MemoTitulo"), QStringLiteral("Name"), QStringLiteral("TituloDoRelatorio"));
        });
        QTest::newRow("data set of a band") << Change([](ReportDocument& d) {
            d.setProperty(
                QStringLiteral("detail_Itens"), QStringLiteral("DataSet"), QStringLiteral("frxDBLotes"));
        });
        QTest::newRow("page margin") << Change([](ReportDocument& d) {
            d.setProperty(QStringLiteral("Page1"), QStringLiteral("LeftMargin"), 25.0);
        });
        // Inserts with position size_t(-1). insertedCopiesTakeFreeNames shows that position 0
        // instead puts the object first in its band.
        QTest::newRow("insert text object") << Change([](ReportDocument& d) {
            d.insertObjects(
                { { QStringLiteral("master_Vendas"), size_t(-1), memoXml(QStringLiteral("novo")), false } },
                QStringLiteral("t"));
        });
        QTest::newRow("insert band") << Change([](ReportDocument& d) {
            d.insertObjects(
                { { QStringLiteral("Page1"), size_t(-1),
                    QByteArrayLiteral("<TfrxReportSummary Top=\"5000\" Height=\"20\"/>"), false } },
                QStringLiteral("t"));
        });
        // Deleting from the middle of the band means undo must reinsert at the same index, or the
        // dump order would differ.
        QTest::newRow("delete object in the middle of its band") << Change([](ReportDocument& d) {
            d.removeObjects({ child(d, QStringLiteral("master_Vendas"), 1)->name() }, QStringLiteral("t"));
        });
        QTest::newRow("delete band with its objects") << Change([](ReportDocument& d) {
            d.removeObjects({ QStringLiteral("detail_Itens") }, QStringLiteral("t"));
        });
        // Names a band together with one of its own children, plus an object from another band.
        // Undo has to restore all of them without duplicating the child.
        QTest::newRow("delete band and one of its objects together") << Change([](ReportDocument& d) {
            d.removeObjects(
                { child(d, QStringLiteral("PageHeader1"), 2)->name(), QStringLiteral("PageHeader1"),
                    child(d, QStringLiteral("master_Vendas"), 0)->name() },
                QStringLiteral("t"));
        });
    }

    void undoRedoRestoreTheExactFile()
    {
        QFETCH(Change, change);
        SalesData data(6, 2);
        TfrxReport report;
        buildDemoLayout(report, data);
        ReportDocument doc(report);
        // fileDump text is compared whole, so undo must restore attribute values and object order
        // exactly.
        const QString before = fileDump(report);
        // The pages are prepared before the change, so they can be compared after undo with what
        // printing produced originally.
        QVERIFY(report.PrepareReport());
        const QString printedBefore = report.preparedPages().dump();

        change(doc);
        const QString after = fileDump(report);
        // Guards against a row that edits nothing; otherwise the undo comparisons would pass
        // trivially.
        QVERIFY2(after != before, "the change did nothing");
        QCOMPARE(doc.undoStack().count(), 1);

        // The undo, redo, undo cycle checks that redo rebuilds the same changed file, not just
        // that undo returns to the start.
        doc.undoStack().undo();
        QCOMPARE(fileDump(report), before);
        doc.undoStack().redo();
        QCOMPARE(fileDump(report), after);
        doc.undoStack().undo();
        QCOMPARE(fileDump(report), before);
        // Undo also brings back what the file does not show: data-set links, the name index.
        QVERIFY(report.PrepareReport());
        QCOMPARE(report.preparedPages().dump(), printedBefore);
    }

    // Each row names an object, a property and a value that setProperty must refuse.
    void refusedValuesChangeNothing_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("zero width") << "MemoEmpresa"
                                    << "Width" << QVariant(0.0);
        QTest::newRow("negative height") << "MemoEmpresa"
                                         << "Height" << QVariant(-3.0);
        // The name clash ignores case: "memotitulo" collides with the existing MemoTitulo.
        QTest::newRow("name in use, other case") << "MemoEmpresa"
                                                 << "Name" << QVariant(QStringLiteral("memotitulo"));
        QTest::newRow("name not an identifier") << "MemoEmpresa"
                                                << "Name" << QVariant(QStringLiteral("1 memo"));
        QTest::newRow("unknown alignment") << "MemoEmpresa"
                                           << "HAlign" << QVariant(42);
        QTest::newRow("not a number") << "MemoEmpresa"
                                      << "Left" << QVariant(QStringLiteral("abc"));
        // Condition is refused as a property for this object.
        QTest::newRow("unknown property") << "MemoEmpresa"
                                          << "Condition" << QVariant(QStringLiteral("x"));
    }

    void refusedValuesChangeNothing()
    {
        QFETCH(QString, object);
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        SalesData data(2, 1);
        TfrxReport report;
        buildDemoLayout(report, data);
        ReportDocument doc(report);
        const QString before = fileDump(report);
        // A refused value must throw Error before any command is pushed, so the undo stack stays
        // empty.
        QVERIFY_THROWS_EXCEPTION(Error, doc.setProperty(object, property, value));
        QCOMPARE(doc.undoStack().count(), 0);
        QCOMPARE(fileDump(report), before);
        // The object is still found under its first name, so not even a refused rename was half
        // applied.
        QVERIFY(report.FindObject(object));
    }

    void fontChosenForAnObjectAndTheFile()
    {
        // The master band's font is Arial Narrow; the object gets the engine's default font back.
        SalesData data(2, 1);
        TfrxReport report;
        buildDemoLayout(report, data);
        ReportDocument doc(report);
        const QString before = fileDump(report);
        // The first object of master_Vendas has the band's Arial Narrow font, as the next check
        // confirms.
        auto* memo = static_cast<TfrxMemoView*>(child(doc, QStringLiteral("master_Vendas"), 0));
        QCOMPARE(memo->Font.Name, QStringLiteral("Arial Narrow"));
        doc.setProperty(memo->name(), QStringLiteral("Font.Name"), QStringLiteral("Arial"));
        doc.setProperty(memo->name(), QStringLiteral("Font.Size"), 10.0);
        // After Arial at size 10 the font equals a default-constructed TfrxFont. Each setProperty
        // call is its own undo command.
        QCOMPARE(memo->Font, TfrxFont());
        QCOMPARE(doc.undoStack().count(), 2);
        // setIndex(0) undoes both commands in one step, and setIndex(2) redoes both.
        doc.undoStack().setIndex(0);
        QCOMPARE(fileDump(report), before);
        doc.undoStack().setIndex(2);

        TfrxReport loaded;
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        report.SaveToStream(buffer);
        // The buffer is rewound after saving so that loading reads from the start.
        buffer.seek(0);
        loaded.LoadFromStream(buffer, QStringLiteral("teste"));
        // The engine's default font inside an "Arial Narrow" band is kept by the file.
        QCOMPARE(static_cast<TfrxMemoView*>(loaded.FindObject(memo->name()))->Font, TfrxFont());
    }

    void zeroSizedGeometryIsRefused()
    {
        SalesData data(2, 1);
        TfrxReport report;
        buildDemoLayout(report, data);
        ReportDocument doc(report);
        // The old geometry is taken first because setGeometry needs it even when the call is
        // refused.
        const auto before = doc.geometryOf({ QStringLiteral("MemoData") });
        QVERIFY_THROWS_EXCEPTION(Error,
            doc.setGeometry(
                before, { { QStringLiteral("MemoData"), QRectF(0, 0, 0, 10) } }, QStringLiteral("t")));
        QCOMPARE(doc.undoStack().count(), 0);
    }

    void commandsAfterARenameStillFindTheObject()
    {
        SalesData data(2, 1);
        TfrxReport report;
        buildDemoLayout(report, data);
        ReportDocument doc(report);
        const QString before = fileDump(report);
        doc.setSelection({ QStringLiteral("MemoData") });
        // The rename also renames the selection, so later commands and the selection follow the
        // new name.
        doc.setProperty(QStringLiteral("MemoData"), QStringLiteral("Name"), QStringLiteral("Emissao"));
        QCOMPARE(doc.selection(), QStringList { QStringLiteral("Emissao") });
        doc.setProperty(QStringLiteral("Emissao"), QStringLiteral("Text"), QStringLiteral("[Date]"));
        doc.removeObjects({ QStringLiteral("Emissao") }, QStringLiteral("t"));
        QVERIFY(!report.FindObject(QStringLiteral("Emissao")));
        // Three undos reverse the removal, the text change and the rename, in that order.
        doc.undoStack().undo();
        doc.undoStack().undo();
        doc.undoStack().undo();
        QCOMPARE(fileDump(report), before);
        QCOMPARE(doc.selection(), QStringList { QStringLiteral("MemoData") });
        // Two redos reapply the rename and the text but not the removal, so Emissao exists with
        // its new text.
        doc.undoStack().redo();
        doc.undoStack().redo();
        QCOMPARE(static_cast<TfrxMemoView*>(report.FindObject(QStringLiteral("Emissao")))->Text,
            QStringLiteral("[Date]"));
    }

    void insertedCopiesTakeFreeNames()
    {
        SalesData data(2, 1);
        TfrxReport report;
        buildDemoLayout(report, data);
        ReportDocument doc(report);
        TfrxComponent* original = report.FindObject(QStringLiteral("MemoEmpresa"));
        // Both inserts reuse the XML of MemoEmpresa, so each copy's name already exists and must
        // be replaced with a free one.
        const QByteArray xml = ReportXml::writeObject(*original);
        const QStringList names
            = doc.insertObjects({ { QStringLiteral("PageHeader1"), size_t(-1), xml, false },
                                    { QStringLiteral("PageHeader1"), 0, xml, false } },
                QStringLiteral("t"));
        // insertObjects returns the new names in the order of the requests and selects them.
        QCOMPARE(names.size(), 2);
        QVERIFY(!names.contains(QStringLiteral("MemoEmpresa")));
        QCOMPARE(doc.selection(), names);
        auto* copy = static_cast<TfrxMemoView*>(report.FindObject(names.at(1)));
        // The second request used position 0, so its copy (names.at(1)) is the band's first child.
        QCOMPARE(report.FindObject(QStringLiteral("PageHeader1"))->children().front().get(), copy);
        QCOMPARE(copy->Text, static_cast<TfrxMemoView*>(original)->Text);
        // Undo and redo bring back the same names, not yet other fresh ones.
        const QString after = fileDump(report);
        doc.undoStack().undo();
        doc.undoStack().redo();
        QCOMPARE(fileDump(report), after);
    }

    void designedFilePrintsWhatWasDesigned()
    {
        // Input: the generated demo layout as a file; output: its pages after the changes below.
        const QString input = goldenPath(QStringLiteral("designer/golden/demo_layout.fr3"));
        // With QELVO_UPDATE_GOLDEN=1, the input file is first rewritten from a freshly built demo
        // layout.
        if (qEnvironmentVariableIntValue("QELVO_UPDATE_GOLDEN") == 1) {
            SalesData data(1, 1);
            TfrxReport generated;
            buildDemoLayout(generated, data);
            generated.SaveToFile(input);
        }
        SalesData data(8, 2, 2);
        TfrxReport report;
        QVERIFY(report.LoadFromFile(input));
        // The loaded file is given its data sets by registerIn before any design command runs.
        data.registerIn(report);
        ReportDocument doc(report);

        TfrxComponent* id = child(doc, QStringLiteral("master_Vendas"), 0);
        TfrxComponent* date = child(doc, QStringLiteral("master_Vendas"), 1);
        doc.setGeometry(doc.geometryOf({ date->name() }),
            { { date->name(), ReportDocument::rectOf(*date).translated(0.5 * fr1cm, 0) } },
            QStringLiteral("t"));
        doc.setProperty(id->name(), QStringLiteral("Text"), QStringLiteral("Nº [frxDBVendas.\"id\"]"));
        doc.setProperty(id->name(), QStringLiteral("Font.Style"), int(fsBold));
        // The removal also keeps the changing date out of the golden pages.
        doc.removeObjects(
            { QStringLiteral("MemoData") }, QStringLiteral("t")); // today's date: no golden text
        // Removes the second object of subdetail_Lotes.
        doc.removeObjects({ child(doc, QStringLiteral("subdetail_Lotes"), 1)->name() }, QStringLiteral("t"));
        doc.insertObjects(
            { { QStringLiteral("PageFooter1"), size_t(-1), memoXml(QStringLiteral("Confidencial")), false } },
            QStringLiteral("t"));
        TfrxComponent* band = doc.find(QStringLiteral("detail_Itens"));
        doc.setGeometry(doc.geometryOf({ band->name() }),
            { { band->name(), ReportDocument::rectOf(*band).adjusted(0, 0, 0, 4) } }, QStringLiteral("t"));

        QTemporaryDir dir;
        const QString saved = dir.filePath(QStringLiteral("editado.fr3"));
        report.SaveToFile(saved);
        TfrxReport reloaded;
        QVERIFY(reloaded.LoadFromFile(saved));
        // A saved and reloaded file must dump the same as the report in memory, so every change
        // survives the file format.
        QCOMPARE(fileDump(reloaded), fileDump(report));
        // The reloaded report gets fresh data sets, since the data was registered only in the
        // in-memory report.
        SalesData data2(8, 2, 2);
        data2.registerIn(reloaded);
        QVERIFY(reloaded.PrepareReport());
        const QString dump = reloaded.preparedPages().dump();
        QVERIFY(dump.contains(QStringLiteral("Confidencial")));
        QELVO_VERIFY_GOLDEN(QStringLiteral("designer/golden/demo_edited.txt"), dump);
    }

    // Rows give the memo text, whether it allows expressions, and a piece of the expected message
    // (empty means no error).
    void expressionsAreCheckedWithoutData_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("allowExpressions");
        QTest::addColumn<QString>("error"); // a piece of the message; empty: no error
        QTest::newRow("field") << "Valor: [frxDBVendas.\"valor_total\"]" << true << "";
        QTest::newRow("aggregate and page")
            << "[SUM(<frxDBItens.\"valor\">, detail_Itens)] [Page#]" << true << "";
        QTest::newRow("variable") << "[titulo_rel]" << true << "";
        QTest::newRow("unknown field") << "[frxDBVendas.\"nada\"]" << true << "nada";
        QTest::newRow("unknown data set") << "[frxDBCompras.\"id\"]" << true << "frxDBCompras";
        // SUM refers to PageHeader1, which is not a data band, so the message names it.
        QTest::newRow("aggregate of no data band")
            << "[SUM(<frxDBVendas.\"id\">, PageHeader1)]" << true << "PageHeader1";
        QTest::newRow("syntax") << "[1 + ]" << true << "1 +";
        // The same broken expression gives no error when the memo does not allow expressions,
        // because its text is then plain.
        QTest::newRow("plain text") << "[1 + ]" << false << "";
    }

    void expressionsAreCheckedWithoutData()
    {
        QFETCH(QString, text);
        QFETCH(bool, allowExpressions);
        QFETCH(QString, error);
        SalesData data(1, 1);
        TfrxReport report;
        buildDemoLayout(report, data);
        auto* memo = static_cast<TfrxMemoView*>(report.FindObject(QStringLiteral("MemoTitulo")));
        memo->Text = text;
        memo->AllowExpressions = allowExpressions;
        // checkExpressions runs on the built report without PrepareReport, checking data sets,
        // fields, bands and syntax from the layout alone.
        const QString message = checkExpressions(*memo, report);
        if (error.isEmpty())
            QVERIFY2(message.isEmpty(), qPrintable(message));
        else
            QVERIFY2(message.contains(error), qPrintable(message));
    }
};

QTEST_MAIN(tst_ReportUiCommands)
#include "tst_designcommands.moc"
