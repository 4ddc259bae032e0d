#include "ui/filters/TFrameFiltroBase.h"

#include "ui/common/FocusedWheel.h"
#include "wizard/filters/FilterOperators.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace Qelvo::Ui {

namespace {
// The row's layout, drawn for the Portuguese texts.
constexpr int kTitleWidth = 200;
constexpr QRect kOperatorGeometry(202, 1, 122, 23);
constexpr int kLabelAWidth = 8;
} // namespace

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
    edFiltro->setGeometry(kOperatorGeometry);
    // The list shows the operators in the interface's language; the name the
    // filter is composed from is the item's data.
    for (const QString& name : filterOperators())
        edFiltro->addItem(shownOperatorName(name), name);
    edFiltro->setCurrentIndex(0);
    takeWheelOnlyWhenFocused(edFiltro);
    m_focusValue = new QTimer(this);
    m_focusValue->setSingleShot(true);
    connect(m_focusValue, &QTimer::timeout, this, [this] {
        if (!operatorName().isEmpty() && edConteudo1 && edConteudo1->isVisible() && edFiltro->hasFocus())
            edConteudo1->setFocus(Qt::TabFocusReason);
    });
    connect(edFiltro, &QComboBox::currentIndexChanged, this, [this] { edFiltroChange(); });
}

QString TFrameFiltroBase::typedText(const QLineEdit* editor)
{
    if (!editor)
        return {};
    // A mask's digit places take digits only: no digit means nothing was typed.
    const QString text = editor->text();
    if (!editor->inputMask().isEmpty()
        && std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        return {};
    return text;
}

void TFrameFiltroBase::setValues(const QString& text1, const QString& text2)
{
    setValueText(edConteudo1, text1);
    setValueText(edConteudo2, text2);
}

void TFrameFiltroBase::setValueText(QLineEdit* editor, const QString& text)
{
    editor->setText(text);
}

QString TFrameFiltroBase::operatorName() const
{
    return edFiltro->currentData().toString();
}

void TFrameFiltroBase::selectOperator(const QString& name)
{
    edFiltro->setCurrentIndex(qMax(0, edFiltro->findData(name)));
}

void TFrameFiltroBase::showEvent(QShowEvent* event)
{
    // The row takes the window's font when it is placed in it: measure now.
    fitTranslatedTexts();
    QWidget::showEvent(event);
}

void TFrameFiltroBase::fitTranslatedTexts()
{
    // The operator list grows by what its longest text needs beyond the
    // longest Portuguese name, into the title's room (the value editors keep
    // their places); with the Portuguese texts nothing moves.
    const QFontMetrics metrics = edFiltro->fontMetrics();
    int shown = 0;
    int names = 0;
    for (int i = 0; i < edFiltro->count(); ++i) {
        shown = qMax(shown, metrics.horizontalAdvance(edFiltro->itemText(i)));
        names = qMax(names, metrics.horizontalAdvance(edFiltro->itemData(i).toString()));
    }
    const int grow = qMax(0, shown - names);
    edFiltro->setGeometry(kOperatorGeometry.adjusted(-grow, 0, 0, 0));
    lblTitulo->resize(kTitleWidth - grow, lblTitulo->height());
    // The word between the two values grows the same way, about its centre.
    if (labelA) {
        const QFontMetrics small = labelA->fontMetrics();
        const int extra
            = small.horizontalAdvance(labelA->text()) - small.horizontalAdvance(QStringLiteral("A"));
        const int width = kLabelAWidth + qMax(0, extra);
        const int centre = labelA->x() + labelA->width() / 2;
        labelA->setGeometry(centre - width / 2, labelA->y(), width, labelA->height());
    }
}

void TFrameFiltroBase::clearOperator()
{
    edFiltro->setCurrentIndex(0);
}

void TFrameFiltroBase::edFiltroChange()
{
    showEditorsFor(operatorName());
    // With an operator chosen the user types a value next. While the list has
    // the focus the user may still be typing its name ("Cont" for "Contém"):
    // the value box takes the focus once the typing pauses.
    if (operatorName().isEmpty() || !edConteudo1)
        return;
    if (edFiltro->hasFocus())
        m_focusValue->start(QApplication::keyboardInputInterval());
    else
        edConteudo1->setFocus(Qt::TabFocusReason);
}

QLineEdit* TFrameFiltroBase::addEditor(const QRect& geometry)
{
    auto* editor = new QLineEdit(this);
    editor->setGeometry(geometry);
    // Flat, but with a line round it: on the white rows a box without one
    // gives no sign of where to type.
    editor->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #8c9aa5; background: white; "
                                         "padding: 0 2px; } QLineEdit:focus { border-color: #008080; }"));
    editor->hide();
    return editor;
}

void TFrameFiltroBase::addLabelA(const QPoint& at)
{
    labelA = new QLabel(tr("A", "between the two values of a range: 1 A 10"), this);
    labelA->setObjectName(QStringLiteral("labelA"));
    labelA->setGeometry(at.x(), at.y(), 8, 15);
    labelA->hide();
}

} // namespace Qelvo::Ui

#include "moc_TFrameFiltroBase.cpp"
