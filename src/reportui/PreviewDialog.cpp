/*
 * Shows one prepared page at a time as an image drawn by PageRenderer, with first, previous, next
 * and last buttons and a zoom choice. Every change sets m_page or m_zoom and then calls render(),
 * which redraws the page. In "page width" mode, render() works out the zoom itself from the
 * viewport width, and each resize redraws the page.
 */
#include "reportui/PreviewDialog.h"

#include "report/PageRenderer.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace Qelvo {

PreviewDialog::PreviewDialog(const PreparedPages& pages, QWidget* parent)
    : QDialog(parent)
    , m_pages(pages)
    , m_image(new QLabel)
    , m_position(new QLabel)
    , m_scroll(new QScrollArea)
    , m_zoomBox(new QComboBox)
{
    setWindowTitle(QStringLiteral("Visualização"));
    resize(900, 700);
    auto* bar = new QHBoxLayout;
    // Each button maps the current page to its target, and showPage() clamps the result, so "<" on
    // the first page stays on page 0.
    const auto button = [&](const QString& text, auto step) {
        auto* b = new QPushButton(text);
        connect(b, &QPushButton::clicked, this, [this, step] { showPage(step(m_page)); });
        bar->addWidget(b);
    };
    button(QStringLiteral("|<"), [](int) { return 0; });
    button(QStringLiteral("<"), [](int p) { return p - 1; });
    bar->addWidget(m_position);
    button(QStringLiteral(">"), [](int p) { return p + 1; });
    button(QStringLiteral(">|"), [this](int) { return m_pages.count() - 1; });
    // Item 0 carries 0.0 and stands for fitting the page width, not for a zoom factor.
    m_zoomBox->addItem(QStringLiteral("Largura da página"), 0.0);
    for (int percent : { 25, 50, 75, 100, 150, 200, 400 })
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        m_fitWidth = index == 0;
        // In fit mode the current zoom is passed only to trigger a redraw; render() then replaces
        // it with the fitted value.
        setZoom(m_fitWidth ? m_zoom : m_zoomBox->itemData(index).toDouble());
    });
    bar->addStretch();
    bar->addWidget(new QLabel(QStringLiteral("Zoom:")));
    bar->addWidget(m_zoomBox);
    auto* close = new QPushButton(QStringLiteral("Fechar"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    bar->addWidget(close);

    m_image->setAlignment(Qt::AlignCenter);
    m_scroll->setWidget(m_image);
    m_scroll->setWidgetResizable(true);
    m_scroll->setBackgroundRole(QPalette::Dark);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);
    render();
}

void PreviewDialog::showPage(int index)
{
    // With no pages the range is 0..0, so m_page stays valid for when pages exist.
    m_page = std::clamp(index, 0, std::max(0, m_pages.count() - 1));
    render();
}

void PreviewDialog::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    render();
}

void PreviewDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_fitWidth)
        render();
}

void PreviewDialog::render()
{
    if (m_pages.count() == 0) {
        m_position->setText(QStringLiteral("Nenhuma página"));
        m_image->setText(QStringLiteral("O relatório não gerou páginas."));
        return;
    }
    const PreparedPage& page = m_pages.page(m_page);
    if (m_fitWidth && page.size.width() > 0)
        m_zoom = std::clamp((m_scroll->viewport()->width() - 24) / page.size.width(), 0.25, 4.0);
    m_position->setText(
        QStringLiteral("Página %1 de %2").arg(QString::number(m_page + 1), QString::number(m_pages.count())));
    m_image->setPixmap(QPixmap::fromImage(PageRenderer::renderImage(m_pages, m_page, 96 * m_zoom)));
}

} // namespace Qelvo
