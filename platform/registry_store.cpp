/*
 * Keeps the per-user registry in one text file. Reads go through a small cache of parsed trees
 * keyed by path and file stamp. Every change goes through Update, which takes an flock on a side
 * file, re-reads and re-parses the file, lets the caller's function edit the tree and writes the
 * whole tree back with an atomic replace. Damage found while parsing is reported once per path and
 * content, and the next change first saves the damaged bytes as a numbered copy. The single-key
 * helpers check the key path and root before any read or lock.
 */
#include "platform/registry_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/damaged_copies.h"
#include "platform/file_copy_cache.h"
#include "platform/message_service.h"

namespace dunel {

namespace {

namespace fs = std::filesystem;

std::string HomeFolder() {
    // HOME wins when set and nonempty; the password database is the fallback and "/" the last
    // resort.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

// What a damaged store lost, line by line as far as told in detail, then how many lines in all.
std::string LostLines(const RegistryTextDamage& damage) {
    std::string lines;
    std::size_t told = 0;
    for (const RegistryLineDamage& lost : damage.lines) {
        lines += "\r\n  line " + std::to_string(lost.line) + ": " + lost.lost;
        if (lost.valuesLost > 0)
            lines += " and the " + std::to_string(lost.valuesLost) +
                     (lost.valuesLost == 1 ? " value line after it" : " value lines after it");
        lines += " (" + lost.why + ")";
        told += 1 + lost.valuesLost;
    }
    // The total appears only when the detailed entries cover fewer lines than were lost, e.g. 3
    // told of 10 adds "(10 lines left out in all)".
    if (damage.linesLost > told) lines += "\r\n  (" + std::to_string(damage.linesLost) + " lines left out in all)";
    return lines;
}

// A damaged store is reported once for each damaged content, not at every read of it.
void ReportDamagedOnce(const std::string& path, std::string_view text, const RegistryTextDamage& damage) {
    static std::mutex mutex;
    static std::set<std::pair<std::string, std::size_t>> reported;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The key pairs the path with a hash of the whole text, so new damage after a rewrite is
        // reported again while re-reading the same bytes is not; the set only grows.
        if (!reported.emplace(path, std::hash<std::string_view>()(text)).second) return;
    }
    // The message is shown after the mutex is released, so a modal message does not hold up other
    // threads reporting.
    ShowMessage("The registry store " + path + " is damaged. These lines could not be read and are left out:" +
                    LostLines(damage) + "\r\nEverything else in it is used. The next change keeps the damaged file as " +
                    NextDamagedCopyPath(path) + ".",
                MessageIcon::Exclamation);
}

struct Snapshot {
    RegistryTree tree;
    bool damaged = false;
};

Snapshot ReadSnapshot(const std::string& path) {
    Snapshot snapshot;
    const auto bytes = ReadWholeFile(path);
    if (!bytes) return snapshot;
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    RegistryTextDamage damage;
    snapshot.tree = ParseRegistryText(text, damage);
    if (damage.Any()) {
        snapshot.damaged = true;
        ReportDamagedOnce(path, text, damage);
    }
    return snapshot;
}

// The parsed store of the last few paths (one in the program; tests use several).
FileCopyCache<RegistryTree, 4>& KeptTrees() {
    static FileCopyCache<RegistryTree, 4> kept;
    return kept;
}

std::shared_ptr<const RegistryTree> ReadKeptTree(const std::string& path) {
    const auto before = StampOfPath(path);
    if (before) {
        if (auto kept = KeptTrees().Find(path, *before)) return kept;
    }
    const std::int64_t readAt = WallClockNs();
    // A missing file has no stamp, so it is read every time and never kept.
    auto tree = std::make_shared<const RegistryTree>(ReadSnapshot(path).tree);
    // Kept only when nothing replaced the file during the read.
    if (before && StampOfPath(path) == before) KeptTrees().Keep(path, *before, readAt, tree);
    return tree;
}

// A key path below a root, refused when it is deeper than the store may hold.
std::optional<std::vector<std::string>> SplitStorePath(std::string_view keyPath) {
    auto parts = SplitKeyPath(keyPath);
    // Callers turn both an unparseable path and one deeper than kMaxKeyDepth into BadName.
    if (parts && parts->size() > kMaxKeyDepth) return std::nullopt;
    return parts;
}

bool Writable(const std::string& path) { return ::access(path.c_str(), W_OK) == 0; }

// An exclusive lock held for the life of the object.
class StoreLock {
public:
    explicit StoreLock(const std::string& lockPath) {
        // The lock file is created when missing and never removed; O_CLOEXEC keeps it out of child
        // processes.
        fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) return;
        // The wait is retried only when a signal interrupts it; any other failure closes the file
        // and leaves Held false.
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(fd_);
                fd_ = -1;
                return;
            }
        }
    }
    ~StoreLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace

