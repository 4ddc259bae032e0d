#pragma once

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace Qelvo::Ui {

/**
 * Colours SQL as people who write it all day expect: keywords, strings,
 * quoted names, numbers and comments (line and block). The marker lines of
 * the select layout ("-- WHERE", "-- ORDER BY", at which the filters are
 * written) and "FILTRO:" lines stand out from ordinary comments, since they
 * change what the wizard does with the text.
 */
class SqlHighlighter final : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    explicit SqlHighlighter(QTextDocument* document);

    /** Format of a marker line ("-- WHERE", "-- ORDER BY"), for tests and the legend. */
    const QTextCharFormat& markerFormat() const { return m_marker; }

protected:
    void highlightBlock(const QString& text) override;

private:
    enum BlockState { Normal = 0, InBlockComment = 1, InString = 2 };

    QRegularExpression m_keywords;
    QRegularExpression m_numbers;
    QTextCharFormat m_keyword;
    QTextCharFormat m_number;
    QTextCharFormat m_string;
    QTextCharFormat m_quotedName;
    QTextCharFormat m_comment;
    QTextCharFormat m_marker;
    QTextCharFormat m_filter;
};

} // namespace Qelvo::Ui
