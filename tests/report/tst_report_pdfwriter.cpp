// The direct PDF writer against the Qt writer on the same prepared pages:
// rasters and text must agree, the file must be valid, its fonts embedded
// subsets, and a failed write must leave the old file.

#include "PdfComparison.h"
#include "SalesData.h"
#include "SalesLayout.h"
#include "layout/BandPlacer.h"

#include "core/Errors.h"
#include "report/HtmlText.h"
#include "report/PageSink.h"
#include "report/PreparedPages.h"
#include "report/TextMeasurer.h"
#include "report/TfrxPDFExport.h"
#include "report/TfrxReport.h"
#include "report/pdf/PdfDocument.h"
#include "support/TmpfsMount.h"

#include <QBuffer>

#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qelvo;
using namespace Qelvo::Test;

namespace {

/** Adds texts to hand-made pages the way preparation places them. */
class PageBuilder
{
public:
    // m_measurer is built from m_pages, so m_pages must stay declared before m_measurer: members
    // are constructed in declaration order, and reordering them would hand the measurer a page set
    // that does not exist yet.
    PageBuilder()
        : m_measurer(m_pages)
    {
    }

    PreparedPages& pages() { return m_pages; }
    // Adds a page and points m_objects at its object list, so every later text() and shape() lands
    // on the newest page; calling either before the first page() dereferences a null pointer.
    void page(QSizeF size = QSizeF(793.7, 1122.5)) { m_objects = &m_pages.addPage(size).objects; }

    // Registers the font and then the style in the page set and returns the style index that
    // objects refer to.
    int style(const TfrxFont& font, TfrxHAlign align = haLeft, bool wordWrap = true)
    {
        PreparedStyle s;
        s.font = m_pages.fontIndex(font);
        s.hAlign = align;
        s.wordWrap = wordWrap;
        return m_pages.styleIndex(s);
    }
    // A style for a shape: the default font is registered only because every style carries a font
    // index, while the fill and frame are what the box draws.
    int box(const QColor& fill, const TfrxFrame& frame)
    {
        PreparedStyle s;
        s.font = m_pages.fontIndex(TfrxFont());
        s.fill = fill;
        s.frame = frame;
        return m_pages.styleIndex(s);
    }

