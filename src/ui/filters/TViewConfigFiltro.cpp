#include "ui/filters/TViewConfigFiltro.h"

#include "core/Errors.h"
#include "db/Connection.h"
#include "ui/app/DesktopLinks.h"
#include "ui/app/ErrorHandling.h"
#include "ui/common/WindowLook.h"
#include "ui/filters/TFrameFiltroPadrao.h"
#include "ui/filters/TFrameViewConfigFiltro.h"
#include "ui/frames/TFrameButton.h"
#include "wizard/filters/FilterRowsJson.h"
#include "wizard/run/CatalogueReportRun.h"
#include "wizard/run/DataSourceWalk.h"
#include "wizard/state/DialogSeam.h"
#include "wizard/state/QelvoComponents.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WindowHooks.h"
#include "wizard/state/WizardState.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Qelvo::Ui {

namespace {
TFrameButton* runButton(QWidget* parent, const QString& caption, int top)
{
    auto* button = new TFrameButton(parent);
    button->setCaption(caption);
    resizeFrameButton(button, 200, 50);
    button->move(648, top);
    return button;
}

// The row limit is the user's choice per report, kept with the program's
// settings (not in the catalogue: another user of the database keeps his own).
QSettings programSettings()
{
    return QSettings(QStringLiteral("Qelvo"), QStringLiteral("qelvo-report-demo"));
}

/**
 * What is kept per report is kept per database too: two databases number
 * their reports alike, and the filters, row limit or template chosen for one
 * are no choice made for the other. A short digest of the database's
 * identity keeps server names and paths out of the keys.
 */
QString databaseKey()
{
    const Connection* connection = wizardState().ActiveConnection;
    const QByteArray identity = connection ? connection->identity().toUtf8() : QByteArray();
    return QString::fromLatin1(QCryptographicHash::hash(identity, QCryptographicHash::Sha1).toHex().left(12));
}

QString reportKey(QLatin1StringView group, qint32 reportId)
{
    return QStringLiteral("%1/%2/relatorio%3").arg(group, databaseKey()).arg(reportId);
}

/**
 * A value kept for the report. One kept before values were kept per database
 * passes to the first database that asks for it, rather than being lost.
 */
QVariant reportSetting(QLatin1StringView group, qint32 reportId, const QVariant& fallback = {})
{
    QSettings settings = programSettings();
    const QString key = reportKey(group, reportId);
    const QString older = QStringLiteral("%1/relatorio%2").arg(group).arg(reportId);
    if (!settings.contains(key) && settings.contains(older)) {
        settings.setValue(key, settings.value(older));
        settings.remove(older);
    }
    return settings.value(key, fallback);
}

const QLatin1StringView kRowLimits("LimiteLinhas");
const QLatin1StringView kTemplates("Modelos");
/** The filters of the report's last run on this machine. */
const QLatin1StringView kLastRuns("UltimosFiltros");

const QString kDefaultTemplate = QStringLiteral("Modelo1.fr3");

/** A filter row for \a field: dates get the date row, every other type the text and number row. */
TFrameFiltroBase* filterRowFor(const FilterRow& field)
{
    TFrameFiltroBase* row = filterValueKind(field.fieldType) == FilterValueKind::Date
        ? static_cast<TFrameFiltroBase*>(new TFrameFiltroData)
        : new TFrameFiltroPadrao;
    row->lblTitulo->setText(field.title);
    row->Field = field.field;
    row->FieldName = field.fieldName;
    row->FieldType = field.fieldType;
    return row;
}

/** The page's rows as the composition reads them. */
QList<FilterRow> filterRowsOf(const QList<TFrameFiltroBase*>& rows)
{
    QList<FilterRow> result;
    for (const TFrameFiltroBase* row : rows) {
        result.append({ row->lblTitulo->text(), row->Field, row->FieldName, row->operatorName(),
            row->value1(), row->value2(), row->FieldType });
    }
    return result;
}

/** The filters each report's window was left with, for the rest of the program's session. */
QHash<QString, QList<FilterPage>>& sessionFilters() // by reportKey()
{
    static QHash<QString, QList<FilterPage>> filters;
    return filters;
}
} // namespace

