// Starting with the desktop session: a desktop entry DUNEL.desktop in the user's autostart folder
// ($XDG_CONFIG_HOME/autostart, else ~/.config/autostart) that starts the program folder's executable.
#pragma once

#include <string>

#include "data/io_result.h"

namespace dunel {

inline constexpr const char* kStartupEntryName = "DUNEL.desktop";
inline constexpr const char* kExecutableName = "dunel";

std::string AutostartFolder();

// The entry's text for an executable: its path quoted so that blanks, quotes, "$", "%" and "\" in it
// stay part of the one argument and run nothing else.
std::string DesktopEntryText(const std::string& executable);

// Creates or overwrites the entry (and the autostart folder when it is missing); a failure comes back
// to the caller. A path with a line break cannot be written into an entry and fails.
IoResult CreateStartupShortcut(const std::string& autostartFolder, const std::string& executable);
IoResult CreateStartupShortcut();

// Removes the entry when it exists (RemoveFile shows a message when that fails); nothing otherwise.
void RemoveStartupShortcut(const std::string& autostartFolder);
void RemoveStartupShortcut();

}  // namespace dunel
