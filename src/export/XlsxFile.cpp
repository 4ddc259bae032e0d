// XLSX through libxlsxwriter. The library writes to a file name only (this
// version has no memory buffer), so the workbook goes to a temporary folder
// and its bytes then reach the target through the safe file writer.
#include "core/Errors.h"
#include "core/Interrupts.h"
#include "core/SafeFile.h"
#include "export/SheetFiles.h"
#include "report/DisplayFormat.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cerrno>
#include <cmath>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace Qelvo {

namespace {
struct XlsxFileTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::SheetExport)
};

/** Excel's limit for a sheet name, counted as Excel counts: UTF-16 units (an emoji takes two). */
constexpr qsizetype kMaxSheetName = 31;

/**
 * The first \a units UTF-16 units of \a text, never half of a surrogate pair,
 * without the apostrophes a sheet name cannot end with (a cut may leave one).
 */
QString sheetNameCut(const QString& text, qsizetype units)
{
    QString cut = text.left(units);
    if (cut.size() < text.size() && !cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1);
    while (cut.endsWith(u'\''))
        cut.chop(1);
    return cut;
}

} // namespace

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
            base = XlsxFileTexts::tr("Planilha");
        QString name = sheetNameCut(base, kMaxSheetName);
        for (int n = 2; names.contains(name, Qt::CaseInsensitive); ++n) {
            const QString suffix = QStringLiteral(" (%1)").arg(n);
            name = sheetNameCut(base, kMaxSheetName - suffix.size()) + suffix;
        }
        names << name;
    }
    return names;
}

namespace {

/** \a systemError: errno right after the failed call (the library's own text does not say a full disk). */
[[noreturn]] void failWith(const QString& path, lxw_error error, int systemError = 0)
{
    const QString why = systemError == ENOSPC ? SafeFile::tr("falta espaço em disco")
                                              : QString::fromUtf8(lxw_strerror(error));
    throw FileError(XlsxFileTexts::tr("Não foi possível gravar a planilha \"%1\": %2").arg(path, why));
}

/** The workbook's cell formats, made once per row kind and value format. */
class Formats
{
public:
    explicit Formats(lxw_workbook* workbook)
        : m_workbook(workbook)
    {
    }

    lxw_format* of(SheetRowKind kind, CellFormat cell)
    {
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

/** A text as a cell holds it: at most kMaxCellText characters (a pair of surrogates is one). */
QString cellText(const QString& text)
{
    if (text.size() <= kMaxCellText)
        return text;
    qsizetype characters = 0, end = 0;
    while (end < text.size() && characters < kMaxCellText) {
        end += text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        ++characters;
    }
    return text.left(end);
}

/**
 * The library prints its own lines on standard error; its failures reach the
 * user as one message of ours (failWith), so its lines go nowhere while it works.
 */
class QuietStandardError
{
public:
    QuietStandardError()
    {
#ifdef Q_OS_UNIX
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, STDERR_FILENO);
            ::close(null);
        }
#endif
    }
    ~QuietStandardError()
    {
#ifdef Q_OS_UNIX
        if (m_saved >= 0) {
            std::fflush(stderr);
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
        }
#endif
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int m_saved = -1;
};

lxw_error writeCell(
    lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const SheetCell& cell, lxw_format* format)
{
    switch (cell.value.typeId()) {
    case QMetaType::Double:
        // A workbook has no infinity or NaN: written as a number, no reader opens the file.
        if (!std::isfinite(cell.value.toDouble()))
            return worksheet_write_string(
                sheet, row, column, nonFiniteText(cell.value.toDouble()).toUtf8().constData(), format);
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
        return worksheet_write_string(
            sheet, row, column, cellText(cell.value.toString()).toUtf8().constData(), format);
    }
}

/**
 * The chart of totals as the spreadsheet's own chart, drawn from the sheet's
 * rows of its data (categories in the first column, values in the second),
 * beside those rows.
 */
void insertChart(
    lxw_workbook* workbook, lxw_worksheet* worksheet, const SheetChart& chart, const QString& sheetName)
{
    const uint8_t type = chart.kind == SheetChart::Line ? LXW_CHART_LINE
        : chart.kind == SheetChart::VerticalBars        ? LXW_CHART_COLUMN
                                                        : LXW_CHART_BAR;
    lxw_chart* drawn = workbook_add_chart(workbook, type);
    lxw_chart_series* series = chart_add_series(drawn, nullptr, nullptr);
    const QByteArray sheet = sheetName.toUtf8();
    const QByteArray title = chart.title.toUtf8();
    chart_series_set_categories(
        series, sheet.constData(), lxw_row_t(chart.firstRow), 0, lxw_row_t(chart.lastRow), 0);
    chart_series_set_values(
        series, sheet.constData(), lxw_row_t(chart.firstRow), 1, lxw_row_t(chart.lastRow), 1);
    chart_title_set_name(drawn, title.constData());
    chart_legend_set_position(drawn, LXW_CHART_LEGEND_NONE);
    // Bars read from the top down, largest first, as on paper.
    if (type == LXW_CHART_BAR)
        chart_axis_set_reverse(drawn->y_axis);
    worksheet_insert_chart(worksheet, lxw_row_t(std::max(0, chart.firstRow - 2)), 3, drawn);
}

void fillWorksheet(lxw_worksheet* worksheet, const Sheet& sheet, const QString& sheetName, Formats& formats,
    const QString& path, QStringList& notices)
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
            worksheet_freeze_panes(worksheet, lxw_row_t(r + 1), 0);
            break;
        }
    }
    for (qsizetype r = 0; r < sheet.rows.size(); ++r) {
        const SheetRow& row = sheet.rows.at(r);
        if (row.level > 0) {
            lxw_row_col_options options {};
            options.level = uint8_t(std::min(row.level, 7));
            worksheet_set_row_opt(worksheet, lxw_row_t(r), LXW_DEF_ROW_HEIGHT, nullptr, &options);
        }
        for (qsizetype c = 0; c < row.cells.size(); ++c) {
            const SheetCell& cell = row.cells.at(c);
            if (cell.value.typeId() == QMetaType::QString) {
                const QString text = cell.value.toString();
                if (cellText(text).size() < text.size())
                    notices << XlsxFileTexts::tr(
                        "o texto do campo \"%1\" na linha %2 da folha \"%3\" tem %4 caracteres; a "
                        "planilha guarda só os primeiros %5.")
                                   .arg(columnTitleAbove(sheet, r, c), QString::number(r + 1), sheetName,
                                       QString::number(text.size()), QString::number(kMaxCellText));
            }
            const lxw_error error = writeCell(
                worksheet, lxw_row_t(r), lxw_col_t(row.level + c), cell, formats.of(row.kind, cell.format));
            if (error != LXW_NO_ERROR)
                failWith(path, error);
        }
    }
}

} // namespace

