#include "wizard/catalogue/CatalogueTransfer.h"

#include "core/Errors.h"
#include "core/SafeFile.h"
#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DataSetField.h"
#include "db/SqlLiteral.h"
#include "db/Transaction.h"
#include "wizard/catalogue/CatalogueSchema.h"
#include "wizard/catalogue/CatalogueTree.h"
#include "wizard/filters/FilterSets.h"
#include "wizard/run/DataSourceWalk.h"
#include "wizard/state/TextIds.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cmath>
#include <memory>

namespace Qelvo {

namespace {

struct CatalogueTransferTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Catalogue)
};

using Node = CatalogueDocument::Node;
using Entry = CatalogueDocument::Entry;
using Field = CatalogueDocument::Field;

/** The rows of one query, read by column name (any letter case). */
class Rows
{
public:
    Rows(Connection& connection, const QString& sql)
        : m_query(&connection)
    {
        m_query.setSql(sql);
        m_query.open();
    }
    int count() const { return m_query.recordCount(); }
    QVariant value(int row, const char* column) const { return m_query.valueAt(row, columnIndex(column)); }
    /** NULL stays NULL; anything else as text (Firebird text blobs decoded). */
    QVariant text(int row, const char* column) const
    {
        const int index = columnIndex(column);
        const QVariant v = m_query.valueAt(row, index);
        return v.isNull() ? QVariant() : QVariant(DataSetField::textOf(v, m_query.fieldDef(index).type));
    }
    /** An id read as the catalogue tree reads it: NULL, empty or not a number is 0. */
    qint32 id(int row, const char* column, bool* isNumber = nullptr) const
    {
        return integerOrZero(text(row, column).toString(), isNumber);
    }

private:
    int columnIndex(const char* column) const
    {
        const int index = m_query.fieldIndex(QLatin1String(column));
        if (index < 0)
            throw DatabaseError(
                CatalogueTransferTexts::tr("A coluna %1 não existe no catálogo.").arg(QLatin1String(column)));
        return index;
    }

    mutable DataSet m_query;
};

/** A decimal column's value as a number, whatever form the driver gave it in; NULL or unreadable: null. */
QVariant numberOf(const QVariant& value)
{
    if (value.isNull())
        return {};
    bool ok = false;
    const double d = value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray
        ? value.toString().trimmed().toDouble(&ok)
        : value.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return {};
    // Drivers give NUMERIC(10,2) as text or as binary floating point: round
    // away the binary noise so every family exports the same number.
    return std::round(d * 1e6) / 1e6;
}

