// A full or relative path resolved by the program's path rule ("\" is a separator; a name that does
// not exist exactly is matched without regard to case, one component at a time).
#pragma once

#include <string>
#include <string_view>

namespace dunel {

// The path of the existing file or folder that `path` names, or the path with "/" separators when
// nothing matches. An absolute path is looked up from "/", a relative one from the working folder.
std::string ResolvePath(std::string_view path);

}  // namespace dunel
