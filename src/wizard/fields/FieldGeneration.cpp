// Field generation: the SELECT generator and the scan that turns a data
// source's SQL text into its field rows. Both are line-oriented text scans of
// the select layout, not SQL parsers; which texts yield which fields follows
// from the steps below and is relied on by existing catalogues.
#include "wizard/fields/QelvoTrataDados.h"

#include "core/Errors.h"
#include "db/DataSet.h"
#include "db/Transaction.h"
#include "wizard/fields/FieldCategory.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/gateway/QelvoGetSQL.h"
#include "wizard/state/QelvoComponents.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/TextIds.h"
#include "wizard/state/WizardState.h"

#include <QCoreApplication>
#include <QDir>

namespace Qelvo {

namespace {

struct FieldGenerationTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Fields)
};

bool isSelectLine(const QString& line)
{
    const QString t = asciiUpper(line.trimmed());
    return t == QLatin1String("SELECT") || t.startsWith(QLatin1String("SELECT FIRST"));
}

/**
 * The select list as the probe runs it: an item that ends in a comma because
 * the items after it were commented out (a filter-only item, or every
 * ordinary item in the filter pass) would leave "x, FROM", which no server
 * accepts; the comma before FROM goes.
 */
QStringList withoutCommaBeforeFrom(QStringList lines)
{
    bool selectSeen = false;
    qsizetype lastItem = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString trimmed = lines.at(i).trimmed();
        if (!selectSeen) {
            selectSeen = isSelectLine(lines.at(i));
            continue;
        }
        if (asciiUpper(trimmed).startsWith(QLatin1String("FROM"))) {
            if (lastItem >= 0 && lines.at(lastItem).trimmed().endsWith(u','))
                lines[lastItem].truncate(lines.at(lastItem).lastIndexOf(u','));
            break;
        }
        if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1String("--")))
            lastItem = i;
    }
    return lines;
}

void replaceFirst(QString& text, QLatin1String what, QLatin1String with)
{
    const qsizetype at = text.indexOf(what, 0, Qt::CaseInsensitive);
    if (at >= 0)
        text.replace(at, what.size(), with);
}

/** Expression and result name of one select item: the last " AS " names it, else the part after the first
 * ".". */
struct SelectItem
{
    QString expression;
    QString name;
};

SelectItem splitSelectItem(const QString& item)
{
    const int k = LastPos(QStringLiteral(" AS "), item);
    if (k > 0)
        return { item.left(k).trimmed(), item.mid(k + 3).trimmed() };
    const qsizetype dot = item.indexOf(u'.');
    return { item, (dot < 0 ? item : item.mid(dot + 1)).trimmed() };
}

/**
 * One GenerateFields call. The stored rows of the data source are loaded once
 * into a cached data set; every item found is written at once through
 * InsertFields/UpdateFields (which address the database, not the cache).
 */
class FieldGenerator
{
public:
    FieldGenerator(IQelvoTrataDados& controller, qint32 reportId, const QStringList& sql)
        : m_controller(controller)
        , m_reportId(reportId)
        , m_working(sql)
    {
    }

    void run()
    {
        m_rows = ReportWizard().QelvoDatabase().CreateQuery(
            QStringLiteral("SELECT * FROM qelvo_fields WHERE id_report = %1").arg(m_reportId), true, true);
        runPass(false);
        // Filter lines were commented out in the first probe; the second one
        // selects only them (the ordinary items are commented out by now).
        if (m_filterFound)
            runPass(true);
        deleteVanishedRows();
    }

private:
    void runPass(bool secondPass)
    {
        QStringList probeLines = withoutCommaBeforeFrom(m_working);
        QString probeText = TQelvoGetSQL::New()->AddLimit(probeLines, 1);
        // The probe only needs the columns: a WHERE may name parameters or
        // filter away the one row, and in the filter pass a GROUP BY names
        // items that are commented out.
        replaceFirst(probeText, QLatin1String("WHERE"), QLatin1String("-- WHERE"));
        if (secondPass)
            replaceFirst(probeText, QLatin1String("GROUP BY"), QLatin1String("-- GROUP BY"));
        writeTextFile(QDir(tempDir()).filePath(QStringLiteral("limit.sql")), probeText);
        const std::unique_ptr<DataSet> probe
            = ReportWizard().QelvoDatabase().CreateQuery(probeText, false, true);

        QString item;
        bool selectSeen = false;
        for (qsizetype i = 0; i < m_working.size(); ++i) {
            const QString line = m_working.at(i);
            const QString trimmed = line.trimmed();
            if (!selectSeen) {
                selectSeen = isSelectLine(line);
                item.clear();
                continue;
            }
            const bool fromLine = asciiUpper(trimmed).startsWith(QLatin1String("FROM"));
            if (fromLine)
                item += u',';
            else
                item = (item + u' ' + trimmed).trimmed();
            if (!secondPass) {
                const qsizetype filtro = asciiUpper(line).indexOf(QLatin1String("FILTRO:"));
                if (filtro >= 0) {
                    // The filter item becomes active for the second pass; what
                    // was collected before it is dropped.
                    m_working[i] = QStringLiteral("  ") + line.mid(filtro + 7).trimmed();
                    item.clear();
                    m_filterFound = true;
                    continue;
                }
                if (!fromLine)
                    m_working[i] = QStringLiteral("  -- ") + line;
            }
            if (!item.endsWith(u','))
                continue;
            item.chop(1);
            addField(item, *probe, secondPass);
            item.clear();
            if (fromLine)
                break;
        }
    }

