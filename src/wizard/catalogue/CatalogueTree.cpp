/*
 * Turns the rows of qelvo_reports into an in-memory tree with no widgets, then answers lookups on
 * it. catalogueTreeOf groups rows by parent id in one pass and then grows the tree from parent id
 * 0 using an explicit stack. preorder, the destructor and CatalogueNodeAccess also walk with
 * explicit stacks rather than recursion. findReportNode and reportIdOfNode work on a finished
 * tree; reportIdOfNode rereads the whole catalogue on every call.
 */
#include "wizard/catalogue/CatalogueTree.h"

#include "core/Errors.h"
#include "db/DataSet.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/TextIds.h"

#include <QCoreApplication>
#include <QSet>

namespace Qelvo {

namespace {
// Exists only to give tr() the translation context Qelvo::Catalogue for this file's messages.
struct CatalogueTreeTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Catalogue)
};

// The parent and repository ids are read as text: NULL, empty or not a
// number all mean "none" (0), whatever default the server gave the column.
qint32 idOf(const QVariant& value, FieldType type, bool* isId = nullptr)
{
    return integerOrZero(DataSetField::textOf(value, type), isId);
}
} // namespace

QString catalogueRootCaption()
{
    return CatalogueTreeTexts::tr("Relatórios");
}

CatalogueNode catalogueTreeOf(const DataSet& query)
{
    // Resolves each column once, so the row loop reads by index and knows the type each value must
    // be turned into text with.
    const auto column = [&query](const char* name) {
        const int index = query.fieldIndex(QLatin1String(name));
        if (index < 0)
            throw DatabaseError(
                CatalogueTreeTexts::tr("A coluna %1 não existe no catálogo.").arg(QLatin1String(name)));
        return std::pair { index, query.fieldDef(index).type };
    };
    const auto [id, idType] = column("id_report");
    const auto [pai, paiType] = column("id_report_pai");
    const auto [repo, repoType] = column("id_reposql");
    const auto [tipo, tipoType] = column("tipo");
    const auto [relatorio, relatorioType] = column("relatorio");

    const int count = query.recordCount();
    // Each row's fields are later moved into exactly one node, so a row must never be taken twice;
    // the expanded set below guarantees that.
    std::vector<TMyTreeNodeFields> rows(static_cast<size_t>(count));
    QHash<qint32, QList<int>> rowsByParent;
    for (int row = 0; row < count; ++row) {
        TMyTreeNodeFields& f = rows[size_t(row)];
        f.ID = idOf(query.valueAt(row, id), idType);
        bool hasParent = false;
        // Example: a row with parent 0 lands under the root, a row with parent 5 under row 5, and
        // a row whose parent is NULL leaves hasParent false and is never placed.
        f.ID_Pai = idOf(query.valueAt(row, pai), paiType, &hasParent);
        f.ID_RepoSQL = idOf(query.valueAt(row, repo), repoType);
        f.Tipo = DataSetField::textOf(query.valueAt(row, tipo), tipoType);
        f.Caption = DataSetField::textOf(query.valueAt(row, relatorio), relatorioType);
        // A NULL parent names no node, not the top level: such a row stays out of the tree.
        if (hasParent)
            rowsByParent[f.ID_Pai].append(row);
    }

    CatalogueNode root;
    // Children vectors are sized once, so the node pointers kept here stay
    // valid. An id is expanded once only: a malformed catalogue (a row that
    // is its own parent) cannot make the walk loop.
    std::vector<std::pair<CatalogueNode*, qint32>> pending { { &root, 0 } };
    QSet<qint32> expanded;
    while (!pending.empty()) {
        const auto [node, parentId] = pending.back();
        pending.pop_back();
        // When two rows share an id, only the first one popped receives that id's children; the
        // other stays childless.
        const auto group = rowsByParent.constFind(parentId);
        if (group == rowsByParent.cend() || expanded.contains(parentId))
            continue;
        expanded.insert(parentId);
        // Sizing before any pointer is taken matters: growing the vector later would move the
        // children and leave the pending pointers dangling.
        node->children.resize(size_t(group->size()));
        for (qsizetype k = 0; k < group->size(); ++k) {
            CatalogueNode& child = node->children[size_t(k)];
            child.fields = std::move(rows[size_t(group->at(k))]);
            child.imageIndex = catalogueImageIndex(child.fields.Tipo);
            // The stack expands siblings last-first, but each children vector already holds its
            // rows in query order, so only the walk order changes.
            pending.emplace_back(&child, child.fields.ID);
        }
    }
    return root;
}

