// The compass of the settings window's Qibla page: a white disk with its diameters and three ticks, a
// needle from the centre towards the bearing and a red wedge whose point sits on the needle's tip.
#pragma once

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

// Where the compass lies in a picture of `size` for a bearing (radians clockwise from north).
QiblaPanelGeometry QiblaPanelGeometryOf(QSizeF size, double bearing);

// Clears the picture and draws the compass; ticks are 120 twips long.
void DrawQiblaPanel(QPainter& painter, QSizeF size, double bearing);

}  // namespace dunel
