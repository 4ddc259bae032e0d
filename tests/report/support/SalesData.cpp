/*
 * Builds a fixed set of sales, items and lots, then wires them as three linked memory data sources
 * with a report data set for each. generate() produces the rows together with exact totals in
 * cents. The private constructor links items to sales and lots to items, and points each data set
 * at its source. registerIn() then exposes the three data sets to a report.
 */
#include "SalesData.h"

#include "report/TfrxReport.h"

#include <QDate>

namespace Qelvo::Test {

// Carries the generated rows into the private constructor, so the members can be initialised from
// a single generate() call.
struct SalesData::Rows
{
    QList<QVariantList> vendas, itens, lotes;
    QList<qint64> saleCents;
    qint64 total = 0;
};

static SalesData::Rows generate(int sales, int itemsPerSale, int customers)
{
    static const char* names[] = { "Ana Souza", "Bruno Lima", "Carla Dias", "Diego Alves", "Elisa Rocha",
        "Fábio Nunes", "Gabriela Reis", "Heitor Melo", "Iara Campos", "João Prado" };
    static const char* products[]
        = { "Parafuso", "Porca", "Arruela", "Broca", "Martelo", "Serrote", "Trena" };
    SalesData::Rows r;
    int itemId = 0;
    for (int s = 0; s < sales; ++s) {
        // With 6 sales and 3 customers, s = 0..5 maps to customers 0,0,1,1,2,2, so each customer's
        // sales are contiguous.
        const int customer = s * customers / std::max(1, sales); // sales come sorted by customer
        QString name = QString::fromUtf8(names[customer % 10]);
        // Names repeat after ten; customer 12 becomes "Carla Dias 2".
        if (customer >= 10)
            name += QStringLiteral(" %1").arg(customer / 10 + 1);
        // The first half of the customers go to Norte: with 3 customers, 0 and 1 are Norte and 2
        // is Sul.
        const QString region
            = customer < (customers + 1) / 2 ? QStringLiteral("Norte") : QStringLiteral("Sul");
        qint64 cents = 0;
        const int saleId = s + 1;
        for (int i = 0; i < itemsPerSale; ++i) {
            ++itemId;
            // For item 1: qtd = 1 + 7 % 9 = 8, and price = 150 + 3571 = 3721 cents, so the value
            // is 29768 cents.
            const int qtd = 1 + (itemId * 7) % 9;
            const qint64 priceCents = 150 + (itemId * 3571) % 250000;
            const qint64 valueCents = qtd * priceCents;
            cents += valueCents;
            r.itens.append({ itemId, saleId, QString::fromUtf8(products[itemId % 7]), qtd, priceCents / 100.0,
                valueCents / 100.0 });
            // Every third item gets two lots, with quantities 2 and 4.
            if (itemId % 3 == 0)
                for (int l = 1; l <= 2; ++l)
                    r.lotes.append({ itemId, QStringLiteral("L%1-%2").arg(itemId).arg(l), l * 2 });
        }
        // Each sale's date is one day later than the previous one's, wrapping after 365 days.
        r.vendas.append({ saleId, name, region, QDate(2024, 1, 1).addDays(s % 365), cents / 100.0 });
        r.saleCents.append(cents);
        r.total += cents;
    }
    return r;
}

SalesData::SalesData(int sales, int itemsPerSale, int customers)
    : SalesData(generate(sales, itemsPerSale, customers))
{
}

SalesData::SalesData(Rows rows)
    : vendas({ QStringLiteral("id"), QStringLiteral("cliente"), QStringLiteral("regiao"),
                 QStringLiteral("data"), QStringLiteral("valor_total") },
        rows.vendas)
    , itens({ QStringLiteral("id"), QStringLiteral("id_venda"), QStringLiteral("produto"),
                QStringLiteral("qtd"), QStringLiteral("preco"), QStringLiteral("valor") },
          rows.itens)
    , lotes({ QStringLiteral("id_item"), QStringLiteral("lote"), QStringLiteral("qtd") }, rows.lotes)
    , saleCents(rows.saleCents)
    , totalCents(rows.total)
{
    // Lots are keyed on the item's id, so a lot re-read follows the item cursor, which in turn
    // follows the sale cursor.
    itens.linkTo(&vendas, QStringLiteral("id"), QStringLiteral("id_venda"));
    lotes.linkTo(&itens, QStringLiteral("id"), QStringLiteral("id_item"));
    dbVendas.DataSet = &vendas;
    dbItens.DataSet = &itens;
    dbLotes.DataSet = &lotes;
}

void SalesData::registerIn(TfrxReport& report)
{
    for (TfrxDBDataset* ds : { &dbVendas, &dbItens, &dbLotes }) {
        report.DataSets().Add(ds);
        report.EnabledDataSets().Add(ds);
    }
}

} // namespace Qelvo::Test
