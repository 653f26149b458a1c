#pragma once

#include "config/CredentialStore.h"
#include "config/LanguageConfigManager.h"
#include "config/LanguageManager.h"
#include "config/ServiceAddresses.h"
#include "config/Settings.h"
#include "local_asr/AvailableModelsManager.h"
#include "local_asr/LocalASRService.h"
#include "local_asr/ModelDownloadManager.h"
#include "local_asr/ModelPathManager.h"
#include "platform/NetworkMonitor.h"
#include "platform/SecretVault.h"

namespace norvi {

/// The one instance of each service that has no window, each after those it is handed.
/// Building them starts nothing: no device is opened and no request is sent.
struct Services {
    Services(Clock& clock, ServiceAddresses addresses, std::unique_ptr<SecretVault> vault);

    Clock& clock;

    // Configuration
    const ServiceAddresses addresses;
    Settings settings;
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
};

} // namespace norvi
