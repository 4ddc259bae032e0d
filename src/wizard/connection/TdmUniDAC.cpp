#include "wizard/connection/TdmUniDAC.h"

#include "core/Errors.h"
#include "wizard/state/DialogSeam.h"

#include <QCoreApplication>

namespace Qelvo {

namespace {
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Connection)
};
} // namespace

int parseIntegerText(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw ConversionError(Texts::tr("'%1' não é um valor inteiro válido.").arg(text));
    return value;
}

void TdmUniDAC::Connect(const QString& AProvider, const QString& AHost, const QString& ADatabase,
    const QString& APort, const QString& AUserName, const QString& APassword, const QString& ADll)
{
    Q_UNUSED(ADll);
    Connection.close();
    Connection.setDatabase(ADatabase);
    Connection.setProviderName(AProvider);
    Connection.setPassword(APassword);
    Connection.setPort(parseIntegerText(APort));
    Connection.setServer(AHost);
    Connection.setUsername(AUserName);
    Connection.open();
    if (!Connection.connected())
        dialogResponder().message(
            DialogResponder::Icon::None, applicationTitle(), Texts::tr("Não conectou."));
}

} // namespace Qelvo
