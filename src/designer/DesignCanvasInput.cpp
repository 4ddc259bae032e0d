// Mouse, keyboard, drop and in-place editing of the design canvas.
#include "designer/DesignCanvas.h"

#include "core/Errors.h"
#include "designer/DataTree.h"
#include "designer/DesignerPrompts.h"
#include "report/ReportXml.h"
#include "report/TfrxBands.h"
#include "report/TfrxMemoView.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace Qelvo {

// Decides what a left press starts, in this order: a resize handle (unless Shift is held), a
// band's bottom edge, an object, and otherwise a rubber band. Any open in-place editor is
// committed first. The canvas takes focus so the arrow keys reach it afterwards. A press before
// any layout exists is ignored.
void DesignCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_layout)
        return;
    if (m_editor)
        commitText(true);
    setFocus();
    const QPointF point = toPage(event->position());
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // The press is kept in page units for the drag arithmetic and in widget pixels for the wobble
    // test in mouseMoveEvent.
    m_pressPage = m_currentPage = point;
    m_pressWidget = event->position().toPoint();
    m_drag = Drag::None;

    TfrxComponent* grabbed = nullptr;
    if (const int handle = handleAt(event->position(), &grabbed); handle >= 0 && !shift) {
        m_drag = Drag::Resize;
        m_handle = handle;
        // m_before holds only the grabbed object, so just that object is resized even when more
        // are selected.
        m_before = m_document.geometryOf({ grabbed->name() });
        return;
    }
    if (const BandSlot* edge = bandEdgeAt(point)) {
        m_drag = Drag::BandHeight;
        m_dragBand = edge->band->name();
        // For a band, m_before holds the band's own rectangle, and the height drag reads its start
        // height from it.
        m_before = m_document.geometryOf({ m_dragBand });
        m_document.setSelection({ m_dragBand });
        return;
    }
    if (TfrxComponent* object = objectAt(point)) {
        QStringList selection = m_document.selection();
        if (shift) {
            // Shift toggles the object: removeAll returns 0 when it was not selected, and then the
            // object is added.
            if (!selection.removeAll(object->name()))
                selection << object->name();
            m_document.setSelection(selection);
            return;
        }
        // A press on an object that is already selected keeps the whole selection, so the group
        // moves together. A press on any other object selects that object alone.
        if (!selection.contains(object->name()))
            selection = { object->name() };
        m_document.setSelection(selection);
        // Bands are left out of the move: slotOf finds a slot only for a band, so only the other
        // objects go into m_before.
        QStringList views;
        for (TfrxComponent* selected : m_document.selectedObjects())
            if (!m_layout->slotOf(selected))
                views << selected->name();
        m_drag = Drag::Move;
        m_before = m_document.geometryOf(views);
        return;
    }
    m_drag = Drag::Rubber;
    // With Shift the rubber band adds to the current selection; without Shift it starts from
    // nothing.
    m_rubberBase = shift ? m_document.selection() : QStringList();
}

// Without a drag this only sets the hover cursor. During a drag it writes straight into the model
// objects: the start rectangles in m_before plus the pointer offset. No command is pushed until
// finishDrag.
void DesignCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF point = toPage(event->position());
    if (m_drag == Drag::None) {
        TfrxComponent* object = nullptr;
        const int handle = handleAt(event->position(), &object);
        // Indexed by the handle number, so handleAt must return 0 to 7 or a negative value.
        static const Qt::CursorShape shapes[]
            = { Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
                  Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor };
        if (handle >= 0)
            setCursor(shapes[handle]);
        else if (bandEdgeAt(point))
            setCursor(Qt::SplitVCursor);
        else
            unsetCursor();
        return;
    }
    m_currentPage = point;
    // A click that wobbles a pixel is not a move.
    if ((event->position().toPoint() - m_pressWidget).manhattanLength() < 3 && m_drag != Drag::Rubber)
        return;
    // Every offset is measured from the press point, not from the previous move, so snapping never
    // piles up rounding.
    const QPointF delta = point - m_pressPage;
    switch (m_drag) {
    case Drag::Move: {
        // Over another band the objects follow the pointer there; they change band on release.
        const bool crossing = otherBandUnderPointer() != nullptr;
        // snap is applied to the resulting position, not to the offset. While the pointer is over
        // another band, keptInBand stops limiting the vertical position, so the objects can follow
        // the pointer there.
        for (const auto& [name, rect] : m_before)
            if (TfrxComponent* object = m_document.find(name)) {
                QRectF moved = rect.translated(delta);
                moved.moveTopLeft(QPointF(snap(moved.left()), snap(moved.top())));
                ReportDocument::applyRect(*object, keptInBand(*object, moved, !crossing));
            }
        break;
    }
    case Drag::Resize:
        for (const auto& [name, rect] : m_before)
            if (TfrxComponent* object = m_document.find(name))
                ReportDocument::applyRect(*object, resized(rect, m_handle, delta));
        break;
    case Drag::BandHeight:
        if (TfrxComponent* band = m_document.find(m_dragBand))
            band->Height = std::max(0.0, snap(m_before.begin()->second.height() + delta.y()));
        break;
    case Drag::Rubber: {
        // The selection is rebuilt from the base on every move, so shrinking the rectangle
        // deselects objects it no longer touches. Only band children are tested, never the bands
        // themselves.
        const QRectF area = QRectF(m_pressPage, m_currentPage).normalized();
        QStringList selection = m_rubberBase;
        for (const BandSlot& slot : m_layout->bands())
            for (const auto& child : slot.band->children())
                if (m_layout->rectOnPage(*child).intersects(area) && !selection.contains(child->name()))
                    selection << child->name();
        m_document.setSelection(selection);
        update();
        return;
    }
    case Drag::None:
        return;
    }
    rebuild(); // the model changed in place; the command comes on release
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    finishDrag();
}

