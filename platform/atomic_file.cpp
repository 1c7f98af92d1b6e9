#include "platform/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string_view>
#include <utility>

namespace dunel {

namespace {

constexpr std::string_view kTemporaryMark = ".dunel-tmp-";
constexpr std::size_t kUniqueLength = 6;  // as the XXXXXX of mkstemp
constexpr auto kStaleAge = std::chrono::hours(1);
// A note is named "<kNoteName><mark><process id>-XXXXXX" and holds the folder of that process's
// temporary and a line break.
constexpr std::string_view kNoteName = "temporaries-elsewhere";
constexpr std::size_t kLongestNote = 8192;
constexpr std::size_t kCopyBlock = 1 << 20;
constexpr int kNamingAttempts = 100;

// The process id in a temporary's name, or 0 when the name is none of ours.
pid_t TemporaryOwner(const std::string& name) {
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) return 0;
    const std::size_t digits = mark + kTemporaryMark.size();
    const std::size_t dash = name.find('-', digits);
    if (dash == std::string::npos || dash == digits || dash - digits > 9) return 0;
    if (name.size() != dash + 1 + kUniqueLength) return 0;
    pid_t pid = 0;
    for (std::size_t i = digits; i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    return pid;
}

bool IsNote(const std::string& name) {
    return name.size() > kNoteName.size() && name.compare(0, kNoteName.size(), kNoteName) == 0 &&
           name.compare(kNoteName.size(), kTemporaryMark.size(), kTemporaryMark) == 0;
}

bool ProcessHasEnded(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

std::string Reason(const std::string& what) { return what + ": " + std::strerror(errno); }

std::string FolderOf(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(path, ec).parent_path();
    return ec ? std::string(".") : folder.string();
}

bool StartsCharacter(unsigned char c) { return (c & 0xC0) != 0x80; }

// The longest file name the folder of `path` takes.
std::size_t LongestName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

// "<path>.dunel-tmp-<process id>-", to which the unique part is added. The file's own name is cut
// (between characters) where the whole temporary's name would be longer than its folder allows.
std::string TemporaryPrefix(const std::string& path) {
    const std::string mark = std::string(kTemporaryMark) + std::to_string(::getpid()) + "-";
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string name = path.substr(nameStart);
    const std::size_t added = mark.size() + kUniqueLength;
    const std::size_t longest = LongestName(path);
    if (name.size() + added > longest) {
        // At least one byte of the name stays: a temporary's name never starts with its mark.
        std::size_t keep = longest > added + 1 ? longest - added : 1;
        while (keep > 1 && !StartsCharacter(static_cast<unsigned char>(name[keep]))) --keep;
        name.resize(keep);
    }
    return path.substr(0, nameStart) + name + mark;
}

std::string UniqueSuffix() {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::string suffix(kUniqueLength, 'x');
    for (char& c : suffix) c = kLetters[random() % (sizeof kLetters - 1)];
    return suffix;
}

// A new file "<prefix>XXXXXX" created with `mode` less the umask, as mkstemp does with 0600.
int CreateNamedTemporary(const std::string& prefix, mode_t mode, std::string& name) {
    for (int attempt = 0; attempt < kNamingAttempts; ++attempt) {
        name = prefix + UniqueSuffix();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

std::function<void(const std::string&)>& FolderSynced() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

// After a rename the folder holds the new name only once it is written out itself: without this a power
// cut may bring back the old file, or none where there was none.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (synced && FolderSynced()) FolderSynced()(folder);
}

// An unnamed file gets its name through /proc; without it temporaries are named from the start.
bool CanNameUnnamedFiles() {
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

bool WriteAll(int fd, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A note in `noteFolder` naming `folder`; "" when it cannot be written (the save goes on without it:
// the note only helps the next start).
std::string WriteNote(const std::string& noteFolder, const std::string& folder) {
    std::string name = TemporaryPrefix(noteFolder + "/" + std::string(kNoteName)) + "XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return {};
    const std::string line = folder + "\n";
    const bool written = WriteAll(fd, line.data(), line.size());
    if (::close(fd) != 0 || !written) {
        ::unlink(name.c_str());
        return {};
    }
    return name;
}

// The folder a whole note names.
std::optional<std::string> NotedFolder(const std::filesystem::path& note) {
    std::ifstream in(note, std::ios::binary);
    std::string text(kLongestNote + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kLongestNote || text.size() < 2 || text.front() != '/' || text.back() != '\n') return std::nullopt;
    text.pop_back();
    if (text.find('\n') != std::string::npos || text.find('\0') != std::string::npos) return std::nullopt;
    return text;
}

int RemoveStale(const std::string& folder, bool followNotes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    int removed = 0;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const pid_t owner = TemporaryOwner(name);
        std::error_code fileError;
        if (owner <= 0 || !it->is_regular_file(fileError)) continue;
        const auto written = it->last_write_time(fileError);
        const bool old = !fileError && now - written > kStaleAge;
        if (!ProcessHasEnded(owner) && !old) continue;
        if (followNotes && IsNote(name))
            if (const auto noted = NotedFolder(it->path())) removed += RemoveStale(*noted, false);
        if (fs::remove(it->path(), fileError)) ++removed;
    }
    return removed;
}

}  // namespace

std::optional<std::string> FileWrittenFor(const std::string& path, std::string& error) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    // A file kept as a link (by a dotfile manager, say) stays one: the save goes to the file it leads to.
    char* target = ::realpath(path.c_str(), nullptr);
    if (target) {
        std::string resolved = target;
        std::free(target);
        return resolved;
    }
    if (errno == ENOENT) {
        // Creating the file it should lead to could put it anywhere; the user decides.
        std::string leadsTo(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), leadsTo.data(), leadsTo.size());
        leadsTo.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
        error = path + " is a symbolic link to " + leadsTo + ", which leads to no file";
    } else if (errno == ELOOP) {
        error = path + " is a symbolic link that leads round in a loop";
    } else {
        error = Reason("cannot follow the symbolic link " + path);
    }
    return std::nullopt;
}

std::function<void(const std::string& folder)> SetFolderSyncedHook(std::function<void(const std::string& folder)> hook) {
    return std::exchange(FolderSynced(), std::move(hook));
}

std::optional<std::vector<unsigned char>> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    try {
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
        return bytes;
    } catch (const std::ios_base::failure&) {
        // A folder opens like a file and fails at its first read.
        return std::nullopt;
    }
}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

bool AtomicFileWriter::Open(const std::string& path, std::string& error, const std::string& noteFolder) {
    Discard();
    error_.clear();
    replaced_.reset();
    const std::optional<std::string> written = FileWrittenFor(path, error);
    if (!written) return false;
    path_ = *written;
    struct stat status {};
    if (::stat(path_.c_str(), &status) == 0) {
        // Renamed over, a device or a pipe would be replaced by a file; a folder cannot be.
        if (!S_ISREG(status.st_mode)) {
            error = path + (path_ == path ? "" : ", a link to " + path_ + ",") + " is not a regular file";
            return false;
        }
        replaced_ = Replaced{status.st_mode & 07777, status.st_uid, status.st_gid};
    }
    folder_ = FolderOf(path_);
    // The start-up cleans the folders the program writes in, not the folders their links lead to: a
    // note in the link's folder tells it where this write's temporary lies.
    const std::string notes = noteFolder.empty() && path_ != path ? FolderOf(path) : noteFolder;
    if (!notes.empty() && notes != folder_) note_ = WriteNote(notes, folder_);
    // A new file gets what the umask leaves of 0666 from the kernel itself, as any program's new file
    // does; a replacement stays the owner's only until it takes the replaced file's mode at Commit.
    const mode_t createMode = replaced_ ? 0600 : 0666;
    if (CanNameUnnamedFiles()) fd_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, createMode);
    if (fd_ < 0) {
        std::string name;
        fd_ = CreateNamedTemporary(TemporaryPrefix(path_), createMode, name);
        if (fd_ < 0) {
            error = Reason("cannot create a temporary file beside " + path_);
            Discard();
            return false;
        }
        temporary_ = name;
    }
    return true;
}

void AtomicFileWriter::Write(const void* data, std::size_t size) {
    if (fd_ < 0 || !error_.empty()) return;
    if (!WriteAll(fd_, data, size)) error_ = Reason("cannot write the new " + path_);
}

bool AtomicFileWriter::Commit(std::string& error) {
    if (fd_ < 0 && error_.empty()) error_ = "nothing was written for " + path_;
    if (error_.empty() && replaced_) KeepOwnerAndMode();
    if (error_.empty() && ::fsync(fd_) != 0) error_ = Reason("cannot flush the new " + path_);
    if (error_.empty() && temporary_.empty()) {
        const std::string unnamed = "/proc/self/fd/" + std::to_string(fd_);
        for (int attempt = 0; attempt < kNamingAttempts && temporary_.empty(); ++attempt) {
            const std::string name = TemporaryPrefix(path_) + UniqueSuffix();
            if (::linkat(AT_FDCWD, unnamed.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) temporary_ = name;
            else if (errno != EEXIST) break;
        }
        if (temporary_.empty()) error_ = Reason("cannot name the new " + path_);
    }
    if (fd_ >= 0 && ::close(fd_) != 0 && error_.empty()) error_ = Reason("cannot flush the new " + path_);
    fd_ = -1;
    if (error_.empty()) {
        if (std::rename(temporary_.c_str(), path_.c_str()) == 0) {
            temporary_.clear();
            SyncFolder(folder_);
        } else {
            error_ = Reason("cannot replace " + path_);
        }
    }
    Discard();
    if (error_.empty()) return true;
    error = error_;
    return false;
}

void AtomicFileWriter::KeepOwnerAndMode() {
    struct stat now {};
    if (::fstat(fd_, &now) == 0 && (now.st_uid != replaced_->owner || now.st_gid != replaced_->group)) {
        // Only a privileged process may give a file away; a member of the group may still keep that.
        if (::fchown(fd_, replaced_->owner, replaced_->group) != 0 &&
            ::fchown(fd_, static_cast<uid_t>(-1), replaced_->group) != 0) {
            // The replacement stays this process's own.
        }
    }
    // After the change of owner, which clears the set-user-id and set-group-id bits.
    ::fchmod(fd_, replaced_->mode);
}

void AtomicFileWriter::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    if (!note_.empty()) ::unlink(note_.c_str());
    note_.clear();
}

bool WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error) {
    AtomicFileWriter out;
    if (!out.Open(path, error)) return false;
    out.Write(bytes.data(), bytes.size());
    return out.Commit(error);
}

bool CopyFileAtomically(const std::string& from, const std::string& to, std::string& error) {
    // Opened without waiting, so that a pipe is refused rather than waited on.
    const int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) {
        error = Reason("cannot open " + from);
        return false;
    }
    struct stat status {};
    if (::fstat(in, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(in);
        error = from + " is not a regular file";
        return false;
    }
    AtomicFileWriter out;
    if (!out.Open(to, error)) {
        ::close(in);
        return false;
    }
    std::vector<char> block(kCopyBlock);
    while (!out.Failed()) {
        const ssize_t n = ::read(in, block.data(), block.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Reason("cannot read " + from);
            ::close(in);
            return false;
        }
        if (n == 0) break;
        out.Write(block.data(), static_cast<std::size_t>(n));
    }
    ::close(in);
    return out.Commit(error);
}

bool IsTemporaryFileName(const std::string& name) { return TemporaryOwner(name) > 0; }

int RemoveStaleTemporaries(const std::string& folder) { return RemoveStale(folder, true); }

}  // namespace dunel
