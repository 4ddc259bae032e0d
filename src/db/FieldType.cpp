/*
 * Maps FieldType values to their enumerator names as text and sorts them into integer,
 * floating-point or decimal, and date/time groups. Other code uses these predicates to decide how
 * a value is converted or shown.
 */
#include "db/FieldType.h"

namespace Qelvo {

QString fieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::ftUnknown:
        return QStringLiteral("ftUnknown");
    case FieldType::ftString:
        return QStringLiteral("ftString");
    case FieldType::ftSmallint:
        return QStringLiteral("ftSmallint");
    case FieldType::ftInteger:
        return QStringLiteral("ftInteger");
    case FieldType::ftWord:
        return QStringLiteral("ftWord");
    case FieldType::ftBoolean:
        return QStringLiteral("ftBoolean");
    case FieldType::ftFloat:
        return QStringLiteral("ftFloat");
    case FieldType::ftCurrency:
        return QStringLiteral("ftCurrency");
    case FieldType::ftBCD:
        return QStringLiteral("ftBCD");
    case FieldType::ftDate:
        return QStringLiteral("ftDate");
    case FieldType::ftTime:
        return QStringLiteral("ftTime");
    case FieldType::ftDateTime:
        return QStringLiteral("ftDateTime");
    case FieldType::ftBytes:
        return QStringLiteral("ftBytes");
    case FieldType::ftVarBytes:
        return QStringLiteral("ftVarBytes");
    case FieldType::ftAutoInc:
        return QStringLiteral("ftAutoInc");
    case FieldType::ftBlob:
        return QStringLiteral("ftBlob");
    case FieldType::ftMemo:
        return QStringLiteral("ftMemo");
    case FieldType::ftFixedChar:
        return QStringLiteral("ftFixedChar");
    case FieldType::ftWideString:
        return QStringLiteral("ftWideString");
    case FieldType::ftLargeint:
        return QStringLiteral("ftLargeint");
    case FieldType::ftGuid:
        return QStringLiteral("ftGuid");
    case FieldType::ftTimeStamp:
        return QStringLiteral("ftTimeStamp");
    case FieldType::ftFMTBcd:
        return QStringLiteral("ftFMTBcd");
    case FieldType::ftFixedWideChar:
        return QStringLiteral("ftFixedWideChar");
    case FieldType::ftWideMemo:
        return QStringLiteral("ftWideMemo");
    case FieldType::ftLongWord:
        return QStringLiteral("ftLongWord");
    case FieldType::ftShortint:
        return QStringLiteral("ftShortint");
    case FieldType::ftByte:
        return QStringLiteral("ftByte");
    case FieldType::ftExtended:
        return QStringLiteral("ftExtended");
    case FieldType::ftSingle:
        return QStringLiteral("ftSingle");
    }
    // Reached only for a value outside the enumerators, such as an integer cast to FieldType.
    return QStringLiteral("ftUnknown");
}

bool isIntegerType(FieldType type)
{
    // ftBoolean is not in this group, and ftAutoInc is, so auto-increment keys convert like any
    // integer.
    switch (type) {
    case FieldType::ftSmallint:
    case FieldType::ftInteger:
    case FieldType::ftWord:
    case FieldType::ftAutoInc:
    case FieldType::ftLargeint:
    case FieldType::ftLongWord:
    case FieldType::ftShortint:
    case FieldType::ftByte:
        return true;
    default:
        return false;
    }
}

bool isFloatType(FieldType type)
{
    // Currency and the BCD decimal types count as floating here, so normalizeValue turns them into
    // doubles.
    switch (type) {
    case FieldType::ftFloat:
    case FieldType::ftCurrency:
    case FieldType::ftBCD:
    case FieldType::ftFMTBcd:
    case FieldType::ftExtended:
    case FieldType::ftSingle:
        return true;
    default:
        return false;
    }
}

bool isDateTimeType(FieldType type)
{
    return type == FieldType::ftDate || type == FieldType::ftTime || type == FieldType::ftDateTime
        || type == FieldType::ftTimeStamp;
}

} // namespace Qelvo
