/*
 * The designer window for a TfrxReport. It wraps the report in a ReportDocument and lays out the
 * menus and toolbar, page tabs and rulers around a scrolling DesignCanvas, and a side column with
 * the PropertyPanel and DataTree. Actions are created once in buildActions and later found by
 * object name; band actions are grouped by their name prefix, alignment actions by their data.
 * Document signals keep the window title, action states, rulers and page tabs up to date. Open,
 * save, close and preview first commit text still being typed in the canvas or the property panel,
 * and the undo stack's clean state decides whether there are unsaved changes.
 */
#include "designer/ReportDesigner.h"

#include "designer/DataTree.h"
#include "designer/DesignCanvas.h"
#include "designer/DesignLayout.h"
#include "designer/DesignerPrompts.h"
#include "designer/ExpressionCheck.h"
#include "designer/PropertyPanel.h"
#include "designer/ReportDocument.h"
#include "designer/Ruler.h"
#include "preview/PreviewDialog.h"

#include "core/Errors.h"
#include "report/TfrxReport.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace Qelvo {

ReportDesigner::ReportDesigner(TfrxReport& report, QWidget* parent)
    : QDialog(parent, Qt::Window)
    , m_document(std::make_unique<ReportDocument>(report))
{
    setObjectName(QStringLiteral("ReportDesigner"));
    // The canvas and the property panel show a page, so a report without one gets one.
    if (report.pages().empty()) // a new report: one page with the defaults
        report.addPage();
    // The canvas must exist before buildActions, whose lambdas use m_canvas.
    m_canvas = new DesignCanvas(*m_document);
    m_properties = new PropertyPanel(*m_document);
    m_dataTree = new DataTree;
    m_dataTree->fill(report);

    // Actions come before menus, because buildMenus looks them up by name.
    buildActions();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildMenus();
    // These are the menu bar and the toolbar that buildMenus has just created as children of the
    // window.
    layout->setMenuBar(findChild<QMenuBar*>());
    layout->addWidget(findChild<QToolBar*>());

    auto* side = new QSplitter(Qt::Vertical);
    side->addWidget(m_properties);
    side->addWidget(m_dataTree);
    side->setStretchFactor(0, 3);
    side->setStretchFactor(1, 2);
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(buildPageArea());
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 1);
    // Initial widths for the page area and the side column; extra width goes to the page area
    // alone.
    splitter->setSizes({ 860, 420 });
    layout->addWidget(splitter, 1);
    m_note = new QLabel;
    m_note->setObjectName(QStringLiteral("designerNote"));
    m_note->setWordWrap(true);
    m_note->setContentsMargins(8, 4, 8, 4);
    m_note->setStyleSheet(QStringLiteral("background: #FFF4CE; color: #3B3B3B;"));
    // Hidden until setNote gives it text.
    m_note->hide();
    layout->addWidget(m_note);

    connect(m_document.get(), &ReportDocument::fileNameChanged, this, &ReportDesigner::updateTitle);
    connect(&m_document->undoStack(), &QUndoStack::cleanChanged, this, &ReportDesigner::updateTitle);
    connect(m_document.get(), &ReportDocument::selectionChanged, this, &ReportDesigner::updateActions);
    // A change can move the page on the canvas and add, remove or rename pages.
    connect(m_document.get(), &ReportDocument::changed, this, [this] {
        updateRulers();
        updatePageTabs();
    });
    connect(m_canvas, &DesignCanvas::fieldDropped, this, &ReportDesigner::addField);
    resize(1280, 860);
    // Brings the title, actions and tabs in line with the document before the first signal
    // arrives.
    updateTitle();
    updateActions();
    updatePageTabs();
}

ReportDesigner::~ReportDesigner()
{
    // The controls go in QDialog's and QWidget's destructors, after the document;
    // those hide the window first, which moves the focus. Nothing the controls
    // send or filter on the way (an editor losing the focus, the page tabs) may
    // reach a handler: its object or the document is gone by then, and a
    // window being destroyed changes no report.
    m_canvas->discardPendingText();
    // Every outgoing connection of every child is cut, actions and editors included.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, nullptr, nullptr);
}

