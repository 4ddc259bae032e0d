/*
 * Builds the errors: each keeps its message and the UTF-8 copy that what() returns, and a database
 * error adds the driver's text to its message.
 */
#include "core/Errors.h"

namespace Qelvo {

Error::Error(QString message)
    : m_message(std::move(message))
    , m_what(m_message.toUtf8())
{
}

static QString joinDatabaseMessage(const QString& message, const QString& driverText)
{
    if (driverText.isEmpty() || message.contains(driverText))
        return message;
    if (message.isEmpty())
        return driverText;
    return message + QStringLiteral(": ") + driverText;
}

DatabaseError::DatabaseError(QString message, QString driverText, QString sql)
    : Error(joinDatabaseMessage(message, driverText))
    , m_driverText(std::move(driverText))
    , m_sql(std::move(sql))
{
}

SilentAbort::SilentAbort()
    : Error(QString())
{
}

} // namespace Qelvo
