#include "ui/settings/KeychainPasswordStore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace Qelvo::Ui {

namespace {
const QString kService = QStringLiteral("qelvo-report-demo");

/** Runs a keyring job to its end (the keyring answers asynchronously). */
void runJob(QKeychain::Job& job)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

QString noServiceText()
{
    return QStringLiteral("nenhum chaveiro do sistema está disponível");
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
    return QStringLiteral("conexao/") + section.trimmed().toLower();
}

std::optional<QString> KeychainPasswordStore::readPassword(const QString& section)
{
    if (m_unavailable)
        return std::nullopt;
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(passwordKey(section));
    runJob(job);
    if (job.error() == QKeychain::NoBackendAvailable)
        m_unavailable = true;
    if (job.error() != QKeychain::NoError)
        return std::nullopt;
    return job.textData();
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
    if (job.error() == QKeychain::NoBackendAvailable)
        m_unavailable = true;
    if (reason)
        *reason = job.error() == QKeychain::NoBackendAvailable ? noServiceText() : job.errorString();
    return false;
}

void KeychainPasswordStore::removePassword(const QString& section)
{
    if (m_unavailable)
        return;
    QKeychain::DeletePasswordJob job(kService);
    job.setKey(passwordKey(section));
    runJob(job);
    if (job.error() == QKeychain::NoBackendAvailable)
        m_unavailable = true;
}

} // namespace Qelvo::Ui
