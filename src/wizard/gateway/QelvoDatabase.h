#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace Qelvo {

class DataSet;

/**
 * The one gateway through which the wizard's queries and statements run, on the
 * connection in the wizard state (ActiveConnection). Every query text it opens
 * is also written to temp/ (IQelvoComponents::SaveSQL) before it runs.
 */
class IQelvoDatabase
{
public:
    virtual ~IQelvoDatabase() = default;
    IQelvoDatabase() = default;
    IQelvoDatabase(const IQelvoDatabase&) = delete;
    IQelvoDatabase& operator=(const IQelvoDatabase&) = delete;

    /** Logs \a AComando, closes \a AQuery, sets its text and opens it. */
    virtual IQelvoDatabase& OpenQuery(DataSet* AQuery, const QString& AComando) = 0;
    /** Runs a statement inside a transaction; on failure rolls back and raises the database error. */
    virtual IQelvoDatabase& ExecSQL(const QString& AComando) = 0;
    /** Client-side order "posicao" (\a AOrdenar) or "agrupar DESC; posicao". */
    virtual IQelvoDatabase& IndexaPosicoes(DataSet* ADataSet, bool AOrdenar) = 0;
    /** A new query; with an empty command it comes back closed, without text, nothing logged. */
    virtual std::unique_ptr<DataSet> CreateQuery(const QString& AComando, bool ACachedUpd, bool AAbrir) = 0;
    virtual IQelvoDatabase& CreateQueryParams(const QString& AComando) = 0;
    virtual IQelvoDatabase& SetParam(const QString& AParamName, const QString& AParamValue) = 0;
    /**
     * Links \a ADataSet to \a ADataSource, the data source above it (none for
     * a master): every :parameter of its text takes the value of the column
     * of that name (in any letter case) in \a ADataSource's current row, and
     * it re-reads whenever that row changes. \a ADataSource must be open: its
     * columns are checked first, and a parameter that none of them (or, with
     * no \a ADataSource, nothing) could fill raises ConversionError naming the
     * data sources and the parameters, so that no detail runs empty in silence.
     */
    virtual IQelvoDatabase& SetMaster(DataSet* ADataSet, DataSet* ADataSource) = 0;
    virtual IQelvoDatabase& ExecuteQueryParams() = 0;
    virtual IQelvoDatabase& ApplyUpdates(DataSet* ADataSet) = 0;
    /** Drops cached changes and reads the query again. */
    virtual IQelvoDatabase& Refresh(DataSet* ADataset) = 0;
    /** The user's tables and views (names holding "QELVO_" in any case left out). */
    virtual IQelvoDatabase& ListTablesAndViews(QStringList& ALista) = 0;
    virtual void StartTransaction() = 0;
    virtual void Commit() = 0;
    virtual void RollBack() = 0;
};

class TQelvoDatabase final : public IQelvoDatabase
{
public:
    static std::shared_ptr<IQelvoDatabase> New();
    TQelvoDatabase();
    ~TQelvoDatabase() override;

    IQelvoDatabase& OpenQuery(DataSet* AQuery, const QString& AComando) override;
    IQelvoDatabase& ExecSQL(const QString& AComando) override;
    IQelvoDatabase& IndexaPosicoes(DataSet* ADataSet, bool AOrdenar) override;
    std::unique_ptr<DataSet> CreateQuery(const QString& AComando, bool ACachedUpd, bool AAbrir) override;
    IQelvoDatabase& CreateQueryParams(const QString& AComando) override;
    IQelvoDatabase& SetParam(const QString& AParamName, const QString& AParamValue) override;
    IQelvoDatabase& SetMaster(DataSet* ADataSet, DataSet* ADataSource) override;
    IQelvoDatabase& ExecuteQueryParams() override;
    IQelvoDatabase& ApplyUpdates(DataSet* ADataSet) override;
    IQelvoDatabase& Refresh(DataSet* ADataset) override;
    IQelvoDatabase& ListTablesAndViews(QStringList& ALista) override;
    void StartTransaction() override;
    void Commit() override;
    void RollBack() override;

private:
    std::unique_ptr<DataSet> newQuery() const;

    std::unique_ptr<DataSet> FQueryParams;
};

/**
 * How a detail SQL text follows the data source above it. masterFields: every
 * :parameter of the text (outside literals and comments), each once, in order
 * of appearance, ";"-separated; each takes the master's column of its name.
 * detailFields: for the parameters written as "column = :parameter", that
 * column (table alias dropped), ";"-separated.
 */
struct MasterLink
{
    QString masterFields;
    QString detailFields;
};
MasterLink masterLinkOf(const QStringList& sqlLines);

} // namespace Qelvo
