/*
 * Re-registers the Kelvantor library from the program folder when the user's class store has no
 * library for one of its ProgIDs, and tells the user when that registration fails. The file check
 * comes first, so a program folder without the library does nothing and shows nothing.
 */
#include "app/component_registration.h"

#include <algorithm>
#include <string>

#include "data/data_state.h"
#include "data/file_helpers.h"
#include "platform/com/object_client.h"
#include "platform/com/server_library.h"
#include "platform/message_service.h"
#include "platform/registry_store.h"

namespace dunel {

namespace {

constexpr const char* kKelvantorLibrary = "libKelvantor.so";
// Each class by its ProgID and by its version-independent ProgID, which leads there through CurVer.
constexpr const char* kKelvantorProgIds[] = {"Kelvantor.Converter.1", "Kelvantor.Converter", "Kelvantor.Calendar.1",
                                             "Kelvantor.Calendar"};

}  // namespace

void RegisterKelvantorWhenMissing() {
    const std::string library = GetFullPath(dataState().AppFolder, kKelvantorLibrary);
    // No library beside the program means there is nothing to register and no message.
    if (!FileExists(library)) return;
    const auto classes = RegistryStore::ForUser().ReadShared();
    // One ProgID without a library is enough to register again; the call is skipped only when all
    // four lead to a library.
    if (std::all_of(std::begin(kKelvantorProgIds), std::end(kKelvantorProgIds),
                    [&](const char* progId) { return com::ProgIdHasLibrary(*classes, progId); }))
        return;
    std::string error;
    if (com::Failed(com::CallRegistrationExport(library, false, &error)))
        ShowMessage("The calendar component Kelvantor is not registered, and registering " + library +
                        " failed: " + error +
                        "\r\nThe date converter cannot start, and the moon window shows \"Error\" for the Hijri "
                        "months it asks of Kelvantor.",
                    MessageIcon::Exclamation);
}

}  // namespace dunel
