// Looks at a modal dialog while it is up: `open` shows it (and returns only once it is closed); `look`
// sees it as soon as it is the active modal window, and the dialog is closed right after. Returns
// whether a dialog came up.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace dunel::testing {

inline bool WhileModalShown(const std::function<void()>& open, const std::function<void(QDialog&)>& look) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || seen) return;
        seen = true;
        look(*dialog);
        dialog->reject();
    });
    poll.start();
    open();
    return seen;
}

}  // namespace dunel::testing
