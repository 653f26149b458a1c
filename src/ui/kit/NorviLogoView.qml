import QtQuick

// The artwork carries its own rounded corners.
Image {
    property real size: 26

    source: "qrc:/norvi/images/logo.svg"
    sourceSize { width: size; height: size }
    fillMode: Image.PreserveAspectFit

    Accessible.role: Accessible.Graphic
    Accessible.name: "Norvi"
}
