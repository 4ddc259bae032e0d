/*
 * Shows each available prepared page as a small picture with its page number beneath, in a single
 * vertical column. PreviewThumbnails owns a private list model and forwards setPages, setAvailable
 * and refresh to it. The model counts only the first available pages. It renders a page's picture
 * the first time its row is asked for and keeps it in a cache of up to 300 pictures keyed by row.
 * Clicking or activating a row emits pageClicked with that row, and setCurrentPage moves the
 * selection to match the page being read.
 */
#include "preview/PreviewThumbnails.h"

#include "report/PageRenderer.h"
#include "report/PreparedPages.h"

#include <QAbstractListModel>
#include <QCache>
#include <QPixmap>

namespace Qelvo {

namespace {
// Width in pixels of every picture; data() scales each page so that its width comes out at this
// size.
constexpr int thumbWidth = 120;
}

class ThumbnailModel final : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    void setPages(const PreparedPages* pages, int available)
    {
        beginResetModel();
        m_pages = pages;
        // The count is clamped to the number of pages so rows never index past them, and with no
        // pages the list is empty.
        m_available = pages ? std::min(available, pages->count()) : 0;
        m_cache.clear();
        endResetModel();
    }
    void setAvailable(int available)
    {
        // Only growth is handled: no pages, or the same or a smaller count, leaves the rows alone.
        // Going from 5 to 8 available inserts rows 5 to 7.
        if (!m_pages || available <= m_available)
            return;
        beginInsertRows({}, m_available, available - 1);
        m_available = std::min(available, m_pages->count());
        endInsertRows();
    }
    void refresh()
    {
        // Emptying the cache makes each picture be drawn again from the changed page texts when
        // its row is next shown.
        m_cache.clear();
        if (m_available > 0)
            emit dataChanged(index(0), index(m_available - 1), { Qt::DecorationRole });
    }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_available; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_available)
            return {};
        if (role == Qt::DisplayRole)
            return QString::number(index.row() + 1);
        if (role == Qt::DecorationRole) {
            if (const QPixmap* cached = m_cache.object(index.row()))
                return *cached;
            // The scale is 96 * 120 / page width, so a page 794 wide gets about 14.5. A zero or
            // negative width is raised to 1 to keep the division finite.
            const double width = std::max(1.0, m_pages->page(index.row()).size.width());
            auto* picture = new QPixmap(QPixmap::fromImage(
                PageRenderer::renderImage(*m_pages, index.row(), 96.0 * thumbWidth / width)));
            // From here the cache owns the pixmap and deletes pictures once more than 300 are
            // kept, so a copy is returned.
            m_cache.insert(index.row(), picture);
            return *picture;
        }
        if (role == Qt::ToolTipRole)
            return PreviewThumbnails::tr("Página %1").arg(index.row() + 1);
        return {};
    }

private:
    const PreparedPages* m_pages = nullptr;
    int m_available = 0;
    mutable QCache<int, QPixmap> m_cache { 300 };
};

PreviewThumbnails::PreviewThumbnails(QWidget* parent)
    : QListView(parent)
    , m_model(new ThumbnailModel(this))
{
    setModel(m_model);
    // One column of pictures, the page number under each.
    setViewMode(QListView::IconMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true); // only rows in sight are asked for their picture
    // The icon box keeps a 210 by 297 ratio: 120 * 297 / 210 gives 169 with integer division.
    setIconSize(QSize(thumbWidth, thumbWidth * 297 / 210));
    setSpacing(6);
    setMinimumWidth(thumbWidth + 60);
    // A mouse click and keyboard activation both report the row as a page index.
    connect(
        this, &QListView::clicked, this, [this](const QModelIndex& index) { emit pageClicked(index.row()); });
    connect(this, &QListView::activated, this,
        [this](const QModelIndex& index) { emit pageClicked(index.row()); });
}

PreviewThumbnails::~PreviewThumbnails() = default;

void PreviewThumbnails::setPages(const PreparedPages* pages, int available)
{
    m_model->setPages(pages, available);
}

void PreviewThumbnails::setAvailable(int available)
{
    m_model->setAvailable(available);
}

void PreviewThumbnails::refresh()
{
    m_model->refresh();
}

void PreviewThumbnails::setCurrentPage(int index)
{
    // Out-of-range indexes are ignored, including pages that are not yet available.
    if (index < 0 || index >= m_model->rowCount({}))
        return;
    const QModelIndex row = m_model->index(index);
    // Scrolling happens only when the row changes, so repeated calls for the page already shown
    // leave the user's scrolling alone.
    if (currentIndex() != row) {
        setCurrentIndex(row);
        scrollTo(row);
    }
}

} // namespace Qelvo

#include "moc_PreviewThumbnails.cpp"