TViewConfigFiltro::TViewConfigFiltro(QWidget* parent)
    : QDialog(parent)
    , Image1(new QLabel(this))
    , PageControl1(new QTabWidget(this))
    , lblSemFonte(new QLabel(this))
    , FrameButton1(runButton(this, tr("Preview"), 88))
    , FrameButton3(runButton(this, tr("Exportar PDF"), 144))
    , FrameButton2(runButton(this, tr("Limpar Filtro"), 201))
    , lblLimiteLinhas(new QLabel(tr("Limite de linhas"), this))
    , edLimiteLinhas(new QSpinBox(this))
    , lblModelo(new QLabel(tr("Modelo do relatório"), this))
    , edModelo(new QLineEdit(this))
    , btnEscolherModelo(new QToolButton(this))
    , btnModeloPadrao(new QToolButton(this))
    , lblFiltrosSalvos(new QLabel(tr("Filtros salvos"), this))
    , cbFiltrosSalvos(new QComboBox(this))
    , btnSalvarFiltro(new QPushButton(tr("Salvar filtro"), this))
    , btnExcluirFiltro(new QPushButton(tr("Excluir filtro"), this))
    , lblUltimasExecucoes(new QLabel(tr("Últimas execuções"), this))
    , lstExecucoes(new QListWidget(this))
{
    setObjectName(QStringLiteral("TViewConfigFiltro"));
    setWindowTitle(tr("Filtros do Relatório"));
    setUpWizardWindow(*this, 903, 675, pixelFont(QStringLiteral("Segoe UI"), 12));

    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, width(), 66);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(0, 88, 637, 569);
    lblSemFonte->setObjectName(QStringLiteral("lblSemFonte"));
    lblSemFonte->setGeometry(24, 120, 589, 120);
    lblSemFonte->setWordWrap(true);
    lblSemFonte->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblSemFonte->setText(
        tr("Este relatório ainda não tem fonte de dados master: não há o que filtrar nem "
           "executar. Na janela \"Configurar Relatórios\", selecione o relatório e clique em "
           "\"Nova Fonte de Dados\"; depois, em \"Configurar Fields\", escolha o comando "
           "SQL e os fields."));
    lblSemFonte->hide();
    FrameButton1->setObjectName(QStringLiteral("FrameButton1"));
    FrameButton3->setObjectName(QStringLiteral("FrameButton3"));
    FrameButton2->setObjectName(QStringLiteral("FrameButton2"));
    FrameButton2->setOutlineColor(QColor(255, 193, 132));

    lblLimiteLinhas->setObjectName(QStringLiteral("lblLimiteLinhas"));
    lblLimiteLinhas->setGeometry(656, 270, 192, 18);
    edLimiteLinhas->setObjectName(QStringLiteral("edLimiteLinhas"));
    edLimiteLinhas->setGeometry(656, 290, 120, 26);
    edLimiteLinhas->setRange(0, 10000000);
    edLimiteLinhas->setSpecialValueText(tr("Sem limite"));
    edLimiteLinhas->setValue(kDefaultRowLimit);
    edLimiteLinhas->setToolTip(tr("Quantas linhas cada fonte de dados lê no máximo (0: sem limite). "
                                  "Um relatório cortado no limite diz isso no papel."));
    lblLimiteLinhas->setBuddy(edLimiteLinhas);

    // A template saved from the designer (its page header and footer) can
    // serve this report's later runs; the choice is kept per report.
    lblModelo->setObjectName(QStringLiteral("lblModelo"));
    lblModelo->setGeometry(656, 330, 192, 18);
    edModelo->setObjectName(QStringLiteral("edModelo"));
    edModelo->setGeometry(656, 350, 136, 26);
    edModelo->setReadOnly(true);
    edModelo->setPlaceholderText(tr("%1 (padrão)").arg(kDefaultTemplate));
    edModelo->setToolTip(tr("O modelo (.fr3) que dá o cabeçalho e o rodapé da página deste relatório. "
                            "Salve um no designer e escolha-o aqui."));
    lblModelo->setBuddy(edModelo);
    btnEscolherModelo->setObjectName(QStringLiteral("btnEscolherModelo"));
    btnEscolherModelo->setGeometry(796, 350, 26, 26);
    btnEscolherModelo->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    btnEscolherModelo->setToolTip(tr("Escolher o modelo deste relatório"));
    btnModeloPadrao->setObjectName(QStringLiteral("btnModeloPadrao"));
    btnModeloPadrao->setGeometry(824, 350, 26, 26);
    btnModeloPadrao->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    btnModeloPadrao->setToolTip(tr("Voltar ao modelo padrão (%1)").arg(kDefaultTemplate));
    // Saved filter sets live in the catalogue's database: whoever shares the
    // catalogue shares them. Beside the other run options, so no control of
    // the window moves.
    lblFiltrosSalvos->setObjectName(QStringLiteral("lblFiltrosSalvos"));
    lblFiltrosSalvos->setGeometry(656, 390, 192, 18);
    cbFiltrosSalvos->setObjectName(QStringLiteral("cbFiltrosSalvos"));
    cbFiltrosSalvos->setGeometry(656, 410, 192, 26);
    cbFiltrosSalvos->setToolTip(tr("Escolha um filtro salvo para preencher os filtros de todas as abas."));
    lblFiltrosSalvos->setBuddy(cbFiltrosSalvos);
    btnSalvarFiltro->setObjectName(QStringLiteral("btnSalvarFiltro"));
    btnSalvarFiltro->setGeometry(656, 442, 94, 26);
    btnSalvarFiltro->setToolTip(tr("Guarda os filtros de todas as abas com um nome, para este relatório."));
    btnExcluirFiltro->setObjectName(QStringLiteral("btnExcluirFiltro"));
    btnExcluirFiltro->setGeometry(754, 442, 94, 26);
    connect(cbFiltrosSalvos, &QComboBox::activated, this,
        guarded([this] { applyFilterSet(cbFiltrosSalvos->currentText()); }));
    connect(cbFiltrosSalvos, &QComboBox::currentTextChanged, this,
        [this](const QString& name) { btnExcluirFiltro->setEnabled(!name.isEmpty()); });
    connect(btnSalvarFiltro, &QPushButton::clicked, this, guarded([this] { saveFilterSet(); }));
    connect(btnExcluirFiltro, &QPushButton::clicked, this, guarded([this] { deleteFilterSet(); }));

    // The run history is the machine's: what this user ran lately, filters and all.
    lblUltimasExecucoes->setObjectName(QStringLiteral("lblUltimasExecucoes"));
    lblUltimasExecucoes->setGeometry(656, 484, 192, 18);
    lstExecucoes->setObjectName(QStringLiteral("lstExecucoes"));
    lstExecucoes->setGeometry(656, 504, 192, 153);
    lstExecucoes->setToolTip(tr("As últimas execuções deste relatório neste computador. Clique numa "
                                "para usar de novo os filtros dela."));
    lstExecucoes->setTextElideMode(Qt::ElideRight);
    lstExecucoes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstExecucoes->setAlternatingRowColors(true); // two lines a run: the colours tell the runs apart
    lblUltimasExecucoes->setBuddy(lstExecucoes);
    connect(lstExecucoes, &QListWidget::itemClicked, this,
        guarded([this](QListWidgetItem* item) { applyRecentRun(lstExecucoes->row(item)); }));

    connect(btnEscolherModelo, &QToolButton::clicked, this, guarded([this] { chooseTemplate(); }));
    connect(btnModeloPadrao, &QToolButton::clicked, this, guarded([this] { keepTemplate({}); }));

    connect(FrameButton1, &TFrameButton::clicked, this, guarded([this] { btnPreviewClick(FrameButton1); }));
    connect(FrameButton3, &TFrameButton::clicked, this, guarded([this] { btnPreviewClick(FrameButton3); }));
    connect(FrameButton2, &TFrameButton::clicked, this, guarded([this] { btnLimparFiltroClick(); }));
}

