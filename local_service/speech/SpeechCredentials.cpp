/*
 * Makes the service's speech credentials once and reads them back. The insert offers row 1 each
 * time, and OR IGNORE keeps a row that is already there.
 */
#include "local_service/speech/SpeechCredentials.h"

#include "local_service/Database.h"
#include "local_service/Secrets.h"

namespace norvi::local {

Result<SpeechCredentials> SpeechCredentials::loadOrMake(Database& database)
{
    // The second value is ten digits long and never starts with 0.
    return database
        .execute("INSERT OR IGNORE INTO speech_credentials VALUES (1, ?, ?, ?, ?)",
                 {randomText(40), '1' + randomText(9, kDigits), randomText(36), randomText(32)})
        .and_then([&database] { return database.rows("SELECT * FROM speech_credentials"); })
        .map([](const Json& rows) {
            const auto text = [&rows](const char* column) { return rows.front().value(column, QString()); };
            return SpeechCredentials{text("deepgram_key"), text("app_id"), text("secret_id"),
                                     text("secret_key")};
        });
}

} // namespace norvi::local
