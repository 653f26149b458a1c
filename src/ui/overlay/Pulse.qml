import QtQuick

// A value that swings between two others for as long as this runs.
SequentialAnimation {
    id: pulse

    required property real from
    required property real to
    // Of one way.
    required property int period
    property int easingType: Easing.Linear
    property real value: from

    loops: Animation.Infinite

    NumberAnimation {
        target: pulse; property: "value"
        from: pulse.from; to: pulse.to
        duration: pulse.period; easing.type: pulse.easingType
    }
    NumberAnimation {
        target: pulse; property: "value"
        from: pulse.to; to: pulse.from
        duration: pulse.period; easing.type: pulse.easingType
    }
}
