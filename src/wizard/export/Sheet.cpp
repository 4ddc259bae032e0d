#include "wizard/export/Sheet.h"

#include <QtMath>

namespace Qelvo {

CellFormat cellFormatOf(const QString& fieldType)
{
    // The same rule as the report's display formats: "NUMERO" whole numbers,
    // any other piece of "NUMERO/VALOR" two decimals, dates, the rest text.
    if (fieldType == QLatin1String("DATA"))
        return CellFormat::Date;
    if (fieldType == QLatin1String("NUMERO"))
        return CellFormat::Integer;
    if (!fieldType.isEmpty() && QStringLiteral("NUMERO/VALOR").contains(fieldType))
        return CellFormat::Decimal;
    return CellFormat::Text;
}

double characterWidthOf(double centimetres)
{
    // Spreadsheets measure columns in digits of their default font (7 pixels
    // at 96 dpi, plus 5 pixels of padding); a report centimetre is 96 / 2.54 pixels.
    const double pixels = centimetres * 96.0 / 2.54;
    const double characters = (pixels - 5.0) / 7.0;
    return qMax(1.0, qRound(characters * 100.0) / 100.0);
}

} // namespace Qelvo
