// File paths of the program folder. Paths are written with "\" or "/" alike; a name that does not
// exist exactly is looked up without regard to letter case, so "Athan\athan.mp3" finds "Athan/athan.mp3"
// and "Dat/C.DAt" finds "Dat/C.DAT".
#pragma once

#include <string>
#include <string_view>

namespace dunel {

// The path with every "\" turned into "/".
std::string NormalizeSeparators(std::string_view path);

// folder + relative, resolved by the rule above. When no existing file or folder matches, the plain
// joined path is returned (so that a file can be created under its exact name).
std::string ResolveProgramPath(std::string_view folder, std::string_view relative);

}  // namespace dunel
