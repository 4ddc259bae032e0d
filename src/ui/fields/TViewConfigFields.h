#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;

#include <memory>

namespace Qelvo {
class FieldConfiguration;
}

namespace Qelvo::Ui {

class FieldGridModel;
class FlagIconDelegate;
class Ui_ViewConfigFields; // the form of TViewConfigFields.ui

/**
 * The field configuration window of one data source (SelectedNodeId): the
 * repository entry it runs, the available fields and the fields the report
 * shows, in order, with their titles, widths and sort, group and total
 * flags. Every action is written to the database at once (through
 * FieldConfiguration); there is no OK or Cancel.
 *
 * Opened by showModal(): FormShow runs before the window shows, so an error
 * there (an entry whose SQL fails) keeps the window from opening and reaches
 * the caller.
 */
class TViewConfigFields final : public QDialog
{
    Q_OBJECT
public:
    /** FormCreate: fills the repository combo. */
    explicit TViewConfigFields(QWidget* parent = nullptr);
    ~TViewConfigFields() override;

    /** Creates, shows modally and frees the window (the field controller's ConfigFields). */
    static void showModal();

    /** True from creation to the end of FormShow: picking an entry then asks no question. */
    bool IsShowing = true;

    void FormCreate();
    void FormShow();
    void FormClose();
    void ComboBox1Change();
    void gridFieldsDisponiveisDblClick(int column);
    void gridFieldsSelecionadosDblClick(int column);
    void typedInAvailable(int row, int column, const QString& text);
    void typedInShown(int row, int column, const QString& text);
    void imgAddClick();
    void imgDeleteClick();
    void imgUpClick();
    void imgDownClick();

    FieldConfiguration* configuration() const { return m_configuration.get(); }

    /**
     * "Gráfico dos totais": the option of the report this data source belongs
     * to, stored at once like everything in this window.
     */
    QCheckBox* chkGraficoTotais = nullptr;
    /**
     * "Mostrar masters sem detalhes": the report's option, stored at once;
     * when a detail has a filter, masters none of whose detail rows pass
     * print anyway.
     */
    QCheckBox* chkMastersSemDetalhes = nullptr;
    /** Beside "Gráfico dos totais" while it is checked: why the report cannot draw the chart, if so. */
    QLabel* lblAvisoGrafico = nullptr;

protected:
    void done(int result) override;

private:
    void setUpLook();
    void setUpGrids();
    void connectHandlers();
    /** Points the grids at the current data sets (none before an entry is linked). */
    void bindGrids();
    /** Shows the entry of SelectedRepoSqlId in the combo, or none. */
    void showLinkedEntry();
    /** Shows the report's options ("Gráfico dos totais" and the rest); hidden for a node under no report. */
    void showReportOptions();
    /** Says beside "Gráfico dos totais", while it is checked, why the report cannot draw the chart. */
    void showChartWarning();

    std::unique_ptr<Ui_ViewConfigFields> ui;
    std::unique_ptr<FieldConfiguration> m_configuration;
    FieldGridModel* dsFields = nullptr;
    FieldGridModel* dsFieldsTemp = nullptr;
    FlagIconDelegate* m_flags = nullptr;
    qint32 m_reportId = 0; // the report of the data source, for its options
};

} // namespace Qelvo::Ui