QAction* ReportDesigner::action(const QString& name) const
{
    // Returns null for an unknown name; callers here only pass names created in buildActions.
    return findChild<QAction*>(name);
}

void ReportDesigner::buildActions()
{
    // slot can be a member pointer or a lambda, with or without the checked flag. An empty key
    // sets no shortcut. The action is also added to the window so its shortcut works there.
    const auto add = [this](const char* name, const QString& text, auto slot, QKeySequence key = {}) {
        auto* a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
        return a;
    };
    add(
        "actionOpen", tr("&Abrir..."),
        [this] {
            // Declining to save or cancelling keeps the open report.
            if (!maybeSave())
                return;
            const QString path = designerPrompts().fileName(this, false, m_document->fileName());
            if (!path.isEmpty())
                openFile(path);
        },
        QKeySequence::Open);
    add(
        "actionSave", tr("&Salvar"), [this] { save(); }, QKeySequence::Save);
    add(
        "actionSaveAs", tr("Salvar &como..."), [this] { saveAs(); }, QKeySequence::SaveAs);
    add("actionPreview", tr("&Visualizar"), &ReportDesigner::preview, QKeySequence(Qt::Key_F5));
    add("actionClose", tr("&Fechar"), &ReportDesigner::reject);

    // Actions made by QUndoStack follow the stack's enabled state and text by themselves.
    QAction* undo = m_document->undoStack().createUndoAction(this, tr("&Desfazer"));
    undo->setObjectName(QStringLiteral("actionUndo"));
    undo->setShortcut(QKeySequence::Undo);
    addAction(undo);
    QAction* redo = m_document->undoStack().createRedoAction(this, tr("&Refazer"));
    redo->setObjectName(QStringLiteral("actionRedo"));
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    // Ctrl+Y is added only when the platform's redo bindings lack it, so the same shortcut is not
    // bound twice.
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y))) // what users of other designers press
        redoKeys << QKeySequence(Qt::CTRL | Qt::Key_Y);
    redo->setShortcuts(redoKeys);
    addAction(redo);
    add("actionCut", tr("Recor&tar"), &ReportDesigner::cut, QKeySequence::Cut);
    add("actionCopy", tr("&Copiar"), &ReportDesigner::copy, QKeySequence::Copy);
    add("actionPaste", tr("C&olar"), &ReportDesigner::paste, QKeySequence::Paste);
    add("actionDelete", tr("&Excluir"), &ReportDesigner::deleteSelection, QKeySequence::Delete);
    add("actionSelectAll", tr("Selecionar &tudo"), &ReportDesigner::selectAll, QKeySequence::SelectAll);

    add("actionAddText", tr("&Texto"), &ReportDesigner::addText, QKeySequence(Qt::CTRL | Qt::Key_T));
    add("actionAddHLine", tr("Linha &horizontal"), [this] { addLine(Qt::Horizontal); });
    add("actionAddVLine", tr("Linha &vertical"), [this] { addLine(Qt::Vertical); });
    for (const BandKind kind : { BandKind::ReportTitle, BandKind::PageHeader, BandKind::Header,
             BandKind::GroupHeader, BandKind::MasterData, BandKind::DetailData, BandKind::SubdetailData,
             BandKind::GroupFooter, BandKind::PageFooter, BandKind::ReportSummary }) {
        // Band actions are not added to the window and have no shortcut; buildMenus gathers them
        // by the actionBand name prefix, and the data holds the kind.
        auto* a = new QAction(DesignLayout::kindTitle(kind), this);
        a->setObjectName(QStringLiteral("actionBand%1").arg(int(kind)));
        a->setData(int(kind));
        connect(a, &QAction::triggered, this, [this, kind] { addBand(kind); });
    }

    // QT_TRANSLATE_NOOP only marks the texts; they are translated below with the same context.
    static const std::pair<Align, const char*> aligns[]
        = { { Align::Left, QT_TRANSLATE_NOOP("Qelvo::ReportDesigner", "Alinhar à &esquerda") },
              { Align::Right, QT_TRANSLATE_NOOP("Qelvo::ReportDesigner", "Alinhar à &direita") },
              { Align::Top, QT_TRANSLATE_NOOP("Qelvo::ReportDesigner", "Alinhar ao &topo") },
              { Align::Bottom, QT_TRANSLATE_NOOP("Qelvo::ReportDesigner", "Alinhar à &base") },
              { Align::CenterH, QT_TRANSLATE_NOOP("Qelvo::ReportDesigner", "Centralizar &horizontalmente") },
              { Align::CenterV, QT_TRANSLATE_NOOP("Qelvo::ReportDesigner", "Centralizar &verticalmente") },
              { Align::SameWidth, QT_TRANSLATE_NOOP("Qelvo::ReportDesigner", "Mesma &largura") },
              { Align::SameHeight, QT_TRANSLATE_NOOP("Qelvo::ReportDesigner", "Mesma &altura") },
              { Align::SameSize, QT_TRANSLATE_NOOP("Qelvo::ReportDesigner", "Mesmo ta&manho") } };
    for (const auto& [how, text] : aligns) {
        auto* a = new QAction(QCoreApplication::translate("Qelvo::ReportDesigner", text), this);
        a->setObjectName(QStringLiteral("actionAlign%1").arg(int(how)));
        // This marker is how buildMenus and updateActions find the alignment actions.
        a->setData(QStringLiteral("align"));
        connect(a, &QAction::triggered, this, [this, how] { align(how); });
    }

    auto* grid = add("actionGrid", tr("&Grade"), [this](bool on) { m_canvas->setGridVisible(on); });
    grid->setCheckable(true);
    grid->setChecked(true);
    auto* snap = add(
        "actionSnap", tr("&Alinhar à grade (0,1 cm)"), [this](bool on) { m_canvas->setSnapToGrid(on); });
    snap->setCheckable(true);
    snap->setChecked(true);
    // The step is 25 percentage points from the current zoom truncated to a whole percent, e.g.
    // 0.8 becomes 105%.
    add(
        "actionZoomIn", tr("&Aumentar zoom"), [this] { setZoomPercent(int(m_canvas->zoom() * 100) + 25); },
        QKeySequence::ZoomIn);
    add(
        "actionZoomOut", tr("&Diminuir zoom"), [this] { setZoomPercent(int(m_canvas->zoom() * 100) - 25); },
        QKeySequence::ZoomOut);
    add("actionFitWidth", tr("&Largura da página"), &ReportDesigner::fitWidth);
}

