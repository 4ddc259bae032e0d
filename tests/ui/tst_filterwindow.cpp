// The filter window and its rows, driven offscreen as a user drives them:
// operators show their editors, the date mask, the wheel, and a report run
// from the window on every database family.
#include "db/DataSet.h"
#include "db/SqlLiteral.h"
#include "preview/PreviewDialog.h"
#include "report/TfrxMemoView.h"
#include "report/TfrxReport.h"
#include "support/PdfText.h"
#include "support/ScriptedFilePick.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabases.h"
#include "support/WindowTest.h"
#include "support/WizardTesting.h"
#include "ui/WizardUi.h"
#include "ui/app/DesktopLinks.h"
#include "ui/filters/TFrameFiltroPadrao.h"
#include "ui/filters/TFrameViewConfigFiltro.h"
#include "ui/filters/TViewConfigFiltro.h"
#include "ui/preview/ReportDataExport.h"
#include "wizard/catalogue/DemoDatabase.h"
#include "wizard/catalogue/QelvoRepoSQL.h"
#include "wizard/filters/FilterSets.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/run/CatalogueReportRun.h"
#include "wizard/run/DataSourceWalk.h"
#include "wizard/run/RunHistory.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WindowHooks.h"
#include "wizard/state/WizardState.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <optional>

using namespace Qelvo;
using namespace Qelvo::Ui;

namespace {

void clickItem(QListWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

void choose(TFrameFiltroBase* row, const QString& op)
{
    row->edFiltro->setCurrentIndex(row->edFiltro->findText(op));
}

TFrameFiltroBase* rowTitled(TFrameViewConfigFiltro* page, const QString& title)
{
    for (TFrameFiltroBase* row : page->rows()) {
        if (row->lblTitulo->text() == title)
            return row;
    }
    QTest::qFail(qPrintable(QStringLiteral("no row %1").arg(title)), __FILE__, __LINE__);
    return nullptr;
}

/** The row titled \a title in the section of data source \a idReport on \a page. */
TFrameFiltroBase* sectionRowTitled(TFrameViewConfigFiltro* page, qint32 idReport, const QString& title)
{
    if (FilterSection* section = page->section(idReport)) {
        for (TFrameFiltroBase* row : section->rows()) {
            if (row->lblTitulo->text() == title)
                return row;
        }
    }
    QTest::qFail(
        qPrintable(QStringLiteral("no row %1 in section %2").arg(title).arg(idReport)), __FILE__, __LINE__);
    return nullptr;
}

/** The operator and the values of \a row, as one text ("Contém|Mochila|"). */
QString filterOf(const TFrameFiltroBase* row)
{
    return row->operatorName() + u'|' + row->value1() + u'|' + row->value2();
}

/**
 * The demo's items of a sale ("Itens", data source 5) get a "-- WHERE" line
 * under their link to the sale: the place their filters go.
 */
void giveItemsAWhereLine()
{
    const std::unique_ptr<DataSet> link = ReportWizard().QelvoDatabase().CreateQuery(
        QStringLiteral("SELECT id_reposql FROM qelvo_reports WHERE id_report = 5"), false, true);
    const qint32 repo = link->field(0).asInteger();
    QString sql = ReportWizard().QelvoRepoSQL()->GetSQL(repo);
    sql.replace(QStringLiteral("WHERE i.id_venda = :id_venda"),
        QStringLiteral("WHERE i.id_venda = :id_venda\r\n-- WHERE"));
    ReportWizard().QelvoRepoSQL()->Salvar(repo, QStringLiteral("Itens da venda"), sql);
}

} // namespace

class tst_FilterWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Connection> m_connection;
    std::optional<Test::WizardScope> m_scope;
    TfrxReport m_report;
    QTemporaryDir m_config;

    /** The demo database on \a family, with "Vendas por Cliente" as the wizard's report. */
    void openDemoReport(const QString& family)
    {
        m_connection = Test::openConnection(family);
        Test::useForWizard(*m_connection);
        buildDemoDatabase(*m_connection);
        const CatalogueReport target = findCatalogueReport(QStringLiteral("Vendas por Cliente"));
        wizardState().ReportIdList = target.idList;
        wizardState().SelectedReportTitle = target.caption;
        ReportWizard().SetReport(&m_report);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The row limit is kept in the program's settings: never the developer's own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        Ui::installWizardUi();
    }
    void init() { m_scope.emplace(Test::brazilianLocale()); }
    void cleanup()
    {
        m_scope.reset();
        TViewConfigFiltro::forgetSessionFilters();
        TViewConfigFiltro::forgetLastRunFilters();
        QFile::remove(runHistoryFile());
        m_connection.reset();
    }

    // Which editors an operator shows, on both row kinds; hidden editors keep their text.
    void editorsByOperator_data()
    {
        QTest::addColumn<bool>("date");
        QTest::addColumn<QString>("op");
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("second");
        QTest::addColumn<int>("firstWidth");
        for (bool date : { false, true }) {
            const char* kind = date ? "date" : "text";
            const int wide = date ? 85 : 254;
            QTest::addRow("%s none", kind) << date << "" << false << false << wide;
            QTest::addRow("%s Igual A", kind) << date << "Igual A" << true << false << wide;
            QTest::addRow("%s Contém", kind) << date << "Contém" << true << false << wide;
            QTest::addRow("%s Entre", kind) << date << "Entre" << true << true << (date ? 85 : 120);
        }
    }
    void editorsByOperator()
    {
        QFETCH(bool, date);
        QFETCH(QString, op);
        QFETCH(bool, first);
        QFETCH(bool, second);
        QFETCH(int, firstWidth);
        std::unique_ptr<TFrameFiltroBase> row;
        if (date)
            row = std::make_unique<TFrameFiltroData>();
        else
            row = std::make_unique<TFrameFiltroPadrao>();
        row->show();
        QVERIFY(!row->edConteudo1->isVisible() && !row->edConteudo2->isVisible()); // a new row: no editor
        choose(row.get(), QStringLiteral("Entre"));
        QTest::keyClicks(row->edConteudo2, QStringLiteral("12"));
        choose(row.get(), op);
        QCOMPARE(row->edConteudo1->isVisible(), first);
        QCOMPARE(row->edConteudo2->isVisible(), second);
        QCOMPARE(row->labelA->isVisible(), second);
        QCOMPARE(row->edConteudo1->width(), firstWidth);
        QVERIFY(row->edConteudo2->text().startsWith(QLatin1String("12")));
    }

    void dateMask()
    {
        TFrameFiltroData row;
        row.show();
        choose(&row, QStringLiteral("Igual A"));
        QCOMPARE(row.edConteudo1->displayText(), TFrameFiltroData::emptyDateText());
        // The untouched mask is no value (its text() keeps the slashes, which the filter would refuse).
        QCOMPARE(row.value1(), QString());
        QCOMPARE(row.value2(), QString());
        QTest::keyClicks(row.edConteudo1, QStringLiteral("25x12/2024"));
        QCOMPARE(row.edConteudo1->text(), QStringLiteral("25/12/2024"));
        QCOMPARE(row.value1(), QStringLiteral("25/12/2024"));
    }

