#include "export/Sheet.h"

#include "layout/LayoutField.h"

#include <QtMath>

namespace Qelvo {

CellFormat cellFormatOf(const QString& fieldType)
{
    // The same rule as the report's display formats.
    switch (fieldDisplayOf(fieldType)) {
    case FieldDisplay::Date:
        return CellFormat::Date;
    case FieldDisplay::WholeNumber:
        return CellFormat::Integer;
    case FieldDisplay::Decimal:
        return CellFormat::Decimal;
    case FieldDisplay::Text:
        break;
    }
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
