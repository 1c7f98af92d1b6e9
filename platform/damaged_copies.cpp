/*
 * Finds the damaged copies of a file by scanning its folder for names "<base>.damaged" and
 * "<base>.damaged.<n>", and sorts them by number. From that list it either names the next copy or
 * removes the oldest copies beyond the kept count. Each call lists the folder again, and a folder
 * that cannot be read yields no copies.
 */
#include "platform/damaged_copies.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace dunel {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDamagedMark = ".damaged";
// Names with more than nine digits are not counted as copies, which keeps the parsed number small.
constexpr std::size_t kLongestNumber = 9;

// The number of a damaged copy of the file named `base`: 0 for the unnumbered "<base>.damaged",
// nothing for any other name.
std::optional<std::uint64_t> CopyNumber(const std::string& name, const std::string& base) {
    const std::string stem = base + std::string(kDamagedMark);
    // Example: for base "a.db", the stem is "a.db.damaged", and "a.db.damaged.3" passes this
    // prefix test.
    if (name.compare(0, stem.size(), stem) != 0) return std::nullopt;
    if (name.size() == stem.size()) return 0;
    const std::string_view digits = std::string_view(name).substr(stem.size() + 1);
    // This rejects names such as "a.db.damaged.03", "a.db.damaged.0", "a.db.damaged." and
    // "a.db.damagedX", so each number has one spelling.
    if (name[stem.size()] != '.' || digits.empty() || digits.size() > kLongestNumber || digits.front() == '0')
        return std::nullopt;
    std::uint64_t number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return number;
}

// The damaged copies of `path` with their numbers, oldest first.
std::vector<std::pair<std::uint64_t, fs::path>> DamagedCopies(const std::string& path) {
    const fs::path file(path);
    const std::string base = file.filename().string();
    fs::path folder = file.parent_path();
    // For a bare file name, the parent path is empty, so the current directory is listed.
    if (folder.empty()) folder = ".";
    std::vector<std::pair<std::uint64_t, fs::path>> copies;
    std::error_code ec;
    // The listing ends quietly at its first error, keeping the copies found before it.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (const auto number = CopyNumber(it->path().filename().string(), base)) copies.emplace_back(*number, it->path());
    // Pairs sort by number first, so the unnumbered copy (number 0) comes oldest.
    std::sort(copies.begin(), copies.end());
    return copies;
}

}  // namespace

std::string NextDamagedCopyPath(const std::string& path) {
    const auto copies = DamagedCopies(path);
    // Example: with copies 1, 2 and 7 the next is ".damaged.8". With none, or only the unnumbered
    // one, it is ".damaged.1".
    const std::uint64_t newest = copies.empty() ? 0 : copies.back().first;
    return path + std::string(kDamagedMark) + "." + std::to_string(newest + 1);
}

void PruneDamagedCopies(const std::string& path) {
    const auto copies = DamagedCopies(path);
    if (copies.size() <= kKeptDamagedCopies) return;
    // Removes the first size minus kKeptDamagedCopies entries; with 7 copies the two oldest go. A
    // failed removal is skipped.
    for (std::size_t i = 0; i < copies.size() - kKeptDamagedCopies; ++i) {
        std::error_code ec;
        fs::remove(copies[i].second, ec);
    }
}

}  // namespace dunel
