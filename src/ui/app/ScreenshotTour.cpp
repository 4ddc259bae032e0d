#include "ui/app/ScreenshotTour.h"

#include "core/Errors.h"
#include "designer/DesignCanvas.h"
#include "designer/ReportDesigner.h"
#include "designer/ReportDocument.h"
#include "preview/PreviewDialog.h"
#include "preview/PreviewWidget.h"
#include "report/TfrxMemoView.h"
#include "report/TfrxReport.h"
#include "ui/app/MessageBoxResponder.h"
#include "ui/common/EditorScreenshots.h"
#include "ui/filters/TFrameFiltroPadrao.h"
#include "ui/filters/TFrameViewConfigFiltro.h"
#include "ui/filters/TViewConfigFiltro.h"
#include "ui/frames/TFrameButton.h"
#include "ui/preview/ReportDataExport.h"
#include "ui/principal/TViewPrincipal.h"
#include "ui/reposql/TViewRepoSQL.h"
#include "ui/settings/PasswordStore.h"
#include "wizard/catalogue/DemoDatabase.h"
#include "wizard/connection/ConnectionSettings.h"
#include "wizard/connection/TdmUniDAC.h"
#include "wizard/filters/FilterSets.h"
#include "wizard/run/CatalogueReportRun.h"
#include "wizard/state/DialogSeam.h"
#include "wizard/state/QelvoComponents.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WindowHooks.h"
#include "wizard/state/WizardState.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>
#include <optional>
#include <vector>

namespace Qelvo::Ui {

namespace {
struct ScreenshotTourTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Ui::ScreenshotTour)
};

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

/**
 * The window's picture under a plain title bar holding its caption (the
 * offscreen platform draws no window frames, and the caption is part of what
 * there is to see).
 */
QPixmap withTitleBar(const QPixmap& content, const QString& title)
{
    const int bar = 26;
    QPixmap picture(content.width(), content.height() + bar);
    picture.fill(QColor(0xE4, 0xE7, 0xEB));
    QPainter painter(&picture);
    QFont font = QApplication::font();
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x20, 0x20, 0x20));
    painter.drawText(QRect(10, 0, content.width() - 20, bar), Qt::AlignVCenter | Qt::AlignLeft, title);
    painter.drawPixmap(0, bar, content);
    painter.setPen(QColor(0x9A, 0xA0, 0xA6));
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return picture;
}

/** Saves a picture of \a widget, shown, as directory/name.png. */
void save(QWidget& widget, const QDir& directory, const QString& name)
{
    widget.show();
    settle();
    const QString path = directory.filePath(name + QStringLiteral(".png"));
    // The window manager puts the modified mark where "[*]" stands; the picture has none.
    QString title = widget.windowTitle();
    title.remove(QStringLiteral("[*]"));
    if (!withTitleBar(widget.grab(), title).save(path))
        throw FileError(ScreenshotTourTexts::tr("Não foi possível gravar \"%1\".").arg(path));
    QTextStream(stdout) << path << Qt::endl;
}

void boxPicture(const QDir& directory, const QString& name, DialogResponder::Icon icon,
    const QString& caption, const QString& text, bool question = false, bool defaultNo = false)
{
    const auto box = makeMessageBox(icon, caption, text, question, defaultNo);
    box->setWindowModality(Qt::NonModal);
    save(*box, directory, name);
    box->close();
}

void mainWindowPictures(const QDir& directory)
{
    // The SQLite demo database as scripts/demo.sh sets it up.
    ConnectionSettings sqlite;
    sqlite.port = QStringLiteral("0");
    sqlite.database = QStringLiteral("qelvo_demo.db");
    sqlite.save(QStringLiteral("SQLite"));

    TdmUniDAC dm;
    NoPasswordStore passwords;
    TViewPrincipal window(dm, passwords);
    window.setProviderText(QStringLiteral("SQLite"));
    save(window, directory, QStringLiteral("TViewPrincipal"));

    auto* button = window.findChild<TFrameButton*>(QStringLiteral("FrameButton2"));
    const QPointF inside(button->width() / 2.0, button->height() / 2.0);
    QEnterEvent enter(inside, button->mapTo(&window, inside), button->mapToGlobal(inside));
    QApplication::sendEvent(button, &enter);
    save(window, directory, QStringLiteral("TViewPrincipal-hover"));
}
/** The wizard's windows need the demo catalogue: a SQLite demo database in the scratch folder. */
class DemoCatalogue
{
public:
    DemoCatalogue()
    {
        m_connection.setProviderName(QStringLiteral("SQLite"));
        m_connection.setDatabase(QStringLiteral("tour.db"));
        m_connection.setCreateIfMissing(true);
        m_connection.open();
        buildDemoDatabase(m_connection);
        wizardState().useConnection(&m_connection);
        QDir().mkpath(QStringLiteral("temp"));
    }
    ~DemoCatalogue() { wizardState().reset(); }
    DemoCatalogue(const DemoCatalogue&) = delete;
    DemoCatalogue& operator=(const DemoCatalogue&) = delete;

private:
    Connection m_connection;
};

