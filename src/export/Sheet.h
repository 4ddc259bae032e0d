#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace Qelvo {

/** What a row of an exported sheet is; the writers style each kind. */
enum class SheetRowKind { Title, Filter, ColumnTitles, Group, Data, Subtotal, GrandTotal };

/** How a cell's value is shown, from the field's field_type. */
enum class CellFormat { Text, Integer, Decimal, Date };

/** One cell: a QString, a double or a QDate (a null QVariant is an empty cell). */
struct SheetCell
{
    QVariant value;
    CellFormat format = CellFormat::Text;
};

/**
 * One row of a sheet. \a level is the depth of its data source (0 master,
 * 1 detail, 2 subdetail): its cells start \a level columns to the right, so
 * details stand indented under their master row.
 */
struct SheetRow
{
    SheetRowKind kind = SheetRowKind::Data;
    int level = 0;
    QList<SheetCell> cells;
};

/**
 * The chart of totals of a sheet: drawn from its rows firstRow to lastRow,
 * the category in the first column and the value in the second.
 */
struct SheetChart
{
    enum Kind { HorizontalBars, VerticalBars, Line };
    Kind kind = HorizontalBars;
    QString title;
    int firstRow = 0;
    int lastRow = 0;
};

/** One sheet per master data source: its rows in reading order and the widths of its columns. */
struct Sheet
{
    QString name; ///< the master's name (relatorio)
    QList<double> columnWidths; ///< in characters, per sheet column
    QList<SheetRow> rows;
    std::optional<SheetChart> chart {}; ///< the chart of totals, when the run draws one
};

/** The display format of a field type, as the report's columns use it. */
CellFormat cellFormatOf(const QString& fieldType);

/**
 * The title of cell \a column of the row at \a index, from the nearest column
 * titles above it at its level; "coluna N" when there are none.
 */
QString columnTitleAbove(const Sheet& sheet, qsizetype index, qsizetype column);

/** Column width in characters of the spreadsheet's default font, from a width in cm. */
double characterWidthOf(double centimetres);

} // namespace Qelvo