void ReportDesigner::buildMenus()
{
    // An empty name is a separator.
    const auto fill = [this](auto* target, const char* name) {
        if (*name)
            target->addAction(action(QLatin1String(name)));
        else
            target->addSeparator();
    };
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(tr("&Arquivo"));
    for (const char* name :
        { "actionOpen", "actionSave", "actionSaveAs", "", "actionPreview", "", "actionClose" })
        fill(file, name);
    QMenu* edit = bar->addMenu(tr("&Editar"));
    for (const char* name : { "actionUndo", "actionRedo", "", "actionCut", "actionCopy", "actionPaste",
             "actionDelete", "", "actionSelectAll" })
        fill(edit, name);
    QMenu* insert = bar->addMenu(tr("&Inserir"));
    insert->addAction(action(QStringLiteral("actionAddText")));
    insert->addAction(action(QStringLiteral("actionAddHLine")));
    insert->addAction(action(QStringLiteral("actionAddVLine")));
    QMenu* bands = insert->addMenu(tr("&Banda"));
    // Band actions are picked out by their name prefix.
    for (QAction* a : findChildren<QAction*>())
        if (a->objectName().startsWith(u"actionBand"))
            bands->addAction(a);
    QMenu* arrange = bar->addMenu(tr("&Organizar"));
    for (QAction* a : findChildren<QAction*>())
        if (a->data() == QStringLiteral("align"))
            arrange->addAction(a);
    QMenu* view = bar->addMenu(tr("E&xibir"));
    for (const char* name :
        { "actionGrid", "actionSnap", "", "actionZoomIn", "actionZoomOut", "actionFitWidth" })
        fill(view, name);

    auto* tools = new QToolBar(this);
    for (const char* name : { "actionOpen", "actionSave", "", "actionUndo", "actionRedo", "", "actionCut",
             "actionCopy", "actionPaste", "actionDelete", "", "actionAddText", "", "actionPreview" })
        fill(tools, name);
    tools->addSeparator();
    m_zoom = new QComboBox;
    m_zoom->setObjectName(QStringLiteral("zoomBox"));
    // Each entry carries its percentage as data; the page-width entry carries 0.
    for (int percent : { 25, 50, 75, 100, 150, 200, 300, 400 })
        m_zoom->addItem(QStringLiteral("%1%").arg(percent), percent);
    m_zoom->addItem(tr("Largura da página"), 0);
    // Index 3 is the 100% entry.
    m_zoom->setCurrentIndex(3);
    connect(m_zoom, &QComboBox::activated, this, [this](int index) {
        const int percent = m_zoom->itemData(index).toInt();
        // Data 0 is the page-width entry.
        percent ? setZoomPercent(percent) : fitWidth();
    });
    tools->addWidget(m_zoom);
}

