/*
 * Joins a folder and a relative path after turning backslashes into slashes, and returns the
 * joined path when it exists. Otherwise it walks the relative part one component at a time, taking
 * for each the first directory entry whose name matches byte by byte without regard to ASCII case.
 */
#include "platform/program_path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace dunel {

namespace fs = std::filesystem;

std::string NormalizeSeparators(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::string Join(std::string_view folder, std::string_view relative) {
    std::string joined(folder);
    // A slash goes only between two nonempty parts that lack one: ("a", "b") and ("a/", "b") give
    // "a/b", ("", "b") gives "b".
    if (!joined.empty() && joined.back() != '/' && !relative.empty() && relative.front() != '/') joined += '/';
    joined += relative;
    return joined;
}

}  // namespace

std::string ResolveProgramPath(std::string_view folder, std::string_view relative) {
    const std::string base = NormalizeSeparators(folder);
    const std::string rel = NormalizeSeparators(relative);
    const std::string exact = Join(base, rel);
    std::error_code ec;
    if (fs::exists(exact, ec)) return exact;

    // Walk the relative path one component at a time, matching each without regard to case.
    fs::path current = base.empty() ? fs::path(".") : fs::path(base);
    for (const auto& part : fs::path(rel)) {
        const std::string name = part.string();
        if (name.empty() || name == "/") continue;
        fs::path candidate = current / part;
        if (fs::exists(candidate, ec)) {
            current = candidate;
            continue;
        }
        bool found = false;
        // A folder that cannot be listed ends the scan as not found; among names differing only in
        // case, the first listed wins, and listing order is unspecified.
        for (fs::directory_iterator it(current, ec), end; !ec && it != end; it.increment(ec)) {
            if (EqualsIgnoringCase(it->path().filename().string(), name)) {
                current = it->path();
                found = true;
                break;
            }
        }
        // One unmatched component gives up the walk and returns the exact join, not the partly
        // resolved path.
        if (!found) return exact;
    }
    return current.string();
}

}  // namespace dunel
