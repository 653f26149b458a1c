pragma ComponentBehavior: Bound

import QtQuick
import Norvi.Kit
import Norvi.Overlay

Item {
    id: view

    required property AudioWaveformViewModel viewModel
    readonly property var samples: viewModel.samples
    // At their full pitch the bars would outgrow a narrow view, and with it the capsule.
    readonly property real pitch: Math.min(4.6, width / samples.length)

    Component.onCompleted: viewModel.startAnimating()

    Repeater {
        model: view.samples.length

        Rectangle {
            id: bar

            required property int index
            property real level: view.samples[index]

            x: (view.width - width) / 2 + (index - (view.samples.length - 1) / 2) * view.pitch
            y: (view.height - height) / 2
            width: view.pitch * 2.4 / 4.6
            height: Math.max(Math.min(level * 0.7 + 0.15, 1) * view.height, 4)
            radius: width / 2
            gradient: Gradient {
                GradientStop { position: 0; color: NorviTheme.lime }
                GradientStop { position: 1; color: "#D7FA5A" }
            }

            Behavior on level {
                NumberAnimation {
                    duration: view.viewModel.useExternalSamples ? 180 : 120
                    easing.type: view.viewModel.useExternalSamples ? Easing.OutBack : Easing.OutQuad
                }
            }

            Shadow { radius: bar.radius; blur: 2.5; color: Color.opacity(NorviTheme.lime, 0.4) }
        }
    }
}
