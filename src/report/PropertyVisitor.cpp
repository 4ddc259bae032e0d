/*
 * Maps enumeration and flag values to the names the report file writes them under, and splits a
 * font, frame or display format into single properties with dotted names. Each property goes
 * through the visitor's virtual calls along with its default, so one list of properties serves
 * both saving and loading.
 */
#include "report/PropertyVisitor.h"

namespace Qelvo {

namespace EnumNames {
// Each table's size must match its extern declaration in the header, since callers see only those
// bounds.
const EnumName fontStyle[4] = { { fsBold, "fsBold" }, { fsItalic, "fsItalic" },
    { fsUnderline, "fsUnderline" }, { fsStrikeOut, "fsStrikeOut" } };
const EnumName frameType[4]
    = { { ftLeft, "ftLeft" }, { ftRight, "ftRight" }, { ftTop, "ftTop" }, { ftBottom, "ftBottom" } };
const EnumName frameStyle[6] = { { fsSolid, "fsSolid" }, { fsDash, "fsDash" }, { fsDot, "fsDot" },
    { fsDashDot, "fsDashDot" }, { fsDashDotDot, "fsDashDotDot" }, { fsDouble, "fsDouble" } };
const EnumName hAlign[4]
    = { { haLeft, "haLeft" }, { haRight, "haRight" }, { haCenter, "haCenter" }, { haBlock, "haBlock" } };
const EnumName vAlign[3] = { { vaTop, "vaTop" }, { vaBottom, "vaBottom" }, { vaCenter, "vaCenter" } };
const EnumName stretchMode[3] = { { smDontStretch, "smDontStretch" }, { smActualHeight, "smActualHeight" },
    { smMaxHeight, "smMaxHeight" } };
const EnumName formatKind[4] = { { fkText, "fkText" }, { fkNumeric, "fkNumeric" },
    { fkDateTime, "fkDateTime" }, { fkBoolean, "fkBoolean" } };
} // namespace EnumNames

void PropertyVisitor::font(TfrxFont& font, const TfrxFont& def)
{
    text("Font.Name", font.Name, def.Name);
    number("Font.Size", font.Size, def.Size);
    // Style is a flag set, so any combination of these names can apply at once.
    flags("Font.Style", font.Style, def.Style, EnumNames::fontStyle);
    color("Font.Color", font.Color, def.Color);
}

void PropertyVisitor::frame(TfrxFrame& frame, const TfrxFrame& def)
{
    // Typ is also a flag set: a frame can draw any mix of its four sides.
    flags("Frame.Typ", frame.Typ, def.Typ, EnumNames::frameType);
    enumeration("Frame.Style", frame.Style, def.Style, EnumNames::frameStyle);
    number("Frame.Width", frame.Width, def.Width);
    color("Frame.Color", frame.Color, def.Color);
}

void PropertyVisitor::displayFormat(TfrxDisplayFormat& format, const TfrxDisplayFormat& def)
{
    enumeration("DisplayFormat.Kind", format.Kind, def.Kind, EnumNames::formatKind);
    text("DisplayFormat.FormatStr", format.FormatStr, def.FormatStr);
    text("DisplayFormat.DecimalSeparator", format.DecimalSeparator, def.DecimalSeparator);
    text("DisplayFormat.ThousandSeparator", format.ThousandSeparator, def.ThousandSeparator);
}

} // namespace Qelvo
