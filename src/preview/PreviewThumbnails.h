#pragma once

#include <QListView>

namespace Qelvo {

class PreparedPages;
class ThumbnailModel;

/**
 * Small pictures of the pages, one under the other. A picture is drawn only
 * when its row comes into sight (the list asks for visible rows only) and is
 * kept for the next time, so thousands of pages cost nothing until scrolled to.
 */
class PreviewThumbnails final : public QListView
{
    Q_OBJECT
public:
    explicit PreviewThumbnails(QWidget* parent = nullptr);
    ~PreviewThumbnails() override;

    void setPages(const PreparedPages* pages, int available);
    void setAvailable(int available);
    /** The page texts changed (page totals filled in): draw the pictures again. */
    void refresh();
    void setCurrentPage(int index);

signals:
    void pageClicked(int index);

private:
    ThumbnailModel* m_model;
};

} // namespace Qelvo
