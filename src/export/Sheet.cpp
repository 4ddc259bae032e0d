#include "export/Sheet.h"

#include "layout/LayoutField.h"

#include <QCoreApplication>
#include <QtMath>

namespace Qelvo {

namespace {
struct SheetTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::SheetExport)
};
} // namespace

QString columnTitleAbove(const Sheet& sheet, qsizetype index, qsizetype column)
{
    const int level = sheet.rows.at(index).level;
    for (qsizetype r = index - 1; r >= 0; --r) {
        const SheetRow& row = sheet.rows.at(r);
        if (row.kind == SheetRowKind::ColumnTitles && row.level == level && column < row.cells.size())
            return row.cells.at(column).value.toString();
    }
    return SheetTexts::tr("coluna %1").arg(column + 1);
}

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