QWidget* ReportDesigner::buildPageArea()
{
    auto* area = new QWidget;
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    m_pageTabs = new QTabBar;
    connect(m_pageTabs, &QTabBar::currentChanged, this, [this](int index) {
        // -1 is ignored; updatePageTabs blocks the tab bar's signals, so only a user's click
        // reaches setPageIndex.
        if (index >= 0)
            m_document->setPageIndex(index);
    });
    m_hRuler = new Ruler(Qt::Horizontal);
    m_vRuler = new Ruler(Qt::Vertical);
    m_scroll = new QScrollArea;
    m_scroll->setWidget(m_canvas);
    m_scroll->setBackgroundRole(QPalette::Dark);
    grid->addWidget(m_pageTabs, 0, 0, 1, 2);
    grid->addWidget(m_hRuler, 1, 1);
    grid->addWidget(m_vRuler, 2, 0);
    grid->addWidget(m_scroll, 2, 1);
    // The rulers follow the scroll position as well as changes of the scroll range when the canvas
    // is resized.
    for (QScrollBar* bar : { m_scroll->horizontalScrollBar(), m_scroll->verticalScrollBar() }) {
        connect(bar, &QScrollBar::valueChanged, this, &ReportDesigner::updateRulers);
        connect(bar, &QScrollBar::rangeChanged, this, &ReportDesigner::updateRulers);
    }
    connect(m_canvas, &DesignCanvas::zoomChanged, this, [this](double zoom) {
        // A zoom from any source selects the matching preset: 1.5 finds 150%, while 1.05 finds
        // nothing and the box keeps its entry.
        const int index = m_zoom->findData(int(std::lround(zoom * 100)));
        if (index >= 0)
            m_zoom->setCurrentIndex(index);
        updateRulers();
    });
    return area;
}

void ReportDesigner::updateRulers()
{
    const DesignLayout* layout = m_canvas->layout();
    // Before the canvas has a layout there is nothing to measure.
    if (!layout)
        return;
    // The page origin, from canvas coordinates into the viewport's, which move with scrolling.
    const QPoint origin = m_canvas->mapTo(m_scroll->viewport(), m_canvas->pageOrigin());
    // The rulers run beside the scroll area, whose viewport sits inside its frame.
    m_hRuler->setOrigin(origin.x() + m_scroll->viewport()->x(), m_canvas->zoom());
    // The rulers count from the printable area's top-left corner.
    m_hRuler->setStart(layout->printable().left());
    m_vRuler->setOrigin(origin.y() + m_scroll->viewport()->y(), m_canvas->zoom());
    m_vRuler->setStart(layout->printable().top());
}

