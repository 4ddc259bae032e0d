#pragma once

#include "SalesData.h"

#include "SalesLayout.h"
#include "layout/BandPlacer.h"
#include "report/TfrxReport.h"

#include <QBuffer>

namespace Qelvo::Test {

/**
 * The layout a report run generates for the demo's sales report: the
 * built-in template, a master with a group, totals and a description, a
 * detail with totals and a subdetail, and the run's variables and data sets.
 */
inline void buildDemoLayout(TfrxReport& report, SalesData& data, bool totalsChart = false)
{
    report.LoadBuiltInTemplate();
    report.Variables()[QStringLiteral("empresa")] = TfrxVariables::quoted(QStringLiteral("NOME DA EMPRESA"));
    report.Variables()[QStringLiteral("titulo_rel")]
        = TfrxVariables::quoted(QStringLiteral("Vendas por cliente"));
    data.registerIn(report);
    auto* page = static_cast<TfrxReportPage*>(report.FindObject(QStringLiteral("Page1")));
    BandPlacer placer(page);
    LayoutSource master = salesMaster(QStringLiteral("Vendas"), QStringLiteral("Região = \"Norte\""));
    master.totalsChart = totalsChart;
    const LayoutSource items { QStringLiteral("2-detail"), QStringLiteral("Itens"), {},
        { layoutField("produto", "Produto", "TEXTO", 6, "N", "N"),
            layoutField("qtd", "Qtd", "NUMERO", 2, "N", "N"),
            layoutField("valor", "Valor", "VALOR", 3, "N", "S") } };
    const LayoutSource lots { QStringLiteral("3-subdetail"), QStringLiteral("Lotes"), {},
        { layoutField("lote", "Lote", "TEXTO", 4, "N", "N"),
            layoutField("qtd", "Qtd", "NUMERO", 2, "N", "N") } };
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

} // namespace Qelvo::Test
