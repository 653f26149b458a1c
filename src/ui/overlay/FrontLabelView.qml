import QtQuick
import Norvi.Overlay

CapsuleFace {
    id: face

    required property AudioWaveformViewModel waveformViewModel

    font.weight: Font.DemiBold
    indicatorWidth: 44

    AudioWaveformView { anchors.fill: parent; viewModel: face.waveformViewModel }
}
