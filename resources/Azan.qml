// The athan pop-up's movie: the prayer's caption on a small card, and a stop button.
//
// Variables (set as text by the movie control): character_textField, the caption.
// Commands (through fscommand): "IDC_FS_Stop" when the user presses the stop button or Escape.
// An Arabic caption mirrors the card, so the stop button sits on the left as Arabic readers expect.
import QtQuick

Rectangle {
    id: root
    width: 150
    height: 139
    gradient: Gradient {
        GradientStop { position: 0.0; color: "#1b6f63" }
        GradientStop { position: 1.0; color: "#093630" }
    }

    signal fscommand(string command, string args)

    property string character_textField: ""
    readonly property bool rightToLeft: /[\u0590-\u08ff\ufb1d-\ufdff\ufe70-\ufeff]/.test(character_textField)
    readonly property bool hasCaption: character_textField.trim().length > 0

    LayoutMirroring.enabled: rightToLeft
    LayoutMirroring.childrenInherit: true

    function play() { intro.restart() }
    function stop() { root.fscommand("IDC_FS_Stop", "") }

    focus: true
    Keys.onEscapePressed: root.stop()

    // A thin gold frame just inside the edge; the window itself stays square, so no corner shows through.
    Rectangle {
        anchors.fill: parent
        anchors.margins: 3
        radius: 7
        color: "transparent"
        border.color: "#c9a646"
        border.width: 1
    }

    // Crescent and star: small in the corner under a caption, large in the middle without one.
    Canvas {
        id: emblem
        objectName: "emblem"
        readonly property real size: root.hasCaption ? 26 : 64
        width: size
        height: size
        x: root.hasCaption ? (root.rightToLeft ? root.width - width - 9 : 9) : (root.width - width) / 2
        y: root.hasCaption ? 8 : (root.height - height) / 2 - 4
        onWidthChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            const s = width
            ctx.reset()
            ctx.fillStyle = "#e9c869"
            ctx.beginPath()
            ctx.arc(s * 0.42, s * 0.5, s * 0.4, 0, 2 * Math.PI)
            ctx.fill()
            // The bite of the crescent.
            ctx.globalCompositeOperation = "destination-out"
            ctx.beginPath()
            ctx.arc(s * 0.56, s * 0.43, s * 0.33, 0, 2 * Math.PI)
            ctx.fill()
            ctx.globalCompositeOperation = "source-over"
            // A five-pointed star in the crescent's opening.
            const cx = s * 0.74, cy = s * 0.44, outer = s * 0.13, inner = outer * 0.45
            ctx.beginPath()
            for (let i = 0; i < 10; ++i) {
                const r = i % 2 === 0 ? outer : inner
                const a = -Math.PI / 2 + i * Math.PI / 5
                ctx.lineTo(cx + r * Math.cos(a), cy + r * Math.sin(a))
            }
            ctx.closePath()
            ctx.fill()
        }
    }

    Rectangle {
        id: stopButton
        objectName: "stopButton"
        width: 22
        height: 22
        radius: 11
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 7
        color: stopArea.pressed ? "#b23b35" : stopArea.containsMouse ? "#d9534f" : "#33ffffff"
        border.color: "#80ffffff"
        border.width: 1

        // The cross, drawn so that no font is needed for it.
        Repeater {
            model: [45, -45]
            Rectangle {
                required property int modelData
                anchors.centerIn: parent
                width: 11
                height: 2
                radius: 1
                color: "white"
                rotation: modelData
                antialiasing: true
            }
        }

        MouseArea {
            id: stopArea
            anchors.fill: parent
            anchors.margins: -3
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: root.stop()
        }
    }

    Text {
        id: caption
        objectName: "caption"
        visible: root.hasCaption
        text: root.character_textField
        textFormat: Text.PlainText
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: ornament.top
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: 38
        anchors.bottomMargin: 6
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        // Long captions shrink to fit rather than lose words.
        fontSizeMode: Text.Fit
        minimumPixelSize: 9
        font.pixelSize: root.rightToLeft ? 18 : 15
        font.bold: !root.rightToLeft
        font.family: root.rightToLeft ? "Noto Naskh Arabic" : "DejaVu Sans"
        color: "#fdf8e8"
        style: Text.Raised
        styleColor: "#40000000"
    }

    // Three small diamonds under the caption.
    Row {
        id: ornament
        spacing: 7
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        Repeater {
            model: 3
            Rectangle {
                required property int index
                width: index === 1 ? 7 : 5
                height: width
                rotation: 45
                color: "#c9a646"
                antialiasing: true
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    // Played when the pop-up starts to slide in: the caption fades in and the emblem settles.
    ParallelAnimation {
        id: intro
        NumberAnimation { target: caption; property: "opacity"; from: 0; to: 1; duration: 700; easing.type: Easing.OutQuad }
        NumberAnimation { target: emblem; property: "scale"; from: 0.6; to: 1; duration: 800; easing.type: Easing.OutBack }
        NumberAnimation { target: ornament; property: "opacity"; from: 0; to: 1; duration: 900 }
    }
}
