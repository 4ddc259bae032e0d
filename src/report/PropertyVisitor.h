#pragma once

#include "report/ReportTypes.h"

#include <QColor>
#include <QString>

#include <span>

namespace Qelvo {

/** One name of an enumeration or flag set, as the report file writes it. */
struct EnumName
{
    int value;
    const char* name;
};

/**
 * Visits the stored properties of a report object. Each object class lists
 * its properties once, in properties(); the file writer and the file reader
 * are both visitors, so a property added there is saved and loaded without
 * touching the file format code. The default is passed so the writer can
 * leave out properties that still hold it.
 */
class PropertyVisitor
{
public:
    virtual ~PropertyVisitor() = default;
    virtual void number(const char* name, double& value, double def) = 0;
    virtual void text(const char* name, QString& value, const QString& def) = 0;
    virtual void boolean(const char* name, bool& value, bool def) = 0;
    virtual void color(const char* name, QColor& value, const QColor& def) = 0;
    virtual void enumeration(const char* name, int& value, int def, std::span<const EnumName> names) = 0;
    virtual void flags(const char* name, int& value, int def, std::span<const EnumName> names) = 0;

    template <typename E> void enumeration(const char* name, E& value, E def, std::span<const EnumName> names)
    {
        int v = int(value);
        enumeration(name, v, int(def), names);
        value = E(v);
    }

    // Compound properties are written as dotted names (Font.Name, Frame.Typ ...).
    void font(TfrxFont& font, const TfrxFont& def);
    void frame(TfrxFrame& frame, const TfrxFrame& def);
    void displayFormat(TfrxDisplayFormat& format, const TfrxDisplayFormat& def);
};

namespace EnumNames {
extern const EnumName fontStyle[4];
extern const EnumName frameType[4];
extern const EnumName frameStyle[6];
extern const EnumName hAlign[4];
extern const EnumName vAlign[3];
extern const EnumName stretchMode[3];
extern const EnumName formatKind[4];
} // namespace EnumNames

} // namespace Qelvo
