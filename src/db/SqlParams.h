#pragma once

#include <QString>
#include <QStringList>

namespace Qelvo {

/**
 * Named parameters (":name") of an SQL text, found outside string literals,
 * quoted identifiers and comments. "::" (a PostgreSQL cast) is not a parameter.
 */
struct ParsedSql
{
    QString positional; ///< the text with every parameter replaced by "?"
    QStringList names; ///< parameter names in order of appearance (repeats kept)
    QList<qsizetype> offsets; ///< where each of them starts in the text (its ":")
};

ParsedSql parseNamedParameters(const QString& sql);

} // namespace Qelvo
