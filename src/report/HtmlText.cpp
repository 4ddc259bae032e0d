#include "report/HtmlText.h"

#include "report/ReportTypes.h"

#include <QRegularExpression>

namespace Qelvo {

namespace {

struct TagState
{
    int bold = 0, italic = 0, underline = 0, strike = 0;
    QList<QColor> colors;

    int style() const
    {
        return (bold ? fsBold : 0) | (italic ? fsItalic : 0) | (underline ? fsUnderline : 0)
            | (strike ? fsStrikeOut : 0);
    }
    QColor color() const { return colors.isEmpty() ? QColor() : colors.last(); }
};

// Applies the tag at text[pos] ('<' ... '>') to the state; false, and the state untouched, when
// it is not one of ours.
bool applyTag(const QString& tag, TagState& state)
{
    static const QRegularExpression fontTag(
        QStringLiteral(R"(^<font\s+color\s*=\s*["']?([^"'>\s]+)["']?\s*>$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QString t = tag.toLower();
    const auto simple = [&](const char* name, int& counter) {
        if (t == QLatin1String("<") + QLatin1String(name) + u'>') {
            ++counter;
            return true;
        }
        if (t == QLatin1String("</") + QLatin1String(name) + u'>') {
            counter = std::max(0, counter - 1);
            return true;
        }
        return false;
    };
    if (simple("b", state.bold) || simple("i", state.italic) || simple("u", state.underline)
        || simple("s", state.strike))
        return true;
    if (t == u"</font>") {
        if (!state.colors.isEmpty())
            state.colors.removeLast();
        return true;
    }
    const QRegularExpressionMatch m = fontTag.match(tag);
    if (!m.hasMatch())
        return false;
    QColor color = QColor::fromString(m.captured(1));
    state.colors.append(color.isValid() ? color : state.color());
    return true;
}

} // namespace

// The tag state, kept out of the header.
struct RichTextBuilder::State : TagState
{
};

RichTextBuilder::RichTextBuilder()
    : m_state(std::make_unique<State>())
{
}

RichTextBuilder::~RichTextBuilder() = default;

void RichTextBuilder::closeRun()
{
    m_current.length = int(m_result.plain.size()) - m_current.start;
    if (m_current.length > 0)
        m_result.runs.append(m_current);
    m_current = TextRun { int(m_result.plain.size()), 0, m_state->style(), m_state->color() };
}

void RichTextBuilder::appendMarkup(const QString& text)
{
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == u'<') {
            const qsizetype close = text.indexOf(u'>', i);
            // Applied in place: a copy of the state per tag would copy the
            // colour stack, and deeply nested <font> tags would cost their square.
            // The run closed here keeps its own style (m_current).
            if (close > i && applyTag(text.mid(i, close - i + 1), *m_state)) {
                closeRun();
                m_anyTag = true;
                i = close + 1;
                continue;
            }
        }
        m_result.plain += text[i++];
    }
}

void RichTextBuilder::appendPlain(const QString& text)
{
    m_result.plain += text;
}

RichText RichTextBuilder::take()
{
    closeRun();
    if (!m_anyTag)
        m_result.runs.clear();
    return std::exchange(m_result, RichText());
}

RichText parseHtmlTags(const QString& text)
{
    if (!text.contains(u'<'))
        return RichText { text, {} };
    RichTextBuilder builder;
    builder.appendMarkup(text);
    return builder.take();
}

} // namespace Qelvo
