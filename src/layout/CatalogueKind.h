#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace Qelvo {

/**
 * The kinds of catalogue rows (qelvo_reports.tipo), in hierarchy order: a
 * row hangs under a row of the kind before its own, a module at the top
 * level. The layout is the lowest library that needs them (a data source's
 * kind chooses its band), so they live here.
 */
enum class CatalogueKind { Modulo, SubModulo, Relatorio, Master, Detail, SubDetail };

/** Everything the program knows of one kind; catalogueKindRow() gives the row of a kind. */
struct CatalogueKindRow
{
    CatalogueKind kind;
    const char* tipo; ///< the text qelvo_reports.tipo stores ("1-master")
    unsigned holds; ///< the kinds a row of this kind may hold, one bit each (1 << kind)
    int imageIndex; ///< its picture in the catalogue tree; 0 is the root's and any unknown kind's
    bool dataSource; ///< a data source of a report: it has fields and prints as a data band
};

/** Every kind's row, in hierarchy order. */
std::span<const CatalogueKindRow> catalogueKindTable();
const CatalogueKindRow& catalogueKindRow(CatalogueKind kind);

/** The kind stored as \a tipo (letter case counts, as everywhere the catalogue is read); empty for any other
 * text. */
std::optional<CatalogueKind> catalogueKindOf(QStringView tipo);

/** The text stored for \a kind. */
QString tipoOf(CatalogueKind kind);

/** The kind a row of kind \a tipo hangs under; empty for "modulo" (the top level) and unknown kinds. */
QString parentKindOf(const QString& tipo);

/**
 * True when a row of kind \a tipo may hang under a row of kind \a parentTipo
 * (empty: the top level, where modules hang): under parentKindOf(tipo), and
 * for a submodule, a detail or a subdetail also under a row of its own kind
 * (nested submodules, chains of details).
 */
bool mayHangUnder(const QString& tipo, const QString& parentTipo);

/** True for the three data-source kinds ("1-master", "2-detail", "3-subdetail"). */
bool isDataSourceTipo(QStringView tipo);

/** Picture of a node by its tipo in the catalogue tree: 1 modulo ... 6 3-subdetail; the root and unknown
 * kinds 0. */
int catalogueImageIndex(QStringView tipo);

} // namespace Qelvo