TViewConfigFiltro::~TViewConfigFiltro() = default;

void TViewConfigFiltro::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TViewConfigFiltro::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TViewConfigFiltro::FormShow()
{
    ReportWizard().LoadLogo(Image1);
    MontaAbas();
    PopulaCombosFiltro();
    const QString idList = wizardState().ReportIdList;
    m_reportId = idList.isEmpty() ? 0 : reportRowOfDataSources(idList);
    if (m_reportId != 0 && wizardState().ActiveConnection)
        m_filterSets.emplace(*wizardState().ActiveConnection, m_reportId);
    // What the window was left with in this session, else the last run's filters.
    const QString sessionKey = reportKey(kLastRuns, m_reportId);
    if (const auto kept = sessionFilters().constFind(sessionKey); kept != sessionFilters().cend())
        restoreFilters(*kept);
    else if (m_reportId != 0)
        restoreFilters(filterRowsFromJson(reportSetting(kLastRuns, m_reportId).toByteArray()));
    edLimiteLinhas->setValue(reportSetting(kRowLimits, m_reportId, kDefaultRowLimit).toInt());
    connect(edLimiteLinhas, &QSpinBox::valueChanged, this,
        [this](int limit) { programSettings().setValue(reportKey(kRowLimits, m_reportId), limit); });
    showTemplate(reportSetting(kTemplates, m_reportId).toString());
    listFilterSets();
    listRecentRuns();
}