CatalogueNode readCatalogueTree()
{
    const std::unique_ptr<DataSet> query = ReportWizard().QelvoDatabase().CreateQuery(
        QStringLiteral("SELECT * FROM qelvo_reports ORDER BY relatorio"), false, true);
    return catalogueTreeOf(*query);
}

std::vector<const CatalogueNode*> preorder(const CatalogueNode& from)
{
    std::vector<const CatalogueNode*> nodes;
    std::vector<const CatalogueNode*> pending { &from };
    while (!pending.empty()) {
        const CatalogueNode* node = pending.back();
        pending.pop_back();
        nodes.push_back(node);
        // Pushing children in reverse makes the first child pop first, so siblings come out in
        // their stored order.
        for (auto it = node->children.crbegin(); it != node->children.crend(); ++it)
            pending.push_back(&*it);
    }
    return nodes;
}

const CatalogueNode& findReportNode(const CatalogueNode& root, const QString& nameOrId)
{
    bool isId = false;
    // The id is parsed from the trimmed text, but captions are compared untrimmed. For example, "
    // 12 " matches id 12, yet only a caption that is exactly " 12 ".
    const qint32 wantedId = nameOrId.trimmed().toInt(&isId);
    QList<const CatalogueNode*> matches;
    for (const CatalogueNode* node : preorder(root)) {
        // A node that matches both by id and by caption is still added once, since each node is
        // tested once.
        if (catalogueKindOf(node->fields.Tipo) == CatalogueKind::Relatorio
            && ((isId && node->fields.ID == wantedId)
                || node->fields.Caption.compare(nameOrId, Qt::CaseInsensitive) == 0))
            matches << node;
    }
    if (matches.isEmpty())
        throw ConversionError(
            CatalogueTreeTexts::tr("Relatório \"%1\" não encontrado no catálogo.").arg(nameOrId));
    if (matches.size() > 1) {
        QStringList ids;
        for (const CatalogueNode* m : std::as_const(matches))
            ids << QString::number(m->fields.ID);
        throw ConversionError(CatalogueTreeTexts::tr("Há mais de um relatório \"%1\" (ids %2): indique o id.")
                                  .arg(nameOrId, ids.join(u',')));
    }
    return *matches.first();
}

CatalogueNode::~CatalogueNode()
{
    // Each node taken off the list hands its children to the list first, so
    // every destructor that runs meets an empty children vector.
    std::vector<CatalogueNode> pending = std::move(children);
    while (!pending.empty()) {
        CatalogueNode node = std::move(pending.back());
        pending.pop_back();
        for (CatalogueNode& child : node.children)
            pending.push_back(std::move(child));
        // Clearing leaves node's own destructor an empty vector when it runs at the end of this
        // iteration, so no destructor ever recurses.
        node.children.clear();
    }
}

CatalogueNodeAccess::CatalogueNodeAccess(const CatalogueNode& root)
{
    // The root itself is never recorded: parent() of a top-level node returns nullptr, and find()
    // never returns the root. When ids repeat, the node inserted last wins in m_byId.
    std::vector<const CatalogueNode*> pending { &root };
    while (!pending.empty()) {
        const CatalogueNode* node = pending.back();
        pending.pop_back();
        for (const CatalogueNode& child : node->children) {
            m_parents.insert(&child, node);
            m_byId.insert(child.fields.ID, &child);
            pending.push_back(&child);
        }
    }
}

const CatalogueNode* CatalogueNodeAccess::find(qint32 id) const
{
    return m_byId.value(id);
}

qint32 reportIdOfNode(qint32 id)
{
    const CatalogueNode root = readCatalogueTree();
    const CatalogueNodeAccess access(root);
    const CatalogueNode* node = access.find(id);
    if (!node)
        return 0;
    // climbToReport stops at a top-level node when no report lies above, so the kind must be
    // checked again before returning an id.
    const CatalogueNode* report = climbToReport(node, access);
    return catalogueKindOf(report->fields.Tipo) == CatalogueKind::Relatorio ? report->fields.ID : 0;
}

} // namespace Qelvo
