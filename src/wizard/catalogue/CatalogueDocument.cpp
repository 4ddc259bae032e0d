/*
 * Converts a report catalogue to and from a versioned JSON document. toJson writes nodes,
 * repository entries, field rows, filter sets and report options as lists under fixed keys, with
 * null for absent values. fromJson parses and checks the whole file through a Reader that names
 * the current list, item and caption in every error message. It reads repository entries first,
 * then nodes in file order so parents are known before children. Fields follow, then filter sets
 * and options depending on the version. Any problem throws FileError, so a document is returned
 * only when every row passed.
 */
#include "wizard/catalogue/CatalogueDocument.h"

#include "core/Errors.h"
#include "wizard/run/DataSourceWalk.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Qelvo {

namespace {

struct CatalogueDocumentTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::CatalogueDocument)
};

// List keys shared by toJson and fromJson, so both directions use the same names.
const QString kReports = QStringLiteral("qelvo_reports");
const QString kRepoSql = QStringLiteral("qelvo_reposql");
const QString kFields = QStringLiteral("qelvo_fields");
const QString kFilterSets = QStringLiteral("qelvo_filter_sets");
const QString kReportOptions = QStringLiteral("qelvo_report_options");

// A null QVariant becomes JSON null, so an absent text comes back as null rather than an empty
// string.
QJsonValue textValue(const QVariant& value)
{
    return value.isNull() ? QJsonValue() : QJsonValue(value.toString());
}

// Numbers are written as doubles; null stays null.
QJsonValue numberValue(const QVariant& value)
{
    return value.isNull() ? QJsonValue() : QJsonValue(value.toDouble());
}

/** Whether a text of \a value (a filter set's rows, read as JSON) holds a NUL. */
bool holdsNul(const QJsonValue& value)
{
    // Recurses into arrays and objects and checks object keys too. Numbers, booleans and null
    // never hold one.
    if (value.isString())
        return value.toString().contains(QChar(0));
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        return std::any_of(array.begin(), array.end(), [](const QJsonValue& item) { return holdsNul(item); });
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key().contains(QChar(0)) || holdsNul(it.value()))
                return true;
        }
    }
    return false;
}

/** Reads one document, failing with a message that says where. */
class Reader
{
public:
    explicit Reader(const QString& source)
        : m_source(source)
    {
    }

    // Marked noreturn because it always throws, so callers need no value after it. The message
    // names the source file.
    [[noreturn]] void fail(const QString& why) const
    {
        throw FileError(
            CatalogueDocumentTexts::tr("O arquivo \"%1\" não pode ser importado: %2.").arg(m_source, why));
    }

    /** Names the row being read in messages: "qelvo_reports, item 3". */
    void at(const QString& table, qsizetype index)
    {
        // The index is 0-based but shown 1-based: index 2 reads "item 3". Calling it resets any
        // caption added by naming.
        m_where = CatalogueDocumentTexts::tr("%1, item %2").arg(table, QString::number(index + 1));
    }

    /** Adds the catalogue node the row is or belongs to: "qelvo_fields, item 3 (\"Vendas\")". */
    void naming(const QString& caption)
    {
        // Appends to the place set by at, so it must follow at for each row.
        m_where = QStringLiteral("%1 (\"%2\")").arg(m_where, visible(caption));
    }

    QJsonObject object(const QJsonValue& value)
    {
        if (!value.isObject())
            fail(CatalogueDocumentTexts::tr("%1 não é um objeto").arg(m_where));
        return value.toObject();
    }

    // A missing list, or a value that is not a list, fails. Reports, repository and fields are
    // always required.
    QJsonArray array(const QJsonObject& root, const QString& key)
    {
        const QJsonValue value = root.value(key);
        if (!value.isArray())
            fail(CatalogueDocumentTexts::tr("falta a lista \"%1\"").arg(key));
        return value.toArray();
    }

