#pragma once

#include "wizard/catalogue/CatalogueDocument.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace Qelvo {

class Connection;

/** What an export read, and what the user should know about rows it left out. */
struct CatalogueExport
{
    CatalogueDocument document;
    QStringList notices; ///< one line each (to show after "aviso: "), for rows left out or links dropped
};

/**
 * Reads the catalogue of \a connection into a document: every node the
 * catalogue tree reaches (depth first, siblings in id order), every
 * repository entry and the field rows of every data source. With
 * \a reportNameOrId only that report (by caption, ignoring case, or by id),
 * its data sources and the repository entries they use; ConversionError when
 * no report or more than one has that name. A data source linked to an entry
 * that no longer exists goes unlinked, with a notice.
 */
CatalogueExport exportCatalogue(Connection& connection, const QString& reportNameOrId = {});

/** exportCatalogue() written to \a file (replaced only once every byte is written). */
CatalogueExport exportCatalogueToFile(
    Connection& connection, const QString& file, const QString& reportNameOrId = {});

/** What an import added. */
struct CatalogueImport
{
    int nodes = 0;
    int entries = 0;
    int fields = 0;
    int filterSets = 0;
    QList<qint32> roots; ///< new ids of the document's top nodes
    QStringList notices; ///< top nodes left at the top level though their kind hangs under another
};

/**
 * Adds \a document to the catalogue of \a connection in one transaction:
 * every row gets a new id and every reference follows it, so importing the
 * same document twice makes two separate copies. The document's top nodes go
 * under catalogue row \a underId (0: the top level); ConversionError, before
 * anything is written, when that row does not exist or is not the kind they
 * hang under. A statement the database refuses rolls everything back and
 * raises its DatabaseError.
 */
CatalogueImport importCatalogue(
    Connection& connection, const CatalogueDocument& document, qint32 underId = 0);

/** The largest catalogue file an import reads (far above any real catalogue). */
constexpr qint64 kMaxCatalogueFileSize = 32 * 1024 * 1024;

/**
 * Reads and checks \a file (FileError when it cannot be read, is larger than
 * kMaxCatalogueFileSize or is no valid document), then imports it.
 */
CatalogueImport importCatalogueFile(Connection& connection, const QString& file, qint32 underId = 0);

} // namespace Qelvo
