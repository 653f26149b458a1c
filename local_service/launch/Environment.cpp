/*
 * Reads the user's speech credentials and builds the variables that point Norvi at the service
 * instead of a provider. readUsersCredentials answers through a callback; serviceVariables
 * compares such credentials with the service's own, and writeShellScript saves a set of variables.
 */
#include "local_service/launch/Environment.h"

#include "config/CredentialStore.h"
#include "config/ServiceAddresses.h"
#include "config/Settings.h"
#include "local_service/LocalService.h"
#include "util/Files.h"

namespace norvi::local {

namespace {

/// The service's own come back in the environment when a command starts the launcher again.
bool isUsersOwn(const QString& users, const QString& ours)
{
    // A key equal to the service's own therefore counts as none, and the variables are set again.
    return !users.trimmed().isEmpty() && users != ours;
}

} // namespace

void readUsersCredentials(SecretVault& vault, Clock& clock, QObject* context,
                          std::function<void(const SpeechCredentials&)> done)
{
    auto* settings = new Settings;
    auto* store = new CredentialStore(vault, *settings, clock);
    // The context owns the store and the store owns the settings, so deleting the store frees
    // both, as does the end of the context.
    store->setParent(context);
    settings->setParent(store);

    const auto finish = [store, done = std::move(done)] {
        const SpeechCredentials users{store->get(kDeepgramApiKey), store->get(kTencentAppId),
                                      store->get(kTencentSecretId), store->get(kTencentSecretKey)};
        // From here on the files are Norvi's, and a late answer of the vault must not write to them.
        delete store;
        done(users);
    };
    // finish deletes the store, so it is put off to a later turn instead of running inside the
    // store's own callback.
    store->load([&clock, context, finish] { clock.after(0ms, context, finish); });
}

Variables serviceVariables(const LocalService& service, const SpeechCredentials& users)
{
    const SpeechCredentials& ours = service.credentials();
    Variables variables{{kCloudUrlVariable, service.origin("http")},
                        {kSiteUrlVariable, service.origin("http")}};
    if (!isUsersOwn(users.deepgramKey, ours.deepgramKey))
        variables.insert(
            {{kDeepgramUrlVariable, service.origin("ws")}, {kDeepgramApiKey.variable, ours.deepgramKey}});
    // The secret key alone decides for all three values, which belong together; mixing the user's
    // with the service's would give a set that matches neither.
    if (!isUsersOwn(users.tencentSecretKey, ours.tencentSecretKey)) {
        variables.insert({{kTencentUrlVariable, service.origin("ws")},
                          {kTencentAppId.variable, ours.tencentAppId},
                          {kTencentSecretId.variable, ours.tencentSecretId},
                          {kTencentSecretKey.variable, ours.tencentSecretKey}});
    }
    return variables;
}

Result<> writeShellScript(const QString& path, const Variables& variables)
{
    QString script;
    // QMap iterates in the order of its keys, so equal variables give an equal script.
    for (const auto& [name, value] : variables.asKeyValueRange())
        script += "export " + name + '=' + value + '\n';
    return writePrivateFile(path, script.toUtf8());
}

} // namespace norvi::local
