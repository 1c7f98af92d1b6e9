/*
 * Derives file stamps from stat results and decides whether a cached copy still matches its file.
 * A stamp holds the device, inode, size, and modification and change times in nanoseconds.
 * CopyStillHolds adds a settling margin to a plain comparison of stamps.
 */
#include "platform/file_copy_cache.h"

#include <time.h>

#include <algorithm>

namespace dunel {

namespace {

std::int64_t Nanoseconds(const struct timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

}  // namespace

FileStamp StampOf(const struct stat& st) {
    return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                     static_cast<std::int64_t>(st.st_size), Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

std::optional<FileStamp> StampOfPath(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return StampOf(st);
}

std::int64_t WallClockNs() {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

std::int64_t SettlingNs(const FileStamp& stamp) {
    constexpr std::int64_t second = 1'000'000'000;
    // A fine-grained file whose two times both happen to fall on exact seconds also gets the long
    // margin.
    const bool wholeSeconds = stamp.modifiedNs % second == 0 && stamp.changedNs % second == 0;
    return wholeSeconds ? kWholeSecondSettlingNs : kFineSettlingNs;
}

bool CopyStillHolds(const FileStamp& copied, std::int64_t readAtNs, const FileStamp& now) {
    const std::int64_t lastChange = std::max(copied.modifiedNs, copied.changedNs);
    // Example: last change at 10.00 s with the 0.05 s margin. A copy read at 10.04 s does not
    // hold, while one read at 10.06 s holds if the stamps are equal.
    return copied == now && lastChange < readAtNs - SettlingNs(copied);
}

}  // namespace dunel
