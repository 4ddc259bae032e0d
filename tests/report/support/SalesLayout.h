#pragma once

#include "layout/LayoutField.h"

#include <optional>

namespace Qelvo::Testing {

/** A field of a generated layout, in the order the field metadata gives its values. */
inline LayoutField layoutField(const char* name, const char* title, const char* type,
    std::optional<double> widthCm, const char* agrupar, const char* totalizar)
{
    return LayoutField { QLatin1String(name), QString::fromUtf8(title), QLatin1String(type), widthCm,
        QLatin1String(agrupar), QLatin1String(totalizar) };
}

/**
 * The master of the sales data (SalesData's frxDBVendas): grouped by customer,
 * sale, date and total, the total summed. \a name is the data source's name.
 */
inline LayoutSource salesMaster(const QString& name, const QString& description = {})
{
    return { QStringLiteral("1-master"), name, description,
        { layoutField("cliente", "Cliente", "TEXTO", 5, "S", "N"),
            layoutField("id", "Venda", "NUMERO", 2, "N", "N"),
            layoutField("data", "Data", "DATA", 2.5, "N", "N"),
            layoutField("valor_total", "Valor", "VALOR", 3, "N", "S") } };
}

} // namespace Qelvo::Testing
