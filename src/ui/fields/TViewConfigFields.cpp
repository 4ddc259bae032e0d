#include "ui/fields/TViewConfigFields.h"

#include "ui_TViewConfigFields.h"

#include "ui/app/ErrorHandling.h"
#include "ui/common/WindowLook.h"
#include "ui/fields/FieldGrids.h"
#include "wizard/catalogue/CatalogueTree.h"
#include "wizard/catalogue/QelvoRepoSQL.h"
#include "wizard/catalogue/ReportOptions.h"
#include "wizard/fields/FieldConfiguration.h"
#include "wizard/state/QelvoComponents.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WizardState.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyle>

namespace Qelvo::Ui {

namespace {
struct Column
{
    const char* field;
    const char* title;
    int width;
};
// The grids' columns, in order; the titles are the window's own, translated when the grids are made.
const Column kAvailable[] = {
    { "field_title", QT_TRANSLATE_NOOP("Qelvo::Ui::TViewConfigFields", "Título"), 105 },
    { "field_name", QT_TRANSLATE_NOOP("Qelvo::Ui::TViewConfigFields", "Field Name"), 109 },
    { "field_type", QT_TRANSLATE_NOOP("Qelvo::Ui::TViewConfigFields", "Tipo"), 81 },
    { "tamanho", QT_TRANSLATE_NOOP("Qelvo::Ui::TViewConfigFields", "Tam (cm)"), 61 },
};
const Column kShown[] = {
    { "posicao", QT_TRANSLATE_NOOP("Qelvo::Ui::TViewConfigFields", "POS"), 29 },
    { "field_title", QT_TRANSLATE_NOOP("Qelvo::Ui::TViewConfigFields", "Título"), 105 },
    { "field_type", QT_TRANSLATE_NOOP("Qelvo::Ui::TViewConfigFields", "Tipo"), 93 },
    { "ordenar", QT_TRANSLATE_NOOP("Qelvo::Ui::TViewConfigFields", "Ordenar"), 50 },
    { "agrupar", QT_TRANSLATE_NOOP("Qelvo::Ui::TViewConfigFields", "Agrupar"), 50 },
    { "totalizar", QT_TRANSLATE_NOOP("Qelvo::Ui::TViewConfigFields", "Totalizar"), 50 },
};
constexpr int kOrdenarColumn = 3;

/** What the chart of totals needs of each master. */
QString chartRule()
{
    return TViewConfigFields::tr(
        "O gráfico mostra, em cada master, o primeiro field totalizado por valor do primeiro field "
        "agrupado: o master precisa de um field em \"Agrupar\" e de um field numérico em \"Totalizar\", "
        "nele mesmo ou, se ele não totaliza nada, num dos seus details.");
}

/** What "Gráfico dos totais" does. */
QString chartTip()
{
    return TViewConfigFields::tr(
        "Depois do total geral de cada fonte master deste relatório, um gráfico do primeiro campo "
        "totalizado por valor do primeiro campo agrupado. Vale para todos que usam este catálogo.");
}

template <size_t N> void configure(DataSetTableView* grid, FieldGridModel* model, const Column (&columns)[N])
{
    QStringList fields;
    QHash<QString, QString> titles;
    for (const Column& c : columns) {
        fields << QString::fromLatin1(c.field);
        titles.insert(QString::fromLatin1(c.field),
            QCoreApplication::translate("Qelvo::Ui::TViewConfigFields", c.title));
    }
    model->setVisibleFields(fields);
    model->setTitles(titles);
    grid->setDataSetModel(model);
    // Widths as designed, wider by what a translated title needs beyond the
    // Portuguese one; a width the user drags stays while the window is open.
    const QFontMetrics header = grid->horizontalHeader()->fontMetrics();
    auto widths = std::make_shared<QList<int>>();
    for (const Column& c : columns) {
        // Never narrower than the title with the header's margins ("Totalizar" in 50 pixels is cut).
        const int needed = header.horizontalAdvance(titles.value(QString::fromLatin1(c.field))) + 10;
        *widths << qMax(c.width, needed);
    }
    auto apply = [grid, widths] {
        for (int i = 0; i < widths->size() && i < grid->model()->columnCount(); ++i)
            grid->setColumnWidth(i, widths->at(i));
    };
    QObject::connect(model, &QAbstractItemModel::modelReset, grid, apply);
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionResized, grid,
        [grid, widths](int section, int, int size) {
            if (section < widths->size() && grid->model()->columnCount() > section)
                (*widths)[section] = size;
        });
    apply();
}
} // namespace

