/*
 * Holds the report being designed by reference, together with its undo stack, the selection as a
 * list of object names, the shown page index and the file name. Every change function first checks
 * or tries its input, then pushes a command; QUndoStack::push runs the command's redo at once.
 * Lookups go through find, so a name whose object is gone is simply skipped. The views are told of
 * changes through changed, selectionChanged and fileNameChanged.
 */
#include "designer/ReportDocument.h"

#include "designer/DesignCommands.h"
#include "designer/PropertyAccess.h"

#include "core/Errors.h"
#include "report/TfrxReport.h"

#include <algorithm>

namespace Qelvo {

ReportDocument::ReportDocument(TfrxReport& report, QObject* parent)
    : QObject(parent)
    , m_report(report)
{
}

ReportDocument::~ReportDocument()
{
    m_undo.clear(); // commands refer to this document
}

TfrxReportPage* ReportDocument::page() const
{
    const auto pages = m_report.pages();
    if (pages.empty())
        return nullptr;
    // The stored index is clamped only when read: with 3 pages an index of 5 shows page 2 and -1
    // shows page 0, while m_pageIndex keeps the raw value.
    return pages.at(size_t(std::clamp(m_pageIndex, 0, int(pages.size()) - 1)));
}

void ReportDocument::setPageIndex(int index)
{
    if (index == m_pageIndex)
        return;
    m_pageIndex = index;
    // Switching pages always empties the selection, and selectionChanged is emitted before
    // changed.
    setSelection({});
    emit changed();
}

void ReportDocument::setFileName(const QString& fileName)
{
    m_fileName = fileName;
    emit fileNameChanged();
}

TfrxComponent* ReportDocument::find(const QString& name) const
{
    // An empty name never reaches the report's lookup.
    return name.isEmpty() ? nullptr : m_report.FindObject(name);
}

std::vector<TfrxComponent*> ReportDocument::selectedObjects() const
{
    std::vector<TfrxComponent*> result;
    // Names whose objects no longer exist are dropped, so the result can be shorter than the
    // selection.
    for (const QString& name : m_selection)
        if (TfrxComponent* object = find(name))
            result.push_back(object);
    return result;
}

void ReportDocument::setSelection(const QStringList& names)
{
    if (names == m_selection)
        return;
    m_selection = names;
    emit selectionChanged();
}

TfrxBand* ReportDocument::currentBand() const
{
    // The first selected object, in selection order, that is a band or sits directly in one
    // decides the result.
    for (TfrxComponent* object : selectedObjects()) {
        if (auto* band = dynamic_cast<TfrxBand*>(object))
            return band;
        if (auto* band = dynamic_cast<TfrxBand*>(object->parent()))
            return band;
    }
    return nullptr;
}

QRectF ReportDocument::rectOf(const TfrxComponent& object)
{
    return { object.Left, object.Top, object.Width, object.Height };
}

void ReportDocument::applyRect(TfrxComponent& object, const QRectF& rect)
{
    object.Left = rect.left();
    object.Top = rect.top();
    object.Width = rect.width();
    object.Height = rect.height();
}

ReportDocument::Geometry ReportDocument::geometryOf(const QStringList& names) const
{
    Geometry result;
    for (const QString& name : names)
        if (TfrxComponent* object = find(name))
            result[object->name()] = rectOf(*object);
    return result;
}

void ReportDocument::setGeometry(const Geometry& before, const Geometry& after, const QString& text)
{
    // Equal maps push no command, so a drag that ends where it began leaves no undo step.
    if (before == after)
        return;
    // A band takes the page's width whatever it stores, and may be empty; objects may not.
    for (const auto& [name, rect] : after) {
        const bool band = dynamic_cast<TfrxBand*>(find(name)) != nullptr;
        // For a band only the height is checked and zero passes; for any other object a width or
        // height of 0 throws. The loop checks every entry before anything is pushed.
        if (band ? rect.height() < 0 : rect.width() <= 0 || rect.height() <= 0)
            throw Error(tr("Largura e altura devem ser maiores que zero."));
    }
    m_undo.push(new GeometryCommand(*this, before, after, text));
}

void ReportDocument::setProperty(const QString& objectName, const QString& property, const QVariant& value)
{
    TfrxComponent* object = find(objectName);
    if (!object)
        return;
    const QVariant before = propertyValue(*object, property);
    if (before == value)
        return;
    // Trying the value first: a refused value raises here, before any command exists.
    setPropertyValue(*object, property, value);
    // The old value is put back so that the command's redo, run by push, is what applies the new
    // one.
    setPropertyValue(*object, property, before);
    m_undo.push(new PropertyCommand(*this, objectName, property, before, value));
}

QStringList ReportDocument::insertObjects(const std::vector<ObjectFragment>& fragments, const QString& text)
{
    auto* command = new InsertCommand(*this, fragments, text);
    m_undo.push(command); // runs redo()
    // The names are read after redo has run.
    return command->names();
}

void ReportDocument::removeObjects(const QStringList& names, const QString& text)
{
    // An empty list pushes no command.
    if (names.isEmpty())
        return;
    m_undo.push(new RemoveCommand(*this, names, text));
}

void ReportDocument::reset()
{
    // The whole undo history is dropped, and both signals are emitted even when nothing had been
    // selected.
    m_undo.clear();
    m_selection.clear();
    m_pageIndex = 0;
    emit selectionChanged();
    emit changed();
}

void ReportDocument::notifyChanged()
{
    // Public so that the commands can raise changed after they change the report.
    emit changed();
}

} // namespace Qelvo

#include "moc_ReportDocument.cpp"
