#include "wizard/catalogue/CatalogueSchema.h"

#include "core/Errors.h"
#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/TableListing.h"
#include "db/Transaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace Qelvo {

namespace {
struct CatalogueSchemaTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Catalogue)
};
} // namespace

QStringList catalogueTableNames()
{
    return { QStringLiteral("qelvo_reports"), QStringLiteral("qelvo_reposql"),
        QStringLiteral("qelvo_fields") };
}

QString filterSetTableName()
{
    return QStringLiteral("qelvo_filter_sets");
}

QString reportOptionsTableName()
{
    return QStringLiteral("qelvo_report_options");
}

namespace {

/** The statements of a schema file: "<family><suffix>.sql". */
QStringList schemaStatements(TServerKind kind, const QString& suffix)
{
    static const char* const families[] = { "mysql", "firebird", "postgresql", "sqlite" };
    QFile file(QStringLiteral(":/schema/%1%2.sql").arg(QLatin1String(families[kind]), suffix));
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(
            CatalogueSchemaTexts::tr("Esquema do catálogo não encontrado: %1").arg(file.fileName()));
    QStringList statements;
    for (const QString& part : QString::fromUtf8(file.readAll()).split(u';')) {
        const QString statement = part.trimmed();
        if (!statement.isEmpty())
            statements << statement;
    }
    return statements;
}

bool containsTable(const QStringList& tables, const QString& name)
{
    return std::any_of(tables.begin(), tables.end(),
        [&name](const QString& table) { return table.compare(name, Qt::CaseInsensitive) == 0; });
}

/**
 * Runs DDL in one transaction. On a failure drops the tables it created, so
 * nothing is left half-made even on servers whose DDL commits by itself
 * (MySQL and MariaDB commit each CREATE).
 */
void createTables(Connection& connection, const QStringList& statements)
{
    static const QRegularExpression createTable(QStringLiteral("^CREATE TABLE (\\w+)"));
    QStringList created;
    try {
        Transaction transaction(connection);
        for (const QString& statement : statements) {
            DataSet ddl(&connection);
            ddl.setSql(statement);
            ddl.execute();
            const auto m = createTable.match(statement);
            if (m.hasMatch())
                created << m.captured(1);
        }
        transaction.commit();
    } catch (const Error&) {
        for (auto it = created.crbegin(); it != created.crend(); ++it) {
            try {
                DataSet drop(&connection);
                drop.setSql(QStringLiteral("DROP TABLE ") + *it);
                drop.execute();
            } catch (const Error&) {
            }
        }
        throw;
    }
}

/** A table a catalogue may lack (made before it): its name and the suffix of its schema files. */
struct OptionalTable
{
    QString name;
    QString schemaSuffix;
};

const OptionalTable kFilterSets { filterSetTableName(), QStringLiteral("-filter-sets") };
const OptionalTable kReportOptions { reportOptionsTableName(), QStringLiteral("-report-options") };

bool hasTable(Connection& connection, const OptionalTable& table)
{
    return containsTable(listUserTables(connection, TableKind::Tables), table.name);
}

void ensureTable(Connection& connection, const OptionalTable& table)
{
    if (!hasTable(connection, table))
        createTables(connection, schemaStatements(connection.serverKind(), table.schemaSuffix));
}

/**
 * Names of filter sets compare exactly. MySQL and MariaDB compare a column by
 * its collation, which ignored letter case and accents in tables made before:
 * their UNIQUE key took "mensal" for "Mensal". Such a table gets the binary
 * collation for "nome" (no name can clash under it that did not before).
 */
void upgradeFilterSetTable(Connection& connection)
{
    if (connection.serverKind() != skMySQL)
        return;
    DataSet collation(&connection);
    collation.setSql(QStringLiteral(
        "SELECT COLLATION_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
        "AND LOWER(TABLE_NAME) = 'qelvo_filter_sets' AND LOWER(COLUMN_NAME) = 'nome'"));
    collation.open();
    if (collation.isEmpty())
        return;
    collation.first();
    if (collation.field(0).asString().endsWith(QLatin1String("_bin")))
        return;
    DataSet alter(&connection);
    alter.setSql(QStringLiteral("ALTER TABLE qelvo_filter_sets MODIFY nome VARCHAR(200) "
                                "CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL"));
    try {
        alter.execute();
    } catch (const DatabaseError& e) {
        throw DatabaseError(
            CatalogueSchemaTexts::tr("A tabela qelvo_filter_sets precisa passar a comparar os "
                                     "nomes exatamente (collation utf8mb4_bin), e o servidor "
                                     "recusou a mudança: %1")
                .arg(e.driverText().isEmpty() ? e.message() : e.driverText()),
            e.driverText(), e.sql());
    }
}

} // namespace

bool hasFilterSetTable(Connection& connection)
{
    return hasTable(connection, kFilterSets);
}

void ensureFilterSetTable(Connection& connection)
{
    if (hasTable(connection, kFilterSets))
        upgradeFilterSetTable(connection);
    else
        ensureTable(connection, kFilterSets);
}

bool hasReportOptionsTable(Connection& connection)
{
    return hasTable(connection, kReportOptions);
}

void ensureReportOptionsTable(Connection& connection)
{
    ensureTable(connection, kReportOptions);
}

QStringList existingCatalogueTables(Connection& connection)
{
    QStringList found;
    const QStringList tables = listUserTables(connection, TableKind::Tables);
    for (const QString& wanted : catalogueTableNames()) {
        if (containsTable(tables, wanted))
            found << wanted;
    }
    return found;
}

void createCatalogueTables(Connection& connection)
{
    const QStringList existing = existingCatalogueTables(connection);
    if (!existing.isEmpty())
        throw DatabaseError(CatalogueSchemaTexts::tr("As tabelas do catálogo já existem: %1.")
                                .arg(existing.join(QStringLiteral(", "))));

    // A table of filter sets or options left from an earlier catalogue serves the new one.
    QStringList statements = schemaStatements(connection.serverKind(), {});
    const QStringList tables = listUserTables(connection, TableKind::Tables);
    if (containsTable(tables, kFilterSets.name))
        upgradeFilterSetTable(connection);
    for (const OptionalTable& table : { kFilterSets, kReportOptions })
        if (!containsTable(tables, table.name))
            statements += schemaStatements(connection.serverKind(), table.schemaSuffix);
    createTables(connection, statements);
}

} // namespace Qelvo