void ReportDesigner::updatePageTabs()
{
    const auto pages = m_document->report().pages();
    // Blocked so that removing tabs or setting the current one does not call setPageIndex.
    const QSignalBlocker blocker(m_pageTabs);
    // Extra tabs are removed from the end, existing ones renamed and missing ones appended, e.g.
    // going from 3 pages to 2 removes tab 2 and renames tabs 0 and 1.
    while (m_pageTabs->count() > int(pages.size()))
        m_pageTabs->removeTab(m_pageTabs->count() - 1);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (int(i) < m_pageTabs->count())
            m_pageTabs->setTabText(int(i), pages[i]->name());
        else
            m_pageTabs->addTab(pages[i]->name());
    }
    m_pageTabs->setCurrentIndex(m_document->pageIndex());
    // The tab bar is shown only when there are two or more pages.
    m_pageTabs->setVisible(pages.size() > 1);
}

void ReportDesigner::setNote(const QString& note)
{
    m_note->setText(note);
    // An empty note hides the bar.
    m_note->setVisible(!note.isEmpty());
}

void ReportDesigner::updateTitle()
{
    const QString file = m_document->fileName();
    // Qt shows the modified mark at [*] when setWindowModified is true.
    setWindowTitle(tr("Designer de relatórios - %1[*]")
                       .arg(file.isEmpty() ? tr("sem nome") : QFileInfo(file).fileName()));
    // Any undo state other than the one last marked clean counts as unsaved.
    setWindowModified(!m_document->undoStack().isClean());
}

void ReportDesigner::updateActions()
{
    const auto selected = m_document->selectedObjects();
    int views = 0;
    for (TfrxComponent* object : selected)
        views += dynamic_cast<TfrxView*>(object) ? 1 : 0;
    for (const char* name : { "actionCut", "actionCopy" })
        action(QLatin1String(name))->setEnabled(views > 0);
    // Delete only needs something selected, views or not.
    action(QStringLiteral("actionDelete"))->setEnabled(!selected.empty());
    for (QAction* a : findChildren<QAction*>())
        if (a->data() == QStringLiteral("align"))
            a->setEnabled(views > 1);
}

void ReportDesigner::setZoomPercent(int percent)
{
    // E.g. 150 becomes a zoom of 1.5.
    m_canvas->setZoom(percent / 100.0);
}

void ReportDesigner::fitWidth()
{
    m_canvas->setZoom(m_canvas->zoomForWidth(m_scroll->viewport()->width()));
    // The page-width entry is selected whatever zoom the width gives.
    m_zoom->setCurrentIndex(m_zoom->count() - 1);
}

bool ReportDesigner::openFile(const QString& path)
{
    TfrxReport& report = m_document->report();
    try {
        // Read into a scratch report first: a bad file leaves the open one as it was.
        TfrxReport check;
        // A failed read goes to the catch below with the open report untouched.
        if (!check.LoadFromFile(path))
            throw FileError(tr("O arquivo %1 não foi encontrado.").arg(path));
        // The data sets the program registered stay with the report, whatever file it shows.
        std::vector<TfrxDBDataset*> sets, enabled;
        for (int i = 0; i < report.DataSets().Count(); ++i)
            sets.push_back(report.DataSets().at(i));
        for (int i = 0; i < report.EnabledDataSets().Count(); ++i)
            enabled.push_back(report.EnabledDataSets().at(i));
        // The data set lists are read before reloading and added back afterwards.
        report.LoadFromFile(path);
        for (TfrxDBDataset* set : sets)
            report.DataSets().Add(set);
        for (TfrxDBDataset* set : enabled)
            report.EnabledDataSets().Add(set);
    } catch (const Error& e) {
        designerPrompts().error(this, e.message());
        return false;
    }
    // As in the constructor, the canvas needs a page.
    if (report.pages().empty())
        report.addPage();
    m_document->setFileName(path);
    m_document->reset();
    // The tree is refilled, as the loaded file may use other data.
    m_dataTree->fill(report);
    return true;
}

