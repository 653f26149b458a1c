#pragma once

#include "config/LanguageConfigManager.h"

#include <functional>

class QMenu;

namespace norvi {

/// Appends one item for each output language, with a check mark on the current one.
void createMenuItems(QMenu& menu, const std::vector<LanguageConfig>& languages, const QString& currentCode,
                     const std::function<void(const QString& code)>& selectLanguage);

} // namespace norvi
