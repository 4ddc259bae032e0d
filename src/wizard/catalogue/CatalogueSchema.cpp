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

void runStatements(Connection& connection, const QStringList& statements)
{
    for (const QString& statement : statements) {
        DataSet ddl(&connection);
        ddl.setSql(statement);
        ddl.execute();
    }
}

} // namespace

QStringList catalogueSchemaStatements(TServerKind kind)
{
    return schemaStatements(kind, {}) + schemaStatements(kind, QStringLiteral("-filter-sets"));
}

bool hasFilterSetTable(Connection& connection)
{
    const QStringList tables = listUserTables(connection, TableKind::Tables);
    return std::any_of(tables.begin(), tables.end(),
        [](const QString& table) { return table.compare(filterSetTableName(), Qt::CaseInsensitive) == 0; });
}

void ensureFilterSetTable(Connection& connection)
{
    if (hasFilterSetTable(connection))
        return;
    Transaction transaction(connection);
    runStatements(connection, schemaStatements(connection.serverKind(), QStringLiteral("-filter-sets")));
    transaction.commit();
}

QStringList existingCatalogueTables(Connection& connection)
{
    QStringList found;
    const QStringList tables = listUserTables(connection, TableKind::Tables);
    for (const QString& wanted : catalogueTableNames()) {
        for (const QString& table : tables) {
            if (table.compare(wanted, Qt::CaseInsensitive) == 0)
                found << wanted;
        }
    }
    return found;
}

void createCatalogueTables(Connection& connection)
{
    const QStringList existing = existingCatalogueTables(connection);
    if (!existing.isEmpty())
        throw DatabaseError(CatalogueSchemaTexts::tr("As tabelas do catálogo já existem: %1.")
                                .arg(existing.join(QStringLiteral(", "))));

    static const QRegularExpression createTable(QStringLiteral("^CREATE TABLE (\\w+)"));
    // A table of filter sets left from an earlier catalogue serves the new one.
    QStringList statements = schemaStatements(connection.serverKind(), {});
    if (!hasFilterSetTable(connection))
        statements += schemaStatements(connection.serverKind(), QStringLiteral("-filter-sets"));
    QStringList created;
    try {
        Transaction transaction(connection);
        for (const QString& statement : std::as_const(statements)) {
            DataSet ddl(&connection);
            ddl.setSql(statement);
            ddl.execute();
            const auto m = createTable.match(statement);
            if (m.hasMatch())
                created << m.captured(1);
        }
        transaction.commit();
    } catch (const Error&) {
        // MySQL and MariaDB commit each CREATE by itself: undo those by hand.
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

} // namespace Qelvo
