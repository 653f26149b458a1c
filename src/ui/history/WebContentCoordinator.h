/*
 * Declares the owner of the page and of the objects that work on it, with signals through which
 * the host learns of loading, failures, alerts and texts to share.
 */
#pragma once

#include "ui/history/HistoryMessages.h"

namespace norvi {

/// The view model of `WebContentView`: owns the page and its bridge, and supplies each page that loads.
class WebContentCoordinator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the view's host")
    Q_PROPERTY(norvi::WebPage* page READ page CONSTANT)

public:
    WebContentCoordinator(LongRecordingManager& manager, LongAudioService& service, const UserManager& users,
                          Clock& clock, const HistoryPages& pages = HistoryPages::find());

    WebPage* page() { return &m_page; }
    WebHistoryBridge& bridge() { return m_bridge; }

signals:
    void pageLoaded();
    void pageFailed(const QString& reason);
    void alertRequested(const QString& title, const QString& message);
    void shareRequested(const QString& text);

private:
    WebPageOptions optionsFor(const HistoryPages& pages);
    void didFinishNavigation();
    void defineFallbackRenderer();
    void schedulePushes();

    // The order of these members matters: the page's options use the panels, the bridge holds the
    // page, and the messages use the bridge and the panels. Each is thus built after what it
    // refers to, and destroyed before it.
    FilePanels m_panels;
    WebPage m_page;
    WebHistoryBridge m_bridge;
    HistoryMessages m_messages;
};

} // namespace norvi
