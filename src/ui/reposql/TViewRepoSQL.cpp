#include "ui/reposql/TViewRepoSQL.h"

#include "ui_TViewRepoSQL.h"

#include "core/Errors.h"
#include "db/DataSet.h"
#include "layout/CatalogueKind.h"
#include "ui/app/ErrorHandling.h"
#include "ui/common/WindowLook.h"
#include "ui/reposql/SqlResultWindow.h"
#include "ui/reposql/WindowPlacement.h"
#include "wizard/catalogue/QelvoRepoSQL.h"
#include "wizard/fields/MasterLink.h"
#include "wizard/fields/QelvoTrataDados.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/gateway/QueryTrial.h"
#include "wizard/state/DialogSeam.h"
#include "wizard/state/QelvoComponents.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WizardState.h"

#include <QCollator>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

namespace Qelvo::Ui {

namespace {
std::shared_ptr<IQelvoComponents> components()
{
    return ReportWizard().QelvoComponents();
}

QString quoted(const QString& text)
{
    return u'\'' + QString(text).replace(u'\'', QLatin1String("''")) + u'\'';
}
} // namespace

TViewRepoSQL::TViewRepoSQL(std::shared_ptr<IQelvoRepoSQL> repoSQL, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui_ViewRepoSQL>())
    , FRepoSQL(std::move(repoSQL))
{
    ui->setupUi(this);
    setUpLook();
    connectHandlers();
}

TViewRepoSQL::~TViewRepoSQL() = default;

void TViewRepoSQL::showModal(std::shared_ptr<IQelvoRepoSQL> repoSQL)
{
    TViewRepoSQL window(std::move(repoSQL), wizardWindowOwner());
    window.fillEntryList();
    window.FormShow();
    window.exec();
}

void TViewRepoSQL::setUpLook()
{
    setUpWizardWindow(*this, 966, 596, pixelFont(QStringLiteral("Segoe UI"), 12));
    for (QLabel* label : { ui->Label1, ui->Label2, ui->Label3 })
        label->setFont(pixelFont(QStringLiteral("Segoe UI"), 12, true));
    // The form's text, with "&" shown as written.
    ui->Label2->setTextFormat(Qt::PlainText);
    const QStyle* look = style();
    setUpFrameButtons({
        { ui->FrameButton4, tr("Novo Reposit."), look->standardIcon(QStyle::SP_FileDialogNewFolder),
            QColor(0x43, 0xB6, 0x85) },
        { ui->FrameButton5, tr("Excluir Reposit."), look->standardIcon(QStyle::SP_TrashIcon),
            QColor(0xFF, 0x6A, 0x6A) },
        { ui->btnGerarSQL, tr("Gerar SQL"), look->standardIcon(QStyle::SP_FileDialogDetailedView) },
        { ui->btnTestarSQL, tr("Testar SQL"), look->standardIcon(QStyle::SP_MediaPlay) },
        { ui->btnSalvarSQL, tr("Salvar SQL"), look->standardIcon(QStyle::SP_DialogSaveButton) },
    });
    for (TFrameButton* button : { ui->FrameButton4, ui->FrameButton5 })
        resizeFrameButton(button, 150, 45);
    for (TFrameButton* button : { ui->btnGerarSQL, ui->btnTestarSQL, ui->btnSalvarSQL })
        resizeFrameButton(button, 150, 50);
    ui->comboTabelas->setEditable(false);
    ui->ListBox1->viewport()->installEventFilter(this);
    // The way through the window: an entry first, then a table to generate from.
    ui->FrameButton4->setToolTip(tr("Cria um repositório: um comando SQL com um título. Não precisa de "
                                    "seleção."));
    ui->FrameButton5->setToolTip(tr("Exclui o repositório selecionado na lista."));
    ui->btnGerarSQL->setToolTip(tr("Escreve no editor um SELECT com as colunas da tabela escolhida em "
                                   "Tables & View. Precisa de um repositório selecionado na lista (ou "
                                   "criado com Novo Reposit.) e de uma tabela."));
    ui->btnTestarSQL->setToolTip(tr("Executa o SQL do editor só para leitura e mostra as linhas numa janela "
                                    "ao lado. Nada é gravado no banco."));
    ui->btnSalvarSQL->setToolTip(tr("Grava o SQL do editor no repositório selecionado."));
    ui->comboTabelas->setPlaceholderText(tr("escolha a tabela"));

    // The line under the editor: how a detail follows its master, said while one is selected.
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("lblDica"));
    m_hint->setGeometry(311, 580, 654, 15);
    m_hint->setFont(pixelFont(QStringLiteral("Segoe UI"), 11));
    m_hint->setTextFormat(Qt::PlainText);
    const QString tipo = wizardState().SelectedNodeType;
    const std::optional<CatalogueKind> kind = catalogueKindOf(tipo);
    const bool detail = kind == CatalogueKind::Detail || kind == CatalogueKind::SubDetail;
    // Short enough for the line; the whole rule is in its tooltip.
    m_hint->setText(detail
            ? tr("Fonte %1: cada :campo do SQL recebe o valor da coluna de mesmo nome da fonte acima")
                  .arg(tipo.mid(2))
            : QString());
    m_hint->setToolTip(detail
            ? tr("Fonte %1: o SQL dela segue a linha atual da fonte de dados acima por quantos parâmetros "
                 "quiser, escritos como :nome, cada um com o nome de uma coluna daquela fonte (maiúsculas ou "
                 "minúsculas, tanto faz), por exemplo WHERE itens.id_pedido = :id_pedido AND itens.entrega "
                 ">= :data_pedido. Um parâmetro sem coluna de mesmo nome impede o relatório de rodar, "
                 "dizendo qual é.")
                  .arg(tipo.mid(2))
            : QString());
    m_hint->setVisible(detail);
}

