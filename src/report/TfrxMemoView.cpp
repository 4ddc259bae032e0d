#include "report/TfrxMemoView.h"

#include "report/PropertyVisitor.h"
#include "report/TfrxBands.h"

namespace Qelvo {

void TfrxView::properties(PropertyVisitor& visitor)
{
    TfrxComponent::properties(visitor);
    visitor.frame(Frame, TfrxFrame());
    visitor.color("Color", Color, clNone);
}

void TfrxMemoView::properties(PropertyVisitor& visitor)
{
    TfrxView::properties(visitor);
    visitor.text("Text", Text, QString());
    visitor.enumeration("StretchMode", StretchMode, smDontStretch, EnumNames::stretchMode);
    visitor.boolean("AutoWidth", AutoWidth, false);
    visitor.boolean("ParentFont", ParentFont, true);
    visitor.boolean("AllowHTMLTags", AllowHTMLTags, false);
    visitor.boolean("AllowExpressions", AllowExpressions, true);
    visitor.boolean("WordWrap", WordWrap, true);
    visitor.enumeration("HAlign", HAlign, haLeft, EnumNames::hAlign);
    visitor.enumeration("VAlign", VAlign, vaTop, EnumNames::vAlign);
    // A text object starts from its band's font (ParentFont), so that is what
    // an unwritten font means; any other font, the engine's default included,
    // is written out.
    const auto* band = dynamic_cast<const TfrxBand*>(parent());
    visitor.font(Font, band ? band->Font : TfrxFont());
    visitor.displayFormat(DisplayFormat, TfrxDisplayFormat());
}

void TfrxMemoView::attached()
{
    if (ParentFont)
        if (auto* band = dynamic_cast<const TfrxBand*>(parent()))
            Font = band->Font;
}

} // namespace Qelvo
