#include "report/HtmlText.h"

#include "report/ReportTypes.h"

#include <QRegularExpression>

namespace Qelvo {

namespace {

struct State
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

// Applies the tag at text[pos] ('<' ... '>') to the state; false when it is not one of ours.
bool applyTag(const QString& tag, State& state)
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

RichText parseHtmlTags(const QString& text)
{
    RichText result;
    if (!text.contains(u'<')) {
        result.plain = text;
        return result;
    }
    State state;
    bool anyTag = false;
    TextRun current;
    const auto closeRun = [&] {
        current.length = int(result.plain.size()) - current.start;
        if (current.length > 0)
            result.runs.append(current);
        current = TextRun{int(result.plain.size()), 0, state.style(), state.color()};
    };
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == u'<') {
            const qsizetype close = text.indexOf(u'>', i);
            if (close > i) {
                State next = state;
                if (applyTag(text.mid(i, close - i + 1), next)) {
                    closeRun();
                    state = next;
                    current.style = state.style();
                    current.color = state.color();
                    anyTag = true;
                    i = close + 1;
                    continue;
                }
            }
        }
        result.plain += text[i++];
    }
    closeRun();
    if (!anyTag)
        result.runs.clear();
    return result;
}

} // namespace Qelvo
