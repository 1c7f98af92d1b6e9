// The main window's face. The program writes today's dates, the next prayer, the time left, the six
// times and the Qibla angle into the string properties below, and the face sends its commands back
// through fscommand. The window shows the face from (89, 67) on: everything lies in `stage`.
import QtQuick

Rectangle {
    id: root
    width: 625
    height: 449

    signal fscommand(string command, string args)

    // Hijri date.
    property string iArabicDay: ""
    property string arabicMonth: ""  // "_root.ArabicMonth"
    property string iArabicYear: ""
    // Gregorian date.
    property string myDay: ""
    property string myMonth: ""
    property string myYear: ""
    property string myNumber: ""
    // Next prayer and the time left, each with its caption in front.
    property string sNextPrayer: ""
    property string sNextRemaining: ""
    // Degrees clockwise from north, in the system's number format.
    property string icompassAngle: ""
    // Captions of the four menus and the two headings.
    property string azan: "Athan"
    property string settings: "Settings"
    property string tools: "Tools"
    property string help: "Help"
    property string qibla: "Qibla"
    property string prayer_time: "Prayer Times"

    // "_root.allPrayerTime.allPrayerTimeText.sAllPrayers": " name:time" six times over.
    property QtObject allPrayerTime: allPrayerTimeItem

    readonly property color gold: "#e2bd63"
    readonly property color cream: "#f5ecd2"
    readonly property color muted: "#a8c4b3"
    readonly property color card: "#1d4634"
    readonly property color cardEdge: "#2f6a4f"
    readonly property bool rightToLeft: Qt.application.layoutDirection === Qt.RightToLeft

    function send(command) { root.fscommand(command, ""); }
    function tidy(text) { return text.replace(/\s+/g, " ").trim(); }
    // "10:8:6" reads better as "10:08:06".
    function clockText(text) {
        return tidy(text).replace(/(\d+):(\d+):(\d+)$/, (all, h, m, s) =>
            h + ":" + ("0" + m).slice(-2) + ":" + ("0" + s).slice(-2));
    }

    gradient: Gradient {
        GradientStop { position: 0.0; color: "#174130" }
        GradientStop { position: 1.0; color: "#0c2419" }
    }

    // Pressing anywhere else drags the window.
    MouseArea {
        anchors.fill: parent
        onPressed: root.send("IDC_FS_drag")
    }

    component FaceButton: Rectangle {
        id: button
        property string caption: ""
        property string command: ""
        property int textSize: 12
        radius: 5
        color: area.pressed ? "#2c6a4c" : (area.containsMouse ? "#275c43" : root.card)
        border.color: area.containsMouse ? root.gold : root.cardEdge
        border.width: 1
        Text {
            anchors.fill: parent
            anchors.margins: 2
            text: button.caption
            color: root.cream
            font.pixelSize: button.textSize
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            onClicked: root.send(button.command)
        }
    }

    Item {
        id: stage
        x: 89
        y: 67
        width: 536
        height: 382

        // Gregorian and Hijri dates.
        Item {
            id: header
            x: 16
            y: 8
            width: parent.width - 32 - 120
            height: 84
            LayoutMirroring.enabled: root.rightToLeft
            LayoutMirroring.childrenInherit: true

            Item {
                id: gregorian
                anchors.left: parent.left
                anchors.top: parent.top
                width: parent.width / 2
                height: parent.height
                Text {
                    id: weekday
                    anchors.left: parent.left
                    anchors.top: parent.top
                    text: root.myDay
                    color: root.gold
                    font.pixelSize: 15
                    font.letterSpacing: 1
                }
                Text {
                    id: dayNumber
                    anchors.left: parent.left
                    anchors.top: weekday.bottom
                    text: root.myNumber
                    color: root.cream
                    font.pixelSize: 42
                    font.bold: true
                }
                Text {
                    anchors.left: dayNumber.right
                    anchors.leftMargin: 10
                    anchors.verticalCenter: dayNumber.verticalCenter
                    text: root.myMonth + "\n" + root.myYear
                    color: root.cream
                    font.pixelSize: 15
                    lineHeight: 1.1
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.send("IDC_FS_Day")
                }
            }

            Item {
                id: hijri
                anchors.right: parent.right
                anchors.top: parent.top
                width: parent.width / 2
                height: parent.height
                Text {
                    id: hijriDay
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.topMargin: 19
                    text: root.iArabicDay
                    color: root.cream
                    font.pixelSize: 42
                    font.bold: true
                }
                Text {
                    anchors.right: hijriDay.left
                    anchors.rightMargin: 10
                    anchors.verticalCenter: hijriDay.verticalCenter
                    width: parent.width - hijriDay.width - 10
                    text: root.arabicMonth + "\n" + root.iArabicYear
                    color: root.cream
                    font.pixelSize: 15
                    lineHeight: 1.1
                    horizontalAlignment: root.rightToLeft ? Text.AlignLeft : Text.AlignRight
                    elide: Text.ElideLeft
                }
            }
        }

        // Minimize and close: the window has no frame of its own.
        Row {
            x: parent.width - width - 8
            y: 8
            spacing: 6
            FaceButton { width: 26; height: 22; caption: "\u2013"; command: "IDC_FS_minimize"; textSize: 14 }
            FaceButton { width: 26; height: 22; caption: "\u00d7"; command: "IDC_FS_close"; textSize: 16 }
        }

        Rectangle {
            x: 16
            y: 94
            width: parent.width - 32
            height: 1
            color: root.cardEdge
        }

        // The present time, hours and minutes in the system's format, drawn by the face itself and
        // brought up to date at every new minute. A click opens the desktop's date and time settings.
        Rectangle {
            id: clockButton
            objectName: "clockButton"
            property string timeText: ""
            function refresh() {
                const now = new Date();
                // The system's short time form, without seconds where it carries them.
                const format = Qt.locale().timeFormat(Locale.ShortFormat).replace(/[:.]ss?/, "");
                timeText = now.toLocaleTimeString(Qt.locale(), format);
                minuteTimer.interval = Math.max(1000, (60 - now.getSeconds()) * 1000 - now.getMilliseconds() + 50);
                minuteTimer.restart();
            }
            Component.onCompleted: refresh()
            x: parent.width - width - 8
            y: 36
            width: clockRow.implicitWidth + 16
            height: 30
            radius: 15
            color: clockArea.containsMouse ? "#275c43" : root.card
            border.color: clockArea.containsMouse ? root.gold : root.cardEdge
            Timer {
                id: minuteTimer
                repeat: false
                onTriggered: clockButton.refresh()
            }
            Row {
                id: clockRow
                anchors.centerIn: parent
                spacing: 6
                layoutDirection: Qt.LeftToRight
                Item {
                    width: 18
                    height: 18
                    anchors.verticalCenter: parent.verticalCenter
                    Rectangle {
                        anchors.fill: parent
                        radius: 9
                        color: "transparent"
                        border.color: root.cream
                        border.width: 2
                    }
                    Rectangle { x: 8; y: 4; width: 2; height: 6; color: root.gold }
                    Rectangle { x: 8; y: 8; width: 5; height: 2; color: root.gold }
                }
                Text {
                    objectName: "presentTime"
                    anchors.verticalCenter: parent.verticalCenter
                    text: clockButton.timeText
                    color: root.cream
                    font.pixelSize: 15
                    font.bold: true
                }
            }
            MouseArea {
                id: clockArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: root.send("IDC_FS_Clock")
            }
        }

        // The four menus. Each menu opens right below its button, 135 pixels from the window's top
        // (the program keeps the same places: kAthanMenuLeft ... kMenuButtonWidth).
        FaceButton { x: 10; y: 101; width: 58; height: 32; caption: root.azan; command: "IDC_FS_azan" }
        FaceButton { x: 70; y: 101; width: 58; height: 32; caption: root.settings; command: "IDC_FS_settings" }
        FaceButton { x: 130; y: 101; width: 58; height: 32; caption: root.tools; command: "IDC_FS_tools" }
        FaceButton { x: 190; y: 101; width: 58; height: 32; caption: root.help; command: "IDC_FS_help" }

        // The next prayer and the time left.
        Rectangle {
            id: nextCard
            x: 262
            y: 101
            width: parent.width - x - 10
            height: 76
            radius: 8
            color: root.card
            border.color: root.cardEdge
            Column {
                anchors.fill: parent
                anchors.margins: 10
                spacing: 4
                // A long line takes a smaller letter first; what still does not fit is cut, and shows
                // whole while it is pointed at.
                Text {
                    id: nextPrayerLine
                    objectName: "nextPrayerLine"
                    width: parent.width
                    text: root.tidy(root.sNextPrayer)
                    color: root.cream
                    font.pixelSize: 15
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 11
                    elide: Text.ElideRight
                    HoverHandler { id: nextPrayerHover }
                }
                Text {
                    width: parent.width
                    text: root.clockText(root.sNextRemaining)
                    color: root.gold
                    font.pixelSize: 24
                    font.bold: true
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 12
                }
            }
        }

        // The whole next-prayer line, under its card, while the cut one is pointed at.
        Rectangle {
            objectName: "nextPrayerTip"
            readonly property string text: nextPrayerLine.text
            visible: nextPrayerLine.truncated && nextPrayerHover.hovered
            z: 10
            x: nextCard.x
            y: nextCard.y + nextCard.height + 2
            width: nextCard.width
            height: tipText.implicitHeight + 12
            radius: 4
            color: "#f4f1e8"
            border.color: root.cardEdge
            Text {
                id: tipText
                anchors.fill: parent
                anchors.margins: 6
                text: parent.text
                color: "#1d2b22"
                font.pixelSize: 13
                wrapMode: Text.Wrap
            }
        }

        // The six times of today.
        Rectangle {
            id: allPrayerTimeItem
            objectName: "allPrayerTime"
            x: 10
            y: 144
            width: 242
            height: parent.height - y - 10
            radius: 8
            color: root.card
            border.color: root.cardEdge
            LayoutMirroring.enabled: root.rightToLeft
            LayoutMirroring.childrenInherit: true

            property QtObject allPrayerTimeText: allPrayerTimeTextItem

            QtObject {
                id: allPrayerTimeTextItem
                objectName: "allPrayerTimeText"
                property string sAllPrayers: ""
                // Six rows of [name, time]; empty when the text does not hold six of them. A time may end
                // in the system's morning or evening mark, however many words it has ("a. m.").
                readonly property var rows: {
                    const found = [];
                    const escaped = text => text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
                    const marks = [Qt.locale().amText, Qt.locale().pmText].filter(m => m !== "").map(escaped);
                    const mark = "(?:" + marks.concat(["[^\\d\\s:]+"]).join("|") + ")";
                    const pattern = new RegExp("\\s*([^:]*?)\\s*:\\s*(\\d{1,2}:\\d{2}(?::\\d{2})?(?:\\s*" + mark + ")?)", "g");
                    let match;
                    while ((match = pattern.exec(sAllPrayers)) !== null) found.push([match[1], match[2]]);
                    return found.length === 6 ? found : [];
                }
            }

            Text {
                id: timesHeading
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 10
                height: 22
                text: root.prayer_time + (root.rightToLeft ? "  \u2039" : "  \u203a")
                color: headingArea.containsMouse ? root.cream : root.gold
                font.pixelSize: 15
                font.bold: true
                MouseArea {
                    id: headingArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.send("IDC_FS_allTimes")
                }
            }

            Column {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: timesHeading.bottom
                anchors.margins: 8
                anchors.topMargin: 6
                visible: allPrayerTimeTextItem.rows.length === 6
                Repeater {
                    model: allPrayerTimeTextItem.rows
                    Rectangle {
                        required property var modelData
                        readonly property bool next: modelData[0].length > 1 &&
                                                     root.sNextPrayer.toLowerCase().indexOf(modelData[0].toLowerCase()) >= 0
                        width: parent.width
                        height: 31
                        radius: 4
                        color: next ? "#2d6248" : "transparent"
                        Text {
                            anchors.left: parent.left
                            anchors.leftMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData[0]
                            color: parent.next ? root.gold : root.cream
                            font.pixelSize: 16
                        }
                        Text {
                            anchors.right: parent.right
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData[1]
                            color: parent.next ? root.gold : root.cream
                            font.pixelSize: 16
                            font.bold: parent.next
                        }
                    }
                }
            }
            // Whatever the program sent, when it is not the six name:time pairs.
            Text {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: timesHeading.bottom
                anchors.margins: 10
                visible: allPrayerTimeTextItem.rows.length !== 6
                text: allPrayerTimeTextItem.sAllPrayers
                color: root.cream
                font.pixelSize: 14
                wrapMode: Text.WordWrap
            }
        }

        // The direction of Mecca.
        Rectangle {
            id: compassCard
            x: 262
            y: 186
            width: parent.width - x - 10
            height: parent.height - y - 10
            radius: 8
            color: compassArea.containsMouse ? "#225240" : root.card
            border.color: compassArea.containsMouse ? root.gold : root.cardEdge

            // Written in the system's number format: "136.7", "136,7" or "136٫7".
            readonly property real angle: Number(root.icompassAngle.replace(Qt.locale().decimalPoint, ".").replace(",", "."))
            readonly property bool known: root.icompassAngle !== "" && !isNaN(angle)

            Text {
                id: qiblaHeading
                anchors.top: parent.top
                anchors.topMargin: 8
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.qibla
                color: root.gold
                font.pixelSize: 15
                font.bold: true
            }

            Item {
                id: dial
                width: 124
                height: 124
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: qiblaHeading.bottom
                anchors.topMargin: 4
                Canvas {
                    anchors.fill: parent
                    onPaint: {
                        const ctx = getContext("2d");
                        const c = width / 2;
                        ctx.reset();
                        ctx.fillStyle = "#f5ecd2";
                        ctx.strokeStyle = "#e2bd63";
                        ctx.lineWidth = 3;
                        ctx.beginPath();
                        ctx.arc(c, c, c - 14, 0, 2 * Math.PI);
                        ctx.fill();
                        ctx.stroke();
                        ctx.strokeStyle = "#5d7f6c";
                        ctx.lineWidth = 1;
                        for (let i = 0; i < 24; ++i) {
                            const a = i * Math.PI / 12;
                            const inner = i % 6 === 0 ? c - 28 : c - 22;
                            ctx.beginPath();
                            ctx.moveTo(c + inner * Math.sin(a), c - inner * Math.cos(a));
                            ctx.lineTo(c + (c - 17) * Math.sin(a), c - (c - 17) * Math.cos(a));
                            ctx.stroke();
                        }
                        ctx.fillStyle = "#e2bd63";
                        ctx.font = "bold 11px sans-serif";
                        ctx.textAlign = "center";
                        ctx.textBaseline = "middle";
                        ctx.fillText("N", c, 6);
                        ctx.fillText("S", c, width - 6);
                        ctx.fillText("E", width - 6, c);
                        ctx.fillText("W", 6, c);
                    }
                }
                // The needle points from the centre towards Mecca.
                Item {
                    anchors.fill: parent
                    visible: compassCard.known
                    rotation: compassCard.known ? compassCard.angle : 0
                    Canvas {
                        anchors.fill: parent
                        onPaint: {
                            const ctx = getContext("2d");
                            const c = width / 2;
                            ctx.reset();
                            ctx.fillStyle = "#7a2e1c";
                            ctx.beginPath();
                            ctx.moveTo(c, 20);
                            ctx.lineTo(c + 8, c);
                            ctx.lineTo(c, c + 6);
                            ctx.lineTo(c - 8, c);
                            ctx.closePath();
                            ctx.fill();
                            ctx.fillStyle = "#173324";
                            ctx.fillRect(c - 5, 12, 10, 10);
                            ctx.fillStyle = "#e2bd63";
                            ctx.fillRect(c - 5, 15, 10, 2);
                            ctx.fillStyle = "#3b5a4a";
                            ctx.beginPath();
                            ctx.arc(c, c, 4, 0, 2 * Math.PI);
                            ctx.fill();
                        }
                    }
                }
            }

            Text {
                anchors.top: dial.bottom
                anchors.topMargin: 2
                anchors.horizontalCenter: parent.horizontalCenter
                visible: compassCard.known
                objectName: "qiblaAngle"
                // A western bearing reads as the captions read it: clockwise from north, 0 to 360.
                text: ((compassCard.angle % 360 + 360) % 360).toLocaleString(Qt.locale(), "f", 1) + "\u00b0"
                color: root.cream
                font.pixelSize: 15
            }

            MouseArea {
                id: compassArea
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.send("IDC_FS_Qibla")
            }
        }
    }
}
