#pragma once

#include <QString>

namespace Qelvo {

class Connection;

/** How much data the demonstration database gets. */
struct DemoSize
{
    int customers = 30;
    int products = 25;
    int sales = 240;
    int minItems = 1;
    int maxItems = 6;

    static DemoSize small() { return {}; }
    /** 100 sales of 100 items each are printed after the row limit: about 160 pages. */
    static DemoSize large() { return { 50, 200, 5000, 100, 100 }; }
};

/**
 * Builds the demonstration database on a connection: a small sales business
 * (clientes, produtos, vendas, itens) with deterministic data, the three
 * catalogue tables and a ready catalogue of two reports ("Vendas por Cliente":
 * sales grouped by customer with totals and their items as detail, plus a
 * filter-only city field; "Lista de Clientes"). Existing demo tables are
 * replaced. Runs in one transaction where the server allows.
 */
void buildDemoDatabase(Connection& connection, const DemoSize& size = DemoSize::small());

} // namespace Qelvo
