#pragma once

#include "hotwords/PresetHotwords.h"

#include <QObject>

#include <functional>

namespace norvi {

class Clipboard;
class HotWordManager;
class Workspace;

/// Chooses the hot words of one dictation, and spells its text the way they are spelled.
class DictationVocabulary {
public:
    DictationVocabulary(const HotWordManager& userWords, Workspace& workspace, Clipboard& clipboard);

    /// At most 30: words on the clipboard, then the application's presets, then the user's own. They come
    /// once the clipboard has answered, unless `context` is destroyed first.
    void hotWordsForFrontmostApp(QObject* context, std::function<void(QStringList)> done);
    /// Replaces the presets' aliases by their words, then gives each hot word its own capitals.
    QString applyHotwordCorrections(QString text, const QStringList& hotWords);

private:
    const HotWordManager& m_userWords;
    Workspace& m_workspace;
    Clipboard& m_clipboard;
    PresetHotwords m_presets;
};

} // namespace norvi
