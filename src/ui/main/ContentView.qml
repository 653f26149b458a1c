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

    Sheet {
        visible: content.viewModel.loginModel !== null
        background: PopupBackground { radius: 24 }
        // Only the user closes it while it still has a view model.
        onClosed: if (content.viewModel.loginModel) content.viewModel.setShowLoginView(false)

        contentItem: ViewHost {
            focus: true
            view: "qrc:/qt/qml/Norvi/Login/LoginView.qml"
            viewModel: content.viewModel.loginModel
        }
    }
}
