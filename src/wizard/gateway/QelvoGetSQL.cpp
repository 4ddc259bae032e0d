/*
 * Builds the SQL pieces that differ by server family, choosing by wizardState().ServerKind on each
 * call.
 */
#include "wizard/gateway/QelvoGetSQL.h"

#include "wizard/state/WizardState.h"

namespace Qelvo {

std::shared_ptr<IQelvoGetSQL> TQelvoGetSQL::New()
{
    return std::make_shared<TQelvoGetSQL>();
}

// On Firebird with ALimit 10, a line that is only SELECT becomes "SELECT FIRST 10", and without
// such a line nothing changes. Other servers get a "LIMIT 10" line appended. The contains check
// stops a second call from adding the clause again.
QString TQelvoGetSQL::AddLimit(QStringList& ASql, qint32 ALimit)
{
    if (wizardState().ServerKind == skFirebird) {
        const QString clause = QStringLiteral("FIRST %1").arg(ALimit);
        if (!ASql.join(u'\n').contains(clause)) {
            // Only a SELECT standing alone on its line can take the clause.
            for (QString& line : ASql) {
                if (line.trimmed() == QLatin1String("SELECT"))
                    line = QStringLiteral("SELECT ") + clause;
            }
        }
    } else {
        const QString clause = QStringLiteral("LIMIT %1").arg(ALimit);
        if (!ASql.join(u'\n').contains(clause))
            ASql << clause;
    }
    return ASql.join(u'\n');
}

QString TQelvoGetSQL::GetShowTables()
{
    return {};
}

QString TQelvoGetSQL::GetShowViews()
{
    return {};
}

// A kind outside these four falls out of the switch and gets an empty text.
QString TQelvoGetSQL::GetDescTables()
{
    switch (wizardState().ServerKind) {
    case skMySQL:
        return QStringLiteral("SELECT * FROM %s LIMIT 0");
    case skFirebird:
        return QStringLiteral("SELECT FIRST 0 * FROM %s");
    case skPostgreSQL:
        return QStringLiteral("SELECT * FROM %s t LIMIT 0");
    case skSQLite:
        return QStringLiteral("SELECT * FROM %s  LIMIT 0");
    }
    return {};
}

} // namespace Qelvo
