#include "app/program_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QThread>
#include <memory>
#include <unistd.h>

namespace dunel {

namespace {

std::unique_ptr<QLockFile>& heldLock() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

bool ended = false;

}  // namespace

std::string ProgramLockPath() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists()) return QDir(runtime).filePath("dunel.lock").toStdString();
    return QDir(QDir::tempPath()).filePath(QStringLiteral("dunel-%1.lock").arg(getuid())).toStdString();
}

bool TakeProgramLock() {
    if (heldLock()) return true;
    auto lock = std::make_unique<QLockFile>(QString::fromStdString(ProgramLockPath()));
    // Only a dead owner makes a lock stale: the program runs for days.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        heldLock() = std::move(lock);
        return true;
    }
    // Only a lock that another copy holds stops this one; a runtime folder that cannot be written to
    // must not keep the program from starting.
    return lock->error() != QLockFile::LockFailedError;
}

void ReleaseProgramLock() { heldLock().reset(); }

void EndProgram() {
    ended = true;
    // Only a running event loop is told to stop: told before it runs, every later loop (and every modal
    // window) would end at once. main() does not start the loop of an ended program.
    if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

bool ProgramEnded() { return ended; }

void ResetProgramEnd() { ended = false; }

}  // namespace dunel