void TViewRepoSQL::showEditorHint()
{
    ui->Memo1->setPlaceholderText(wizardState().SelectedRepoSqlId == 0
            ? tr("Crie um repositório com \"Novo Reposit.\" ou escolha um na lista à esquerda para escrever "
                 "ou gerar o SQL aqui.")
            : tr("Digite o SELECT, ou escolha uma tabela em \"Tables & View\" e clique em \"Gerar SQL\"."));
    // A shorter hint leaves the old one's lines on screen unless the editor repaints.
    ui->Memo1->viewport()->update();
}

void TViewRepoSQL::connectHandlers()
{
    connect(ui->FrameButton4, &TFrameButton::clicked, this, guarded([this] { FrameButton4Label1Click(); }));
    connect(ui->FrameButton5, &TFrameButton::clicked, this, guarded([this] { FrameButton5Label1Click(); }));
    connect(ui->btnGerarSQL, &TFrameButton::clicked, this, guarded([this] { btnGerarSQLClick(); }));
    connect(ui->btnTestarSQL, &TFrameButton::clicked, this, guarded([this] { btnTestarSQLClick(); }));
    connect(ui->btnSalvarSQL, &TFrameButton::clicked, this, guarded([this] { btnSalvarSQLClick(); }));
    // The keyboard moves the selection too, and a list box reports that as a click.
    connect(ui->ListBox1, &QListWidget::currentRowChanged, this, guarded([this](int) {
        if (!m_mouseInList)
            ListBox1Click();
    }));
}

