/*
 * Deals with stored files that turn out bad. A damaged settings file is replaced in memory, set
 * aside with older copies pruned, and reported to the user. A place that cannot be read is
 * reported with the file at fault. A failed registry write gets a message, and temporaries left by
 * interrupted saves are removed. Every function takes its folder from dataState().AppFolder or the
 * registry store's path.
 */
#include "app/stored_file_faults.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "data/data_state.h"
#include "data/file_helpers.h"
#include "data/place_database.h"
#include "data/settings_check.h"
#include "data/startup_shortcut.h"
#include "platform/atomic_file.h"
#include "platform/damaged_copies.h"
#include "platform/message_service.h"
#include "platform/registry_store.h"

namespace dunel {
namespace {

// Moves a damaged settings file out of the way. A file kept as a symbolic link (by a dotfile manager) is
// copied aside and emptied through the link instead, so that the link stays and the settings given back
// reach the file it leads to; an empty settings file means a program never set up, as a missing one does.
bool SetDamagedFileAside(const std::string& path, const std::string& aside, std::string& error) {
    std::error_code ec;
    // An error while checking counts as "not a link", so the rename below runs and reports its own
    // error.
    if (!std::filesystem::is_symlink(path, ec)) {
        std::filesystem::rename(path, aside, ec);
        if (ec) error = ec.message();
        return !ec;
    }
    const auto bytes = ReadWholeFile(path);
    if (!bytes) {
        error = "the file it leads to cannot be read";
        return false;
    }
    // The copy is written first; if it fails, && skips emptying the target, so the damaged
    // contents are never lost without a copy.
    return WriteFileAtomically(aside, *bytes, error) && WriteFileAtomically(path, {}, error);
}

}  // namespace

bool RejectDamagedSettings(const char* relativeFile, const SettingsRead& read, SettingsRecord& record,
                           const SettingsRecord& replacement, const std::string& consequence) {
    const std::string& folder = dataState().AppFolder;
    const std::optional<std::string> damage =
        SettingsFileDamageAt(folder, read, record, ReadStoredSettingsLimits(folder));
    if (!damage) return false;

    // The record is replaced before anything on disk is touched, so the caller gets `replacement`
    // and true even when setting the file aside fails.
    record = replacement;
    const std::string path = GetFullPath(folder, relativeFile);
    const std::string aside = NextDamagedCopyPath(path);
    std::string failure;
    const bool keptAside = SetDamagedFileAside(path, aside, failure);
    // Older copies are pruned only after a new one was made.
    if (keptAside) PruneDamagedCopies(path);
    std::string message = "The settings file " + path + " is damaged: " + *damage + ".\r\n";
    if (!keptAside) message += "It could not be kept aside as " + aside + " (" + failure + ").\r\n";
    else message += "It has been kept as " + aside + ".\r\n";
    ShowMessage(message + consequence, MessageIcon::Exclamation);
    return true;
}

std::optional<std::string> ReadPlaceOrReport(int16_t cityId, PlaceRecord& place) {
    // On success no fault search runs and `place` is filled by GetPlaceFullName.
    if (auto name = GetPlaceFullName(cityId, place)) return name;
    const std::string& folder = dataState().AppFolder;
    const std::optional<PlaceFileFault> fault = FindPlaceFileFault(folder, cityId);
    // With no fault found, the message names no file and says only that the place files cannot be
    // read.
    const std::string what = fault ? "The place file " + GetFullPath(folder, fault->File) +
                                         (fault->Missing ? " is missing or cannot be opened" : " is damaged")
                                   : std::string("The place files cannot be read");
    ShowMessage(what + ": the place cannot be read, and nothing is computed from it.\r\n"
                       "Install the program again to repair its data files.",
                MessageIcon::Exclamation);
    return std::nullopt;
}

void ReportRegistryWriteFailure(const std::string& consequence) {
    ShowMessage("The registry store " + RegistryStore::UserStorePath() +
                    " could not be written (the disk may be full or the folder read-only).\r\n" + consequence,
                MessageIcon::Exclamation);
}

std::string TemporaryNotesFolder() {
    // The notes go beside the registry store, in its parent folder.
    return std::filesystem::path(RegistryStore::UserStorePath()).parent_path().string();
}

void RemoveStaleSaveTemporaries() {
    const std::string& folder = dataState().AppFolder;
    // The program data folders "Dat" and "Athan", the notes folder and the autostart folder are
    // each cleaned in turn.
    for (const std::string& written :
         {GetFullPath(folder, "Dat"), GetFullPath(folder, "Athan"), TemporaryNotesFolder(), AutostartFolder()})
        RemoveStaleTemporaries(written);
}

}  // namespace dunel