TViewConfigFields::TViewConfigFields(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui_ViewConfigFields>())
    , m_configuration(std::make_unique<FieldConfiguration>())
{
    ui->setupUi(this);
    setUpLook();
    setUpGrids();
    connectHandlers();
    FormCreate();
}

TViewConfigFields::~TViewConfigFields()
{
    // The grids let go of the data sets before they are freed.
    if (m_configuration)
        FormClose();
}

void TViewConfigFields::showModal()
{
    TViewConfigFields window(wizardWindowOwner());
    window.FormShow();
    window.exec();
}

void TViewConfigFields::setUpLook()
{
    setUpWizardWindow(*this, 871, 574, pixelFont(QStringLiteral("Tahoma"), 12));
    // Beside "Fields Selecionados": the flags that feed the chart (Agrupar, Totalizar) are just below.
    chkGraficoTotais = new QCheckBox(tr("Gráfico dos totais"), this);
    chkGraficoTotais->setObjectName(QStringLiteral("chkGraficoTotais"));
    chkGraficoTotais->setGeometry(661, 110, 180, 18);
    chkGraficoTotais->setLayoutDirection(Qt::RightToLeft); // the box at the right, under the grid's edge
    chkGraficoTotais->setToolTip(chartTip());
    // Above it, on the right as well: the report's other option.
    chkMastersSemDetalhes = new QCheckBox(tr("Mostrar masters sem detalhes"), this);
    chkMastersSemDetalhes->setObjectName(QStringLiteral("chkMastersSemDetalhes"));
    chkMastersSemDetalhes->setGeometry(561, 71, 280, 18);
    chkMastersSemDetalhes->setLayoutDirection(Qt::RightToLeft);
    chkMastersSemDetalhes->setToolTip(
        tr("Quando um detail tem filtro, os masters em que nenhuma linha do detail passa no filtro ficam "
           "fora do relatório. Marque para mostrá-los assim mesmo, sem as linhas do detail. Vale para "
           "todos que usam este catálogo."));
    // Right above "Gráfico dos totais", ending where it ends: a chart the
    // report cannot draw is said where it is asked for, not found missing on paper.
    lblAvisoGrafico = new QLabel(this);
    lblAvisoGrafico->setObjectName(QStringLiteral("lblAvisoGrafico"));
    lblAvisoGrafico->setGeometry(229, 91, 612, 17);
    lblAvisoGrafico->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette warning = lblAvisoGrafico->palette();
    warning.setColor(QPalette::WindowText, QColor(0xA8, 0x4A, 0x00));
    lblAvisoGrafico->setPalette(warning);
    lblAvisoGrafico->hide();
    for (QLabel* label : { ui->Label1, ui->Label2, ui->Label7 })
        label->setFont(pixelFont(QStringLiteral("Segoe UI"), 12, true));
    struct ImageButton
    {
        QToolButton* button;
        QStyle::StandardPixmap icon;
    };
    for (const ImageButton& b : { ImageButton { ui->imgAdd, QStyle::SP_ArrowRight },
             ImageButton { ui->imgDelete, QStyle::SP_ArrowLeft },
             ImageButton { ui->imgUp, QStyle::SP_ArrowUp },
             ImageButton { ui->imgDown, QStyle::SP_ArrowDown } }) {
        b.button->setIcon(style()->standardIcon(b.icon));
        // A 16-pixel arrow in the 24-pixel button: the ones at the right stay clear of the window's edge.
        b.button->setIconSize(QSize(16, 16));
        b.button->setAutoRaise(true);
        b.button->setCursor(Qt::PointingHandCursor);
    }
}

