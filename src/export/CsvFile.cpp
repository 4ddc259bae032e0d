/*
 * Turns sheets into CSV bytes. csvValue formats one cell per dialect, and csvOf joins the cells
 * into rows and the sheets into one text. writeCsv passes the result to writeFileSafely.
 */
#include "core/SafeFile.h"
#include "export/SheetFiles.h"
#include "report/DisplayFormat.h"

#include <QDate>

#include <cmath>

namespace Qelvo {

namespace {

QString csvValue(const SheetCell& cell, CsvDialect dialect)
{
    const bool local = dialect == CsvDialect::Local;
    switch (cell.value.typeId()) {
    case QMetaType::QDate:
        return local ? cell.value.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                     : cell.value.toDate().toString(Qt::ISODate);
    case QMetaType::Double: {
        // Infinities and NaN take their text form from nonFiniteText.
        if (!std::isfinite(cell.value.toDouble()))
            return nonFiniteText(cell.value.toDouble());
        // No grouping in either dialect: a thousands separator would read back as text.
        QString number = QString::number(cell.value.toDouble(), 'g', 15);
        if (local)
            number.replace(u'.', u',');
        return number;
    }
    default:
        // Any other type, including a null value, goes out as its string through csvField.
        return csvField(cell.value.toString(), dialect);
    }
}

} // namespace

QByteArray csvOf(const QList<Sheet>& sheets, CsvDialect dialect)
{
    QString text;
    for (qsizetype s = 0; s < sheets.size(); ++s) {
        const Sheet& sheet = sheets.at(s);
        if (s > 0)
            text += QLatin1String("\r\n");
        if (sheets.size() > 1)
            text += csvField(sheet.name, dialect) + QLatin1String("\r\n");
        for (const SheetRow& row : sheet.rows) {
            // The row's level comes first as empty fields; a level-2 row starts with two empty
            // fields, so it stands indented.
            QStringList fields(row.level, QString());
            for (const SheetCell& cell : row.cells)
                fields << csvValue(cell, dialect);
            text += fields.join(csvSeparator(dialect)) + QLatin1String("\r\n");
        }
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void writeCsv(const QList<Sheet>& sheets, const QString& path, CsvDialect dialect)
{
    writeFileSafely(path, csvOf(sheets, dialect));
}

} // namespace Qelvo
