#pragma once

#include "local_service/speech/SpeechCredentials.h"
#include "util/Clock.h"

#include <QMap>

namespace norvi {
class SecretVault;
}

namespace norvi::local {

class LocalService;

using Variables = QMap<QString, QString>;

/// The speech credentials that Norvi would use by itself: from the environment, or stored.
void readUsersCredentials(SecretVault& vault, Clock& clock, QObject* context,
                          std::function<void(const SpeechCredentials&)> done);

/// What points Norvi at the service. A speech provider that the user has credentials for is left out.
Variables serviceVariables(const LocalService& service, const SpeechCredentials& users);

/// Writes a private file that exports the variables.
Result<> writeShellScript(const QString& path, const Variables& variables);

} // namespace norvi::local
