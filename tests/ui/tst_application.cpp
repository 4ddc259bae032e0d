// The program's application object: start-up, the last-resort error handler
// around every event, and the desktop's PDF viewer after an export.
#include "core/Errors.h"
#include "report/TfrxPDFExport.h"
#include "report/TfrxReport.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabases.h"
#include "support/WindowTest.h"
#include "support/WizardTesting.h"
#include "ui/app/QelvoApplication.h"
#include "ui/principal/TViewPrincipal.h"
#include "wizard/catalogue/DemoDatabase.h"
#include "wizard/run/CatalogueReportRun.h"
#include "wizard/state/WindowHooks.h"
#include "wizard/state/WizardState.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

#include <stdexcept>

using namespace Qelvo;

namespace {
/** Raises from an event handler, as a window's overridden event function might. */
class Thrower : public QObject
{
public:
    // Selects what event() throws on a User event: 0 a FileError, 1 a SilentAbort, and anything
    // else a std::runtime_error.
    int kind = 0;

protected:
    bool event(QEvent* e) override
    {
        // Other event types go to QObject, so only the posted User event throws.
        if (e->type() != QEvent::User)
            return QObject::event(e);
        if (kind == 0)
            throw FileError(QStringLiteral("Disco cheio."));
        if (kind == 1)
            throw SilentAbort();
        throw std::runtime_error("falha interna");
    }
};

// Stands in for the desktop's file handler. QDesktopServices calls open() by name, so it must be a
// slot, and the class needs Q_OBJECT.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};
} // namespace

class tst_Application : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startUp()
    {
        Test::ScratchWorkingDir dir;
        Test::ScopedScript script;
        auto* app = qobject_cast<Ui::QelvoApplication*>(QCoreApplication::instance());
        QVERIFY(app);
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Qelvo Report Wizard Demo"));
        app->start(QStringLiteral("SQLite"));
        Ui::TViewPrincipal* window = app->mainWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->findChild<QComboBox*>(QStringLiteral("edProvider"))->currentText(),
            QStringLiteral("SQLite"));
        // The test expects start() to create temp/ in the scratch directory, which is the current
        // one.
        QVERIFY(QFileInfo(QStringLiteral("temp")).isDir());
        // The windows still missing from this build say so instead of failing obscurely.
        QVERIFY(windowHooks().showConfigRelatorios);
        // A clean start shows no dialog at all, so the scripted responder has recorded nothing.
        QCOMPARE(script->boxes.size(), 0);
    }

    void errorsLeavingAnEventAreShown_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("file error") << 0 << QStringList { QStringLiteral("Disco cheio.") };
        QTest::newRow("silent abort") << 1 << QStringList();
        QTest::newRow("other exception") << 2 << QStringList { QStringLiteral("falha interna") };
    }
    void errorsLeavingAnEventAreShown()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, shown);
        Test::ScopedScript script;
        Thrower thrower;
        thrower.kind = kind;
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        // sendPostedEvents delivers the User event now, so the throw happens during this call and
        // must be caught by the application's handler around the event.
        QCoreApplication::sendPostedEvents(&thrower);
        QCOMPARE(script->texts(), shown);
        // The program goes on: the next event is delivered.
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QCoreApplication::sendPostedEvents(&thrower);
        // Each throwing event adds its box again. A kind with one expected text ends with two
        // boxes, and the silent abort ends with zero.
        QCOMPARE(script->boxes.size(), shown.size() * 2);
    }

    void exportedPdfOpensInTheDesktopViewer()
    {
        Test::ScratchWorkingDir dir;
        UrlRecorder recorder;
        // Routes file: URLs to the recorder's open slot, so no real viewer starts. It is unset
        // before the comparison, so a failing check cannot leave it installed.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
        TfrxReport report;
        report.LoadBuiltInTemplate();
        report.PrepareReport();
        TfrxPDFExport pdf;
        pdf.FileName = QStringLiteral("relatorio.pdf");
        pdf.OpenAfterExport = true;
        // The export opens the file through the window hooks' opener, which the test expects to
        // reach QDesktopServices with an absolute file URL.
        pdf.FileOpener = windowHooks().openFile;
        report.Export(pdf);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(recorder.opened,
            QList<QUrl> { QUrl::fromLocalFile(dir.filePath(QStringLiteral("relatorio.pdf"))) });
    }

    // A desktop with no PDF viewer (this one: no handler, no xdg-open) is no failure:
    // the run says where the file is and goes on to the designer. The PDF's title is
    // the report's.
    void pdfNobodyOpensIsNoError()
    {
        auto connection = Test::openConnection(QStringLiteral("sqlite"));
        Test::useForWizard(*connection);
        buildDemoDatabase(*connection);
        // Looks the demo report up by title in the catalogue that buildDemoDatabase filled.
        const CatalogueReport target = findCatalogueReport(QStringLiteral("Vendas por Cliente"));
        // Keeps a copy of the global hooks and puts it back on scope exit, so the replaced
        // designReport does not leak into later tests.
        struct HooksGuard
        {
            WindowHooks saved = windowHooks();
            ~HooksGuard() { windowHooks() = saved; }
        } hooks;
        QStringList designed;
        // Records the title instead of opening the designer, which shows the run reaches the
        // design step after writing the PDF.
        windowHooks().designReport
            = [&](TfrxReport& report, const DesignSession&) { designed << report.Title; };
        Test::ScopedScript script;
        TfrxReport report;
        runCatalogueReportToPdf(report, target, {});
        wizardState().reset();

        // Relative to the current directory, which useForWizard made a fresh scratch one. The
        // message must show this path in native separators.
        const QString pdf = QFileInfo(QStringLiteral("relatorio.pdf")).absoluteFilePath();
        QCOMPARE(designed, QStringList { QStringLiteral("Vendas por Cliente") });
        QCOMPARE(script->boxes.size(), 1);
        QCOMPARE(script->boxes.at(0).icon, DialogResponder::Icon::Information);
        QVERIFY2(script->boxes.at(0).text.contains(QDir::toNativeSeparators(pdf)),
            qPrintable(script->boxes.at(0).text));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), { pdf });
        // pdfinfo gets 30 seconds to finish. Its Title line is padded to a fixed column and is
        // matched here exactly.
        QVERIFY(info.waitForFinished(30000));
        QVERIFY2(info.readAllStandardOutput().contains("Title:           Vendas por Cliente\n"),
            "the PDF's title is the report's");
    }
};

int main(int argc, char* argv[])
{
    // Built before the test object, because the tests need this application type as
    // QCoreApplication::instance().
    Ui::QelvoApplication app(argc, argv);
    tst_Application test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
