/*
 * Turns the column descriptions each Qt SQL driver reports into FieldDefs, with the type chosen
 * from the server family's own column codes. For SQLite the declared column type is read from the
 * statement handle that the driver exposes. normalizeValue then converts each fetched value to the
 * form its field type expects. The two work as a pair: describeColumns fixes the types once per
 * result, and normalizeValue is applied per value.
 */
#include "db/NativeTypes_p.h"

#include <QDate>
#include <QDateTime>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTime>

#include <sqlite3.h>

namespace Qelvo::Internal {

namespace {

// Any code not listed falls back to ftString.
FieldType fromPostgres(int oid)
{
    switch (oid) {
    case 21:
        return FieldType::ftSmallint;
    case 23:
        return FieldType::ftInteger;
    case 20:
        return FieldType::ftLargeint;
    case 26:
        return FieldType::ftLongWord; // oid
    case 700:
    case 701:
        return FieldType::ftFloat;
    case 790:
        return FieldType::ftCurrency; // money
    case 1700:
        return FieldType::ftFMTBcd;
    case 1082:
        return FieldType::ftDate;
    case 1083:
    case 1266:
        return FieldType::ftTime;
    case 1114:
    case 1184:
        return FieldType::ftDateTime;
    case 16:
        return FieldType::ftBoolean;
    case 1042:
        return FieldType::ftFixedChar;
    case 25:
        return FieldType::ftMemo;
    case 17:
        return FieldType::ftBlob;
    case 2950:
        return FieldType::ftGuid;
    default:
        return FieldType::ftString;
    }
}

FieldType fromMySql(int type, int length, QMetaType metaType)
{
    switch (type) {
    case 1: // TINY: TINYINT(1) is how the server spells BOOLEAN
        // The length decides between boolean and a small integer, so a one-wide TINY column reads
        // as ftBoolean.
        return length == 1 ? FieldType::ftBoolean : FieldType::ftShortint;
    case 2:
        return FieldType::ftSmallint;
    case 3:
    case 9:
        return FieldType::ftInteger;
    case 8:
        return FieldType::ftLargeint;
    case 13:
        return FieldType::ftSmallint; // YEAR
    case 4:
    case 5:
        return FieldType::ftFloat;
    case 0:
    case 246:
        return FieldType::ftFMTBcd;
    case 10:
    case 14:
        return FieldType::ftDate;
    case 11:
        return FieldType::ftTime;
    case 7:
    case 12:
        return FieldType::ftDateTime;
    case 16:
        return FieldType::ftLargeint; // BIT
    case 254:
        return FieldType::ftFixedChar;
    case 249:
    case 250:
    case 251:
    case 252:
        // These codes carry both binary and text columns, and the Qt value type tells them apart:
        // byte arrays become ftBlob and anything else ftMemo.
        return metaType.id() == QMetaType::QByteArray ? FieldType::ftBlob : FieldType::ftMemo;
    default:
        return FieldType::ftString;
    }
}

FieldType fromFirebird(int type, int scale)
{
    // Firebird keeps NUMERIC/DECIMAL as scaled integers; the driver reports the
    // scale as precision().
    const int base = type & ~1;
    switch (base) {
    case 500:
        // A positive scale means a scaled integer holds a decimal value, so it maps to a BCD type
        // and not to an integer.
        return scale > 0 ? FieldType::ftBCD : FieldType::ftSmallint;
    case 496:
        return scale > 0 ? FieldType::ftBCD : FieldType::ftInteger;
    case 580:
        return scale > 0 ? FieldType::ftFMTBcd : FieldType::ftLargeint;
    case 482:
    case 480:
        return FieldType::ftFloat;
    case 570:
        return FieldType::ftDate;
    case 560:
        return FieldType::ftTime;
    case 510:
        return FieldType::ftDateTime;
    case 452:
        return FieldType::ftFixedChar;
    case 448:
        return FieldType::ftString;
    case 520:
        return FieldType::ftMemo;
    case 32764:
        return FieldType::ftBoolean;
    default:
        return FieldType::ftString;
    }
}

FieldType fromSqliteDeclared(const QByteArray& declared, QMetaType metaType)
{
    const QByteArray d = declared.toUpper().trimmed();
    // Without a declared type the Qt value type decides. Both integer value types map to
    // ftLargeint.
    if (d.isEmpty()) {
        // An expression column has no declared type: fall back on the value.
        switch (metaType.id()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
            return FieldType::ftLargeint;
        case QMetaType::Double:
            return FieldType::ftFloat;
        case QMetaType::QByteArray:
            return FieldType::ftBlob;
        default:
            return FieldType::ftString;
        }
    }
    // The order of tests matters: BIGINT is tried before the broader contains("INT"), and DATETIME
    // and TIMESTAMP before DATE and TIME.
    if (d.startsWith("BOOL"))
        return FieldType::ftBoolean;
    if (d.startsWith("SMALLINT"))
        return FieldType::ftSmallint;
    if (d.startsWith("TINYINT"))
        return FieldType::ftShortint;
    if (d.startsWith("BIGINT"))
        return FieldType::ftLargeint;
    if (d.contains("INT"))
        return FieldType::ftInteger;
    if (d.startsWith("NUMERIC") || d.startsWith("DECIMAL"))
        return FieldType::ftFMTBcd;
    if (d.startsWith("MONEY") || d.startsWith("CURRENCY"))
        return FieldType::ftCurrency;
    if (d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB"))
        return FieldType::ftFloat;
    if (d.startsWith("DATETIME") || d.startsWith("TIMESTAMP"))
        return FieldType::ftDateTime;
    if (d.startsWith("DATE"))
        return FieldType::ftDate;
    if (d.startsWith("TIME"))
        return FieldType::ftTime;
    // Only CHAR and NCHAR at the start give fixed-length text; VARCHAR(20) matches none of the
    // tests and ends as ftString.
    if (d.startsWith("CHAR") || d.startsWith("NCHAR"))
        return FieldType::ftFixedChar;
    if (d.contains("TEXT") || d.contains("CLOB"))
        return FieldType::ftMemo;
    if (d.contains("BLOB"))
        return FieldType::ftBlob;
    if (d.contains("GUID") || d.contains("UUID"))
        return FieldType::ftGuid;
    return FieldType::ftString;
}

sqlite3_stmt* sqliteStatement(const QSqlQuery& query)
{
    const QSqlResult* result = query.result();
    if (!result)
        return nullptr;
    const QVariant handle = result->handle();
    // The handle is used only when Qt names its type as a SQLite statement, so another driver's
    // handle is never cast.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(handle.constData());
}

} // namespace

QList<FieldDef> describeColumns(const QSqlQuery& query, TServerKind kind)
{
    const QSqlRecord record = query.record();
    // With no statement handle, SQLite columns get a null declared type, which fromSqliteDeclared
    // treats as undeclared.
    sqlite3_stmt* stmt = kind == skSQLite ? sqliteStatement(query) : nullptr;
    QList<FieldDef> columns;
    columns.reserve(record.count());
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField f = record.field(i);
        FieldDef c;
        c.name = f.name();
        c.nativeType = f.typeID();
        c.length = int(f.length());
        c.precision = int(f.precision());
        // A kind outside these cases leaves the type as ftUnknown.
        switch (kind) {
        case skPostgreSQL:
            c.type = fromPostgres(c.nativeType);
            break;
        case skMySQL:
            c.type = fromMySql(c.nativeType, c.length, f.metaType());
            break;
        case skFirebird:
            c.type = fromFirebird(c.nativeType, c.precision);
            break;
        case skSQLite: {
            const char* declared = stmt ? sqlite3_column_decltype(stmt, i) : nullptr;
            c.type = fromSqliteDeclared(QByteArray(declared), f.metaType());
            break;
        }
        }
        columns << c;
    }
    return columns;
}

QVariant normalizeValue(const QVariant& raw, const FieldDef& column)
{
    // NULL stays NULL for every type.
    if (raw.isNull())
        return {};
    switch (column.type) {
    case FieldType::ftBoolean:
        if (raw.typeId() == QMetaType::QString) {
            const QString s = raw.toString().trimmed().toLower();
            // Text counts as true only for "1", "t" or "true" after trimming and lower-casing; any
            // other text, "yes" included, is false. Non-text values are true when nonzero.
            return QVariant(s == QLatin1String("1") || s == QLatin1String("t") || s == QLatin1String("true"));
        }
        return QVariant(raw.toLongLong() != 0);
    case FieldType::ftDate:
        if (raw.typeId() == QMetaType::QString)
            return QVariant(QDate::fromString(raw.toString().left(10), Qt::ISODate));
        if (raw.typeId() == QMetaType::QDateTime)
            return QVariant(raw.toDateTime().date());
        return raw;
    case FieldType::ftTime:
        if (raw.typeId() == QMetaType::QString) {
            const QString s = raw.toString();
            // Tried with milliseconds first, then without.
            QTime t = QTime::fromString(s, Qt::ISODateWithMs);
            if (!t.isValid())
                t = QTime::fromString(s, Qt::ISODate);
            return QVariant(t);
        }
        return raw;
    case FieldType::ftDateTime:
    case FieldType::ftTimeStamp:
        if (raw.typeId() == QMetaType::QString) {
            QString s = raw.toString().trimmed();
            // Replacing the space with 'T' lets "YYYY-MM-DD hh:mm:ss" texts parse as ISO.
            s.replace(u' ', u'T');
            QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
            if (!dt.isValid())
                dt = QDateTime::fromString(s, Qt::ISODate);
            if (!dt.isValid())
                dt = QDateTime(QDate::fromString(s.left(10), Qt::ISODate), QTime(0, 0));
            return QVariant(dt);
        }
        return raw;
    case FieldType::ftFixedChar:
    case FieldType::ftFixedWideChar: {
        // Fixed-length text comes back blank-padded; compare and show it trimmed.
        QString s = raw.toString();
        qsizetype end = s.size();
        // Only trailing spaces are removed; leading spaces stay.
        while (end > 0 && s.at(end - 1) == u' ')
            --end;
        s.truncate(end);
        return QVariant(s);
    }
    case FieldType::ftMemo:
    case FieldType::ftWideMemo:
        if (raw.typeId() == QMetaType::QByteArray)
            return QVariant(QString::fromUtf8(raw.toByteArray()));
        return raw;
    default:
        if (isFloatType(column.type) && raw.typeId() != QMetaType::Double) {
            bool ok = false;
            const double d = raw.toDouble(&ok);
            // A value that does not convert is returned unchanged, not NULL.
            return ok ? QVariant(d) : raw;
        }
        if (isIntegerType(column.type) && raw.typeId() != QMetaType::LongLong) {
            bool ok = false;
            const qlonglong v = raw.toLongLong(&ok);
            return ok ? QVariant(v) : raw;
        }
        return raw;
    }
}

} // namespace Qelvo::Internal
