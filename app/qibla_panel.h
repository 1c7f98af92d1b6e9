// The Qibla compass as the settings window's Qibla page and the compass window draw it: a white disk
// with its diameters and three ticks, a needle from the centre towards the bearing and a red wedge whose
// point sits on the needle's tip.
#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>

class QPainter;

namespace dunel {

struct QiblaPanelGeometry {
    QPointF centre;
    double radius = 0;
    double angle = 0;      // radians counter-clockwise from east, in [0, 2 pi)
    QPointF tip;           // the needle's end, 0.95 of the radius out
    double headStart = 0;  // the wedge's first edge, radians counter-clockwise from east
};

// The needle and its head for a compass of that centre and radius and a bearing (radians clockwise from
// north).
QiblaPanelGeometry CompassGeometryOf(QPointF centre, double radius, double bearing);

// Where the compass lies in a picture of `size` for a bearing.
QiblaPanelGeometry QiblaPanelGeometryOf(QSizeF size, double bearing);

// What tells the two drawings apart: the needle's colour and the head's radius as a part of the disk's.
struct CompassLook {
    QColor needle;
    double headRadius = 0;
};

// Draws the compass over what is there; ticks are `tick` pixels long.
void DrawCompass(QPainter& painter, const QiblaPanelGeometry& g, double tick, const CompassLook& look);

// Clears the picture and draws the compass; ticks are 120 twips long.
void DrawQiblaPanel(QPainter& painter, QSizeF size, double bearing);

}  // namespace dunel
