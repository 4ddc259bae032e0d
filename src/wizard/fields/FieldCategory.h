#pragma once

#include "db/FieldType.h"

#include <QString>

namespace Qelvo {

/** How a report shows a result column: its field_type text and default width in centimetres. */
struct FieldCategory
{
    QString fieldType; ///< "NUMERO", "VALOR", "DATA" or "TEXTO"
    double defaultWidth = 5.0;
};

/**
 * The category of a column type. Whole numbers (and single-precision floats,
 * which reports show as counts) are NUMERO at 1.5 cm; double, currency and
 * decimal values are VALOR at 2 cm; dates and times DATA at 2 cm; everything
 * else, booleans and unsigned bytes included, TEXTO at 5 cm.
 */
FieldCategory fieldCategoryOf(FieldType type);

} // namespace Qelvo
