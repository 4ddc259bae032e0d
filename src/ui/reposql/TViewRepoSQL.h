#pragma once

#include <QDialog>

#include <memory>

namespace Qelvo {
class IQelvoRepoSQL;
}

class QLabel;

namespace Qelvo::Ui {

class SqlResultWindow;
class Ui_ViewRepoSQL; // the form of TViewRepoSQL.ui

/**
 * The repository of named SQL commands: the entry list, the SQL text of the
 * selected entry, SELECT generation from a table or view, a test run that
 * shows the rows, and saving. The selected entry is SelectedRepoSqlId in the
 * wizard state (0 when none), which the catalogue editor and the field
 * window read after this window closes.
 */
class TViewRepoSQL final : public QDialog
{
    Q_OBJECT
public:
    /** \a repoSQL is the controller that opened the window; the window keeps it alive. */
    explicit TViewRepoSQL(std::shared_ptr<IQelvoRepoSQL> repoSQL, QWidget* parent = nullptr);
    ~TViewRepoSQL() override;

    /** The repository controller's ShowView: fills the list, shows modally, frees the window. */
    static void showModal(std::shared_ptr<IQelvoRepoSQL> repoSQL);

    /** Refills the entry list from the repository (ListarTodos); no entry selected. */
    void fillEntryList();

    void FormShow();
    void ListBox1Click();
    void FrameButton4Label1Click();
    void FrameButton5Label1Click();
    void btnGerarSQLClick();
    void btnTestarSQLClick();
    void btnSalvarSQLClick();

    /** Title of the selected entry, empty when none. */
    const QString& texto() const { return FTexto; }
    SqlResultWindow* resultWindow() const { return m_result; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    /** Asks about unsaved text first; "Cancelar" keeps the window open. */
    void done(int result) override;

private:
    /** The editor's placeholder: what to do first, with or without an entry selected. */
    void showEditorHint();
    void setUpLook();
    void connectHandlers();
    /** No entry selected, SelectedRepoSqlId 0, empty editor. */
    void reset();
    /** False, after telling the user, when no entry is selected. */
    bool entrySelected();
    /** The selected entry's SQL into the editor; it is the saved text from now on. */
    void loadEntryText();
    /** True when an entry is selected and the editor differs from its saved text. */
    bool hasUnsavedText() const;
    /**
     * Before the editor's text is replaced or dropped: with unsaved text asks
     * "Salvar as alterações?". True to go on (saved, or the user let it go),
     * false for "Cancelar" or a save that was refused.
     */
    bool settleUnsavedText();
    /** "Salvar SQL": writes the editor into the selected entry; false when refused. */
    bool saveEntry();
    /** Highlights the entry \a id in the list (none when absent), without running the click steps. */
    void selectEntryRow(qint32 id);

    std::unique_ptr<Ui_ViewRepoSQL> ui;
    QLabel* m_hint = nullptr; ///< how a detail links to its master, when one is selected
    std::shared_ptr<IQelvoRepoSQL> FRepoSQL;
    QString FTexto;
    QString m_storedText; ///< the selected entry's text as saved, in the editor's form
    SqlResultWindow* m_result = nullptr;
    bool m_mouseInList = false;
};

} // namespace Qelvo::Ui
