/*
 * Paints the program's emblem with QPainter onto a transparent square pixmap. Every coordinate is
 * a fraction of the side, so one drawing serves any size. ProgramIcon gathers seven such
 * renderings into one QIcon.
 */
#include "app/program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace dunel {

QPixmap ProgramPixmap(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;

    p.setPen(QPen(QColor(0xd9, 0xb4, 0x5a), s * 0.04));
    p.setBrush(QColor(0x1f, 0x5b, 0x3a));
    p.drawEllipse(QRectF(s * 0.03, s * 0.03, s * 0.94, s * 0.94));

    // The crescent: a disc with a smaller disc cut away towards the upper right.
    QPainterPath outer;
    outer.addEllipse(QRectF(s * 0.18, s * 0.18, s * 0.58, s * 0.58));
    QPainterPath inner;
    inner.addEllipse(QRectF(s * 0.32, s * 0.13, s * 0.52, s * 0.52));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf2, 0xd7, 0x8a));
    p.drawPath(outer.subtracted(inner));

    // A five-pointed star in the crescent's opening.
    QPolygonF star;
    const QPointF centre(s * 0.66, s * 0.42);
    // Ten points alternate between the outer radius 0.13 s (even i) and the inner radius 0.055 s
    // (odd i), 36 degrees apart. They start at -pi/2 because screen y grows downwards, so i = 0
    // lands 0.13 s straight above the centre.
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 == 0 ? 0.13 : 0.055) * s;
        const double a = -M_PI / 2 + i * M_PI / 5;
        star << QPointF(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
    }
    p.drawPolygon(star);
    return pixmap;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128}) icon.addPixmap(ProgramPixmap(size));
    return icon;
}

}  // namespace dunel
