#pragma once

#include <QWidget>

#include <memory>

namespace Qelvo {
class TdmUniDAC;
class TfrxReport;
} // namespace Qelvo

namespace Qelvo::Ui {

class IPasswordStore;
class Ui_ViewPrincipal; // the form of TViewPrincipal.ui

/**
 * The demonstration program's main window: the connection settings of one
 * server family at a time, kept per family in qelvoreport_demo.ini (the
 * password in the password store), the connect button, and the launchers of
 * the wizard ("Configurar Relatórios") and of the report designer.
 *
 * Controls carry their object names (edProvider, edHostName, FrameButton1 ...)
 * so tests and tools find them with findChild. Every handler runs guarded: an
 * error it raises is shown in the error box and the window stays usable.
 */
class TViewPrincipal final : public QWidget
{
    Q_OBJECT
public:
    /** Creates the window (FormCreate); \a dmUniDAC and \a passwords must outlive it. */
    TViewPrincipal(TdmUniDAC& dmUniDAC, IPasswordStore& passwords, QWidget* parent = nullptr);
    ~TViewPrincipal() override;

    /** Sets the server family shown when the window opens (before it is shown). */
    void setProviderText(const QString& provider);
    /** The report engine component handed to the wizard and to the designer. */
    TfrxReport& frxReport1() { return *m_frxReport1; }

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void edProviderChange(QObject* Sender);
    void btnConnectClick(QObject* Sender);
    void btnConfigRelatoriosClick(QObject* Sender);
    void btnDesignReportClick(QObject* Sender);
    void btnSalvarConfiguracaoClick(QObject* Sender);
    void FrameButton5Label1Click(QObject* Sender);
    /** The small "Sobre" entry under "Ajuda": version, Qt's version, what the program is. */
    void btnSobreClick(QObject* Sender);
    void Image4Click(QObject* Sender);
    void Image5Click(QObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LerSecoesIni();
    void setUpLook();
    void connectHandlers();
    /** The server family as typed, without blanks around it; also the settings section. */
    QString providerText() const;
    /** The family typed is SQLite: a file, no server. */
    bool isFileDatabase() const;
    /** Enables the server fields for a server family, greys them for a file database. */
    void showFileDatabaseFields();
    /**
     * Asks the password store for the section's password without waiting; it
     * fills the password field when it comes, unless the user typed one first.
     */
    void requestPassword(const QString& section, const QString& filePassword);
    /** Before connecting or saving: waits for a password still on its way (a click may wait). */
    void settlePassword();

    std::unique_ptr<Ui_ViewPrincipal> ui;
    TdmUniDAC* dmDados = nullptr;
    IPasswordStore& m_passwords;
    std::unique_ptr<TfrxReport> m_frxReport1;
    bool m_toldPasswordNotKept = false;
    quint64 m_passwordRequest = 0; ///< the latest request: answers to older ones are dropped
    bool m_passwordPending = false;
    bool m_passwordTyped = false; ///< the user typed into the password field since the family was chosen
};

} // namespace Qelvo::Ui
