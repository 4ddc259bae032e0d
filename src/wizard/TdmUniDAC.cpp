/*
 * Maps the server text the user picked to a provider name and parses the port. It then reopens the
 * connection with the given settings and tells the user when it did not connect. ADll is ignored.
 */
#include "wizard/TdmUniDAC.h"

#include "core/Errors.h"
#include "wizard/DialogSeam.h"

namespace Qelvo {

QString providerForServerText(const QString& text)
{
    const QString upper = asciiUpper(text);
    // Matches when the upper-cased text occurs anywhere in the label, so "mariadb" or "mysql" give
    // MySQL and "interbase" gives Interbase. Any other text is passed on as typed.
    if (!upper.isEmpty() && QStringLiteral("MYSQL/MARIADB").contains(upper))
        return QStringLiteral("MySQL");
    if (!upper.isEmpty() && QStringLiteral("FIREBIRD/INTERBASE").contains(upper))
        return QStringLiteral("Interbase");
    return text;
}

int parseIntegerText(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Surrounding spaces are allowed. Empty or non-numeric text throws ConversionError.
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' não é um valor inteiro válido.").arg(text));
    return value;
}

void TdmUniDAC::Connect(const QString& AProvider, const QString& AHost, const QString& ADatabase,
                        const QString& APort, const QString& AUserName, const QString& APassword,
                        const QString& ADll)
{
    Q_UNUSED(ADll);
    const QString provider = providerForServerText(AProvider);
    // Closes first so the new settings apply to a fresh open.
    Connection.close();
    Connection.setDatabase(ADatabase);
    Connection.setProviderName(provider);
    Connection.setProviderLabel(AProvider.trimmed());
    Connection.setPassword(APassword);
    // A bad port throws here, after the old connection has been closed and before open is tried.
    Connection.setPort(parseIntegerText(APort));
    Connection.setServer(AHost);
    Connection.setUsername(AUserName);
    Connection.open();
    if (!Connection.connected())
        dialogResponder().message(DialogResponder::Icon::None, applicationTitle(), QStringLiteral("Não conectou."));
}

} // namespace Qelvo
