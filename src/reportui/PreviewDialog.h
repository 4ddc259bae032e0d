#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QScrollArea;

namespace Qelvo {

class PreparedPages;

/**
 * A small preview of prepared pages, drawn by the engine's page painter:
 * page navigation and zoom. The designer uses it to show what will print.
 */
class PreviewDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit PreviewDialog(const PreparedPages& pages, QWidget* parent = nullptr);

    int currentPage() const { return m_page; }
    void showPage(int index);
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();

    const PreparedPages& m_pages;
    int m_page = 0;
    double m_zoom = 1;
    bool m_fitWidth = true;
    QLabel* m_image;
    QLabel* m_position;
    QScrollArea* m_scroll;
    QComboBox* m_zoomBox;
};

} // namespace Qelvo
