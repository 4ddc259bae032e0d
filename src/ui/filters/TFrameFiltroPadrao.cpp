#include "ui/filters/TFrameFiltroPadrao.h"

#include <QLabel>
#include <QLineEdit>

namespace Qelvo::Ui {

namespace {
bool isBetween(const QString& op)
{
    return op == QLatin1String("Entre");
}
} // namespace

TFrameFiltroPadrao::TFrameFiltroPadrao(QWidget* parent)
    : TFrameFiltroBase(parent)
{
    addLabelA({ 454, 5 });
    edConteudo1 = addEditor({ 331, 2, 254, 21 });
    edConteudo1->setObjectName(QStringLiteral("edConteudo1"));
    edConteudo2 = addEditor({ 465, 2, 120, 21 });
    edConteudo2->setObjectName(QStringLiteral("edConteudo2"));
    for (QLineEdit* editor : { edConteudo1, edConteudo2 })
        editor->setPlaceholderText(tr("valor"));
}

void TFrameFiltroPadrao::showEditorsFor(const QString& op)
{
    labelA->setVisible(isBetween(op));
    edConteudo1->setVisible(!op.isEmpty());
    edConteudo1->resize(isBetween(op) ? 120 : 254, edConteudo1->height());
    edConteudo2->setVisible(isBetween(op));
}

TFrameFiltroData::TFrameFiltroData(QWidget* parent)
    : TFrameFiltroBase(parent)
{
    addLabelA({ 419, 4 });
    edConteudo1 = addEditor({ 328, 1, 85, 23 });
    edConteudo1->setObjectName(QStringLiteral("edConteudo1"));
    edConteudo2 = addEditor({ 433, 1, 85, 23 });
    edConteudo2->setObjectName(QStringLiteral("edConteudo2"));
    for (QLineEdit* editor : { edConteudo1, edConteudo2 }) {
        // Digits only in the digit places; the slashes belong to the text and
        // blanks show as spaces, so an untouched editor reads "  /  /    ".
        editor->setInputMask(QStringLiteral("99/99/9999; "));
        editor->setMaxLength(10);
        // A masked editor shows its slashes, not a placeholder: the hint is the tooltip.
        editor->setToolTip(tr("dd/mm/aaaa"));
    }
}

void TFrameFiltroData::showEditorsFor(const QString& op)
{
    labelA->setVisible(isBetween(op));
    edConteudo1->setVisible(!op.isEmpty());
    edConteudo2->setVisible(isBetween(op));
}

} // namespace Qelvo::Ui

#include "moc_TFrameFiltroPadrao.cpp"
