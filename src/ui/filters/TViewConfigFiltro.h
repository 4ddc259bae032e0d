#pragma once

#include "wizard/filters/FilterComposer.h"
#include "wizard/filters/FilterSets.h"
#include "wizard/run/RunHistory.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;
class QTabWidget;

namespace Qelvo::Ui {

class TFrameButton;
class TFrameFiltroBase;
class TFrameViewConfigFiltro;

/**
 * The filter window, where a report runs: one page per master data source of
 * the report (ReportIdList) with a filter row per field, and a section per
 * detail or subdetail with fields on its master's page, "Preview",
 * "Exportar PDF" and "Limpar Filtro". Modal; the wizard's filter texts live
 * while it is open.
 */
class TViewConfigFiltro final : public QDialog
{
    Q_OBJECT
public:
    explicit TViewConfigFiltro(QWidget* parent = nullptr);
    ~TViewConfigFiltro() override;

    QLabel* Image1;
    QTabWidget* PageControl1;
    /** In place of the pages when the report has no master: what to do before there is anything to filter. */
    QLabel* lblSemFonte;
    TFrameButton* FrameButton1;
    TFrameButton* FrameButton3;
    TFrameButton* FrameButton2;
    QLabel* lblLimiteLinhas;
    /** "Limite de linhas": the rows each data source reads at most (0: no limit), kept per report. */
    QSpinBox* edLimiteLinhas;
    QLabel* lblModelo;
    /** "Modelo do relatório": the template file this report's runs load; empty: Modelo1.fr3. */
    QLineEdit* edModelo;
    QToolButton* btnEscolherModelo;
    QToolButton* btnModeloPadrao;
    QLabel* lblFiltrosSalvos;
    /** "Filtros salvos": the report's saved filter sets; choosing one fills every page's rows. */
    QComboBox* cbFiltrosSalvos;
    QPushButton* btnSalvarFiltro;
    QPushButton* btnExcluirFiltro;
    QLabel* lblUltimasExecucoes;
    /** "Últimas execuções": the report's last five runs on this machine; a click puts that run's filters
     * back. */
    QListWidget* lstExecucoes;

    /** The page frame of a master ("ScrollFrame" + id), or nullptr. */
    TFrameViewConfigFiltro* pageFrame(qint32 idReport) const;
    /**
     * The pages as the user left them, in page order, each master's followed
     * by its details' and subdetails' sections (masterId set).
     */
    QList<FilterPage> filterPages() const;
    qint32 rowLimit() const;
    /** The template this report's runs load: the chosen file, or Modelo1.fr3. */
    QString templateFile() const;

    /**
     * Forgets the filters each report's window was left with in this session:
     * it opens with its last run's filters, as in a new session.
     */
    static void forgetSessionFilters();
    /** Forgets the filters of every report's last run on this machine. */
    static void forgetLastRunFilters();

    /** Opens the window on the report whose data sources ReportIdList holds, modally. */
    static void ConfigFiltros();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void FormShow();
    void FormClose();
    /** Both run buttons: "Exportar PDF" exports, the other previews. */
    void btnPreviewClick(TFrameButton* sender);
    void btnLimparFiltroClick();
    void MontaAbas();
    void PopulaCombosFiltro();
    void LimpaFiltro();
    /** Lists the report's saved filter sets, \a current chosen. */
    void listFilterSets(const QString& current = {});
    /** Puts the chosen set's rows in every page (every other row emptied). */
    void applyFilterSet(const QString& name);
    void saveFilterSet();
    void deleteFilterSet();
    /** Empties every row, then puts \a kept's rows in; names the fields the report lost since, from \a
     * origin. */
    void applyKeptFilters(const QList<FilterPage>& kept, const QString& origin);
    /** Lists the report's last runs from the run history, newest first. */
    void listRecentRuns();
    /** Puts back the filters of the run at \a row of the list. */
    void applyRecentRun(int row);
    /** Asks for a template file and keeps it as this report's. */
    void chooseTemplate();
    /** Shows \a file as this report's template (empty: the default). */
    void showTemplate(const QString& file);
    /** Shows \a file and keeps it as this report's template (empty: back to the default). */
    void keepTemplate(const QString& file);
    /** Puts back the operators, values and borrowed pages a session left in this report's window. */
    void restoreFilters(const QList<FilterPage>& pages);

    /** The rows of data source \a idReport: a master's page or a detail's section; none when unknown. */
    QList<TFrameFiltroBase*> rowsOf(qint32 idReport) const;

    /** A detail or subdetail shown as a section of its master's page. */
    struct Section
    {
        qint32 idReport;
        qint32 masterId;
        QString caption;
    };

    bool m_shown = false;
    QList<qint32> m_pageIds;
    QList<Section> m_sections; // in the order the pages show them
    qint32 m_reportId = 0;
    std::optional<FilterSets> m_filterSets; // the report's saved filters, once the window knows its report
    QList<RunRecord> m_recentRuns; // what the run list shows, in its order
};

/** Installs the filter window behind the wizard's ConfigFiltros. */
void installFilterWindow();

} // namespace Qelvo::Ui
