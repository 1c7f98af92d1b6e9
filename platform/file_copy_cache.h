// Copies of files kept in memory (their bytes or what was parsed from them) and reused while the file
// on disk stays the same: same device, inode, size and change times. Writers that replace a file by a
// rename give it a new inode; writers that change it in place change its times.
//
// File times come from a coarse clock (one tick: at most 10 ms) and some file systems keep whole seconds
// only (or two), so a file changed twice within one step can keep its stamp. A copy is therefore
// trusted only when the file had last changed a settling time before the copy was read; a fresher file
// is read again at each use until its last change is that old.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace dunel {

struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;  // since the epoch
    std::int64_t changedNs = 0;   // the inode's change time: also moved by renames and by setting the times

    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const struct stat& st);
// Nothing when the path cannot be stat'ed.
std::optional<FileStamp> StampOfPath(const std::string& path);
// The wall clock, in nanoseconds since the epoch.
std::int64_t WallClockNs();

// How long a file must have been left alone before a copy of it is trusted: a few clock ticks, or two
// seconds and a tick when its times are whole seconds (a file system that keeps no finer times).
inline constexpr std::int64_t kFineSettlingNs = 50'000'000;
inline constexpr std::int64_t kWholeSecondSettlingNs = 2'100'000'000;
std::int64_t SettlingNs(const FileStamp& stamp);

// Whether a copy read at `readAtNs` of the file stamped `copied` still holds for the file now stamped `now`.
bool CopyStillHolds(const FileStamp& copied, std::int64_t readAtNs, const FileStamp& now);

// The last `Capacity` copies, by path; shared between threads.
template <typename T, std::size_t Capacity>
class FileCopyCache {
public:
    // The copy of `path` when the file, now stamped `now`, is the one it was made from.
    std::shared_ptr<const T> Find(const std::string& path, const FileStamp& now) const {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Entry& entry : entries_)
            if (entry.path == path && CopyStillHolds(entry.stamp, entry.readAtNs, now)) return entry.copy;
        return nullptr;
    }

    // Keeps a copy of `path`, made from the file stamped `stamp` and read at (or after) `readAtNs`.
    void Keep(const std::string& path, const FileStamp& stamp, std::int64_t readAtNs, std::shared_ptr<const T> copy) {
        std::lock_guard<std::mutex> lock(mutex_);
        std::erase_if(entries_, [&](const Entry& entry) { return entry.path == path; });
        if (entries_.size() >= Capacity) entries_.erase(entries_.begin());
        entries_.push_back(Entry{path, stamp, readAtNs, std::move(copy)});
    }

private:
    struct Entry {
        std::string path;
        FileStamp stamp;
        std::int64_t readAtNs = 0;
        std::shared_ptr<const T> copy;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace dunel
