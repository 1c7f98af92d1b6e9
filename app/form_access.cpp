#include "app/form_access.h"

#include <ranges>

namespace dunel::Forms {

std::vector<SlotBase*>& AllSlots() {
    static std::vector<SlotBase*> all;
    return all;
}

void UnloadAll() {
    for (SlotBase* slot : AllSlots() | std::views::reverse) slot->Unload(true);
}

}  // namespace dunel::Forms