void TViewConfigFields::setUpGrids()
{
    dsFields = new FieldGridModel(nullptr, this);
    dsFields->setGreyColumns({ 1, 2 });
    dsFields->setAlignment(3, Qt::AlignRight);
    dsFields->setBlueWhenShown(true);
    dsFields->setColumnTips({
        { 0, tr("Duplo clique, ou digite sobre a célula: muda o título do field no relatório.") },
        { 1, tr("Duplo clique: põe o field no relatório (ou use a seta para a direita).") },
        { 2, tr("Duplo clique: põe o field no relatório (ou use a seta para a direita).") },
        { 3,
            tr("Duplo clique, ou digite sobre a célula: muda a largura da coluna no relatório, em "
               "centímetros.") },
    });
    dsFields->setTypedColumns({ 0, 3 });
    configure(ui->gridFieldsDisponiveis, dsFields, kAvailable);

    dsFieldsTemp = new FieldGridModel(nullptr, this);
    for (int column = kOrdenarColumn; column < kOrdenarColumn + 3; ++column)
        dsFieldsTemp->setAlignment(column, Qt::AlignHCenter);
    dsFieldsTemp->setIconColumns({ kOrdenarColumn, kOrdenarColumn + 1, kOrdenarColumn + 2 });
    dsFieldsTemp->setColumnTips({
        { 1, tr("Duplo clique, ou digite sobre a célula: muda o título do field no relatório.") },
        { kOrdenarColumn, tr("Duplo clique: ordena por este field (crescente, decrescente, sem ordem).") },
        { kOrdenarColumn + 1,
            tr("Duplo clique: agrupa o relatório por este field (um cabeçalho a cada valor novo).") },
        { kOrdenarColumn + 2,
            tr("Duplo clique: liga ou desliga o total deste field (subtotais e total geral).") },
    });
    dsFieldsTemp->setTypedColumns({ 1 });
    configure(ui->gridFieldsSelecionados, dsFieldsTemp, kShown);
    // Titles and widths are typed in place as in a spreadsheet (a click on
    // the current cell, or typing over it); a double-click keeps its box.
    for (DataSetTableView* grid : { ui->gridFieldsDisponiveis, ui->gridFieldsSelecionados })
        grid->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::AnyKeyPressed);
    m_flags = new FlagIconDelegate(FlagIcons::make(), kOrdenarColumn, this);
    for (int column = kOrdenarColumn; column < kOrdenarColumn + 3; ++column)
        ui->gridFieldsSelecionados->setItemDelegateForColumn(column, m_flags);
}

void TViewConfigFields::connectHandlers()
{
    connect(ui->ComboBox1, &QComboBox::activated, this, guarded([this](int) { ComboBox1Change(); }));
    connect(ui->gridFieldsDisponiveis, &DataSetTableView::cellActivated, this,
        guarded([this](int column) { gridFieldsDisponiveisDblClick(column); }));
    connect(ui->gridFieldsSelecionados, &DataSetTableView::cellActivated, this,
        guarded([this](int column) { gridFieldsSelecionadosDblClick(column); }));
    // Written once the editor has closed: writing reads the shown fields
    // again, which must not happen under the editor that is committing.
    connect(dsFields, &FieldGridModel::typedIn, this,
        guarded([this](int row, int column, const QString& text) { typedInAvailable(row, column, text); }),
        Qt::QueuedConnection);
    connect(dsFieldsTemp, &FieldGridModel::typedIn, this,
        guarded([this](int row, int column, const QString& text) { typedInShown(row, column, text); }),
        Qt::QueuedConnection);
    connect(ui->gridFieldsSelecionados, &DataSetTableView::deletePressed, this,
        guarded([this] { imgDeleteClick(); }));
    connect(ui->imgAdd, &QToolButton::clicked, this, guarded([this] { imgAddClick(); }));
    connect(ui->imgDelete, &QToolButton::clicked, this, guarded([this] { imgDeleteClick(); }));
    connect(chkGraficoTotais, &QCheckBox::toggled, this, guarded([this](bool on) {
        if (m_reportId != 0 && wizardState().ActiveConnection)
            ReportOptions(*wizardState().ActiveConnection, m_reportId).setTotalsChart(on);
        showChartWarning();
    }));
    connect(chkMastersSemDetalhes, &QCheckBox::toggled, this, guarded([this](bool on) {
        if (m_reportId != 0 && wizardState().ActiveConnection)
            ReportOptions(*wizardState().ActiveConnection, m_reportId).setShowEmptyMasters(on);
    }));
    connect(ui->imgUp, &QToolButton::clicked, this, guarded([this] { imgUpClick(); }));
    connect(ui->imgDown, &QToolButton::clicked, this, guarded([this] { imgDownClick(); }));
}

