#include "platform/linux/KeychainVault.h"

#include "util/Product.h"

#include <qt6keychain/keychain.h>

namespace norvi {

namespace {

void run(QKeychain::Job* job, const QString& name, QObject* context, Completion<> done)
{
    QObject::connect(job, &QKeychain::Job::finished, context, [job, done = std::move(done)] {
        if (job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound)
            done({});
        else
            done(failure(Error::make("KeychainErrorDomain", job->error(), job->errorString())));
    });
    job->setKey(name);
    job->start();
}

} // namespace

void KeychainVault::read(const QString& name, Completion<QString> done)
{
    auto* job = new QKeychain::ReadPasswordJob(kProductName);
    run(job, name, &m_context, [job, done = std::move(done)](const Result<>& outcome) {
        done(outcome.map([job] { return job->textData(); }));
    });
}

void KeychainVault::write(const QString& name, const QString& secret, Completion<> done)
{
    if (secret.isEmpty()) {
        run(new QKeychain::DeletePasswordJob(kProductName), name, &m_context, std::move(done));
        return;
    }
    auto* job = new QKeychain::WritePasswordJob(kProductName);
    job->setTextData(secret);
    run(job, name, &m_context, std::move(done));
}

} // namespace norvi
