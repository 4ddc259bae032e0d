/*
 * Owns a tree of report objects through unique_ptr children, each knowing its parent and report.
 * adoptChild() checks acceptsChild(), sets the parent, inserts the child, then setReport()
 * registers names for the whole subtree before attached() runs. removeChild() frees the subtree's
 * names before destroying it. setName() checks the name's form and leaves uniqueness to the
 * report.
 */
#include "report/TfrxComponent.h"

#include "core/Errors.h"
#include "report/PropertyVisitor.h"
#include "report/TfrxReport.h"

#include <algorithm>

namespace Qelvo {

TfrxComponent::~TfrxComponent() = default;

static bool isIdentifier(const QString& name)
{
    // "Memo1" and "_x" pass; "", "1Memo" and "a-b" fail. QChar tests count letters and digits
    // beyond ASCII too.
    if (name.isEmpty() || !(name.front().isLetter() || name.front() == u'_'))
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber() || c == u'_'; });
}

void TfrxComponent::setName(const QString& name)
{
    // Setting the current name again does nothing and skips both checks.
    if (name == m_name)
        return;
    if (!isIdentifier(name))
        throw Error(tr("\"%1\" não é um nome válido para um objeto do relatório.").arg(name));
    // m_name changes only after the report call returns, so if that call throws the old name
    // stays.
    if (m_report)
        m_report->renameComponent(this, name);
    m_name = name;
}

void TfrxComponent::removeChild(TfrxComponent* child)
{
    auto it = std::find_if(
        m_children.begin(), m_children.end(), [child](const auto& owned) { return owned.get() == child; });
    if (it == m_children.end())
        return;
    (*it)->releaseNames();
    // Erasing the unique_ptr destroys the child and its whole subtree, after their names were
    // released above.
    m_children.erase(it);
}

void TfrxComponent::releaseNames()
{
    // Children are released first, then this object.
    for (auto& child : m_children)
        child->releaseNames();
    if (m_report)
        m_report->unregisterComponent(this);
}

void TfrxComponent::properties(PropertyVisitor& visitor)
{
    visitor.number("Left", Left, 0);
    visitor.number("Top", Top, 0);
    visitor.number("Width", Width, 0);
    visitor.number("Height", Height, 0);
}

bool TfrxComponent::acceptsChild(const TfrxComponent&) const
{
    return false;
}

TfrxComponent* TfrxComponent::adoptChild(std::unique_ptr<TfrxComponent> child)
{
    return adoptChild(std::move(child), m_children.size());
}

int TfrxComponent::indexOfChild(const TfrxComponent* child) const
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == child)
            return int(i);
    return -1;
}

TfrxComponent* TfrxComponent::adoptChild(std::unique_ptr<TfrxComponent> child, size_t index)
{
    if (!acceptsChild(*child))
        throw Error(tr("Um objeto %1 não pode ser colocado em %2.")
                        .arg(QLatin1String(child->className()), QLatin1String(className())));
    // The parent is set before setReport() and attached(), so attached() can read the parent (a
    // memo copies its band's font).
    child->m_parent = this;
    TfrxComponent* raw = child.get();
    // The designer's undo puts a deleted object back where it was, so order matters.
    m_children.insert(
        m_children.begin() + std::ptrdiff_t(std::min(index, m_children.size())), std::move(child));
    // A child adopted while this object has no report gets no name; it gets one when setReport()
    // later walks down the tree.
    raw->setReport(m_report);
    raw->attached();
    return raw;
}

void TfrxComponent::setReport(TfrxReport* report)
{
    m_report = report;
    if (m_report)
        m_name = m_report->registerComponent(this, namePrefix());
    for (auto& child : m_children)
        child->setReport(report);
}

} // namespace Qelvo
