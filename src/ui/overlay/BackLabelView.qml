import QtQuick
import Norvi.Overlay

CapsuleFace {
    font.weight: Font.Medium
    indicatorWidth: 28

    RippleLoadingView { anchors.centerIn: parent; dotSize: 5.5; spacing: 5 }
}
