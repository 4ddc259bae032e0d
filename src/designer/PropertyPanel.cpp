/*
 * Shows and edits the properties of the selected objects of a ReportDocument, or of its page when
 * nothing is selected. refresh rebuilds a two-column table from listProperties, with one editor
 * widget per row chosen by the property's kind. Each editor calls apply, which writes the value to
 * every selected object whose current value differs, grouping the writes in one undo macro when
 * there are several, and keeps a refused value's reason in m_refusal. Rebuilds go through
 * scheduleRefresh to the event loop, so an editor is not deleted while its own signal is still
 * being handled. m_refusal survives document changes, is cleared on a selection change and at each
 * apply, and takes the place of the memo expression check in the message.
 */
#include "designer/PropertyPanel.h"

#include "designer/ExpressionCheck.h"
#include "designer/ReportDocument.h"

#include "core/Errors.h"
#include "report/TfrxReport.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace Qelvo {

namespace {

// The locale's own format is tried first; only when that fails are commas turned into dots and the
// text read again in the C format. Empty or non-numeric text fails both ways and gives nullopt.
std::optional<double> parseNumber(QString text)
{
    bool ok = false;
    double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        value = text.trimmed().replace(u',', u'.').toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

PropertyPanel::PropertyPanel(ReportDocument& document, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
    , m_title(new QLabel(this))
    , m_message(new QLabel(this))
    , m_table(new QTableWidget(0, 2, this))
{
    setObjectName(QStringLiteral("propertyPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_title->setStyleSheet(QStringLiteral("font-weight: bold; padding: 2px;"));
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("color: #b00020; padding: 2px;"));
    m_message->setObjectName(QStringLiteral("propertyMessage"));
    m_table->setHorizontalHeaderLabels({ tr("Propriedade"), tr("Valor") });
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Column 1 holds editor widgets and column 0 plain labels, so there is nothing to select.
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(m_title);
    layout->addWidget(m_message);
    layout->addWidget(m_table, 1);
    // A refusal belongs to the object it was made on, so a new selection drops it; a plain
    // document change keeps it, so the reason stays visible after the rebuild that follows apply.
    connect(&m_document, &ReportDocument::selectionChanged, this, [this] {
        m_refusal.clear();
        scheduleRefresh();
    });
    connect(&m_document, &ReportDocument::changed, this, &PropertyPanel::scheduleRefresh);
    // The first fill runs at once, not deferred, so the table is filled before the panel is first
    // shown.
    refresh();
}

QString PropertyPanel::message() const
{
    // The label is only updated by the deferred refresh, so a caller asking right after apply gets
    // the refusal from m_refusal directly.
    return m_refusal.isEmpty() ? m_message->text() : m_refusal; // the label follows on the next refresh
}

// Editors send their value while they are being handled; the rows are rebuilt afterwards.
void PropertyPanel::scheduleRefresh()
{
    // Several signals in one pass of the event loop lead to a single rebuild. Deferring it matters
    // because refresh deletes every editor, including the one whose signal may still be on the
    // stack.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QTimer::singleShot(0, this, &PropertyPanel::refresh);
}

// The first selected object, or the page when the selection is empty; null when there is no page
// either.
static TfrxComponent* shownObject(ReportDocument& document)
{
    const auto selected = document.selectedObjects();
    return selected.empty() ? static_cast<TfrxComponent*>(document.page()) : selected.front();
}

void PropertyPanel::refresh()
{
    m_refreshPending = false;
    // Setting zero rows deletes the previous editors; this is why refresh only runs from the event
    // loop.
    m_table->setRowCount(0);
    TfrxComponent* object = shownObject(m_document);
    if (!object) {
        m_title->clear();
        m_message->clear();
        return;
    }
    // With several objects selected the title gives the count, but the rows show the first
    // selected object's values.
    const size_t count = m_document.selectedObjects().size();
    m_title->setText(count > 1
            ? tr("%1 objetos selecionados").arg(count)
            : QStringLiteral("%1 (%2)").arg(object->name(), QLatin1String(object->className())));
    // A refusal wins over the expression check, which runs only for a memo and only when there is
    // no refusal.
    QString message = m_refusal;
    if (const auto* memo = dynamic_cast<const TfrxMemoView*>(object); memo && message.isEmpty()) {
        message = checkExpressions(*memo, m_document.report());
    }
    // True only when the message came from the expression check. It is set before the rows are
    // built because editorFor reads it to tint the Text field.
    m_expressionError = m_refusal.isEmpty() && !message.isEmpty();
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());

    const auto properties = listProperties(*object);
    m_table->setRowCount(int(properties.size()));
    for (size_t i = 0; i < properties.size(); ++i) {
        const PropertyInfo& info = properties[i];
        QString label = info.name;
        // A unit from unitOf is appended to the label in parentheses; properties without one keep
        // the bare name.
        if (const QString unit = unitOf(info.name); !unit.isEmpty())
            label += QStringLiteral(" (%1)").arg(unit);
        auto* item = new QTableWidgetItem(label);
        // Only enabled: the name cell can be neither edited nor selected.
        item->setFlags(Qt::ItemIsEnabled);
        m_table->setItem(int(i), 0, item);
        m_table->setCellWidget(int(i), 1, editorFor(info));
    }
    m_table->resizeRowsToContents();
}

// Lengths held in report units are shown in centimetres with two decimals, e.g. a value of 2.5 ×
// fr1cm shows as 2.50 with the locale's decimal mark. Other numbers show up to 10 significant
// digits. The Number editor compares against this same text to tell an untouched field.
QString PropertyPanel::shownNumber(const PropertyInfo& info) const
{
    const double value = info.value.toDouble();
    return isLengthInCm(info.name) ? QLocale().toString(value / fr1cm, 'f', 2)
                                   : QLocale().toString(value, 'g', 10);
}

// Targets are the selected objects, or the page when nothing is selected. Only objects that have
// the property and hold a different value are written, so an unchanged value makes no command, and
// with no targets the result is true.
bool PropertyPanel::apply(const QString& property, const QVariant& value)
{
    QStringList names = m_document.selection();
    if (names.isEmpty() && m_document.page())
        names << m_document.page()->name();
    // A new attempt drops the reason left by the previous one.
    m_refusal.clear();
    QStringList targets;
    for (const QString& name : names)
        if (TfrxComponent* object = m_document.find(name))
            if (const QVariant current = propertyValue(*object, property);
                current.isValid() && current != value)
                targets << name;
    auto& undo = m_document.undoStack();
    // A single target gives one plain command; two or more are grouped so that one undo reverts
    // them all.
    const bool macro = targets.size() > 1;
    if (macro)
        undo.beginMacro(tr("Alterar %1").arg(property));
    bool ok = true;
    try {
        for (const QString& name : targets)
            m_document.setProperty(name, property, value);
    } catch (const Error& e) {
        m_refusal = e.message();
        ok = false;
    }
    // The macro is closed even after a refusal, so the undo stack is not left with an open macro.
    if (macro)
        undo.endMacro();
    // apply is usually reached from an editor's own signal, so the rows are only rebuilt later.
    scheduleRefresh();
    return ok;
}

void PropertyPanel::commitPendingEdit()
{
    // Each field applies its text when editing finishes; a shortcut or a tool
    // button does not take the focus, so nothing has finished it yet.
    for (QLineEdit* edit : m_table->findChildren<QLineEdit*>()) {
        // Read-only fields are skipped. Clearing the modified flag before emitting keeps a later
        // loss of focus or a second call from applying the same text again.
        if (edit->isModified() && !edit->isReadOnly()) {
            edit->setModified(false);
            // This runs the editingFinished handlers connected in editorFor, exactly as Enter
            // would.
            emit edit->editingFinished();
        }
    }
}

// Returns a parentless widget that setCellWidget then takes over. Name and Text kinds leave the
// switch and fall through to the DataSet combo or the plain line edit below.
QWidget* PropertyPanel::editorFor(const PropertyInfo& info)
{
    const QString name = info.name;
    switch (info.kind) {
    case PropertyInfo::Boolean: {
        auto* box = new QCheckBox;
        box->setChecked(info.value.toBool());
        // Each toggle is applied at once, with no confirmation step.
        connect(box, &QCheckBox::toggled, this, [this, name](bool on) { apply(name, on); });
        return box;
    }
    case PropertyInfo::Enumeration: {
        auto* combo = new QComboBox;
        for (const EnumName& n : info.names)
            combo->addItem(QLatin1String(n.name), n.value);
        // findData gives -1 when the value matches no listed name, which leaves the combo blank.
        combo->setCurrentIndex(combo->findData(info.value.toInt()));
        // activated fires only on a user's choice, not on setCurrentIndex above, so building the
        // editor applies nothing.
        connect(combo, &QComboBox::activated, this,
            [this, name, combo](int index) { apply(name, combo->itemData(index)); });
        return combo;
    }
    case PropertyInfo::Flags: {
        // A button listing the flags set; its menu turns each one on or off.
        auto* button = new QToolButton;
        button->setPopupMode(QToolButton::InstantPopup);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* menu = new QMenu(button);
        const int value = info.value.toInt();
        QStringList set;
        for (const EnumName& n : info.names) {
            QAction* flag = menu->addAction(QLatin1String(n.name));
            flag->setCheckable(true);
            flag->setChecked(value & n.value);
            if (value & n.value)
                set << QLatin1String(n.name);
            // The value is captured as it was when the row was built, which holds because each
            // change rebuilds the rows. With value 5, turning off bit 4 applies 5 & ~4 = 1, and
            // turning on bit 2 applies 7.
            connect(flag, &QAction::toggled, this, [this, name, bit = n.value, value](bool on) {
                apply(name, on ? (value | bit) : (value & ~bit));
            });
        }
        button->setText(set.isEmpty() ? tr("(nenhum)") : set.join(u','));
        button->setMenu(menu);
        return button;
    }
    case PropertyInfo::Color: {
        auto* box = new QWidget;
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        const QColor color = info.value.value<QColor>();
        auto* edit = new QLineEdit(color.isValid() ? color.name() : QString());
        edit->setPlaceholderText(tr("nenhuma"));
        auto* pick = new QToolButton;
        pick->setText(QStringLiteral("..."));
        row->addWidget(edit, 1);
        row->addWidget(pick);
        connect(edit, &QLineEdit::editingFinished, this, [this, name, edit, color] {
            const QString text = edit->text().trimmed();
            // Empty text means no colour (an invalid QColor). Text that names no colour is refused
            // without applying anything.
            const QColor typed = text.isEmpty() ? QColor() : QColor::fromString(text);
            if (!text.isEmpty() && !typed.isValid()) {
                m_refusal = tr("%1: cor inválida \"%2\".").arg(name, text);
                scheduleRefresh();
            } else if (typed != color) {
                apply(name, typed);
            }
        });
        connect(pick, &QToolButton::clicked, this, [this, name, color] {
            // The dialog starts from the current colour, or from white when there is none;
            // cancelling it returns an invalid colour, so nothing is applied.
            const QColor chosen = QColorDialog::getColor(color.isValid() ? color : Qt::white, this);
            if (chosen.isValid())
                apply(name, chosen);
        });
        return box;
    }
    case PropertyInfo::Number: {
        auto* edit = new QLineEdit(shownNumber(info));
        connect(edit, &QLineEdit::editingFinished, this, [this, info, edit] {
            // Untouched text is compared with the same formatting, so leaving the field does not
            // re-parse a rounded display value and overwrite the stored one.
            if (edit->text() == shownNumber(info))
                return;
            const auto value = parseNumber(edit->text());
            if (!value) {
                m_refusal = tr("%1: informe um número.").arg(info.name);
                scheduleRefresh();
                return;
            }
            // A length typed in centimetres is turned back into report units, e.g. 2.5 becomes 2.5
            // × fr1cm.
            apply(info.name, isLengthInCm(info.name) ? *value * fr1cm : *value);
        });
        return edit;
    }
    case PropertyInfo::Name:
    case PropertyInfo::Text:
        break;
    }
    // The empty first entry lets the user choose no data set.
    if (name == u"DataSet") { // the report's data sets to choose from, or a name typed
        auto* combo = new QComboBox;
        combo->setEditable(true);
        combo->addItem(QString());
        const TfrxDataSetList& sets = m_document.report().DataSets();
        for (int i = 0; i < sets.Count(); ++i)
            combo->addItem(sets.at(i)->UserName);
        combo->setCurrentText(info.value.toString());
        // activated covers choosing an entry from the list, and editingFinished covers a typed
        // name. When both fire, the second call applies nothing, because apply skips objects whose
        // value already matches.
        connect(combo, &QComboBox::activated, this,
            [this, combo] { apply(QStringLiteral("DataSet"), combo->currentText()); });
        connect(
            combo->lineEdit(), &QLineEdit::editingFinished, this, [this, combo, old = info.value.toString()] {
                if (combo->currentText() != old)
                    apply(QStringLiteral("DataSet"), combo->currentText());
            });
        return combo;
    }
    auto* edit = new QLineEdit(info.value.toString());
    edit->setObjectName(QStringLiteral("edit_") + name);
    // The text field is tinted while the memo's expression check reports an error.
    if (name == u"Text" && m_expressionError)
        edit->setStyleSheet(QStringLiteral("background: #ffe3e3;"));
    // Read-only fields are also skipped by commitPendingEdit.
    if (info.value.toString().contains(u'\n') || info.value.toString().contains(u'\r')) {
        edit->setReadOnly(true); // one line cannot hold it: the text is edited on the page
        edit->setToolTip(tr("Texto de várias linhas: edite com duplo clique no objeto."));
    }
    // Applies only when the text differs from the value the row was built with.
    connect(edit, &QLineEdit::editingFinished, this, [this, name, edit, old = info.value.toString()] {
        if (edit->text() != old)
            apply(name, edit->text());
    });
    return edit;
}

} // namespace Qelvo

#include "moc_PropertyPanel.cpp"
