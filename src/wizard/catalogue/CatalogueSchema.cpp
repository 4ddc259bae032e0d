#include "wizard/catalogue/CatalogueSchema.h"

#include "core/Errors.h"
#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/TableListing.h"
#include "db/Transaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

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

QStringList catalogueSchemaStatements(TServerKind kind)
{
    static const char* const files[]
        = { ":/schema/mysql.sql", ":/schema/firebird.sql", ":/schema/postgresql.sql", ":/schema/sqlite.sql" };
    QFile file(QString::fromLatin1(files[kind]));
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
    QStringList created;
    try {
        Transaction transaction(connection);
        for (const QString& statement : catalogueSchemaStatements(connection.serverKind())) {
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
