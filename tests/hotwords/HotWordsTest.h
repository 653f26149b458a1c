/*
 * Gives hot word tests a manager wired to a scripted server: list() sets what the service will
 * report and refresh() makes the manager fetch it, so a test calls them in that order.
 */
#pragma once

#include "api/CloudTest.h"
#include "api/HotwordService.h"
#include "hotwords/HotWordManager.h"

namespace norvi {

struct HotWordsTest : CloudTest {
    void list(const QStringList& texts)
    {
        Json words = Json::array();
        for (const QString& text : texts)
            words.push_back({{"text", text}, {"weight", 100}});
        server.on("GET /qasr/hotwordlist", ScriptedReply::success(encodeJson(words)));
    }

    HotWords refresh()
    {
        return *outcomeOf<HotWords>([&](auto done) { manager.refreshFromServer(done); });
    }

    static QStringList numberedWords(int count)
    {
        QStringList words;
        // Counts from zero: 3 gives w0, w1, w2.
        while (words.size() < count)
            words.append("w" + QString::number(words.size()));
        return words;
    }

    HotwordService service{client};
    HotWordManager manager{service};
};

} // namespace norvi
