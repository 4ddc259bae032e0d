/*
 * A plain-text SQL editor with a line-number margin. The margin is a private child widget that
 * hands its size and painting back to the editor. Text goes in and out as lines, and text() ends
 * each line with CR LF. The constructor wires the signals that keep the margin in step with the
 * text. A new digit in the line count widens it, scrolling and repaints move it with the view, and
 * cursor moves refresh the darker current-line number.
 */
#include "ui/reposql/SqlEditor.h"

#include "ui/reposql/SqlHighlighter.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>

namespace Qelvo::Ui {

namespace {
// Sits over the editor's left viewport margin; every size and paint decision is the editor's, so
// this class holds no state beyond the pointer.
class LineNumberArea final : public QWidget
{
public:
    explicit LineNumberArea(SqlEditor* editor)
        : QWidget(editor)
        , m_editor(editor)
    {
    }
    QSize sizeHint() const override { return { m_editor->lineNumberAreaWidth(), 0 }; }

protected:
    void paintEvent(QPaintEvent* event) override { m_editor->paintLineNumbers(event); }

private:
    SqlEditor* m_editor;
};
} // namespace

// The highlighter is attached to document(), so it colours every text set later through setText or
// setLines.
SqlEditor::SqlEditor(QWidget* parent)
    : QPlainTextEdit(parent)
    , m_lineNumbers(new LineNumberArea(this))
    , m_highlighter(new SqlHighlighter(document()))
{
    QFont font(QStringLiteral("Consolas"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(12);
    setFont(font);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // One tab is four spaces wide in this fixed-pitch font.
    setTabStopDistance(QFontMetricsF(font).horizontalAdvance(u' ') * 4);
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { updateLineNumberAreaWidth(); });
    connect(this, &QPlainTextEdit::updateRequest, this, &SqlEditor::updateLineNumberArea);
    // The current line's number is drawn darker, so any cursor move repaints the margin.
    connect(this, &QPlainTextEdit::cursorPositionChanged, m_lineNumbers, qOverload<>(&QWidget::update));
    updateLineNumberAreaWidth();
}

// Only one trailing break is dropped: "a\n" gives ["a"], "\n" gives [""], and an empty editor
// gives no lines.
QStringList SqlEditor::lines() const
{
    QString plain = toPlainText();
    if (plain.isEmpty())
        return {};
    if (plain.endsWith(u'\n'))
        plain.chop(1);
    return plain.split(u'\n');
}

void SqlEditor::setLines(const QStringList& lines)
{
    setPlainText(lines.join(u'\n'));
}

// ["a", ""] gives "a\r\n\r\n"; an empty editor gives an empty string.
QString SqlEditor::text() const
{
    QString result;
    for (const QString& line : lines())
        result += line + QLatin1String("\r\n");
    return result;
}

void SqlEditor::setText(const QString& text)
{
    QString plain = text;
    plain.replace(QRegularExpression(QStringLiteral("\r\n|\r")), QStringLiteral("\n"));
    // The last line's break ends it; an empty last line keeps its break, so
    // that lines() reads it back (a text of one empty line is not an empty text).
    if (plain.endsWith(u'\n')) {
        plain.chop(1);
        // "a\r\n" shows as "a" and reads back ["a"]; "\r\n" becomes "" and then "\n", which reads
        // back [""].
        if (plain.isEmpty() || plain.endsWith(u'\n'))
            plain += u'\n';
    }
    setPlainText(plain);
}

int SqlEditor::lineNumberAreaWidth() const
{
    // At least three digits: 42 lines take 8 + 3 widths of '9', and 1234 lines take 8 + 4.
    const int digits = qMax(3, int(QString::number(qMax(1, blockCount())).size()));
    return 8 + fontMetrics().horizontalAdvance(u'9') * digits;
}

void SqlEditor::updateLineNumberAreaWidth()
{
    setViewportMargins(lineNumberAreaWidth(), 0, 0, 0);
}

void SqlEditor::updateLineNumberArea(const QRect& rect, int dy)
{
    // A scroll moves the margin's pixels by the same dy; otherwise only the dirty strip is
    // repainted.
    if (dy)
        m_lineNumbers->scroll(0, dy);
    else
        m_lineNumbers->update(0, rect.y(), m_lineNumbers->width(), rect.height());
    if (rect.contains(viewport()->rect()))
        updateLineNumberAreaWidth();
}

void SqlEditor::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    m_lineNumbers->setGeometry(QRect(area.left(), area.top(), lineNumberAreaWidth(), area.height()));
}

void SqlEditor::paintLineNumbers(QPaintEvent* event)
{
    QPainter painter(m_lineNumbers);
    painter.fillRect(event->rect(), QColor(0xF3, 0xF4, 0xF6));
    painter.setPen(QColor(0xA0, 0xA4, 0xAA));
    const int right = m_lineNumbers->width() - 4;
    QTextBlock block = firstVisibleBlock();
    int number = block.blockNumber();
    // These are viewport coordinates, which match the margin's, since both start at the top of
    // contentsRect and the viewport margin is only on the left.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + qRound(blockBoundingRect(block).height());
    const int current = textCursor().blockNumber();
    // Blocks are walked downward from the first visible one until the dirty rectangle's bottom is
    // passed; block numbers are zero-based, so one is added for display.
    while (block.isValid() && top <= event->rect().bottom()) {
        if (block.isVisible() && bottom >= event->rect().top()) {
            painter.setPen(number == current ? QColor(0x30, 0x34, 0x3A) : QColor(0xA0, 0xA4, 0xAA));
            painter.drawText(
                0, top, right, fontMetrics().height(), Qt::AlignRight, QString::number(number + 1));
        }
        block = block.next();
        top = bottom;
        bottom = top + qRound(blockBoundingRect(block).height());
        ++number;
    }
}

} // namespace Qelvo::Ui

#include "moc_SqlEditor.cpp"
