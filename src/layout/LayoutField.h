#pragma once

#include "layout/CatalogueKind.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Qelvo {

/**
 * One shown field of a data source, as the layout needs it: read from the
 * field metadata once, then placed without touching the database.
 */
struct LayoutField
{
    QString name; ///< the result column (field_name)
    QString title; ///< field_title
    QString type; ///< "TEXTO", "NUMERO", "VALOR" or "DATA"
    /** tamanho in cm; empty when the stored text is no number (each band has its default). */
    std::optional<double> widthCm;
    QString agrupar; ///< "S" group field, "N" column, anything else neither
    QString totalizar; ///< "S" totalled

    bool isColumn() const { return agrupar == QLatin1String("N"); }
    bool isGroup() const { return agrupar == QLatin1String("S"); }
    bool isTotalled() const { return totalizar == QLatin1String("S"); }
};

/** How a field's values print, by its field_type text. */
enum class FieldDisplay { Text, WholeNumber, Decimal, Date };

/**
 * The display of a field_type: "DATA" dates, "NUMERO" whole numbers, any
 * other piece of "NUMERO/VALOR" ("VALOR" included) two decimals, the rest
 * text. The report's display formats and the spreadsheet's cell formats
 * both follow it.
 */
FieldDisplay fieldDisplayOf(const QString& fieldType);

/** One data source of a report, as the layout needs it. */
struct LayoutSource
{
    QString tipo; ///< "1-master", "2-detail", "3-subdetail"
    QString relatorio; ///< the data source's name
    QString description; ///< the filter description (masters), printed under "Filtro dos Dados"
    QList<LayoutField> fields; ///< shown fields, in posicao order
    QStringList notices {}; ///< lines printed under the description (masters): a source cut at its row limit
    bool noRows = false; ///< a master whose query returned nothing: its box, titles and a no-rows line print
    /** Masters: after the grand total, a chart of the first totalled field per value of the first group
     * field. */
    bool totalsChart = false;
    /**
     * A data source above a filtered detail: its rows none of whose detail
     * rows pass are left out (the customers who bought in the period).
     */
    bool hidesRowsWithoutDetails = false;

    /** The kind its tipo names; empty for a text that names no kind. */
    std::optional<CatalogueKind> kind() const { return catalogueKindOf(tipo); }
    bool isMaster() const { return kind() == CatalogueKind::Master; }
};

/**
 * A component name made from a data-source name: blanks removed and accents
 * folded to ASCII ("Endereços do Mês" -> "EnderecosdoMes"). The result may
 * still be no identifier; the component owner refuses it then.
 */
QString componentName(const QString& text);

/** Names derived from one data source. */
QString bandNameOf(const LayoutSource& source); ///< master_VendasMes
QString dataSetNameOf(const LayoutSource& source); ///< DBVendasMes
QString reportDataSetNameOf(const LayoutSource& source); ///< frxDBVendasMes
QString linkNameOf(const LayoutSource& source); ///< DSVendasMes

} // namespace Qelvo
