import QtQuick
import Norvi.Kit
import Norvi.HotWords

SystemSettingsPage {
    id: page

    required property HotWordsViewModel viewModel

    title: "Hotwords"
    subtitle: "Add frequently used terms to improve recognition accuracy"
    spacing: 18

    AddHotWordCard { viewModel: page.viewModel }
    HotWordsListCard { viewModel: page.viewModel }

    Alert { id: notice; title: "Notice" }

    Connections {
        target: page.viewModel

        function onAlertRequested(message: string) {
            notice.message = message
            notice.open()
        }
    }
}
