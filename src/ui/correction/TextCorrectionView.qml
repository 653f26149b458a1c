pragma ComponentBehavior: Bound

import QtQuick
import Norvi.Kit
import Norvi.Correction

// The list of groups, or the one that was opened from it.
Item {
    id: pages

    required property TextCorrectionViewModel viewModel

    GroupListPage { anchors.fill: parent; visible: !pages.viewModel.isGroupOpen; viewModel: pages.viewModel }

    Repeater {
        model: pages.viewModel.isGroupOpen ? 1 : 0

        GroupDetailEditView { width: pages.width; height: pages.height; viewModel: pages.viewModel }
    }

    ViewHost { view: "qrc:/qt/qml/Norvi/Correction/GroupEditorSheet.qml"; viewModel: pages.viewModel.editor }
}
