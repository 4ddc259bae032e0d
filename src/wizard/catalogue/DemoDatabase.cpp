/*
 * Drops and recreates a sample sales database together with a catalogue describing reports over
 * it. Writer runs one SQL statement per call through a fresh DataSet and quotes text literals for
 * the connection's server kind. fillData draws every random choice from one seeded generator in a
 * fixed order, so the same DemoSize always yields the same rows. fillCatalogue adds SQL texts,
 * catalogue nodes and field rows that refer to each other by ids assumed to start at 1.
 * buildDemoDatabase runs the DDL first and only then opens the transaction for the inserts.
 */
#include "wizard/catalogue/DemoDatabase.h"

#include "core/Errors.h"
#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/SqlLiteral.h"
#include "db/TableListing.h"
#include "db/Transaction.h"
#include "wizard/catalogue/CatalogueSchema.h"

#include <QDate>

namespace Qelvo {

namespace {

/** Small deterministic generator: the same data on every family and every run. */
class Lcg
{
public:
    explicit Lcg(quint32 seed)
        : m_state(seed)
    {
    }
    // Returns a value in [lo, hi] inclusive; hi must not be below lo. The low 8 bits of the state
    // are discarded before the value is reduced to the range.
    int next(int lo, int hi)
    {
        m_state = m_state * 1103515245u + 12345u;
        return lo + int((m_state >> 8) % quint32(hi - lo + 1));
    }

private:
    quint32 m_state;
};

class Writer
{
public:
    explicit Writer(Connection& c)
        : m_connection(c)
        , m_kind(c.serverKind())
    {
    }
    void exec(const QString& sql)
    {
        // Each statement gets its own DataSet, so no state carries over between exec calls.
        DataSet statement(&m_connection);
        statement.setSql(sql);
        statement.execute();
    }
    QString q(const QString& text) const { return quotedLiteral(text, m_kind); }
    TServerKind kind() const { return m_kind; }

private:
    Connection& m_connection;
    TServerKind m_kind;
};

QString cents(qint64 value)
{
    // Works in whole cents: 1234 gives "12.34", and 5 gives "0.05" because the remainder is padded
    // to two digits.
    return QStringLiteral("%1.%2").arg(value / 100).arg(value % 100, 2, 10, QLatin1Char('0'));
}

const char* const kFirstNames[]
    = { "Ana", "Bruno", "Carla", "Diego", "Elisa", "Fábio", "Gabriela", "Heitor", "Isabela", "João", "Karina",
          "Luís", "Mariana", "Nícolas", "Olívia", "Paulo", "Renata", "Sérgio", "Tânia", "Vítor" };
const char* const kLastNames[] = { "Silva", "Souza", "Oliveira", "Santos", "Pereira", "Costa", "Rodrigues",
    "Almeida", "Nascimento", "Lima", "Araújo", "Fernandes", "Carvalho", "Gomes", "O'Brien" };
const char* const kCities[][2] = { { "São Paulo", "SP" }, { "Campinas", "SP" }, { "Rio de Janeiro", "RJ" },
    { "Belo Horizonte", "MG" }, { "Curitiba", "PR" }, { "Porto Alegre", "RS" }, { "Salvador", "BA" },
    { "Recife", "PE" }, { "Florianópolis", "SC" } };
const char* const kProducts[] = { "Caneta esferográfica", "Lápis HB", "Caderno universitário", "Borracha",
    "Régua 30 cm", "Marca-texto", "Grampeador", "Clipes (caixa)", "Papel A4 (resma)", "Pasta arquivo",
    "Calculadora", "Tesoura", "Cola bastão", "Agenda 2025", "Envelope pardo", "Post-it", "Corretivo",
    "Apontador", "Estojo", "Mochila" };

void createDataTables(Writer& w)
{
    const QString money = QStringLiteral("NUMERIC(12,2)");
    w.exec(QStringLiteral("CREATE TABLE clientes (id_cliente INTEGER NOT NULL PRIMARY KEY, nome VARCHAR(60), "
                          "cidade VARCHAR(40), uf VARCHAR(2))"));
    w.exec(QStringLiteral(
        "CREATE TABLE produtos (id_produto INTEGER NOT NULL PRIMARY KEY, descricao VARCHAR(60), "
        "preco %1)")
               .arg(money));
    w.exec(QStringLiteral("CREATE TABLE vendas (id_venda INTEGER NOT NULL PRIMARY KEY, id_cliente INTEGER, "
                          "data_venda DATE, valor_total %1)")
               .arg(money));
    w.exec(QStringLiteral("CREATE TABLE itens (id_item INTEGER NOT NULL PRIMARY KEY, id_venda INTEGER, "
                          "id_produto INTEGER, quantidade INTEGER, preco_unit %1, valor %1)")
               .arg(money));
    w.exec(QStringLiteral("CREATE INDEX itens_venda ON itens (id_venda)"));
    w.exec(QStringLiteral("CREATE INDEX vendas_cliente ON vendas (id_cliente)"));
}

void fillData(Writer& w, const DemoSize& size)
{
    Lcg rnd(20241225);
    const int firstCount = int(std::size(kFirstNames));
    const int lastCount = int(std::size(kLastNames));
    for (int i = 1; i <= size.customers; ++i) {
        const QString name = QString::fromUtf8(kFirstNames[(i - 1) % firstCount]) + u' '
            + QString::fromUtf8(kLastNames[((i - 1) / firstCount + i) % lastCount]);
        const auto& city = kCities[rnd.next(0, int(std::size(kCities)) - 1)];
        w.exec(QStringLiteral("INSERT INTO clientes (id_cliente, nome, cidade, uf) VALUES (%1, %2, %3, %4)")
                   .arg(QString::number(i), w.q(name), w.q(QString::fromUtf8(city[0])),
                       w.q(QString::fromUtf8(city[1]))));
    }
    // Index 0 is unused, so product ids 1..products index prices directly; prices run from 1.50 to
    // 250.00 in cents.
    std::vector<qint64> prices(size.products + 1);
    for (int p = 1; p <= size.products; ++p) {
        prices[p] = rnd.next(150, 25000);
        QString name = QString::fromUtf8(kProducts[(p - 1) % std::size(kProducts)]);
        // Past the list's end, names get a cycle number. Example: p=21 gives "Caneta esferográfica
        // 2", and p=41 gives "... 3".
        if (p > int(std::size(kProducts)))
            name += QStringLiteral(" %1").arg((p - 1) / std::size(kProducts) + 1);
        w.exec(QStringLiteral("INSERT INTO produtos (id_produto, descricao, preco) VALUES (%1, %2, %3)")
                   .arg(QString::number(p), w.q(name), cents(prices[p])));
    }
    // Item ids run on across all sales, so they stay unique table-wide.
    int itemId = 0;
    const QDate start(2024, 1, 2);
    for (int s = 1; s <= size.sales; ++s) {
        const int customer = rnd.next(1, size.customers);
        // Sale days fall within the 365 days starting from start.
        const QDate day = start.addDays(rnd.next(0, 364));
        const int items = rnd.next(size.minItems, size.maxItems);
        qint64 total = 0;
        QStringList itemRows;
        for (int k = 0; k < items; ++k) {
            const int product = rnd.next(1, size.products);
            const int quantity = rnd.next(1, 12);
            const qint64 value = prices[product] * quantity;
            total += value;
            // Item statements are only collected here, because the sale's total is known only
            // after every item is priced. The sale row is written first and its items after it.
            itemRows << QStringLiteral(
                "INSERT INTO itens (id_item, id_venda, id_produto, quantidade, preco_unit, valor) "
                "VALUES (%1, %2, %3, %4, %5, %6)")
                            .arg(QString::number(++itemId), QString::number(s), QString::number(product),
                                QString::number(quantity), cents(prices[product]), cents(value));
        }
        w.exec(QStringLiteral(
            "INSERT INTO vendas (id_venda, id_cliente, data_venda, valor_total) VALUES (%1, %2, %3, %4)")
                   .arg(QString::number(s), QString::number(customer), w.q(day.toString(Qt::ISODate)),
                       cents(total)));
        for (const QString& row : itemRows)
            w.exec(row);
    }
}

struct DemoField
{
    const char* field;
    const char* name;
    const char* title;
    const char* type;
    const char* width;
    const char* filtro;
    // Goes into the SQL unquoted, like width, so the text "null" becomes an SQL NULL and numbers
    // stay numeric.
    const char* posicao; // "null" when not shown
    const char* ordenar;
    const char* agrupar;
    const char* totalizar;
};

void insertFields(Writer& w, int idReport, std::initializer_list<DemoField> fields)
{
    for (const DemoField& f : fields) {
        // Every text column is quoted through the Writer, while tamanho and posicao are spliced in
        // raw.
        w.exec(
            QStringLiteral("INSERT INTO qelvo_fields (id_report, field, field_name, field_title, field_type, "
                           "field_filtro, tamanho, posicao, ordenar, agrupar, totalizar) "
                           "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11)")
                .arg(QString::number(idReport), w.q(QString::fromUtf8(f.field)),
                    w.q(QString::fromUtf8(f.name)), w.q(QString::fromUtf8(f.title)),
                    w.q(QString::fromUtf8(f.type)), w.q(QString::fromUtf8(f.filtro)),
                    QString::fromLatin1(f.width), QString::fromLatin1(f.posicao),
                    w.q(QString::fromUtf8(f.ordenar)), w.q(QString::fromUtf8(f.agrupar)),
                    w.q(QString::fromUtf8(f.totalizar))));
    }
}

void fillCatalogue(Writer& w)
{
    // repo is inserted raw, so "null" stores NULL and digits store a repository id.
    const auto node = [&](const char* name, const char* tipo, int parent, const char* repo) {
        w.exec(QStringLiteral(
            "INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai, id_reposql) VALUES (%1, %2, %3, %4)")
                   .arg(w.q(QString::fromUtf8(name)), w.q(QString::fromLatin1(tipo)), QString::number(parent),
                       QString::fromLatin1(repo)));
    };
    const auto repo = [&](const char* title, const char* sql) {
        w.exec(QStringLiteral("INSERT INTO qelvo_reposql (titulo, comando) VALUES (%1, %2)")
                   .arg(w.q(QString::fromUtf8(title)), w.q(QString::fromUtf8(sql))));
    };
    // The texts follow the select layout: one item per line, then FROM, then the
    // markers that the filter composition replaces. The city is a filter-only
    // field: a FILTRO line with a comma, followed by another item.
    repo("Vendas com cliente",
        "SELECT\r\n"
        "  v.id_venda,\r\n"
        "  c.nome AS cliente,\r\n"
        "  -- FILTRO: c.cidade,\r\n"
        "  v.data_venda,\r\n"
        "  v.valor_total\r\n"
        "FROM vendas v\r\n"
        "  JOIN clientes c ON c.id_cliente = v.id_cliente\r\n"
        "-- WHERE\r\n"
        "-- ORDER BY");
    // The :id_venda parameter ties each detail query to the id_venda column of the master row it
    // belongs to.
    repo("Itens da venda",
        "SELECT\r\n"
        "  i.id_item,\r\n"
        "  i.id_venda,\r\n"
        "  p.descricao AS produto,\r\n"
        "  i.quantidade,\r\n"
        "  i.preco_unit,\r\n"
        "  i.valor\r\n"
        "FROM itens i\r\n"
        "  JOIN produtos p ON p.id_produto = i.id_produto\r\n"
        "WHERE i.id_venda = :id_venda\r\n"
        "-- WHERE\r\n"
        "-- ORDER BY");
    repo("Clientes",
        "SELECT\r\n"
        "  c.id_cliente,\r\n"
        "  c.nome,\r\n"
        "  c.cidade,\r\n"
        "  c.uf\r\n"
        "FROM clientes c\r\n"
        "-- WHERE\r\n"
        "-- ORDER BY");

    // Every hard-coded parent, repository and report id here assumes the freshly created tables
    // number their rows 1, 2, 3, … in insertion order.
    node("Comercial", "modulo", 0, "null"); // 1
    node("Vendas", "submodulo", 1, "null"); // 2
    node("Vendas por Cliente", "relatorio", 2, "null"); // 3
    node("Vendas", "1-master", 3, "1"); // 4
    node("Itens", "2-detail", 4, "2"); // 5
    node("Lista de Clientes", "relatorio", 2, "null"); // 6
    node("Clientes", "1-master", 6, "3"); // 7

    // Fields hang on the data-source nodes (4, 5 and 7), not on the report nodes 3 and 6.
    insertFields(w, 4,
        { { "c.nome", "cliente", "CLIENTE", "TEXTO", "5", "N", "1", "A", "S", "N" },
            { "v.id_venda", "id_venda", "VENDA", "NUMERO", "1.5", "N", "2", "A", "N", "N" },
            { "v.data_venda", "data_venda", "DATA", "DATA", "2.5", "N", "3", "N", "N", "N" },
            { "v.valor_total", "valor_total", "VALOR TOTAL", "VALOR", "3", "N", "4", "N", "N", "S" },
            { "c.cidade", "cidade", "CIDADE", "TEXTO", "5", "S", "null", "", "", "" } });
    insertFields(w, 5,
        { { "i.id_item", "id_item", "ID ITEM", "NUMERO", "1.5", "N", "null", "A", "", "" },
            { "i.id_venda", "id_venda", "ID VENDA", "NUMERO", "1.5", "N", "null", "", "", "" },
            { "p.descricao", "produto", "PRODUTO", "TEXTO", "7", "N", "1", "N", "N", "N" },
            { "i.quantidade", "quantidade", "QTD", "NUMERO", "1.5", "N", "2", "N", "N", "N" },
            { "i.preco_unit", "preco_unit", "PREÇO UNIT.", "VALOR", "2.5", "N", "3", "N", "N", "N" },
            { "i.valor", "valor", "VALOR", "VALOR", "2.5", "N", "4", "N", "N", "N" } });
    insertFields(w, 7,
        { { "c.uf", "uf", "UF", "TEXTO", "1", "N", "1", "A", "S", "N" },
            { "c.nome", "nome", "NOME", "TEXTO", "7", "N", "2", "A", "N", "N" },
            { "c.cidade", "cidade", "CIDADE", "TEXTO", "5", "N", "3", "N", "N", "N" },
            { "c.id_cliente", "id_cliente", "CÓDIGO", "NUMERO", "2", "N", "4", "N", "N", "N" } });
}

} // namespace

void buildDemoDatabase(Connection& connection, const DemoSize& size)
{
    QStringList existing = listUserTables(connection, TableKind::Tables);
    const QStringList dropped = QStringList {
        "itens", "vendas", "produtos", "clientes", filterSetTableName(), reportOptionsTableName()
    } + catalogueTableNames();
    // Names are matched ignoring case against the listed tables, so only tables that already exist
    // are dropped.
    for (const QString& table : dropped) {
        for (const QString& e : existing) {
            if (e.compare(table, Qt::CaseInsensitive) == 0) {
                DataSet drop(&connection);
                drop.setSql(QStringLiteral("DROP TABLE ") + table);
                drop.execute();
            }
        }
    }
    // Tables are created before the transaction opens, so only the inserts below run inside it.
    createCatalogueTables(connection);
    Writer w(connection);
    createDataTables(w);
    Transaction transaction(connection);
    fillData(w, size);
    fillCatalogue(w);
    // The inserts become committed only here; the drops and CREATE statements above were executed
    // before the transaction began.
    transaction.commit();
}

} // namespace Qelvo
