/*
 * Resolves a path after normalizing its separators, looking an absolute one up from "/" and a
 * relative one from the working folder.
 */
#include "platform/resolve_path.h"

#include "platform/program_path.h"

namespace dunel {

std::string ResolvePath(std::string_view path) {
    const std::string normalized = NormalizeSeparators(path);
    if (normalized.empty()) return normalized;
    if (normalized.front() != '/') return ResolveProgramPath("", normalized);
    // Leading slashes are skipped, so "//a" is looked up as "a" below "/".
    const std::size_t first = normalized.find_first_not_of('/');
    if (first == std::string::npos) return "/";
    return ResolveProgramPath("/", std::string_view(normalized).substr(first));
}

}  // namespace dunel
