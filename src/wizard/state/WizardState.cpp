/*
 * Holds the process-wide wizard state, writes a filter entry in the text form the SQL file keeps,
 * and gives out the active connection, throwing a DatabaseError when there is none.
 */
#include "wizard/state/WizardState.h"

#include "core/Errors.h"
#include "db/Connection.h"

#include <QCoreApplication>

namespace Qelvo {

namespace {
struct WizardStateTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Wizard)
};
} // namespace

WizardState& wizardState()
{
    static WizardState state;
    return state;
}

QString TFilterText::stored() const
{
    // For example, SQL "a|b" with no description is stored as "|a|b", so the first bar still
    // separates the two.
    if (description.isEmpty() && !sql.contains(u'|'))
        return sql;
    return description + u'|' + sql;
}

Connection& activeConnection()
{
    Connection* connection = wizardState().ActiveConnection;
    if (!connection)
        throw DatabaseError(WizardStateTexts::tr("Não conectado ao banco."));
    return *connection;
}

void WizardState::useConnection(Connection* connection)
{
    ActiveConnection = connection;
    // A null connection keeps the previous ServerKind.
    if (connection)
        ServerKind = connection->serverKind();
}

} // namespace Qelvo
