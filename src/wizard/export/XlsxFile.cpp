// XLSX through libxlsxwriter. The library writes to a file name only (this
// version has no memory buffer), so the workbook goes to a temporary folder
// and its bytes then reach the target through the safe file writer.
#include "core/Errors.h"
#include "core/SafeFile.h"
#include "wizard/export/SheetFiles.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace Qelvo {

namespace {
// Translation context for the user-facing texts of this file.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::SheetExport)
};
} // namespace

// Turns report sheet names into names a workbook accepts. The characters [ ] : * ? / and backslash
// become underscores, and leading and trailing apostrophes are removed. An empty name becomes the
// translated "Planilha". Names are cut to 31 characters and kept unique without regard to case.
QStringList workbookSheetNames(const QList<Sheet>& sheets)
{
    QStringList names;
    for (const Sheet& sheet : sheets) {
        QString base = sheet.name;
        for (const QChar c : { u'[', u']', u':', u'*', u'?', u'/', u'\\' })
            base.replace(c, u'_');
        base = base.trimmed();
        while (base.startsWith(u'\''))
            base.remove(0, 1);
        while (base.endsWith(u'\''))
            base.chop(1);
        if (base.isEmpty())
            base = Texts::tr("Planilha");
        QString name = base.left(31);
        // A clash adds a counter and shortens the base to fit. A second name whose 31-character
        // base clashes becomes its first 27 characters plus " (2)"; from " (10)" on, the base
        // keeps 26.
        for (int n = 2; names.contains(name, Qt::CaseInsensitive); ++n) {
            const QString suffix = QStringLiteral(" (%1)").arg(n);
            name = base.left(31 - suffix.size()) + suffix;
        }
        names << name;
    }
    return names;
}

namespace {

// Raises FileError naming the target path and the library's text for the error code.
[[noreturn]] void failWith(const QString& path, lxw_error error)
{
    throw FileError(Texts::tr("Não foi possível gravar a planilha \"%1\": %2")
                        .arg(path, QString::fromUtf8(lxw_strerror(error))));
}

/** The workbook's cell formats, made once per row kind and value format. */
class Formats
{
public:
    explicit Formats(lxw_workbook* workbook)
        : m_workbook(workbook)
    {
    }

    // Returns the cached format for this pair, creating and styling it in the workbook on first
    // use. The workbook owns the formats; the hash only points at them.
    lxw_format* of(SheetRowKind kind, CellFormat cell)
    {
        // Packs the pair into one int: kind value 2 and cell value 3 give 19. Keys stay distinct
        // while every CellFormat value is below 8.
        const int key = int(kind) * 8 + int(cell);
        if (lxw_format* known = m_formats.value(key))
            return known;
        lxw_format* format = workbook_add_format(m_workbook);
        switch (cell) {
        case CellFormat::Integer:
            format_set_num_format(format, "#,##0");
            break;
        case CellFormat::Decimal:
            format_set_num_format(format, "#,##0.00");
            break;
        case CellFormat::Date:
            format_set_num_format(format, "dd/mm/yyyy");
            break;
        case CellFormat::Text:
            break;
        }
        // The report's look: grey titles, bold italic group headers, totals
        // under a dotted line (subtotals) or a double line (grand total).
        switch (kind) {
        case SheetRowKind::Title:
            format_set_bold(format);
            format_set_font_size(format, 12);
            break;
        case SheetRowKind::Filter:
            format_set_bold(format);
            format_set_italic(format);
            break;
        case SheetRowKind::ColumnTitles:
            format_set_bold(format);
            format_set_italic(format);
            format_set_bg_color(format, 0xF5F5F5);
            format_set_bottom(format, LXW_BORDER_THIN);
            break;
        case SheetRowKind::Group:
            format_set_bold(format);
            format_set_italic(format);
            break;
        case SheetRowKind::Subtotal:
            format_set_bold(format);
            format_set_top(format, LXW_BORDER_DOTTED);
            break;
        case SheetRowKind::GrandTotal:
            format_set_bold(format);
            format_set_top(format, LXW_BORDER_DOUBLE);
            break;
        case SheetRowKind::Data:
            break;
        }
        m_formats.insert(key, format);
        return format;
    }

private:
    lxw_workbook* m_workbook;
    QHash<int, lxw_format*> m_formats;
};

// Picks the library call by the QVariant's type: doubles are written as numbers and dates as date
// serials or text. Null values become blank cells that still carry the row's format (borders,
// shading). Anything else is written as its string form.
lxw_error writeCell(
    lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const SheetCell& cell, lxw_format* format)
{
    switch (cell.value.typeId()) {
    case QMetaType::Double:
        return worksheet_write_number(sheet, row, column, cell.value.toDouble(), format);
    case QMetaType::QDate: {
        const QDate date = cell.value.toDate();
        lxw_datetime value { date.year(), date.month(), date.day(), 0, 0, 0.0 };
        // Before 1900 a spreadsheet has no date serial: the date goes as text.
        if (date.year() >= 1900)
            return worksheet_write_datetime(sheet, row, column, &value, format);
        return worksheet_write_string(
            sheet, row, column, date.toString(QStringLiteral("dd/MM/yyyy")).toUtf8().constData(), format);
    }
    default:
        if (cell.value.isNull())
            return worksheet_write_blank(sheet, row, column, format);
        return worksheet_write_string(sheet, row, column, cell.value.toString().toUtf8().constData(), format);
    }
}

// Writes one sheet: column widths first (a width of zero or less keeps the default), then the
// outline and frozen rows, then each row's cells. Any failed cell write ends the export through
// failWith.
void fillWorksheet(lxw_worksheet* worksheet, const Sheet& sheet, Formats& formats, const QString& path)
{
    for (qsizetype c = 0; c < sheet.columnWidths.size(); ++c) {
        if (sheet.columnWidths.at(c) > 0)
            worksheet_set_column(worksheet, lxw_col_t(c), lxw_col_t(c), sheet.columnWidths.at(c), nullptr);
    }
    // Details may be folded away under their master row: outline levels, with
    // the fold button on the master row above them.
    worksheet_outline_settings(worksheet, 1, 0, 0, 0);
    // The title, the filter and the master's column titles stay in view while scrolling.
    for (qsizetype r = 0; r < sheet.rows.size(); ++r) {
        if (sheet.rows.at(r).kind == SheetRowKind::ColumnTitles) {
            // Freezing below row r keeps rows 0 to r in view; only the first column-titles row
            // counts.
            worksheet_freeze_panes(worksheet, lxw_row_t(r + 1), 0);
            break;
        }
    }
    for (qsizetype r = 0; r < sheet.rows.size(); ++r) {
        const SheetRow& row = sheet.rows.at(r);
        if (row.level > 0) {
            lxw_row_col_options options {};
            // Spreadsheets allow outline levels up to 7, so deeper rows share level 7.
            options.level = uint8_t(std::min(row.level, 7));
            worksheet_set_row_opt(worksheet, lxw_row_t(r), LXW_DEF_ROW_HEIGHT, nullptr, &options);
        }
        for (qsizetype c = 0; c < row.cells.size(); ++c) {
            const SheetCell& cell = row.cells.at(c);
            // Cells shift right by the row's level: a level-2 row starts in the third column, so
            // details sit indented under their master.
            const lxw_error error = writeCell(
                worksheet, lxw_row_t(r), lxw_col_t(row.level + c), cell, formats.of(row.kind, cell.format));
            if (error != LXW_NO_ERROR)
                failWith(path, error);
        }
    }
}

} // namespace