void TViewConfigFiltro::listFilterSets(const QString& current)
{
    const bool usable = m_filterSets.has_value();
    cbFiltrosSalvos->clear();
    cbFiltrosSalvos->addItem(QString()); // none chosen
    if (usable)
        cbFiltrosSalvos->addItems(m_filterSets->names());
    cbFiltrosSalvos->setCurrentIndex(std::max(0, cbFiltrosSalvos->findText(current)));
    for (QWidget* control :
        { static_cast<QWidget*>(cbFiltrosSalvos), static_cast<QWidget*>(btnSalvarFiltro) })
        control->setEnabled(usable);
    btnExcluirFiltro->setEnabled(usable && !cbFiltrosSalvos->currentText().isEmpty());
}

void TViewConfigFiltro::applyFilterSet(const QString& name)
{
    if (name.isEmpty())
        return;
    // A set that cannot be read or that filters nothing any more raises its
    // message here, before any row changes: it is never applied as "no filter".
    const std::optional<QList<FilterPage>> saved = m_filterSets->load(name);
    if (!saved)
        return;
    requireApplicableRows(name, *saved, filterPages());
    lstExecucoes->clearSelection(); // the rows are the set's now, not a listed run's
    applyKeptFilters(*saved, tr("O filtro salvo \"%1\"").arg(name));
}

void TViewConfigFiltro::applyKeptFilters(const QList<FilterPage>& kept, const QString& origin)
{
    const QStringList missing = fieldsMissingFrom(kept, filterPages());
    // What was kept is the whole filter: rows it does not name are emptied.
    for (qint32 id : std::as_const(m_pageIds))
        for (TFrameFiltroBase* row : pageFrame(id)->allRows()) {
            row->clearOperator();
            row->setValues({}, {});
        }
    restoreFilters(kept);
    if (!missing.isEmpty())
        ReportWizard().QelvoComponents()->Mensagem(
            tr("%1 usa campos que o relatório não tem mais (%2); o resto foi aplicado.")
                .arg(origin, missing.join(QStringLiteral(", "))));
}

