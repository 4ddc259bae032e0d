#pragma once

#include "layout/CatalogueKind.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace Qelvo {

/**
 * A catalogue as a file carries it between databases: catalogue nodes,
 * repository entries and field rows. Ids in the document only tie its rows
 * together (a node's parent, a data source's repository entry, a field's data
 * source); an import gives every row a new id in the target database.
 *
 * Order is part of the document: parents come before their children, and an
 * import inserts in document order, so exporting the imported rows again gives
 * the same document apart from the ids.
 *
 * Texts that may be NULL in the database are held as QVariant: a null QVariant
 * for NULL, a QString otherwise (the empty text is not NULL).
 */
struct CatalogueDocument
{
    /** A row of qelvo_reports. */
    struct Node
    {
        qint32 id = 0;
        qint32 parent = 0; ///< 0: a root of the document
        qint32 entry = 0; ///< id of the linked repository entry; 0: none
        QString caption; ///< relatorio
        QString tipo;
    };
    /** A row of qelvo_reposql. */
    struct Entry
    {
        qint32 id = 0;
        QVariant titulo;
        QVariant comando;
    };
    /** A row of qelvo_fields (its own id is of no use to anyone and is not kept). */
    struct Field
    {
        qint32 dataSource = 0; ///< id of the node it belongs to
        QVariant field;
        QVariant fieldName;
        QVariant fieldTitle;
        QVariant fieldType;
        QVariant fieldFiltro;
        QVariant tamanho; ///< a double, or null
        QVariant posicao; ///< an int, or null
        QVariant ordenar;
        QVariant agrupar;
        QVariant totalizar;
    };

    /** A row of qelvo_filter_sets (from format version 2). */
    struct FilterSet
    {
        qint32 report = 0; ///< id of the report node it belongs to
        QString name;
        QString filters; ///< the filter rows' JSON text; the data source ids in it are the document's
    };

    QList<Node> nodes;
    QList<Entry> entries;
    QList<Field> fields;
    QList<FilterSet> filterSets;

    /** A row of qelvo_report_options (from format version 3). */
    struct ReportOption
    {
        qint32 report = 0; ///< id of the report node it belongs to
        QString key;
        QString value;
    };
    QList<ReportOption> reportOptions;

    /** The format name and the version this program writes; it reads every version up to it. */
    static QString formatName();
    static int formatVersion();

    /** The document as indented UTF-8 JSON. */
    QByteArray toJson() const;

    /**
     * Reads and checks a document: JSON, format name and version, types, and
     * that every reference names a row of the document (parents before their
     * children, each kind where it may hang (mayHangUnder), fields on
     * data sources only). Raises FileError naming \a source and what is
     * wrong; nothing is ever half-read.
     */
    static CatalogueDocument fromJson(const QByteArray& json, const QString& source);
};

} // namespace Qelvo
