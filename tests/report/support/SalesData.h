#pragma once

#include "MemoryDataSource.h"

#include "report/TfrxDBDataset.h"

#include <memory>

namespace Qelvo {
class TfrxReport;
}

namespace Qelvo::Test {

/**
 * Deterministic sales data in three linked levels: sales (master, sorted by
 * region and customer), their items (detail, by id_venda) and the lots of
 * each item (subdetail, by id_item; only every third item has lots). Each
 * level has its report data set: frxDBVendas, frxDBItens, frxDBLotes.
 */
class SalesData
{
public:
    SalesData(int sales, int itemsPerSale, int customers = 3);

    MemoryDataSource vendas;
    MemoryDataSource itens;
    MemoryDataSource lotes;
    TfrxDBDataset dbVendas { QStringLiteral("frxDBVendas"), QStringLiteral("frxDBVendas") };
    TfrxDBDataset dbItens { QStringLiteral("frxDBItens"), QStringLiteral("frxDBItens") };
    TfrxDBDataset dbLotes { QStringLiteral("frxDBLotes"), QStringLiteral("frxDBLotes") };

    /** Adds the three data sets to the report's DataSets and EnabledDataSets. */
    void registerIn(TfrxReport& report);

    /** Cents of each sale and of all sales, for checking totals. */
    QList<qint64> saleCents;
    qint64 totalCents = 0;

    struct Rows;

private:
    explicit SalesData(Rows rows);
};

} // namespace Qelvo::Test
