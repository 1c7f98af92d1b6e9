/*
 * Builds, installs and removes the autostart desktop entry. AutostartFolder picks the folder, and
 * DesktopEntryText produces the entry with the executable quoted by QuotedExecArgument.
 * CreateStartupShortcut creates the folder when needed and then writes the entry atomically. The
 * overloads without parameters use the real autostart folder and the program folder's executable.
 */
#include "data/startup_shortcut.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "data/file_helpers.h"
#include "platform/atomic_file.h"

namespace dunel {

namespace {

// Falls back from HOME, when it is set and not empty, to the user's password-database entry, and
// finally to "/".
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

// One argument of an Exec line, then escaped as a desktop-entry string value.
std::string QuotedExecArgument(const std::string& path) {
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += '"';
    // The second pass doubles every backslash, because the whole Exec value is also a
    // desktop-entry string. For example, /a$b becomes "/a\$b" and then "/a\\$b".
    std::string escaped;
    for (char c : quoted) {
        if (c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

}  // namespace

std::string AutostartFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute XDG_CONFIG_HOME is taken; a relative or empty one falls back to ~/.config.
    const std::string base = (config && config[0] == '/') ? std::string(config) : HomeFolder() + "/.config";
    return base + "/autostart";
}

std::string DesktopEntryText(const std::string& executable) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Dunel\n"
           "Comment=Prayer times\n"
           "Exec=" + QuotedExecArgument(executable) + "\n"
           "Terminal=false\n";
}

IoResult CreateStartupShortcut(const std::string& autostartFolder, const std::string& executable) {
    // A line break would end the Exec line and begin a new line of the entry, so such a path is
    // refused before anything is created.
    if (executable.find_first_of("\r\n") != std::string::npos)
        return IoResult::Failure("the program's path holds a line break: " + executable);
    std::error_code ec;
    // Succeeds when the folder already exists; only a real error sets ec.
    std::filesystem::create_directories(autostartFolder, ec);
    if (ec) return IoResult::Failure("cannot create " + autostartFolder + ": " + ec.message());
    const std::string text = DesktopEntryText(executable);
    std::string error;
    if (!WriteFileAtomically(autostartFolder + "/" + kStartupEntryName, {text.begin(), text.end()}, error))
        return IoResult::Failure(error);
    return IoResult::Success();
}

IoResult CreateStartupShortcut() { return CreateStartupShortcut(AutostartFolder(), GetFullPath(kExecutableName)); }

void RemoveStartupShortcut(const std::string& autostartFolder) {
    const std::string entry = autostartFolder + "/" + kStartupEntryName;
    if (FileExists(entry)) RemoveFile(entry);
}

void RemoveStartupShortcut() { RemoveStartupShortcut(AutostartFolder()); }

}  // namespace dunel