/** A number as a bare SQL literal with a point, never an exponent. */
QString numberLiteral(double value)
{
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

/**
 * A filter set's rows with the data source ids of the catalogue they were
 * imported into: each page of the text names its master by id.
 */
QString withNewIds(const QString& filters, const QHash<qint32, qint32>& newNode)
{
    QJsonObject root = QJsonDocument::fromJson(filters.toUtf8()).object();
    QJsonArray pages = root.value(QStringLiteral("pages")).toArray();
    for (qsizetype i = 0; i < pages.size(); ++i) {
        QJsonObject page = pages.at(i).toObject();
        page.insert(
            QStringLiteral("id_report"), newNode.value(page.value(QStringLiteral("id_report")).toInt()));
        pages[i] = page;
    }
    root.insert(QStringLiteral("pages"), pages);
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

/** The node's row as the document holds it. */
Node nodeOf(const TMyTreeNodeFields& fields)
{
    return { fields.ID, fields.ID_Pai, fields.ID_RepoSQL, fields.Caption, fields.Tipo };
}

} // namespace

CatalogueExport exportCatalogue(Connection& connection, const QString& reportNameOrId)
{
    CatalogueExport result;
    CatalogueDocument& doc = result.document;

    // The nodes the catalogue tree shows, siblings in id order.
    DataSet reports(&connection);
    reports.setSql(QStringLiteral("SELECT * FROM qelvo_reports ORDER BY id_report"));
    reports.open();
    const CatalogueNode root = catalogueTreeOf(reports);
    const CatalogueNode& top = reportNameOrId.isEmpty() ? root : findReportNode(root, reportNameOrId);
    QList<Node> reachable;
    for (const CatalogueNode* node : preorder(top)) {
        if (node != &root)
            reachable << nodeOf(node->fields);
    }
    if (!reportNameOrId.isEmpty()) {
        reachable.first().parent = 0;
    } else if (reachable.size() < reports.recordCount()) {
        result.notices << CatalogueTransferTexts::tr(
            "%1 linha(s) de qelvo_reports sem um pai no catálogo ficaram de fora "
            "(a árvore do catálogo também não as mostra).")
                              .arg(reports.recordCount() - reachable.size());
    }

    const Rows repository(connection, QStringLiteral("SELECT * FROM qelvo_reposql ORDER BY id_reposql"));
    QHash<qint32, Entry> entries;
    QList<qint32> entryOrder;
    for (int i = 0; i < repository.count(); ++i) {
        Entry e;
        e.id = repository.id(i, "id_reposql");
        e.titulo = repository.text(i, "titulo");
        e.comando = repository.text(i, "comando");
        entries.insert(e.id, e);
        entryOrder << e.id;
    }
    QSet<qint32> used;
    for (Node& n : reachable) {
        if (n.entry != 0 && !entries.contains(n.entry)) {
            result.notices << CatalogueTransferTexts::tr(
                "a fonte de dados \"%1\" aponta para a entrada %2 do repositório, que "
                "não existe; ela foi exportada sem entrada.")
                                  .arg(n.caption, QString::number(n.entry));
            n.entry = 0;
        }
        used.insert(n.entry);
    }
    for (const qint32 id : entryOrder) {
        if (reportNameOrId.isEmpty() || used.contains(id))
            doc.entries << entries.value(id);
    }
    doc.nodes = reachable;

    const Rows fieldRows(connection, QStringLiteral("SELECT * FROM qelvo_fields ORDER BY id_field"));
    QHash<qint32, QList<Field>> fieldsOf;
    for (int i = 0; i < fieldRows.count(); ++i) {
        Field f;
        f.dataSource = fieldRows.id(i, "id_report");
        f.field = fieldRows.text(i, "field");
        f.fieldName = fieldRows.text(i, "field_name");
        f.fieldTitle = fieldRows.text(i, "field_title");
        f.fieldType = fieldRows.text(i, "field_type");
        f.fieldFiltro = fieldRows.text(i, "field_filtro");
        f.tamanho = numberOf(fieldRows.value(i, "tamanho"));
        bool shown = false;
        const qint32 posicao = fieldRows.id(i, "posicao", &shown);
        f.posicao = shown ? QVariant(posicao) : QVariant();
        f.ordenar = fieldRows.text(i, "ordenar");
        f.agrupar = fieldRows.text(i, "agrupar");
        f.totalizar = fieldRows.text(i, "totalizar");
        fieldsOf[f.dataSource] << f;
    }
    for (const Node& n : std::as_const(doc.nodes)) {
        if (isDataSourceTipo(n.tipo))
            doc.fields << fieldsOf.value(n.id);
    }

    QSet<qint32> exported;
    for (const Node& n : std::as_const(doc.nodes))
        exported.insert(n.id);
    if (hasReportOptionsTable(connection)) {
        const Rows options(
            connection, QStringLiteral("SELECT * FROM qelvo_report_options ORDER BY id_report, chave"));
        for (int i = 0; i < options.count(); ++i) {
            const qint32 report = options.id(i, "id_report");
            if (exported.contains(report))
                doc.reportOptions << CatalogueDocument::ReportOption { report,
                    options.text(i, "chave").toString(), options.text(i, "valor").toString() };
        }
    }
    if (hasFilterSetTable(connection)) {
        const Rows sets(
            connection, QStringLiteral("SELECT * FROM qelvo_filter_sets ORDER BY id_report, nome"));
        for (int i = 0; i < sets.count(); ++i) {
            const qint32 report = sets.id(i, "id_report");
            if (exported.contains(report))
                doc.filterSets << CatalogueDocument::FilterSet { report, sets.text(i, "nome").toString(),
                    sets.text(i, "filtros").toString() };
        }
    }
    return result;
}

CatalogueExport exportCatalogueToFile(
    Connection& connection, const QString& file, const QString& reportNameOrId)
{
    CatalogueExport result = exportCatalogue(connection, reportNameOrId);
    writeFileSafely(file, result.document.toJson());
    return result;
}

namespace {

/** Writes rows on one connection, learning the id each insert got. */
class Inserter
{
public:
    explicit Inserter(Connection& connection)
        : m_connection(connection)
        , m_kind(connection.serverKind())
    {
    }

    QString text(const QVariant& value) const
    {
        return value.isNull() ? QStringLiteral("null") : quotedLiteral(value.toString(), m_kind);
    }

    void exec(const QString& sql)
    {
        DataSet statement(&m_connection);
        statement.setSql(sql);
        statement.execute();
    }

    /** Runs an INSERT and returns the key the database generated for it. */
    qint32 insert(const QString& sql, const char* key)
    {
        DataSet query(&m_connection);
        if (m_kind == skMySQL) {
            // MySQL has no RETURNING; LAST_INSERT_ID() belongs to this session alone.
            exec(sql);
            query.setSql(QStringLiteral("SELECT LAST_INSERT_ID()"));
        } else if (m_kind == skFirebird) {
            // Firebird's INSERT ... RETURNING is no cursor to Qt's driver (a read
            // never ends); a block that suspends once is an ordinary one-row select.
            query.setSql(
                QStringLiteral("EXECUTE BLOCK RETURNS (new_id INTEGER) AS BEGIN %1 RETURNING %2 INTO "
                               "new_id; SUSPEND; END")
                    .arg(sql, QLatin1String(key)));
        } else {
            query.setSql(sql + QStringLiteral(" RETURNING ") + QLatin1String(key));
        }
        query.open();
        const qint32 id = query.isEmpty() ? 0 : query.value(0).toInt();
        if (id <= 0)
            throw DatabaseError(
                CatalogueTransferTexts::tr("O banco não informou o id da linha inserida."), {}, sql);
        return id;
    }

private:
    Connection& m_connection;
    TServerKind m_kind;
};

/** How many data sources row \a id and the rows above it make (0 when it is no data source). */
int dataSourceDepthOf(Connection& connection, qint32 id)
{
    int depth = 0;
    for (; id != 0 && depth <= kMaxDataSourceDepth; ++depth) {
        const Rows row(connection,
            QStringLiteral("SELECT tipo, id_report_pai FROM qelvo_reports WHERE id_report = %1")
                .arg(QString::number(id)));
        if (row.count() == 0 || !isDataSourceTipo(row.text(0, "tipo").toString()))
            break;
        id = row.id(0, "id_report_pai");
    }
    return depth;
}

/**
 * Refuses, before anything is written, a document whose chains of data
 * sources, hung under a data source of the catalogue, would go deeper than a
 * run follows (the document alone was checked as it was read).
 */
void checkDepthUnder(Connection& connection, const CatalogueDocument& document, qint32 underId)
{
    const int above = dataSourceDepthOf(connection, underId);
    if (above == 0)
        return;
    QHash<qint32, int> depthOf; // the document's data sources that hang from its top
    for (const Node& n : document.nodes) {
        if (!isDataSourceTipo(n.tipo) || (n.parent != 0 && !depthOf.contains(n.parent)))
            continue;
        const int depth = (n.parent == 0 ? above : depthOf.value(n.parent)) + 1;
        if (depth > kMaxDataSourceDepth)
            throw ConversionError(CatalogueTransferTexts::tr(
                "A fonte de dados \"%1\" do arquivo ficaria no nível %2 de fontes encadeadas sob o nó %3; "
                "um relatório aceita até %4 níveis.")
                                      .arg(n.caption, QString::number(depth), QString::number(underId),
                                          QString::number(kMaxDataSourceDepth)));
        depthOf.insert(n.id, depth);
    }
}

/** Checks, before anything is written, that the document's top nodes may hang under row \a underId. */
void checkPlace(Connection& connection, const CatalogueDocument& document, qint32 underId)
{
    if (underId == 0)
        return;
    const Rows target(connection,
        QStringLiteral("SELECT tipo FROM qelvo_reports WHERE id_report = %1").arg(QString::number(underId)));
    if (target.count() == 0)
        throw ConversionError(
            CatalogueTransferTexts::tr("O nó %1, onde a importação entraria, não existe no catálogo.")
                .arg(underId));
    const QString kind = target.text(0, "tipo").toString();
    for (const Node& n : document.nodes) {
        if (n.parent != 0)
            continue;
        const QString wanted = parentKindOf(n.tipo);
        if (!mayHangUnder(n.tipo, kind))
            throw ConversionError(
                CatalogueTransferTexts::tr("O nó \"%1\" (%2) do arquivo não pode ficar sob o nó %3 (%4): %5.")
                    .arg(n.caption, n.tipo, QString::number(underId), kind,
                        wanted.isEmpty() ? CatalogueTransferTexts::tr("um módulo fica na raiz do catálogo")
                                         : CatalogueTransferTexts::tr("ele fica sob um nó %1").arg(wanted)));
    }
    checkDepthUnder(connection, document, underId);
}

} // namespace

CatalogueImport importCatalogue(Connection& connection, const CatalogueDocument& document, qint32 underId)
{
    checkPlace(connection, document, underId);
    // Made before the import's transaction: some servers commit a CREATE by itself.
    if (!document.filterSets.isEmpty())
        ensureFilterSetTable(connection);
    if (!document.reportOptions.isEmpty())
        ensureReportOptionsTable(connection);
    CatalogueImport result;
    Inserter w(connection);
    Transaction transaction(connection);

    QHash<qint32, qint32> newEntry;
    for (const Entry& e : document.entries) {
        newEntry.insert(e.id,
            w.insert(QStringLiteral("INSERT INTO qelvo_reposql (titulo, comando) VALUES (%1, %2)")
                         .arg(w.text(e.titulo), w.text(e.comando)),
                "id_reposql"));
        ++result.entries;
    }

    QHash<qint32, qint32> newNode;
    for (const Node& n : document.nodes) {
        const qint32 parent = n.parent == 0 ? underId : newNode.value(n.parent);
        // An unlinked node leaves id_reposql to the column's default, as the catalogue editor does.
        const QString sql = n.entry == 0
            ? QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai) VALUES (%1, %2, %3)")
                  .arg(w.text(n.caption), w.text(n.tipo), QString::number(parent))
            : QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai, id_reposql) "
                             "VALUES (%1, %2, %3, %4)")
                  .arg(w.text(n.caption), w.text(n.tipo), QString::number(parent),
                      QString::number(newEntry.value(n.entry)));
        const qint32 id = w.insert(sql, "id_report");
        newNode.insert(n.id, id);
        if (n.parent == 0) {
            result.roots << id;
            if (underId == 0 && !parentKindOf(n.tipo).isEmpty())
                result.notices << CatalogueTransferTexts::tr(
                    "o nó \"%1\" (%2) entrou na raiz do catálogo; o lugar dele é "
                    "sob um nó %3 (indique o id desse nó para importar lá).")
                                      .arg(n.caption, n.tipo, parentKindOf(n.tipo));
        }
        ++result.nodes;
    }

    for (const Field& f : document.fields) {
        w.exec(
            QStringLiteral("INSERT INTO qelvo_fields (id_report, field, field_name, field_title, field_type, "
                           "field_filtro, tamanho, posicao, ordenar, agrupar, totalizar) "
                           "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11)")
                .arg(QString::number(newNode.value(f.dataSource)), w.text(f.field), w.text(f.fieldName),
                    w.text(f.fieldTitle), w.text(f.fieldType), w.text(f.fieldFiltro),
                    f.tamanho.isNull() ? QStringLiteral("null") : numberLiteral(f.tamanho.toDouble()),
                    f.posicao.isNull() ? QStringLiteral("null") : QString::number(f.posicao.toInt()),
                    w.text(f.ordenar), w.text(f.agrupar), w.text(f.totalizar)));
        ++result.fields;
    }

    for (const CatalogueDocument::FilterSet& set : document.filterSets) {
        w.exec(QStringLiteral("INSERT INTO qelvo_filter_sets (id_report, nome, filtros) VALUES (%1, %2, %3)")
                   .arg(QString::number(newNode.value(set.report)), w.text(filterSetName(set.name)),
                       w.text(withNewIds(set.filters, newNode))));
        ++result.filterSets;
    }
    for (const CatalogueDocument::ReportOption& option : document.reportOptions)
        w.exec(
            QStringLiteral("INSERT INTO qelvo_report_options (id_report, chave, valor) VALUES (%1, %2, %3)")
                .arg(
                    QString::number(newNode.value(option.report)), w.text(option.key), w.text(option.value)));
    transaction.commit();
    return result;
}

