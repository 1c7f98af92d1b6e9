// Controls that the settings window and the wizard both build the same way.
#pragma once

#include <QScrollBar>
#include <QSlider>

#include "app/named_control.h"

namespace dunel {

// The smallest and largest angle any band can give: the angle bars hold every stored angle until the
// band of the place narrows them, so that no angle is cut before it is shown.
inline constexpr int kAngleFloor = 1;
inline constexpr int kAngleCeiling = 90;

inline QScrollBar* NewBar(QWidget* parent, const char* name, int min, int max, int largeChange, int minimumWidth) {
    auto bar = Named(new QScrollBar(Qt::Horizontal, parent), name);
    bar->setRange(min, max);
    bar->setPageStep(largeChange);
    bar->setMinimumWidth(minimumWidth);
    return bar;
}

// The quarter-degree partner of an angle bar: 0 to 3 quarters.
inline QSlider* NewQuarterSlider(QWidget* parent, const char* name) {
    auto slider = Named(new QSlider(Qt::Horizontal, parent), name);
    slider->setRange(0, 3);
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    slider->setMaximumWidth(90);
    return slider;
}

}  // namespace dunel
