// Keeps a window's controls at the same relative places and sizes when the window changes size: each
// control's position and size are recorded as fractions of its container, and later put back at
// those fractions of the container's new size. Controls without a tab position (timers, menu items,
// pictures, decorations: what takes no keyboard focus and is no label or frame) are left alone, and
// so are the controls given to AddControlToIgnore.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace dunel {

class clsResizer {
public:
    void PrepareClass(QWidget* window);
    void AddControlToIgnore(QObject* control);
    void ResizeControls();

    // Number of controls recorded by the last PrepareClass.
    int RecordedCount() const { return static_cast<int>(records_.size()); }

private:
    struct Record {
        QPointer<QWidget> control;
        float left, top, width, height;
    };
    QPointer<QWidget> window_;
    std::vector<Record> records_;
    QList<QPointer<QObject>> ignored_;
};

// True for a control that has a place in the window's tab order.
bool HasTabIndex(const QObject* control);

}  // namespace dunel
