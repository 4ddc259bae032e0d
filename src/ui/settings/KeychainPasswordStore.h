#pragma once

#include "ui/settings/PasswordStore.h"

namespace Qelvo::Ui {

/**
 * Passwords in the system keyring (Secret Service, KWallet, the Windows
 * credential store or the macOS keychain) through QtKeychain. Calls wait for
 * the keyring's answer, except readPasswordLater. Once the keyring has answered that there is no
 * service, later calls do not ask again during this run, so a desktop without
 * one never waits twice. Never falls back to storing in clear text.
 */
class KeychainPasswordStore final : public IPasswordStore
{
public:
    std::optional<QString> readPassword(const QString& section) override;
    void readPasswordLater(const QString& section, QObject* context, PasswordAnswer answer) override;
    bool writePassword(const QString& section, const QString& password, QString* reason) override;
    void removePassword(const QString& section) override;

private:
    bool m_unavailable = false;
};

/** Keyring entry name of a settings section: sections match ignoring case, so do the entries. */
QString passwordKey(const QString& section);

} // namespace Qelvo::Ui
