/*
 * Converts between user-typed server names, the TServerKind enumerators and their display names.
 * Matching upper-cases ASCII letters only and looks for the typed text inside fixed combined names
 * for the MySQL and Firebird families, while PostgreSQL and SQLite need an exact name.
 */
#include "db/ServerKind.h"

namespace Qelvo {

QString asciiUpper(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        // Moving a code point down by 'a' - 'A' turns a-z into A-Z and leaves every other
        // character, accented ones included, untouched.
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return result;
}

bool serverKindFromText(const QString& text, TServerKind& kind)
{
    // Blanks around a typed name are no part of it ("PostgreSQL " is PostgreSQL).
    const QString upper = asciiUpper(text.trimmed());
    // Partial names match, so "maria" becomes "MARIA", which is found in "MYSQL/MARIADB". A blank
    // text passes none of these tests and returns false.
    if (!upper.isEmpty() && QStringLiteral("MYSQL/MARIADB").contains(upper)) {
        kind = skMySQL;
        return true;
    }
    if (!upper.isEmpty() && QStringLiteral("FIREBIRD/INTERBASE").contains(upper)) {
        kind = skFirebird;
        return true;
    }
    if (upper == QLatin1String("POSTGRESQL")) {
        kind = skPostgreSQL;
        return true;
    }
    if (upper == QLatin1String("SQLITE")) {
        kind = skSQLite;
        return true;
    }
    return false;
}

QString serverKindName(TServerKind kind)
{
    switch (kind) {
    case skMySQL:
        return QStringLiteral("MySQL");
    case skFirebird:
        return QStringLiteral("Firebird");
    case skPostgreSQL:
        return QStringLiteral("PostgreSQL");
    case skSQLite:
        return QStringLiteral("SQLite");
    }
    // Reached only for a value outside the enumerators, which yields an empty name.
    return {};
}

} // namespace Qelvo
