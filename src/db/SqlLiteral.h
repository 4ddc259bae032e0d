#pragma once

#include "db/ServerKind.h"

#include <QString>

namespace Qelvo {

/**
 * The one way a text becomes an SQL string literal: enclosed in single quotes,
 * each inner quote doubled. MySQL and MariaDB also treat a backslash inside
 * quotes as an escape (their default sql_mode), so there a backslash is doubled
 * too; on the other families it is an ordinary character and stays as it is.
 * A UTF-16 surrogate without its pair becomes U+FFFD (the replacement
 * character): a server's reader could pair it with the closing quote.
 * Line breaks and every other character pass through unchanged.
 */
QString quotedLiteral(const QString& text, TServerKind kind);

} // namespace Qelvo