void TViewConfigFiltro::listRecentRuns()
{
    const Connection* connection = wizardState().ActiveConnection;
    m_recentRuns
        = m_reportId != 0 && connection ? recentRuns(m_reportId, connection->identity()) : QList<RunRecord>();
    lstExecucoes->clear();
    if (m_recentRuns.isEmpty()) {
        // Says what will appear here, rather than an empty box.
        auto* none
            = new QListWidgetItem(tr("Nenhuma execução ainda.\nAs próximas aparecem aqui."), lstExecucoes);
        none->setFlags(Qt::NoItemFlags);
        return;
    }
    const QFontMetrics metrics(lstExecucoes->font());
    const int room = lstExecucoes->viewport()->width() - 8;
    for (const RunRecord& run : std::as_const(m_recentRuns)) {
        // A run whose output is not all there is is marked, and its tip says why.
        const bool partial = !run.complete || run.cut;
        const QString first = tr("%1%2 · %3 pág.")
                                  .arg(partial ? QStringLiteral("⚠ ") : QString(),
                                      QLocale().toString(run.when, QStringLiteral("dd/MM HH:mm")),
                                      QString::number(run.pages));
        const QString filters = run.filters.isEmpty() ? tr("(sem filtros)") : run.filters;
        auto* item = new QListWidgetItem(
            first + u'\n' + metrics.elidedText(filters, Qt::ElideRight, room), lstExecucoes);
        QStringList details { QLocale().toString(run.when, QLocale::ShortFormat),
            tr("Filtros: %1").arg(filters), tr("Linhas: %1").arg(run.rows),
            tr("%1 página(s) em %2 s")
                .arg(QString::number(run.pages), QLocale().toString(run.seconds, 'f', 2)) };
        if (!run.output.isEmpty())
            details << tr("Arquivo: %1").arg(run.output);
        if (!run.complete)
            details << tr("Cancelada antes da última página.");
        else if (run.cut)
            details << tr("Cortada no limite de linhas: pode haver mais linhas do que ela mostrou.");
        details << tr("Clique para usar de novo estes filtros.");
        item->setToolTip(details.join(u'\n'));
    }
}

void TViewConfigFiltro::applyRecentRun(int row)
{
    if (row < 0 || row >= m_recentRuns.size())
        return;
    const RunRecord& run = m_recentRuns.at(row);
    // The rows are no saved set's any more: the list must not name one ("Salvar filtro" would offer its
    // name).
    cbFiltrosSalvos->setCurrentIndex(0);
    applyKeptFilters(run.filterRows,
        tr("A execução de %1").arg(QLocale().toString(run.when, QStringLiteral("dd/MM/yyyy HH:mm"))));
}

void TViewConfigFiltro::saveFilterSet()
{
    QString name = cbFiltrosSalvos->currentText();
    if (!dialogResponder().input(tr("Salvar filtro"), tr("Nome do filtro salvo"), name))
        return;
    name = filterSetName(name);
    const QList<FilterPage> pages = filterPages();
    // A set that filters nothing would be refused when chosen.
    if (applicableRowCount(pages, pages) == 0)
        throw Error(tr("Nenhuma linha tem operador e valor: não há filtro para salvar."));
    const QString lookalike = m_filterSets->lookalikeOf(name);
    if (m_filterSets->contains(name)) {
        if (!ReportWizard().QelvoComponents()->Pergunta(tr("Salvar filtro"),
                tr("Já existe um filtro salvo \"%1\" neste relatório. Substituir?").arg(name), true))
            return;
    } else if (!lookalike.isEmpty()
        && !ReportWizard().QelvoComponents()->Pergunta(tr("Salvar filtro"),
            tr("Já existe um filtro salvo \"%1\" neste relatório, que difere de \"%2\" só em maiúsculas "
               "ou acentos. Salvar \"%2\" como outro filtro?")
                .arg(lookalike, name),
            true)) {
        return;
    }
    m_filterSets->save(name, pages);
    listFilterSets(name);
}

void TViewConfigFiltro::deleteFilterSet()
{
    const QString name = cbFiltrosSalvos->currentText();
    if (name.isEmpty()
        || !ReportWizard().QelvoComponents()->Pergunta(
            tr("Excluir filtro"), tr("Excluir o filtro salvo \"%1\"?").arg(name), true))
        return;
    m_filterSets->remove(name);
    listFilterSets();
}