    void addField(const QString& text, DataSet& probe, bool filterField)
    {
        const SelectItem item = splitSelectItem(text);
        const int column = probe.fieldIndex(item.name);
        if (column < 0)
            return;
        const FieldCategory category = fieldCategoryOf(probe.fieldDef(column).type);
        m_seen << item.name;

        DataSet& rows = *m_rows;
        const int nameColumn = rows.fieldIndex(QStringLiteral("field_name"));
        int match = -1;
        for (int row = 0; row < rows.recordCount() && match < 0; ++row) {
            if (rows.valueAt(row, nameColumn).toString() == item.name)
                match = row;
        }
        if (match >= 0) {
            rows.setRecNo(match + 1);
            rows.edit();
        } else {
            rows.append();
        }
        const auto set = [&rows](const char* column, const QVariant& value) {
            rows.setValue(rows.fieldIndex(QLatin1String(column)), value);
        };
        // id_field -1 also on a matched row: its update then touches no stored
        // row, so regeneration never overwrites what the user set.
        set("id_field", -1);
        set("id_report", m_reportId);
        set("field", item.expression);
        set("field_name", item.name);
        set("field_title", asciiUpper(QString(item.name).replace(u'_', u' ')));
        set("field_type", category.fieldType);
        set("field_filtro", filterField ? QStringLiteral("S") : QStringLiteral("N"));
        set("tamanho", category.defaultWidth);
        rows.post();
        if (match >= 0)
            m_controller.UpdateFields(&rows);
        else
            m_controller.InsertFields(&rows);
    }

    void deleteVanishedRows()
    {
        DataSet& rows = *m_rows;
        const DataSetField id = rows.fieldByName(QStringLiteral("id_field"));
        const DataSetField name = rows.fieldByName(QStringLiteral("field_name"));
        for (rows.first(); !rows.eof(); rows.next()) {
            if (!m_seen.contains(name.asString(), Qt::CaseInsensitive))
                ReportWizard().QelvoDatabase().ExecSQL(
                    QStringLiteral("DELETE FROM qelvo_fields WHERE id_field = ") + id.asString());
        }
    }

    IQelvoTrataDados& m_controller;
    const qint32 m_reportId;
    QStringList m_working;
    std::unique_ptr<DataSet> m_rows;
    QStringList m_seen;
    bool m_filterFound = false;
};

} // namespace

QStringList TQelvoTrataDados::GenerateSQL(const QString& ATable)
{
    const QString describe = TQelvoGetSQL::New()->GetDescTables().replace(QLatin1String("%s"), ATable);
    const std::unique_ptr<DataSet> query = ReportWizard().QelvoDatabase().CreateQuery(describe, false, true);
    QStringList lines { QStringLiteral("SELECT") };
    for (int i = 0; i < query->fieldCount(); ++i)
        lines << QStringLiteral("  %1.%2,").arg(ATable, query->fieldDef(i).name);
    if (query->fieldCount() > 0)
        lines.last().remove(lines.last().indexOf(u','), 1);
    lines << QStringLiteral("FROM ") + ATable << QStringLiteral("-- WHERE") << QStringLiteral("-- ORDER BY");
    return lines;
}

bool hasSelectLine(const QStringList& ASql)
{
    return std::any_of(ASql.cbegin(), ASql.cend(), isSelectLine);
}

IQelvoTrataDados& TQelvoTrataDados::GenerateFields(qint32 AID, const QStringList& ASql)
{
    // Without a select line no item can be found, and going on would delete
    // every field the user has configured.
    if (!hasSelectLine(ASql)) {
        ReportWizard().QelvoComponents()->MostraErro(FieldGenerationTexts::tr(
            "O comando SQL não está no formato esperado: SELECT sozinho em uma linha, um campo "
            "por linha e FROM em uma linha própria. Os campos não foram alterados."));
        return *this;
    }
    // All or nothing: a failure half-way leaves the data source's old field rows.
    Transaction transaction(activeConnection());
    FieldGenerator(*this, AID, ASql).run();
    transaction.commit();
    return *this;
}

} // namespace Qelvo
