/*
 * Builds a small music store for tests and registers a three-level report over it in the wizard's
 * catalogue. createSampleStore drops and recreates the store's three tables on the given
 * connection and fills them from the constant arrays below, deriving each invoice total from its
 * lines. addSampleStoreReport works on a different connection, the one the wizard's QelvoDatabase
 * uses, through CatalogueWriter: it stores the SQL of each data source, then the report's node
 * tree, then each node's fields. buildSampleStore runs the two in that order.
 */
#include "support/SampleStore.h"

#include "db/DataSet.h"
#include "db/SqlLiteral.h"
#include "support/TestDatabases.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WizardState.h"

namespace Qelvo::Test {

namespace {

struct Customer
{
    int id;
    const char* name;
    const char* country;
};

struct Invoice
{
    int id;
    int customer;
    const char* date;
};

struct Line
{
    int invoice;
    const char* track;
    int unitCents;
    int quantity;
};

// Customers 4 and 7 have no invoice, so a master row with an empty detail is always present.
const Customer kCustomers[] = { { 1, "Ana Souza", "Brasil" }, { 2, "Bruno Lima", "Brasil" },
    { 3, "Carla Dias", "Brasil" }, { 4, "Diego Rocha", "Brasil" }, { 5, "Eduarda Faria", "Portugal" },
    { 6, "Filipe Gonçalves", "Portugal" }, { 7, "Graça O'Neill", "Portugal" },
    { 8, "Isidora Araya", "Chile" } };

// Customer ids here must match kCustomers; invoice totals are not stored here but summed from
// kLines when inserted.
const Invoice kInvoices[] = { { 1, 2, "2022-03-10" }, { 2, 3, "2022-07-21" }, { 3, 6, "2022-11-30" },
    { 4, 2, "2022-12-31" }, { 5, 1, "2023-01-01" }, { 6, 1, "2023-02-14" }, { 7, 3, "2023-04-30" },
    { 8, 5, "2023-06-15" }, { 9, 5, "2023-09-09" }, { 10, 8, "2023-12-31" }, { 11, 3, "2023-11-20" } };

// Prices are integer cents so totals add exactly; for example invoice 1 is 99*2 + 129*1 = 327
// cents.
const Line kLines[] = { { 1, "Garota de Ipanema", 99, 2 }, { 1, "Chega de Saudade", 129, 1 },
    { 2, "Águas de Março", 199, 1 }, { 3, "Barco Negro", 99, 1 }, { 3, "Canção do Mar", 99, 3 },
    { 4, "Mas Que Nada", 129, 2 }, { 5, "Tico-Tico no Fubá", 99, 1 }, { 5, "100% Samba", 199, 2 },
    { 6, "Garota de Ipanema", 99, 1 }, { 7, "Samba_de_Uma_Nota_Só", 129, 1 }, { 7, "Águas de Março", 199, 1 },
    { 7, "Chega de Saudade", 129, 2 }, { 8, "Barco Negro", 99, 4 }, { 9, "Fado Tropical", 1290, 1 },
    { 9, "Lisboa Antiga", 99, 1 }, { 10, "Gracias a la Vida", 99, 2 }, { 11, "Mas Que Nada", 129, 3 } };

// Formats cents as a decimal literal with a dot and two digits: 327 gives "3.27", 1290 gives
// "12.90", 99 gives "0.99". Only meant for non-negative values, which are all the arrays hold.
QString cents(int value)
{
    return QStringLiteral("%1.%2").arg(value / 100).arg(value % 100, 2, 10, QLatin1Char('0'));
}

// Reads the greatest value of the column back through the wizard's database and takes it as the id
// of the row just inserted, since the inserts give no id themselves.
qint32 lastId(const QString& table, const QString& column)
{
    auto query = ReportWizard().QelvoDatabase().CreateQuery(
        QStringLiteral("SELECT MAX(%1) AS last_id FROM %2").arg(column, table), false, true);
    return query->fieldByName(QStringLiteral("last_id")).asInteger();
}

struct SampleField
{
    const char* field;
    const char* name;
    const char* title;
    const char* type;
    const char* width;
    // Written into the SQL unquoted, as is width, so "null" becomes SQL NULL and widths such as
    // "1.5" become numbers.
    const char* posicao; // "null": not shown
    const char* ordenar;
    const char* agrupar;
    const char* totalizar;
};

// Writes catalogue rows through the wizard's database, quoting text for the server kind the wizard
// state held when the writer was built.
class CatalogueWriter
{
public:
    QString q(const QString& text) const { return quotedLiteral(text, m_kind); }
    void exec(const QString& sql) const { ReportWizard().QelvoDatabase().ExecSQL(sql); }

