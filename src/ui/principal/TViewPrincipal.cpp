#include "ui/principal/TViewPrincipal.h"

#include "ui_TViewPrincipal.h"

#include "core/Errors.h"
#include "db/ServerKind.h"
#include "report/TfrxReport.h"
#include "ui/app/DesktopLinks.h"
#include "ui/app/ErrorHandling.h"
#include "ui/common/WindowLook.h"
#include "ui/settings/ConnectionProfile.h"
#include "ui/settings/PasswordStore.h"
#include "wizard/catalogue/CatalogueOffer.h"
#include "wizard/connection/ConnectionSettings.h"
#include "wizard/connection/TdmUniDAC.h"
#include "wizard/facade/TQelvoReportWizardClass.h"
#include "wizard/fields/QelvoTrataDados.h"
#include "wizard/run/CatalogueReportRun.h"
#include "wizard/state/DialogSeam.h"
#include "wizard/state/QelvoComponents.h"
#include "wizard/state/WindowHooks.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QValidator>

namespace Qelvo::Ui {

namespace {
/** The help text beside the buttons; a function, so it is read in the language installed. */
QString infoText()
{
    return TViewPrincipal::tr(
        "Qelvo Report Wizard Demo\n\n"
        "1. Escolha o servidor, preencha os dados de conexão e clique em \"Conectar ao Banco\".\n"
        "2. \"Configurar Relatórios\" abre o assistente: o catálogo de relatórios, o repositório de "
        "comandos SQL, os campos de cada fonte de dados e os filtros para visualizar ou exportar "
        "cada relatório.\n"
        "3. \"Design Report\" abre o designer de relatórios no modelo modelo1.fr3.\n"
        "4. \"Salvar Configurações\" guarda os dados do servidor escolhido no arquivo "
        "qelvoreport_demo.ini da pasta atual. A senha vai para o chaveiro do sistema, nunca para o "
        "arquivo.\n\n"
        "O catálogo, os comandos SQL e os campos ficam no próprio banco de dados, nas tabelas "
        "qelvo_reports, qelvo_reposql e qelvo_fields.");
}

/** The About box's text; the version is the build's, Qt's the one running. */
QString aboutText()
{
    return TViewPrincipal::tr(
        "Qelvo Report Wizard Demo\n"
        "Versão %1 (Qt %2)\n\n"
        "Assistente de relatórios para bancos de dados: o catálogo de relatórios, os comandos SQL e os "
        "campos ficam no próprio banco (SQLite, PostgreSQL, MySQL/MariaDB, Firebird/InterBase), e cada "
        "relatório é montado a partir deles na hora de visualizar ou exportar.\n\n"
        "Copyright © 2026 Qelvo. Todos os direitos reservados.\n"
        "Feito com Qt, usado nos termos da licença LGPL versão 3.")
        .arg(QStringLiteral(QELVO_VERSION), QString::fromLatin1(qVersion()));
}

/** Busy cursor while a connection attempt waits for the server. */
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

/** A TCP port as typed: 1 to 65535, or nothing (the server family's own port). */
class PortValidator final : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        if (input.isEmpty())
            return Acceptable;
        for (const QChar c : input)
            if (c < u'0' || c > u'9')
                return Invalid;
        return !input.startsWith(u'0') && input.size() <= 5 && input.toInt() <= 65535 ? Acceptable : Invalid;
    }
};
} // namespace

TViewPrincipal::TViewPrincipal(TdmUniDAC& dmUniDAC, IPasswordStore& passwords, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui_ViewPrincipal>())
    , m_passwords(passwords)
    , m_frxReport1(std::make_unique<TfrxReport>())
{
    ui->setupUi(this);
    // The list holds the settings file's sections: Enter does not add what was typed.
    ui->edProvider->setInsertPolicy(QComboBox::NoInsert);
    ui->edPort->setValidator(new PortValidator(ui->edPort));
    setUpLook();
    connectHandlers();
    dmDados = &dmUniDAC;
    runGuarded([this] { FormCreate(this); });
}

TViewPrincipal::~TViewPrincipal()
{
    // QWidget's destructor deletes the controls after ui is gone; what they
    // send while they go (a combo's activated, a focus change) must not reach
    // handlers that use ui.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    for (QLabel* image : { ui->Image4, ui->Image5 })
        image->removeEventFilter(this);
}