    // A letter takes the mask off for a relative date; emptied, the editor takes dates again;
    // values put back take the form they were typed in.
    void relativeDateEditor()
    {
        TFrameFiltroData row;
        row.show();
        choose(&row, QStringLiteral("Entre"));
        QTest::keyClicks(row.edConteudo1, QStringLiteral("mes anterior")); // typed without the accent
        QCOMPARE(row.value1(), QStringLiteral("mes anterior"));
        QVERIFY(row.edConteudo1->inputMask().isEmpty());
        // The tip says which days the token means today.
        const QDate previous = QDate::currentDate().addMonths(-1);
        QCOMPARE(row.edConteudo1->toolTip(),
            QStringLiteral("mês anterior: de %1 a %2")
                .arg(QDate(previous.year(), previous.month(), 1).toString(QStringLiteral("dd/MM/yyyy")),
                    QDate(previous.year(), previous.month(), previous.daysInMonth())
                        .toString(QStringLiteral("dd/MM/yyyy"))));
        row.edConteudo1->selectAll();
        QTest::keyClick(row.edConteudo1, Qt::Key_Delete);
        QCOMPARE(row.edConteudo1->displayText(), TFrameFiltroData::emptyDateText());
        QTest::keyClicks(row.edConteudo1, QStringLiteral("01022024"));
        QCOMPARE(row.value1(), QStringLiteral("01/02/2024"));
        QVERIFY(row.edConteudo1->toolTip().startsWith(QStringLiteral("dd/mm/aaaa")));
        row.setValues(QStringLiteral("hoje-30"), QStringLiteral("05/03/2024"));
        QCOMPARE(row.value1(), QStringLiteral("hoje-30"));
        QCOMPARE(row.value2(), QStringLiteral("05/03/2024"));
        QVERIFY(!row.edConteudo2->inputMask().isEmpty());
    }

    // A notch moves the rows by 12 pixels; a small delta not at all; the ends hold.
    void wheel()
    {
        TFrameViewConfigFiltro page;
        page.resize(620, 421);
        for (int i = 0; i < 40; ++i)
            page.addRow(new TFrameFiltroPadrao);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QScrollBar* bar = page.ScrollBox1->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 100);
        const auto turn = [&](int delta) {
            QWheelEvent event(QPointF(10, 10), page.ScrollBox1->mapToGlobal(QPointF(10, 10)), {},
                { 0, delta }, Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(page.ScrollBox1->viewport(), &event);
            QVERIFY(event.isAccepted());
        };
        turn(-120);
        QCOMPARE(bar->value(), 12);
        turn(5);
        QCOMPARE(bar->value(), 12);
        turn(1200);
        QCOMPARE(bar->value(), 0);
        turn(-120000);
        QCOMPARE(bar->value(), bar->maximum());
    }

