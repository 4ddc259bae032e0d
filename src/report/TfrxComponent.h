#pragma once

#include "report/ReportTypes.h"

#include <QCoreApplication>
#include <QString>

#include <memory>
#include <vector>

namespace Qelvo {

class PropertyVisitor;
class TfrxReport;

/**
 * Base of every object a report owns: pages, bands and the objects inside
 * bands. A parent owns its children; creation goes through the parent
 * (TfrxReport::addPage, TfrxReportPage::addBand, TfrxBand::addObject), which
 * returns a non-owning pointer valid until the report is cleared.
 *
 * Names are unique within one report, ignoring case, because expressions and
 * aggregates refer to bands by name. A new object gets a free name built from
 * its class (MasterData1, Memo7 ...); setName() refuses a name another object
 * holds or one that is not an identifier, with an error that names it.
 */
class TfrxComponent
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::TfrxComponent)

public:
    virtual ~TfrxComponent();
    TfrxComponent(const TfrxComponent&) = delete;
    TfrxComponent& operator=(const TfrxComponent&) = delete;

    /** The class name the report file uses as element name, e.g. "TfrxMemoView". */
    virtual const char* className() const = 0;

    const QString& name() const { return m_name; }
    void setName(const QString& name);

    TfrxComponent* parent() const { return m_parent; }
    TfrxReport* report() const { return m_report; }
    const std::vector<std::unique_ptr<TfrxComponent>>& children() const { return m_children; }

    /** Removes and destroys a child with its whole subtree; its names become free. */
    void removeChild(TfrxComponent* child);

    /** Lists the stored properties (see PropertyVisitor); subclasses call the base first. */
    virtual void properties(PropertyVisitor& visitor);

    /** Whether an object of the given class may be placed inside this one (the file reader asks). */
    virtual bool acceptsChild(const TfrxComponent& child) const;

    // Geometry in report units, relative to the parent (bands: Top orders them on the page).
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;

protected:
    TfrxComponent() = default;

    /** Prefix of generated names: "Memo" gives Memo1, Memo2 ... */
    virtual QString namePrefix() const = 0;

    /** Called once the object has a parent and a report, before the caller sees it. */
    virtual void attached() { }

    template <typename T> T* addChild()
    {
        auto child = std::make_unique<T>();
        T* raw = child.get();
        adoptChild(std::move(child));
        return raw;
    }

public:
    /** Takes ownership of a new child (the file reader creates objects by class name). */
    TfrxComponent* adoptChild(std::unique_ptr<TfrxComponent> child);
    /** As adoptChild, placing the child at `index` among its siblings (the end when past it). */
    TfrxComponent* adoptChild(std::unique_ptr<TfrxComponent> child, size_t index);
    /** Position of a child among its siblings; -1 when it is not a child of this object. */
    int indexOfChild(const TfrxComponent* child) const;

private:
    friend class TfrxReport;
    void setReport(TfrxReport* report);
    void releaseNames();

    QString m_name;
    TfrxComponent* m_parent = nullptr;
    TfrxReport* m_report = nullptr;
    std::vector<std::unique_ptr<TfrxComponent>> m_children;
};

} // namespace Qelvo
