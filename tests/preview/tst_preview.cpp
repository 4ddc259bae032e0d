// The preview window driven as a user drives it, under the offscreen
// platform: preparation with progress and "Cancelar", page count, find,
// outline, navigation, zoom, print, PDF export; and a report run on the
// demo database whose preview is opened by the run itself.
#include "DemoLayout.h"

#include "core/Errors.h"
#include "core/Language.h"
#include "db/DataSet.h"
#include "preview/PreviewDialog.h"
#include "preview/PreviewPageView.h"
#include "preview/PreviewPrompts.h"
#include "preview/PreviewThumbnails.h"
#include "preview/PreviewWidget.h"
#include "report/PreparedPages.h"
#include "report/TfrxPDFExport.h"
#include "report/TfrxReport.h"
#include "support/TestDatabases.h"
#include "support/WizardTesting.h"
#include "wizard/catalogue/DemoDatabase.h"
#include "wizard/run/CatalogueReportRun.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WindowHooks.h"
#include "wizard/state/WizardState.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>

using namespace Qelvo;
using namespace Qelvo::Test;

namespace {

/** Answers the preview's dialogs from a script and records its error boxes. */
class ScriptedPreviewPrompts final : public PreviewPrompts
{
public:
    // Every text passed to error() is appended here, so tests count failures by its size and read
    // their messages.
    QStringList errors;
    // Returned as the file the user picked for PDF export; tests set it before triggering the
    // export action.
    QString pdfName;
    // While empty, the scripted print dialog is not accepted.
    std::function<void(QPrinter&)> printerSetup; // what the user picks in the print dialog
    void error(QWidget*, const QString& text) override { errors << text; }
    QString pdfFileName(QWidget*, const QString&) override { return pdfName; }
    // Returned as the chosen data file; tests clear it to play a cancelled choice.
    QString dataName;
    qsizetype dataFilter = 0; // which of the offered filters the user picks
    // Returns the scripted name with the filter at index dataFilter. QStringList::value gives an
    // empty string for an index out of range instead of failing.
    ChosenFile dataFileName(QWidget*, const QString&, const QStringList& filters) override
    {
        return { dataName, filters.value(dataFilter) };
    }
    // Lets the script configure the printer as the user would. It answers true only when a setup
    // has been scripted.
    bool print(QWidget*, QPrinter& printer) override
    {
        if (printerSetup)
            printerSetup(printer);
        return bool(printerSetup);
    }
    // The page setup dialog always counts as accepted, and the printer is left as it was.
    bool pageSetup(QWidget*, QPrinter&) override { return true; }
};

/** The demo layout over generated sales, prepared in a shown preview. */
struct Fixture
{
    // Declared before report, so the generated data exists when the constructor builds the layout
    // over it.
    SalesData data;
    TfrxReport report;
    // Members initialise in declaration order. The scripted prompts are made first, then installed
    // by setPreviewPrompts, whose returned prompts are kept for the destructor. All of this
    // happens before the dialog exists.
    std::shared_ptr<ScriptedPreviewPrompts> prompts = std::make_shared<ScriptedPreviewPrompts>();
    std::shared_ptr<PreviewPrompts> previous = setPreviewPrompts(prompts);
    std::unique_ptr<PreviewDialog> preview;

    // The defaults are 120 sales, 2 items and 4 customers. The dialog is built, sized and shown
    // but not prepared, so each test calls prepare() itself.
    explicit Fixture(int sales = 120, int items = 2, int customers = 4)
        : data(sales, items, customers)
    {
        buildDemoLayout(report, data);
        preview = std::make_unique<PreviewDialog>(report);
        preview->resize(1100, 780);
        preview->show();
    }
    // The dialog is destroyed first, while the scripted prompts are still installed; only then do
    // the earlier prompts return.
    ~Fixture()
    {
        preview.reset();
        setPreviewPrompts(previous);
    }

    // Matches text only. A missing action ends the whole test binary through qFatal rather than
    // failing one test; toolBarAction below also matches tooltips and returns nullptr instead.
    QAction* action(const QString& text) const
    {
        for (QAction* a : preview->findChild<QToolBar*>()->actions())
            if (a->text() == text)
                return a;
        qFatal("no action %s", qPrintable(text));
    }
    /** The first page whose text holds \a text, as the engine printed it. */
    int firstPageWith(const QString& text) const
    {
        const PreparedPages& pages = report.preparedPages();
        for (int p = 0; p < pages.count(); ++p)
            if (pages.pageText(p).contains(text))
                return p;
        return -1;
    }
};

/** The interface in English for the life of a test; Portuguese again after it, whatever happens. */
struct EnglishInterface
{
    // Kept so that the test can QVERIFY the switch. The destructor switches back even when a
    // failed QVERIFY leaves the test early.
    const bool installed = installLanguage(InterfaceLanguage::English);
    ~EnglishInterface() { installLanguage(InterfaceLanguage::Portuguese); }
};

/** A tool bar action by its text or, for the icon and symbol buttons, its tooltip; nullptr when none. */
QAction* toolBarAction(const PreviewDialog& preview, const QString& name)
{
    // Only the first QToolBar found under the dialog is searched.
    for (QAction* a : preview.findChild<QToolBar*>()->actions())
        if (a->text() == name || a->toolTip() == name)
            return a;
    return nullptr;
}

// Runs pdftotext with -layout and "-" as the output, so the text arrives on standard output.
// pdftotext ends each page with a form feed, which the tests count as pages. If the tool cannot
// run, the result is empty.
QString pdfText(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), file, QStringLiteral("-") });
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// The tests drive the dialog through its widgets, actions and signals as a user would. They read
// the outcome from the preview widget and from the report's prepared pages.
class tst_ReportUiPreview : public QObject
{
    Q_OBJECT

private slots:
    void preparesAndShowsEveryPage()
    {
        Fixture f;
        // prepare() runs the report inside the shown dialog and returns true once it completes.
        QVERIFY(f.preview->prepare());
        const int pages = f.report.preparedPages().count();
        // 120 sales over four customers must fill at least five pages; the actual count is printed
        // when they do not.
        QVERIFY2(pages >= 5, qPrintable(QString::number(pages)));
        QCOMPARE(f.preview->previewWidget()->pageCount(), pages);
        // The page spin box counts from 1, so its maximum equals the page count, while
        // currentPage() starts at 0.
        QCOMPARE(f.preview->findChild<QSpinBox*>()->maximum(), pages);
        QCOMPARE(f.preview->previewWidget()->currentPage(), 0);
        QCOMPARE(f.preview->previewWidget()->zoom(), 1.0); // opens at 100 %
        QCOMPARE(f.preview->findChild<QComboBox*>()->currentText(), QStringLiteral("100%"));
        // Page totals are filled in once preparation ends, also on the pages drawn while it ran.
        QVERIFY(f.report.preparedPages().pageText(0).contains(QStringLiteral("de %1").arg(pages)));
        QVERIFY(!f.preview->findChild<QPushButton*>(QStringLiteral("cancelPreparation"))->isVisible());
    }

