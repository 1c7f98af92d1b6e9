/*
 * Records each tab-order control's place and size as fractions of its parent's size in
 * PrepareClass, then reapplies those fractions to the parent's current size in ResizeControls. The
 * ignore list is checked at both steps, so a control ignored after PrepareClass stops being moved.
 * Records hold QPointers, so a control destroyed in between is skipped.
 */
#include "data/cls_resizer.h"

#include <cmath>

#include "platform/forms.h"

namespace dunel {

bool HasTabIndex(const QObject* control) {
    auto widget = qobject_cast<const QWidget*>(control);
    // Non-widgets and top-level windows have no tab place. Labels and frames count whatever their
    // focus policy; other kinds not named below go by their focus policy.
    if (!widget || widget->isWindow()) return false;
    switch (KindOf(control)) {
        case ControlKind::Label:
        case ControlKind::SkinLabel:
        case ControlKind::Frame: return true;
        case ControlKind::Picture:
        case ControlKind::MenuItem:
        case ControlKind::Timer: return false;
        default: return widget->focusPolicy() != Qt::NoFocus;
    }
}

void clsResizer::PrepareClass(QWidget* window) {
    window_ = window;
    records_.clear();
    if (!window) return;
    for (QObject* object : FormControls(window)) {
        if (!HasTabIndex(object) || ignored_.contains(object)) continue;
        auto control = static_cast<QWidget*>(object);
        const QWidget* container = control->parentWidget();
        // A container without size gives no fractions; such a control is left where it is.
        if (!container || container->width() <= 0 || container->height() <= 0) continue;
        const float w = static_cast<float>(container->width());
        const float h = static_cast<float>(container->height());
        records_.push_back(Record{control, control->x() / w, control->y() / h, control->width() / w,
                                  control->height() / h});
    }
}

void clsResizer::AddControlToIgnore(QObject* control) {
    if (control && !ignored_.contains(control)) ignored_.append(control);
}

void clsResizer::ResizeControls() {
    for (const Record& r : records_) {
        QWidget* control = r.control;
        if (!control || !control->parentWidget() || ignored_.contains(control)) continue;
        const float w = static_cast<float>(control->parentWidget()->width());
        const float h = static_cast<float>(control->parentWidget()->height());
        // E.g. x 50 in a parent 200 wide gives left 0.25; at width 300 the control moves to
        // lround(75) = 75.
        control->setGeometry(static_cast<int>(std::lround(r.left * w)), static_cast<int>(std::lround(r.top * h)),
                             static_cast<int>(std::lround(r.width * w)), static_cast<int>(std::lround(r.height * h)));
    }
}

}  // namespace dunel
