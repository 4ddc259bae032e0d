/*
 * Builds and runs the report preview window: a PreviewWidget draws the pages, with a side tab of
 * group outline and thumbnails, a toolbar, a find bar, a notice bar, a progress row and a status
 * line. Pages reach the window through showPages, which hands a PreparedPages pointer and the
 * number of pages ready to the widget and thumbnails. setAvailable then widens that count as more
 * pages finish, and finishPages marks the set complete, redraws it and fills the outline. Signals
 * from the widget about the page, zoom, search and hit flow back into the page box, zoom box, find
 * status and thumbnails. prepare runs the report's PrepareReport on this thread, pumping events
 * from its progress handler while the output actions stay disabled. ShowReport calls the
 * constructor, setDesignerFollows, setDataExport, prepare and exec in that order.
 */
#include "preview/PreviewDialog.h"

#include "core/Errors.h"
#include "core/ResponsiveWait.h"
#include "preview/PreviewIcons.h"
#include "preview/PreviewThumbnails.h"
#include "preview/PreviewWidget.h"
#include "report/PreparedPages.h"
#include "report/TfrxReport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace Qelvo {

namespace {
// Indices of the two named zoom entries, which buildToolBar adds before the percent steps;
// zoomChanged and zoomBoxChosen depend on that order.
constexpr int fitWidthItem = 0;
constexpr int wholePageItem = 1;
} // namespace

// m_report stays null here, so notices are never shown, the outline stays empty and prepare
// returns true at once.
PreviewDialog::PreviewDialog(const PreparedPages& pages, QWidget* parent)
    : QDialog(parent)
{
    build();
    showPages(&pages, pages.count());
    finishPages();
}

// Shows whatever pages the report already holds, which may be none until prepare runs.
PreviewDialog::PreviewDialog(TfrxReport& report, QWidget* parent)
    : QDialog(parent)
    , m_report(&report)
{
    build();
    showPages(&report.preparedPages(), report.preparedPages().count());
    finishPages();
    showNotices();
}

