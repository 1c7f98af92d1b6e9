// Showing a tool window modally over the window that opened it.
#pragma once

#include <QDialog>
#include <QWindow>

namespace dunel {

// Shows `dialog` modally, owned by the window of `owner` (none: unowned); returns when it is closed.
// The dialog may be unloaded (deleted later) by then.
inline void ExecOwnedBy(QDialog* dialog, QWidget* owner) {
    if (owner) {
        if (QWindow* ownerWindow = owner->window()->windowHandle()) {
            dialog->winId();
            dialog->windowHandle()->setTransientParent(ownerWindow);
        }
    }
    dialog->exec();
}

}  // namespace dunel
