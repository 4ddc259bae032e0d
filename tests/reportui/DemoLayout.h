#pragma once

#include "SalesData.h"

#include "report/TfrxReport.h"
#include "wizard/layout/BandPlacer.h"

#include <QBuffer>

namespace Qelvo::Testing {

/**
 * The layout a report run generates for the demo's sales report: the
 * built-in template, a master with a group, totals and a description, a
 * detail with totals and a subdetail, and the run's variables and data sets.
 */
inline void buildDemoLayout(TfrxReport& report, SalesData& data)
{
    report.LoadBuiltInTemplate();
    report.Variables()[QStringLiteral("empresa")] = TfrxVariables::quoted(QStringLiteral("NOME DA EMPRESA"));
    report.Variables()[QStringLiteral("titulo_rel")]
        = TfrxVariables::quoted(QStringLiteral("Vendas por cliente"));
    data.registerIn(report);
    auto* page = static_cast<TfrxReportPage*>(report.FindObject(QStringLiteral("Page1")));
    BandPlacer placer(page);
    auto field = [](const char* name, const char* title, const char* type, double widthCm, const char* agrupar,
                     const char* totalizar) {
        return LayoutField { QLatin1String(name), QString::fromUtf8(title), QLatin1String(type), widthCm,
                             QLatin1String(agrupar), QLatin1String(totalizar) };
    };
    const LayoutSource master { QStringLiteral("1-master"), QStringLiteral("Vendas"), QStringLiteral("Região = \"Norte\""),
                                { field("cliente", "Cliente", "TEXTO", 5, "S", "N"),
                                  field("id", "Venda", "NUMERO", 2, "N", "N"),
                                  field("data", "Data", "DATA", 2.5, "N", "N"),
                                  field("valor_total", "Valor", "VALOR", 3, "N", "S") } };
    const LayoutSource items { QStringLiteral("2-detail"), QStringLiteral("Itens"), {},
                               { field("produto", "Produto", "TEXTO", 6, "N", "N"),
                                 field("qtd", "Qtd", "NUMERO", 2, "N", "N"),
                                 field("valor", "Valor", "VALOR", 3, "N", "S") } };
    const LayoutSource lots { QStringLiteral("3-subdetail"), QStringLiteral("Lotes"), {},
                              { field("lote", "Lote", "TEXTO", 4, "N", "N"), field("qtd", "Qtd", "NUMERO", 2, "N", "N") } };
    placer.placeDataSource(master, &data.dbVendas, [&] {
        placer.placeDataSource(items, &data.dbItens, [&] { placer.placeDataSource(lots, &data.dbLotes); });
    });
}

/** The report file's text: what "the same report" means in these tests. */
inline QString fileDump(const TfrxReport& report)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    report.SaveToStream(buffer);
    return QString::fromUtf8(buffer.data());
}

} // namespace Qelvo::Testing