/** The demo's "Vendas por Cliente" made the wizard's report, as the catalogue editor does. */
CatalogueReport selectDemoReport()
{
    const CatalogueReport target = findCatalogueReport(QStringLiteral("Vendas por Cliente"));
    wizardState().ReportIdList = target.idList;
    wizardState().SelectedReportTitle = target.caption;
    return target;
}

void filterWindowPictures(const QDir& directory)
{
    DemoCatalogue demo;
    const CatalogueReport target = selectDemoReport();
    // A text filter and a date range, saved as a filter set and chosen, as a
    // user brings back the filters of a run before "Exportar PDF".
    const QString name = TViewConfigFiltro::tr("Primeiro semestre");
    FilterSets(*wizardState().ActiveConnection, target.id)
        .save(name,
            catalogueFilterPages(target,
                { { QStringLiteral("cidade"), QStringLiteral("Contém"), QStringLiteral("Paulo"), {} },
                    { QStringLiteral("data_venda"), QStringLiteral("Entre"), QStringLiteral("01/01/2024"),
                        QStringLiteral("30/06/2024") } }));
    TViewConfigFiltro window;
    window.show();
    const int chosen = window.cbFiltrosSalvos->findText(name);
    window.cbFiltrosSalvos->setCurrentIndex(chosen);
    emit window.cbFiltrosSalvos->activated(chosen);
    save(window, directory, QStringLiteral("TViewConfigFiltro"));

    // The items of each sale under their heading on the sales' page, one of them filtered too.
    for (const FilterPage& section : window.filterPages()) {
        if (!section.isSection())
            continue;
        TFrameViewConfigFiltro* page = window.pageFrame(section.masterId);
        for (TFrameFiltroBase* row : page->section(section.idReport)->rows()) {
            if (row->FieldName.compare(QLatin1String("produto"), Qt::CaseInsensitive) != 0)
                continue;
            row->selectOperator(QStringLiteral("Contém"));
            row->setValues(QStringLiteral("Caderno"), {}); // as the demo's products are named
        }
        page->ScrollBox1->ensureWidgetVisible(page->section(section.idReport)->rows().last());
        break;
    }
    save(window, directory, QStringLiteral("TViewConfigFiltro-detalhe"));
}

/**
 * Runs the demo report with \a filters as the filter window does; \a show
 * stands for the preview and \a design for the designer (empty: skipped).
 */
void runDemoReport(const QList<FieldFilter>& filters, qint32 rowLimit, std::function<void(TfrxReport&)> show,
    std::function<void(TfrxReport&, const DesignSession&)> design, std::optional<bool> totalsChart = {})
{
    DemoCatalogue demo;
    const CatalogueReport target = selectDemoReport();
    TfrxReport report;
    ReportWizard().SetReport(&report);
    const WindowHooks saved = windowHooks();
    windowHooks().showReport = std::move(show);
    windowHooks().designReport = std::move(design);
    try {
        RunInputs run = runInputsOf(target);
        run.rowLimit = rowLimit;
        run.totalsChart = totalsChart;
        runFilteredReport(catalogueFilterPages(target, filters), false, std::move(run));
    } catch (...) {
        windowHooks() = saved;
        throw;
    }
    windowHooks() = saved;
}

/**
 * A run of the demo report pictured in its own preview, once prepared, as
 * \a name; \a arrange may move the preview before the picture (the
 * designer step is skipped).
 */
void previewPicture(const QDir& directory, const QString& name, const QList<FieldFilter>& filters,
    qint32 rowLimit, const std::function<void(PreviewDialog&)>& arrange = {},
    std::optional<bool> totalsChart = {})
{
    runDemoReport(
        filters, rowLimit,
        [&](TfrxReport& prepared) {
            PreviewDialog preview(prepared);
            preview.setDataExport(reportDataExport());
            preview.setDesignerFollows(true);
            // The narrowest screen the preview is made for: every action in view.
            preview.resize(1024, 768);
            if (!preview.prepare())
                return;
            if (arrange)
                arrange(preview);
            save(preview, directory, name);
        },
        nullptr, totalsChart);
}

/**
 * The designer as a run opens it on the generated layout, with the note that
 * says so: "ReportDesigner" with the first object of the first data band selected, and
 * "ReportDesigner-edicao" at 150 % with two objects selected and a text
 * being edited in place.
 */