void TViewConfigFields::FormCreate()
{
    IsShowing = true;
    TitledItems entries;
    ReportWizard().QelvoRepoSQL()->ListarTodos(entries);
    ui->ComboBox1->clear();
    for (const TitledItem& entry : entries)
        ui->ComboBox1->addItem(entry.text, entry.id);
    ui->ComboBox1->setCurrentIndex(-1);
    // Empty grids say nothing by themselves: the list says where to start.
    ui->ComboBox1->setPlaceholderText(tr("escolha o repositório SQL"));
}

void TViewConfigFields::FormShow()
{
    ReportWizard().LoadLogo(ui->Image1);
    // The window starts from the link the data source has, never from an
    // entry picked in the repository window or a tree node read before a
    // relink: relinking is this window's own list and question.
    wizardState().SelectedRepoSqlId = FieldConfiguration::storedRepository(wizardState().SelectedNodeId);
    const qint32 linked = wizardState().SelectedRepoSqlId;
    if (linked > 0) {
        const int index = ui->ComboBox1->findData(linked);
        ui->ComboBox1->setCurrentIndex(index);
        if (index >= 0) {
            ComboBox1Change();
        } else {
            // The entry was deleted from the repository: show the data
            // source unlinked, so the user can pick another.
            ReportWizard().QelvoComponents()->Mensagem(
                tr("O repositório SQL ligado a esta fonte de dados não existe mais. Escolha outro "
                   "repositório."));
        }
    }
    showReportOptions();
    IsShowing = false;
}

void TViewConfigFields::showReportOptions()
{
    m_reportId = reportIdOfNode(wizardState().SelectedNodeId);
    const bool offered = m_reportId != 0 && wizardState().ActiveConnection;
    chkGraficoTotais->setVisible(offered);
    chkMastersSemDetalhes->setVisible(offered);
    if (offered) {
        const ReportOptions options(*wizardState().ActiveConnection, m_reportId);
        const QSignalBlocker quiet(chkGraficoTotais);
        chkGraficoTotais->setChecked(options.totalsChart());
        const QSignalBlocker quietToo(chkMastersSemDetalhes);
        chkMastersSemDetalhes->setChecked(options.showEmptyMasters());
    }
    showChartWarning();
}

void TViewConfigFields::showChartWarning()
{
    const QString base = chartTip();
    const QString problem = m_reportId != 0 && !chkGraficoTotais->isHidden() && chkGraficoTotais->isChecked()
            && wizardState().ActiveConnection
        ? totalsChartProblem(m_reportId)
        : QString();
    // A long data-source name may not leave room for the whole sentence on
    // the line: the tips of both say it whole.
    const QString said = problem.isEmpty() ? QString() : QStringLiteral("⚠ ") + problem;
    lblAvisoGrafico->setText(
        lblAvisoGrafico->fontMetrics().elidedText(said, Qt::ElideMiddle, lblAvisoGrafico->width()));
    lblAvisoGrafico->setToolTip(
        problem.isEmpty() ? QString() : problem + QStringLiteral("\n\n") + chartRule());
    lblAvisoGrafico->setVisible(!problem.isEmpty());
    chkGraficoTotais->setToolTip(problem.isEmpty() ? base : base + QStringLiteral("\n\n") + problem);
}