RegistryStore::RegistryStore(std::string path) : path_(std::make_shared<const std::string>(std::move(path))) {}

namespace {

// An environment value as it was when the user's store was last located.
struct SeenValue {
    bool set = false;
    std::string value;

    // Matches when both are unset or both hold the same text; an unset variable never matches a
    // set one.
    bool Matches(const char* now) const { return now ? set && value == now : !set; }
    void Remember(const char* now) {
        set = now != nullptr;
        value = now ? now : "";
    }
};

std::string StorePathFrom(const char* xdgConfigHome) {
    // The XDG rule: a relative XDG_CONFIG_HOME is ignored.
    const std::string config = xdgConfigHome ? std::string(xdgConfigHome) : HomeFolder() + "/.config";
    return config + "/dunel/registry";
}

}  // namespace

std::string RegistryStore::UserStorePath() { return ForUser().Path(); }

RegistryStore RegistryStore::ForUser() {
    // Not thread_local: this code is also linked into server libraries, and a thread-local object with a
    // destructor would keep such a library loaded after dlclose.
    static std::mutex mutex;
    static SeenValue seenXdg, seenHome;
    static std::optional<RegistryStore> located;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // An empty or relative value is dropped here: "cfg" gives the ~/.config path.
    if (xdg && xdg[0] != '/') xdg = nullptr;
    // HOME is read only when XDG_CONFIG_HOME is used as unset, so a HOME change under a set
    // XDG_CONFIG_HOME relocates nothing.
    const char* home = xdg ? nullptr : std::getenv("HOME");
    std::lock_guard<std::mutex> lock(mutex);
    // The first call, or a change in either remembered value, rebuilds the path under the mutex;
    // the store is returned by copy.
    if (!located || !seenXdg.Matches(xdg) || !seenHome.Matches(home)) {
        located.emplace(StorePathFrom(xdg));
        seenXdg.Remember(xdg);
        seenHome.Remember(home);
    }
    return *located;
}

RegistryStatus RegistryStore::CheckAccess(RegistryAccess access) const {
    struct stat st {};
    const bool exists = ::stat(Path().c_str(), &st) == 0;
    if (access == RegistryAccess::Read) {
        // A missing file reads as empty trees; stat failing for another reason, such as a folder
        // without search permission, denies.
        if (!exists) return errno == ENOENT ? RegistryStatus::Ok : RegistryStatus::AccessDenied;
        return ::access(Path().c_str(), R_OK) == 0 ? RegistryStatus::Ok : RegistryStatus::AccessDenied;
    }
    if (exists) {
        // The mode bit is checked besides access(), which can succeed for root whatever the mode.
        if (!(st.st_mode & S_IWUSR) || !Writable(Path())) return RegistryStatus::AccessDenied;
        // Full access also needs reading, since Update re-reads the file before it writes.
        if (::access(Path().c_str(), R_OK) != 0) return RegistryStatus::AccessDenied;
    }
    // The file is replaced by a rename, so its folder (or the nearest folder that exists) must be writable:
    // for a store kept as a link, the folder of the file it leads to.
    std::string unfollowed;
    fs::path folder = fs::path(FileWrittenFor(Path(), unfollowed).value_or(Path())).parent_path();
    std::error_code ec;
    while (!folder.empty() && !fs::exists(folder, ec) && folder != folder.parent_path()) folder = folder.parent_path();
    return Writable(folder.empty() ? "." : folder.string()) ? RegistryStatus::Ok : RegistryStatus::AccessDenied;
}

// Copies the shared tree, so the caller may edit it without touching the kept one.
RegistryTree RegistryStore::Read() const { return *ReadShared(); }

std::shared_ptr<const RegistryTree> RegistryStore::ReadShared() const { return ReadKeptTree(Path()); }

RegistryStatus RegistryStore::Update(const std::function<RegistryStatus(RegistryTree&)>& change,
                                     std::string* error) const {
    const auto setError = [&](const std::string& why) {
        if (error) *error = why;
    };
    // Checked before anything is created, so a read-only store fails without making the folder or
    // the lock file.
    if (CheckAccess(RegistryAccess::Full) != RegistryStatus::Ok) {
        setError("the registry store " + Path() + " cannot be written");
        return RegistryStatus::AccessDenied;
    }
    std::error_code ec;
    // An existing folder is no error; only a real failure stops here.
    fs::create_directories(fs::path(Path()).parent_path(), ec);
    if (ec) {
        setError("cannot create the folder of " + Path() + ": " + ec.message());
        return RegistryStatus::Failed;
    }
    // The lock sits on a side file because the store is replaced by rename, and a lock on the old
    // file would not exclude the next writer, who opens the new one.
    StoreLock lock(Path() + ".lock");
    if (!lock.Held()) {
        setError("cannot lock " + Path() + ".lock: " + std::strerror(errno));
        return RegistryStatus::Failed;
    }
    // Another process may have written since the caller last looked: start from the file as it is now.
    Snapshot snapshot = ReadSnapshot(Path());
    // A change that returns anything but Ok writes nothing; the lock ends with the return.
    const RegistryStatus status = change(snapshot.tree);
    if (status != RegistryStatus::Ok) return status;

    std::string why;
    if (snapshot.damaged) {
        // The damaged bytes are read again for the copy; when that read fails no copy is made and
        // the write goes ahead.
        const auto damaged = ReadWholeFile(Path());
        if (damaged && !WriteFileAtomically(NextDamagedCopyPath(Path()), *damaged, why)) {
            setError(why);
            return RegistryStatus::Failed;
        }
        PruneDamagedCopies(Path());
    }
    const std::string text = FormatRegistryText(snapshot.tree);
    if (!WriteFileAtomically(Path(), std::vector<unsigned char>(text.begin(), text.end()), why)) {
        setError(why);
        return RegistryStatus::Failed;
    }
    return RegistryStatus::Ok;
}