    // Accepts only JSON numbers that are whole, 0 or more and within qint32: 3.0 gives 3, while
    // 3.5, -1, 2147483648 or the string "3" fail. With nullIsZero, null or a missing key reads as
    // 0.
    qint32 integer(const QJsonObject& row, const QString& key, bool nullIsZero = false)
    {
        const QJsonValue value = row.value(key);
        if (nullIsZero && (value.isNull() || value.isUndefined()))
            return 0;
        const double d = value.toDouble(std::nan(""));
        if (!value.isDouble() || d != std::floor(d) || d < 0 || d > std::numeric_limits<qint32>::max())
            fail(CatalogueDocumentTexts::tr("%1: \"%2\" deve ser um número inteiro não negativo")
                     .arg(m_where, key));
        return qint32(d);
    }

    // Null or missing gives a null QVariant; any other value must pass integer.
    QVariant optionalInteger(const QJsonObject& row, const QString& key)
    {
        const QJsonValue value = row.value(key);
        if (value.isNull() || value.isUndefined())
            return {};
        return integer(row, key);
    }

    // Any JSON number is accepted here, fractions included; only null or missing becomes a null
    // QVariant.
    QVariant optionalNumber(const QJsonObject& row, const QString& key)
    {
        const QJsonValue value = row.value(key);
        if (value.isNull() || value.isUndefined())
            return {};
        if (!value.isDouble())
            fail(CatalogueDocumentTexts::tr("%1: \"%2\" deve ser um número").arg(m_where, key));
        return value.toDouble();
    }

    QVariant optionalText(const QJsonObject& row, const QString& key)
    {
        const QJsonValue value = row.value(key);
        if (value.isNull() || value.isUndefined())
            return {};
        return text(row, key);
    }

    QString text(const QJsonObject& row, const QString& key)
    {
        const QJsonValue value = row.value(key);
        if (!value.isString())
            fail(CatalogueDocumentTexts::tr("%1: \"%2\" deve ser um texto").arg(m_where, key));
        // No family stores it alike (some refuse the statement, others keep
        // the text or cut it there): refused before anything is written.
        const QString text = value.toString();
        // The message shows up to 60 characters starting 30 before the NUL. A NUL at index 100
        // shows characters 70 to 129, and one at index 10 starts from 0.
        if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0)
            fail(CatalogueDocumentTexts::tr(
                "%1: \"%2\" tem um caractere nulo (U+0000) em \"%3\", que um texto do catálogo não pode ter")
                     .arg(m_where, key, visible(text.mid(std::max<qsizetype>(0, nul - 30), 60))));
        return text;
    }

    /** \a text for a message: a NUL shown as the symbol for it, a long text cut. */
    static QString visible(QString text)
    {
        constexpr qsizetype kMost = 60;
        // Long texts are cut to 60 characters plus "...". A NUL is shown as the symbol U+2400 so
        // the message stays readable.
        if (text.size() > kMost)
            text = text.left(kMost) + QStringLiteral("...");
        return text.replace(QChar(0), QChar(0x2400));
    }

    const QString& where() const { return m_where; }

private:
    QString m_source;
    QString m_where;
};

} // namespace

QString CatalogueDocument::formatName()
{
    // fromJson refuses any document whose "format" is not exactly this name.
    return QStringLiteral("qelvo-report-catalogue");
}

int CatalogueDocument::formatVersion()
{
    // 2 added the filter sets, 3 the report options. 4 adds no list of its
    // own: its filter sets may carry detail and subdetail rows (pages named
    // by those data sources' ids), and the option "Mostrar masters sem
    // detalhes" travels with the report options. A program that reads up to
    // 3 would take a detail's rows for its master's, so it must refuse such
    // a file; this one reads 1 to 4 alike.
    return 4;
}

