/*
 * Chooses a category through a switch over the column type. Every type not named in a case takes
 * the default TEXTO branch at 5 cm, and so does any numeric type left off these lists.
 */
#include "wizard/fields/FieldCategory.h"

namespace Qelvo {

FieldCategory fieldCategoryOf(FieldType type)
{
    switch (type) {
    case FieldType::ftSmallint:
    case FieldType::ftInteger:
    case FieldType::ftWord:
    case FieldType::ftBytes:
    case FieldType::ftAutoInc:
    case FieldType::ftLargeint:
    case FieldType::ftLongWord:
    case FieldType::ftShortint:
    case FieldType::ftSingle:
        return { QStringLiteral("NUMERO"), 1.5 };
    case FieldType::ftFloat:
    case FieldType::ftCurrency:
    case FieldType::ftBCD:
    case FieldType::ftFMTBcd:
    case FieldType::ftExtended:
        return { QStringLiteral("VALOR"), 2.0 };
    case FieldType::ftDate:
    case FieldType::ftTime:
    case FieldType::ftDateTime:
    case FieldType::ftTimeStamp:
        return { QStringLiteral("DATA"), 2.0 };
    default:
        return { QStringLiteral("TEXTO"), 5.0 };
    }
}

} // namespace Qelvo
