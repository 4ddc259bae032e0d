#pragma once

#include "db/Connection.h"

#include <QString>
#include <QStringList>

namespace Qelvo::Test {

/**
 * A small music store for tests that filter masters, details and subdetails
 * on every family. Its rows are few and chosen by hand:
 *
 *   customers (qt_store_customers: id, name, country)
 *     Brasil:   1 Ana Souza (2023 only), 2 Bruno Lima (2022 only),
 *               3 Carla Dias (2022 and 2023), 4 Diego Rocha (no invoices)
 *     Portugal: 5 Eduarda Faria (2023 only), 6 Filipe Gonçalves (2022 only),
 *               7 Graça O'Neill (no invoices)
 *     Chile:    8 Isidora Araya (2023 only)
 *   invoices (qt_store_invoices: id, customer_id, invoice_date, total)
 *     2022:  1 Bruno 10/03 3,27   2 Carla 21/07 1,99   3 Filipe 30/11 3,96
 *            4 Bruno 31/12 2,58                                  (sum 11,80)
 *     2023:  5 Ana 01/01 4,97     6 Ana 14/02 0,99     7 Carla 30/04 5,86
 *            8 Eduarda 15/06 3,96 9 Eduarda 09/09 13,89
 *           11 Carla 20/11 3,87  10 Isidora 31/12 1,98          (sum 35,52)
 *   invoice lines (qt_store_lines: id, invoice_id, track, unit_price, quantity);
 *     an invoice's total is the sum of its lines' unit_price * quantity.
 *     Tracks with LIKE's own characters: "100% Samba" (invoice 5) and
 *     "Samba_de_Uma_Nota_Só" (invoice 7).
 */
QStringList sampleStoreTables();

/** Drops the sample store's tables where they exist, creates and fills them. */
void createSampleStore(Connection& connection);

/** The catalogue rows of the report "Clientes por País". */
struct SampleStoreReport
{
    qint32 report = 0; ///< the "relatorio" node, at the catalogue's root
    qint32 clientes = 0; ///< master "Clientes": grouped by PAÍS, NOME printed; CÓDIGO not shown
    qint32 faturas = 0; ///< detail "Faturas": DATA, NÚMERO, TOTAL (totalled)
    /// subdetail "Itens": FAIXA, PREÇO, QTD, VALOR (unit_price * quantity, totalled), in the order
    /// entered (LINHA: not shown, sorted)
    qint32 itens = 0;

    /** The data sources' ids as ReportIdList holds them: "clientes,faturas,itens". */
    QString idList() const;
};

/**
 * Adds "Clientes por País" to the catalogue of the connection the wizard
 * uses (see openWizardCatalogue). Every data source's SQL keeps the
 * "-- WHERE" and "-- ORDER BY" lines; the detail and the subdetail follow
 * the row above through "WHERE ... = :id" before their "-- WHERE".
 */
SampleStoreReport addSampleStoreReport();

/** Both: the store's tables on \a connection and its report in the wizard's catalogue. */
SampleStoreReport buildSampleStore(Connection& connection);

} // namespace Qelvo::Test
