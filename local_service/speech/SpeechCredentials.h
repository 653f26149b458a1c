#pragma once

#include "util/Error.h"

namespace norvi::local {

class Database;

struct SpeechCredentials {
    QString deepgramKey;
    QString tencentAppId;
    QString tencentSecretId;
    QString tencentSecretKey;

    /// The service's own: random ones, made at its first start.
    static Result<SpeechCredentials> loadOrMake(Database& database);
};

} // namespace norvi::local
