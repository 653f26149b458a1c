/*
 * Keeps the content of each selection in memory, along with the offer that put it there, if one
 * did. offer() sets both, copy() replaces the content and drops the offer, and paste() reads the
 * content and tells the offer's owner. Whether an offer still stands decides if restore() may put
 * earlier content back.
 */
#pragma once

#include "platform/Clipboard.h"

#include <QPointer>

#include <map>

namespace norvi {

/// Answers at once.
class FakeClipboard final : public Clipboard {
public:
    void readText(QObject*, std::function<void(ClipboardText)> done) override { done({text(), isSecret}); }

    void readHighlightedText(QObject*, std::function<void(QString)> done) override
    {
        done(text(Selection::primary));
    }

    void snapshot(Selection selection, QObject*, std::function<void(ClipboardSnapshot)> done) override
    {
        done(m_content[selection]);
    }

    void offer(Selection selection, const QString& offered, QObject* context, std::function<void(bool)> done,
               std::function<void()> onRead) override
    {
        if (acceptsOffers) {
            // The copy comes first because it drops the offer of this selection. In the other
            // order the new offer would be lost at once.
            copy(offered, selection);
            m_offers[selection] = {context, std::move(onRead)};
        }
        done(acceptsOffers);
    }

    void restore(Selection selection, const ClipboardSnapshot& earlier) override
    {
        // Does nothing once the user has copied something else, so that copy is not overwritten. A
        // second restore has no effect either.
        if (m_offers.erase(selection) > 0)
            m_content[selection] = earlier;
    }

    /// As the user would.
    void copy(const QString& copied, Selection selection = Selection::clipboard)
    {
        m_offers.erase(selection);
        m_content[selection] = {{"text/plain", copied.toUtf8()}};
    }

    /// As the frontmost application would.
    QString paste(Selection selection = Selection::clipboard)
    {
        const QString pasted = text(selection);
        // The callback is skipped when its context has been destroyed. It is called through a
        // copy, since it may restore or copy and so erase the offer that holds it. The text was
        // read before, so paste() returns what was there at that moment.
        if (const auto offer = m_offers.find(selection); offer != m_offers.end() && offer->second.context)
            std::function(offer->second.onRead)();
        return pasted;
    }

    QString text(Selection selection = Selection::clipboard) { return m_content[selection].value(0).data; }

    bool isSecret = false;
    bool acceptsOffers = true;

private:
    struct Offer {
        QPointer<QObject> context;
        std::function<void()> onRead;
    };

    std::map<Selection, ClipboardSnapshot> m_content;
    std::map<Selection, Offer> m_offers;
};

} // namespace norvi
