#include "ui/filters/TFrameViewConfigFiltro.h"

#include "ui/common/FocusedWheel.h"
#include "ui/filters/TFrameFiltroBase.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace Qelvo::Ui {

namespace {
void paintWhite(QWidget* widget)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
}
} // namespace

FilterScrollBox::FilterScrollBox(QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("ScrollBox1"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void FilterScrollBox::wheelEvent(QWheelEvent* event)
{
    // A notch (120) moves the rows by 12 pixels; a small delta does not move them.
    QScrollBar* bar = verticalScrollBar();
    const int position = bar->value() - event->angleDelta().y() / 10;
    bar->setValue(std::clamp(position, 0, bar->maximum()));
    event->accept();
}

TFrameViewConfigFiltro::TFrameViewConfigFiltro(QWidget* parent)
    : QWidget(parent)
    , Panel1(new QFrame(this))
    , Label1(new QLabel(tr("Usar Filtro de"), Panel1))
    , ComboFiltro(new QComboBox(Panel1))
    , ScrollBox1(new FilterScrollBox(this))
    , m_rows(new QWidget)
{
    resize(620, 421);
    paintWhite(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(57);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(16, 8);
    ComboFiltro->setObjectName(QStringLiteral("ComboFiltro"));
    ComboFiltro->setGeometry(16, 23, 265, 23);
    ComboFiltro->addItem(QStringLiteral("-"));
    takeWheelOnlyWhenFocused(ComboFiltro);

    paintWhite(m_rows);
    m_rows->resize(TFrameFiltroBase::RowWidth, 0);
    ScrollBox1->setWidget(m_rows);
    paintWhite(ScrollBox1->viewport());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(ScrollBox1);
}

void TFrameViewConfigFiltro::addRow(TFrameFiltroBase* row)
{
    row->setParent(m_rows);
    row->move(0, m_top);
    row->show();
    m_top += row->height() + 1;
    m_rows->resize(TFrameFiltroBase::RowWidth, m_top);
}

QList<TFrameFiltroBase*> TFrameViewConfigFiltro::rows() const
{
    QList<TFrameFiltroBase*> result = m_rows->findChildren<TFrameFiltroBase*>(Qt::FindDirectChildrenOnly);
    std::sort(result.begin(), result.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
    return result;
}

void TFrameViewConfigFiltro::clearRows()
{
    qDeleteAll(m_rows->findChildren<TFrameFiltroBase*>(Qt::FindDirectChildrenOnly));
    m_top = 0;
    m_rows->resize(TFrameFiltroBase::RowWidth, 0);
}

void TFrameViewConfigFiltro::showHint(const QString& text)
{
    auto* hint = new QLabel(text, m_rows);
    hint->setObjectName(QStringLiteral("lblSemFields"));
    hint->setWordWrap(true);
    hint->setGeometry(16, 12, TFrameFiltroBase::RowWidth - 32, 80);
    hint->show();
    m_rows->resize(TFrameFiltroBase::RowWidth, 100);
}

} // namespace Qelvo::Ui

#include "moc_TFrameViewConfigFiltro.cpp"
