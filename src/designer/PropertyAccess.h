#pragma once

#include "report/PropertyVisitor.h"

#include <QVariant>

#include <vector>

namespace Qelvo {

class TfrxComponent;

/**
 * The properties of a report object as the designer shows and edits them,
 * read from the object's own property list (the one the file reader and
 * writer visit), so a property the engine stores is a property the panel
 * edits. "Name" comes first; it is kept outside the list by the file format.
 */
struct PropertyInfo
{
    enum Kind { Name, Number, Text, Boolean, Color, Enumeration, Flags };
    QString name;
    Kind kind = Text;
    QVariant value; // double, QString, bool, QColor (invalid: none), int
    std::vector<EnumName> names; // enumerations and flags
};

std::vector<PropertyInfo> listProperties(TfrxComponent& object);

/** The property's value; an invalid QVariant when the object has no such property. */
QVariant propertyValue(TfrxComponent& object, const QString& name);

/**
 * Sets one property. Errors (a name in use, a value the property cannot take,
 * a zero or negative size) raise Qelvo::Error with a message for the user.
 */
void setPropertyValue(TfrxComponent& object, const QString& name, const QVariant& value);

/** Properties in report units that the panel shows in centimetres. */
bool isLengthInCm(const QString& name);

/** The unit the panel shows beside a property: "cm", "mm" (paper and margins), "pt" (font size) or none. */
QString unitOf(const QString& name);

} // namespace Qelvo
