#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace Qelvo {

/** A stretch of text drawn with extra font styles and, when valid, its own colour. */
struct TextRun
{
    int start = 0;
    int length = 0;
    int style = 0; // TfrxFontStyle flags added to the object's font
    QColor color;  // invalid: the object's font colour

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

/** Text without tags, and its runs; no runs when the text had no tags. */
struct RichText
{
    QString plain;
    QList<TextRun> runs;
};

/**
 * Reads the few tags text objects allow with AllowHTMLTags: <b>, <i>, <u>,
 * <s> and <font color="...">, with their closing tags. Anything else that
 * looks like a tag stays in the text as it is, since data may hold "<".
 */
RichText parseHtmlTags(const QString& text);

} // namespace Qelvo
