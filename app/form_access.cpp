#include "app/form_access.h"

#include <QCoreApplication>
#include <QEvent>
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

void UnloadAll() {
    for (SlotBase* slot : AllSlots() | std::views::reverse) slot->Unload(true);
    // Windows unloaded earlier wait for the event loop to delete them; at the end of a run (or of a
    // test) no loop comes back, so they go now, with everything they hold.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace dunel::Forms
