/*
 * Writes and reads one secret through the vault, in the desktop's keyring. The fixture's read()
 * and write() turn the vault's completions into plain results by waiting on an Awaited, so the
 * tests read as a sequence.
 */
#include "platform/linux/KeychainVault.h"

#include "support/Desktop.h"
#include "support/Testing.h"

namespace norvi {
namespace {

class Keychain : public testing::Test {
protected:
    Result<QString> read()
    {
        const Awaited<QString> secret;
        vault.read("name", secret.completion());
        return secret.get();
    }

    Result<> write(const QString& secret)
    {
        const Awaited written;
        vault.write("name", secret, written.completion());
        return written.get();
    }

    KeychainVault vault;
};

TEST_F(Keychain, KeepsAndDeletesASecret)
{
    // A secret that was never stored is a success with an empty string, not an error. Writing an
    // empty string leads back to the same state.
    EXPECT_EQ(read(), QString());
    ASSERT_TRUE(write("sécret"));
    EXPECT_EQ(read(), QString("sécret"));
    ASSERT_TRUE(write({}));
    EXPECT_EQ(read(), QString());
}

TEST_F(Keychain, FailsWhenThereIsNoKeyring)
{
    desktop::stop("keyring");
    EXPECT_FALSE(write("secret"));
    desktop::start("keyring");
}

} // namespace
} // namespace norvi