qint32 TViewConfigFiltro::rowLimit() const
{
    return edLimiteLinhas->value();
}

QString TViewConfigFiltro::templateFile() const
{
    return edModelo->text().isEmpty() ? kDefaultTemplate : edModelo->text();
}

void TViewConfigFiltro::chooseTemplate()
{
    const QString file = filePrompts().fileToOpen(this, tr("Modelos de relatório (*.fr3)"));
    if (file.isEmpty())
        return;
    // A file in the working directory is kept by its name, so the folder can move.
    const QString relative = QDir::current().relativeFilePath(file);
    keepTemplate(relative.startsWith(QLatin1String("..")) ? QDir::cleanPath(file) : relative);
}

void TViewConfigFiltro::showTemplate(const QString& file)
{
    edModelo->setText(file);
    edModelo->setCursorPosition(0);
    btnModeloPadrao->setEnabled(!file.isEmpty());
}

void TViewConfigFiltro::keepTemplate(const QString& file)
{
    showTemplate(file);
    if (m_reportId == 0)
        return;
    if (file.isEmpty())
        programSettings().remove(reportKey(kTemplates, m_reportId));
    else
        programSettings().setValue(reportKey(kTemplates, m_reportId), file);
}

void TViewConfigFiltro::FormClose()
{
    if (m_reportId != 0)
        sessionFilters().insert(reportKey(kLastRuns, m_reportId), filterPages());
    wizardState().FilterTexts.clear();
}

void TViewConfigFiltro::forgetSessionFilters()
{
    sessionFilters().clear();
}

void TViewConfigFiltro::forgetLastRunFilters()
{
    programSettings().remove(kLastRuns);
}

void TViewConfigFiltro::restoreFilters(const QList<FilterPage>& pages)
{
    // Matched by data source (a master's page or a detail's section) and
    // field name: a field added since shows empty, one removed is dropped.
    for (const FilterPage& page : pages) {
        if (TFrameViewConfigFiltro* frame = pageFrame(page.idReport)) {
            const int use = frame->ComboFiltro->findText(page.useFilterOf);
            if (use >= 0)
                frame->ComboFiltro->setCurrentIndex(use);
        }
        for (TFrameFiltroBase* row : rowsOf(page.idReport)) {
            for (const FilterRow& saved : page.rows) {
                if (saved.fieldName != row->FieldName)
                    continue;
                row->setValues(saved.text1, saved.text2);
                row->selectOperator(saved.op);
            }
        }
    }
}

void TViewConfigFiltro::MontaAbas()
{
    // One page per master, in ascending id, with a row per field of it:
    // hidden and filter-only fields too. Each detail and subdetail that has
    // fields follows on its master's page, under a heading with its name.
    for (const FilterPage& page : filterPagesOf(wizardState().ReportIdList)) {
        if (page.isSection()) {
            TFrameViewConfigFiltro* frame = pageFrame(page.masterId);
            if (!frame)
                continue;
            frame->setUpdatesEnabled(false);
            FilterSection* section = frame->addSection(page.idReport, page.caption);
            for (const FilterRow& field : page.rows)
                frame->addRow(section, filterRowFor(field));
            frame->setUpdatesEnabled(true);
            m_sections << Section { page.idReport, page.masterId, page.caption };
            continue;
        }
        auto* frame = new TFrameViewConfigFiltro;
        frame->setObjectName(QStringLiteral("ScrollFrame%1").arg(page.idReport));
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("TabSheet%1").arg(page.idReport));
        // The frame fills the page below the tabs, so the last rows scroll into view.
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(frame);
        PageControl1->addTab(sheet, page.caption);
        frame->setUpdatesEnabled(false);
        for (const FilterRow& field : page.rows)
            frame->addRow(filterRowFor(field));
        if (page.rows.isEmpty())
            frame->showHint(tr("Esta fonte de dados ainda não tem fields. Na janela \"Configurar "
                               "Relatórios\", selecione-a e clique em \"Configurar Fields\" para escolher "
                               "o comando SQL e os fields."));
        frame->setUpdatesEnabled(true);
        m_pageIds << page.idReport;
    }
    // An empty pane would leave a newcomer guessing why there is nothing here.
    lblSemFonte->setVisible(PageControl1->count() == 0);
    lblSemFonte->raise();
}

