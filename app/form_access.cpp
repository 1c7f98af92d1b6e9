#include "app/form_access.h"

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
}

}  // namespace dunel::Forms