void TViewPrincipal::setUpLook()
{
    setWindowTitle(QStringLiteral("Qelvo Report Wizard Demo"));
    // Single fixed border: title, system menu and minimize; no maximize, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(522, 585);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Windows fonts by name; fontconfig substitutes where they are not installed.
    setFont(pixelFont(QStringLiteral("Tahoma"), 12));
    for (QLabel* label : { ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->Label6, ui->Label7,
             ui->lblEmpresa })
        label->setFont(pixelFont(QStringLiteral("Segoe UI"), 12, true));
    ui->Memo1->setFont(pixelFont(QStringLiteral("Segoe UI"), 12));
    ui->Memo1->setPlainText(infoText());
    QPalette memo = ui->Memo1->palette();
    memo.setColor(QPalette::Base, Qt::white);
    ui->Memo1->setPalette(memo);

    const QPixmap folder = style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16, 16);
    for (QLabel* image : { ui->Image4, ui->Image5 }) {
        image->setPixmap(folder);
        image->setCursor(Qt::PointingHandCursor);
        image->installEventFilter(this);
    }

    // "Design Report" is the designer's own name, English in both languages.
    const QStyle* look = style();
    setUpFrameButtons({
        { ui->FrameButton1, tr("Conectar ao Banco"), look->standardIcon(QStyle::SP_DriveNetIcon) },
        { ui->FrameButton2, tr("Configurar Relatórios"),
            look->standardIcon(QStyle::SP_FileDialogDetailedView), QColor(0xFF, 0x6A, 0x6A) },
        { ui->FrameButton3, QStringLiteral("Design Report"),
            look->standardIcon(QStyle::SP_FileDialogContentsView), QColor(0x43, 0xB6, 0x85) },
        { ui->FrameButton4, tr("Salvar Configurações"), look->standardIcon(QStyle::SP_DialogSaveButton) },
        { ui->FrameButton5, tr("Ajuda"), look->standardIcon(QStyle::SP_MessageBoxQuestion) },
    });
    // Beside "Ajuda" and out of the tab order: the window's controls and their order stay as they are.
    ui->btnSobre->setIcon(look->standardIcon(QStyle::SP_MessageBoxInformation));
    ui->btnSobre->setCursor(Qt::PointingHandCursor);
}

void TViewPrincipal::connectHandlers()
{
    connect(ui->edProvider, &QComboBox::activated, this,
        guarded([this](int) { edProviderChange(ui->edProvider); }));
    connect(ui->edProvider->lineEdit(), &QLineEdit::textEdited, this,
        guarded([this](const QString&) { edProviderChange(ui->edProvider); }));
    connect(ui->edPassword, &QLineEdit::textEdited, this, [this] { m_passwordTyped = true; });
    // Typing the family's name letter by letter passes through other names:
    // the server fields follow the text as it is now.
    connect(ui->edProvider, &QComboBox::currentTextChanged, this, [this] { showFileDatabaseFields(); });
    connect(ui->FrameButton1, &TFrameButton::clicked, this,
        guarded([this] { btnConnectClick(ui->FrameButton1); }));
    connect(ui->FrameButton2, &TFrameButton::clicked, this,
        guarded([this] { btnConfigRelatoriosClick(ui->FrameButton2); }));
    connect(ui->FrameButton3, &TFrameButton::clicked, this,
        guarded([this] { btnDesignReportClick(ui->FrameButton3); }));
    connect(ui->FrameButton4, &TFrameButton::clicked, this,
        guarded([this] { btnSalvarConfiguracaoClick(ui->FrameButton4); }));
    connect(ui->FrameButton5, &TFrameButton::clicked, this,
        guarded([this] { FrameButton5Label1Click(ui->FrameButton5->Label1); }));
    connect(ui->btnSobre, &QToolButton::clicked, this, guarded([this] { btnSobreClick(ui->btnSobre); }));
    // The company is the program's, not a server's: kept as it is typed, so a
    // run started at once (the buttons take no focus) already prints it.
    ui->edEmpresa->setText(companySetting());
    connect(ui->edEmpresa, &QLineEdit::textEdited, this,
        [](const QString& company) { setCompanySetting(company); });
}

