#pragma once

#include <QWidget>

namespace Qelvo {

/** A centimetre ruler along one side of the design page. */
class Ruler final : public QWidget
{
    Q_OBJECT
public:
    explicit Ruler(Qt::Orientation orientation, QWidget* parent = nullptr);

    /** Where the page's 0 lies, in this widget's pixels, and the pixels per report unit. */
    void setOrigin(int pixels, double zoom);
    /** Where 0 cm is measured from, in report units from the page's edge (the margin). */
    void setStart(double units);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation m_orientation;
    int m_origin = 0;
    double m_zoom = 1;
    double m_start = 0;
};

} // namespace Qelvo
