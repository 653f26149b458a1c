import QtQuick
import Norvi.Kit
import Norvi.Main

// The sidebar, the selected page, and the sign-in sheet over both.
Item {
    id: content

    required property ContentViewModel viewModel

    Sidebar { id: sidebar; width: 260; height: content.height; viewModel: content.viewModel }

    Loader {
        id: page
        anchors { fill: parent; leftMargin: sidebar.width }

        NumberAnimation on opacity { id: fadeIn; from: 0; to: 1; duration: 180; running: false }

        Connections {
            target: content.viewModel

            function onPageChanged() {
                if (page.item)
                    fadeIn.restart()
                page.setSource(content.viewModel.pageView, { viewModel: content.viewModel.pageModel })
            }
        }
    }

    // Made only while there is a sign-in to show.
    ViewHost {
        view: "qrc:/qt/qml/Norvi/Main/LoginSheet.qml"
        viewModel: content.viewModel.loginModel ? content.viewModel : null
    }
}
