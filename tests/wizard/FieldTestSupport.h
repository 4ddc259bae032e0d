#pragma once

// Shared setup of the field-metadata tests: the user tables the SQL texts
// select from, and the stored field rows read back for comparison.
#include "db/DataSet.h"
#include "support/TestDatabases.h"
#include "support/WizardTesting.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/state/QelvoReportWizard.h"

#include <QMap>

namespace Qelvo::Test {

/** One stored row of qelvo_fields, as text (NULL as the empty text). */
struct StoredField
{
    QString id, field, name, title, type, filtro, tamanho, posicao, ordenar, agrupar, totalizar;
};

/** The field rows of data source \a report, keyed by field_name in lower case. */
inline QMap<QString, StoredField> storedFields(qint32 report)
{
    auto q = ReportWizard().QelvoDatabase().CreateQuery(
        QStringLiteral("SELECT * FROM qelvo_fields WHERE id_report = %1").arg(report), false, true);
    QMap<QString, StoredField> rows;
    for (q->first(); !q->eof(); q->next()) {
        const auto text = [&q](const char* name) { return q->fieldByName(QLatin1String(name)).asString(); };
        StoredField f { text("id_field"), text("field"), text("field_name"), text("field_title"),
            text("field_type"), text("field_filtro"), text("tamanho"), text("posicao"), text("ordenar"),
            text("agrupar"), text("totalizar") };
        rows.insert(f.name.toLower(), f);
    }
    return rows;
}

/** Drops and creates the user tables the field tests select from (all empty: probes only need columns). */
inline void createUserTables(Connection& c, const QString& family)
{
    dropTables(c,
        { QStringLiteral("qt_ctl_clientes"), QStringLiteral("qt_ctl_pedidos"),
            QStringLiteral("qt_ctl_tipos") });
    exec(c,
        QStringLiteral("CREATE TABLE qt_ctl_clientes (id INTEGER, nome VARCHAR(40), cidade VARCHAR(40), uf "
                       "VARCHAR(2))"));
    exec(c,
        QStringLiteral(
            "CREATE TABLE qt_ctl_pedidos (id_pedido INTEGER, valor_total NUMERIC(10,2), x INTEGER)"));
    const QString timestamp
        = family == QLatin1String("mysql") ? QStringLiteral("DATETIME") : QStringLiteral("TIMESTAMP");
    exec(c,
        QStringLiteral("CREATE TABLE qt_ctl_tipos (c_int INTEGER, c_big BIGINT, c_dec NUMERIC(10,2), "
                       "c_dbl DOUBLE PRECISION, c_date DATE, c_time TIME, c_ts %1, c_txt VARCHAR(20), "
                       "c_bool BOOLEAN)")
            .arg(timestamp));
}

/** Stores a field row directly (a row the user configured earlier). */
inline void insertField(Connection& c, qint32 report, const QString& name, const QString& title,
    const QString& tamanho, const QString& posicao, const QString& agrupar)
{
    exec(c,
        QStringLiteral(
            "INSERT INTO qelvo_fields (id_report, field, field_name, field_title, field_type, "
            "field_filtro, tamanho, posicao, agrupar) VALUES (%1, 'c.%2', '%2', '%3', 'TEXTO', 'N', "
            "%4, %5, %6)")
            .arg(QString::number(report), name, title, tamanho, posicao, agrupar));
}

} // namespace Qelvo::Test
