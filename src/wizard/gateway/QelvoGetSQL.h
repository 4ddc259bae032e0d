#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace Qelvo {

/** The few places where the wizard's SQL differs between server families (read from ServerKind). */
class IQelvoGetSQL
{
public:
    virtual ~IQelvoGetSQL() = default;
    IQelvoGetSQL() = default;
    IQelvoGetSQL(const IQelvoGetSQL&) = delete;
    IQelvoGetSQL& operator=(const IQelvoGetSQL&) = delete;

    /** Limits the rows of \a ASql in place (LIMIT line, or FIRST on a lone SELECT line) and returns its text.
     */
    virtual QString AddLimit(QStringList& ASql, qint32 ALimit) = 0;
    virtual QString GetShowTables() = 0;
    virtual QString GetShowViews() = 0;
    /** Format text with one %s for a table name: its columns without rows. */
    virtual QString GetDescTables() = 0;
};

class TQelvoGetSQL final : public IQelvoGetSQL
{
public:
    static std::shared_ptr<IQelvoGetSQL> New();

    QString AddLimit(QStringList& ASql, qint32 ALimit) override;
    QString GetShowTables() override;
    QString GetShowViews() override;
    QString GetDescTables() override;
};

} // namespace Qelvo
