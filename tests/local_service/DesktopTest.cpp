#include "config/SettingKeys.h"
#include "platform/linux/KeychainVault.h"
#include "support/LocalServiceProgram.h"
#include "support/Paths.h"
#include "support/Testing.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>

#include <mutex>

namespace norvi {

namespace {

class NotificationService : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        const std::scoped_lock lock(m_mutex);
        if (message.member() == "Notify" && message.signature() == "susssasa{sv}i")
            m_summary = message.arguments().at(3).toString();
        return true;
    }

    QString summary()
    {
        const std::scoped_lock lock(m_mutex);
        return m_summary;
    }

private:
    std::mutex m_mutex;
    QString m_summary;
};

TEST(OnADesktop, TheSignInCodeIsAlsoANotification)
{
    NotificationService notifications;
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.registerVirtualObject("/org/freedesktop/Notifications", &notifications));
    ASSERT_TRUE(bus.registerService("org.freedesktop.Notifications"));

    LocalServiceProgram service;
    service.call("POST", "/auth/email/code", {}, {{"email", "ada@example.com"}});
    const QString code = service.latestCode();
    EXPECT_TRUE(waitUntil([&] { return notifications.summary().contains(code); }));
}

TEST(OnADesktop, AKeyInTheKeyringKeepsItsProvider)
{
    KeychainVault vault;
    Awaited<> written;
    vault.write(kDeepgramApiKey.key, "mine", written.completion());
    ASSERT_TRUE(written.get());

    const QString environment = outputOf(programPath("norvi-local"), {"--", "env"});
    EXPECT_THAT(environment, HasText("NORVI_TENCENT_URL"));
    EXPECT_THAT(environment, testing::Not(HasText("NORVI_DEEPGRAM")));
}

} // namespace

} // namespace norvi