// Ends any drag. Moves, resizes and band-height drags have already changed the model live. Here
// they become one undoable command, or a change of band when a move ends over another band.
void DesignCanvas::finishDrag()
{
    const Drag drag = std::exchange(m_drag, Drag::None);
    if (drag == Drag::Rubber) {
        // Less than 2 pixels of movement at the current zoom counts as a click; at zoom 2 that is
        // 1 page unit.
        if ((m_currentPage - m_pressPage).manhattanLength() < 2 / m_zoom) {
            // A plain click: the band under the pointer, or nothing (the page).
            const BandSlot* slot = m_layout ? m_layout->bandAt(m_pressPage) : nullptr;
            // A click on a band's label or area selects that band. Anywhere else the selection
            // falls back to the Shift base, or to nothing.
            m_document.setSelection(slot ? QStringList { slot->band->name() } : m_rubberBase);
        }
        update();
        return;
    }
    if (drag == Drag::None || m_before.empty())
        return;
    if (drag == Drag::Move)
        if (const BandSlot* target = otherBandUnderPointer()) {
            moveToBand(*target);
            return;
        }
    // The end state is read before the objects are put back, because the command needs both the
    // start and the end.
    const ReportDocument::Geometry after = m_document.geometryOf([this] {
        QStringList names;
        for (const auto& entry : m_before)
            names << entry.first;
        return names;
    }());
    // Back to where the drag started, then forward again as one command that undoes.
    for (const auto& [name, rect] : m_before)
        if (TfrxComponent* object = m_document.find(name))
            ReportDocument::applyRect(*object, rect);
    const QString texts[] = { QString(), tr("Mover"), tr("Redimensionar"), tr("Altura da banda") };
    try {
        // texts is indexed by the Drag value, so its order must follow the enum: Move is 1, Resize
        // 2 and BandHeight 3. Rubber never reaches this point.
        m_document.setGeometry(m_before, after, texts[int(drag)]);
    } catch (const Error& e) {
        designerPrompts().error(e.message());
    }
    // Reached also when setGeometry throws, since the catch does not return.
    m_before.clear();
    rebuild();
}

// Yields a target only when every dragged object still exists and all of them share one parent; a
// selection spread over several bands never changes band.
const BandSlot* DesignCanvas::otherBandUnderPointer() const
{
    if (!m_layout || m_before.empty())
        return nullptr;
    const TfrxComponent* source = nullptr;
    for (const auto& entry : m_before) {
        const TfrxComponent* object = m_document.find(entry.first);
        if (!object || (source && object->parent() != source))
            return nullptr;
        source = object->parent();
    }
    const BandSlot* slot = m_layout->bandAt(m_currentPage);
    // The pointer, not the objects' rectangles, picks the band, and the objects' own band does not
    // count.
    return slot && slot->band != source ? slot : nullptr;
}

// Moving objects to another band takes them out of one and puts them into the
// other, under the same names: one step to undo.
void DesignCanvas::moveToBand(const BandSlot& target)
{
    const BandSlot* from = m_layout->slotOf(m_document.find(m_before.begin()->first)->parent());
    std::vector<ObjectFragment> fragments;
    QStringList names;
    for (const auto& [name, start] : m_before) {
        TfrxComponent* object = m_document.find(name);
        // Each object keeps its page position: its live rectangle, already following the pointer,
        // is rebased from the source band's top to the target band's top. With the source area at
        // page y 200 and the target at 350, an object at Top 180 gets Top 30.
        QRectF moved = ReportDocument::rectOf(*object).translated(0, from->area.top() - target.area.top());
        moved.moveTop(snap(moved.top()));
        // The object is then kept inside the target band; a band shorter than the object pins it
        // at Top 0.
        moved.moveTop(std::clamp(moved.top(), 0.0, std::max(0.0, target.band->Height - moved.height())));
        ReportDocument::applyRect(*object, moved);
        // The fragment is written with the new rectangle, and then the start rectangle is
        // restored. The model is therefore back at the drag's start before the removal below.
        fragments.push_back({ target.band->name(), size_t(-1), ReportXml::writeObject(*object), true });
        ReportDocument::applyRect(*object, start);
        names << name;
    }
    m_before.clear();
    auto& undo = m_document.undoStack();
    // The removal and the insertion share one macro, so a single undo reverses both. The insertion
    // keeps the names, so the objects answer to them afterwards.
    undo.beginMacro(tr("Mover para %1").arg(target.band->name()));
    m_document.removeObjects(names, QString());
    m_document.insertObjects(fragments, QString());
    undo.endMacro();
    rebuild();
}

void DesignCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (auto* memo = dynamic_cast<TfrxMemoView*>(objectAt(toPage(event->position()))))
        editText(memo);
}

// Arrow keys nudge the selection (Shift sizes, Ctrl takes fine steps). Esc clears the selection,
// and Enter edits a sole selected text object. Other keys, and Enter with any other selection, go
// to QWidget.
void DesignCanvas::keyPressEvent(QKeyEvent* event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool fine = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        nudge(-1, 0, shift, fine);
        break;
    case Qt::Key_Right:
        nudge(1, 0, shift, fine);
        break;
    case Qt::Key_Up:
        nudge(0, -1, shift, fine);
        break;
    case Qt::Key_Down:
        nudge(0, 1, shift, fine);
        break;
    case Qt::Key_Escape:
        m_document.setSelection({});
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto objects = m_document.selectedObjects(); objects.size() == 1)
            if (auto* memo = dynamic_cast<TfrxMemoView*>(objects.front())) {
                editText(memo);
                break;
            }
        [[fallthrough]];
    default:
        QWidget::keyPressEvent(event);
    }
}

// Lays a plain text editor over the memo's rectangle in widget pixels, at least 160 by 48, so a
// small or empty memo can still be edited. The text reaches the model only in commitText, through
// the name kept in m_editing.
void DesignCanvas::editText(TfrxMemoView* memo)
{
    if (!memo || !m_layout)
        return;
    if (m_editor)
        commitText(true);
    m_document.setSelection({ memo->name() });
    m_editing = memo->name();
    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(QStringLiteral("inPlaceEditor"));
    m_editor->setPlainText(memo->Text);
    m_editor->setToolTip(tr("Ctrl+Enter confirma, Esc cancela"));
    const QRectF area = toWidget(m_layout->rectOnPage(*memo));
    m_editor->setGeometry(QRect(area.topLeft().toPoint(), area.size().toSize().expandedTo(QSize(160, 48))));
    m_editor->installEventFilter(this);
    m_editor->show();
    m_editor->setFocus();
    m_editor->selectAll();
}

// Watches only the in-place editor. Esc and Ctrl+Enter are consumed so the editor never sees them,
// while a plain Enter passes through and breaks the line. Losing focus keeps the text.
bool DesignCanvas::eventFilter(QObject* watched, QEvent* event)
{
    if (m_editor && watched == m_editor) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape) {
                commitText(false);
                return true;
            }
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                && (key->modifiers() & Qt::ControlModifier)) {
                commitText(true);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            commitText(true);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DesignCanvas::commitPendingText()
{
    commitText(true);
}

void DesignCanvas::discardPendingText()
{
    commitText(false);
}

void DesignCanvas::commitText(bool keep)
{
    // The early return makes any second call do nothing, whether it comes from focus loss or from
    // the public commit and discard.
    QPlainTextEdit* editor = m_editor;
    if (!editor)
        return;
    m_editor = nullptr; // hiding moves the focus, which would commit again
    editor->removeEventFilter(this);
    const QString text = editor->toPlainText();
    editor->hide();
    // Deleted later, because this can run inside the editor's own key or focus event, through the
    // filter.
    editor->deleteLater();
    setFocus();
    // Discarding only closes the editor. Keeping sets Text on the memo named when editing began.
    if (keep)
        m_document.setProperty(m_editing, QStringLiteral("Text"), text);
}

void DesignCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags that carry the data tree's field type are accepted; any other drag is left
    // refused.
    if (event->mimeData()->hasFormat(fieldMimeType))
        event->acceptProposedAction();
}

void DesignCanvas::dropEvent(QDropEvent* event)
{
    // The payload is the data set and the field, separated by one newline. Any other shape, or a
    // drop off every band, is ignored.
    const QStringList parts = QString::fromUtf8(event->mimeData()->data(fieldMimeType)).split(u'\n');
    const QPointF point = toPage(event->position());
    const BandSlot* slot = m_layout ? m_layout->bandAt(point) : nullptr;
    if (parts.size() != 2 || !slot)
        return;
    event->acceptProposedAction();
    // The position is taken relative to the band's area, which lies below the label. A drop on the
    // label therefore gives a negative y, which is clamped to 0 before snapping.
    const QPointF inBand = point - slot->area.topLeft();
    emit fieldDropped(slot->band->name(),
        QPointF(snap(std::max(0.0, inBand.x())), snap(std::max(0.0, inBand.y()))), parts[0], parts[1]);
}

} // namespace Qelvo
