#pragma once

#include "LayoutBuilder.h"
#include "SalesData.h"

#include "report/TfrxReport.h"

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
    LayoutBuilder builder(page);
    const QList<LayoutField> master = {
        { QStringLiteral("cliente"), QStringLiteral("Cliente"), QStringLiteral("TEXTO"), QStringLiteral("5"),
            true, false },
        { QStringLiteral("id"), QStringLiteral("Venda"), QStringLiteral("NUMERO"), QStringLiteral("2"), false,
            false },
        { QStringLiteral("data"), QStringLiteral("Data"), QStringLiteral("DATA"), QStringLiteral("2,5"),
            false, false },
        { QStringLiteral("valor_total"), QStringLiteral("Valor"), QStringLiteral("VALOR"),
            QStringLiteral("3"), false, true },
    };
    const QList<LayoutField> items = {
        { QStringLiteral("produto"), QStringLiteral("Produto"), QStringLiteral("TEXTO"), QStringLiteral("6"),
            false, false },
        { QStringLiteral("qtd"), QStringLiteral("Qtd"), QStringLiteral("NUMERO"), QStringLiteral("2"), false,
            false },
        { QStringLiteral("valor"), QStringLiteral("Valor"), QStringLiteral("VALOR"), QStringLiteral("3"),
            false, true },
    };
    const QList<LayoutField> lots = {
        { QStringLiteral("lote"), QStringLiteral("Lote"), QStringLiteral("TEXTO"), QStringLiteral("4"), false,
            false },
        { QStringLiteral("qtd"), QStringLiteral("Qtd"), QStringLiteral("NUMERO"), QStringLiteral("2"), false,
            false },
    };
    builder.dataSource(
        1, QStringLiteral("Vendas"), &data.dbVendas, master, QStringLiteral("Região = \"Norte\""), [&] {
            builder.dataSource(2, QStringLiteral("Itens"), &data.dbItens, items, {},
                [&] { builder.dataSource(3, QStringLiteral("Lotes"), &data.dbLotes, lots); });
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