void TViewConfigFiltro::PopulaCombosFiltro()
{
    for (int i = 0; i < PageControl1->count(); ++i) {
        QComboBox* combo = pageFrame(m_pageIds.at(i))->ComboFiltro;
        combo->clear();
        combo->addItem(QStringLiteral("-"));
        for (int j = 0; j < PageControl1->count(); ++j) {
            if (j != i)
                combo->addItem(PageControl1->tabText(j));
        }
        combo->setCurrentIndex(0);
    }
}

TFrameViewConfigFiltro* TViewConfigFiltro::pageFrame(qint32 idReport) const
{
    return PageControl1->findChild<TFrameViewConfigFiltro*>(QStringLiteral("ScrollFrame%1").arg(idReport));
}

QList<FilterPage> TViewConfigFiltro::filterPages() const
{
    QList<FilterPage> pages;
    for (int i = 0; i < m_pageIds.size(); ++i) {
        const qint32 master = m_pageIds.at(i);
        const TFrameViewConfigFiltro* frame = pageFrame(master);
        FilterPage page;
        page.idReport = master;
        page.caption = PageControl1->tabText(i);
        page.useFilterOf = frame->ComboFiltro->currentText();
        page.rows = filterRowsOf(frame->rows());
        pages << page;
        // The master's details and subdetails right after it, in the order the page shows them.
        for (const Section& section : m_sections) {
            if (section.masterId != master)
                continue;
            FilterPage detail;
            detail.idReport = section.idReport;
            detail.caption = section.caption;
            detail.masterId = master;
            detail.rows = filterRowsOf(frame->section(section.idReport)->rows());
            pages << detail;
        }
    }
    return pages;
}

QList<TFrameFiltroBase*> TViewConfigFiltro::rowsOf(qint32 idReport) const
{
    if (m_pageIds.contains(idReport))
        return pageFrame(idReport)->rows();
    for (const Section& section : m_sections) {
        if (section.idReport == idReport)
            return pageFrame(section.masterId)->section(idReport)->rows();
    }
    return {};
}

void TViewConfigFiltro::btnPreviewClick(TFrameButton* sender)
{
    const bool exportPdf = sender == FrameButton3;
    // The window runs the report the catalogue tree selected.
    RunInputs run = RunInputs::ofWizardState();
    run.reportId = m_reportId;
    run.templateFile = templateFile();
    run.rowLimit = rowLimit();
    const QList<FilterPage> pages = filterPages();
    // Kept before the run: a run that fails on its data still had these filters.
    if (m_reportId != 0)
        programSettings().setValue(reportKey(kLastRuns, m_reportId), filterRowsToJson(pages));
    runFilteredReport(pages, exportPdf, std::move(run));
    listRecentRuns();
}

void TViewConfigFiltro::btnLimparFiltroClick()
{
    LimpaFiltro();
}

void TViewConfigFiltro::LimpaFiltro()
{
    const int current = PageControl1->currentIndex();
    if (current < 0)
        return;
    // The page's details' sections are part of the page.
    for (TFrameFiltroBase* row : pageFrame(m_pageIds.at(current))->allRows())
        row->clearOperator();
}

void TViewConfigFiltro::ConfigFiltros()
{
    TViewConfigFiltro window(wizardWindowOwner());
    window.exec();
}

void installFilterWindow()
{
    windowHooks().showConfigFiltros = [] { TViewConfigFiltro::ConfigFiltros(); };
}

} // namespace Qelvo::Ui

#include "moc_TViewConfigFiltro.cpp"
