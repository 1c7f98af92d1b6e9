/*
 * Turns a Qibla bearing into needle geometry and paints a compass from it. DrawQiblaPanel clears
 * the picture, has QiblaPanelGeometryOf place the compass in it through CompassGeometryOf, and
 * hands the result to DrawCompass with the panel's tick and look. DrawCompass needs only a
 * geometry, so a caller can supply its own centre, radius and look.
 */
#include "app/qibla_panel.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "engine/angles.h"
#include "platform/forms.h"

namespace dunel {

namespace {

constexpr double kTickTwips = 120;
const QColor kNeedleColour(58, 39, 0);  // colour value 10042, a dark brown
const QColor kHeadColour(255, 0, 0);

}  // namespace

QiblaPanelGeometry CompassGeometryOf(QPointF centre, double radius, double bearing) {
    QiblaPanelGeometry g;
    g.centre = centre;
    g.radius = radius;
    // Bearings run clockwise from north, the angle counter-clockwise from east: bearing 0 gives
    // pi/2 (up), and bearing pi/2 (east) gives 0. Any bearing past pi/2 comes out negative and is
    // wrapped into [0, 2 pi).
    g.angle = Pi / 2 - bearing;
    if (g.angle < 0) g.angle += 2 * Pi;
    // The sine is subtracted because screen y grows downwards, so an angle of pi/2 puts the tip
    // above the centre.
    g.tip = QPointF(g.centre.x() + 0.95 * g.radius * std::cos(g.angle), g.centre.y() - 0.95 * g.radius * std::sin(g.angle));
    // The wedge is centred on the direction from the tip back to the centre (angle + pi), so its
    // first edge lies 15 degrees before that direction.
    g.headStart = Pi + g.angle - DegToRad(15);
    if (g.headStart > 2 * Pi) g.headStart -= 2 * Pi;
    return g;
}

QiblaPanelGeometry QiblaPanelGeometryOf(QSizeF size, double bearing) {
    const QPointF centre(size.width() / 2, size.height() / 2);
    // The radius follows only the height: 0.8 of half of it.
    return CompassGeometryOf(centre, 0.8 * centre.y(), bearing);
}

void DrawQiblaPanel(QPainter& painter, QSizeF size, double bearing) {
    // The picture is cleared first: a head drawn for an earlier bearing reaches outside the disk.
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRectF(QPointF(0, 0), size), Qt::transparent);
    painter.restore();
    DrawCompass(painter, QiblaPanelGeometryOf(size, bearing), TwipsToPixels(kTickTwips), {kNeedleColour, 0.5});
}

void DrawCompass(QPainter& painter, const QiblaPanelGeometry& g, double tick, const CompassLook& look) {
    const double cx = g.centre.x();
    const double cy = g.centre.y();
    const double r = g.radius;
    const QColor foreground = Qt::black;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(QPen(foreground, 4));
    painter.setBrush(Qt::white);
    painter.drawEllipse(g.centre, r, r);
    painter.drawLine(QPointF(cx, cy + r), QPointF(cx, cy + r + tick));
    painter.drawLine(QPointF(cx - r, cy), QPointF(cx - r - tick, cy));
    painter.drawLine(QPointF(cx + r, cy), QPointF(cx + r + tick, cy));

    painter.setPen(QPen(foreground, 1));
    const double d = r * std::sin(Pi / 4);
    painter.drawLine(QPointF(cx, cy - r), QPointF(cx, cy + r));
    painter.drawLine(QPointF(cx - r, cy), QPointF(cx + r, cy));
    painter.drawLine(QPointF(cx - d, cy - d), QPointF(cx + d, cy + d));
    painter.drawLine(QPointF(cx + d, cy - d), QPointF(cx - d, cy + d));

    painter.setPen(QPen(look.needle, 2));
    painter.drawLine(g.centre, g.tip);

    // A 30-degree wedge centred on the tip, opening back towards the centre.
    const double head = look.headRadius * r;
    painter.setPen(QPen(kHeadColour, 2));
    painter.setBrush(kHeadColour);
    // QPainter takes pie angles in sixteenths of a degree, counter-clockwise from three o'clock,
    // the same convention as headStart.
    painter.drawPie(QRectF(g.tip.x() - head, g.tip.y() - head, 2 * head, 2 * head),
                    static_cast<int>(std::lround(RadToDeg(g.headStart) * 16)), 30 * 16);
    painter.restore();
}

}  // namespace dunel
