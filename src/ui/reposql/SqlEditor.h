#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace Qelvo::Ui {

class SqlHighlighter;

/**
 * The repository window's SQL text editor: plain text in a fixed-width font,
 * SQL highlighting and line numbers in a margin. Its text is read and
 * written as lines, the way the wizard treats SQL texts (a line break ends a
 * line; a text ending in a line break has no extra empty line).
 */
class SqlEditor final : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit SqlEditor(QWidget* parent = nullptr);

    /** The lines; none for an empty editor, one empty line for a single line break. */
    QStringList lines() const;
    void setLines(const QStringList& lines);
    /** Each line ended by CR LF, as the repository stores it. */
    QString text() const;
    /** Shows \a text (any line breaks). */
    void setText(const QString& text);

    int lineNumberAreaWidth() const;
    void paintLineNumbers(QPaintEvent* event);
    SqlHighlighter* highlighter() const { return m_highlighter; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateLineNumberAreaWidth();
    void updateLineNumberArea(const QRect& rect, int dy);

    QWidget* m_lineNumbers;
    SqlHighlighter* m_highlighter;
};

} // namespace Qelvo::Ui
