#include "ui/filters/TFrameFiltroBase.h"

#include "wizard/filters/FilterOperators.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace Qelvo::Ui {

TFrameFiltroBase::TFrameFiltroBase(QWidget* parent)
    : QWidget(parent)
    , lblTitulo(new QLabel(QStringLiteral("Titulo"), this))
    , Shape1(new QWidget(this))
    , edFiltro(new QComboBox(this))
{
    setFixedSize(RowWidth, RowHeight);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setGeometry(4, 5, 200, 15);
    lblTitulo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(0, 25, RowWidth, 2);
    Shape1->setAutoFillBackground(true);
    QPalette teal = Shape1->palette();
    teal.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80));
    Shape1->setPalette(teal);

    edFiltro->setObjectName(QStringLiteral("edFiltro"));
    edFiltro->setGeometry(202, 1, 122, 23);
    edFiltro->addItems(filterOperators());
    edFiltro->setCurrentIndex(0);
    connect(edFiltro, &QComboBox::currentTextChanged, this, [this] { edFiltroChange(); });
}

void TFrameFiltroBase::clearOperator()
{
    edFiltro->setCurrentIndex(0);
}

void TFrameFiltroBase::edFiltroChange()
{
    showEditorsFor(edFiltro->currentText());
    // With an operator chosen the user types a value next.
    if (!edFiltro->currentText().isEmpty() && edConteudo1)
        edConteudo1->setFocus(Qt::TabFocusReason);
}

QLineEdit* TFrameFiltroBase::addEditor(const QRect& geometry)
{
    auto* editor = new QLineEdit(this);
    editor->setGeometry(geometry);
    editor->setFrame(false);
    editor->hide();
    return editor;
}

void TFrameFiltroBase::addLabelA(const QPoint& at)
{
    labelA = new QLabel(QStringLiteral("A"), this);
    labelA->setObjectName(QStringLiteral("labelA"));
    labelA->setGeometry(at.x(), at.y(), 8, 15);
    labelA->hide();
}

} // namespace Qelvo::Ui
