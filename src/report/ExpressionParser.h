#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Qelvo::Expr {

/** A piece of a text object's text: literal text, or the inside of one [expression]. */
struct TextPart
{
    QString text;
    bool isExpression = false;
};

/**
 * Splits a text object's text at its [expression] parts. Brackets inside
 * quoted strings and nested brackets belong to the expression; a "[" without
 * its "]" stays literal text, since texts such as filter descriptions may
 * carry user input.
 */
QList<TextPart> splitText(const QString& text);

/** The parts of a text object with this text: one literal part when \a allowExpressions is false. */
QList<TextPart> splitText(const QString& text, bool allowExpressions);

/**
 * The band names the aggregates of expression \a text name (SUM(x, Band),
 * COUNT(Band) ...), in the order the parser meets them. Fields and variables
 * need not exist; a text that does not parse lists what came before its error.
 */
QStringList aggregateBandNames(const QString& text);

} // namespace Qelvo::Expr
