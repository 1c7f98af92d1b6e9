// Copies of damaged stored files kept beside them for the user: "<file>.damaged.<n>", numbered in the
// order they were made, the newest few kept, so that a second damage never replaces the first copy.
#pragma once

#include <cstddef>
#include <string>

namespace dunel {

inline constexpr std::size_t kKeptDamagedCopies = 5;

// The name of the next damaged copy of `path`: one number above the newest copy beside it.
std::string NextDamagedCopyPath(const std::string& path);

// Removes all but the kKeptDamagedCopies newest damaged copies of `path`; a copy named "<file>.damaged"
// by an earlier version counts as older than any numbered one.
void PruneDamagedCopies(const std::string& path);

}  // namespace dunel
