#pragma once

#include "ui/settings/KeychainPasswordStore.h"

#include <QList>
#include <QMap>
#include <QPointer>

namespace Qelvo::Test {

/**
 * The keyring of the window tests: a map under the program's entry names; "no
 * service" on demand; with answerLater, reads without waiting answer only when
 * the test calls answer(), as a real keyring answers after a while.
 */
class FakePasswordStore final : public Ui::IPasswordStore
{
public:
    QMap<QString, QString> entries; ///< entry name (passwordKey) -> password
    bool serviceRunning = true;
    bool answerLater = false;
    int waitedReads = 0; ///< reads that waited for the answer (readPassword)
    QList<std::function<void()>> pending;

    std::optional<QString> readPassword(const QString& section) override
    {
        ++waitedReads;
        return lookUp(section);
    }
    void readPasswordLater(const QString& section, QObject* context, PasswordAnswer answer) override
    {
        if (!answerLater) {
            answer(lookUp(section));
            return;
        }
        pending << [this, section, context = QPointer<QObject>(context), answer] {
            if (context)
                answer(lookUp(section));
        };
    }
    /** Answers every read still waiting, in order. */
    void answer()
    {
        for (const auto& reply : std::exchange(pending, {}))
            reply();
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

private:
    std::optional<QString> lookUp(const QString& section) const
    {
        if (!serviceRunning || !entries.contains(Ui::passwordKey(section)))
            return std::nullopt;
        return entries.value(Ui::passwordKey(section));
    }
};

} // namespace Qelvo::Test
