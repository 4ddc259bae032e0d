#include "ui/filters/TFrameFiltroPadrao.h"

#include "wizard/filters/FilterValues.h"

#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>
#include <memory>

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
        setMasked(editor, true);
        // A masked editor shows its slashes, not a placeholder: the hint is the tooltip.
        editor->setToolTip(datesTip());
        editor->installEventFilter(this);
        editor->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(editor, &QWidget::customContextMenuRequested, this,
            [this, editor](const QPoint& at) { showMenu(editor, at); });
        // Emptied, a relative date's editor takes dates again.
        connect(editor, &QLineEdit::textEdited, this, [editor](const QString& text) {
            if (text.isEmpty() && editor->inputMask().isEmpty())
                setMasked(editor, true);
        });
        // A relative date may not fit the editor, and says nothing of the days it means today: the tip does.
        connect(editor, &QLineEdit::textChanged, this, [editor](const QString& text) {
            const std::optional<RelativeDate> relative = readRelativeDate(text, QDate::currentDate());
            if (!relative) {
                editor->setToolTip(datesTip());
                return;
            }
            const QString first = relative->first.toString(QStringLiteral("dd/MM/yyyy"));
            editor->setToolTip(relative->first == relative->last
                    ? QStringLiteral("%1: %2").arg(relative->name, first)
                    : tr("%1: de %2 a %3")
                          .arg(relative->name, first, relative->last.toString(QStringLiteral("dd/MM/yyyy"))));
        });
    }
}

QString TFrameFiltroData::datesTip()
{
    return tr("dd/mm/aaaa, ou uma data relativa: hoje, ontem, início do mês, fim do mês, "
              "mês anterior, início do ano, hoje-30 (botão direito para escolher)");
}

void TFrameFiltroData::setMasked(QLineEdit* editor, bool masked)
{
    if (masked) {
        // Digits only in the digit places; the slashes belong to the text and
        // blanks show as spaces, so an untouched editor reads "  /  /    ".
        editor->setInputMask(QStringLiteral("99/99/9999; "));
        editor->setMaxLength(10);
    } else {
        editor->setInputMask(QString());
        editor->setMaxLength(40);
    }
}

void TFrameFiltroData::setValueText(QLineEdit* editor, const QString& text)
{
    // A relative date has letters; a date, digits and slashes only.
    setMasked(editor, !std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }));
    editor->setText(text);
}

bool TFrameFiltroData::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<QLineEdit*>(watched);
    if (editor && event->type() == QEvent::KeyPress && !editor->inputMask().isEmpty()) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        const QString text = editor->text();
        const bool blank = std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
        if (blank && typed.size() == 1 && typed.at(0).isLetter()) {
            // A letter in an empty editor starts a relative date, which the
            // mask would refuse; after digits it is a slip the mask refuses.
            setMasked(editor, false);
            editor->setText(typed);
            return true;
        }
    }
    return TFrameFiltroBase::eventFilter(watched, event);
}

void TFrameFiltroData::showMenu(QLineEdit* editor, const QPoint& at)
{
    std::unique_ptr<QMenu> menu(editor->createStandardContextMenu());
    menu->addSeparator();
    QMenu* relative = menu->addMenu(tr("Data relativa"));
    for (const QString& name : relativeDateNames())
        relative->addAction(name, editor, [this, editor, name] { setValueText(editor, name); });
    menu->exec(editor->mapToGlobal(at));
}

void TFrameFiltroData::showEditorsFor(const QString& op)
{
    labelA->setVisible(isBetween(op));
    edConteudo1->setVisible(!op.isEmpty());
    edConteudo2->setVisible(isBetween(op));
}

} // namespace Qelvo::Ui

#include "moc_TFrameFiltroPadrao.cpp"