QByteArray CatalogueDocument::toJson() const
{
    QJsonArray reports;
    for (const Node& n : nodes) {
        // An entry of 0 is written as null, and fromJson reads it back as 0 through nullIsZero. A
        // parent of 0 is written as 0, which reads the same.
        reports.append(
            QJsonObject { { QStringLiteral("id_report"), n.id }, { QStringLiteral("relatorio"), n.caption },
                { QStringLiteral("tipo"), n.tipo }, { QStringLiteral("id_report_pai"), n.parent },
                { QStringLiteral("id_reposql"), n.entry ? QJsonValue(n.entry) : QJsonValue() } });
    }
    QJsonArray repository;
    for (const Entry& e : entries) {
        repository.append(QJsonObject { { QStringLiteral("id_reposql"), e.id },
            { QStringLiteral("titulo"), textValue(e.titulo) },
            { QStringLiteral("comando"), textValue(e.comando) } });
    }
    QJsonArray fieldRows;
    for (const Field& f : fields) {
        // posicao is written as an integer, since fromJson requires a whole number there; tamanho
        // may keep a fraction.
        fieldRows.append(QJsonObject { { QStringLiteral("id_report"), f.dataSource },
            { QStringLiteral("field"), textValue(f.field) },
            { QStringLiteral("field_name"), textValue(f.fieldName) },
            { QStringLiteral("field_title"), textValue(f.fieldTitle) },
            { QStringLiteral("field_type"), textValue(f.fieldType) },
            { QStringLiteral("field_filtro"), textValue(f.fieldFiltro) },
            { QStringLiteral("tamanho"), numberValue(f.tamanho) },
            { QStringLiteral("posicao"), f.posicao.isNull() ? QJsonValue() : QJsonValue(f.posicao.toInt()) },
            { QStringLiteral("ordenar"), textValue(f.ordenar) },
            { QStringLiteral("agrupar"), textValue(f.agrupar) },
            { QStringLiteral("totalizar"), textValue(f.totalizar) } });
    }
    QJsonArray sets;
    for (const FilterSet& set : filterSets)
        sets.append(QJsonObject { { QStringLiteral("id_report"), set.report },
            { QStringLiteral("nome"), set.name }, { QStringLiteral("filtros"), set.filters } });
    QJsonArray options;
    for (const ReportOption& option : reportOptions)
        options.append(QJsonObject { { QStringLiteral("id_report"), option.report },
            { QStringLiteral("chave"), option.key }, { QStringLiteral("valor"), option.value } });
    // Every export carries the current format version, whatever version the catalogue was read
    // from.
    const QJsonObject root { { QStringLiteral("format"), formatName() },
        { QStringLiteral("version"), formatVersion() }, { kReports, reports }, { kRepoSql, repository },
        { kFields, fieldRows }, { kFilterSets, sets }, { kReportOptions, options } };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

CatalogueDocument CatalogueDocument::fromJson(const QByteArray& json, const QString& source)
{
    Reader r(source);
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(json, &error);
    // The message gives the byte offset of the parse error.
    if (error.error != QJsonParseError::NoError)
        r.fail(CatalogueDocumentTexts::tr("não é um documento JSON válido (erro na posição %1)")
                   .arg(error.offset));
    const QJsonObject root = parsed.object();
    // A document whose top level is not an object, or whose format name differs, fails.
    if (!parsed.isObject() || root.value(QStringLiteral("format")).toString() != formatName())
        r.fail(CatalogueDocumentTexts::tr("não é um catálogo exportado pelo qelvo-report"));
    const QJsonValue version = root.value(QStringLiteral("version"));
    if (!version.isDouble())
        r.fail(CatalogueDocumentTexts::tr("não diz a versão do formato"));
    const double number = version.toDouble();
    // The version must be whole and between 1 and formatVersion(): 2.5, 0 and 5 all fail.
    if (number != std::floor(number) || number < 1 || number > formatVersion()) {
        r.fail(CatalogueDocumentTexts::tr("é da versão %1 do formato; este programa lê as versões 1 a %2")
                   .arg(QString::number(version.toDouble()), QString::number(formatVersion())));
    }

    CatalogueDocument doc;
    // Entries are read first so that nodes can check their id_reposql references.
    const QJsonArray repository = r.array(root, kRepoSql);
    QHash<qint32, qsizetype> entryIndex;
    for (qsizetype i = 0; i < repository.size(); ++i) {
        r.at(kRepoSql, i);
        const QJsonObject row = r.object(repository.at(i));
        Entry e;
        e.id = r.integer(row, QStringLiteral("id_reposql"));
        e.titulo = r.optionalText(row, QStringLiteral("titulo"));
        if (!e.titulo.isNull())
            r.naming(e.titulo.toString());
        e.comando = r.optionalText(row, QStringLiteral("comando"));
        // Checked after the title is read, so the message names the entry.
        if (e.id == 0 || entryIndex.contains(e.id))
            r.fail(CatalogueDocumentTexts::tr("%1: id_reposql %2 é zero ou repetido")
                       .arg(r.where(), QString::number(e.id)));
        entryIndex.insert(e.id, i);
        doc.entries << e;
    }

    // A parent must come before its children: that also rules out cycles.
    const QJsonArray reports = r.array(root, kReports);
    QHash<qint32, QString> kindOfNode;
    QHash<qint32, QString> captionOfNode;
    // A node that is not a data source has no entry, so its children start at depth 1.
    QHash<qint32, int> dataSourceDepth; ///< 1 for a master, 2 for its detail ...
    for (qsizetype i = 0; i < reports.size(); ++i) {
        r.at(kReports, i);
        const QJsonObject row = r.object(reports.at(i));
        Node n;
        n.id = r.integer(row, QStringLiteral("id_report"));
        n.caption = r.text(row, QStringLiteral("relatorio"));
        r.naming(n.caption);
        n.tipo = r.text(row, QStringLiteral("tipo"));
        // A null or missing parent or entry reads as 0, meaning top level or no entry linked.
        n.parent = r.integer(row, QStringLiteral("id_report_pai"), true);
        n.entry = r.integer(row, QStringLiteral("id_reposql"), true);
        // Captured after naming, so every message below names the node by its caption.
        const QString name = r.where();
        if (n.id == 0 || kindOfNode.contains(n.id))
            r.fail(CatalogueDocumentTexts::tr("%1: id_report %2 é zero ou repetido")
                       .arg(name, QString::number(n.id)));
        if (!catalogueKindOf(n.tipo))
            r.fail(CatalogueDocumentTexts::tr("%1: tipo desconhecido \"%2\"").arg(name, n.tipo));
        // The node is recorded only after these checks, so a node that names itself as parent
        // fails as a broken reference.
        if (n.parent != 0) {
            if (!kindOfNode.contains(n.parent))
                r.fail(CatalogueDocumentTexts::tr(
                    "referência quebrada em %1: id_report_pai %2 não é um nó anterior do arquivo")
                           .arg(name, QString::number(n.parent)));
            if (!mayHangUnder(n.tipo, kindOfNode.value(n.parent)))
                r.fail(CatalogueDocumentTexts::tr("%1: um nó \"%2\" não pode ficar sob um nó \"%3\"")
                           .arg(name, n.tipo, kindOfNode.value(n.parent)));
        }
        if (n.entry != 0 && !entryIndex.contains(n.entry))
            r.fail(CatalogueDocumentTexts::tr(
                "referência quebrada em %1: id_reposql %2 não é uma entrada do arquivo")
                       .arg(name, QString::number(n.entry)));
        // A chain of data sources the run would refuse to follow never gets in.
        if (isDataSourceTipo(n.tipo)) {
            // The depth is the parent's depth plus one: a master under a report is 1, its detail
            // 2, a subdetail 3. Depths above kMaxDataSourceDepth fail.
            const int depth = dataSourceDepth.value(n.parent) + 1;
            if (depth > kMaxDataSourceDepth)
                r.fail(CatalogueDocumentTexts::tr(
                    "%1: a fonte de dados está no nível %2 de fontes encadeadas (master, detail, detail "
                    "de detail...); um relatório aceita até %3 níveis")
                           .arg(name, QString::number(depth), QString::number(kMaxDataSourceDepth)));
            dataSourceDepth.insert(n.id, depth);
        }
        kindOfNode.insert(n.id, n.tipo);
        captionOfNode.insert(n.id, n.caption);
        doc.nodes << n;
    }

    const QJsonArray fieldRows = r.array(root, kFields);
    for (qsizetype i = 0; i < fieldRows.size(); ++i) {
        r.at(kFields, i);
        const QJsonObject row = r.object(fieldRows.at(i));
        Field f;
        f.dataSource = r.integer(row, QStringLiteral("id_report"));
        // The field must belong to a node read above whose tipo is a data source.
        if (!isDataSourceTipo(kindOfNode.value(f.dataSource)))
            r.fail(CatalogueDocumentTexts::tr(
                "referência quebrada em %1: id_report %2 não é uma fonte de dados do arquivo")
                       .arg(r.where(), QString::number(f.dataSource)));
        // The caption is added only after the reference check, since an unknown id has none.
        r.naming(captionOfNode.value(f.dataSource));
        f.field = r.optionalText(row, QStringLiteral("field"));
        f.fieldName = r.optionalText(row, QStringLiteral("field_name"));
        f.fieldTitle = r.optionalText(row, QStringLiteral("field_title"));
        f.fieldType = r.optionalText(row, QStringLiteral("field_type"));
        f.fieldFiltro = r.optionalText(row, QStringLiteral("field_filtro"));
        f.tamanho = r.optionalNumber(row, QStringLiteral("tamanho"));
        f.posicao = r.optionalInteger(row, QStringLiteral("posicao"));
        f.ordenar = r.optionalText(row, QStringLiteral("ordenar"));
        f.agrupar = r.optionalText(row, QStringLiteral("agrupar"));
        f.totalizar = r.optionalText(row, QStringLiteral("totalizar"));
        doc.fields << f;
    }

    // Rows that hang on a report node: filter sets (from version 2) and options (from version 3).
    const auto readReportRows = [&](const QString& list, const auto& read) {
        const QJsonArray rows = r.array(root, list);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            r.at(list, i);
            const QJsonObject row = r.object(rows.at(i));
            const qint32 report = r.integer(row, QStringLiteral("id_report"));
            // Any node read above is accepted here, not only data sources.
            if (!kindOfNode.contains(report))
                r.fail(CatalogueDocumentTexts::tr(
                    "referência quebrada em %1: id_report %2 não é um nó do arquivo")
                           .arg(r.where(), QString::number(report)));
            r.naming(captionOfNode.value(report));
            read(report, row);
        }
    };
    // Files older than version 2 need no filter set list, and such a list is not read for them.
    if (version.toDouble() >= 2)
        readReportRows(kFilterSets, [&](qint32 report, const QJsonObject& row) {
            const FilterSet set { report, r.text(row, QStringLiteral("nome")),
                r.text(row, QStringLiteral("filtros")) };
            // r.text already refused a raw NUL in filtros. This catches a NUL written as an escape
            // inside the saved JSON, which appears only once that text is parsed. A text that is
            // not a JSON object is not checked further.
            if (holdsNul(QJsonDocument::fromJson(set.filters.toUtf8()).object()))
                r.fail(CatalogueDocumentTexts::tr("%1: um valor do filtro salvo \"%2\" tem um caractere nulo "
                                                  "(U+0000), que um texto do catálogo não pode ter")
                           .arg(r.where(), Reader::visible(set.name)));
            doc.filterSets << set;
        });
    // Report options are read only from version 3 on.
    if (version.toDouble() >= 3)
        readReportRows(kReportOptions, [&](qint32 report, const QJsonObject& row) {
            doc.reportOptions << ReportOption { report, r.text(row, QStringLiteral("chave")),
                r.text(row, QStringLiteral("valor")) };
        });
    return doc;
}

} // namespace Qelvo
