/*
 * Turns the filter pages into the final SQL of each data source of a report. For each catalogue
 * row of the listed ids, it loads the repository SQL and puts a master's filter conditions where
 * "-- WHERE" stands. It puts the fields' sort terms where "-- ORDER BY" stands, adds a row limit
 * and prefixes a readable description. It then writes the text to a temp file and collects it by
 * id. filterValue converts typed dates, and conditionFor turns an operator text into SQL quoted
 * for the current server kind.
 */
#include "wizard/FilterComposer.h"

#include "db/DataSet.h"
#include "db/SqlLiteral.h"
#include "wizard/QelvoComponents.h"
#include "wizard/QelvoDatabase.h"
#include "wizard/QelvoGetSQL.h"
#include "wizard/QelvoRepoSQL.h"
#include "wizard/QelvoReportWizard.h"

#include <QDate>
#include <QDir>
#include <QLocale>
#include <QRegularExpression>

namespace Qelvo {

namespace {

// Quotes for the server kind held in the shared wizard state, so ServerKind must be set before
// composing.
QString Q(const QString& value)
{
    return quotedLiteral(value, wizardState().ServerKind);
}

/** Quoting for the description the report prints: quotes doubled, nothing else touched. */
QString shownQuoted(const QString& value)
{
    return quotedLiteral(value, skPostgreSQL);
}

// The page whose rows filter this one is the page itself when useFilterOf is "-" or empty.
// Otherwise it is the first page whose caption matches, and an unmatched caption falls back to the
// page itself.
const FilterPage* servingPage(const FilterPage& page, const QList<FilterPage>& pages)
{
    if (page.useFilterOf == QLatin1String("-") || page.useFilterOf.isEmpty())
        return &page;
    for (const FilterPage& other : pages) {
        if (other.caption == page.useFilterOf)
            return &other;
    }
    return &page;
}

} // namespace

// conditionFor compares against these same texts, so a renamed operator must change in both
// places.
QStringList filterOperators()
{
    return { QString(),
             QStringLiteral("Igual A"),
             QStringLiteral("Diferente de"),
             QStringLiteral("Maior que"),
             QStringLiteral("Menor que"),
             QStringLiteral("Maior ou igual a"),
             QStringLiteral("Menor ou igual a"),
             QStringLiteral("Inicia com"),
             QStringLiteral("Contém"),
             QStringLiteral("Termina com"),
             QStringLiteral("Entre") };
}

// Non-date text passes unchanged as both SQL and display value. Dates try the locale's short
// format first, then dd/MM/yyyy. An unreadable date gives empty values, which the caller treats as
// no value.
FilterValue filterValue(const QString& typed, bool isDate)
{
    if (!isDate)
        return { typed, typed };
    const QLocale locale;
    const QString text = typed.trimmed();
    QDate date = locale.toDate(text, locale.dateFormat(QLocale::ShortFormat));
    if (!date.isValid())
        date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        return {};
    return { date.toString(QStringLiteral("yyyy-MM-dd")), locale.toString(date, QLocale::ShortFormat) };
}

// The result starts with a space so it can follow the field directly. The LIKE forms add % before
// quoting, so "Contém" with ab quotes %ab%. Only "Entre" uses b.
QString conditionFor(const QString& op, const QString& a, const QString& b)
{
    if (op == QLatin1String("Igual A"))
        return QStringLiteral(" = ") + Q(a);
    if (op == QLatin1String("Diferente de"))
        return QStringLiteral(" <> ") + Q(a);
    if (op == QLatin1String("Maior que"))
        return QStringLiteral(" > ") + Q(a);
    if (op == QLatin1String("Menor que"))
        return QStringLiteral(" < ") + Q(a);
    if (op == QLatin1String("Maior ou igual a"))
        return QStringLiteral(" >= ") + Q(a);
    if (op == QLatin1String("Menor ou igual a"))
        return QStringLiteral(" <= ") + Q(a);
    if (op == QLatin1String("Inicia com"))
        return QStringLiteral(" LIKE ") + Q(a + u'%');
    // The accented operator is compared as a QStringLiteral, that is UTF-16, rather than as
    // Latin-1 bytes.
    if (op == QStringLiteral("Contém"))
        return QStringLiteral(" LIKE ") + Q(u'%' + a + u'%');
    if (op == QLatin1String("Termina com"))
        return QStringLiteral(" LIKE ") + Q(u'%' + a);
    if (op == QLatin1String("Entre"))
        return QStringLiteral(" BETWEEN %1 AND %2").arg(Q(a), Q(b));
    return {};
}

// Control characters and the characters Windows refuses in names become '_', after which trailing
// dots and spaces and leading dots are dropped. Example: "../a" becomes ".._a", then "_a".
QString safeFileName(const QString& text)
{
    QString name;
    for (const QChar c : text) {
        if (c < u' ' || QStringView(u"<>:\"/\\|?*").contains(c))
            name += u'_';
        else
            name += c;
    }
    name = name.trimmed();
    while (name.endsWith(u'.') || name.endsWith(u' '))
        name.chop(1);
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    // Nothing left, for example from a name of only dots, falls back to a fixed name.
    if (name.isEmpty())
        name = QStringLiteral("fonte");
    static const QStringList reserved { "CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4",
                                        "LPT1", "LPT2", "LPT3" };
    // The part before the first dot is matched case-insensitively, so "con.txt" becomes
    // "_con.txt".
    if (reserved.contains(name.section(u'.', 0, 0).toUpper()))
        name.prepend(u'_');
    return name;
}

TFilterTexts ComporFiltros(const QList<FilterPage>& pages, const QString& reportIdList, qint32 rowLimit)
{
    IQelvoDatabase& db = ReportWizard().QelvoDatabase();
    TFilterTexts texts;
    // Ordered by tipo so that "1-master" rows come before "2-detail" and "3-subdetail" rows.
    auto rows = db.CreateQuery(
        QStringLiteral("SELECT * FROM qelvo_reports WHERE id_report IN (") + reportIdList + QStringLiteral(") ORDER BY tipo"),
        false, true);
    auto fields = db.CreateQuery(
        QStringLiteral("SELECT * FROM qelvo_fields WHERE id_report IN (%1) ORDER BY id_report, field_name").arg(reportIdList),
        false, true);
    db.IndexaPosicoes(fields.get(), true);

    for (rows->first(); !rows->eof(); rows->next()) {
        const qint32 id = rows->fieldByName(QStringLiteral("id_report")).asInteger();
        const QString tipo = rows->fieldByName(QStringLiteral("tipo")).asString();
        const QString name = rows->fieldByName(QStringLiteral("relatorio")).asString();
        // A data source without a linked entry may hold NULL there: it is simply unlinked.
        const qint32 idRepoSql = integerOrZero(rows->fieldByName(QStringLiteral("id_reposql")).asString());
        QStringList lines = ReportWizard().QelvoRepoSQL()->GetSQL(idRepoSql).split(QRegularExpression(QStringLiteral("\r?\n")));

        QString where;
        QString description;
        // Only masters get WHERE conditions; details and subdetails get only sort terms.
        if (tipo == QLatin1String("1-master")) {
            const FilterPage* own = nullptr;
            // If several pages carry this id, the last one wins.
            for (const FilterPage& p : pages) {
                if (p.idReport == id)
                    own = &p;
            }
            if (own) {
                for (const FilterRow& row : servingPage(*own, pages)->rows) {
                    const FilterValue a = filterValue(row.text1, row.isDate);
                    const FilterValue b = filterValue(row.text2, row.isDate);
                    // Skips rows without an operator, and rows where both values are empty,
                    // including dates that failed to parse.
                    if (row.op.isEmpty() || (a.sql.isEmpty() && b.sql.isEmpty()))
                        continue;
                    // The second value is shown after " & " only when present. Each row then adds
                    // "title op value - " to the description, with the operator lowercased.
                    const QString second = b.display.isEmpty() ? QString() : QStringLiteral(" & ") + shownQuoted(b.display);
                    description += QStringLiteral("%1 %2 %3 - ").arg(row.title, row.op.toLower(), shownQuoted(a.display) + second);
                    where += where.isEmpty() ? QStringLiteral("WHERE ") : QStringLiteral("\r\n  AND ");
                    where += row.field + conditionFor(row.op, a.sql, b.sql);
                }
            }
        }

        QStringList terms;
        fields->setFilter(QStringLiteral("id_report = %1").arg(id));
        fields->setFiltered(true);
        for (fields->first(); !fields->eof(); fields->next()) {
            const QString order = fields->fieldByName(QStringLiteral("ordenar")).asString();
            // Only "A" and "D" mark a sort term, ascending and descending; other values are
            // ignored.
            if (order == QLatin1String("A") || order == QLatin1String("D"))
                terms << QStringLiteral("  ") + fields->fieldByName(QStringLiteral("field")).asString()
                        + (order == QLatin1String("A") ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
        }
        fields->setFiltered(false);
        const QString orderBy = terms.isEmpty() ? QString() : QStringLiteral("ORDER BY\r\n") + terms.join(QStringLiteral(",\r\n"));

        QString sql = lines.join(QStringLiteral("\r\n"));
        if (!where.isEmpty()) {
            // Replaces just the 8 characters of the first "-- WHERE" marker and keeps the rest of
            // its line. Without the marker the conditions are not inserted.
            const qsizetype at = sql.indexOf(QLatin1String("-- WHERE"));
            if (at >= 0)
                sql.replace(at, 8, where);
        }
        if (!orderBy.isEmpty()) {
            // Same for the first "-- ORDER BY", which is 11 characters long.
            const qsizetype at = sql.indexOf(QLatin1String("-- ORDER BY"));
            if (at >= 0)
                sql.replace(at, 11, orderBy);
        }
        // Splits again because the inserted conditions and sort terms carry their own CRLF line
        // breaks.
        lines = sql.split(QRegularExpression(QStringLiteral("\r?\n")));
        // A rowLimit of 0 or less means no limit. Every LF then becomes CRLF and a final CRLF is
        // added.
        QString text = rowLimit > 0 ? TQelvoGetSQL::New()->AddLimit(lines, rowLimit) : lines.join(u'\n');
        text.replace(u'\n', QLatin1String("\r\n"));
        text += QLatin1String("\r\n");
        // The "|" separator is added when there is a description, or when the SQL itself holds
        // "|", so the consumer can still split the text at the first "|".
        if (!description.isEmpty() || text.contains(u'|'))
            text = description + u'|' + text;

        // The file is named after the data source, made safe, and placed in the temp directory.
        writeTextFile(QDir(tempDir()).filePath(safeFileName(name) + QStringLiteral(".sql")), text);
        texts.append({ QString::number(id), text });
    }
    return texts;
}

} // namespace Qelvo
