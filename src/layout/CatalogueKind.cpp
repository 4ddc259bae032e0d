/*
 * Holds one row per catalogue kind and answers every kind question from it: text lookups scan the
 * rows for an exact match, while lookups by kind index the table directly, which only works
 * because the rows stand in enum order. Parentage follows the enum order (each kind's parent is
 * the one before it), while the `holds` bitmask also lets submodules, details and subdetails nest
 * under their own kind.
 */
#include "layout/CatalogueKind.h"

namespace Qelvo {

namespace {

constexpr unsigned bit(CatalogueKind kind)
{
    // One bit per enum value, e.g. Relatorio (2) gives 4, matching the `holds` masks in the table.
    return 1u << unsigned(kind);
}

using K = CatalogueKind;

// Submodules group like a folder tree, and details chain: the tree lists,
// the run runs and a catalogue file carries such nests.
constexpr CatalogueKindRow table[] = {
    { K::Modulo, "modulo", bit(K::SubModulo), 1, false },
    { K::SubModulo, "submodulo", bit(K::SubModulo) | bit(K::Relatorio), 2, false },
    { K::Relatorio, "relatorio", bit(K::Master), 3, false },
    { K::Master, "1-master", bit(K::Detail), 4, true },
    { K::Detail, "2-detail", bit(K::Detail) | bit(K::SubDetail), 5, true },
    { K::SubDetail, "3-subdetail", bit(K::SubDetail), 6, true },
};

constexpr bool inEnumOrder()
{
    for (size_t i = 0; i < std::size(table); ++i)
        if (size_t(table[i].kind) != i)
            return false;
    return true;
}
// Stops the build if a row is moved, since catalogueKindRow() would otherwise return another
// kind's row.
static_assert(inEnumOrder(), "catalogueKindRow() indexes the table by kind");

} // namespace

std::span<const CatalogueKindRow> catalogueKindTable()
{
    return table;
}

const CatalogueKindRow& catalogueKindRow(CatalogueKind kind)
{
    return table[size_t(kind)];
}

std::optional<CatalogueKind> catalogueKindOf(QStringView tipo)
{
    for (const CatalogueKindRow& row : table)
        if (tipo == QLatin1String(row.tipo))
            return row.kind;
    return std::nullopt;
}

QString tipoOf(CatalogueKind kind)
{
    return QString::fromLatin1(catalogueKindRow(kind).tipo);
}

QString parentKindOf(const QString& tipo)
{
    const std::optional<CatalogueKind> kind = catalogueKindOf(tipo);
    // The parent is the enum value one step up, so "2-detail" gives "1-master"; "modulo" and
    // unknown text give an empty string.
    return kind && *kind != K::Modulo ? tipoOf(CatalogueKind(int(*kind) - 1)) : QString();
}

bool mayHangUnder(const QString& tipo, const QString& parentTipo)
{
    const std::optional<CatalogueKind> kind = catalogueKindOf(tipo);
    if (!kind)
        return false;
    // An empty parent stands for the top level, where only modules may hang.
    if (parentTipo.isEmpty())
        return *kind == K::Modulo;
    const std::optional<CatalogueKind> parent = catalogueKindOf(parentTipo);
    // E.g. "2-detail" under "2-detail" passes because the Detail row's `holds` includes
    // bit(Detail).
    return parent && (catalogueKindRow(*parent).holds & bit(*kind)) != 0;
}

bool isDataSourceTipo(QStringView tipo)
{
    const std::optional<CatalogueKind> kind = catalogueKindOf(tipo);
    return kind && catalogueKindRow(*kind).dataSource;
}

int catalogueImageIndex(QStringView tipo)
{
    const std::optional<CatalogueKind> kind = catalogueKindOf(tipo);
    // Unknown text falls back to 0, the root's picture.
    return kind ? catalogueKindRow(*kind).imageIndex : 0;
}

} // namespace Qelvo
