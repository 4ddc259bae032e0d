#pragma once

#include "core/Errors.h"

#include <QSqlError>

namespace Qelvo {

/** The text of a driver failure: the database's own message, else the driver's. */
QString sqlErrorText(const QSqlError& error);

/** The error for \a what (e.g. "Erro ao executar o comando SQL") that failed with \a error running \a sql. */
DatabaseError databaseError(const QString& what, const QSqlError& error, const QString& sql = {});

} // namespace Qelvo
