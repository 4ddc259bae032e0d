#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <memory>

namespace Qelvo {

/** A stretch of text drawn with extra font styles and, when valid, its own colour. */
struct TextRun
{
    int start = 0;
    int length = 0;
    int style = 0; // TfrxFontStyle flags added to the object's font
    QColor color; // invalid: the object's font colour

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

/** Text without tags, and its runs; no runs when the text had no tags. */
struct RichText
{
    QString plain;
    QList<TextRun> runs;
};

/**
 * Builds the rich text of a text object piece by piece. Markup pieces (the
 * object's own text) may carry the few tags text objects allow with
 * AllowHTMLTags: <b>, <i>, <u>, <s> and <font color="...">, with their closing
 * tags; anything else that looks like a tag stays in the text as it is.
 * Plain pieces (the values of expressions, i.e. data) never do: they take the
 * style in force and print as they are, so a customer named "<b>" stays so.
 */
class RichTextBuilder
{
public:
    RichTextBuilder();
    ~RichTextBuilder();
    RichTextBuilder(const RichTextBuilder&) = delete;
    RichTextBuilder& operator=(const RichTextBuilder&) = delete;

    void appendMarkup(const QString& text);
    void appendPlain(const QString& text);
    /** The text without tags and its runs; no runs when no tag was read. */
    RichText take();

private:
    struct State;
    void closeRun();

    std::unique_ptr<State> m_state;
    RichText m_result;
    TextRun m_current;
    bool m_anyTag = false;
};

/** The rich text of one markup text (see RichTextBuilder). */
RichText parseHtmlTags(const QString& text);

} // namespace Qelvo
