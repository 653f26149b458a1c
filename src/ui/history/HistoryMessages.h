#pragma once

#include "ui/history/HistoryActions.h"
#include "ui/history/HistoryEditing.h"
#include "ui/history/HistoryNavigation.h"

namespace norvi {

/// Reads what the pages post, and hands each message to its handler.
class HistoryMessages {
public:
    HistoryMessages(WebHistoryBridge& bridge, const HistoryPages& pages, FilePanels& panels);

    void receive(const QString& name, const Json& body);

    const HistoryActions& actions() const { return m_actions; }

private:
    void dispatch(JSMessageType type, const JSMessage& message);

    WebHistoryBridge& m_bridge;
    HistoryNavigation m_navigation;
    HistoryActions m_actions;
    HistoryEditing m_editing;
};

} // namespace norvi
