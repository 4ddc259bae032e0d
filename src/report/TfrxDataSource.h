#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace Qelvo {

/**
 * The rows a report data set reads. The engine depends on this interface
 * only; the data-access layer adapts its data sets to it. A detail source
 * follows its master's current row by itself: the engine calls first() on it
 * after positioning the master, and nothing else.
 */
class TfrxDataSource
{
public:
    virtual ~TfrxDataSource() = default;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    /** Case-insensitive; -1 when there is no such field. */
    virtual int fieldIndex(const QString& name) const = 0;
    /** Typed value of the current row; a null QVariant for NULL. */
    virtual QVariant value(int field) const = 0;
    /** The field's text form, by the data layer's locale rules. */
    virtual QString displayText(int field) const = 0;
    /** The field names, for the designer's data tree; empty when the source cannot tell. */
    virtual QStringList fieldNames() const { return {}; }
};

} // namespace Qelvo
