#pragma once

#include "db/FieldType.h"
#include "db/ServerKind.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace Qelvo::Internal {

/**
 * Result columns of an executed query, typed from the driver's native column
 * types (PostgreSQL OIDs, MySQL field types, Firebird SQL types, and for SQLite
 * the declared column type read from the statement itself).
 */
QList<FieldDef> describeColumns(const QSqlQuery& query, TServerKind kind);

/** Brings a driver value to the value type of its field (dates from SQLite text, UTF-8 blobs, bools...). */
QVariant normalizeValue(const QVariant& raw, const FieldDef& column);

} // namespace Qelvo::Internal