CatalogueImport importCatalogueFile(Connection& connection, const QString& file, qint32 underId)
{
    QFile in(file);
    const auto unreadable = [&] {
        return FileError(
            CatalogueTransferTexts::tr("Não foi possível ler \"%1\": %2").arg(file, in.errorString()));
    };
    if (!in.open(QIODevice::ReadOnly))
        throw unreadable();
    // Reading a document takes several times its size in memory: a file far
    // larger than any catalogue is refused before it is read (no more than
    // the limit is read, whatever size the file claims).
    const auto tooLarge = [&] {
        return FileError(CatalogueTransferTexts::tr(
            "O arquivo \"%1\" não pode ser importado: passa de %2 MB, mais do que um catálogo exportado "
            "chega a ter. Exporte e importe os relatórios em partes (export-catalogue --report).")
                             .arg(file, QString::number(kMaxCatalogueFileSize / (1024 * 1024))));
    };
    if (in.size() > kMaxCatalogueFileSize)
        throw tooLarge();
    CatalogueDocument document;
    {
        const QByteArray bytes = in.read(kMaxCatalogueFileSize + 1);
        if (in.error() != QFileDevice::NoError)
            throw unreadable();
        if (bytes.size() > kMaxCatalogueFileSize)
            throw tooLarge();
        document = CatalogueDocument::fromJson(bytes, file);
    } // the file's bytes go before the import
    return importCatalogue(connection, document, underId);
}

} // namespace Qelvo
