#pragma once

#include "wizard/state/TitledItem.h"

#include <QString>

#include <memory>

namespace Qelvo {

/**
 * The repository of named SQL commands (table qelvo_reposql). Every data
 * source takes its SQL from one entry; the field and filter windows read
 * entries through here, the catalogue editor opens the repository window.
 */
class IQelvoRepoSQL
{
public:
    virtual ~IQelvoRepoSQL() = default;
    IQelvoRepoSQL() = default;
    IQelvoRepoSQL(const IQelvoRepoSQL&) = delete;
    IQelvoRepoSQL& operator=(const IQelvoRepoSQL&) = delete;

    /** Replaces \a ALista with every entry (title, id), sorted by title. */
    virtual IQelvoRepoSQL& ListarTodos(TitledItems& ALista) = 0;
    /** The SQL text of entry \a AId; empty when there is no such entry. */
    virtual QString GetSQL(qint32 AId) = 0;
    /** A new entry when \a AId is below 1, else overwrites entry \a AId. */
    virtual IQelvoRepoSQL& Salvar(qint32 AId, const QString& ATitulo, const QString& ASQL) = 0;
    virtual IQelvoRepoSQL& Excluir(qint32 AId) = 0;
    /** Shows the repository window modally; returns when it closes. */
    virtual IQelvoRepoSQL& ShowView() = 0;
};

class TQelvoRepoSQL final : public IQelvoRepoSQL, public std::enable_shared_from_this<TQelvoRepoSQL>
{
public:
    static std::shared_ptr<IQelvoRepoSQL> New();

    IQelvoRepoSQL& ListarTodos(TitledItems& ALista) override;
    QString GetSQL(qint32 AId) override;
    IQelvoRepoSQL& Salvar(qint32 AId, const QString& ATitulo, const QString& ASQL) override;
    IQelvoRepoSQL& Excluir(qint32 AId) override;
    IQelvoRepoSQL& ShowView() override;
};

/** Number of data sources (qelvo_reports rows) linked to repository entry \a repoId. */
qint32 countDataSourcesUsing(qint32 repoId);

} // namespace Qelvo
