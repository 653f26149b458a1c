/*
 * Finds the two HTML pages among the resources and gives their addresses.
 */
#include "ui/history/HistoryPages.h"

#include <QFile>

namespace norvi {

HistoryPages HistoryPages::find(const QString& resourceFolder)
{
    const auto addressOf = [&resourceFolder](const QString& name) {
        for (const char* folder : {"/web/", "/"}) {
            // The resource path starts with a colon, so ":/norvi/web" becomes "qrc:/norvi/web".
            if (const QString path = resourceFolder + folder + name; QFile::exists(path))
                return QUrl("qrc" + path);
        }
        return QUrl();
    };
    return {addressOf("recording_history.html"), addressOf("recording_detail.html")};
}

} // namespace norvi
