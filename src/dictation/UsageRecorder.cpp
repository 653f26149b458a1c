#include "dictation/UsageRecorder.h"

#include "account/AuthService.h"
#include "account/UserManager.h"
#include "achievement/AchievementService.h"
#include "api/QASRService.h"
#include "dictation/DictationFeedback.h"
#include "textinput/TextInputMgr.h"
#include "util/Lifetime.h"
#include "util/Logger.h"
#include "util/Product.h"
#include "util/Text.h"

#include <QLocale>

namespace norvi {

namespace {

constexpr std::array kLevelLogNames{"First Voice", "Sentence", "Page", "Chapter",
                                    "Volume",      "Scroll",   "Tome", "Resonance"};
static_assert(kLevelLogNames.size() == kAchievementLevels.size());

void logRecordOutcome(const std::optional<QString>& id, const Result<bool>& recorded)
{
    if (!recorded)
        Logger::warning("更新语音识别记录出错: " + recorded.error().toString());
    else if (!*recorded)
        Logger::warning("更新语音识别记录失败");
    else
        Logger::info(id ? "更新语音识别记录成功: " + *id : "更新语音识别记录成功（本地识别，无id）");
}

} // namespace

UsageRecorder::UsageRecorder(QASRService& records, AuthService& auth, UserManager& userManager,
                             AchievementService& achievements, DictationFeedback& feedback,
                             const Clock& clock)
    : m_records(records)
    , m_auth(auth)
    , m_userManager(userManager)
    , m_achievements(achievements)
    , m_feedback(feedback)
    , m_clock(clock)
{
}

void UsageRecorder::record(const QString& text, const std::optional<QString>& id,
                           const InsertionResult& insertion)
{
    const int words = countWords(text);
    Logger::info("识别文本字数统计: " + QString::number(words));

    const auto entry = [&](const char* key) {
        return insertion.appInfo.contains(key) ? std::optional(insertion.appInfo[key]) : std::nullopt;
    };
    m_records.updateRecognizeRecord({.id = id,
                                     .appID = entry("bundleId"),
                                     .appName = entry("appName"),
                                     .textInputMethod = insertion.method,
                                     .osType = kOsType,
                                     .modelName = kEngineName,
                                     .wordsCount = words},
                                    tiedTo(this, [this, id](const Result<bool>& recorded) {
                                        logRecordOutcome(id, recorded);
                                        refreshProfile(); // only now does the total include this dictation
                                    }));
}

void UsageRecorder::refreshProfile()
{
    m_auth.getUserInfo(tiedTo(this, [this](const Result<User>& user) {
        if (!user)
            return Logger::warning("获取用户状态失败: " + user.error().toString());
        m_userManager.updateUserInfo(*user);
        handleAchievementUpdate(*user);
    }));
}

void UsageRecorder::handleAchievementUpdate(const User& user)
{
    const quint64 total = user.generatewords_total.value_or(0);
    if (const auto level = m_achievements.syncProgress(total, true, m_clock.dateTime()).celebratableLevel) {
        m_feedback.showToast(unlockedToastTitle(*level) + " · Total "
                             + QLocale(QLocale::English).toString(total) + " words");
        Logger::info(QString("Milestone reached: %1, totalWords: %2")
                         .arg(kLevelLogNames.at(static_cast<size_t>(*level)))
                         .arg(total));
    }
    emit m_achievements.progressUpdated();
}

} // namespace norvi
