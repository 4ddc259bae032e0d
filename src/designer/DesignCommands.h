#pragma once

#include "designer/ReportDocument.h"

#include <QCoreApplication>
#include <QUndoCommand>

namespace Qelvo {

/** Sets Left, Top, Width and Height of named objects (move, resize, align, band height). */
class GeometryCommand final : public QUndoCommand
{
public:
    GeometryCommand(ReportDocument& document, ReportDocument::Geometry before, ReportDocument::Geometry after,
        const QString& text);
    void undo() override;
    void redo() override;

private:
    void apply(const ReportDocument::Geometry& geometry);
    ReportDocument& m_document;
    ReportDocument::Geometry m_before, m_after;
};

/** Sets one property of one object; a new Name follows the object through undo and redo. */
class PropertyCommand final : public QUndoCommand
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::PropertyCommand)

public:
    PropertyCommand(ReportDocument& document, const QString& object, const QString& property, QVariant before,
        QVariant after);
    void undo() override;
    void redo() override;

private:
    void apply(const QVariant& value, const QString& currentName);
    ReportDocument& m_document;
    QString m_object, m_property;
    QVariant m_before, m_after;
};

/**
 * Puts objects into the report from fragments; undo removes them. The first
 * redo records the names the objects got, so every later redo brings back
 * the very same objects.
 */
class InsertCommand final : public QUndoCommand
{
public:
    InsertCommand(ReportDocument& document, std::vector<ObjectFragment> fragments, const QString& text);
    void undo() override;
    void redo() override;
    const QStringList& names() const { return m_names; }

private:
    ReportDocument& m_document;
    std::vector<ObjectFragment> m_fragments;
    QStringList m_names;
};

/** Removes named objects with their children; undo puts them back where they were. */
class RemoveCommand final : public QUndoCommand
{
public:
    RemoveCommand(ReportDocument& document, const QStringList& names, const QString& text);
    void undo() override;
    void redo() override;

private:
    ReportDocument& m_document;
    std::vector<ObjectFragment> m_fragments; // by parent, then index ascending
    QStringList m_names;
};

} // namespace Qelvo
