/*
 * Maps between a settings file section and the profile shown in the main window, routing the
 * password through an IPasswordStore. load copies the section's values and notes whether the
 * section exists; save writes the section, then stores or removes the password.
 */
#include "ui/settings/ConnectionProfile.h"

#include "ui/settings/PasswordStore.h"
#include "wizard/connection/ConnectionSettings.h"

namespace Qelvo::Ui {

ConnectionProfile ConnectionProfile::load(const QString& section)
{
    const ConnectionSettings settings = ConnectionSettings::load(section);
    ConnectionProfile profile;
    profile.hostName = settings.hostName;
    profile.port = settings.port;
    profile.userName = settings.userName;
    profile.database = settings.database;
    profile.dll = settings.dll;
    profile.password = settings.legacyPassword;
    // Matching ignores case, so a section written as "MySQL" counts as saved when asked for as
    // "mysql".
    profile.saved = ConnectionSettings::sections().contains(section, Qt::CaseInsensitive);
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
    // An empty password removes the store's entry and still reports Kept, since there was nothing
    // to keep.
    if (password.isEmpty()) {
        store.removePassword(section);
        return PasswordOutcome::Kept;
    }
    return store.writePassword(section, password, reason) ? PasswordOutcome::Kept : PasswordOutcome::NotKept;
}

} // namespace Qelvo::Ui