PreviewDialog::~PreviewDialog()
{
    // QWidget's destructor hides and deletes the controls after this class is
    // gone; what they send on the way (the page box's editingFinished as it
    // loses the focus, the zoom box) must not reach this window's handlers.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void PreviewDialog::build()
{
    setWindowTitle(tr("Visualização do relatório"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1100, 780);
    m_preview = new PreviewWidget;
    m_thumbnails = new PreviewThumbnails;
    m_outlineTree = new QTreeWidget;
    m_outlineTree->setHeaderHidden(true);
    m_outlineTree->setUniformRowHeights(true);
    m_side = new QTabWidget;
    m_side->addTab(m_outlineTree, tr("Estrutura"));
    m_side->addTab(m_thumbnails, tr("Miniaturas"));
    auto* splitter = new QSplitter;
    splitter->addWidget(m_side);
    splitter->addWidget(m_preview);
    splitter->setStretchFactor(1, 1);
    // The two sizes add up to the 1100-pixel width given to resize, so the side panel starts at
    // 230 pixels.
    splitter->setSizes({ 230, 870 });

    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("status"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(0);
    layout->addWidget(buildToolBar());
    layout->addWidget(buildFindBar());
    layout->addWidget(buildNoticeBar());
    layout->addWidget(splitter, 1);
    layout->addWidget(buildProgressBar());
    auto* statusRow = new QHBoxLayout;
    statusRow->setContentsMargins(8, 4, 8, 0);
    statusRow->addWidget(m_status, 1);
    auto* close = new QPushButton(tr("Fechar"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    statusRow->addWidget(close);
    layout->addLayout(statusRow);

    // The widget's state changes come back through these handlers; pageChanged and zoomChanged are
    // also called directly to resync the controls.
    connect(m_preview, &PreviewWidget::currentPageChanged, this, &PreviewDialog::pageChanged);
    connect(m_preview, &PreviewWidget::zoomChanged, this, &PreviewDialog::zoomChanged);
    connect(m_preview, &PreviewWidget::searchedFor, this, &PreviewDialog::searched);
    connect(m_preview, &PreviewWidget::hitShown, this, &PreviewDialog::hitShown);
    connect(m_thumbnails, &PreviewThumbnails::pageClicked, m_preview,
        [this](int page) { m_preview->showPage(page); });
    connect(m_outlineTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // The item holds an index into m_outline, set in fillOutline, rather than a pointer; the
        // bound check drops any index past the current outline.
        const size_t entry = item->data(0, Qt::UserRole).toULongLong();
        // Scrolls to 20 units above the entry's top, clamped at 0: an entry at y = 15 opens at the
        // top of its page.
        if (entry < m_outline.size())
            m_preview->showPage(m_outline[entry].page, std::max(0.0, m_outline[entry].y - 20));
    });
    // Puts the widget's starting zoom mode into the zoom box before any zoom signal arrives.
    zoomChanged(m_preview->zoom());
    // Return belongs to the find and page boxes, never to a button of the window.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
}

QToolBar* PreviewDialog::buildToolBar()
{
    auto* bar = new QToolBar;
    bar->setObjectName(QStringLiteral("previewToolBar"));
    // Icons with tooltips, words only on the outputs: every action stays in
    // view at 1024 pixels instead of hiding behind the toolbar's "»".
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(16, 16));
    // Creates a toolbar action with its icon and tooltip, and puts the text beside the icon only
    // when showText is set. An action with keys is added to the dialog too, with a window-wide
    // context, so its shortcut works wherever the focus is inside the window.
    const auto add = [&](const QString& text, const QString& tip, PreviewIcon icon, bool showText,
                         const QKeySequence& keys, auto slot) {
        QAction* action = bar->addAction(previewIcon(icon), text);
        // The tooltip takes the form "tip (keys)", using the platform's own spelling of the key
        // sequence.
        action->setToolTip(keys.isEmpty()
                ? tip
                : QStringLiteral("%1 (%2)").arg(tip, keys.toString(QKeySequence::NativeText)));
        if (showText) {
            if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
                button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
        if (!keys.isEmpty()) {
            action->setShortcut(keys);
            action->setShortcutContext(Qt::WindowShortcut);
            addAction(action);
        }
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    // m_outputActions gathers print, PDF, data export, page setup, find and copy so that
    // setOutputEnabled can switch them off together during preparation. Navigation, zoom and the
    // outline toggle are not in it.
    m_outputActions.push_back(add(tr("Imprimir"), tr("Imprimir o relatório"), PreviewIcon::Print, true,
        QKeySequence::Print, [this] { print(); }));
    m_outputActions.push_back(add(tr("Exportar PDF"), tr("Exportar o relatório para PDF"), PreviewIcon::Pdf,
        true, QKeySequence::Save, [this] { exportPdf(); }));
    m_exportDataAction
        = add(tr("Exportar dados"), tr("Exportar os dados do relatório para planilha (XLSX ou CSV)"),
            PreviewIcon::Data, true, {}, [this] { exportData(); });
    m_exportDataAction->setVisible(false); // until a data export is set
    m_outputActions.push_back(m_exportDataAction);
    m_outputActions.push_back(add(tr("Configurar página"), tr("Papel, orientação e margens da impressão"),
        PreviewIcon::PageSetup, false, {}, [this] { pageSetup(); }));
    bar->addSeparator();
    m_outputActions.push_back(
        add(tr("Localizar"), tr("Localizar texto"), PreviewIcon::Find, false, QKeySequence::Find, [this] {
            m_findBar->show();
            m_findText->setFocus();
            m_findText->selectAll();
        }));
    m_outputActions.push_back(add(tr("Copiar"), tr("Copiar o texto da página atual"), PreviewIcon::Copy,
        false, QKeySequence::Copy, [this] { copyPage(); }));
    QAction* outline = add(tr("Estrutura"), tr("Mostrar ou esconder a estrutura e as miniaturas"),
        PreviewIcon::Outline, false, {}, [this] { m_side->setVisible(!m_side->isVisible()); });
    outline->setCheckable(true);
    outline->setChecked(true);
    connect(outline, &QAction::toggled, m_side, &QWidget::setVisible);
    bar->addSeparator();

    // Page buttons are plain toolbar actions without shortcuts and outside m_outputActions, so
    // they stay usable while pages arrive during preparation.
    const auto pageButton = [&](QStyle::StandardPixmap icon, const QString& text, auto slot) {
        bar->addAction(style()->standardIcon(icon), text, this, slot);
    };
    pageButton(QStyle::SP_MediaSkipBackward, tr("Primeira página"), [this] { m_preview->showPage(0); });
    pageButton(QStyle::SP_MediaSeekBackward, tr("Página anterior"),
        [this] { m_preview->showPage(m_preview->currentPage() - 1); });
    m_pageBox = new QSpinBox;
    // Range 0..0 until pages arrive; setAvailable widens it to 1..count.
    m_pageBox->setRange(0, 0);
    m_pageBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_pageBox->setAlignment(Qt::AlignRight);
    // Without keyboard tracking, typing "12" does not pass through page 1; the number is taken
    // only when editing finishes.
    m_pageBox->setKeyboardTracking(false);
    m_pageBox->setMinimumWidth(60);
    m_pageBox->setToolTip(tr("Número da página"));
    // The box is 1-based and the widget 0-based: a value of 5 shows page index 4. editingFinished
    // also fires when the box loses focus, which is why the destructor disconnects it.
    connect(
        m_pageBox, &QSpinBox::editingFinished, this, [this] { m_preview->showPage(m_pageBox->value() - 1); });
    bar->addWidget(m_pageBox);
    m_pageTotal = new QLabel;
    m_pageTotal->setContentsMargins(4, 0, 4, 0);
    bar->addWidget(m_pageTotal);
    pageButton(QStyle::SP_MediaSeekForward, tr("Próxima página"),
        [this] { m_preview->showPage(m_preview->currentPage() + 1); });
    pageButton(QStyle::SP_MediaSkipForward, tr("Última página"),
        [this] { m_preview->showPage(m_preview->pageCount() - 1); });
    bar->addSeparator();

    add(tr("Diminuir o zoom"), tr("Diminuir o zoom"), PreviewIcon::ZoomOut, false, QKeySequence::ZoomOut,
        [this] { m_preview->zoomOut(); });
    m_zoomBox = new QComboBox;
    m_zoomBox->setEditable(true);
    // Typed percentages are never added as items; zoomBoxChosen parses the edit text instead.
    m_zoomBox->setInsertPolicy(QComboBox::NoInsert);
    m_zoomBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_zoomBox->setToolTip(tr("Zoom"));
    m_zoomBox->addItem(tr("Largura da página"));
    m_zoomBox->addItem(tr("Página inteira"));
    // Each step item carries its percent as item data, but zoomBoxChosen reads the item's text,
    // not this data.
    for (int percent : PreviewWidget::zoomSteps)
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent);
    // activated comes only from the user choosing an item or pressing Return in the edit field;
    // zoomChanged's own updates are blocked as well.
    connect(m_zoomBox, &QComboBox::activated, this, [this] { zoomBoxChosen(); });
    bar->addWidget(m_zoomBox);
    add(tr("Aumentar o zoom"), tr("Aumentar o zoom"), PreviewIcon::ZoomIn, false, QKeySequence::ZoomIn,
        [this] { m_preview->zoomIn(); });

    m_designerSeparator = bar->addSeparator();
    m_designerAction
        = add(tr("Designer"), tr("Fechar a visualização e abrir o layout deste relatório no designer"),
            PreviewIcon::Designer, true, {}, [this] { accept(); });
    // Both the separator and the action stay hidden until setDesignerFollows(true).
    m_designerSeparator->setVisible(false);
    m_designerAction->setVisible(false); // only where the designer follows the preview
    return bar;
}

void PreviewDialog::setDesignerFollows(bool follows)
{
    m_designerSeparator->setVisible(follows);
    m_designerAction->setVisible(follows);
}

QWidget* PreviewDialog::buildFindBar()
{
    m_findBar = new QWidget;
    auto* row = new QHBoxLayout(m_findBar);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(new QLabel(tr("Localizar:")));
    m_findText = new QLineEdit;
    m_findText->setObjectName(QStringLiteral("findText"));
    m_findText->setClearButtonEnabled(true);
    m_findText->setMaximumWidth(320);
    row->addWidget(m_findText);
    auto* previous = new QPushButton(tr("Anterior"));
    auto* next = new QPushButton(tr("Próxima"));
    row->addWidget(previous);
    row->addWidget(next);
    m_findStatus = new QLabel;
    row->addWidget(m_findStatus, 1);
    auto* close = new QPushButton(tr("Fechar busca"));
    row->addWidget(close);
    // A changed text starts a new search and the same text steps to the next hit: pressing Return
    // twice on "total" runs find, then findNext.
    const auto findOrNext = [this] {
        if (m_findText->text() != m_preview->searched())
            m_preview->find(m_findText->text());
        else
            m_preview->findNext();
    };
    connect(m_findText, &QLineEdit::returnPressed, this, findOrNext);
    connect(next, &QPushButton::clicked, this, findOrNext);
    connect(previous, &QPushButton::clicked, this, [this] { m_preview->findPrevious(); });
    // The empty find clears the search; searched then receives an empty text, so the bar stays
    // hidden and its status is emptied.
    connect(close, &QPushButton::clicked, this, [this] {
        m_findBar->hide();
        m_preview->find(QString());
        m_preview->setFocus();
    });
    m_findBar->hide();
    return m_findBar;
}

QWidget* PreviewDialog::buildNoticeBar()
{
    // A report that is less than the whole answer (a data source cut at its
    // row limit) says so where the reader looks first, not only on paper.
    m_noticeBar = new QLabel;
    m_noticeBar->setObjectName(QStringLiteral("noticeBar"));
    m_noticeBar->setWordWrap(true);
    // Plain text, so a notice is shown literally and never read as rich text.
    m_noticeBar->setTextFormat(Qt::PlainText);
    m_noticeBar->setContentsMargins(10, 6, 10, 6);
    m_noticeBar->setAutoFillBackground(true);
    QPalette palette = m_noticeBar->palette();
    palette.setColor(QPalette::Window, QColor(255, 243, 205));
    palette.setColor(QPalette::WindowText, QColor(102, 77, 3));
    m_noticeBar->setPalette(palette);
    m_noticeBar->hide();
    return m_noticeBar;
}

void PreviewDialog::showNotices()
{
    // A dialog built from bare pages has no report, so the bar stays hidden.
    const QStringList notices = m_report ? m_report->notices() : QStringList();
    // One notice per line.
    m_noticeBar->setText(notices.join(u'\n'));
    m_noticeBar->setVisible(!notices.isEmpty());
}

QWidget* PreviewDialog::buildProgressBar()
{
    m_progress = new QWidget;
    auto* row = new QHBoxLayout(m_progress);
    row->setContentsMargins(8, 4, 8, 0);
    m_progressText = new QLabel;
    m_progressBar = new QProgressBar;
    m_progressBar->setRange(0, 0); // the number of pages is known only at the end
    m_progressBar->setMaximumWidth(260);
    auto* cancel = new QPushButton(tr("Cancelar"));
    cancel->setObjectName(QStringLiteral("cancelPreparation"));
    connect(cancel, &QPushButton::clicked, this, &PreviewDialog::cancelPreparation);
    row->addWidget(m_progressText);
    row->addWidget(m_progressBar);
    row->addWidget(cancel);
    row->addStretch();
    m_progress->hide();
    return m_progress;
}

bool PreviewDialog::prepare()
{
    // A dialog without a report has nothing to prepare and reports success.
    if (!m_report)
        return true;
    m_preparing = true;
    m_cancelled = false;
    // Outputs stay disabled so nothing prints or exports a partial set of pages.
    setOutputEnabled(false);
    m_progressText->setText(tr("Preparando o relatório..."));
    m_progress->show();
    // Drops any pages shown before, since preparation replaces them.
    showPages(nullptr, 0);
    // Shown application-modal without blocking, so other windows ignore input while processEvents
    // runs below; exec later keeps the same window up.
    if (!isVisible()) {
        setWindowModality(Qt::ApplicationModal);
        show();
    }
    // Paints the window before PrepareReport takes over the thread.
    QApplication::processEvents();

    // Preparation runs here, on the window's thread: the progress handler
    // lets the window breathe every few tens of milliseconds, so it paints the
    // pages finished so far and hears "Cancelar".
    QElapsedTimer breath;
    breath.start();
    m_report->setProgressHandler([&](const ReportProgress& progress) {
        // Updates at most once every 40 ms, and also as soon as page 2 begins while nothing is
        // shown yet, so the first page appears at once. progress.page is the page being filled, so
        // page - 1 pages are complete: at page 2 one page is shown.
        if (breath.elapsed() >= 40 || (m_preview->pageCount() == 0 && progress.page >= 2)) {
            // A new pages object needs a full showPages; the same one only needs its ready count
            // raised.
            if (progress.pages != m_preview->pages())
                showPages(progress.pages, progress.page - 1);
            else
                setAvailable(progress.page - 1); // the last page is still filling
            m_progressText->setText(tr("Preparando o relatório: página %1").arg(progress.page));
            QApplication::processEvents();
            breath.restart();
        }
        // Returning false asks the engine to stop after a cancel.
        return !m_cancelled;
    });
    // A statement the preparation waits for (a detail re-read for a master row)
    // runs on a helper thread meanwhile: the window keeps breathing, and
    // "Cancelar" cancels the statement on the server too.
    const ResponsiveWaitScope waiting(
        [this](const ResponsiveWaitScope::Finished& done, const std::function<void()>& stop) {
            bool stopped = false;
            // The stopped flag makes stop run only once after a cancel, while the loop keeps
            // waiting until the statement really ends.
            while (!done(40)) {
                QApplication::processEvents();
                if (m_cancelled && !stopped) {
                    stop();
                    stopped = true;
                }
            }
        });
    bool finished = false;
    try {
        finished = m_report->PrepareReport();
    } catch (...) {
        m_report->setProgressHandler({});
        showPages(nullptr, 0); // the pages being prepared are gone
        m_preparing = false;
        m_progress->hide();
        hide();
        // The statement "Cancelar" stopped fails: the run was cancelled, not broken.
        if (m_cancelled)
            return false;
        throw;
    }
    m_report->setProgressHandler({});
    m_preparing = false;
    m_progress->hide();
    // PrepareReport returns false when the handler asked it to stop, meaning the user cancelled.
    if (!finished) {
        showPages(nullptr, 0);
        hide();
        return false;
    }
    const PreparedPages& pages = m_report->preparedPages();
    // When the pages object is the one already shown, it is kept, so the current page and scroll
    // survive.
    if (&pages != m_preview->pages())
        showPages(&pages, pages.count());
    finishPages();
    showNotices();
    setOutputEnabled(true);
    return true;
}

void PreviewDialog::cancelPreparation()
{
    m_cancelled = true;
    m_progressText->setText(tr("Cancelando..."));
}

void PreviewDialog::reject()
{
    // Closing the window while the report is being prepared cancels it; the
    // window goes when the preparation has stopped.
    if (m_preparing) {
        cancelPreparation();
        return;
    }
    QDialog::reject();
}

// The widget goes first because the thumbnails and setAvailable read its pageCount. pageChanged is
// called directly to resync the page box even if the widget emits nothing.
void PreviewDialog::showPages(const PreparedPages* pages, int available)
{
    m_preview->setPages(pages, available);
    m_thumbnails->setPages(pages, m_preview->pageCount());
    setAvailable(m_preview->pageCount());
    pageChanged(m_preview->currentPage());
}

// With 7 pages ready, the box's range becomes 1..7 and the label reads "de 7"; with none, the
// range is 0..0 and the box shows 0.
void PreviewDialog::setAvailable(int available)
{
    m_preview->setAvailable(available);
    const int shown = m_preview->pageCount();
    m_thumbnails->setAvailable(shown);
    m_pageBox->setRange(shown > 0 ? 1 : 0, shown);
    m_pageTotal->setText(tr("de %1").arg(shown));
}

// Every page is there and its page totals are filled in.
void PreviewDialog::finishPages()
{
    // Uses the full count rather than progress, then refreshes the pages and thumbnails already
    // drawn so they pick up the filled-in totals.
    const PreparedPages* pages = m_preview->pages();
    const int count = pages ? pages->count() : 0;
    setAvailable(count);
    m_preview->refresh();
    m_thumbnails->refresh();
    fillOutline();
    // pageChanged leaves the status alone when there are no pages, so this message stays.
    if (count == 0)
        m_status->setText(tr("O relatório não gerou páginas."));
    pageChanged(m_preview->currentPage());
}

void PreviewDialog::fillOutline()
{
    const PreparedPages* pages = m_preview->pages();
    // An outline is built only when the pages shown are the report's own prepared pages; any other
    // pages get an empty one.
    m_outline = m_report && pages == &m_report->preparedPages() ? buildOutline(*m_report, *pages)
                                                                : std::vector<OutlineEntry>();
    m_outlineTree->clear();
    // Open groups, outermost first: an entry hangs from the nearest one of a
    // lower level (a group whose header printed nothing has no entry).
    std::vector<std::pair<int, QTreeWidgetItem*>> parents;
    for (size_t i = 0; i < m_outline.size(); ++i) {
        const OutlineEntry& entry = m_outline[i];
        // For levels 0, 1, 1, 0: the first 0 is a root and the 1 hangs under it. The second 1 pops
        // the first and hangs under the same 0, and the last 0 pops everything and becomes a root.
        while (!parents.empty() && parents.back().first >= entry.level)
            parents.pop_back();
        auto* item = parents.empty() ? new QTreeWidgetItem(m_outlineTree)
                                     : new QTreeWidgetItem(parents.back().second);
        item->setText(0, entry.text);
        item->setToolTip(0, tr("%1 (página %2)").arg(entry.text, QString::number(entry.page + 1)));
        // itemClicked reads this index back.
        item->setData(0, Qt::UserRole, qulonglong(i));
        parents.emplace_back(entry.level, item);
    }
    // Only the top level opens; deeper groups start collapsed.
    m_outlineTree->expandToDepth(0);
    // Without groups the thumbnails are the useful side panel.
    m_side->setCurrentIndex(m_outline.empty() ? 1 : 0);
}

void PreviewDialog::pageChanged(int index)
{
    // Signals from the box are blocked so the value set here is not taken as navigation.
    const QSignalBlocker block(m_pageBox);
    const int shown = m_preview->pageCount();
    // Shows the 0-based index as 1-based, and 0 when no page is shown, to fit the range 0..0.
    m_pageBox->setValue(shown > 0 ? index + 1 : 0);
    m_thumbnails->setCurrentPage(index);
    if (shown > 0)
        m_status->setText(tr("Página %1 de %2").arg(QString::number(index + 1), QString::number(shown)));
}

void PreviewDialog::zoomBoxChosen()
{
    const int item = m_zoomBox->currentIndex();
    const QString typed = m_zoomBox->currentText();
    // A named item counts only while its text is unchanged; text typed over it is parsed like any
    // other.
    if (item == fitWidthItem && typed == m_zoomBox->itemText(fitWidthItem))
        return m_preview->fitWidth();
    if (item == wholePageItem && typed == m_zoomBox->itemText(wholePageItem))
        return m_preview->wholePage();
    QString digits = typed;
    digits.remove(u'%');
    bool ok = false;
    // Accepts a comma as the decimal sign: "150 %" becomes 150 and zoom 1.5, "75,5" becomes 0.755,
    // and "abc" fails and restores the current zoom.
    const double percent = digits.trimmed().replace(u',', u'.').toDouble(&ok);
    if (ok && percent > 0)
        m_preview->setZoom(percent / 100.0);
    else
        zoomChanged(m_preview->zoom()); // not a zoom: show the current one again
}

void PreviewDialog::zoomChanged(double zoom)
{
    // Blocked so that setting the box does not feed back into zoomBoxChosen.
    const QSignalBlocker block(m_zoomBox);
    switch (m_preview->zoomMode()) {
    case PreviewPageView::ZoomMode::FitWidth:
        m_zoomBox->setCurrentIndex(fitWidthItem);
        break;
    case PreviewPageView::ZoomMode::WholePage:
        m_zoomBox->setCurrentIndex(wholePageItem);
        break;
    case PreviewPageView::ZoomMode::Percent:
        // No item is selected in percent mode; the edit text shows the rounded zoom, so 1.254
        // reads "125%".
        m_zoomBox->setCurrentIndex(-1);
        m_zoomBox->setEditText(QStringLiteral("%1%").arg(std::lround(zoom * 100)));
        break;
    }
}

void PreviewDialog::searched(const QString& text, int hits)
{
    // Empty text means the search was cleared.
    if (!text.isEmpty()) { // what is being looked for stays in sight
        m_findText->setText(text);
        m_findBar->show();
    }
    // With hits, the status is left for hitShown to fill.
    if (hits == 0)
        m_findStatus->setText(text.isEmpty() ? QString() : tr("Texto não encontrado."));
}

void PreviewDialog::hitShown(int hit)
{
    // hit indexes findHits: hit 0 of 3 on page index 4 reads "Ocorrência 1 de 3 (página 5)".
    const std::vector<FindHit>& hits = m_preview->findHits();
    m_findStatus->setText(tr("Ocorrência %1 de %2 (página %3)")
                              .arg(QString::number(hit + 1), QString::number(hits.size()),
                                  QString::number(hits[size_t(hit)].page + 1)));
}

void PreviewDialog::setOutputEnabled(bool enabled)
{
    for (QAction* action : m_outputActions)
        action->setEnabled(enabled);
    // Find is one of the outputs, so its bar is closed too.
    if (!enabled)
        m_findBar->hide();
}

void ShowReport(TfrxReport& report, QWidget* parent, DataExport dataExport, bool designerFollows)
{
    // The Designer button and the data export are set before prepare, which shows the window.
    PreviewDialog preview(report, parent);
    preview.setDesignerFollows(designerFollows);
    if (dataExport)
        preview.setDataExport(std::move(dataExport));
    // A cancelled preparation becomes SilentAbort; engine errors pass through from prepare.
    if (!preview.prepare())
        throw SilentAbort();
    // Runs the window that prepare already showed, until the user closes it.
    preview.exec();
}

} // namespace Qelvo

#include "moc_PreviewDialog.cpp"
