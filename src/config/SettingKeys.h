/*
 * Ties every setting to its key, its fallback if it has one, and a struct type that says how the
 * value is stored. Settings overloads get and set on these types, so passing a constant is enough
 * to pick the right conversion. Secret has no such overload, which keeps its values out of those
 * calls. The key strings are what is stored: changing one makes an existing value read as absent,
 * while renaming a constant has no such effect.
 */
#pragma once

#include <array>

namespace norvi {

struct TextSetting {
    const char* key;
    // Must not be null, since Settings::get turns it into a QString whenever no text or number is
    // stored.
    const char* fallback = "";
};

/// Stored as the text "true" or "false"; any other text reads as the fallback.
struct SwitchSetting {
    const char* key;
    // Also decides how odd text is read: "yes" is on where this is true and off where it is false.
    bool fallback = false;
};

/// Stored as a real boolean.
struct BoolSetting {
    const char* key;
    bool fallback = false;
};

// Has no fallback: an absent key reads as empty text, which converts to 0.
struct IntegerSetting {
    const char* key;
};

// Stored as ISO text in UTC with milliseconds. An absent or unreadable date comes back as no value
// rather than as some default date.
struct DateSetting {
    const char* key;
};

/// Kept by the credential store, never in the settings file. A set `variable` overrides the stored value.
struct Secret {
    const char* key;
    // Null means that the environment cannot override the secret, as with kLoginToken.
    const char* variable = nullptr;
};

// General
inline constexpr SwitchSetting kSoundEffects{"/audio/enable_sound_effects", true};
// Not among kStartupDefaults, so an absent key stays absent and reads as on until something sets
// it.
inline constexpr SwitchSetting kLaunchAtLogin{"/lumora/launch_at_login", true};
inline constexpr SwitchSetting kDeveloperMode{"/lumora/developer/mode_enabled"};
inline constexpr SwitchSetting kPopupAfterTextInput{"/debug/popup-after-textinput", true};

// Overlay
inline constexpr TextSetting kOverlayPosition{"/lumora/floating_window/position", "bottom_center"};
inline constexpr SwitchSetting kOverlayFollowsCursor{"/lumora/floating_window/follow_cursor"};

// Hotkeys
inline constexpr TextSetting kGeneralHotkey{"/lumora/hotkey/start", "fn_shift"};
inline constexpr TextSetting kAssistantHotkey{"/lumora/hotkey/assistant_mode", "ctrl_shift"};
// Unlike the two hotkeys above, this one is written at start-up. A new fallback here therefore
// reaches only users whose file does not hold the key yet, whereas a new fallback above reaches
// everyone who has not chosen a hotkey.
inline constexpr TextSetting kRecordingHotkey{"/lumora/hotkey/recording_mode", "right_command"};
// Held as text, so callers convert it themselves; a bare number in the file is accepted too.
inline constexpr TextSetting kLongPressDuration{"/lumora/hotkey/long_press_duration", "3.0"};
inline constexpr SwitchSetting kMouseMiddleTrigger{"/lumora/hotkey/general_mouse_middle_trigger"};
inline constexpr TextSetting kSelectedKeyboard{"/lumora/keyboard/selected_device_id", "built_in"};

// Microphone
inline constexpr TextSetting kSelectedInputDevice{"/lumora/audio/selected_input_device_id"};
inline constexpr TextSetting kLastWorkingInputDevice{"/lumora/audio/last_working_input_device_id"};
inline constexpr TextSetting kRecordingMode{"/lumora/recording/mode", "general"};

// Recognition
inline constexpr TextSetting kRecognitionType{"/lumora/current_qasr_type", "16k_en"};
inline constexpr TextSetting kRecognitionMode{"/lumora/speech/recognition_mode", "traditional"};
inline constexpr TextSetting kRealtimeTimeout{"/lumora/speech/realtime_timeout", "5"};
inline constexpr TextSetting kAsrProvider{"/lumora/asr/provider", "auto"};
inline constexpr TextSetting kDeepgramModel{"/lumora/asr/deepgram_model", "nova-3"};
inline constexpr TextSetting kDeepgramLanguage{"/lumora/asr/deepgram_language", "en"};
/// Reads as off when absent, yet start-up writes "true".
inline constexpr SwitchSetting kLocalAsrEnabled{"/lumora/local_asr/enabled"};
// An empty text is what callers get while no path is stored.
inline constexpr TextSetting kLocalModelPath{"/lumora/local_asr/model_path"};

// Output
inline constexpr TextSetting kOutputLanguage{"/lumora/output/language", "default"};
// A real boolean, unlike the switches below. The types are not interchangeable: read as a
// SwitchSetting, a stored true is no text and gives the fallback, while a BoolSetting also
// understands the text "true".
inline constexpr BoolSetting kTextCorrectionEnabled{"/lumora/text_correction/enabled"};
inline constexpr SwitchSetting kOverOverEnabled{"/lumora/over_over/enable"};
inline constexpr TextSetting kOverOverKey{"/lumora/over_over/key_type", "enter"};
inline constexpr SwitchSetting kLongPastePause{"/lumora/textinput/claude_code_enhancement"};
inline constexpr SwitchSetting kAssistantMockMode{"/lumora/ai_assistant/mock_mode"};

// Account
inline constexpr TextSetting kUserEmail{"/user/email"};
inline constexpr TextSetting kUserPhone{"/user/phone"};
inline constexpr TextSetting kUserName{"/user/name"};
inline constexpr TextSetting kUserId{"/user/id"};

// Milestones
inline constexpr BoolSetting kAchievementsInitialized{"/lumora/achievement/initialized"};
inline constexpr BoolSetting kAchievementToasts{"/lumora/achievement/toast_enabled", true};
inline constexpr TextSetting kAchievementRecords{"/lumora/achievement/unlock_records"};

// Analytics
inline constexpr SwitchSetting kAnalyticsEnabled{"/lumora/analytics/enabled", true};
inline constexpr SwitchSetting kAnalyticsHasLaunched{"/lumora/analytics/has_launched"};
inline constexpr TextSetting kAnalyticsClientId{"/lumora/analytics/client_id"};

// Permissions, onboarding and the tutorial
inline constexpr BoolSetting kMicrophonePermission{"PermissionManager.microphonePermission"};
// Keys without slashes work just like the others. The settings are one flat object and a key is
// looked up whole, so slashes and dots create no nesting.
inline constexpr DateSetting kMicrophoneCheckedTime{"PermissionManager.microphonePermissionCheckedTime"};
inline constexpr BoolSetting kAccessibilityPermission{"PermissionManager.accessibilityPermission"};
inline constexpr BoolSetting kOnboardingCompleted{"OnboardingCompleted"};
inline constexpr BoolSetting kNeedsRestartAfterPermissions{"NeedsRestartAfterPermissions"};
inline constexpr BoolSetting kWasAccessibilityJustSet{"WasAccessibilityJustSet"};
inline constexpr BoolSetting kTutorialDisabled{"/lumora/tutorial/disabled"};
inline constexpr IntegerSetting kTutorialShownCount{"/lumora/tutorial/shown_count"};

// Secrets
inline constexpr Secret kLoginToken{"/user/jwt"};
inline constexpr Secret kDeepgramApiKey{"/lumora/asr/deepgram_api_key", "NORVI_DEEPGRAM_API_KEY"};
inline constexpr Secret kTencentAppId{"/lumora/asr/tencent_app_id", "NORVI_TENCENT_APP_ID"};
inline constexpr Secret kTencentSecretId{"/lumora/asr/tencent_secret_id", "NORVI_TENCENT_SECRET_ID"};
inline constexpr Secret kTencentSecretKey{"/lumora/asr/tencent_secret_key", "NORVI_TENCENT_SECRET_KEY"};
// Kept by hand: a new Secret has to be added here as well, or code that goes through this list
// will pass it over.
inline constexpr std::array kSecrets{kLoginToken, kDeepgramApiKey, kTencentAppId, kTencentSecretId,
                                     kTencentSecretKey};

// Gives a switch the form in which it is stored: a fallback of true becomes the text "true".
// Settings reads switches through this, and kStartupDefaults needs it because a std::array holds a
// single element type.
constexpr TextSetting asText(SwitchSetting setting)
{
    return {setting.key, setting.fallback ? "true" : "false"};
}

/// Written at start-up wherever the key holds no text.
inline constexpr std::array kStartupDefaults{
    kOverlayPosition,
    asText(kPopupAfterTextInput),
    kRecognitionType,
    asText(kSoundEffects),
    kOutputLanguage,
    kRecognitionMode,
    kRealtimeTimeout,
    asText(kOverOverEnabled),
    kOverOverKey,
    kRecordingMode,
    kLongPressDuration,
    kRecordingHotkey,
    TextSetting{kLocalAsrEnabled.key, "true"},
};

} // namespace norvi
