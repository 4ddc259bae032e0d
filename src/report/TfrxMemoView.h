#pragma once

#include "report/TfrxComponent.h"

namespace Qelvo {

/** An object drawn inside a band: a rectangle with an optional fill and frame. */
class TfrxView : public TfrxComponent
{
public:
    void properties(PropertyVisitor& visitor) override;

    TfrxFrame Frame;
    QColor Color = clNone; // fill; clNone = transparent
};

/**
 * A text object. Text is literal text with [expression] parts, evaluated for
 * each printed band; each part's value goes through DisplayFormat.
 *
 * Fonts: a memo placed in a band while ParentFont is set (the default) starts
 * with a copy of the band's Font; what is drawn is always the memo's own Font,
 * so changing it afterwards (size, style) works as one expects.
 */
class TfrxMemoView : public TfrxView
{
public:
    const char* className() const override { return "TfrxMemoView"; }
    void properties(PropertyVisitor& visitor) override;

    QString Text;
    TfrxStretchMode StretchMode = smDontStretch;
    bool AutoWidth = false; // kept for the designer; the engine never widens objects
    bool ParentFont = true;
    bool AllowHTMLTags = false;
    /** When false the text prints as it is: "[...]" is no expression (text typed by users). */
    bool AllowExpressions = true;
    bool WordWrap = true;
    TfrxHAlign HAlign = haLeft;
    TfrxVAlign VAlign = vaTop;
    TfrxFont Font;
    TfrxDisplayFormat DisplayFormat;

protected:
    QString namePrefix() const override { return QStringLiteral("Memo"); }
    void attached() override;
};

/** A text object meant for totals and system values; it behaves as a memo. */
class TfrxSysMemoView final : public TfrxMemoView
{
public:
    const char* className() const override { return "TfrxSysMemoView"; }

protected:
    QString namePrefix() const override { return QStringLiteral("SysMemo"); }
};

} // namespace Qelvo
