/*
 * Builds paths under the executable's folder, and wraps the existence test and file deletion
 * around the platform path resolver.
 */
#include "data/file_helpers.h"

#include <QCoreApplication>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "platform/message_service.h"
#include "platform/program_path.h"
#include "platform/resolve_path.h"

namespace dunel {

namespace fs = std::filesystem;

std::string ProgramPath() {
    // With a Qt application running, Qt's answer is used. Otherwise the /proc/self/exe link is
    // read, falling back to the working directory if that fails.
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath().toStdString();
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec).string() : exe.parent_path().string();
}

std::string GetFullPath(const std::string& programFolder, const std::string& name) {
    std::string trimmed = programFolder;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    while (!trimmed.empty() && trimmed.front() == ' ') trimmed.erase(trimmed.begin());
    // Spaces are trimmed only for this test; the untrimmed folder is what gets joined, so "dir/ "
    // still counts as ending in a separator.
    const bool endsWithSeparator = !trimmed.empty() && (trimmed.back() == '/' || trimmed.back() == '\\');
    return ResolveProgramPath(endsWithSeparator ? programFolder : programFolder + "/", name);
}

std::string GetFullPath(const std::string& name) { return GetFullPath(ProgramPath(), name); }

bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    const fs::path resolved = ResolvePath(path);
    const std::string name = resolved.filename().string();
    // A resolved name starting with "." counts as hidden and so as absent, even when the file
    // exists.
    if (name.empty() || name.front() == '.') return false;
    std::error_code ec;
    return fs::is_regular_file(resolved, ec);
}

void RemoveFile(const std::string& path) {
    const std::string resolved = ResolvePath(path);
    // An empty resolution and a failed unlink both show the message; the caller learns nothing
    // else.
    if (resolved.empty() || ::unlink(resolved.c_str()) != 0)
        ShowMessage("Error deleteing file: " + path + "\r\n");
}

}  // namespace dunel
