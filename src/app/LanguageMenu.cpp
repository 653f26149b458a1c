/*
 * Turns a list of output languages into checkable menu items, each of which hands its language
 * code to the caller's callback when chosen.
 */
#include "app/LanguageMenu.h"

#include "ui/kit/Symbols.h"

#include <QMenu>

namespace norvi {

void createMenuItems(QMenu& menu, const std::vector<LanguageConfig>& languages, const QString& currentCode,
                     const std::function<void(const QString& code)>& selectLanguage)
{
    for (const LanguageConfig& language : languages) {
        const QIcon icon =
            isSymbolName(language.icon) ? symbolIcon(language.icon) : emojiImage(language.icon);
        // Code and callback are captured by value, since the item outlives both this loop and the
        // call.
        QAction* item = menu.addAction(icon, language.description,
                                       [selectLanguage, code = language.code] { selectLanguage(code); });
        item->setCheckable(true);
        item->setChecked(language.code == currentCode);
        item->setIconVisibleInMenu(!item->isChecked()); // makes room for the tick
        if (language.separatorAfter)
            menu.addSeparator();
    }
}

} // namespace norvi
