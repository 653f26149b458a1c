#pragma once

#include "util/Clock.h"

#include <optional>

namespace norvi {

class AchievementService;
class AuthService;
class DictationFeedback;
class QASRService;
class UserManager;
struct InsertionResult;
struct User;

/// Tells the cloud service of a typed dictation, and follows the account's word total to its milestones.
/// A failure is only logged.
class UsageRecorder : public QObject {
public:
    UsageRecorder(QASRService& records, AuthService& auth, UserManager& userManager,
                  AchievementService& achievements, DictationFeedback& feedback, const Clock& clock);

    /// `id` names the record that a recognition in the cloud has begun.
    void record(const QString& text, const std::optional<QString>& id, const InsertionResult& insertion);

private:
    void refreshProfile();
    void handleAchievementUpdate(const User& user);

    QASRService& m_records;
    AuthService& m_auth;
    UserManager& m_userManager;
    AchievementService& m_achievements;
    DictationFeedback& m_feedback;
    const Clock& m_clock;
};

} // namespace norvi
