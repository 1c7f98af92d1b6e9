#include "app/form_access.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <ranges>

namespace dunel::Forms {

std::vector<SlotBase*>& AllSlots() {
    static std::vector<SlotBase*> all;
    return all;
}

bool UnloadWindow(const QWidget* window) {
    for (SlotBase* slot : AllSlots()) {
        if (window && slot->LoadedWindow() == window) {
            slot->Unload(false);
            return true;
        }
    }
    return false;
}

namespace {
std::vector<QPointer<QWidget>>& AwaitingDeletion() {
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}
}  // namespace

void AwaitDeletion(QWidget* window) {
    std::erase_if(AwaitingDeletion(), [](const QPointer<QWidget>& gone) { return gone.isNull(); });
    AwaitingDeletion().emplace_back(window);
}

void UnloadAll() {
    for (SlotBase* slot : AllSlots() | std::views::reverse) slot->Unload(true);
    // Windows unloaded earlier wait for the event loop to delete them; at the end of a run (or of a
    // test) no loop comes back, so they go now, with everything they hold. One pass over the posted
    // deletions is not enough: an object whose destructor runs the event loop (a sound output may) puts
    // the deletions posted after its own back behind the end of the pass.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<QPointer<QWidget>> left;
    left.swap(AwaitingDeletion());
    for (const QPointer<QWidget>& window : left) delete window.data();
}

}  // namespace dunel::Forms
