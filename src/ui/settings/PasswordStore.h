#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

class QObject;

namespace Qelvo::Ui {

/**
 * Where the main window keeps the connection passwords, one per settings
 * section: the system keyring in the program, a map in memory in tests. The
 * settings file never holds them.
 */
class IPasswordStore
{
public:
    virtual ~IPasswordStore() = default;
    IPasswordStore() = default;
    IPasswordStore(const IPasswordStore&) = delete;
    IPasswordStore& operator=(const IPasswordStore&) = delete;

    /**
     * The password kept for \a section; nothing when none is kept or there is no
     * keyring. May wait for the keyring: for a user's click, not for showing a window.
     */
    virtual std::optional<QString> readPassword(const QString& section) = 0;
    using PasswordAnswer = std::function<void(const std::optional<QString>& password)>;
    /**
     * Asks for the password of \a section without waiting: \a answer gets what
     * readPassword would return, later, from the event loop, unless \a context
     * is gone by then. This one answers at once; the keyring's answers later.
     */
    virtual void readPasswordLater(const QString& section, QObject* context, PasswordAnswer answer)
    {
        Q_UNUSED(context);
        answer(readPassword(section));
    }
    /**
     * Keeps \a password for \a section. Returns false, with the reason in
     * \a reason, when it could not be kept (no keyring service, access refused).
     */
    virtual bool writePassword(const QString& section, const QString& password, QString* reason) = 0;
    /** Forgets the password of \a section; nothing happens when none is kept. */
    virtual void removePassword(const QString& section) = 0;
};

/** A store that keeps nothing (a program run without a keyring, the screenshot tour). */
class NoPasswordStore final : public IPasswordStore
{
public:
    std::optional<QString> readPassword(const QString&) override { return std::nullopt; }
    bool writePassword(const QString&, const QString&, QString* reason) override;
    void removePassword(const QString&) override { }
};

} // namespace Qelvo::Ui
