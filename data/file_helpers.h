// Paths under the program folder, the file-existence test and file removal with its message.
#pragma once

#include <string>

namespace dunel {

// The executable's folder, looked up afresh on each call (no trailing "/" except for "/").
std::string ProgramPath();

// The program folder, a separator and the name (a single "/" when the folder already ends with one;
// the name's "\" are separators and its letter case is matched loosely).
std::string GetFullPath(const std::string& name);
std::string GetFullPath(const std::string& programFolder, const std::string& name);

// True when the path names an existing plain file that is not hidden (no folder, no device, no name
// beginning with "."), as a directory search with the default attributes finds it.
bool FileExists(const std::string& path);

// Deletes the file; when that fails for any reason, shows "Error deleteing file: " with the path and
// a line break, and returns normally.
void RemoveFile(const std::string& path);

}  // namespace dunel
