/*
 * Password stores built on QtKeychain, one entry per settings section under kService and a key
 * from passwordKey. The waiting calls run each job in a local event loop, while readPasswordLater
 * starts a self-deleting job and answers from its finished signal. Any answer showing no keyring
 * sets m_unavailable, after which every method returns at once without starting a job.
 */
#include "ui/settings/KeychainPasswordStore.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>

namespace Qelvo::Ui {

namespace {
struct KeychainPasswordStoreTexts
{
    // Gives tr() the KeychainPasswordStore translation context, although there is no QObject in
    // this file.
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Ui::KeychainPasswordStore)
};

const QString kService = QStringLiteral("qelvo-report-demo");

/** Runs a keyring job to its end (the keyring answers asynchronously). */
void runJob(QKeychain::Job& job)
{
    // The job lives on the caller's stack, so it must not delete itself when it finishes.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // Clicks and keys do not reach the windows while this waits, but the keyring's reply and
    // timers are still processed.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

QString noServiceText()
{
    return KeychainPasswordStoreTexts::tr("nenhum chaveiro do sistema está disponível");
}

/**
 * Without a keyring service (no session bus, no Secret Service, no KWallet)
 * the keyring answers NoBackendAvailable or, on Linux, OtherError: neither
 * gets better by asking again in this run.
 */
bool keyringMissing(QKeychain::Error error)
{
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented
        || error == QKeychain::OtherError;
}

QString reasonOf(const QKeychain::Job& job)
{
    // Only a refusal gets its own message; every other failure is reported as no keyring being
    // available.
    if (job.error() == QKeychain::AccessDeniedByUser || job.error() == QKeychain::AccessDenied)
        return KeychainPasswordStoreTexts::tr("o acesso ao chaveiro do sistema foi negado");
    return noServiceText();
}
} // namespace

bool NoPasswordStore::writePassword(const QString&, const QString&, QString* reason)
{
    if (reason)
        *reason = noServiceText();
    return false;
}

QString passwordKey(const QString& section)
{
    // For example, " MySQL " and "mysql" both give "conexao/mysql".
    return QStringLiteral("conexao/") + section.trimmed().toLower();
}

std::optional<QString> KeychainPasswordStore::readPassword(const QString& section)
{
    if (m_unavailable)
        return std::nullopt;
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(passwordKey(section));
    runJob(job);
    // Any error, including an entry that does not exist, returns nothing; only a missing keyring
    // stops later calls.
    if (keyringMissing(job.error()))
        m_unavailable = true;
    if (job.error() != QKeychain::NoError)
        return std::nullopt;
    return job.textData();
}

void KeychainPasswordStore::readPasswordLater(const QString& section, QObject* context, PasswordAnswer answer)
{
    if (m_unavailable) {
        answer(std::nullopt);
        return;
    }
    // The job deletes itself once it has answered; the answer is dropped with its context.
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(passwordKey(section));
    // With context as the receiver, the connection is dropped when context is destroyed, so the
    // answer is never called.
    QObject::connect(job, &QKeychain::Job::finished, context, [this, job, answer = std::move(answer)] {
        if (keyringMissing(job->error()))
            m_unavailable = true;
        answer(job->error() == QKeychain::NoError ? std::optional<QString>(job->textData()) : std::nullopt);
    });
    job->start();
}

bool KeychainPasswordStore::writePassword(const QString& section, const QString& password, QString* reason)
{
    if (m_unavailable) {
        if (reason)
            *reason = noServiceText();
        return false;
    }
    QKeychain::WritePasswordJob job(kService);
    job.setKey(passwordKey(section));
    job.setTextData(password);
    runJob(job);
    if (job.error() == QKeychain::NoError)
        return true;
    if (keyringMissing(job.error()))
        m_unavailable = true;
    if (reason)
        *reason = reasonOf(job);
    return false;
}

void KeychainPasswordStore::removePassword(const QString& section)
{
    if (m_unavailable)
        return;
    QKeychain::DeletePasswordJob job(kService);
    job.setKey(passwordKey(section));
    runJob(job);
    if (keyringMissing(job.error()))
        m_unavailable = true;
}

} // namespace Qelvo::Ui