void ReportDesigner::commitPendingEdits()
{
    m_canvas->commitPendingText();
    m_properties->commitPendingEdit();
}

bool ReportDesigner::save()
{
    commitPendingEdits(); // the text being typed is part of what the user saves
    // A report without a file name goes to saveAs, which sets a name and calls save again.
    if (m_document->fileName().isEmpty())
        return saveAs();
    try {
        m_document->report().SaveToFile(m_document->fileName());
    } catch (const Error& e) {
        designerPrompts().error(this, e.message());
        return false;
    }
    // Marks the current undo state as saved; cleanChanged then removes the modified mark from the
    // title.
    m_document->undoStack().setClean();
    m_savedFile = m_document->fileName();
    return true;
}

// A given path skips the prompt; otherwise the prompt starts from the current name, or
// m_proposedFileName for a report that has none.
bool ReportDesigner::saveAs(const QString& path)
{
    const QString current = m_document->fileName().isEmpty() ? m_proposedFileName : m_document->fileName();
    const QString name = path.isEmpty() ? designerPrompts().fileName(this, true, current) : path;
    // A cancelled prompt saves nothing and returns false.
    if (name.isEmpty())
        return false;
    const QString previous = m_document->fileName();
    m_document->setFileName(name);
    if (save())
        return true;
    // On failure the previous name is restored, so the document does not point at a file that was
    // never written.
    m_document->setFileName(previous);
    return false;
}

bool ReportDesigner::maybeSave()
{
    commitPendingEdits(); // so that a change still being typed counts as one
    if (m_document->undoStack().isClean())
        return true;
    // Yes returns the result of the save (false if saving fails or saveAs is cancelled), No
    // discards the changes, and Cancel keeps the window.
    switch (designerPrompts().question(
        this, tr("O relatório foi alterado. Deseja salvar as alterações?"), true)) {
    case DesignerPrompts::Answer::Yes:
        return save();
    case DesignerPrompts::Answer::No:
        return true;
    case DesignerPrompts::Answer::Cancel:
        break;
    }
    return false;
}

void ReportDesigner::reject()
{
    // Closing the window and Escape both come through reject, so unsaved changes are asked about
    // first.
    if (maybeSave())
        QDialog::reject();
}

void ReportDesigner::preview()
{
    commitPendingEdits();
    TfrxReport& report = m_document->report();
    // With no data sets, the layout's prepared page is shown; when the canvas has no layout
    // nothing is shown.
    if (report.DataSets().Count() == 0 && report.EnabledDataSets().Count() == 0) {
        // Without data the layout itself is what there is to see.
        if (const DesignLayout* layout = m_canvas->layout()) {
            auto pages = layout->preparedPage();
            PreviewDialog(*pages, this).exec();
        }
        return;
    }
    QStringList problems;
    // Every memo in every band of every page is checked, and all errors are listed together as
    // name: error before the report is prepared.
    for (TfrxReportPage* page : report.pages())
        for (TfrxBand* band : page->bands())
            for (const auto& child : band->children())
                if (const auto* memo = dynamic_cast<const TfrxMemoView*>(child.get()))
                    if (const QString error = checkExpressions(*memo, report); !error.isEmpty())
                        problems << QStringLiteral("%1: %2").arg(memo->name(), error);
    if (!problems.isEmpty()) {
        designerPrompts().error(
            this, tr("O relatório não pode ser visualizado:\n%1").arg(problems.join(u'\n')));
        return;
    }
    try {
        // A failure while preparing is shown, and no preview opens.
        report.PrepareReport();
    } catch (const Error& e) {
        designerPrompts().error(this, e.message());
        return;
    }
    PreviewDialog(report, this).exec(); // with the outline of the report's groups
}

} // namespace Qelvo

#include "moc_ReportDesigner.cpp"
