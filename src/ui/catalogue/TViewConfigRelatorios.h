#pragma once

#include "wizard/catalogue/CatalogueEditing.h"

#include <QDialog>

#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

namespace Qelvo::Ui {

class Ui_ViewConfigRelatorios; // the form of TViewConfigRelatorios.ui

/**
 * The catalogue editor: the tree of modules, submodules, reports and data
 * sources, the buttons that create and delete them, and the way to the SQL
 * repository, to a data source's fields and to a report's filters and
 * preview. It keeps nothing of its own: the selected node goes into the
 * wizard state, every button reads it from there, and the tree is rebuilt
 * from the database after every change.
 */
class TViewConfigRelatorios final : public QDialog
{
    Q_OBJECT
public:
    explicit TViewConfigRelatorios(QWidget* parent = nullptr);
    ~TViewConfigRelatorios() override;

    /** The field controller's ConfigRelatorios: creates, shows modally, frees the window. */
    static void showModal();

    QTreeWidget* TreeView1() const;

    void FormShow();
    void FormClose();
    void TreeView1Change(QTreeWidgetItem* node);
    void TreeView1Click();
    void btnConfigSQLClick();
    void btnNovoModuloClick();
    void btnNovoSubModuloClick();
    void btnNovoRelatorioClick();
    void btnMasterClick();
    void btnDetailClick();
    void btnSubDetailClick();
    void btnConfigFieldsClick();
    void btnFiltrosPreviewClick();
    void btnExcluirItemClick();

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpLook();
    void connectHandlers();
    void rebuildTree();
    /** Selects and scrolls to the node of SelectedNodeId, or selects nothing when it is not in the tree. */
    void showStateNode();
    void novoItem(CatalogueRowKind kind);
    /** Enables each button only where it can act on the selection (\a node is the one highlighted). */
    void enableButtons(QTreeWidgetItem* node);

    std::unique_ptr<Ui_ViewConfigRelatorios> ui;
};

} // namespace Qelvo::Ui
