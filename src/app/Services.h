/*
 * Owns the application's services as plain members, wired by their initializers. C++ initializes
 * members in declaration order and destroys them in reverse, so a service can use what stands
 * above it both while it is built and while it is torn down; moving a line above one it names
 * would hand over an object that does not exist yet. The groups build on one another:
 * configuration and desktop first, then sound and typing, the cloud clients, the account, and last
 * dictation, which draws on nearly all of them. The long recordings wait for their first use.
 */
#pragma once

#include "account/AuthService.h"
#include "account/GoogleOAuthManager.h"
#include "account/UserManager.h"
#include "achievement/AchievementService.h"
#include "analytics/AnalyticsService.h"
#include "api/AIAssistantService.h"
#include "api/APIClient.h"
#include "api/HotwordService.h"
#include "api/QASRService.h"
#include "api/RewriteTextService.h"
#include "api/TextCorrectionService.h"
#include "api/TranslationService.h"
#include "api/UpdateService.h"
#include "asr/RealtimeASRFactory.h"
#include "audio/AudioInputManager.h"
#include "audio/AudioPlayer.h"
#include "audio/AudioRecorder.h"
#include "audio/RealtimeAudioCaptureEngine.h"
#include "config/CredentialStore.h"
#include "config/LanguageConfigManager.h"
#include "config/LanguageManager.h"
#include "config/PermissionManager.h"
#include "config/ServiceAddresses.h"
#include "config/Settings.h"
#include "dictation/AppSetupHelper.h"
#include "hotkeys/HotkeyRegistration.h"
#include "hotkeys/Shortcut.h"
#include "hotwords/DictationVocabulary.h"
#include "hotwords/HotWordManager.h"
#include "local_asr/AvailableModelsManager.h"
#include "local_asr/LocalASRService.h"
#include "local_asr/ModelDownloadManager.h"
#include "local_asr/ModelPathManager.h"
#include "long_recording/LongRecordingManager.h"
#include "platform/NetworkMonitor.h"
#include "platform/SecretVault.h"
#include "platform/linux/AutostartEntry.h"
#include "platform/linux/PulseProbe.h"
#include "platform/linux/PulseSoundServer.h"
#include "platform/linux/X11Desktop.h"
#include "textinput/TextInputMgr.h"

namespace norvi {

/// The one instance of each service that has no window, each after those it is handed.
/// Building them starts nothing: no device is opened and no request is sent.
struct Services {
    Services(Clock& clock, ServiceAddresses addresses, std::unique_ptr<SecretVault> vault);

    // Just a reference: the caller's clock has to live at least as long as this struct.
    Clock& clock;

    // Configuration
    const ServiceAddresses addresses;
    Settings settings;
    // Must not be null, since the next member's initializer dereferences it. Being const, the
    // pointer can't be swapped later for another vault.
    const std::unique_ptr<SecretVault> vault;
    CredentialStore credentials{*vault, settings, clock};
    const LanguageConfigManager outputLanguages;
    const LanguageManager recognitionLanguages;

    // On-device recognition
    AvailableModelsManager modelCatalogue;
    const ModelPathManager modelPaths{modelCatalogue, settings};
    ModelDownloadManager modelDownloads{settings, clock};
    LocalASRService localAsr{settings, modelPaths};

    // Desktop
    NetworkMonitor networkMonitor;
    X11Desktop desktop{clock};
    AutostartEntry loginItem;
    PulseProbe soundServerProbe;
    // Needs the probe and two parts of the desktop, and is needed in turn by capture, recording,
    // typing and dictation, which fixes its place between them.
    PermissionManager permissions{settings, clock, soundServerProbe, desktop.inputMonitor, desktop.keySender};

    // Sound
    PulseSoundServer soundServer{clock};
    AudioInputManager audioInputs{soundServer, settings, clock};
    AudioPlayer audioPlayer{soundServer};
    RealtimeAudioCaptureEngine captureEngine{soundServer, audioInputs, permissions};
    AudioRecorder recorder{soundServer, audioInputs, permissions, clock};

    // Hotkeys and typing
    HIDEventMonitor hidEventMonitor{desktop.inputMonitor};
    // Hotkeys are layered: the HID monitor serves the keyboards, both serve the shortcut manager,
    // and that one, with the middle mouse trigger, serves the shortcuts on which the registration
    // rests.
    KeyboardManager keyboards{hidEventMonitor, settings};
    ShortcutManager shortcutManager{desktop.inputMonitor, hidEventMonitor, keyboards};
    MouseMiddleTriggerManager mouseMiddleTrigger{desktop.inputMonitor};
    Shortcut shortcuts{shortcutManager, mouseMiddleTrigger};
    HotkeyRegistration hotkeys{shortcuts, mouseMiddleTrigger, settings};
    TextInputMgr textInput{desktop.workspace,
                           desktop.accessibility,
                           desktop.clipboard,
                           desktop.keySender,
                           permissions,
                           settings,
                           clock};

    // Cloud
    HttpClient http{clock};
    APIClient apiClient{http, addresses.cloud, credentials};
    HotwordService hotwordService{apiClient};
    QASRService qasrService{apiClient};
    RewriteTextService rewriteService{apiClient};
    TextCorrectionService textCorrectionService{apiClient};
    TranslationService translationService{apiClient};
    // Gets the plain HTTP client, as the check needs no login. A cloud address that failed is
    // passed on as a failed Result, and the check itself answers for it.
    UpdateService updateService{http, addresses.cloud};
    AIAssistantService assistantService{apiClient, settings, clock};

    // Account
    UserManager userManager{settings, credentials};
    AuthService authService{apiClient, userManager};
    GoogleOAuthManager googleOAuth{authService, addresses, clock};
    // The constructor ties this cache to the session of userManager: a session change clears it
    // and a login refills it from the server.
    HotWordManager hotWordManager{hotwordService};
    AchievementService achievements{settings};
    AnalyticsService analytics{settings, userManager, addresses, clock};

    // Dictation
    RealtimeASRFactory recognizers{captureEngine, settings, credentials, addresses, hotWordManager, clock};
    DictationVocabulary vocabulary{hotWordManager, desktop.workspace, desktop.clipboard};
    // The recognizer lambda captures this, so the struct must stay at one address; the const
    // unique_ptr above already rules out copying and moving it.
    AppSetupHelper dictation{{
        .clock = clock,
        .settings = settings,
        .permissions = permissions,
        .workspace = desktop.workspace,
        .keys = desktop.keySender,
        .textInput = textInput,
        .audioPlayer = audioPlayer,
        .recorder = recorder,
        .audioInputs = audioInputs,
        .makeRecognizer = [this](const auto& callbacks) { return recognizers.createRecognizer(callbacks); },
        .localAsr = localAsr,
        .vocabulary = vocabulary,
        .qasrService = qasrService,
        .rewriteService = rewriteService,
        .translationService = translationService,
        .assistantService = assistantService,
        .userManager = userManager,
        .authService = authService,
        .achievements = achievements,
        .analytics = analytics,
    }};

    // Long recordings
    LongAudioService longAudioService{http, apiClient};
    /// Made on first use, since that reads and tidies the history file.
    LongRecordingManager& longRecordings();

private:
    // Empty until longRecordings() fills it. Being the last member, it is destroyed first, while
    // the recorder, the workspace and the settings it was handed still exist.
    std::optional<LongRecordingManager> m_longRecordings;
};

} // namespace norvi
