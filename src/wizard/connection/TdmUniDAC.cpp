/*
 * Opens the program's one database connection from the main window's texts. An empty port text
 * becomes 0. The statement time limit comes from the module's own value, or else from the
 * program's QSettings. A connection that is still closed after open is reported in a message box.
 * parseIntegerText gives other callers the same integer rule.
 */
#include "wizard/connection/TdmUniDAC.h"

#include "core/Errors.h"
#include "wizard/state/DialogSeam.h"

#include <QCoreApplication>
#include <QSettings>

namespace Qelvo {

namespace {
struct TdmUniDACTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Connection)
};
/** No port is the family's own one (0); a number beyond TCP's range is refused before any attempt. */
int portNumber(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0;
    // The message names the field: the window shows several numbers' worth of text boxes.
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    if (!ok)
        throw ConversionError(TdmUniDACTexts::tr("Port: '%1' não é um valor inteiro válido.").arg(text));
    if (port < 0 || port > 65535)
        throw ConversionError(TdmUniDACTexts::tr(
            "A porta %1 não existe: informe um número de 1 a 65535, ou deixe a porta vazia.")
                                  .arg(text));
    return port;
}
} // namespace

// Reads the key on every call, so a changed setting reaches the next Connect. For example, 3000000
// seconds is cut to 2147483, which is 2147483000 ms, just under the int limit of 2147483647.
int statementTimeoutSetting()
{
    const QSettings settings(QStringLiteral("Qelvo"), QCoreApplication::applicationName());
    bool ok = false;
    const int seconds = settings.value(QStringLiteral("StatementTimeout")).toInt(&ok);
    // PostgreSQL counts the limit in int milliseconds.
    return ok && seconds > 0 ? std::min(seconds, 2147483) : 0;
}

int parseIntegerText(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw ConversionError(TdmUniDACTexts::tr("'%1' não é um valor inteiro válido.").arg(text));
    return value;
}

void TdmUniDAC::Connect(const QString& AProvider, const QString& AHost, const QString& ADatabase,
    const QString& APort, const QString& AUserName, const QString& APassword, const QString& ADll)
{
    Q_UNUSED(ADll);
    // Closed first so every setting below applies to a fresh open of the same object. A bad port
    // text throws at setPort, after the old connection has already been closed.
    Connection.close();
    Connection.setDatabase(ADatabase);
    Connection.setProviderName(AProvider);
    Connection.setPassword(APassword);
    Connection.setPort(portNumber(APort));
    Connection.setServer(AHost);
    Connection.setUsername(AUserName);
    Connection.setStatementTimeout(StatementTimeout.value_or(statementTimeoutSetting()));
    Connection.open();
    if (!Connection.connected())
        dialogResponder().message(
            DialogResponder::Icon::None, applicationTitle(), TdmUniDACTexts::tr("Não conectou."));
}

} // namespace Qelvo