QStringList writeXlsx(const QList<Sheet>& sheets, const QString& path)
{
    QStringList notices;
    QTemporaryDir folder;
    if (!folder.isValid())
        throw FileError(
            XlsxFileTexts::tr("Não foi possível criar uma pasta temporária para a planilha \"%1\": %2")
                .arg(path, folder.errorString()));
    // The folder holds the report's data: an error removes it with the
    // QTemporaryDir, an interrupt (Ctrl-C, SIGTERM) through this.
    const InterruptCleanup removedIfInterrupted(folder.path());
    const QString temporary = folder.filePath(QStringLiteral("planilha.xlsx"));
    const QuietStandardError quiet;
    const QByteArray temporaryName = QFile::encodeName(temporary);
    lxw_workbook* workbook = workbook_new(temporaryName.constData());
    if (!workbook)
        throw FileError(XlsxFileTexts::tr("Não foi possível criar a planilha \"%1\".").arg(path));
    try {
        Formats formats(workbook);
        const QStringList names = workbookSheetNames(sheets);
        for (qsizetype s = 0; s < sheets.size(); ++s) {
            lxw_worksheet* worksheet = workbook_add_worksheet(workbook, names.at(s).toUtf8().constData());
            if (!worksheet)
                throw FileError(XlsxFileTexts::tr("Não foi possível criar a folha \"%1\" da planilha \"%2\".")
                                    .arg(names.at(s), path));
            fillWorksheet(worksheet, sheets.at(s), names.at(s), formats, path, notices);
            if (sheets.at(s).chart)
                insertChart(workbook, worksheet, *sheets.at(s).chart, names.at(s));
        }
        // A workbook needs a sheet: a report without masters gets an empty one.
        if (sheets.isEmpty())
            workbook_add_worksheet(workbook, nullptr);
    } catch (...) {
        workbook_close(workbook);
        throw;
    }
    errno = 0;
    const lxw_error closed = workbook_close(workbook);
    const int systemError = errno;
    if (closed != LXW_NO_ERROR)
        failWith(path, closed, systemError);
    QFile written(temporary);
    if (!written.open(QIODevice::ReadOnly))
        throw FileError(XlsxFileTexts::tr("Não foi possível ler a planilha temporária \"%1\": %2")
                            .arg(temporary, written.errorString()));
    writeFileSafely(path, written.readAll());
    return notices;
}

} // namespace Qelvo