    /** A text object; \a markup may hold the tags texts with AllowHTMLTags take. */
    void text(const QRectF& rect, int style, const QString& markup)
    {
        // The markup is split into plain text and formatting runs, then the measurer places that
        // text in the rectangle with the style's font, giving the single-line flag and text
        // position as preparation would.
        const RichText rich = parseHtmlTags(markup);
        PreparedObject o;
        o.rect = rect;
        o.style = style;
        o.text = rich.plain;
        o.runs = rich.runs;
        const TextMeasurer::Placement place
            = m_measurer.place(rich.plain, rich.runs, m_pages.style(style), rect.size());
        o.singleLine = place.singleLine;
        o.textPos = place.textPos;
        m_objects->push_back(o);
    }
    // An object with no text, so only its style's fill and frame are drawn.
    void shape(const QRectF& rect, int style)
    {
        PreparedObject o;
        o.rect = rect;
        o.style = style;
        m_objects->push_back(o);
    }

private:
    PreparedPages m_pages;
    TextMeasurer m_measurer;
    // Null until the first page() call.
    PreparedObjects* m_objects = nullptr;
};

// Family names are read as Latin-1, so only plain ASCII names pass through unchanged.
TfrxFont font(const char* family, double size, int style = 0, QColor color = Qt::black)
{
    return TfrxFont { QString::fromLatin1(family), size, style, color };
}

// One page of rows that exercise accented and typographic characters, ligatures, each horizontal
// alignment, underline and strike-out, glyphs needing a fallback font, inline tags, wrapping,
// justification, clipping and explicit line breaks.
void texts(PageBuilder& b)
{
    b.page();
    const int plain = b.style(font("Arial", 10));
    const int narrow = b.style(font("Arial Narrow", 9));
    const int bold = b.style(font("Arial", 12, fsBold));
    const int right = b.style(font("Arial Narrow", 9), haRight);
    const int center = b.style(font("Arial", 11, fsItalic, QColor(0, 0, 160)), haCenter);
    const int decorated = b.style(font("Arial", 10, fsUnderline | fsStrikeOut, QColor(160, 0, 0)));
    const int block = b.style(font("Arial", 10), haBlock);
    const int noWrap = b.style(font("Arial", 10), haLeft, false);
    double y = 20;
    // Each row starts where the previous one ended plus 4: the first sits at y 20, the second at
    // 43 with the default 19 height.
    const auto row = [&](int style, const QString& text, double width = 700, double height = 19) {
        b.text(QRectF(38, y, width, height), style, text);
        y += height + 4;
    };
    row(plain, QStringLiteral("Relatório de Vendas — ação, coração, pão, Ñandú, Ærø"));
    row(narrow, QStringLiteral("Preço: € 1.234,56 · 50% · “aspas” ‘simples’ «guillemets» ©®™"));
    row(bold, QStringLiteral("AVATAR Wave fi fl ffi — kerning e ligaduras"));
    row(right, QStringLiteral("R$ 9.876.543,21"));
    row(center, QStringLiteral("Centralizado em itálico azul"));
    row(decorated, QStringLiteral("Sublinhado e riscado em vermelho"));
    row(plain, QStringLiteral("汉字 漢字 かな カナ 한글 (fonte de reserva)"));
    row(plain,
        QStringLiteral("<b>negrito</b> <i>itálico</i> <u>sublinhado</u> <s>riscado</s> "
                       "<font color=\"#008000\">verde</font> <b><i><u>tudo</u></i></b> fim"));
    // A narrow 250 wide box taller than one line, so the text has to wrap onto several lines.
    row(plain,
        QStringLiteral("Um texto longo que não cabe numa linha só e por isso quebra em várias linhas dentro "
                       "do seu retângulo, como as observações de um cliente."),
        250, 80);
    row(block,
        QStringLiteral("Texto justificado que ocupa mais de uma linha para que os espaços entre as palavras "
                       "se estiquem até a margem direita."),
        250, 60);
    // With word wrap off the text runs past the 200 wide object and must be clipped at its edge.
    row(noWrap,
        QStringLiteral("Texto cortado: não quebra e passa da borda do objeto, que o recorta aqui mesmo "
                       "sem mostrar o resto"),
        200, 19);
    // Three explicit lines in a box only 34 high, so the height cuts off the last one.
    row(plain, QStringLiteral("Linha um\nLinha dois\nLinha três cortada pela altura"), 300, 34);
    // Colour and bold runs that span a line break test runs carried across lines.
    row(plain, QStringLiteral("<font color=\"#c00000\">Vermelho</font> e <b>negrito\nna linha seguinte</b>"),
        300, 40);
}

// A grid of six frame styles by three widths, then a filled band with a bottom rule under a title,
// and two overlapping fills with text on top.
void framesAndFills(PageBuilder& b)
{
    b.page();
    const TfrxFrameStyle styles[] = { fsSolid, fsDash, fsDot, fsDashDot, fsDashDotDot, fsDouble };
    double y = 30;
    for (TfrxFrameStyle style : styles) {
        for (double width : { 0.5, 1.0, 2.0 }) {
            TfrxFrame frame;
            frame.Typ = ftLeft | ftRight | ftTop | ftBottom;
            frame.Style = style;
            frame.Width = width;
            frame.Color = style == fsDot ? QColor(0, 0, 200) : QColor(0, 0, 0);
            // The column comes from the width: 0.5 gives x 40, 1.0 gives 280 and 2.0 gives 520, so
            // the 200 wide boxes sit 40 apart.
            b.shape(QRectF(40
                            + 240
                                * (width == 0.5        ? 0
                                        : width == 1.0 ? 1
                                                       : 2),
                        y, 200, 30),
                b.box(QColor(), frame));
        }
        // Rows are 50 apart, so after six rows y is 330 when the filled band is placed.
        y += 50;
    }
    TfrxFrame bottom;
    bottom.Typ = ftBottom;
    bottom.Width = 1;
    const int title = b.style(font("Arial", 10, fsBold));
    // A 22.7 high band with a 1 wide bottom rule, and its title cell inset by 1.5, the same
    // arrangement fillsNeverCoverLinesOrText checks for drawing order.
    b.shape(QRectF(38, y, 700, 22.7), b.box(QColor(245, 245, 245), bottom));
    b.text(QRectF(40, y + 1.5, 200, 18.9), title, QStringLiteral("Coluna com fundo"));
    y += 40;
    b.shape(QRectF(38, y, 300, 60), b.box(QColor(200, 220, 255), TfrxFrame()));
    // The second fill overlaps the first and carries a bottom rule, with text printed over both
    // fills.
    b.shape(QRectF(200, y + 20, 300, 60), b.box(QColor(255, 200, 200), bottom));
    b.text(QRectF(220, y + 30, 200, 19), title, QStringLiteral("Texto sobre o fundo"));
}

void emptyPages(PageBuilder& b)
{
    // Pages with no objects, and a size change between pages, must still produce a page each.
    b.page(); // nothing on it
    b.page(QSizeF(400, 300)); // another size
    b.text(QRectF(10, 10, 200, 19), b.style(font("Arial", 10)), QStringLiteral("Página pequena"));
    b.page();
}

/** The generated layout on sales data, as the run prints it. */
void generated(TfrxReport& report, SalesData& data, bool totalsChart = false)
{
    // The built-in template is loaded before the variables are set and the data sets registered,
    // and the placer then adds the master band with its nested detail to the template's Page1.
    report.LoadBuiltInTemplate();
    report.Variables()[QStringLiteral("empresa")]
        = TfrxVariables::quoted(QStringLiteral("Distribuidora Modelo"));
    report.Variables()[QStringLiteral("titulo_rel")]
        = TfrxVariables::quoted(QStringLiteral("Vendas por Cliente"));
    // The data set is renamed before registerIn, so it is registered under the name the generated
    // layout gives a master's data set.
    data.dbVendas.Name = data.dbVendas.UserName = QStringLiteral("frxDBVendasMes");
    data.registerIn(report);
    BandPlacer placer(static_cast<TfrxReportPage*>(report.FindObject(QStringLiteral("Page1"))));
    LayoutSource master = salesMaster(QStringLiteral("Vendas Mês"), QStringLiteral("Cliente contém \"a\""));
    // With totalsChart set, the master also places a totals chart; streamedLikeHeld uses this to
    // put a chart only on the last page.
    master.totalsChart = totalsChart;
    const LayoutSource items { QStringLiteral("2-detail"), QStringLiteral("Itens"), {},
        { layoutField("produto", "Produto", "TEXTO", 6, "N", "N"),
            layoutField("qtd", "Qtd", "NUMERO", 2, "N", "N"),
            layoutField("valor", "Valor", "VALOR", 3, "N", "S") } };
    // The detail is placed from inside the master's placement callback, so its band is nested
    // under the master and its data set follows the master row.
    placer.placeDataSource(master, &data.dbVendas, [&] { placer.placeDataSource(items, &data.dbItens); });
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // An unreadable file yields empty bytes, so a comparison against it fails rather than throws.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/** Writes each page on the preparing thread as it is completed, for comparison. */
class InlineWriter final : public PageSink
{
public:
    explicit InlineWriter(const QString& title)
        : m_title(title)
    {
        // The whole file is kept in this in-memory buffer so its bytes can be compared after the
        // run.
        m_file.open(QIODevice::WriteOnly);
    }
    void begin(const PreparedPages& pages) override
    {
        // The writer is only created here, so pageDone and finish must come after begin; the
        // creator is taken from a default export so the metadata matches what TfrxPDFExport
        // writes.
        m_writer = std::make_unique<Pdf::DocumentWriter>(pages, m_file);
        m_writer->setTitle(m_title);
        m_writer->setCreator(TfrxPDFExport().Creator);
    }
    // Each page is written as soon as preparation reports it complete, on the preparing thread.
    void pageDone(int index) override { m_writer->writePage(index); }
    void finish() override { m_writer->finish(); }
    QByteArray bytes() const { return m_file.data(); }

private:
    QString m_title;
    QBuffer m_file;
    std::unique_ptr<Pdf::DocumentWriter> m_writer;
};

/** The file without its one part that differs from run to run. */
QByteArray withoutCreationDate(QByteArray pdf)
{
    // Removes the creation date entry, fourteen digits between "(D:" and "Z)"; the Latin-1 round
    // trip maps every byte to one character and back, so the binary streams survive unchanged.
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:\\d{14}Z\\)"));
    return QString::fromLatin1(pdf).remove(date).toLatin1();
}

} // namespace

