#pragma once

#include <QString>

namespace Qelvo {

/**
 * Data types of data set fields, named as database application code knows them.
 * The type of a result column is derived from the driver's native column type
 * (see NativeTypes.cpp), never from Qt's value type alone.
 */
enum class FieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftFixedChar,
    ftWideString,
    ftLargeint,
    ftGuid,
    ftTimeStamp,
    ftFMTBcd,
    ftFixedWideChar,
    ftWideMemo,
    ftLongWord,
    ftShortint,
    ftByte,
    ftExtended,
    ftSingle,
};

/** A result column: its name, its type and what the driver reported of it. */
struct FieldDef
{
    QString name;
    FieldType type = FieldType::ftUnknown;
    int nativeType = -1;
    int length = -1;
    int precision = -1;
};

QString fieldTypeName(FieldType type);

bool isIntegerType(FieldType type);
bool isFloatType(FieldType type);
bool isDateTimeType(FieldType type);

} // namespace Qelvo
