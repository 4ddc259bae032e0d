#pragma once

#include <QString>

namespace Qelvo {

/** Server family of a connection; stored as one byte, values in this order. */
enum TServerKind : quint8 {
    skMySQL = 0, ///< MySQL and MariaDB
    skFirebird = 1, ///< Firebird and InterBase
    skPostgreSQL = 2,
    skSQLite = 3,
};

/**
 * Server family from a name typed by the user. "MySQL", "MariaDB", "maria"... are
 * looked for inside "MYSQL/MARIADB" (the text inside the constant, not the other
 * way round), the same for "FIREBIRD/INTERBASE"; PostgreSQL and SQLite need their
 * whole name. Returns false (and leaves \a kind alone) when nothing matches.
 */
bool serverKindFromText(const QString& text, TServerKind& kind);

/** Upper-cases the ASCII letters a-z only; accented letters stay as they are. */
QString asciiUpper(const QString& text);

/** Name of a server family for messages and settings ("MySQL", "Firebird", ...). */
QString serverKindName(TServerKind kind);

} // namespace Qelvo