void TViewConfigFields::FormClose()
{
    dsFields->setDataSet(nullptr);
    dsFieldsTemp->setDataSet(nullptr);
    m_configuration.reset();
}

void TViewConfigFields::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TViewConfigFields::showLinkedEntry()
{
    ui->ComboBox1->setCurrentIndex(ui->ComboBox1->findData(wizardState().SelectedRepoSqlId));
}

void TViewConfigFields::ComboBox1Change()
{
    const int index = ui->ComboBox1->currentIndex();
    if (index < 0 || !m_configuration)
        return;
    LinkResult result = LinkResult::Refused;
    try {
        result = m_configuration->linkRepository(
            ui->ComboBox1->itemData(index).toInt(), ui->ComboBox1->itemText(index), !IsShowing);
    } catch (...) {
        // Nothing was linked: the combo goes back to the entry that still is.
        showLinkedEntry();
        throw;
    }
    if (result == LinkResult::Refused)
        showLinkedEntry();
    if (result == LinkResult::Linked) {
        bindGrids();
        showChartWarning(); // the fields of a new entry start without flags
    }
}

void TViewConfigFields::bindGrids()
{
    dsFields->setDataSet(m_configuration ? m_configuration->fields() : nullptr);
    dsFieldsTemp->setDataSet(m_configuration ? m_configuration->selectedFields() : nullptr);
}

void TViewConfigFields::gridFieldsDisponiveisDblClick(int column)
{
    if (!m_configuration)
        return;
    switch (column) {
    case 0:
        m_configuration->editTitle();
        break;
    case 3:
        m_configuration->editWidth();
        break;
    case 1:
    case 2:
        imgAddClick();
        break;
    default:
        break;
    }
}

void TViewConfigFields::gridFieldsSelecionadosDblClick(int column)
{
    if (m_configuration && column == 1) {
        m_configuration->editShownTitle();
        return;
    }
    if (!m_configuration || column < kOrdenarColumn || column > kOrdenarColumn + 2)
        return;
    if (column == kOrdenarColumn)
        m_configuration->toggleOrdenar();
    else if (column == kOrdenarColumn + 1)
        m_configuration->toggleAgrupar();
    else
        m_configuration->toggleTotalizar();
    DataSetTableView* grid = ui->gridFieldsSelecionados;
    const int row = qMax(0, grid->currentIndex().row());
    grid->setCurrentIndex(grid->model()->index(row, 1));
    showChartWarning();
}

void TViewConfigFields::typedInAvailable(int row, int column, const QString& text)
{
    DataSet* fields = m_configuration ? m_configuration->fields() : nullptr;
    if (!fields || row >= fields->recordCount())
        return;
    fields->setRecNo(row + 1);
    if (column == 0)
        m_configuration->setTitle(text);
    else if (column == 3)
        m_configuration->setWidth(text);
}

void TViewConfigFields::typedInShown(int row, int column, const QString& text)
{
    DataSet* shown = m_configuration ? m_configuration->selectedFields() : nullptr;
    if (!shown || column != 1 || row >= shown->recordCount())
        return;
    shown->setRecNo(row + 1);
    m_configuration->setShownTitle(text);
}

void TViewConfigFields::imgAddClick()
{
    if (!m_configuration)
        return;
    m_configuration->addCurrentField();
    showChartWarning();
}

void TViewConfigFields::imgDeleteClick()
{
    if (!m_configuration)
        return;
    m_configuration->removeCurrentField();
    showChartWarning(); // a grouped or totalled field may have left the report
}

void TViewConfigFields::imgUpClick()
{
    if (m_configuration)
        m_configuration->moveCurrentField(-1);
}

void TViewConfigFields::imgDownClick()
{
    if (m_configuration)
        m_configuration->moveCurrentField(1);
}

} // namespace Qelvo::Ui

#include "moc_TViewConfigFields.cpp"