    // At 1024 pixels every action is in view (none behind the toolbar's
    // extension button), each with an icon and a tooltip, also in English and
    // with "Exportar dados" and "Designer" shown; "Designer" closes the
    // preview, as the run opens the designer next.
    void toolbarFitsAt1024_data()
    {
        QTest::addColumn<bool>("english");
        QTest::newRow("português") << false;
        QTest::newRow("english") << true;
    }
    void toolbarFitsAt1024()
    {
        QFETCH(bool, english);
        // The language is switched before the Fixture exists, so the dialog is built with English
        // texts. The scope guard restores Portuguese however the test ends.
        if (english)
            QVERIFY(installLanguage(InterfaceLanguage::English));
        const auto restore = qScopeGuard([] { installLanguage(InterfaceLanguage::Portuguese); });
        Fixture f;
        QVERIFY(f.preview->prepare());
        // Offering a data export makes "Exportar dados" visible. The writer returns an empty
        // answer and is never called here.
        f.preview->setDataExport({ { QStringLiteral("Planilha XLSX (*.xlsx)") }, QStringLiteral("dados.xlsx"),
            [](const QString&, const QString&) { return QString(); } });
        // "Designer" stays hidden until setDesignerFollows(true).
        QVERIFY(!toolBarAction(*f.preview, QStringLiteral("Designer"))->isVisible());
        f.preview->setDesignerFollows(true);
        // The dialog is shown again after the resize and waited for, so the tool bar is laid out
        // at 1024 pixels before any geometry is read.
        f.preview->resize(1024, 700);
        f.preview->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.preview.get()));
        auto* bar = f.preview->findChild<QToolBar*>();
        // Qt names a tool bar's overflow button "qt_toolbar_ext_button". The button may not exist
        // at all, which also passes.
        auto* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        QVERIFY(!extension || !extension->isVisible());
        // Every visible, non-separator action needs a visible widget whose right edge lies inside
        // the bar.
        for (QAction* a : bar->actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            QWidget* button = bar->widgetForAction(a);
            QVERIFY2(button && button->isVisible(), qPrintable(a->text()));
            QVERIFY2(button->geometry().right() < bar->width(), qPrintable(a->text()));
            // Actions with empty text are exempt from the icon and tooltip checks.
            if (!a->text().isEmpty()) {
                QVERIFY2(!a->icon().isNull(), qPrintable(a->text()));
                QVERIFY2(!a->toolTip().isEmpty(), qPrintable(a->text()));
            }
        }
        QAction* designer = toolBarAction(*f.preview, QStringLiteral("Designer"));
        QVERIFY(designer && designer->isVisible());
        // Triggering "Designer" must accept the dialog and hide it.
        designer->trigger();
        QCOMPARE(f.preview->result(), int(QDialog::Accepted));
        QVERIFY(!f.preview->isVisible());
    }

    void drawsOnlyThePagesInSight()
    {
        // 600 sales over 6 customers make more than 20 pages.
        Fixture f(600, 2, 6);
        QVERIFY(f.preview->prepare());
        QVERIFY(f.preview->previewWidget()->pageCount() > 20);
        // Lets the first paint happen before the jump to the last page.
        QApplication::processEvents();
        f.preview->previewWidget()->showPage(f.preview->previewWidget()->pageCount() - 1);
        // grab() renders the window at once, so the last page has been drawn before pagesDrawn()
        // is read.
        f.preview->grab();
        // A 780-pixel window shows at most two A4 pages at 100 %: first, last, and a neighbour each.
        QVERIFY2(f.preview->previewWidget()->pageView()->pagesDrawn() <= 6,
            qPrintable(QString::number(f.preview->previewWidget()->pageView()->pagesDrawn())));
    }

    void firstPageShowsWhilePreparingAndCancelStops()
    {
        Fixture f(600, 2, 6);
        // Stays -1 until the poll sees preparation under way with a page ready. The check on it
        // makes the click happen once.
        int pagesSeen = -1;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            if (f.preview->isPreparing() && f.preview->previewWidget()->pageCount() >= 1 && pagesSeen < 0) {
                pagesSeen = f.preview->previewWidget()->pageCount();
                QTest::mouseClick(
                    f.preview->findChild<QPushButton*>(QStringLiteral("cancelPreparation")), Qt::LeftButton);
            }
        });
        // An interval of 0 fires on every pass of the event loop, which keeps running while
        // prepare() works, so the click lands in mid-preparation.
        poll.start(0);
        // A cancelled prepare() returns false, hides the dialog and drops its pages.
        QVERIFY(!f.preview->prepare());
        poll.stop();
        QVERIFY(pagesSeen >= 1);
        QVERIFY(!f.preview->isVisible());
        QCOMPARE(f.preview->previewWidget()->pageCount(), 0);

        // ShowReport turns the cancel into a silent end of the run.
        f.preview.reset();
        // Fires once ShowReport's own modal loop runs. It finds that dialog as the active modal
        // widget and rejects it.
        QTimer::singleShot(0, [] {
            if (auto* preview = qobject_cast<PreviewDialog*>(QApplication::activeModalWidget()))
                preview->reject(); // closing the window while preparing cancels
        });
        // Passes only if ShowReport throws SilentAbort.
        QVERIFY_THROWS_EXCEPTION(SilentAbort, ShowReport(f.report));
    }

    void findsACustomerOnItsPage_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("customer"); // empty: nowhere in the report
        QTest::newRow("first customer") << QStringLiteral("Ana Souza") << QStringLiteral("Ana Souza");
        QTest::newRow("last customer") << QStringLiteral("Diego Alves") << QStringLiteral("Diego Alves");
        // The case of the typed text does not matter to the search.
        QTest::newRow("any case") << QStringLiteral("diego ALVES") << QStringLiteral("Diego Alves");
        QTest::newRow("absent") << QStringLiteral("Zacarias") << QString();
    }
    void findsACustomerOnItsPage()
    {
        QFETCH(QString, typed);
        QFETCH(QString, customer);
        Fixture f;
        QVERIFY(f.preview->prepare());
        auto* box = f.preview->findChild<QLineEdit*>(QStringLiteral("findText"));
        // "Localizar" shows the find box.
        f.action(QStringLiteral("Localizar"))->trigger();
        QVERIFY(box->isVisible());
        QTest::keyClicks(box, typed);
        // Return runs the search and goes to the first hit.
        QTest::keyClick(box, Qt::Key_Return);
        if (customer.isEmpty()) {
            // With no hit, the view stays on the first page.
            QVERIFY(f.preview->previewWidget()->findHits().empty());
            QCOMPARE(f.preview->previewWidget()->currentPage(), 0);
            return;
        }
        const QString text = typed;
        // The first hit lies on the first page that prints the customer's group header "Cliente:
        // <name>".
        const int expected = f.firstPageWith(QStringLiteral("Cliente: ") + customer);
        QVERIFY(expected >= 0);
        QVERIFY(f.preview->previewWidget()->findHits().size() >= 1);
        QCOMPARE(f.preview->previewWidget()->currentPage(), expected);
        // Next goes through every hit and comes round to the first.
        const size_t count = f.preview->previewWidget()->findHits().size();
        // The first Return already selected hit 0. count more Returns step through the rest and
        // wrap: with 3 hits the sequence is 1, 2, 0.
        for (size_t i = 0; i < count; ++i)
            QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(f.preview->previewWidget()->currentHit(), 0);
        // Going back from hit 0 wraps to the last hit, count - 1, and moves to its page.
        f.preview->previewWidget()->findPrevious();
        QCOMPARE(f.preview->previewWidget()->currentHit(), int(count) - 1);
        const FindHit& last = f.preview->previewWidget()->findHits().back();
        QCOMPARE(f.preview->previewWidget()->currentPage(), last.page);
        // The hit's page and object index lead to the prepared object, whose text must hold the
        // typed text in any case.
        QVERIFY(f.report.preparedPages().page(last.page).objects[size_t(last.object)].text.contains(
            text, Qt::CaseInsensitive));
    }

    void outlineListsTheGroupsAndJumps()
    {
        // 160 sales over four customers.
        Fixture f(160, 2, 4);
        QVERIFY(f.preview->prepare());
        QTreeWidget* tree = f.preview->outline();
        // The description's group holds the four customers, in order, each once
        // although its header is reprinted on every page it spans.
        QCOMPARE(tree->topLevelItemCount(), 1);
        QTreeWidgetItem* description = tree->topLevelItem(0);
        // The single top-level entry is the description's group.
        QVERIFY(description->text(0).contains(QStringLiteral("Filtro dos Dados")));
        QStringList customers;
        for (int i = 0; i < description->childCount(); ++i)
            customers << description->child(i)->text(0);
        QCOMPARE(customers,
            QStringList({ QStringLiteral("Cliente: Ana Souza"), QStringLiteral("Cliente: Bruno Lima"),
                QStringLiteral("Cliente: Carla Dias"), QStringLiteral("Cliente: Diego Alves") }));
        // Items are clicked from last to first, so the first click already leaves page 0 and each
        // jump has to move. Each click lands on the item's visual centre, as a user's would.
        for (int i = description->childCount() - 1; i >= 0; --i) {
            QTreeWidgetItem* item = description->child(i);
            const QRect rect = tree->visualItemRect(item);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
            QCOMPARE(f.preview->previewWidget()->currentPage(), f.firstPageWith(item->text(0)));
        }
    }

    void thumbnailsFollowAndJump()
    {
        Fixture f;
        QVERIFY(f.preview->prepare());
        auto* thumbnails = f.preview->findChild<PreviewThumbnails*>();
        // There is one thumbnail per prepared page.
        QCOMPARE(thumbnails->model()->rowCount(), f.preview->previewWidget()->pageCount());
        f.preview->previewWidget()->showPage(5);
        // Showing a page moves the thumbnail selection to the same row.
        QCOMPARE(thumbnails->currentIndex().row(), 5);
        // A QTabWidget keeps its pages under an inner stacked widget, so two parentWidget() steps
        // reach the side tab widget. Making the thumbnails tab current lets the list take a click.
        qobject_cast<QTabWidget*>(thumbnails->parentWidget()->parentWidget())->setCurrentWidget(thumbnails);
        const QModelIndex third = thumbnails->model()->index(2, 0);
        // scrollTo makes row 2 visible before its centre is clicked.
        thumbnails->scrollTo(third);
        QTest::mouseClick(thumbnails->viewport(), Qt::LeftButton, {}, thumbnails->visualRect(third).center());
        QCOMPARE(f.preview->previewWidget()->currentPage(), 2);
    }

    void navigation_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expected"); // "last" or a page number
        QTest::newRow("next") << QStringList { QStringLiteral("Próxima página") } << QStringLiteral("2");
        // Going back from the first page keeps page 1.
        QTest::newRow("previous at first")
            << QStringList { QStringLiteral("Página anterior") } << QStringLiteral("1");
        QTest::newRow("last") << QStringList { QStringLiteral("Última página") } << QStringLiteral("last");
        // Going forward from the last page stays on the last page.
        QTest::newRow("next at last")
            << QStringList { QStringLiteral("Última página"), QStringLiteral("Próxima página") }
            << QStringLiteral("last");
        QTest::newRow("last, previous, first") << QStringList { QStringLiteral("Última página"),
            QStringLiteral("Página anterior"), QStringLiteral("Primeira página") }
                                               << QStringLiteral("1");
        QTest::newRow("typed 4") << QStringList { QStringLiteral("=4") } << QStringLiteral("4");
        // Typing 12 and then pressing next must land on 13, so the typed page and the view agree.
        QTest::newRow("typed 12, next")
            << QStringList { QStringLiteral("=12"), QStringLiteral("Próxima página") }
            << QStringLiteral("13");
    }
    void navigation()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, expected);
        Fixture f;
        QVERIFY(f.preview->prepare());
        auto* pageBox = f.preview->findChild<QSpinBox*>();
        for (const QString& step : steps) {
            // A step starting with "=" types the rest into the spin box and confirms it with
            // Return. Any other step names a tool bar action in Portuguese.
            if (step.startsWith(u'=')) {
                pageBox->setFocus();
                pageBox->selectAll();
                QTest::keyClicks(pageBox, step.mid(1));
                QTest::keyClick(pageBox, Qt::Key_Return);
            } else {
                f.action(step)->trigger();
            }
        }
        // "last" resolves to the page count. Both the spin box and currentPage() + 1 count from 1.
        const int page
            = expected == QLatin1String("last") ? f.preview->previewWidget()->pageCount() : expected.toInt();
        QCOMPARE(f.preview->previewWidget()->currentPage() + 1, page);
        QCOMPARE(pageBox->value(), page);
    }

    void zoom()
    {
        Fixture f;
        QVERIFY(f.preview->prepare());
        auto* box = f.preview->findChild<QComboBox*>();
        // The shown values move in steps of 0.25: 1.0 → 1.25, then 1.25 → 1.0 → 0.75.
        f.action(QStringLiteral("Aumentar o zoom"))->trigger();
        QCOMPARE(f.preview->previewWidget()->zoom(), 1.25);
        f.action(QStringLiteral("Diminuir o zoom"))->trigger();
        f.action(QStringLiteral("Diminuir o zoom"))->trigger();
        QCOMPARE(f.preview->previewWidget()->zoom(), 0.75);
        QCOMPARE(box->currentText(), QStringLiteral("75%"));

        // The prepared page size is compared with the viewport's size in pixels, scaled by the
        // zoom.
        const QSizeF page = f.report.preparedPages().page(0).size;
        const QSize room = f.preview->previewWidget()->pageView()->viewport()->size();
        box->setCurrentIndex(box->findText(QStringLiteral("Largura da página")));
        // setCurrentIndex alone does not emit activated(), which Qt sends only on user
        // interaction, so the test emits it to play the user's choice.
        emit box->activated(box->currentIndex());
        QVERIFY(page.width() * f.preview->previewWidget()->zoom() <= room.width());
        // The page-width fit leaves at most 60 pixels unused across the viewport.
        QVERIFY(page.width() * f.preview->previewWidget()->zoom() >= room.width() - 60);
        // Page width follows the window.
        const double before = f.preview->previewWidget()->zoom();
        f.preview->resize(f.preview->width() + 200, f.preview->height());
        // In page-width mode, a wider window raises the zoom, and the box keeps showing the mode
        // rather than a percentage.
        QVERIFY(f.preview->previewWidget()->zoom() > before);
        QCOMPARE(box->currentText(), QStringLiteral("Largura da página"));
        f.preview->resize(f.preview->width() - 200, f.preview->height());
        // The window gets its old size back and events are processed, so the whole-page fit uses
        // the settled viewport.
        QApplication::processEvents();
        box->setCurrentIndex(box->findText(QStringLiteral("Página inteira")));
        emit box->activated(box->currentIndex());
        const QSize area = f.preview->previewWidget()->pageView()->viewport()->size();
        QVERIFY(page.height() * f.preview->previewWidget()->zoom() <= area.height());
        QVERIFY(page.height() * f.preview->previewWidget()->zoom() >= area.height() - 60);

        // A typed zoom, and one beyond the limits.
        box->lineEdit()->setText(QStringLiteral("150"));
        // activated(-1) plays text typed and confirmed in the editable box; "150" without a
        // percent sign becomes 1.5.
        emit box->activated(-1);
        QCOMPARE(f.preview->previewWidget()->zoom(), 1.5);
        box->lineEdit()->setText(QStringLiteral("5000%"));
        emit box->activated(-1);
        // 5000 % is beyond the limit and is clamped to maxZoom.
        QCOMPARE(f.preview->previewWidget()->zoom(), PreviewPageView::maxZoom);
        // Zooming keeps the page being read.
        f.preview->previewWidget()->showPage(3);
        f.preview->previewWidget()->setZoom(0.5);
        // The page shown before the zoom change is still current after it.
        QCOMPARE(f.preview->previewWidget()->currentPage(), 3);
    }

    // In English the tool bar's actions and the zoom box's choices are found by their English
    // names and do what the Portuguese ones do; "type:" is a zoom typed into the box.
    void englishNavigationAndZoom_data()
    {
        using Mode = PreviewPageView::ZoomMode;
        QTest::addColumn<QStringList>("steps"); // actions, "box:<choice>" or "type:<text>"
        QTest::addColumn<QString>("page"); // "last" or a page number
        QTest::addColumn<QString>("zoomShown");
        QTest::addColumn<Mode>("mode");
        QTest::newRow("next page") << QStringList { QStringLiteral("Next page") } << QStringLiteral("2")
                                   << QStringLiteral("100%") << Mode::Percent;
        QTest::newRow("last page") << QStringList { QStringLiteral("Last page") } << QStringLiteral("last")
                                   << QStringLiteral("100%") << Mode::Percent;
        QTest::newRow("last, previous, first")
            << QStringList { QStringLiteral("Last page"), QStringLiteral("Previous page"),
                   QStringLiteral("First page") }
            << QStringLiteral("1") << QStringLiteral("100%") << Mode::Percent;
        QTest::newRow("zoom in, in, out") << QStringList { QStringLiteral("Zoom in"),
            QStringLiteral("Zoom in"), QStringLiteral("Zoom out") }
                                          << QStringLiteral("1") << QStringLiteral("125%") << Mode::Percent;
        QTest::newRow("page width") << QStringList { QStringLiteral("box:Page width") } << QStringLiteral("1")
                                    << QStringLiteral("Page width") << Mode::FitWidth;
        QTest::newRow("whole page") << QStringList { QStringLiteral("box:Whole page") } << QStringLiteral("1")
                                    << QStringLiteral("Whole page") << Mode::WholePage;
        QTest::newRow("150% chosen") << QStringList { QStringLiteral("box:150%") } << QStringLiteral("1")
                                     << QStringLiteral("150%") << Mode::Percent;
        QTest::newRow("80 typed") << QStringList { QStringLiteral("type:80") } << QStringLiteral("1")
                                  << QStringLiteral("80%") << Mode::Percent;
        // Text that is no zoom leaves the mode and the box text as they were.
        QTest::newRow("not a zoom keeps whole page")
            << QStringList { QStringLiteral("box:Whole page"), QStringLiteral("type:abc") }
            << QStringLiteral("1") << QStringLiteral("Whole page") << Mode::WholePage;
        // In English the Portuguese label is neither a choice nor a number, so the default 100 %
        // stays.
        QTest::newRow("Portuguese choice is no zoom")
            << QStringList { QStringLiteral("type:Largura da página") } << QStringLiteral("1")
            << QStringLiteral("100%") << Mode::Percent;
    }
    void englishNavigationAndZoom()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, page);
        QFETCH(QString, zoomShown);
        QFETCH(PreviewPageView::ZoomMode, mode);
        EnglishInterface english;
        QVERIFY(english.installed);
        Fixture f;
        QVERIFY(f.preview->prepare());
        auto* box = f.preview->findChild<QComboBox*>();
        for (const QString& step : steps) {
            if (step.startsWith(QLatin1String("box:"))) {
                // "box:" picks an existing item by its shown text; the test fails when the English
                // item is missing.
                const int item = box->findText(step.mid(4));
                QVERIFY2(item >= 0, qPrintable(step));
                box->setCurrentIndex(item);
                emit box->activated(item);
            } else if (step.startsWith(QLatin1String("type:"))) {
                box->lineEdit()->setText(step.mid(5));
                // "type:" plays text typed into the box and confirmed, with activated() carrying
                // the current index.
                emit box->activated(box->currentIndex());
            } else {
                QAction* action = toolBarAction(*f.preview, step);
                QVERIFY2(action, qPrintable(step));
                action->trigger();
            }
        }
        const int expected
            = page == QLatin1String("last") ? f.preview->previewWidget()->pageCount() : page.toInt();
        QCOMPARE(f.preview->previewWidget()->currentPage() + 1, expected);
        QCOMPARE(f.preview->previewWidget()->pageView()->zoomMode(), mode);
        QCOMPARE(box->currentText(), zoomShown);
        // Only in Percent mode does the box show a number, and it must be the zoom rounded: 1.25 →
        // "125%".
        if (mode == PreviewPageView::ZoomMode::Percent)
            QCOMPARE(
                QStringLiteral("%1%").arg(std::lround(f.preview->previewWidget()->zoom() * 100)), zoomShown);
    }

    // The preview's own texts in English, while preparing and after; the window grabbed for a look.
    void englishTextsAndScreenshots()
    {
        EnglishInterface english;
        QVERIFY(english.installed);
        // The build defines QELVO_TEST_BINARY_DIR. Screenshots are saved under it for a look and
        // are never compared.
        const QString shots = QStringLiteral(QELVO_TEST_BINARY_DIR "/screenshots/");
        QDir().mkpath(shots);
        Fixture f(600, 2, 6);
        QString preparing;
        QTimer poll;
        // The first poll that sees a page during preparation records the visible "Preparing" label
        // and grabs the window. Once preparing is set, later passes do nothing.
        connect(&poll, &QTimer::timeout, [&] {
            if (f.preview->isPreparing() && f.preview->previewWidget()->pageCount() >= 1
                && preparing.isEmpty()) {
                for (QLabel* label : f.preview->findChildren<QLabel*>())
                    if (label->isVisible() && label->text().startsWith(QLatin1String("Preparing")))
                        preparing = label->text();
                f.preview->grab().save(shots + QStringLiteral("preview_english_preparing.png"));
            }
        });
        poll.start(0);
        QVERIFY(f.preview->prepare());
        poll.stop();
        QVERIFY2(preparing.startsWith(QStringLiteral("Preparing the report: page ")), qPrintable(preparing));
        QCOMPARE(f.preview->findChild<QPushButton*>(QStringLiteral("cancelPreparation"))->text(),
            QStringLiteral("Cancel"));

        const int pages = f.preview->previewWidget()->pageCount();
        QCOMPARE(f.preview->windowTitle(), QStringLiteral("Report Preview"));
        auto* side = f.preview->findChild<QTabWidget*>();
        QCOMPARE(side->tabText(0), QStringLiteral("Outline"));
        QCOMPARE(side->tabText(1), QStringLiteral("Thumbnails"));
        // Only visible actions with text are collected. "Exportar dados" and "Designer" are hidden
        // here, so the list holds twelve entries in tool bar order.
        QStringList actions;
        for (QAction* a : f.preview->findChild<QToolBar*>()->actions())
            if (!a->isSeparator() && a->isVisible() && !a->text().isEmpty())
                actions << a->text();
        QCOMPARE(actions,
            QStringList({ QStringLiteral("Print"), QStringLiteral("Export PDF"), QStringLiteral("Page Setup"),
                QStringLiteral("Find"), QStringLiteral("Copy"), QStringLiteral("Outline"),
                QStringLiteral("First page"), QStringLiteral("Previous page"), QStringLiteral("Next page"),
                QStringLiteral("Last page"), QStringLiteral("Zoom out"), QStringLiteral("Zoom in") }));
        QVERIFY(toolBarAction(*f.preview, QStringLiteral("Print"))
                    ->toolTip()
                    .startsWith(QStringLiteral("Print the report")));
        auto* thumbnails = f.preview->findChild<PreviewThumbnails*>();
        // Thumbnail tooltips count pages from 1.
        QCOMPARE(thumbnails->model()->index(1, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Page 2"));
        f.preview->previewWidget()->showPage(1);
        QStringList labels;
        for (QLabel* label : f.preview->findChildren<QLabel*>())
            labels << label->text();
        // The joined label texts are printed when "of N" or "Page 2 of N" is missing.
        QVERIFY2(labels.contains(QStringLiteral("of %1").arg(pages)), qPrintable(labels.join(u'|')));
        QVERIFY2(labels.contains(QStringLiteral("Page 2 of %1").arg(pages)), qPrintable(labels.join(u'|')));

        // Find: the bar, a hit and a miss.
        toolBarAction(*f.preview, QStringLiteral("Find"))->trigger();
        // find() returns the number of hits, so > 0 means the name was found.
        QVERIFY(f.preview->previewWidget()->find(QStringLiteral("Diego Alves")) > 0);
        // Reads every label's text again on each call, since find() changes the status.
        const auto findStatus = [&] {
            QStringList texts;
            for (QLabel* label : f.preview->findChildren<QLabel*>())
                texts << label->text();
            return texts;
        };
        QVERIFY(findStatus().contains(QStringLiteral("Find:")));
        // Exactly one label must read "Match 1 of N (page P)".
        QVERIFY2(findStatus()
                     .filter(QRegularExpression(QStringLiteral("^Match 1 of \\d+ \\(page \\d+\\)$")))
                     .size()
                == 1,
            qPrintable(findStatus().join(u'|')));
        QApplication::processEvents();
        QVERIFY(f.preview->grab().save(shots + QStringLiteral("preview_english.png")));
        f.preview->previewWidget()->find(QStringLiteral("Zacarias"));
        QVERIFY(findStatus().contains(QStringLiteral("Text not found.")));

        // Export still writes the file; the status says so in English.
        QTemporaryDir dir;
        f.prompts->pdfName = dir.filePath(QStringLiteral("exported.pdf"));
        toolBarAction(*f.preview, QStringLiteral("Export PDF"))->trigger();
        QVERIFY(f.prompts->errors.isEmpty());
        // The exported PDF has one form feed per prepared page.
        QCOMPARE(pdfText(f.prompts->pdfName).count(u'\f'), pages);
        // The status shows the path with the platform's own separators.
        QVERIFY(findStatus().contains(
            QStringLiteral("Report exported to \"%1\".").arg(QDir::toNativeSeparators(f.prompts->pdfName))));
    }

    void printsAndExports()
    {
        QTemporaryDir dir;
        // 60 sales and 3 customers give a shorter report.
        Fixture f(60, 2, 3);
        QVERIFY(f.preview->prepare());
        const int pages = f.preview->previewWidget()->pageCount();

        // Pages 2 to 3 printed to a PDF printer.
        const QString printed = dir.filePath(QStringLiteral("impresso.pdf"));
        // The scripted print dialog asks for pages 2 to 3 into a PDF file, so the printout can be
        // read back with pdftotext.
        f.prompts->printerSetup = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(2, 3);
        };
        f.action(QStringLiteral("Imprimir"))->trigger();
        QVERIFY(f.prompts->errors.isEmpty());
        const QString text = pdfText(printed);
        // Two form feeds: only the two pages of the range were printed.
        QCOMPARE(text.count(u'\f'), 2);
        // A printed page keeps its own number and the report's total.
        QVERIFY(text.contains(QStringLiteral("Página 2 de %1").arg(pages)));

        // A printer that fails: the error in a box, the preview stays.
        f.prompts->printerSetup = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            // The path lies inside a directory that does not exist, so writing fails.
            printer.setOutputFileName(dir.filePath(QStringLiteral("nao/existe/impresso.pdf")));
        };
        f.action(QStringLiteral("Imprimir"))->trigger();
        // The failure comes through error() exactly once and names the file.
        QCOMPARE(f.prompts->errors.size(), 1);
        QVERIFY(f.prompts->errors.first().contains(QStringLiteral("impresso.pdf")));
        QVERIFY(f.preview->isVisible());

        // Export: every page, the same text as the preview; the document's title
        // is the report's, not the window's caption.
        f.report.Title = QStringLiteral("Vendas do Trimestre");
        f.prompts->pdfName = dir.filePath(QStringLiteral("exportado.pdf"));
        f.action(QStringLiteral("Exportar PDF"))->trigger();
        // A successful export adds no error, so the count is still the one from the failed print.
        QCOMPARE(f.prompts->errors.size(), 1);
        const QString exported = pdfText(f.prompts->pdfName);
        QCOMPARE(exported.count(u'\f'), pages);
        QVERIFY(exported.contains(QStringLiteral("Cliente: Carla Dias")));
        QProcess info;
        // pdfinfo prints the document's metadata one field per line, with the value padded after
        // "Title:".
        info.start(QStringLiteral("pdfinfo"), { f.prompts->pdfName });
        QVERIFY(info.waitForFinished());
        QVERIFY2(info.readAllStandardOutput().contains("Title:           Vendas do Trimestre\n"),
            "the PDF's title is the report's");
        // An export that cannot be written says so.
        f.prompts->pdfName = dir.filePath(QStringLiteral("nao/existe/exportado.pdf"));
        f.action(QStringLiteral("Exportar PDF"))->trigger();
        // The unwritable export adds the second error.
        QCOMPARE(f.prompts->errors.size(), 2);
    }

    // A preview destroyed while its page and zoom boxes hold typed, unconfirmed
    // text: their last signals reach no handler of the window being destroyed
    // (the sanitizer build checks the memory).
    void destroyedWhileBoxesAreBeingEdited()
    {
        Fixture f(30, 1, 2);
        QVERIFY(f.preview->prepare());
        // The window is made active explicitly so that the spin box can take focus under the
        // offscreen platform.
        QApplication::setActiveWindow(f.preview.get());
        auto* pageBox = f.preview->findChild<QSpinBox*>();
        QVERIFY(pageBox);
        pageBox->setFocus();
        pageBox->selectAll();
        // "2" typed without Return stays unconfirmed in the box.
        QTest::keyClicks(pageBox, QStringLiteral("2"));
        QCOMPARE(QApplication::focusWidget(), pageBox);
        // The dialog is destroyed while the focus is still in the edited box.
        f.preview.reset();
        QVERIFY(f.prompts->errors.isEmpty());
    }

    // "Exportar dados" shows only when the caller knows the report's data;
    // the writer gets the chosen file and filter (two filters may share a
    // suffix), its answer goes to the status bar and its failure to an error box.
    void exportsDataWhenOffered()
    {
        Fixture f(20, 1, 2);
        QVERIFY(f.preview->prepare());
        QAction* exportData = f.action(QStringLiteral("Exportar dados"));
        // The action stays hidden until setDataExport supplies the filters, a default name and a
        // writer.
        QVERIFY(!exportData->isVisible());

        QStringList written;
        // The last two filters share "*.csv", so only the filter text handed to the writer tells
        // them apart.
        const QStringList filters { QStringLiteral("Planilha XLSX (*.xlsx)"), QStringLiteral("CSV ; (*.csv)"),
            QStringLiteral("CSV , (*.csv)") };
        f.preview->setDataExport(
            { filters, QStringLiteral("relatorio.xlsx"), [&](const QString& path, const QString& filter) {
                 // A ".bad" path makes the writer throw FileError, and the dialog shows that error
                 // through error().
                 if (path.endsWith(QLatin1String(".bad")))
                     throw FileError(QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(path));
                 written << path + u'|' + filter;
                 // The dialog shows the writer's returned text in the status label.
                 return QStringLiteral("Dados exportados.");
             } });
        QVERIFY(exportData->isVisible());
        f.prompts->dataName = QStringLiteral("/tmp/dados.csv");
        // Index 2 picks "CSV , (*.csv)", and the writer must receive exactly that filter.
        f.prompts->dataFilter = 2;
        exportData->trigger();
        QCOMPARE(written, QStringList { QStringLiteral("/tmp/dados.csv|CSV , (*.csv)") });
        QVERIFY(f.prompts->errors.isEmpty());
        QCOMPARE(f.preview->findChild<QLabel*>(QStringLiteral("status"))->text(),
            QStringLiteral("Dados exportados."));

        f.prompts->dataName = QStringLiteral("/tmp/dados.bad");
        exportData->trigger();
        // The failed write adds nothing to written.
        QCOMPARE(written.size(), 1);
        QCOMPARE(f.prompts->errors.size(), 1);
        QVERIFY(f.prompts->errors.first().contains(QStringLiteral("dados.bad")));

        f.prompts->dataName.clear(); // cancelled: nothing written, nothing said
        exportData->trigger();
        QCOMPARE(written.size(), 1);
        QCOMPARE(f.prompts->errors.size(), 1);
    }

    // The run on the demo database opens the preview, which prepares the
    // report; the pages are those of the same run exported to PDF.
    void previewOfARunOnTheDemoDatabase_data() { Test::addFamilyRows(); }
    void previewOfARunOnTheDemoDatabase()
    {
        // addFamilyRows supplies one row per database family, read through this column.
        QFETCH(QString, family);
        const Test::WizardScope scope;
        auto connection = Test::openConnection(family);
        Test::useForWizard(*connection);
        // The demo database is built on the connection handed to the wizard.
        buildDemoDatabase(*connection);
        const CatalogueReport target = findCatalogueReport(QStringLiteral("Vendas por Cliente"));
        TfrxReport report;
        ReportWizard().SetReport(&report);
        // The same catalogue report, run straight to PDF, gives the reference page count.
        const int exportedPages = runCatalogueReportToPdf(report, target, {}).pages;

        // Routes the run's request to show the report to ShowReport, so the real preview opens;
        // with designReport null, nothing is designed after it.
        windowHooks().showReport = [](TfrxReport& r) { ShowReport(r); };
        windowHooks().designReport = nullptr;
        int shownPages = -1;
        QString firstGroup;
        int firstGroupPage = -1;
        int foundPage = -1;
        // The preview shows while it prepares; look once it is done.
        QTimer poll;
        // Polled every 5 ms, the check waits until the modal preview has finished preparing. It
        // then reads the page count and the last outline entry and accepts the dialog, so
        // runFilteredReport can return.
        connect(&poll, &QTimer::timeout, [&] {
            auto* preview = qobject_cast<PreviewDialog*>(QApplication::activeModalWidget());
            if (!preview || preview->isPreparing())
                return;
            poll.stop();
            shownPages = preview->previewWidget()->pageCount();
            if (!preview->outlineEntries().empty()) {
                const OutlineEntry& entry = preview->outlineEntries().back();
                firstGroup = entry.text;
                firstGroupPage = entry.page;
                // section(": ", 1) keeps what follows the first ": ", so "Cliente: Ana Souza"
                // gives "Ana Souza". find() then moves to the first hit.
                const QString name = entry.text.section(QStringLiteral(": "), 1);
                if (preview->previewWidget()->find(name) > 0)
                    foundPage = preview->previewWidget()->currentPage();
            }
            preview->accept();
        });
        poll.start(5);
        runFilteredReport(filterPagesOf(target.idList), false, runInputsOf(target));
        windowHooks().showReport = nullptr;
        QCOMPARE(shownPages, exportedPages);
        QVERIFY2(!firstGroup.isEmpty(), "the outline lists the report's groups");
        // The page the search reaches must be the page the outline gives for that entry.
        QCOMPARE(foundPage, firstGroupPage);
    }

    // "Cancelar" while the run's preview prepares ends the run without a
    // message; its links and data sets are released, so the next run can
    // create them again under the same names.
    // A PDF export outside the preview has its progress and "Cancelar" too:
    // cancelled while preparing, nothing is written; a short one is written.
    void exportWithProgressCanBeCancelled()
    {
        QTemporaryDir dir;
        TfrxReport report;
        report.LoadBuiltInTemplate();
        auto* page = static_cast<TfrxReportPage*>(report.FindObject(QStringLiteral("Page1")));
        auto* band = page->addBand<TfrxMasterData>();
        band->Top = 200;
        band->Height = 19;
        band->RowCount = TfrxDataBand::maxRowCount; // seconds of work, not fixed data
        auto* memo = band->addObject<TfrxMemoView>();
        memo->Width = 300;
        memo->Height = 19;
        memo->Text = QStringLiteral("linha");
        TfrxPDFExport pdf;
        pdf.FileName = dir.filePath(QStringLiteral("longo.pdf"));
        QTimer cancel; // "Cancelar" pressed as soon as the progress window exists
        // Cancels every QProgressDialog among the top-level windows, on each pass of the event
        // loop.
        connect(&cancel, &QTimer::timeout, [] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* progress = qobject_cast<QProgressDialog*>(window))
                    progress->cancel();
            }
        });
        cancel.start(0);
        // Cancelling makes ExportReport throw SilentAbort and leaves no file behind.
        QVERIFY_THROWS_EXCEPTION(SilentAbort, ExportReport(report, pdf));
        cancel.stop();
        QVERIFY(!QFile::exists(pdf.FileName));

        // The file opens (or a box says where it is) once the progress window
        // has gone: a modal progress window left up would block that box.
        band->RowCount = 3;
        pdf.FileName = dir.filePath(QStringLiteral("curto.pdf"));
        // With OpenAfterExport set, the exporter passes the file to FileOpener. That callback
        // records the path and whether any progress dialog was visible at that moment.
        pdf.OpenAfterExport = true;
        QString opened;
        bool progressShown = false;
        pdf.FileOpener = [&](const QString& path) {
            opened = path;
            for (QWidget* window : QApplication::topLevelWidgets())
                progressShown
                    = progressShown || (qobject_cast<QProgressDialog*>(window) && window->isVisible());
        };
        ExportReport(report, pdf);
        QVERIFY(QFile::exists(pdf.FileName));
        QCOMPARE(opened, pdf.FileName);
        QVERIFY(!progressShown);
        // The progress dialogs must be gone from the top-level windows afterwards, not just
        // hidden.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QProgressDialog*>(window));
    }

    void cancelledRunReleasesItsObjects()
    {
        const Test::WizardScope scope;
        // Only the sqlite family is used here.
        auto connection = Test::openConnection(QStringLiteral("sqlite"));
        Test::useForWizard(*connection);
        buildDemoDatabase(*connection);
        const CatalogueReport target = findCatalogueReport(QStringLiteral("Vendas por Cliente"));
        TfrxReport report;
        ReportWizard().SetReport(&report);
        windowHooks().showReport = [](TfrxReport& r) { ShowReport(r); };
        windowHooks().designReport = nullptr;

        // Steers the poll: true cancels the first run during preparation; false lets the second
        // run finish and records its page count.
        bool cancel = true;
        int shownPages = -1;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            auto* preview = qobject_cast<PreviewDialog*>(QApplication::activeModalWidget());
            if (!preview)
                return;
            if (cancel && preview->isPreparing())
                QTest::mouseClick(
                    preview->findChild<QPushButton*>(QStringLiteral("cancelPreparation")), Qt::LeftButton);
            else if (!cancel && !preview->isPreparing()) {
                shownPages = preview->previewWidget()->pageCount();
                preview->accept();
            }
        });
        poll.start(0);
        QVERIFY_THROWS_EXCEPTION(
            SilentAbort, runFilteredReport(filterPagesOf(target.idList), false, runInputsOf(target)));
        // The second run uses the same report, so it creates its links and data sets under the
        // names the cancelled run used.
        cancel = false;
        runFilteredReport(filterPagesOf(target.idList), false, runInputsOf(target));
        poll.stop();
        windowHooks().showReport = nullptr;
        QVERIFY(shownPages > 1);
        // The page count read from the second run's preview must match the count of its prepared
        // pages.
        QCOMPARE(shownPages, report.preparedPages().count());
    }

    // "Cancelar" pressed while a run waits for a query: in the waiting window
    // (the master's query, before any other window), in the preview or in the
    // PDF export's progress (a detail's query while the pages are prepared).
    // The windows keep working meanwhile, the server stops the query (it lists
    // it no more once the run is over, within 2 s of the click), and the run
    // ends without a message and without a file.
    void cancelWhileAQueryRuns_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("window"); // the one whose "Cancelar" is pressed
        // One row per database family and window: "waiting", "preview" or "export".
        for (const QString& family : families()) {
            for (const char* window : { "waiting", "preview", "export" })
                QTest::newRow(qPrintable(family + u' ' + QLatin1String(window)))
                    << family << QString::fromLatin1(window);
        }
    }
    void cancelWhileAQueryRuns()
    {
        QFETCH(QString, family);
        QFETCH(QString, window);
        const WizardScope scope;
        auto connection = openConnection(family);
        useForWizard(*connection);
        buildDemoDatabase(*connection);
        // The slow expression is selected under this column name.
        const QString marker = QStringLiteral("qt_slow_statement");
        // Runs a query on the test's connection and returns the first field of its first row as a
        // string.
        const auto firstValue = [&](const QString& sql) {
            DataSet q(connection.get());
            q.setSql(sql);
            q.open();
            return q.field(0).asString();
        };
        QString slow; // a scalar expression that keeps the server busy for minutes
        QString running; // whether the run's session has a statement under way on the server
        if (family == QLatin1String("postgresql")) {
            // pg_sleep(300) holds the statement for 300 seconds. The check counts active
            // statements of this connection's backend pid.
            slow = QStringLiteral("(SELECT 1 FROM pg_sleep(300))");
            running
                = QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE state = 'active' AND pid = %1")
                      .arg(firstValue(QStringLiteral("SELECT pg_backend_pid()")));
        } else if (family == QLatin1String("mysql")) {
            // The check counts this connection's processlist rows whose command is Query or
            // Execute.
            slow = QStringLiteral("BENCHMARK(50000000000, MD5('x'))");
            running = QStringLiteral(
                "SELECT COUNT(*) FROM information_schema.processlist WHERE command IN ('Query', 'Execute') "
                "AND id = %1")
                          .arg(firstValue(QStringLiteral("SELECT CONNECTION_ID()")));
        } else if (family == QLatin1String("firebird")) {
            slow = QStringLiteral(
                "(SELECT COUNT(*) FROM rdb$fields a, rdb$fields b, rdb$fields c, rdb$types d)");
            running = QStringLiteral(
                "SELECT COUNT(*) FROM mon$statements WHERE mon$state = 1 AND mon$attachment_id = %1")
                          .arg(firstValue(QStringLiteral("SELECT CURRENT_CONNECTION FROM rdb$database")));
        } else {
            // Any other family gets a recursive count and no check, so running stays empty and no
            // observer is opened.
            slow = QStringLiteral("(WITH RECURSIVE q(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM q WHERE i < "
                                  "50000000000) SELECT COUNT(*) FROM q)");
        }
        // The master's query is slow; or the details' query, but for the first
        // sale the run reads (before the preview or the export window is there).
        const bool slowMaster = window == QLatin1String("waiting");
        // The first sale in the order of customer name, then sale id.
        const QString firstSale = firstValue(QStringLiteral(
            "SELECT v.id_venda FROM vendas v JOIN clientes c ON c.id_cliente = v.id_cliente ORDER BY c.nome, "
            "v.id_venda"));
        // The QVERIFY below confirms that the chosen qelvo_reposql entry has the expected first
        // column: "v.id_venda," for entry 1, "i.id_item," for entry 2.
        const int entry = slowMaster ? 1 : 2;
        QString text = firstValue(
            QStringLiteral("SELECT comando FROM qelvo_reposql WHERE id_reposql = %1").arg(entry));
        const QString firstColumn = slowMaster ? QStringLiteral("v.id_venda,") : QStringLiteral("i.id_item,");
        QVERIFY(text.contains(firstColumn));
        // For the details, the slow expression runs for every sale but the first. If the first
        // sale were 5, sale 5 would get 0 at once and sale 6 would run the slow expression, so the
        // first read is quick and the slow one comes once a window is up.
        const QString slowColumn = slowMaster
            ? slow
            : QStringLiteral("CASE WHEN :id_venda <> %1 THEN %2 ELSE 0 END").arg(firstSale, slow);
        // Inserts "<slow> AS qt_slow_statement, " before the first column. The select list then
        // starts with the slow expression and is otherwise unchanged.
        text.replace(firstColumn, QStringLiteral("%1 AS %2, %3").arg(slowColumn, marker, firstColumn));
        {
            // Stores the altered statement so the run reads it; the DataSet goes away at the end
            // of the block.
            DataSet update(connection.get());
            update.setSql(
                QStringLiteral("UPDATE qelvo_reposql SET comando = :comando WHERE id_reposql = :id"));
            update.setParam(QStringLiteral("comando"), text);
            update.setParam(QStringLiteral("id"), entry);
            update.execute();
        }
        // A second connection, opened only when there is a check, can ask the server while the
        // run's connection is busy.
        std::unique_ptr<Connection> observer = running.isEmpty() ? nullptr : openConnection(family);
        // Returns -1 without an observer; otherwise it returns how many statements the run's
        // session has under way.
        const auto runsAStatement = [&] {
            if (!observer)
                return -1;
            DataSet q(observer.get());
            q.setSql(running);
            q.open();
            return q.field(0).asInteger();
        };
        const CatalogueReport target = findCatalogueReport(QStringLiteral("Vendas por Cliente"));
        TfrxReport report;
        ReportWizard().SetReport(&report);
        windowHooks().showReport = [](TfrxReport& r) { ShowReport(r); };
        windowHooks().exportReport = [](TfrxReport& r, TfrxPDFExport& pdf) { ExportReport(r, pdf); };
        // waitForData shows the waiting window while the master's query runs.
        windowHooks().waitForData = &WaitForReportData;
        windowHooks().designReport = nullptr;
        // The scope guard clears the hooks even when a QVERIFY leaves the test early.
        const auto restoreHooks = qScopeGuard([] {
            windowHooks().showReport = nullptr;
            windowHooks().exportReport = nullptr;
            windowHooks().waitForData = nullptr;
        });

        QElapsedTimer sinceStart;
        QElapsedTimer sinceClick;
        QString cancelledIn;
        bool seenRunning = false;
        QTimer poll;
        // Once the click has happened, the poll does nothing more. Before that, it acts only when
        // the active modal is a preview still preparing or a progress dialog.
        connect(&poll, &QTimer::timeout, [&] {
            if (sinceClick.isValid())
                return;
            QWidget* modal = QApplication::activeModalWidget();
            auto* preview = qobject_cast<PreviewDialog*>(modal);
            auto* progress = qobject_cast<QProgressDialog*>(modal);
            if (!(preview && preview->isPreparing()) && !progress)
                return;
            // Without an observer, one second with such a window up counts as the query running.
            seenRunning = observer ? runsAStatement() > 0 : sinceStart.elapsed() >= 1000;
            // Pressed anyway after a while: a query the check never saw must not hold the test for minutes.
            if (!seenRunning && sinceStart.elapsed() < 15000)
                return;
            // Timing starts at the click, and the run must end within 2 s of it.
            sinceClick.start();
            if (preview) {
                cancelledIn = QStringLiteral("preview");
                QTest::mouseClick(
                    preview->findChild<QPushButton*>(QStringLiteral("cancelPreparation")), Qt::LeftButton);
            } else {
                // A progress label starting with "Aguardando" marks the waiting window; any other
                // progress dialog is taken as the export's.
                cancelledIn = progress->labelText().startsWith(QStringLiteral("Aguardando"))
                    ? QStringLiteral("waiting")
                    : QStringLiteral("export");
                progress->cancel();
            }
        });
        poll.start(50);
        // Started here, ahead of the run; the poll's timer fires only once the run spins an event
        // loop.
        sinceStart.start();
        const QString pdf = QDir(scratchDir()).filePath(QStringLiteral("cancelado.pdf"));
        // The export flag is set only for the "export" row, with the PDF path in the scratch
        // directory.
        QVERIFY_THROWS_EXCEPTION(SilentAbort,
            runFilteredReport(
                filterPagesOf(target.idList), window == QLatin1String("export"), runInputsOf(target), pdf));
        poll.stop();
        QVERIFY2(seenRunning, "the server ran the query when \"Cancelar\" was pressed");
        QCOMPARE(cancelledIn, window);
        QVERIFY2(sinceClick.elapsed() < 2000, qPrintable(QString::number(sinceClick.elapsed())));
        // After the run, the observer must find no statement of the session left on the server.
        if (observer)
            QCOMPARE(runsAStatement(), 0);
        QVERIFY(!QFile::exists(pdf));
    }
};

QTEST_MAIN(tst_ReportUiPreview)
#include "tst_preview.moc"
