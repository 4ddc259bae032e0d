#pragma once

#include "designer/DesignLayout.h"
#include "designer/ReportDocument.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

#include <QPlainTextEdit>

namespace Qelvo {

class TfrxMemoView;

/**
 * The design page: paper, margins, grid, bands and objects (drawn by the
 * engine's page painter), the selection with its handles. Mouse: click,
 * Shift-click and rubber-band selection, moving, resizing by the handles,
 * band height by the band's bottom edge, double-click to edit a text.
 * Keys: arrows move (Shift: size; Ctrl: fine steps).
 */
class DesignCanvas final : public QWidget
{
    Q_OBJECT
public:
    explicit DesignCanvas(ReportDocument& document, QWidget* parent = nullptr);
    ~DesignCanvas() override;

    /** Pixels per report unit: 1 is 100 %. */
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    /** The zoom at which the page fills `width` pixels. */
    double zoomForWidth(int width) const;

    bool gridVisible() const { return m_grid; }
    void setGridVisible(bool visible);
    bool snapToGrid() const { return m_snap; }
    void setSnapToGrid(bool snap) { m_snap = snap; }
    static constexpr double gridStep = 0.1 * 37.7953; // 0.1 cm

    /** Top-left of the page in widget pixels (rulers line up with it). */
    QPoint pageOrigin() const { return { gutter, gutter }; }

    /** Moves (or with `resize`, sizes) the selected objects by whole steps, as the arrow keys do. */
    void nudge(int dx, int dy, bool resize, bool fine);

    /** Opens the in-place editor on a text object. */
    void editText(TfrxMemoView* memo);
    bool isEditingText() const { return m_editor != nullptr; }
    /** Keeps the text being typed in the in-place editor, as Ctrl+Enter does; nothing when none is open. */
    void commitPendingText();
    /** Closes the in-place editor without keeping its text, as Esc does. */
    void discardPendingText();

    /** The layout of the page as last drawn; nullptr when the report has no page. */
    const DesignLayout* layout() const { return m_layout.get(); }

    QSize sizeHint() const override;

signals:
    void zoomChanged(double zoom);
    /** A field of the data tree was dropped on a band. */
    void fieldDropped(
        const QString& band, const QPointF& bandPos, const QString& dataSet, const QString& field);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static constexpr int gutter = 20;
    static constexpr int handleSize = 7;
    enum class Drag { None, Move, Resize, BandHeight, Rubber };

    void rebuild();
    void renderPage();
    QPointF toPage(const QPointF& widget) const;
    QRectF toWidget(const QRectF& page) const;
    double snap(double value) const;
    TfrxComponent* objectAt(const QPointF& page) const;
    int handleAt(const QPointF& widget, TfrxComponent** object) const;
    const BandSlot* bandEdgeAt(const QPointF& page) const;
    std::vector<QRectF> handleRects(const QRectF& rect) const;
    QRectF resized(const QRectF& rect, int handle, const QPointF& delta) const;
    QRectF keptInBand(const TfrxComponent& object, QRectF rect, bool vertically = true) const;
    /** The other band the moved objects are over, when they all come from one band; else nullptr. */
    const BandSlot* otherBandUnderPointer() const;
    void moveToBand(const BandSlot& target);
    void finishDrag();
    void commitText(bool keep);

    ReportDocument& m_document;
    std::unique_ptr<DesignLayout> m_layout;
    QImage m_page;
    double m_zoom = 1;
    bool m_grid = true;
    bool m_snap = true;

    Drag m_drag = Drag::None;
    QPointF m_pressPage;
    QPoint m_pressWidget;
    QPointF m_currentPage;
    int m_handle = -1;
    QString m_dragBand;
    ReportDocument::Geometry m_before;
    QStringList m_rubberBase;

    QPointer<QPlainTextEdit> m_editor;
    QString m_editing;
};

} // namespace Qelvo