    // Returns the new qelvo_reposql id, which node() then links to a report node.
    qint32 repository(const char* title, const char* sql) const
    {
        exec(QStringLiteral("INSERT INTO qelvo_reposql (titulo, comando) VALUES (%1, %2)")
                 .arg(q(QString::fromUtf8(title)), q(QString::fromUtf8(sql))));
        return lastId(QStringLiteral("qelvo_reposql"), QStringLiteral("id_reposql"));
    }

    // A parent of 0 marks a root node; a repository of 0 or less is stored as NULL, as for the
    // "relatorio" node that has no SQL of its own.
    qint32 node(const char* name, const char* tipo, qint32 parent, qint32 repository) const
    {
        exec(QStringLiteral(
            "INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai, id_reposql) VALUES (%1, %2, %3, %4)")
                 .arg(q(QString::fromUtf8(name)), q(QString::fromLatin1(tipo)), QString::number(parent),
                     repository > 0 ? QString::number(repository) : QStringLiteral("null")));
        return lastId(QStringLiteral("qelvo_reports"), QStringLiteral("id_report"));
    }

    // Every field is inserted with field_filtro 'N'; the other columns come from the SampleField
    // as given.
    void fields(qint32 idReport, std::initializer_list<SampleField> fields) const
    {
        for (const SampleField& f : fields) {
            exec(QStringLiteral(
                "INSERT INTO qelvo_fields (id_report, field, field_name, field_title, field_type, "
                "field_filtro, tamanho, posicao, ordenar, agrupar, totalizar) "
                "VALUES (%1, %2, %3, %4, %5, 'N', %6, %7, %8, %9, %10)")
                     .arg(QString::number(idReport), q(QString::fromUtf8(f.field)),
                         q(QString::fromUtf8(f.name)), q(QString::fromUtf8(f.title)),
                         q(QString::fromLatin1(f.type)), QString::fromLatin1(f.width),
                         QString::fromLatin1(f.posicao), q(QString::fromLatin1(f.ordenar)),
                         q(QString::fromLatin1(f.agrupar)), q(QString::fromLatin1(f.totalizar))));
        }
    }

private:
    TServerKind m_kind = wizardState().ServerKind;
};

} // namespace

QStringList sampleStoreTables()
{
    return { QStringLiteral("qt_store_lines"), QStringLiteral("qt_store_invoices"),
        QStringLiteral("qt_store_customers") };
}

void createSampleStore(Connection& connection)
{
    // Dropping first lets the store be rebuilt on a database left over from an earlier run.
    dropTables(connection, sampleStoreTables());
    exec(connection,
        QStringLiteral("CREATE TABLE qt_store_customers (id INTEGER NOT NULL PRIMARY KEY, name VARCHAR(40), "
                       "country VARCHAR(20))"));
    exec(connection,
        QStringLiteral(
            "CREATE TABLE qt_store_invoices (id INTEGER NOT NULL PRIMARY KEY, customer_id INTEGER, "
            "invoice_date DATE, total NUMERIC(10,2))"));
    exec(connection,
        QStringLiteral("CREATE TABLE qt_store_lines (id INTEGER NOT NULL PRIMARY KEY, invoice_id INTEGER, "
                       "track VARCHAR(40), unit_price NUMERIC(10,2), quantity INTEGER)"));
    const TServerKind kind = connection.serverKind();
    const auto q = [kind](const char* text) { return quotedLiteral(QString::fromUtf8(text), kind); };
    for (const Customer& c : kCustomers)
        exec(connection,
            QStringLiteral("INSERT INTO qt_store_customers (id, name, country) VALUES (%1, %2, %3)")
                .arg(QString::number(c.id), q(c.name), q(c.country)));
    // Each invoice total is the sum of unitCents * quantity over its lines, so the stored total
    // always agrees with qt_store_lines.
    for (const Invoice& invoice : kInvoices) {
        int total = 0;
        for (const Line& line : kLines) {
            if (line.invoice == invoice.id)
                total += line.unitCents * line.quantity;
        }
        exec(connection,
            QStringLiteral("INSERT INTO qt_store_invoices (id, customer_id, invoice_date, total) VALUES (%1, "
                           "%2, %3, %4)")
                .arg(QString::number(invoice.id), QString::number(invoice.customer), q(invoice.date),
                    cents(total)));
    }
    // Line ids are assigned 1, 2, 3… in kLines order, so the subdetail's sort on id keeps the
    // order entered.
    int lineId = 0;
    for (const Line& line : kLines)
        exec(connection,
            QStringLiteral("INSERT INTO qt_store_lines (id, invoice_id, track, unit_price, quantity) "
                           "VALUES (%1, %2, %3, %4, %5)")
                .arg(QString::number(++lineId), QString::number(line.invoice), q(line.track),
                    cents(line.unitCents), QString::number(line.quantity)));
}

QString SampleStoreReport::idList() const
{
    return QStringLiteral("%1,%2,%3")
        .arg(QString::number(clientes), QString::number(faturas), QString::number(itens));
}

SampleStoreReport addSampleStoreReport()
{
    const CatalogueWriter w;
    // One select item per line, then FROM, the link to the row above, and
    // the markers: the layout "Gerar SQL" writes and the composition expects.
    const qint32 clientesSql = w.repository("Clientes da loja",
        "SELECT\r\n"
        "  c.id,\r\n"
        "  c.name,\r\n"
        "  c.country\r\n"
        "FROM qt_store_customers c\r\n"
        "-- WHERE\r\n"
        "-- ORDER BY");
    const qint32 faturasSql = w.repository("Faturas do cliente",
        "SELECT\r\n"
        "  i.id,\r\n"
        "  i.customer_id,\r\n"
        "  i.invoice_date,\r\n"
        "  i.total\r\n"
        "FROM qt_store_invoices i\r\n"
        "WHERE i.customer_id = :id\r\n"
        "-- WHERE\r\n"
        "-- ORDER BY");
    const qint32 itensSql = w.repository("Itens da fatura",
        "SELECT\r\n"
        "  l.id,\r\n"
        "  l.invoice_id,\r\n"
        "  l.track,\r\n"
        "  l.unit_price,\r\n"
        "  l.quantity,\r\n"
        "  l.unit_price * l.quantity AS amount\r\n"
        "FROM qt_store_lines l\r\n"
        "WHERE l.invoice_id = :id\r\n"
        "-- WHERE\r\n"
        "-- ORDER BY");

    // Nodes are created top-down because each child needs its parent's id: report, then master,
    // detail and subdetail.
    SampleStoreReport report;
    report.report = w.node("Clientes por País", "relatorio", 0, 0);
    report.clientes = w.node("Clientes", "1-master", report.report, clientesSql);
    report.faturas = w.node("Faturas", "2-detail", report.clientes, faturasSql);
    report.itens = w.node("Itens", "3-subdetail", report.faturas, itensSql);

    w.fields(report.clientes,
        { { "c.country", "country", "PAÍS", "TEXTO", "4", "1", "A", "S", "N" },
            { "c.name", "name", "NOME", "TEXTO", "6", "2", "A", "N", "N" },
            { "c.id", "id", "CÓDIGO", "NUMERO", "1.5", "null", "N", "N", "N" } });
    w.fields(report.faturas,
        { { "i.invoice_date", "invoice_date", "DATA", "DATA", "2.5", "1", "A", "N", "N" },
            { "i.id", "id", "NÚMERO", "NUMERO", "1.5", "2", "N", "N", "N" },
            { "i.total", "total", "TOTAL", "VALOR", "2.5", "3", "N", "N", "S" } });
    w.fields(report.itens,
        { { "l.id", "id", "LINHA", "NUMERO", "1.5", "null", "A", "N", "N" },
            { "l.track", "track", "FAIXA", "TEXTO", "6", "1", "N", "N", "N" },
            { "l.unit_price", "unit_price", "PREÇO", "VALOR", "2", "2", "N", "N", "N" },
            { "l.quantity", "quantity", "QTD", "NUMERO", "1.5", "3", "N", "N", "N" },
            { "l.unit_price * l.quantity", "amount", "VALOR", "VALOR", "2.5", "4", "N", "N", "S" } });
    return report;
}

// The tables go on the given connection while the report goes to the wizard's catalogue, so both
// must be open before this call.
SampleStoreReport buildSampleStore(Connection& connection)
{
    createSampleStore(connection);
    return addSampleStoreReport();
}

} // namespace Qelvo::Test