RegistryStatus RegistryStore::GetValue(RegistryRoot root, std::string_view keyPath, std::string_view valueName,
                                       std::string& value) const {
    // Reads take no lock; a bad path or a root the tree lacks gives BadName before NotFound can
    // arise.
    const auto parts = SplitStorePath(keyPath);
    if (!parts) return RegistryStatus::BadName;
    const auto tree = ReadShared();
    if (!tree->Root(root)) return RegistryStatus::BadName;
    const RegistryKey* key = tree->FindKey(root, *parts);
    if (!key) return RegistryStatus::NotFound;
    const std::string* found = key->FindValue(valueName);
    if (!found) return RegistryStatus::NotFound;
    value = *found;
    return RegistryStatus::Ok;
}

RegistryStatus RegistryStore::KeyExists(RegistryRoot root, std::string_view keyPath) const {
    const auto parts = SplitStorePath(keyPath);
    if (!parts) return RegistryStatus::BadName;
    const auto tree = ReadShared();
    if (!tree->Root(root)) return RegistryStatus::BadName;
    return tree->FindKey(root, *parts) ? RegistryStatus::Ok : RegistryStatus::NotFound;
}

RegistryStatus RegistryStore::SetValue(RegistryRoot root, std::string_view keyPath, std::string_view valueName,
                                       const std::string& value) const {
    const auto parts = SplitStorePath(keyPath);
    // The root is checked on an empty tree, so a bad root never takes the lock or touches the
    // file.
    if (!parts || !RegistryTree().Root(root)) return RegistryStatus::BadName;
    if (parts->empty()) return RegistryStatus::AccessDenied;
    return Update([&](RegistryTree& tree) {
        tree.CreateKey(root, *parts)->SetValue(valueName, value);
        return RegistryStatus::Ok;
    });
}

RegistryStatus RegistryStore::CreateKey(RegistryRoot root, std::string_view keyPath) const {
    const auto parts = SplitStorePath(keyPath);
    if (!parts || !RegistryTree().Root(root)) return RegistryStatus::BadName;
    // Creating the root itself changes nothing, so it only reports whether the store could be
    // written.
    if (parts->empty()) return CheckAccess(RegistryAccess::Full);
    return Update([&](RegistryTree& tree) {
        tree.CreateKey(root, *parts);
        return RegistryStatus::Ok;
    });
}

RegistryStatus RegistryStore::DeleteValue(RegistryRoot root, std::string_view keyPath,
                                          std::string_view valueName) const {
    const auto parts = SplitStorePath(keyPath);
    if (!parts || !RegistryTree().Root(root)) return RegistryStatus::BadName;
    return Update([&](RegistryTree& tree) {
        RegistryKey* key = tree.FindKey(root, *parts);
        // A missing key or value returns NotFound from the change, so Update leaves the file as it
        // was.
        if (!key || !key->DeleteValue(valueName)) return RegistryStatus::NotFound;
        return RegistryStatus::Ok;
    });
}

RegistryStatus RegistryStore::DeleteKey(RegistryRoot root, std::string_view keyPath) const {
    const auto parts = SplitStorePath(keyPath);
    if (!parts || !RegistryTree().Root(root)) return RegistryStatus::BadName;
    if (parts->empty()) return RegistryStatus::AccessDenied;
    return Update([&](RegistryTree& tree) {
        // The key is found through its parent so the parent can delete it by name: for A\B\C, A\B
        // is looked up, then its subkey C.
        const std::vector<std::string> parentPath(parts->begin(), parts->end() - 1);
        RegistryKey* parent = tree.FindKey(root, parentPath);
        RegistryKey* key = parent ? parent->FindSubkey(parts->back()) : nullptr;
        if (!key) return RegistryStatus::NotFound;
        if (!key->Subkeys().empty()) return RegistryStatus::HasSubkeys;
        parent->DeleteSubkey(parts->back());
        return RegistryStatus::Ok;
    });
}

}  // namespace dunel
