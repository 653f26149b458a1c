import QtQuick
import Norvi.Kit
import Norvi.Main

// The sign-in, over the sidebar and the page.
Sheet {
    id: sheet

    required property ContentViewModel viewModel

    visible: true
    background: PopupBackground { radius: 24 }
    // Only the user closes it while it still has a view model.
    onClosed: if (sheet.viewModel.loginModel) sheet.viewModel.setShowLoginView(false)

    contentItem: ViewHost {
        focus: true
        view: "qrc:/qt/qml/Norvi/Login/LoginView.qml"
        viewModel: sheet.viewModel.loginModel
    }
}
