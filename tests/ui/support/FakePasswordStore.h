#pragma once

#include "ui/settings/KeychainPasswordStore.h"

#include <QMap>

namespace Qelvo::Test {

/** The keyring of the window tests: a map under the program's entry names; "no service" on demand. */
class FakePasswordStore final : public Ui::IPasswordStore
{
public:
    QMap<QString, QString> entries; ///< entry name (passwordKey) -> password
    bool serviceRunning = true;

    std::optional<QString> readPassword(const QString& section) override
    {
        if (!serviceRunning || !entries.contains(Ui::passwordKey(section)))
            return std::nullopt;
        return entries.value(Ui::passwordKey(section));
    }
    bool writePassword(const QString& section, const QString& password, QString* reason) override
    {
        if (!serviceRunning) {
            if (reason)
                *reason = QStringLiteral("nenhum chaveiro do sistema está disponível");
            return false;
        }
        entries.insert(Ui::passwordKey(section), password);
        return true;
    }
    void removePassword(const QString& section) override
    {
        if (serviceRunning)
            entries.remove(Ui::passwordKey(section));
    }
};

} // namespace Qelvo::Test
