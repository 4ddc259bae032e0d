/*
 * Undo commands that change the report held by a ReportDocument: geometry, one property, insertion
 * from XML fragments and removal. Each command keeps object names, not pointers, and looks the
 * objects up again on every undo and redo, so a name that no longer resolves is skipped. Insertion
 * and removal carry objects as XML written by ReportXml and read back under a named parent at an
 * index. Changes end with notifyChanged so the views rebuild.
 */
#include "designer/DesignCommands.h"

#include "designer/PropertyAccess.h"

#include "report/ReportXml.h"
#include "report/TfrxComponent.h"

#include <algorithm>

namespace Qelvo {

GeometryCommand::GeometryCommand(ReportDocument& document, ReportDocument::Geometry before,
    ReportDocument::Geometry after, const QString& text)
    : QUndoCommand(text)
    , m_document(document)
    , m_before(std::move(before))
    , m_after(std::move(after))
{
}

void GeometryCommand::undo()
{
    apply(m_before);
}

void GeometryCommand::redo()
{
    apply(m_after);
}

void GeometryCommand::apply(const ReportDocument::Geometry& geometry)
{
    for (const auto& [name, rect] : geometry)
        if (TfrxComponent* object = m_document.find(name))
            ReportDocument::applyRect(*object, rect);
    m_document.notifyChanged();
}

PropertyCommand::PropertyCommand(
    ReportDocument& document, const QString& object, const QString& property, QVariant before, QVariant after)
    : QUndoCommand(tr("Alterar %1 de %2").arg(property, object))
    , m_document(document)
    , m_object(object)
    , m_property(property)
    , m_before(std::move(before))
    , m_after(std::move(after))
{
}

void PropertyCommand::undo()
{
    // After a rename the object answers to the new name.
    apply(m_before, m_property == u"Name" ? m_after.toString() : m_object);
}

void PropertyCommand::redo()
{
    apply(m_after, m_object);
}

// A rename also updates the selection, matching names case-insensitively. Renaming Memo1 to Total
// turns a selected memo1 into Total; undo looks up Total and turns it back.
void PropertyCommand::apply(const QVariant& value, const QString& currentName)
{
    // When the object is missing, nothing changes and no notification is sent.
    TfrxComponent* object = m_document.find(currentName);
    if (!object)
        return;
    setPropertyValue(*object, m_property, value);
    if (m_property == u"Name") {
        QStringList selection = m_document.selection();
        for (QString& name : selection)
            if (name.compare(currentName, Qt::CaseInsensitive) == 0)
                name = value.toString();
        m_document.setSelection(selection);
    }
    m_document.notifyChanged();
}

InsertCommand::InsertCommand(
    ReportDocument& document, std::vector<ObjectFragment> fragments, const QString& text)
    : QUndoCommand(text)
    , m_document(document)
    , m_fragments(std::move(fragments))
{
}

// Each redo inserts again from the fragments and collects the resulting names, which undo and the
// selection use.
void InsertCommand::redo()
{
    m_names.clear();
    for (ObjectFragment& fragment : m_fragments) {
        TfrxComponent* parent = m_document.find(fragment.parent);
        if (!parent)
            continue;
        TfrxComponent* object
            = ReportXml::readObject(*parent, fragment.xml, fragment.index, fragment.keepNames);
        if (!fragment.keepNames) { // from now on the same names, at the same place
            fragment.xml = ReportXml::writeObject(*object);
            fragment.keepNames = true;
            // The actual index is recorded too, so later redos put the object back at the same
            // position among its siblings.
            fragment.index = size_t(parent->indexOfChild(object));
        }
        m_names << object->name();
    }
    m_document.setSelection(m_names);
    m_document.notifyChanged();
}

void InsertCommand::undo()
{
    // Removal goes by name, so undo relies on the names the last redo collected.
    for (const QString& name : m_names)
        if (TfrxComponent* object = m_document.find(name))
            object->parent()->removeChild(object);
    m_document.setSelection({});
    m_document.notifyChanged();
}

RemoveCommand::RemoveCommand(ReportDocument& document, const QStringList& names, const QString& text)
    : QUndoCommand(text)
    , m_document(document)
{
    // Objects are snapshotted here, at construction and before any redo. Names that are not found,
    // and objects without a parent, are left out.
    std::vector<TfrxComponent*> objects;
    for (const QString& name : names)
        if (TfrxComponent* object = document.find(name); object && object->parent())
            objects.push_back(object);
    // An object whose band goes too is restored with the band.
    const auto inRemoved = [&](const TfrxComponent* object) {
        for (const TfrxComponent* p = object->parent(); p; p = p->parent())
            if (std::find(objects.begin(), objects.end(), p) != objects.end())
                return true;
        return false;
    };
    // Dropping nested entries avoids restoring a child twice: removing Band1 together with its
    // Memo1 keeps only Band1's fragment and name.
    std::erase_if(objects, inRemoved);
    for (TfrxComponent* object : objects) {
        const int index = object->parent()->indexOfChild(object);
        m_fragments.push_back(
            { object->parent()->name(), size_t(index), ReportXml::writeObject(*object), true });
        m_names << object->name();
    }
    // Sorted so undo reinserts each parent's children from the lowest index up. With indices 1 and
    // 3 removed, putting 1 back first makes index 3 correct again.
    std::sort(m_fragments.begin(), m_fragments.end(), [](const ObjectFragment& a, const ObjectFragment& b) {
        return a.parent != b.parent ? a.parent < b.parent : a.index < b.index;
    });
}

void RemoveCommand::redo()
{
    for (const QString& name : m_names)
        if (TfrxComponent* object = m_document.find(name))
            object->parent()->removeChild(object);
    m_document.setSelection({});
    m_document.notifyChanged();
}

void RemoveCommand::undo()
{
    for (const ObjectFragment& fragment : m_fragments)
        if (TfrxComponent* parent = m_document.find(fragment.parent))
            ReportXml::readObject(*parent, fragment.xml, fragment.index, true);
    // After undo the selection is the restored top-level objects.
    m_document.setSelection(m_names);
    m_document.notifyChanged();
}

} // namespace Qelvo