bool TViewRepoSQL::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->ListBox1->viewport()) {
        // Only the left button picks an entry: a right or middle click would
        // highlight one entry while the editor and the buttons kept another.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                return true;
            break;
        case QEvent::MouseMove:
            if (!(static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)
                && static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton)
                return true;
            break;
        default:
            break;
        }
        if (event->type() == QEvent::MouseButtonPress)
            m_mouseInList = true;
        if (event->type() == QEvent::MouseButtonRelease && m_mouseInList) {
            m_mouseInList = false;
            // The list selects on the press, so the clicked entry is current by now.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                runGuarded([this] { ListBox1Click(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TViewRepoSQL::fillEntryList()
{
    TitledItems entries;
    FRepoSQL->ListarTodos(entries);
    const QSignalBlocker blocker(ui->ListBox1);
    ui->ListBox1->clear();
    for (const TitledItem& entry : entries) {
        auto* item = new QListWidgetItem(entry.text, ui->ListBox1);
        item->setData(Qt::UserRole, entry.id);
    }
    ui->ListBox1->setCurrentRow(-1);
}

void TViewRepoSQL::reset()
{
    wizardState().SelectedRepoSqlId = 0;
    FTexto.clear();
    ui->Memo1->clear();
    m_storedText = ui->Memo1->text();
    showEditorHint();
}

void TViewRepoSQL::loadEntryText()
{
    showEditorHint();
    ui->Memo1->setText(FRepoSQL->GetSQL(wizardState().SelectedRepoSqlId));
    // Compared in the editor's own form of the text (its line breaks), so a
    // text loaded and left alone never counts as changed.
    m_storedText = ui->Memo1->text();
}

bool TViewRepoSQL::hasUnsavedText() const
{
    return wizardState().SelectedRepoSqlId != 0 && ui->Memo1->text() != m_storedText;
}

bool TViewRepoSQL::settleUnsavedText()
{
    if (!hasUnsavedText())
        return true;
    switch (dialogResponder().questionWithCancel(tr("Repositório SQL"), tr("Salvar as alterações?"))) {
    case DialogResponder::Choice::Yes:
        return saveEntry();
    case DialogResponder::Choice::No:
        // The user lets the typed text go; nothing more to ask about it.
        m_storedText = ui->Memo1->text();
        return true;
    case DialogResponder::Choice::Cancel:
        break;
    }
    return false;
}

void TViewRepoSQL::selectEntryRow(qint32 id)
{
    const QSignalBlocker blocker(ui->ListBox1);
    for (int row = 0; row < ui->ListBox1->count(); ++row) {
        if (ui->ListBox1->item(row)->data(Qt::UserRole).toInt() == id) {
            ui->ListBox1->setCurrentRow(row);
            return;
        }
    }
    ui->ListBox1->setCurrentRow(-1);
}

bool TViewRepoSQL::saveEntry()
{
    if (!entrySelected())
        return false;
    if (ui->Memo1->lines().isEmpty()) {
        components()->MostraErro(tr("Não há consulta para salvar."));
        return false;
    }
    // The entry the editor holds, under its own title: the state and FTexto
    // name it, whatever the list shows.
    ReportWizard().QelvoRepoSQL()->Salvar(wizardState().SelectedRepoSqlId, FTexto, ui->Memo1->text());
    m_storedText = ui->Memo1->text();
    components()->Mensagem(tr("Comando SQL salvo."));
    return true;
}

void TViewRepoSQL::done(int result)
{
    // Closing with unsaved text asks first; "Cancelar" keeps the window open.
    bool close = false;
    runGuarded([this, &close] { close = settleUnsavedText(); });
    if (close)
        QDialog::done(result);
}

bool TViewRepoSQL::entrySelected()
{
    if (wizardState().SelectedRepoSqlId != 0)
        return true;
    components()->MostraErro(tr("Selecione um repositorio."));
    return false;
}

void TViewRepoSQL::FormShow()
{
    reset();
    loadEntryText();
    QStringList tables;
    ReportWizard().LoadLogo(ui->Image1).QelvoDatabase().ListTablesAndViews(tables);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(tables.begin(), tables.end(), collator);
    ui->comboTabelas->clear();
    ui->comboTabelas->addItems(tables);
    ui->comboTabelas->setCurrentIndex(-1);
}

void TViewRepoSQL::ListBox1Click()
{
    QListWidgetItem* item = ui->ListBox1->currentItem();
    if (!item || !item->isSelected())
        return;
    const qint32 id = item->data(Qt::UserRole).toInt();
    const qint32 current = wizardState().SelectedRepoSqlId;
    // The entry being edited, clicked again, keeps what is typed.
    if (id == current && hasUnsavedText())
        return;
    if (id != current && !settleUnsavedText()) {
        selectEntryRow(current); // "Cancelar": the highlight goes back to the entry in the editor
        return;
    }
    FTexto = item->text();
    wizardState().SelectedRepoSqlId = id;
    loadEntryText();
}

void TViewRepoSQL::FrameButton4Label1Click()
{
    if (!settleUnsavedText())
        return;
    QString title;
    if (!dialogResponder().input(tr("Novo Repositório"), tr("Digite descrição"), title))
        return;
    FRepoSQL->Salvar(0, title, QString());
    fillEntryList();
    for (int row = 0; row < ui->ListBox1->count(); ++row) {
        if (ui->ListBox1->item(row)->text().compare(title, Qt::CaseInsensitive) == 0) {
            {
                const QSignalBlocker blocker(ui->ListBox1);
                ui->ListBox1->setCurrentRow(row);
            }
            ListBox1Click();
            break;
        }
    }
}

void TViewRepoSQL::FrameButton5Label1Click()
{
    if (!entrySelected())
        return;
    // Data sources that use the entry lose their SQL with it: the question says how many.
    const qint32 users = countDataSourcesUsing(wizardState().SelectedRepoSqlId);
    QString question = tr("Deseja excluir o repositório %1?").arg(quoted(FTexto));
    if (users == 1)
        question += QStringLiteral("\n\n")
            + tr("Ele é usado por 1 fonte de dados, que ficará sem repositório SQL.");
    else if (users > 1)
        question += QStringLiteral("\n\n")
            + tr("Ele é usado por %1 fontes de dados, que ficarão sem repositório SQL.").arg(users);
    if (!components()->Pergunta(tr("Excluir repositório"), question, users > 0))
        return;
    // The controller's delete is the window's statement: DELETE ... WHERE id_reposql = id.
    FRepoSQL->Excluir(wizardState().SelectedRepoSqlId);
    fillEntryList();
    reset();
}

void TViewRepoSQL::btnGerarSQLClick()
{
    if (!entrySelected())
        return;
    if (!ui->Memo1->text().trimmed().isEmpty()
        && !components()->Pergunta(
            tr("Comando SQL"), tr("Já existe um comando sql. Deseja substituir?"), true))
        return;
    if (ui->comboTabelas->currentIndex() < 0) {
        components()->Mensagem(tr("Selecione uma tabela"));
        return;
    }
    const QString table = ui->comboTabelas->currentText();
    ui->Memo1->setLines(withMasterLinkProposal(ReportWizard().QelvoTrataDados()->GenerateSQL(table), table,
        masterSqlOfSelection(), primaryKeyOf(table)));
}

void TViewRepoSQL::btnTestarSQLClick()
{
    if (ui->Memo1->lines().isEmpty()) {
        components()->MostraErro(tr("Não há consulta para executar."));
        return;
    }
    // Trying a text never changes the database: a statement that is not a
    // query is refused before anything runs, and a query runs read-only.
    const QString refusal = queryTrialRefusal(ui->Memo1->text(), wizardState().ServerKind);
    if (!refusal.isEmpty()) {
        components()->MostraErro(refusal);
        return;
    }
    std::unique_ptr<DataSet> query;
    try {
        query = tryQuery(ui->Memo1->text());
    } catch (const Error& e) {
        components()->MostraErro(tr("Erro: %1").arg(e.message()));
        return;
    }
    // A text with :parameters ran with them empty: say so, or a detail's
    // missing rows would pass for a working link.
    components()->Mensagem(queryTrialOutcome(*query));
    if (!m_result)
        m_result = new SqlResultWindow(this);
    // The rows open beside the editor and the buttons above it, never over
    // the text they came from nor over "Salvar SQL", the usual next step;
    // once open, the window stays where the user put it.
    if (!m_result->isVisible() && screen()) {
        const auto onScreen
            = [](const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); };
        const QRect keep = onScreen(ui->Memo1) | onScreen(ui->btnGerarSQL) | onScreen(ui->btnSalvarSQL);
        // The geometry set is the inside of the window; its title bar and
        // borders, as wide as this window's own, must stay clear of keep too.
        const QMargins frame(geometry().left() - frameGeometry().left(),
            geometry().top() - frameGeometry().top(), frameGeometry().right() - geometry().right(),
            frameGeometry().bottom() - geometry().bottom());
        m_result->setGeometry(
            placeBeside(keep.adjusted(-frame.right(), -frame.bottom(), frame.left(), frame.top()),
                m_result->size(), screen()->availableGeometry().marginsRemoved(frame)));
    }
    m_result->showResult(std::move(query));
}

void TViewRepoSQL::btnSalvarSQLClick()
{
    saveEntry();
}

} // namespace Qelvo::Ui

#include "moc_TViewRepoSQL.cpp"
