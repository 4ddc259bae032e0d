#pragma once

#include "report/TfrxBands.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QTabBar;

namespace Qelvo {

class DataTree;
class DesignCanvas;
class PropertyPanel;
class ReportDocument;
class Ruler;
class TfrxReport;

/**
 * The report designer window: the design page with rulers, the properties
 * panel, the data tree, menus and tool bar. It edits the report it was given
 * through ReportDocument, so every change undoes.
 */
class ReportDesigner final : public QDialog
{
    Q_OBJECT
public:
    explicit ReportDesigner(TfrxReport& report, QWidget* parent = nullptr);
    ~ReportDesigner() override;

    ReportDocument& document() { return *m_document; }
    DesignCanvas* canvas() const { return m_canvas; }
    PropertyPanel* propertyPanel() const { return m_properties; }
    /** An action by object name ("actionSave", "actionUndo" ...), for tests and the tool bar. */
    QAction* action(const QString& name) const;

    // Files. Each returns false when cancelled or failed (the error was shown).
    bool openFile(const QString& path);
    /**
     * A line under the page saying what is being edited (e.g. a layout that
     * the next run generates again); empty hides it.
     */
    void setNote(const QString& note);
    /** The name the first "Salvar" proposes while the report has no file. */
    void setProposedFileName(const QString& name) { m_proposedFileName = name; }
    /** The file the report was last saved to in this window; empty when never saved. */
    const QString& savedFile() const { return m_savedFile; }
    bool save();
    bool saveAs(const QString& path = {});
    /** Asks before unsaved changes would be lost: true when the caller may go on. */
    bool maybeSave();
    /** Takes into the report what is being typed on the page or in the properties panel. */
    void commitPendingEdits();

    void preview();

    // Editing the selection.
    void copy();
    void cut();
    void paste();
    void deleteSelection();
    void selectAll();
    enum class Align { Left, Right, Top, Bottom, CenterH, CenterV, SameWidth, SameHeight, SameSize };
    void align(Align how);
    void addText();
    void addLine(Qt::Orientation orientation);
    void addBand(BandKind kind);
    void addField(const QString& band, const QPointF& at, const QString& dataSet, const QString& field);

    void setZoomPercent(int percent);
    void fitWidth();

public slots:
    void reject() override;

private:
    void buildActions();
    void buildMenus();
    QWidget* buildPageArea();
    void updateTitle();
    void updateRulers();
    void updatePageTabs();
    void updateActions();
    QString targetBand() const;

    std::unique_ptr<ReportDocument> m_document;
    DesignCanvas* m_canvas = nullptr;
    PropertyPanel* m_properties = nullptr;
    DataTree* m_dataTree = nullptr;
    QScrollArea* m_scroll = nullptr;
    Ruler* m_hRuler = nullptr;
    Ruler* m_vRuler = nullptr;
    QComboBox* m_zoom = nullptr;
    QTabBar* m_pageTabs = nullptr;
    QLabel* m_note = nullptr;
    QString m_proposedFileName;
    QString m_savedFile;
};

} // namespace Qelvo
