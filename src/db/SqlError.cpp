/*
 * Turns a failed driver call into the program's DatabaseError, taking the database's own message
 * before the driver's.
 */
#include "db/SqlError.h"

namespace Qelvo {

QString sqlErrorText(const QSqlError& error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    return text;
}

DatabaseError databaseError(const QString& what, const QSqlError& error, const QString& sql)
{
    return DatabaseError(what, sqlErrorText(error), sql);
}

} // namespace Qelvo