// Builds the workbook in a temporary folder, then hands its bytes to writeFileSafely. The folder
// and its file are removed when folder leaves scope, on success or on an exception.
void writeXlsx(const QList<Sheet>& sheets, const QString& path)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        throw FileError(Texts::tr("Não foi possível criar uma pasta temporária para a planilha \"%1\": %2")
                            .arg(path, folder.errorString()));
    const QString temporary = folder.filePath(QStringLiteral("planilha.xlsx"));
    // The library takes a file-system name, so the path is encoded the way the platform's file
    // functions expect.
    const QByteArray temporaryName = QFile::encodeName(temporary);
    lxw_workbook* workbook = workbook_new(temporaryName.constData());
    if (!workbook)
        throw FileError(Texts::tr("Não foi possível criar a planilha \"%1\".").arg(path));
    try {
        Formats formats(workbook);
        // All names are computed at once, so uniqueness is judged across the whole workbook and
        // names.at(s) lines up with sheets.at(s).
        const QStringList names = workbookSheetNames(sheets);
        for (qsizetype s = 0; s < sheets.size(); ++s) {
            lxw_worksheet* worksheet = workbook_add_worksheet(workbook, names.at(s).toUtf8().constData());
            if (!worksheet)
                throw FileError(Texts::tr("Não foi possível criar a folha \"%1\" da planilha \"%2\".")
                                    .arg(names.at(s), path));
            fillWorksheet(worksheet, sheets.at(s), formats, path);
        }
        // A workbook needs a sheet: a report without masters gets an empty one.
        if (sheets.isEmpty())
            workbook_add_worksheet(workbook, nullptr);
    } catch (...) {
        // Closing also frees the workbook, so an error above does not leave it allocated; any file
        // it writes is removed with the folder.
        workbook_close(workbook);
        throw;
    }
    // The file is written only at close, so write errors for the whole workbook surface here.
    const lxw_error closed = workbook_close(workbook);
    if (closed != LXW_NO_ERROR)
        failWith(path, closed);
    QFile written(temporary);
    if (!written.open(QIODevice::ReadOnly))
        throw FileError(Texts::tr("Não foi possível ler a planilha temporária \"%1\": %2")
                            .arg(temporary, written.errorString()));
    // The target is written only after the temporary workbook is complete and has been read back.
    writeFileSafely(path, written.readAll());
}

} // namespace Qelvo