// Compares the direct writer with the Qt writer, and checks streaming, cancelling, full disks,
// fonts, engine choice and size limits through pdftotext, pdfinfo, pdffonts and qpdf.
class tst_ReportPdfWriter : public QObject
{
    Q_OBJECT

private slots:
    // The C locale keeps number formatting the same on any machine, so both writers and the
    // expected strings agree.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void rendersLikeTheQtWriter_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : { "template pt_BR", "template en", "generated layout", "texts",
                 "frames and fills", "empty pages" })
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void rendersLikeTheQtWriter()
    {
        QFETCH(QString, name);
        TfrxReport report;
        SalesData data(8, 4, 3);
        PageBuilder built;
        // Defaults to the hand-built pages; the template and generated rows repoint it at the
        // report's prepared pages.
        const PreparedPages* pages = &built.pages();
        if (name.startsWith(u"template")) {
            report.LoadTemplate(name.endsWith(u"en") ? QStringLiteral(":/report/Modelo1_en.fr3")
                                                     : QStringLiteral(":/report/Modelo1.fr3"));
            QVERIFY(report.PrepareReport());
            pages = &report.preparedPages();
        } else if (name == u"generated layout") {
            generated(report, data);
            QVERIFY(report.PrepareReport());
            pages = &report.preparedPages();
        } else if (name == u"texts") {
            texts(built);
        } else if (name == u"frames and fills") {
            framesAndFills(built);
        } else {
            emptyPages(built);
        }
        QTemporaryDir dir;
        // An empty string means the two writers agreed; on a difference both files can be kept for
        // inspection when QELVO_KEEP_PDF names a directory.
        const QString difference = compareWriters(*pages, dir.path());
        if (!difference.isEmpty() && qEnvironmentVariableIsSet("QELVO_KEEP_PDF")) // for looking by eye
            for (const char* file : { "direct.pdf", "qt.pdf" })
                QFile::copy(dir.filePath(QLatin1String(file)),
                    qEnvironmentVariable("QELVO_KEEP_PDF") + u'/' + name + u'-' + QLatin1String(file));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void streamedLikeHeld_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name :
            { "template pt_BR", "template en", "generated layout", "chart on the last page" })
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // Written page by page while preparing (page counts finished at the end),
    // the file is the one the Qt writer makes from the held pages, and the run
    // keeps none of the pages' objects. The pages are written on a thread of
    // their own from copies, fonts and styles sent as they appear (the chart's
    // only on the last page): the file is the held pages' file to the byte.
    void streamedLikeHeld()
    {
        QFETCH(QString, name);
        // Thirty sales rows, so the run spans several pages.
        SalesData data(30, 6, 4);
        TfrxReport report;
        if (name.startsWith(u"template"))
            report.LoadTemplate(name.endsWith(u"en") ? QStringLiteral(":/report/Modelo1_en.fr3")
                                                     : QStringLiteral(":/report/Modelo1.fr3"));
        else
            generated(report, data, name.startsWith(u"chart"));
        QTemporaryDir dir;
        const QString held = dir.filePath(QStringLiteral("held.pdf"));
        QVERIFY(report.PrepareReport());
        // The reference file is written by the Qt engine from fully held pages, and the page count
        // is taken before the runs that stream.
        writePdf(report.preparedPages(), held, TfrxPDFExport::Engine::Qt);
        const int pageCount = report.preparedPages().count();
        InlineWriter inlineWriter(report.Title);
        // A second preparation streams every page through InlineWriter as it is completed.
        QVERIFY(report.PrepareReport(&inlineWriter));
        TfrxPDFExport pdf;
        pdf.FileName = dir.filePath(QStringLiteral("streamed.pdf"));
        // exportReport prepares once more and writes while preparing; afterwards the page count is
        // unchanged but every page's object list is empty.
        QVERIFY(pdf.exportReport(report));
        QCOMPARE(report.preparedPages().count(), pageCount);
        for (int i = 0; i < pageCount; ++i)
            QVERIFY(report.preparedPages().page(i).objects.empty());
        const QString difference = comparePdfFiles(pdf.FileName, held, pageCount);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // Apart from the creation date, the export's file must match the inline writer's bytes
        // exactly.
        QCOMPARE(withoutCreationDate(readAll(pdf.FileName)), withoutCreationDate(inlineWriter.bytes()));
        if (name == u"generated layout")
            QVERIFY(runTool(QStringLiteral("pdftotext"), { pdf.FileName, QStringLiteral("-") })
                        .contains(QStringLiteral("Página %1 de %1").arg(pageCount)));
    }

    // The layout amended while pages were already written: the run starts
    // over, and so does the file, which holds the second run's pages only.
    void amendedLayoutStartsTheFileOver()
    {
        // Two thousand rows yield well over 400 pages.
        SalesData data(2000, 10, 10);
        TfrxReport report;
        generated(report, data);
        int asked = 0;
        // The review answers true exactly once, on its 400th call, after pages have already
        // reached the file; every other call answers false.
        report.setPreparationReview(
            [&asked] { return ++asked == 400; }); // past the writer's buffer: pages are in the file
        QTemporaryDir dir;
        TfrxPDFExport pdf;
        pdf.FileName = dir.filePath(QStringLiteral("amended.pdf"));
        QVERIFY(pdf.exportReport(report));
        report.setPreparationReview({});
        QVERIFY(asked > 400);
        const int pageCount = report.preparedPages().count();
        QVERIFY(pageCount > 400);
        const QString text = runTool(QStringLiteral("pdftotext"), { pdf.FileName, QStringLiteral("-") });
        // Exactly one first page means the file holds only the second run's pages.
        QCOMPARE(text.count(QStringLiteral("Página 1 de")), 1);
        QVERIFY(runTool(QStringLiteral("pdfinfo"), { pdf.FileName })
                    .contains(QRegularExpression(QStringLiteral("Pages: +%1\n").arg(pageCount))));
        QString warnings;
        // The third argument collects qpdf's warnings, which must stay empty.
        QVERIFY(runTool(QStringLiteral("qpdf"), { QStringLiteral("--check"), pdf.FileName }, &warnings)
                    .contains(QStringLiteral("No syntax or stream encoding errors")));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
        QFile file(pdf.FileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // One PDF header means the restart replaced the file rather than appending to it.
        QCOMPARE(file.readAll().count("%PDF-"), 1);
    }

    // Cancelled halfway while its pages are being written: the file is as it was, nothing is left beside it.
    void cancelledStreamKeepsTheOldFile()
    {
        SalesData data(60, 10, 10);
        TfrxReport report;
        generated(report, data);
        // Returning false from page 4 on cancels the run, so exportReport returns false.
        report.setProgressHandler([](const ReportProgress& step) { return step.page < 4; });
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("relatorio.pdf"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old report");
        old.close();
        TfrxPDFExport pdf;
        pdf.FileName = path;
        QVERIFY(!pdf.exportReport(report));
        report.setProgressHandler({});
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("old report"));
        // No temporary file may remain beside the kept one.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("relatorio.pdf") });
    }

    // pdffonts: every font embedded as a subset (the name's "ABCDEF+" prefix), Identity-H, with ToUnicode.
    void fontsAreEmbeddedSubsets()
    {
        PageBuilder b;
        texts(b);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("fonts.pdf"));
        writePdf(b.pages(), file, TfrxPDFExport::Engine::Direct);
        const QStringList lines
            = runTool(QStringLiteral("pdffonts"), { file }).split(u'\n', Qt::SkipEmptyParts);
        // Two header lines from pdffonts plus at least four fonts.
        QCOMPARE_GE(lines.size(), 2 + 4); // regular, bold, italic, narrow ... and the fallback
        for (const QString& line : lines.mid(2)) {
            const QStringList columns = line.simplified().split(u' ');
            QVERIFY2(columns.size() >= 7, qPrintable(line));
            // A subset name has a six-letter tag followed by '+', so '+' sits at index 6.
            QVERIFY2(columns[0].indexOf(u'+') == 6, qPrintable(line));
            // name type(2 words) encoding emb sub uni object ID
            QVERIFY2(line.contains(QStringLiteral("Identity-H")), qPrintable(line));
            // The emb, sub and uni columns follow the encoding column, and all three must read
            // yes.
            const qsizetype emb = columns.indexOf(QStringLiteral("Identity-H")) + 1;
            QCOMPARE(columns.mid(emb, 3),
                (QStringList { QStringLiteral("yes"), QStringLiteral("yes"), QStringLiteral("yes") }));
        }
        QVERIFY(lines.join(u'\n').contains(QStringLiteral("LiberationSansNarrow")));
    }

    void engineChoice_data()
    {
        QTest::addColumn<bool>("viaDefault");
        QTest::addColumn<int>("engine");
        QTest::addColumn<QByteArray>("producer");
        QTest::newRow("property direct")
            << false << int(TfrxPDFExport::Engine::Direct) << QByteArray("Qelvo");
        QTest::newRow("property qt") << false << int(TfrxPDFExport::Engine::Qt) << QByteArray("Qt ");
        QTest::newRow("default qt") << true << int(TfrxPDFExport::Engine::Qt) << QByteArray("Qt ");
    }

    // The program's option sets the default every export takes; the property chooses per export.
    void engineChoice()
    {
        QFETCH(bool, viaDefault);
        QFETCH(int, engine);
        QFETCH(QByteArray, producer);
        QCOMPARE(TfrxPDFExport().PdfEngine, TfrxPDFExport::Engine::Direct);
        TfrxReport report;
        report.LoadBuiltInTemplate();
        QVERIFY(report.PrepareReport());
        QTemporaryDir dir;
        if (viaDefault)
            TfrxPDFExport::setDefaultEngine(TfrxPDFExport::Engine(engine));
        TfrxPDFExport pdf;
        pdf.FileName = dir.filePath(QStringLiteral("a.pdf"));
        if (!viaDefault)
            pdf.PdfEngine = TfrxPDFExport::Engine(engine);
        // Restoring the default before Export shows that the new object already holds Qt: a later
        // change of the default does not reach an existing export.
        TfrxPDFExport::setDefaultEngine(TfrxPDFExport::Engine::Direct);
        report.Export(pdf);
        const QString info = runTool(QStringLiteral("pdfinfo"), { pdf.FileName });
        QVERIFY2(
            info.contains(QRegularExpression(QStringLiteral("Producer: +") + QString::fromLatin1(producer))),
            qPrintable(info));
    }

    // A page without a size (an empty design) still makes a valid file: it takes the size before it.
    void pageWithoutSize()
    {
        PageBuilder b;
        b.page(QSizeF(400, 300));
        // A zero size takes the previous page's 400 by 300, which pdfinfo reports as 300 by 225
        // points at 0.75 points per unit.
        b.page(QSizeF(0, 0));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("zero.pdf"));
        writePdf(b.pages(), file, TfrxPDFExport::Engine::Direct);
        QVERIFY(runTool(QStringLiteral("qpdf"), { QStringLiteral("--check"), file })
                    .contains(QStringLiteral("No syntax or stream encoding errors")));
        const QString info = runTool(QStringLiteral("pdfinfo"),
            { QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("2"), file });
        QVERIFY2(info.simplified().count(QStringLiteral("size: 300 x 225 pts")) == 2, qPrintable(info));
    }

    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("streamed");
        QTest::newRow("held pages") << false;
        QTest::newRow("written while preparing") << true;
    }

    // A disk that fills up while the file is written: the old file stays, and the error names the file.
    void fullDiskKeepsTheOldFile()
    {
        QFETCH(bool, streamed);
        SalesData data(60, 10, 10);
        TfrxReport report;
        generated(report, data);
        QVERIFY(report.PrepareReport());
        QTemporaryDir dir;
        TfrxPDFExport pdf;
        pdf.FileName = dir.filePath(QStringLiteral("whole.pdf"));
        report.Export(pdf);
        // The full-size export gives the file size that the small disk is derived from.
        const qint64 whole = QFileInfo(pdf.FileName).size();
        // Room for half the file: the disk fills up in the middle of it.
        Test::TmpfsMount disk(dir.filePath(QStringLiteral("disk")),
            QStringLiteral("size=%1k").arg(std::max<qint64>(8, whole / 2 / 4096 * 4)));
        if (!disk.ok())
            QSKIP("mounting a tmpfs needs root");
        const QString path = QDir(disk.path()).filePath(QStringLiteral("relatorio.pdf"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old report");
        old.close();
        pdf.FileName = path;
        try {
            // Both paths must throw FileError; reaching QFAIL means the full disk went unnoticed.
            if (streamed)
                pdf.exportReport(report);
            else
                report.Export(pdf);
            QFAIL("no error on a full disk");
        } catch (const FileError& e) {
            // The error message must name the file that could not be written.
            QVERIFY2(e.message().contains(path), qPrintable(e.message()));
        }
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("old report"));
        // Only the old file may remain on the small disk, with no partial output beside it.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files), QStringList { QStringLiteral("relatorio.pdf") });
    }

    // Ten thousand pages: a valid file of as many pages, every page with its text.
    void tenThousandPages()
    {
        PageBuilder b;
        const int style = b.style(font("Arial", 10));
        // Ten thousand small pages, each with one numbered text.
        for (int i = 1; i <= 10000; ++i) {
            b.page(QSizeF(400, 200));
            b.text(QRectF(10, 10, 300, 19), style, QStringLiteral("Página %1").arg(i));
        }
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("many.pdf"));
        writePdf(b.pages(), file, TfrxPDFExport::Engine::Direct);
        QVERIFY(runTool(QStringLiteral("pdfinfo"), { file })
                    .contains(QRegularExpression(QStringLiteral("Pages: +10000\n"))));
        QString warnings;
        QVERIFY(runTool(QStringLiteral("qpdf"), { QStringLiteral("--check"), file }, &warnings)
                    .contains(QStringLiteral("No syntax or stream encoding errors")));
        // The last two pages' texts, joined by simplified() into one line, prove the final pages
        // hold their own text.
        QCOMPARE(runTool(QStringLiteral("pdftotext"),
                     { QStringLiteral("-f"), QStringLiteral("9999"), QStringLiteral("-l"),
                         QStringLiteral("10000"), file, QStringLiteral("-") })
                     .simplified(),
            QStringLiteral("Página 9999 Página 10000"));
    }
};

QTEST_MAIN(tst_ReportPdfWriter)
#include "tst_report_pdfwriter.moc"
