#pragma once

#include "db/ServerKind.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace Qelvo {

class Connection;
class DataSet;

/**
 * The field metadata controller: derives a data source's field rows
 * (qelvo_fields) from its SQL text, writes and renumbers them, lists them for
 * the field window, records the connection and server family, and opens the
 * wizard's main windows.
 *
 * SQL texts are in the select layout: "SELECT" alone on a line, one select
 * item per line ending in ",", an optional " AS " alias, a line starting with
 * FROM, then the marker lines "-- WHERE" and "-- ORDER BY". A line holding
 * "FILTRO:" declares a field that only serves as a filter.
 */
class IQelvoTrataDados
{
public:
    virtual ~IQelvoTrataDados() = default;
    IQelvoTrataDados() = default;
    IQelvoTrataDados(const IQelvoTrataDados&) = delete;
    IQelvoTrataDados& operator=(const IQelvoTrataDados&) = delete;

    /** A starting SELECT of every column of \a ATable, in the select layout. */
    virtual QStringList GenerateSQL(const QString& ATable) = 0;
    /**
     * Brings the field rows of data source \a AID in line with the items of
     * \a ASql: new items get rows, rows of vanished items go, existing rows
     * keep what the user set. All of it in one transaction.
     */
    virtual IQelvoTrataDados& GenerateFields(qint32 AID, const QStringList& ASql) = 0;
    /** Renumbers the positioned fields (SelectedFieldsDataSet) 1..n, grouped fields first. */
    virtual IQelvoTrataDados& CorrigePosicoes() = 0;
    virtual IQelvoTrataDados& ConfigFields() = 0;
    virtual IQelvoTrataDados& ConfigFiltros() = 0;
    virtual IQelvoTrataDados& ConfigRelatorios() = 0;
    /** Writes the current row of \a ADataset over the stored row with its id_field. */
    virtual IQelvoTrataDados& UpdateFields(DataSet* ADataset) = 0;
    /** Inserts the current row of \a ADataSet as a new row (the database makes its id_field). */
    virtual IQelvoTrataDados& InsertFields(DataSet* ADataSet) = 0;
    /** Reopens \a ADataSet on the fields of \a AID_Report by title; filter-only ones only when \a
     * AListaFiltros. */
    virtual IQelvoTrataDados& ListaTodosFields(DataSet* ADataSet, qint32 AID_Report, bool AListaFiltros) = 0;
    /** Reopens \a ADataSet on the positioned fields of \a AID_Report by position. */
    virtual IQelvoTrataDados& ListaFieldsSelecionados(DataSet* ADataSet, qint32 AID_Report) = 0;
    virtual IQelvoTrataDados& SetConnection(Connection* AConnection) = 0;
    /** Sets ServerKind from a family name; a name that matches none leaves it unchanged. */
    virtual IQelvoTrataDados& SetServer(const QString& AServer) = 0;
};

class TQelvoTrataDados final : public IQelvoTrataDados
{
public:
    static std::shared_ptr<IQelvoTrataDados> New();

    QStringList GenerateSQL(const QString& ATable) override;
    IQelvoTrataDados& GenerateFields(qint32 AID, const QStringList& ASql) override;
    IQelvoTrataDados& CorrigePosicoes() override;
    IQelvoTrataDados& ConfigFields() override;
    IQelvoTrataDados& ConfigFiltros() override;
    IQelvoTrataDados& ConfigRelatorios() override;
    IQelvoTrataDados& UpdateFields(DataSet* ADataset) override;
    IQelvoTrataDados& InsertFields(DataSet* ADataSet) override;
    IQelvoTrataDados& ListaTodosFields(DataSet* ADataSet, qint32 AID_Report, bool AListaFiltros) override;
    IQelvoTrataDados& ListaFieldsSelecionados(DataSet* ADataSet, qint32 AID_Report) override;
    IQelvoTrataDados& SetConnection(Connection* AConnection) override;
    IQelvoTrataDados& SetServer(const QString& AServer) override;
};

/** True when \a ASql holds a select line ("SELECT" alone, or "SELECT FIRST ..."), so fields can be generated
 * from it. */
bool hasSelectLine(const QStringList& ASql);

/**
 * The SQL text of one value of a field row: null when the text is blank;
 * the numeric columns (id_report, posicao, tamanho) bare, with the locale's
 * decimal comma turned into a point; every other text as a quoted literal,
 * blanks kept.
 */
QString fieldValueSql(const QString& columnName, const QString& text, TServerKind kind);

} // namespace Qelvo
