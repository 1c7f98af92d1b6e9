#include "app/program_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

#include "platform/registry_store.h"

namespace dunel {

namespace {

struct HeldLocks {
    bool held = false;
    std::unique_ptr<QLockFile> runtime;
    int store = -1;  // the open lock file beside the store, flock'ed
};

HeldLocks& heldLocks() {
    static HeldLocks locks;
    return locks;
}

bool ended = false;

enum class StoreLock { Taken, HeldByAnother, Unavailable };

// The kernel drops an flock with its process, so a copy that crashed leaves nothing to take over. The
// descriptor is not inherited by programs this one starts.
StoreLock TakeStoreLock(int& descriptor) {
    const std::filesystem::path path = ProgramStoreLockPath();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const int file = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) return StoreLock::Unavailable;
    if (::flock(file, LOCK_EX | LOCK_NB) == 0) {
        descriptor = file;
        return StoreLock::Taken;
    }
    const int error = errno;
    ::close(file);
    return error == EWOULDBLOCK ? StoreLock::HeldByAnother : StoreLock::Unavailable;
}

}  // namespace

std::string ProgramLockPath() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists()) return QDir(runtime).filePath("dunel.lock").toStdString();
    return QDir(QDir::tempPath()).filePath(QStringLiteral("dunel-%1.lock").arg(getuid())).toStdString();
}

std::string ProgramStoreLockPath() {
    return (std::filesystem::path(RegistryStore::UserStorePath()).parent_path() / "dunel.lock").string();
}

bool TakeProgramLock() {
    HeldLocks& held = heldLocks();
    if (held.held) return true;
    auto runtime = std::make_unique<QLockFile>(QString::fromStdString(ProgramLockPath()));
    // Only a dead owner makes a lock stale: the program runs for days.
    runtime->setStaleLockTime(0);
    const bool runtimeTaken = runtime->tryLock(0);
    // Only a lock that another copy holds stops this one; a folder that cannot be written to must not
    // keep the program from starting.
    if (!runtimeTaken && runtime->error() == QLockFile::LockFailedError) return false;
    // Copies whose runtime folders differ (or one without) still share the store.
    int store = -1;
    if (TakeStoreLock(store) == StoreLock::HeldByAnother) return false;
    if (runtimeTaken) held.runtime = std::move(runtime);
    held.store = store;
    held.held = true;
    return true;
}

void ReleaseProgramLock() {
    HeldLocks& held = heldLocks();
    held.runtime.reset();
    if (held.store >= 0) ::close(held.store);
    held = HeldLocks{};
}

void EndProgram() {
    ended = true;
    // Only a running event loop is told to stop: told before it runs, every later loop (and every modal
    // window) would end at once. main() does not start the loop of an ended program.
    if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

bool ProgramEnded() { return ended; }

void ResetProgramEnd() { ended = false; }

}  // namespace dunel
