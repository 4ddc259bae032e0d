/*
 * Brackets one statement between the session control's start and end marks, so SQLite's deadline
 * covers exactly that work.
 */
#include "db/StatementRun_p.h"

#include "core/Errors.h"
#include "core/ResponsiveWait.h"
#include "db/Connection.h"
#include "db/SessionControl_p.h"

namespace Qelvo::Internal {

void runStatement(Connection& connection, const std::function<void()>& work)
{
    SessionControl& control = connection.sessionControl();
    control.statementStarted();
    try {
        ResponsiveWaitScope::run(
            work, [&connection] { connection.cancelRunningStatement(); }, &connection);
    } catch (const DatabaseError& e) {
        control.statementEnded();
        // statementEnded runs first on every path. A DatabaseError caused by the SQLite deadline
        // is then replaced by one naming the limit, keeping the driver text and the SQL.
        if (control.takeTimedOut())
            throw DatabaseError(Connection::tr("O comando SQL passou do limite de tempo de %1 s e foi "
                                               "interrompido.")
                                    .arg(control.statementTimeoutSeconds()),
                e.driverText(), e.sql());
        throw;
    } catch (...) {
        control.statementEnded();
        throw;
    }
    control.statementEnded();
}

} // namespace Qelvo::Internal
