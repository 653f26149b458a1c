import QtQuick
import Norvi.Kit

// The artwork carries its own rounded corners.
VectorImage {
    property real size: 26

    name: "logo"
    implicitWidth: size
    implicitHeight: size

    Accessible.role: Accessible.Graphic
    Accessible.name: "Norvi"
}
