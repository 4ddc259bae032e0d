#include "ui/settings/ConnectionProfile.h"

#include "ui/settings/PasswordStore.h"
#include "wizard/connection/ConnectionSettings.h"

namespace Qelvo::Ui {

ConnectionProfile ConnectionProfile::load(const QString& section, IPasswordStore& store)
{
    const ConnectionSettings settings = ConnectionSettings::load(section);
    ConnectionProfile profile;
    profile.hostName = settings.hostName;
    profile.port = settings.port;
    profile.userName = settings.userName;
    profile.database = settings.database;
    profile.dll = settings.dll;
    // Only sections of the file have a password; asking the keyring for every
    // text typed into the server box would be slow and pointless.
    if (ConnectionSettings::sections().contains(section, Qt::CaseInsensitive))
        profile.password = store.readPassword(section).value_or(settings.legacyPassword);
    return profile;
}

ConnectionProfile::PasswordOutcome ConnectionProfile::save(
    const QString& section, IPasswordStore& store, QString* reason) const
{
    ConnectionSettings settings;
    settings.hostName = hostName;
    settings.port = port;
    settings.userName = userName;
    settings.database = database;
    settings.dll = dll;
    settings.save(section);
    if (password.isEmpty()) {
        store.removePassword(section);
        return PasswordOutcome::Kept;
    }
    return store.writePassword(section, password, reason) ? PasswordOutcome::Kept : PasswordOutcome::NotKept;
}

} // namespace Qelvo::Ui
