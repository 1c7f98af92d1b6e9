/*
 * Makes sure both athan recordings exist in the Athan folder under AppFolder before their commands
 * are offered. A missing recording is copied from its alternative when that file exists. The copy
 * goes through a whole-file write, and its error is dropped.
 */
#include "app/athan_files.h"

#include <QAction>
#include <QRadioButton>
#include <string>

#include "app/settings_window.h"
#include "data/data_state.h"
#include "data/file_helpers.h"
#include "platform/atomic_file.h"

namespace dunel {

namespace {

// Put in place whole, so a failed copy never leaves half a recording behind.
void CopyQuietly(const std::string& from, const std::string& to) {
    std::string error;
    CopyFileAtomically(from, to, error);
}

}  // namespace

void CheckAthanFiles() {
    const std::string& folder = dataState().AppFolder;
    const std::string athan = GetFullPath(folder, "Athan\\athan.mp3");
    const std::string athan1 = GetFullPath(folder, "Athan\\athan1.mp3");
    const std::string fajr = GetFullPath(folder, "Athan\\fagr_athan.mp3");
    const std::string fajr1 = GetFullPath(folder, "Athan\\fagr_athan1.mp3");
    if (FileExists(athan1) && !FileExists(athan)) CopyQuietly(athan1, athan);
    if (!FileExists(fajr) && FileExists(fajr1)) CopyQuietly(fajr1, fajr);

    // The files are tested again after the copies instead of reusing the earlier results, so a
    // failed copy leaves the commands disabled.
    const bool playable = FileExists(GetFullPath(folder, "Athan\\athan.mp3")) &&
                          FileExists(GetFullPath(folder, "Athan\\fagr_athan.mp3"));
    Forms::TavorinMainForm().EnableAthanCommands(playable);
}

}  // namespace dunel