    // A list turned by the wheel on the way down the page would change the
    // filter unseen: unfocused lists leave the wheel to the page.
    void wheelOverListsScrollsThePage()
    {
        TFrameViewConfigFiltro page;
        page.resize(620, 421);
        for (int i = 0; i < 40; ++i)
            page.addRow(new TFrameFiltroPadrao);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QScrollBar* bar = page.ScrollBox1->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 100);
        TFrameFiltroBase* row = page.rows().at(2);
        const auto turn = [](QWidget* over) {
            QWheelEvent event(QPointF(5, 5), over->mapToGlobal(QPointF(5, 5)), {}, { 0, -120 }, Qt::NoButton,
                {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(over, &event);
        };
        turn(row->edFiltro);
        QCOMPARE(row->edFiltro->currentIndex(), 0);
        QCOMPARE(bar->value(), 12);
        turn(page.ComboFiltro); // above the rows: nothing to scroll, nothing changes
        QCOMPARE(page.ComboFiltro->currentIndex(), 0);
        QCOMPARE(bar->value(), 12);
        // Once the user has clicked into the list, the wheel is the list's.
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        row->edFiltro->setFocus();
        QTRY_VERIFY(row->edFiltro->hasFocus());
        turn(row->edFiltro);
        QCOMPARE(bar->value(), 12);
        QVERIFY(row->edFiltro->currentIndex() != 0);
    }

    // The page frame fills its tab page, so the last row can be scrolled into view.
    void lastRowReachable()
    {
        openDemoReport(QStringLiteral("sqlite"));
        TViewConfigFiltro window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TFrameViewConfigFiltro* page = window.pageFrame(4);
        QWidget* sheet = window.PageControl1->currentWidget();
        QTRY_COMPARE(page->geometry(), sheet->rect());
        for (int i = 0; i < 30; ++i)
            page->addRow(new TFrameFiltroPadrao);
        QScrollBar* bar = page->ScrollBox1->verticalScrollBar();
        bar->setValue(bar->maximum());
        TFrameFiltroBase* last = page->rows().last();
        const QPoint bottom = last->mapTo(page->ScrollBox1->viewport(), QPoint(0, last->height()));
        QVERIFY2(
            bottom.y() <= page->ScrollBox1->viewport()->height(), qPrintable(QString::number(bottom.y())));
    }

    // The value boxes show where to type: a line round them on the white rows,
    // "valor" in an empty text box, the date pattern on the date boxes.
    void valueBoxesAreVisible()
    {
        TFrameFiltroPadrao text;
        TFrameFiltroData date;
        for (TFrameFiltroBase* row :
            { static_cast<TFrameFiltroBase*>(&text), static_cast<TFrameFiltroBase*>(&date) }) {
            row->show();
            QVERIFY(QTest::qWaitForWindowExposed(row));
            row->selectOperator(QStringLiteral("Entre"));
            for (QLineEdit* editor : { row->edConteudo1, row->edConteudo2 }) {
                QVERIFY(editor->isVisible());
                const QImage picture = editor->grab().toImage();
                const QColor edge = picture.pixelColor(0, picture.height() / 2);
                QVERIFY2(edge.lightness() < 200, qPrintable(edge.name()));
            }
        }
        QCOMPARE(text.edConteudo1->placeholderText(), QStringLiteral("valor"));
        QVERIFY(date.edConteudo1->toolTip().startsWith(QLatin1String("dd/mm/aaaa, ou uma data relativa")));
    }

    // Typing an operator's name into its list chooses it letter by letter; the
    // value box takes the focus when the typing pauses, not after the first letter.
    void typingAnOperatorName()
    {
        TFrameFiltroPadrao row;
        row.show();
        row.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&row));
        row.edFiltro->setFocus();
        QTRY_VERIFY(row.edFiltro->hasFocus());
        QTest::keyClicks(row.edFiltro, QStringLiteral("Cont"));
        QCOMPARE(row.operatorName(), QStringLiteral("Contém"));
        QCOMPARE(row.edConteudo1->text(), QString());
        QTRY_VERIFY(row.edConteudo1->hasFocus());
        QTest::keyClicks(row.edConteudo1, QStringLiteral("Paulo"));
        QCOMPARE(row.edConteudo1->text(), QStringLiteral("Paulo"));
    }

    // Closing and opening the window again in the same session keeps what the user typed.
    void filtersKeptForTheSession()
    {
        openDemoReport(QStringLiteral("sqlite"));
        {
            TViewConfigFiltro window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            TFrameViewConfigFiltro* page = window.pageFrame(4);
            choose(rowTitled(page, QStringLiteral("CIDADE")), QStringLiteral("Contém"));
            Test::typeInto(rowTitled(page, QStringLiteral("CIDADE"))->edConteudo1, QStringLiteral("Paulo"));
            TFrameFiltroBase* data = rowTitled(page, QStringLiteral("DATA"));
            choose(data, QStringLiteral("Entre"));
            QTest::keyClicks(data->edConteudo1, QStringLiteral("01012024"));
            QTest::keyClicks(data->edConteudo2, QStringLiteral("30062024"));
            window.close();
        }
        TViewConfigFiltro again;
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        TFrameViewConfigFiltro* page = again.pageFrame(4);
        TFrameFiltroBase* cidade = rowTitled(page, QStringLiteral("CIDADE"));
        QCOMPARE(cidade->operatorName(), QStringLiteral("Contém"));
        QCOMPARE(cidade->edConteudo1->text(), QStringLiteral("Paulo"));
        QVERIFY(cidade->edConteudo1->isVisibleTo(&again));
        TFrameFiltroBase* data = rowTitled(page, QStringLiteral("DATA"));
        QCOMPARE(data->operatorName(), QStringLiteral("Entre"));
        QCOMPARE(data->edConteudo2->text(), QStringLiteral("30/06/2024"));
        QCOMPARE(again.filterPages().first().rows.size(), page->rows().size());
        again.close();
    }

    // Two databases number their reports alike: what the window keeps for a
    // report (its filters, row limit, template, last runs) belongs to the
    // database it was chosen on. A row limit kept before the window told
    // databases apart passes to the first database that opens the report.
    void keptPerDatabase()
    {
        openDemoReport(QStringLiteral("sqlite"));
        windowHooks().designReport = nullptr;
        Test::ScopedScript script;
        const qint32 reportId = reportRowOfDataSources(wizardState().ReportIdList);
        QSettings(QStringLiteral("Qelvo"), QStringLiteral("qelvo-report-demo"))
            .setValue(QStringLiteral("LimiteLinhas/relatorio%1").arg(reportId), 7);
        {
            TViewConfigFiltro window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCOMPARE(window.edLimiteLinhas->value(), 7);
            window.edLimiteLinhas->setValue(25);
            TFrameFiltroBase* cidade = rowTitled(window.pageFrame(4), QStringLiteral("CIDADE"));
            choose(cidade, QStringLiteral("Contém"));
            Test::typeInto(cidade->edConteudo1, QStringLiteral("Paulo"));
            Test::clickButton(window.FrameButton3);
            const Test::ScriptedFilePick pick(QFileInfo(QStringLiteral("meu.fr3")).absoluteFilePath());
            QTest::mouseClick(window.btnEscolherModelo, Qt::LeftButton);
            window.close();
        }
        QVERIFY(!QSettings(QStringLiteral("Qelvo"), QStringLiteral("qelvo-report-demo"))
                     .contains(QStringLiteral("LimiteLinhas/relatorio%1").arg(reportId)));

        auto other = std::make_unique<Connection>();
        other->setProviderName(QStringLiteral("SQLite"));
        other->setDatabase(QDir(Test::scratchDir()).filePath(QStringLiteral("outro.db")));
        QFile::remove(other->database());
        other->setCreateIfMissing(true);
        other->open();
        buildDemoDatabase(*other);
        QCOMPARE(reportRowOfDataSources(wizardState().ReportIdList), reportId); // the same id, another report
        const auto openWindowOn
            = [&](Connection& connection, const std::function<void(TViewConfigFiltro&)>& check) {
                  wizardState().useConnection(&connection);
                  TViewConfigFiltro window;
                  window.show();
                  QVERIFY(QTest::qWaitForWindowExposed(&window));
                  check(window);
                  window.close();
              };
        openWindowOn(*other, [](TViewConfigFiltro& window) {
            QCOMPARE(rowTitled(window.pageFrame(4), QStringLiteral("CIDADE"))->operatorName(), QString());
            QCOMPARE(window.edLimiteLinhas->value(), 100);
            QCOMPARE(window.templateFile(), QStringLiteral("Modelo1.fr3"));
            QCOMPARE(window.lstExecucoes->count(), 1);
            QVERIFY(window.lstExecucoes->item(0)->text().startsWith(QStringLiteral("Nenhuma execução")));
        });
        openWindowOn(*m_connection, [](TViewConfigFiltro& window) {
            QCOMPARE(
                rowTitled(window.pageFrame(4), QStringLiteral("CIDADE"))->value1(), QStringLiteral("Paulo"));
            QCOMPARE(window.edLimiteLinhas->value(), 25);
            QCOMPARE(window.templateFile(), QStringLiteral("meu.fr3"));
            QCOMPARE(window.lstExecucoes->count(), 1);
            QVERIFY(window.lstExecucoes->item(0)->text().contains(QStringLiteral("CIDADE contém 'Paulo'")));
        });
        TViewConfigFiltro::forgetSessionFilters(); // a new session: the last run's filters, this database's
        openWindowOn(*other, [](TViewConfigFiltro& window) {
            QCOMPARE(rowTitled(window.pageFrame(4), QStringLiteral("CIDADE"))->operatorName(), QString());
        });
        wizardState().useConnection(m_connection.get());
        other.reset();
        QFile::remove(QDir(Test::scratchDir()).filePath(QStringLiteral("outro.db")));
        QSettings settings(QStringLiteral("Qelvo"), QStringLiteral("qelvo-report-demo"));
        settings.remove(QStringLiteral("LimiteLinhas")); // the other tests start from the defaults
        settings.remove(QStringLiteral("Modelos"));
    }

    // A report with nothing to filter says what to do: no master yet, or a
    // master that was never given fields or a command; running it names the
    // missing command rather than passing the server a bare LIMIT.
    void emptyReportSaysWhatToDo()
    {
        openDemoReport(QStringLiteral("sqlite"));
        Test::ScopedScript script;
        const qint32 demoReport = reportRowOfDataSources(wizardState().ReportIdList);
        Test::exec(*m_connection,
            QStringLiteral(
                "INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai) VALUES ('Novo', 'relatorio', "
                "(SELECT id_report_pai FROM qelvo_reports WHERE id_report = %1))")
                .arg(demoReport));
        wizardState().ReportIdList.clear(); // a report without data sources
        {
            TViewConfigFiltro window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCOMPARE(window.PageControl1->count(), 0);
            QVERIFY(window.lblSemFonte->isVisible());
            QVERIFY(window.lblSemFonte->text().contains(QStringLiteral("\"Nova Fonte de Dados\"")));
            window.close();
        }
        Test::exec(*m_connection,
            QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai) SELECT 'Fonte nova', "
                           "'1-master', id_report FROM qelvo_reports WHERE relatorio = 'Novo'"));
        const std::unique_ptr<DataSet> master = ReportWizard().QelvoDatabase().CreateQuery(
            QStringLiteral("SELECT id_report FROM qelvo_reports WHERE relatorio = 'Fonte nova'"), false,
            true);
        wizardState().ReportIdList = master->field(0).asString();
        TViewConfigFiltro window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.lblSemFonte->isVisible());
        TFrameViewConfigFiltro* page = window.pageFrame(master->field(0).asInteger());
        QVERIFY(page && page->rows().isEmpty());
        const auto* hint = page->findChild<QLabel*>(QStringLiteral("lblSemFields"));
        QVERIFY(hint && hint->isVisibleTo(&window));
        QVERIFY(hint->text().contains(QStringLiteral("\"Configurar Fields\"")));
        Test::clickButton(window.FrameButton3);
        QVERIFY(!script->boxes.isEmpty());
        QVERIFY2(script->boxes.last().text.contains(
                     QStringLiteral("A fonte de dados \"Fonte nova\" ainda não tem comando SQL")),
            qPrintable(script->boxes.last().text));
        window.close();
    }

    // A new session's window opens with the filters of the report's last run
    // on this machine, relative dates as typed; "Limpar Filtro" and a run
    // after it leave nothing to bring back. A window closed without a run
    // keeps its filters for the session only.
    void lastRunsFiltersReopen()
    {
        openDemoReport(QStringLiteral("sqlite"));
        windowHooks().designReport = nullptr;
        {
            TViewConfigFiltro window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            TFrameViewConfigFiltro* page = window.pageFrame(4);
            choose(rowTitled(page, QStringLiteral("CIDADE")), QStringLiteral("Contém"));
            Test::typeInto(rowTitled(page, QStringLiteral("CIDADE"))->edConteudo1, QStringLiteral("Paulo"));
            TFrameFiltroBase* data = rowTitled(page, QStringLiteral("DATA"));
            choose(data, QStringLiteral("Entre"));
            QTest::keyClicks(data->edConteudo1, QStringLiteral("inicio do mes"));
            QTest::keyClicks(data->edConteudo2, QStringLiteral("hoje"));
            Test::clickButton(window.FrameButton3);
            // Changed after the run and closed: this session only.
            choose(rowTitled(page, QStringLiteral("CLIENTE")), QStringLiteral("Igual A"));
            window.close();
        }
        TViewConfigFiltro::forgetSessionFilters(); // a new session
        {
            TViewConfigFiltro window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            TFrameViewConfigFiltro* page = window.pageFrame(4);
            QCOMPARE(rowTitled(page, QStringLiteral("CIDADE"))->operatorName(), QStringLiteral("Contém"));
            QCOMPARE(rowTitled(page, QStringLiteral("CIDADE"))->value1(), QStringLiteral("Paulo"));
            TFrameFiltroBase* data = rowTitled(page, QStringLiteral("DATA"));
            QCOMPARE(data->operatorName(), QStringLiteral("Entre"));
            QCOMPARE(data->value1(), QStringLiteral("inicio do mes"));
            QCOMPARE(data->value2(), QStringLiteral("hoje"));
            QCOMPARE(rowTitled(page, QStringLiteral("CLIENTE"))->operatorName(), QString());
            Test::clickButton(window.FrameButton2); // "Limpar Filtro"
            Test::clickButton(window.FrameButton3);
            window.close();
        }
        TViewConfigFiltro::forgetSessionFilters();
        TViewConfigFiltro window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TFrameViewConfigFiltro* page = window.pageFrame(4);
        for (TFrameFiltroBase* row : page->rows())
            QCOMPARE(row->operatorName(), QString());

        // Both runs are in the window's history, newest first; a click on the
        // first run puts its filters back, every other row emptied.
        QCOMPARE(window.lstExecucoes->count(), 2);
        QVERIFY(window.lstExecucoes->item(0)->text().contains(QStringLiteral("(sem filtros)")));
        const QListWidgetItem* first = window.lstExecucoes->item(1);
        QVERIFY2(first->text().contains(QStringLiteral("CIDADE contém 'Paulo'")), qPrintable(first->text()));
        QVERIFY(first->toolTip().contains(QStringLiteral("(início do mês & hoje)")));
        QVERIFY(first->toolTip().contains(QFileInfo(QStringLiteral("relatorio.pdf")).absoluteFilePath()));
        choose(rowTitled(page, QStringLiteral("VENDA")), QStringLiteral("Igual A"));
        FilterSets(*m_connection, reportRowOfDataSources(wizardState().ReportIdList))
            .save(QStringLiteral("Outro"), window.filterPages());
        window.cbFiltrosSalvos->addItem(QStringLiteral("Outro"));
        window.cbFiltrosSalvos->setCurrentIndex(window.cbFiltrosSalvos->count() - 1);
        clickItem(window.lstExecucoes, 1);
        QCOMPARE(window.cbFiltrosSalvos->currentText(), QString()); // no saved set is shown any more
        QCOMPARE(rowTitled(page, QStringLiteral("CIDADE"))->value1(), QStringLiteral("Paulo"));
        QCOMPARE(rowTitled(page, QStringLiteral("DATA"))->value2(), QStringLiteral("hoje"));
        QCOMPARE(rowTitled(page, QStringLiteral("VENDA"))->operatorName(), QString());
        window.close();
    }

    // Saved filter sets from the window: saved under a name (saving over one
    // asks), chosen to fill every row (the rest emptied; a field the report
    // lost is named), deleted after a question.
    void savedFilterSets()
    {
        openDemoReport(QStringLiteral("sqlite"));
        Test::ScopedScript script;
        TViewConfigFiltro window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.cbFiltrosSalvos->count(), 1); // none saved yet
        QVERIFY(!window.btnExcluirFiltro->isEnabled());
        TFrameViewConfigFiltro* page = window.pageFrame(4);
        TFrameFiltroBase* cidade = rowTitled(page, QStringLiteral("CIDADE"));
        TFrameFiltroBase* data = rowTitled(page, QStringLiteral("DATA"));
        choose(cidade, QStringLiteral("Contém"));
        Test::typeInto(cidade->edConteudo1, QStringLiteral("Paulo"));
        choose(data, QStringLiteral("Entre"));
        data->setValues(QStringLiteral("mês anterior"), QString());
        script->inputs = { QStringLiteral(" Mensal ") };
        QTest::mouseClick(window.btnSalvarFiltro, Qt::LeftButton);
        QCOMPARE(window.cbFiltrosSalvos->currentText(), QStringLiteral("Mensal"));
        QVERIFY(window.btnExcluirFiltro->isEnabled());

        // Another filter, then the saved one chosen: its rows, nothing else.
        Test::clickButton(window.FrameButton2);
        choose(rowTitled(page, QStringLiteral("CLIENTE")), QStringLiteral("Igual A"));
        window.cbFiltrosSalvos->setCurrentIndex(0);
        const int mensal = window.cbFiltrosSalvos->findText(QStringLiteral("Mensal"));
        window.cbFiltrosSalvos->setCurrentIndex(mensal);
        emit window.cbFiltrosSalvos->activated(mensal);
        QCOMPARE(cidade->operatorName(), QStringLiteral("Contém"));
        QCOMPARE(cidade->value1(), QStringLiteral("Paulo"));
        QCOMPARE(data->value1(), QStringLiteral("mês anterior"));
        QCOMPARE(rowTitled(page, QStringLiteral("CLIENTE"))->operatorName(), QString());

        // Saved over: asked first; "Não" keeps the old set.
        choose(cidade, QStringLiteral("Igual A"));
        script->inputs = { QStringLiteral("Mensal") };
        script->answers = { false };
        QTest::mouseClick(window.btnSalvarFiltro, Qt::LeftButton);
        QCOMPARE(script->boxes.last().icon, DialogResponder::Icon::Question);
        QCOMPARE(FilterSets(*m_connection, reportRowOfDataSources(wizardState().ReportIdList))
                     .load(QStringLiteral("Mensal"))
                     ->first()
                     .rows.first()
                     .op,
            QStringLiteral("Contém"));

        // A set naming a field the report no longer has: the rest applies, the field is named.
        QList<FilterPage> stale = window.filterPages();
        stale.first().rows << FilterRow { {}, {}, QStringLiteral("sumiu"), QStringLiteral("Igual A"),
            QStringLiteral("x"), {}, QStringLiteral("TEXTO") };
        FilterSets(*m_connection, reportRowOfDataSources(wizardState().ReportIdList))
            .save(QStringLiteral("Antigo"), stale);
        TViewConfigFiltro again;
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        // A new window chooses no set: "Excluir filtro" acts only on one the user chose.
        QCOMPARE(again.cbFiltrosSalvos->currentText(), QString());
        QVERIFY(!again.btnExcluirFiltro->isEnabled());
        const int antigo = again.cbFiltrosSalvos->findText(QStringLiteral("Antigo"));
        QVERIFY(antigo > 0);
        again.cbFiltrosSalvos->setCurrentIndex(antigo);
        emit again.cbFiltrosSalvos->activated(antigo);
        QVERIFY2(script->boxes.last().text.contains(QStringLiteral("sumiu")),
            qPrintable(script->boxes.last().text));
        QCOMPARE(rowTitled(again.pageFrame(4), QStringLiteral("CIDADE"))->operatorName(),
            QStringLiteral("Igual A"));

        script->answers = { true };
        QTest::mouseClick(again.btnExcluirFiltro, Qt::LeftButton);
        QCOMPARE(again.cbFiltrosSalvos->findText(QStringLiteral("Antigo")), -1);
        QCOMPARE(again.cbFiltrosSalvos->currentText(), QString());
        again.close();
        window.close();
    }

    // A saved set that cannot be read, or that filters nothing the report
    // still has, is refused with a box naming it and why, on every family:
    // nothing is applied. Names compare exactly: saving one that differs from
    // another only in letter case or accents asks first, saving over the same
    // name asks as before; a name with a line break and a set that filters
    // nothing are refused.
    void savedSetsRefusedAndNamedExactly_data() { Test::addFamilyRows(); }
    void savedSetsRefusedAndNamedExactly()
    {
        QFETCH(QString, family);
        openDemoReport(family);
        const qint32 reportId = reportRowOfDataSources(wizardState().ReportIdList);
        for (const auto& [name, text] : { std::pair { "Cortado", R"({"pages":[{"id_report":4)" },
                 std::pair { "Sumiu",
                     R"({"pages":[{"id_report":4,"use":"-","rows":[)"
                     R"({"field":"sumiu","op":"Igual A","values":["x",""]}]}]})" } })
            Test::exec(*m_connection,
                QStringLiteral(
                    "INSERT INTO qelvo_filter_sets (id_report, nome, filtros) VALUES (%1, '%2', %3)")
                    .arg(QString::number(reportId), QLatin1String(name),
                        quotedLiteral(QString::fromUtf8(text), Test::kindOf(family))));
        Test::ScopedScript script;
        TViewConfigFiltro window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TFrameViewConfigFiltro* page = window.pageFrame(4);
        TFrameFiltroBase* cidade = rowTitled(page, QStringLiteral("CIDADE"));
        choose(cidade, QStringLiteral("Contém"));
        Test::typeInto(cidade->edConteudo1, QStringLiteral("Paulo"));
        const auto chooseSet = [&window](const char* name) {
            const int index = window.cbFiltrosSalvos->findText(QString::fromUtf8(name));
            QVERIFY(index > 0);
            window.cbFiltrosSalvos->setCurrentIndex(index);
            emit window.cbFiltrosSalvos->activated(index);
        };
        const QList<std::pair<const char*, const char*>> refused {
            { "Cortado", "\"Cortado\" não pode ser lido: o texto não é um JSON válido" },
            { "Sumiu",
                "\"Sumiu\" não pode ser usado: o relatório não tem mais nenhum dos campos que ele filtra "
                "(sumiu)" }
        };
        for (const auto& [name, reason] : refused) {
            script->boxes.clear();
            chooseSet(name);
            QCOMPARE(script->boxes.size(), 1);
            QCOMPARE(script->boxes.first().icon, DialogResponder::Icon::Error);
            QVERIFY2(script->boxes.first().text.contains(QString::fromUtf8(reason)),
                qPrintable(script->boxes.first().text));
            QCOMPARE(filterOf(cidade), QStringLiteral("Contém|Paulo|")); // nothing applied
        }

        const auto names = [&] { return FilterSets(*m_connection, reportId).names(); };
        const auto save = [&window, &script](const QString& name) {
            script->boxes.clear();
            script->inputs = { name };
            QTest::mouseClick(window.btnSalvarFiltro, Qt::LeftButton);
        };
        save(QStringLiteral("Mensal"));
        QCOMPARE(script->boxes.size(), 1); // the name only
        // Another name only in letter case: asked, "Não" saves nothing, "Sim" a second set.
        script->answers = { false };
        save(QStringLiteral("mensal"));
        QCOMPARE(script->boxes.last().icon, DialogResponder::Icon::Question);
        QVERIFY2(script->boxes.last().text.contains(QStringLiteral("\"Mensal\"")),
            qPrintable(script->boxes.last().text));
        QVERIFY(script->boxes.last().text.contains(QStringLiteral("só em maiúsculas ou acentos")));
        QCOMPARE(names(),
            (QStringList { QStringLiteral("Cortado"), QStringLiteral("Mensal"), QStringLiteral("Sumiu") }));
        script->answers = { true };
        save(QStringLiteral("mensal"));
        QCOMPARE(names(),
            (QStringList { QStringLiteral("Cortado"), QStringLiteral("Mensal"), QStringLiteral("mensal"),
                QStringLiteral("Sumiu") }));
        QCOMPARE(window.cbFiltrosSalvos->currentText(), QStringLiteral("mensal"));
        // Only accents: asked too. The same name: the question to replace it, no other.
        script->answers = { false };
        save(QStringLiteral("Mênsal"));
        QVERIFY(script->boxes.last().text.contains(QStringLiteral("só em maiúsculas ou acentos")));
        script->answers = { true };
        save(QStringLiteral(" Mensal "));
        QCOMPARE(script->boxes.size(), 2);
        QVERIFY(script->boxes.last().text.endsWith(QStringLiteral("Substituir?")));
        QCOMPARE(names().size(), 4);

        // A name with a line break, and a set that filters nothing: refused, nothing saved.
        save(QStringLiteral("Men\nsal"));
        QCOMPARE(script->boxes.last().icon, DialogResponder::Icon::Error);
        QVERIFY(script->boxes.last().text.contains(QStringLiteral("quebras de linha")));
        Test::clickButton(window.FrameButton2); // "Limpar Filtro"
        save(QStringLiteral("Nada"));
        QCOMPARE(script->boxes.last().icon, DialogResponder::Icon::Error);
        QVERIFY(script->boxes.last().text.contains(QStringLiteral("não há filtro para salvar")));
        QCOMPARE(names().size(), 4);
        window.close();
    }

    // A detail with fields shows its rows on its master's page, under a
    // heading with its name, after the master's rows and in the tab order
    // after them; its rows are those of the master (kinds, operators); a
    // second master's "Usar Filtro de" lists the masters only.
    void detailSectionOnMastersPage()
    {
        openDemoReport(QStringLiteral("sqlite"));
        // The report's sale with its items, and the customers' list as a second master.
        wizardState().ReportIdList = QStringLiteral("4,5,7");
        TViewConfigFiltro window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.PageControl1->count(), 2); // the items get no page of their own
        QCOMPARE(window.PageControl1->tabText(0), QStringLiteral("Vendas"));
        QCOMPARE(window.PageControl1->tabText(1), QStringLiteral("Clientes"));
        TFrameViewConfigFiltro* page = window.pageFrame(4);
        QCOMPARE(page->rows().size(), 5);
        QCOMPARE(page->sections().size(), 1);
        FilterSection* items = page->section(5);
        QVERIFY(items);
        QVERIFY(!window.pageFrame(7)->section(5));
        QVERIFY(window.pageFrame(7)->sections().isEmpty());

        // The heading: the detail's name in bold, whole, over a teal line, under the master's last row.
        QCOMPARE(items->lblSecao->text(), QStringLiteral("Itens"));
        QVERIFY(items->lblSecao->isVisibleTo(&window));
        QVERIFY(items->lblSecao->font().bold());
        QVERIFY(items->lblSecao->height() >= items->lblSecao->sizeHint().height());
        QVERIFY(items->lblSecao->width() >= items->lblSecao->sizeHint().width());
        QCOMPARE(items->ShapeSecao->palette().color(QPalette::Window), QColor(0x00, 0x80, 0x80));
        QVERIFY(items->ShapeSecao->y() > items->lblSecao->geometry().bottom());
        QVERIFY(items->y() > page->rows().last()->geometry().bottom());
        // At the smallest screen the window is made for, heading and rows are there to see.
        QVERIFY(window.width() <= 1024 && window.height() <= 768);
        const QRect shown = items->lblSecao->rect().translated(
            items->lblSecao->mapTo(page->ScrollBox1->viewport(), QPoint(0, 0)));
        QVERIFY2(page->ScrollBox1->viewport()->rect().contains(shown),
            qPrintable(QStringLiteral("%1,%2").arg(shown.y()).arg(shown.bottom())));

        // One row per field of the items, by field name, as the master's rows are made.
        QStringList titles;
        for (const TFrameFiltroBase* row : items->rows())
            titles << row->lblTitulo->text();
        QCOMPARE(titles, QStringList({ "ID ITEM", "ID VENDA", "PREÇO UNIT.", "PRODUTO", "QTD", "VALOR" }));
        TFrameFiltroBase* produto = sectionRowTitled(page, 5, QStringLiteral("PRODUTO"));
        QVERIFY(dynamic_cast<TFrameFiltroPadrao*>(produto));
        QCOMPARE(produto->Field, QStringLiteral("p.descricao"));
        choose(produto, QStringLiteral("Entre"));
        QVERIFY(produto->edConteudo1->isVisible() && produto->edConteudo2->isVisible());
        QCOMPARE(produto->edConteudo1->width(), 120);

        // Tab order: the master's operator lists, then the items'.
        QList<QWidget*> chain;
        for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain())
            chain << w;
        qsizetype last = -1;
        for (const TFrameFiltroBase* row : page->allRows()) {
            const qsizetype at = chain.indexOf(row->edFiltro);
            QVERIFY2(at > last, qPrintable(row->lblTitulo->text()));
            last = at;
        }

        // "Usar Filtro de" offers the other master, never a detail; the pages say which is which.
        const auto items_of = [](QComboBox* combo) {
            QStringList texts;
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
            return texts;
        };
        QCOMPARE(items_of(page->ComboFiltro), QStringList({ "-", "Clientes" }));
        QCOMPARE(items_of(window.pageFrame(7)->ComboFiltro), QStringList({ "-", "Vendas" }));
        window.pageFrame(7)->ComboFiltro->setCurrentIndex(1);
        const QList<FilterPage> pages = window.filterPages();
        QCOMPARE(pages.size(), 3);
        QCOMPARE(pages.at(0).idReport, 4);
        QCOMPARE(pages.at(1).idReport, 5);
        QCOMPARE(pages.at(1).masterId, 4);
        QCOMPARE(pages.at(1).caption, QStringLiteral("Itens"));
        QCOMPARE(pages.at(1).useFilterOf, QStringLiteral("-"));
        QCOMPARE(pages.at(1).rows.size(), 6);
        QCOMPARE(pages.at(2).idReport, 7);
        QVERIFY(!pages.at(2).isSection());
        QCOMPARE(pages.at(2).useFilterOf, QStringLiteral("Vendas"));
        window.close();
    }

    // A detail's rows run in the detail's own SQL, joined to its link to the
    // master by AND, on every family; "Limpar Filtro" clears the page's
    // sections with its rows, the values staying.
    void detailFilterRuns_data() { Test::addFamilyRows(); }
    void detailFilterRuns()
    {
        QFETCH(QString, family);
        openDemoReport(family);
        giveItemsAWhereLine();
        windowHooks().designReport = nullptr;
        Test::ScopedScript script;
        TViewConfigFiltro window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TFrameViewConfigFiltro* page = window.pageFrame(4);
        TFrameFiltroBase* produto = sectionRowTitled(page, 5, QStringLiteral("PRODUTO"));
        TFrameFiltroBase* quantidade = sectionRowTitled(page, 5, QStringLiteral("QTD"));
        choose(produto, QStringLiteral("Igual A"));
        Test::typeInto(produto->edConteudo1, QStringLiteral("Mochila"));
        choose(quantidade, QStringLiteral("Maior que"));
        Test::typeInto(quantidade->edConteudo1, QStringLiteral("2"));

        QFile::remove(QStringLiteral("relatorio.pdf"));
        Test::clickButton(window.FrameButton3);
        QVERIFY2(script->boxes.isEmpty(), qPrintable(script->boxes.value(0).text));
        const TFilterText* itens = nullptr;
        const TFilterText* vendas = nullptr;
        for (const TFilterText& entry : std::as_const(wizardState().FilterTexts)) {
            if (entry.id == QLatin1String("5"))
                itens = &entry;
            if (entry.id == QLatin1String("4"))
                vendas = &entry;
        }
        QVERIFY(itens && vendas);
        const QString sql = itens->sql.simplified();
        QVERIFY2(QRegularExpression(QStringLiteral("WHERE i\\.id_venda = :id_venda AND p\\.descricao = "
                                                   "'Mochila'\\s+AND i\\.quantidade > '?2'?\\s"))
                     .match(sql)
                     .hasMatch(),
            qPrintable(sql));
        QVERIFY(itens->description.contains(QStringLiteral("PRODUTO igual a 'Mochila'")));
        QCOMPARE(itens->masterId, 4);
        QVERIFY(!vendas->sql.contains(QLatin1String("descricao"))); // the master runs unfiltered
        const QString text = Test::pdfText(QStringLiteral("relatorio.pdf"));
        QVERIFY2(text.contains(QStringLiteral("Mochila")), qPrintable(text.left(600)));
        QVERIFY(!text.contains(QStringLiteral("Grampeador")));

        // "Limpar Filtro": the page's rows and its sections' lose their operators.
        choose(rowTitled(page, QStringLiteral("CIDADE")), QStringLiteral("Contém"));
        Test::clickButton(window.FrameButton2);
        for (const TFrameFiltroBase* row : page->allRows())
            QCOMPARE(row->operatorName(), QString());
        QCOMPARE(produto->edConteudo1->text(), QStringLiteral("Mochila"));
        QFile::remove(QStringLiteral("relatorio.pdf"));
        Test::clickButton(window.FrameButton3);
        QVERIFY(Test::pdfText(QStringLiteral("relatorio.pdf")).contains(QStringLiteral("Grampeador")));
        window.close();
    }

    // A detail's rows are kept with the master's wherever filters are kept:
    // a saved set, the window of this session, the last run's filters in a
    // new session and "Últimas execuções"; each comes back in its section,
    // by data source and field name.
    void detailFiltersKept()
    {
        openDemoReport(QStringLiteral("sqlite"));
        giveItemsAWhereLine();
        windowHooks().designReport = nullptr;
        Test::ScopedScript script;
        const qint32 reportId = reportRowOfDataSources(wizardState().ReportIdList);
        const QString produtoFilter = QStringLiteral("Contém|Caderno|");
        {
            TViewConfigFiltro window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            TFrameViewConfigFiltro* page = window.pageFrame(4);
            TFrameFiltroBase* produto = sectionRowTitled(page, 5, QStringLiteral("PRODUTO"));
            choose(produto, QStringLiteral("Contém"));
            Test::typeInto(produto->edConteudo1, QStringLiteral("Caderno"));
            choose(rowTitled(page, QStringLiteral("CIDADE")), QStringLiteral("Igual A"));
            Test::typeInto(rowTitled(page, QStringLiteral("CIDADE"))->edConteudo1, QStringLiteral("Recife"));
            script->inputs = { QStringLiteral("Cadernos") };
            QTest::mouseClick(window.btnSalvarFiltro, Qt::LeftButton);
            const std::optional<QList<FilterPage>> saved
                = FilterSets(*m_connection, reportId).load(QStringLiteral("Cadernos"));
            QVERIFY(saved && saved->size() == 2);
            QCOMPARE(saved->at(1).idReport, 5);
            QCOMPARE(saved->at(1).rows.size(), 1);
            QCOMPARE(saved->at(1).rows.first().fieldName, QStringLiteral("produto"));

            // Emptied, then the set chosen: both rows back, in their places.
            Test::clickButton(window.FrameButton2);
            QCOMPARE(produto->operatorName(), QString());
            const int chosen = window.cbFiltrosSalvos->findText(QStringLiteral("Cadernos"));
            window.cbFiltrosSalvos->setCurrentIndex(chosen);
            emit window.cbFiltrosSalvos->activated(chosen);
            QCOMPARE(filterOf(produto), produtoFilter);
            QCOMPARE(filterOf(rowTitled(page, QStringLiteral("CIDADE"))), QStringLiteral("Igual A|Recife|"));
            // Only the master had this field name: the section's namesake stays empty.
            QCOMPARE(sectionRowTitled(page, 5, QStringLiteral("ID VENDA"))->operatorName(), QString());
            Test::clickButton(window.FrameButton3); // a run: the last-run filters and the history
            window.close();
        }
        const auto reopen = [&](const std::function<void(TViewConfigFiltro&)>& check) {
            TViewConfigFiltro window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            check(window);
            window.close();
        };
        reopen([&](TViewConfigFiltro& window) { // the same session
            QCOMPARE(
                filterOf(sectionRowTitled(window.pageFrame(4), 5, QStringLiteral("PRODUTO"))), produtoFilter);
            // Changed and closed without a run: kept for this session only.
            sectionRowTitled(window.pageFrame(4), 5, QStringLiteral("VALOR"))
                ->selectOperator(QStringLiteral("Igual A"));
        });
        TViewConfigFiltro::forgetSessionFilters(); // a new session: the last run's filters
        reopen([&](TViewConfigFiltro& window) {
            TFrameViewConfigFiltro* page = window.pageFrame(4);
            QCOMPARE(filterOf(sectionRowTitled(page, 5, QStringLiteral("PRODUTO"))), produtoFilter);
            QCOMPARE(sectionRowTitled(page, 5, QStringLiteral("VALOR"))->operatorName(), QString());
            // The history lists the run with the items' filter and puts it back.
            QCOMPARE(window.lstExecucoes->count(), 1);
            Test::clickButton(window.FrameButton2);
            clickItem(window.lstExecucoes, 0);
            QCOMPARE(filterOf(sectionRowTitled(page, 5, QStringLiteral("PRODUTO"))), produtoFilter);
            QCOMPARE(filterOf(rowTitled(page, QStringLiteral("CIDADE"))), QStringLiteral("Igual A|Recife|"));
        });
        // Only the name of the set was asked: nothing refused, no field missing.
        QCOMPARE(script->texts(), QStringList { QString() });
    }

    // "Limite de linhas" is kept per report; a run cut at it says so in the
    // preview's bar and on the exported paper.
    void rowLimit()
    {
        openDemoReport(QStringLiteral("sqlite"));
        windowHooks().designReport = nullptr;
        Test::ScopedScript script;
        {
            TViewConfigFiltro window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCOMPARE(window.lblLimiteLinhas->text(), QStringLiteral("Limite de linhas"));
            QCOMPARE(window.edLimiteLinhas->value(), 100);
            window.edLimiteLinhas->setValue(2);

            QFile::remove(QStringLiteral("relatorio.pdf"));
            Test::clickButton(window.FrameButton3);
            QVERIFY(script->boxes.isEmpty());
            const QString text = Test::pdfText(QStringLiteral("relatorio.pdf"));
            QVERIFY2(
                text.contains(QStringLiteral("Limitado às primeiras 2 linhas de Vendas: pode haver mais.")),
                qPrintable(text.left(600)));

            QString bar;
            bool shown = false;
            windowHooks().showReport = [&](TfrxReport& report) {
                PreviewDialog preview(report);
                QVERIFY(preview.prepare());
                shown = preview.noticeBar()->isVisibleTo(&preview);
                bar = preview.noticeBar()->text();
            };
            Test::clickButton(window.FrameButton1);
            Ui::installWizardUi();
            windowHooks().designReport = nullptr;
            QVERIFY(shown);
            QVERIFY2(
                bar.contains(QStringLiteral("Limitado às primeiras 2 linhas de Vendas")), qPrintable(bar));
            window.close();
        }
        TViewConfigFiltro again;
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(again.edLimiteLinhas->value(), 2);
        again.edLimiteLinhas->setValue(0); // no limit: nothing is cut, no bar
        QCOMPARE(again.rowLimit(), 0);
        bool shown = true;
        windowHooks().showReport = [&](TfrxReport& report) {
            PreviewDialog preview(report);
            QVERIFY(preview.prepare());
            shown = preview.noticeBar()->isVisibleTo(&preview);
        };
        Test::clickButton(again.FrameButton1);
        Ui::installWizardUi();
        windowHooks().designReport = nullptr;
        QVERIFY(!shown);
        QVERIFY(script->boxes.isEmpty());
    }

    // The company setting fills the header; the designer after a run says the
    // layout is generated and proposes the report's name; that layout, saved
    // and chosen as this report's template, gives its page frame to later runs
    // without printing the old run's bands again; the choice is kept per report.
    void templateAndCompany()
    {
        openDemoReport(QStringLiteral("sqlite"));
        QSettings(QStringLiteral("Qelvo"), QCoreApplication::applicationName())
            .setValue(QStringLiteral("Empresa"), QStringLiteral("ACME Ltda"));
        QList<DesignSession> sessions;
        windowHooks().designReport = [&](TfrxReport& report, const DesignSession& session) {
            sessions << session;
            auto* title = dynamic_cast<TfrxMemoView*>(report.FindObject(QStringLiteral("MemoTitulo")));
            if (!title)
                return;
            title->Text = QStringLiteral("Meu modelo: [titulo_rel]");
            report.SaveToFile(QStringLiteral("meu.fr3"));
        };
        const Test::ScriptedFilePick pick(QFileInfo(QStringLiteral("meu.fr3")).absoluteFilePath());
        Test::ScopedScript script;
        const auto count = [](const QString& text, const QString& what) { return text.count(what); };
        {
            TViewConfigFiltro window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCOMPARE(window.templateFile(), QStringLiteral("Modelo1.fr3"));
            QVERIFY(!window.btnModeloPadrao->isEnabled());
            QFile::remove(QStringLiteral("relatorio.pdf"));
            Test::clickButton(window.FrameButton3);
            const QString first = Test::pdfText(QStringLiteral("relatorio.pdf"));
            QVERIFY2(first.contains(QStringLiteral("ACME Ltda")), qPrintable(first.left(300)));
            QCOMPARE(sessions.size(), 1);
            QCOMPARE(sessions.at(0).proposedFileName, QStringLiteral("Vendas por Cliente.fr3"));
            QVERIFY(sessions.at(0).note.contains(QStringLiteral("Layout gerado")));
            QVERIFY(sessions.at(0).fileName.isEmpty());

            QTest::mouseClick(window.btnEscolherModelo, Qt::LeftButton);
            QCOMPARE(window.edModelo->text(), QStringLiteral("meu.fr3"));
            QVERIFY(window.btnModeloPadrao->isEnabled());
            QFile::remove(QStringLiteral("relatorio.pdf"));
            Test::clickButton(window.FrameButton3);
            const QString second = Test::pdfText(QStringLiteral("relatorio.pdf"));
            QVERIFY2(second.contains(QStringLiteral("Meu modelo: Vendas por Cliente")),
                qPrintable(second.left(300)));
            QCOMPARE(
                count(second, QStringLiteral("Total geral")), count(first, QStringLiteral("Total geral")));
            QCOMPARE(count(second, QStringLiteral("Filtro dos Dados")),
                count(first, QStringLiteral("Filtro dos Dados")));
            QVERIFY(script->boxes.isEmpty());
        }
        TViewConfigFiltro again;
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(again.templateFile(), QStringLiteral("meu.fr3"));
        QTest::mouseClick(again.btnModeloPadrao, Qt::LeftButton);
        QCOMPARE(again.templateFile(), QStringLiteral("Modelo1.fr3"));
        Ui::installWizardUi();
        QSettings(QStringLiteral("Qelvo"), QCoreApplication::applicationName())
            .remove(QStringLiteral("Empresa"));
    }

    // In English the operators read in English while the filter is composed from
    // the system's names; the renamed buttons keep their work.
    void englishOperators_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("second"); // the row shows a second value editor
        QTest::newRow("Contains") << "Contains"
                                  << "Contém" << false;
        QTest::newRow("Between") << "Between"
                                 << "Entre" << true;
        QTest::newRow("Greater than or equal to") << "Greater than or equal to"
                                                  << "Maior ou igual a" << false;
        QTest::newRow("Not equal to") << "Not equal to"
                                      << "Diferente de" << false;
    }
    void englishOperators()
    {
        QFETCH(QString, shown);
        QFETCH(QString, name);
        QFETCH(bool, second);
        const Test::EnglishInterface english;
        openDemoReport(QStringLiteral("sqlite"));
        struct HooksGuard
        {
            WindowHooks saved = windowHooks();
            ~HooksGuard() { windowHooks() = saved; }
        } hooks;
        int previews = 0;
        windowHooks().designReport = nullptr;
        windowHooks().showReport = [&](TfrxReport&) { ++previews; };

        Test::ScopedScript script;
        TViewConfigFiltro window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Report Filters"));
        QCOMPARE(window.FrameButton3->caption(), QStringLiteral("Export PDF"));
        TFrameViewConfigFiltro* page = window.pageFrame(4);
        QVERIFY(page);
        QCOMPARE(page->Label1->text(), QStringLiteral("Use Filter From"));

        TFrameFiltroBase* cidade = rowTitled(page, QStringLiteral("CIDADE"));
        QVERIFY(cidade);
        choose(cidade, shown); // as the user picks it: by the text shown
        QCOMPARE(cidade->operatorName(), name);
        QVERIFY(cidade->edConteudo1->isVisible());
        QCOMPARE(cidade->edConteudo2->isVisible(), second);
        QCOMPARE(cidade->labelA->isVisible(), second);
        QCOMPARE(cidade->edConteudo1->x(), 331); // the value editors keep their places
        Test::typeInto(cidade->edConteudo1, QStringLiteral("A"));
        Test::typeInto(cidade->edConteudo2, QStringLiteral("Z"));

        const QList<FilterPage> pages = window.filterPages();
        QCOMPARE(pages.size(), 2); // the master's page and its items' section
        QVERIFY(!pages.first().isSection());
        FilterRow row;
        for (const FilterRow& r : pages.first().rows) {
            if (r.title == QLatin1String("CIDADE"))
                row = r;
        }
        QCOMPARE(row.op, name);
        QVERIFY(composeRow(row).takesPart);

        QFile::remove(QStringLiteral("relatorio.pdf"));
        Test::clickButton(window.FrameButton3);
        QCOMPARE(script->boxes.size(), 0);
        QCOMPARE(previews, 0);
        QVERIFY(QFile::exists(QStringLiteral("relatorio.pdf")));
        window.close();
    }

    // From the window: a text filter and a date range exported to PDF; a bad value
    // stops the run with one box naming the field; "Limpar Filtro" clears the page.
    void runFromWindow_data() { Test::addFamilyRows(); }
    void runFromWindow()
    {
        QFETCH(QString, family);
        openDemoReport(family);
        windowHooks().designReport = nullptr; // the designer step is skipped, as in a run without windows

        Test::ScopedScript script;
        TViewConfigFiltro window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Filtros do Relatório"));
        QCOMPARE(window.PageControl1->count(), 1);
        TFrameViewConfigFiltro* page = window.pageFrame(4);
        QVERIFY(page);
        QCOMPARE(page->ComboFiltro->currentText(), QStringLiteral("-"));

        TFrameFiltroBase* cidade = rowTitled(page, QStringLiteral("CIDADE"));
        TFrameFiltroBase* data = rowTitled(page, QStringLiteral("DATA"));
        QVERIFY(cidade && data);
        QVERIFY(dynamic_cast<TFrameFiltroData*>(data));
        choose(cidade, QStringLiteral("Contém"));
        Test::typeInto(cidade->edConteudo1, QStringLiteral("Paulo"));
        choose(data, QStringLiteral("Entre"));
        QTest::keyClicks(data->edConteudo1, QStringLiteral("01012024"));
        QTest::keyClicks(data->edConteudo2, QStringLiteral("31022024"));

        QFile::remove(QStringLiteral("relatorio.pdf"));
        Test::clickButton(window.FrameButton3);
        QCOMPARE(script->boxes.size(), 1);
        QVERIFY2(script->boxes.first().text.contains(QLatin1String("DATA")),
            qPrintable(script->boxes.first().text));
        QVERIFY(!QFile::exists(QStringLiteral("relatorio.pdf")));

        data->edConteudo2->clear();
        QTest::keyClicks(data->edConteudo2, QStringLiteral("30062024"));
        Test::clickButton(window.FrameButton3);
        QCOMPARE(script->boxes.size(), 1);
        const QString text = Test::pdfText(QStringLiteral("relatorio.pdf"));
        QVERIFY2(
            text.contains(QStringLiteral("CIDADE contém 'Paulo' - DATA entre '01/01/2024' & '30/06/2024' -")),
            qPrintable(text));
        QVERIFY(text.contains(QLatin1String("CLIENTE: ")));

        // A relative date runs as the days it gives today, and prints what was typed.
        data->setValues(QStringLiteral("mês anterior"), QString());
        Test::clickButton(window.FrameButton3);
        const QDate monthStart(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        const QString relative = QStringLiteral("DATA entre '%1' & '%2' (mês anterior) -")
                                     .arg(monthStart.addMonths(-1).toString(QStringLiteral("dd/MM/yyyy")),
                                         monthStart.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY2(Test::pdfText(QStringLiteral("relatorio.pdf")).contains(relative), qPrintable(relative));

        Test::clickButton(window.FrameButton2);
        QCOMPARE(cidade->edFiltro->currentText(), QString());
        QCOMPARE(cidade->edConteudo1->text(), QStringLiteral("Paulo")); // the value stays
        Test::clickButton(window.FrameButton3);
        QVERIFY(!Test::pdfText(QStringLiteral("relatorio.pdf")).contains(QLatin1String("Filtro dos Dados")));
        window.close();
        QVERIFY(wizardState().FilterTexts.isEmpty());
    }

    // The preview's "Exportar dados" writes the data the run shows: the
    // filtered rows, as CSV or XLSX by the file's suffix, under the report's
    // title; the CSV in the dialect of the filter chosen, Portuguese's first.
    void previewExportsTheRunsData_data() { Test::addFamilyRows(); }
    void previewExportsTheRunsData()
    {
        QFETCH(QString, family);
        openDemoReport(family);
        windowHooks().designReport = nullptr;
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("dados.csv"));
        const QString rfc = dir.filePath(QStringLiteral("dados-rfc.csv"));
        const QString xlsx = dir.filePath(QStringLiteral("dados.xlsx"));
        QString status;
        windowHooks().showReport = [&](TfrxReport&) {
            const DataExport dataExport = reportDataExport();
            QCOMPARE(dataExport.fileFilters.size(), 3);
            // A name typed with ".csv" under the workbook's filter gets Portuguese's CSV too.
            status = dataExport.write(csv, dataExport.fileFilters.at(0));
            dataExport.write(rfc, dataExport.fileFilters.at(2));
            dataExport.write(xlsx, dataExport.fileFilters.at(0));
        };
        const CatalogueReport target = findCatalogueReport(QStringLiteral("Vendas por Cliente"));
        const QList<FilterPage> pages = catalogueFilterPages(target,
            { { QStringLiteral("CIDADE"), QStringLiteral("Igual A"), QStringLiteral("Campinas"), {} } });
        runFilteredReport(pages, false, runInputsOf(target));
        Ui::installWizardUi();

        QVERIFY(status.contains(QLatin1String("dados.csv")));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(text.section(u'\n', 0, 0).contains(QLatin1String("Vendas por Cliente")),
            qPrintable(text.left(80)));
        QVERIFY2(text.contains(QLatin1String("Campinas")), qPrintable(text.left(600)));
        QVERIFY(!text.contains(QLatin1String("Rio de Janeiro")));
        // The column titles: ";" between them in Portuguese's dialect, "," in RFC 4180's.
        const QString titles = text.section(QLatin1String("\r\n"), 2, 2);
        QVERIFY2(titles.count(u';') >= 2 && !titles.contains(u','), qPrintable(titles));
        QFile rfcFile(rfc);
        QVERIFY(rfcFile.open(QIODevice::ReadOnly));
        const QString rfcTitles = QString::fromUtf8(rfcFile.readAll()).section(QLatin1String("\r\n"), 2, 2);
        QCOMPARE(rfcTitles, QString(titles).replace(u';', u','));
        QFile workbook(xlsx);
        QVERIFY(workbook.open(QIODevice::ReadOnly));
        QCOMPARE(workbook.read(2), QByteArray("PK")); // a zip, as every XLSX
    }
};

QTEST_MAIN(tst_FilterWindow)
#include "tst_filterwindow.moc"