bool TViewPrincipal::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == ui->Image4) {
            runGuarded([this] { Image4Click(ui->Image4); });
            return true;
        }
        if (watched == ui->Image5) {
            runGuarded([this] { Image5Click(ui->Image5); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TViewPrincipal::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Restoring a minimized window is a spontaneous show: the window's own
    // show handler runs only when the program shows it.
    if (!event->spontaneous())
        runGuarded([this] { FormShow(this); });
}

QString TViewPrincipal::providerText() const
{
    return ui->edProvider->currentText().trimmed();
}

void TViewPrincipal::setProviderText(const QString& provider)
{
    const QSignalBlocker blocker(ui->edProvider);
    ui->edProvider->setEditText(provider);
}

void TViewPrincipal::FormCreate(QObject*)
{
    setReportWizard(TQelvoReportWizardClass::New());
    // The SQL files of the wizard go to temp/, made private to the user; a
    // folder that cannot be used is reported when a file is written there.
    try {
        ensureTempDir();
    } catch (const FileError&) {
    }
    // An unreadable settings file is said at once; the window still opens,
    // with an empty server list.
    try {
        LerSecoesIni();
    } catch (const FileError& e) {
        ReportWizard().QelvoComponents()->MostraErro(e.message());
    }
}

void TViewPrincipal::LerSecoesIni()
{
    // The list is replaced, the text the combo shows is not.
    const QSignalBlocker blocker(ui->edProvider);
    const QString text = ui->edProvider->currentText();
    ui->edProvider->clear();
    ui->edProvider->addItems(ConnectionSettings::sections());
    ui->edProvider->setCurrentIndex(-1);
    ui->edProvider->setEditText(text);
}

void TViewPrincipal::FormShow(QObject*)
{
    ReportWizard().LoadLogo(ui->Image1);
    edProviderChange(this);
}

void TViewPrincipal::edProviderChange(QObject*)
{
    const QString section = providerText();
    ConnectionProfile profile;
    try {
        profile = ConnectionProfile::load(section);
    } catch (const FileError&) {
        // An unreadable settings file was said when the window was made; a
        // box at every letter typed in the server box would say nothing more.
    }
    ui->edHostName->setText(profile.hostName);
    ui->edPort->setText(profile.port);
    ui->edUserName->setText(profile.userName);
    ui->edPassword->setText(profile.password);
    ui->edDatabase->setText(profile.database);
    ui->edDLL->setText(profile.dll);
    showFileDatabaseFields();
    m_passwordTyped = false;
    ++m_passwordRequest;
    m_passwordPending = false;
    if (profile.saved)
        requestPassword(section, profile.password);
}

bool TViewPrincipal::isFileDatabase() const
{
    TServerKind kind = skMySQL;
    return serverKindFromText(providerText(), kind) && kind == skSQLite;
}

void TViewPrincipal::showFileDatabaseFields()
{
    // A file database has no server, port, login or client library: only the
    // file in "Database" counts, so the other fields are greyed and say why.
    const bool file = isFileDatabase();
    const QString why
        = file ? tr("Um banco SQLite é um arquivo: informe só o caminho em Database.") : QString();
    for (QWidget* field :
        std::initializer_list<QWidget*> { ui->edHostName, ui->edPort, ui->edUserName, ui->edPassword,
            ui->edDLL, ui->Image5, ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label7 }) {
        field->setEnabled(!file);
        field->setToolTip(why);
    }
    ui->edPort->setPlaceholderText(file ? QString() : tr("padrão"));
    ui->edDatabase->setPlaceholderText(file ? tr("caminho do arquivo .db") : tr("nome do banco"));
}

void TViewPrincipal::requestPassword(const QString& section, const QString& filePassword)
{
    // The keyring answers through the event loop: waiting for it here would
    // run a nested loop inside the show handler and on every key typed.
    const quint64 request = m_passwordRequest;
    m_passwordPending = true;
    m_passwords.readPasswordLater(
        section, this, [this, request, filePassword](const std::optional<QString>& kept) {
            if (request != m_passwordRequest)
                return; // another family was chosen since
            m_passwordPending = false;
            if (!m_passwordTyped)
                ui->edPassword->setText(kept.value_or(filePassword));
        });
}

void TViewPrincipal::settlePassword()
{
    if (!m_passwordPending)
        return;
    m_passwordPending = false;
    ++m_passwordRequest; // the answer still on its way is not needed any more
    if (!m_passwordTyped)
        ui->edPassword->setText(m_passwords.readPassword(providerText()).value_or(ui->edPassword->text()));
}

void TViewPrincipal::btnSalvarConfiguracaoClick(QObject*)
{
    const QString section = providerText();
    if (section.isEmpty())
        throw Error(tr("Escolha ou digite o servidor antes de salvar as configurações."));
    settlePassword(); // saving an empty field would forget the kept password
    ConnectionProfile profile;
    profile.hostName = ui->edHostName->text();
    profile.port = ui->edPort->text();
    profile.userName = ui->edUserName->text();
    profile.password = ui->edPassword->text();
    profile.database = ui->edDatabase->text();
    profile.dll = ui->edDLL->text();
    QString reason;
    if (profile.save(section, m_passwords, &reason) == ConnectionProfile::PasswordOutcome::NotKept
        && !m_toldPasswordNotKept) {
        m_toldPasswordNotKept = true;
        ReportWizard().QelvoComponents()->Mensagem(
            tr("As configurações foram salvas, mas a senha não foi guardada: %1.\n"
               "Digite a senha antes de conectar.")
                .arg(reason));
    }
}

void TViewPrincipal::btnConnectClick(QObject*)
{
    settlePassword();
    const QString provider = providerText();
    {
        const WaitCursor wait;
        // The greyed fields of a file database are kept for the settings file,
        // not used: a stale port there must not stop the connection.
        const bool file = isFileDatabase();
        dmDados->Connect(provider, ui->edHostName->text(), ui->edDatabase->text(),
            file ? QString() : ui->edPort->text(), ui->edUserName->text(), ui->edPassword->text(),
            ui->edDLL->text());
    }
    ReportWizard().QelvoTrataDados()->SetServer(provider);
    if (dmDados->Connection.connected())
        ReportWizard().QelvoComponents()->Mensagem(tr("A conexão foi estabelecida com sucesso."));
}

void TViewPrincipal::btnConfigRelatoriosClick(QObject*)
{
    // A database nobody prepared has no catalogue: offer to make it rather
    // than let the editor fail on its first query.
    if (dmDados->Connection.connected() && offerCatalogueTables(dmDados->Connection))
        ReportWizard()
            .SetReport(m_frxReport1.get())
            .QelvoTrataDados()
            ->SetConnection(&dmDados->Connection)
            .ConfigRelatorios();
    else if (!dmDados->Connection.connected())
        ReportWizard().QelvoComponents()->MostraErro(tr("Não conectado ao banco."));
}

void TViewPrincipal::btnDesignReportClick(QObject*)
{
    const auto& designer = windowHooks().designReport;
    if (!designer)
        throw Error(tr("O designer de relatórios ainda não faz parte desta versão do programa."));
    const QString templateFile = QStringLiteral("modelo1.fr3");
    m_frxReport1->Clear();
    // A missing template is no error: the designer opens on an empty report,
    // and its first "Salvar" proposes the template's name. A broken one is
    // said once, and the designer still opens, empty, without writing over it.
    DesignSession session;
    session.proposedFileName = templateFile;
    try {
        if (m_frxReport1->LoadFromFile(templateFile))
            session.fileName = TfrxReport::existingFile(templateFile);
    } catch (const FileError& e) {
        m_frxReport1->Clear();
        ReportWizard().QelvoComponents()->MostraErro(e.message());
    }
    designer(*m_frxReport1, session);
}

void TViewPrincipal::FrameButton5Label1Click(QObject*)
{
    openWithDesktop(helpPageUrl());
}

void TViewPrincipal::btnSobreClick(QObject*)
{
    dialogResponder().message(
        DialogResponder::Icon::Information, tr("Sobre o Qelvo Report Wizard"), aboutText());
}

void TViewPrincipal::Image4Click(QObject*)
{
    const QString file = filePrompts().fileToOpen(this, tr("Todos Arquivos (*)"));
    if (!file.isEmpty())
        ui->edDatabase->setText(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
}

void TViewPrincipal::Image5Click(QObject*)
{
    const QString file = filePrompts().fileToOpen(this, tr("Todos Arquivos (*)"));
    if (!file.isEmpty())
        ui->edDLL->setText(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
}

} // namespace Qelvo::Ui

#include "moc_TViewPrincipal.cpp"