void designerPictures(const QDir& directory)
{
    const auto picture = [&](TfrxReport& generated, const DesignSession& session) {
        ReportDesigner designer(generated);
        designer.setNote(session.note);
        designer.resize(1280, 860);
        designer.show();
        settle();
        QStringList objects;
        for (TfrxReportPage* page : generated.pages()) {
            for (TfrxBand* band : page->bands()) {
                if (objects.isEmpty() && dynamic_cast<TfrxDataBand*>(band)) {
                    for (const auto& child : band->children())
                        objects << child->name();
                }
            }
        }
        designer.document().setSelection(objects.mid(0, 1));
        save(designer, directory, QStringLiteral("ReportDesigner"));
        designer.setZoomPercent(150);
        designer.document().setSelection(objects.mid(0, 2));
        if (auto* memo = dynamic_cast<TfrxMemoView*>(generated.FindObject(objects.value(0))))
            designer.canvas()->editText(memo);
        save(designer, directory, QStringLiteral("ReportDesigner-edicao"));
        designer.canvas()->setFocus(); // ends the editing, keeping the text
    };
    // With the chart of totals: the designer shows it as it shows any object.
    runDemoReport(
        {}, kDefaultRowLimit, [](TfrxReport&) {}, picture, true);
}

void previewPictures(const QDir& directory)
{
    // With a customer found and the outline of the groups at its side.
    previewPicture(directory, QStringLiteral("Preview"), {}, kDefaultRowLimit, [](PreviewDialog& preview) {
        const auto& groups = preview.outlineEntries();
        if (groups.size() > 1)
            preview.previewWidget()->find(groups[1].text.section(QStringLiteral(": "), 1));
    });
    // A run cut at a small row limit: the bar above the pages and the line on paper say so.
    previewPicture(directory, QStringLiteral("Preview-limite"), {}, 20);
    // "Gráfico dos totais" on: the last page, with the grand total and the chart after it.
    previewPicture(
        directory, QStringLiteral("Preview-grafico"), {}, kDefaultRowLimit,
        [](PreviewDialog& preview) {
            PreviewWidget* pages = preview.previewWidget();
            pages->showPage(pages->pageCount() - 1);
        },
        true);
    // A filter that nothing meets: the page still shows the filter, the columns and why it is empty.
    previewPicture(directory, QStringLiteral("Preview-vazio"),
        { { QStringLiteral("CIDADE"), QStringLiteral("Igual A"), QStringLiteral("Atlântida"), {} } },
        kDefaultRowLimit);
}
} // namespace

int runScreenshotTour(const QString& directoryName)
{
    QDir directory(directoryName);
    if (!directory.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << ScreenshotTourTexts::tr("Não foi possível criar a pasta %1").arg(directoryName)
                            << Qt::endl;
        return 3;
    }
    directory.setPath(directory.absolutePath());

    QTemporaryDir scratch;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(scratch.path());
    // The pictures show a new user's windows, not what this machine's user keeps (a row limit, a template).
    QSettings::setPath(
        QSettings::NativeFormat, QSettings::UserScope, scratch.filePath(QStringLiteral("config")));
    int code = 0;
    try {
        // One entry per window; the wizard's windows add theirs as they come. The
        // boxes carry the texts of the windows that show them, in the language installed.
        const std::vector<std::function<void()>> steps {
            [&] { mainWindowPictures(directory); },
            [&] {
                boxPicture(directory, QStringLiteral("Mensagem"), DialogResponder::Icon::Information,
                    applicationTitle(), TViewPrincipal::tr("A conexão foi estabelecida com sucesso."));
            },
            [&] {
                boxPicture(directory, QStringLiteral("MostraErro"), DialogResponder::Icon::Error,
                    applicationTitle(), TViewPrincipal::tr("Não conectado ao banco."));
            },
            [&] {
                boxPicture(directory, QStringLiteral("Pergunta"), DialogResponder::Icon::Question,
                    TViewRepoSQL::tr("Comando SQL"),
                    TViewRepoSQL::tr("Já existe um comando sql. Deseja substituir?"), true, true);
            },
            [&] {
                boxPicture(directory, QStringLiteral("ValidaTipoBanda"), DialogResponder::Icon::None,
                    applicationTitle(), notADataSourceText());
            },
            [&] {
                editorWindowPictures(
                    [&](QWidget& window, const QString& name) { save(window, directory, name); });
            },
            [&] { previewPictures(directory); },
            [&] { designerPictures(directory); },
            // After the runs above: its list of last runs shows them.
            [&] { filterWindowPictures(directory); },
        };
        for (const auto& step : steps)
            step();
    } catch (const Error& e) {
        QTextStream(stderr) << e.message() << Qt::endl;
        code = 3;
    }
    QDir::setCurrent(previous);
    return code;
}

} // namespace Qelvo::Ui
