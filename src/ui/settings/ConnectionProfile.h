#pragma once

#include <QString>

namespace Qelvo::Ui {

class IPasswordStore;

/**
 * The six connection values of the main window for one server family: the
 * settings file's section (qelvoreport_demo.ini) plus the password, which is
 * kept in the password store. A password still written in an old settings
 * file is read from there until the section is saved again, which moves it
 * to the store and takes it out of the file.
 */
struct ConnectionProfile
{
    QString hostName;
    QString port;
    QString userName;
    QString password;
    QString database;
    QString dll;

    /**
     * Whether the section is in the settings file, so that the store may keep a
     * password for it (the store is asked only then: not for every text typed
     * into the server box).
     */
    bool saved = false;

    /**
     * The file's values; a missing file, section or key reads as empty text.
     * The password is an old file's, if any: the store's is asked for apart,
     * so that showing the window never waits for the keyring.
     */
    static ConnectionProfile load(const QString& section);

    enum class PasswordOutcome { Kept, NotKept };
    /**
     * Writes the section (FileError when the file cannot be written; the
     * password store is then left alone), then keeps the password in the
     * store, or forgets it there when empty. NotKept (with \a reason) when
     * the store could not keep it.
     */
    PasswordOutcome save(const QString& section, IPasswordStore& store, QString* reason = nullptr) const;
};

} // namespace Qelvo::Ui
