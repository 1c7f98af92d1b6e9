// Saves as the system expects them: the permissions of new and replaced files, names as long as the
// folder takes, and the folder written out after the rename. Each case runs in a child process both
// with unnamed temporaries and with named ones only (as on file systems without unnamed files).
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/child_disks.h"
#include "tests/support/temp_folder.h"

namespace dunel {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::TextFromChild;

// What `body` reports, run in a child process that has unnamed files or not.
std::optional<std::string> InChild(bool unnamedFiles, const std::function<std::string()>& body) {
    return TextFromChild([&] {
        if (!unnamedFiles && !testing::WithoutUnnamedFiles()) ::_exit(2);
        return body();
    });
}

std::string Octal(unsigned mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", mode & 07777);
    return text;
}

// The mode, owner and group of `path`, and whether it holds `bytes`.
std::string Describe(const std::string& path, const std::vector<unsigned char>& bytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "missing";
    return Octal(st.st_mode) + " " + std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid) +
           (ReadWholeFile(path) == bytes ? " new content" : " old content");
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST(AtomicFileWriter, ANewFileTakesTheUmaskAndAReplacedOneKeepsItsModeAndOwner) {
    const std::string me = std::to_string(::geteuid()) + ":" + std::to_string(::getegid());
    struct Case {
        const char* name;
        mode_t umask;
        std::optional<mode_t> replaced;  // the mode of the file replaced; none for a new file
        bool givenAway;                  // the replaced file belongs to another user
        std::string expected;
    };
    std::vector<Case> cases = {
        {"new under umask 022", 022, std::nullopt, false, "0644 " + me + " new content"},
        {"new under umask 077", 077, std::nullopt, false, "0600 " + me + " new content"},
        {"new under umask 002", 002, std::nullopt, false, "0664 " + me + " new content"},
        {"replaced 0640 under umask 077", 077, 0640, false, "0640 " + me + " new content"},
        {"replaced 0666 under umask 077", 077, 0666, false, "0666 " + me + " new content"},
        // The user made it read-only: the new content comes in, and it stays read-only.
        {"replaced read-only", 022, 0444, false, "0444 " + me + " new content"},
    };
    // Only a privileged process may give a file away, and so keep another user's file theirs.
    if (::geteuid() == 0) cases.push_back({"replaced, of another user", 077, 0640, true, "0640 4321:4322 new content"});
    const std::vector<unsigned char> bytes = {'n', 'e', 'w'};
    for (const bool unnamedFiles : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (unnamedFiles ? "" : ", named temporaries only"));
            TempFolder folder;
            const std::string path = (folder / "settings.dat").string();
            if (c.replaced) {
                folder.Write("settings.dat", {'o', 'l', 'd'});
                ASSERT_EQ(::chmod(path.c_str(), *c.replaced), 0);
                if (c.givenAway) {
                    ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
                }
            }
            const auto described = InChild(unnamedFiles, [&] {
                ::umask(c.umask);
                std::string error;
                if (!WriteFileAtomically(path, bytes, error)) return "failed: " + error;
                return Describe(path, bytes);
            });
            EXPECT_EQ(described, c.expected);
            EXPECT_EQ(Names(folder / ""), std::set<std::string>{"settings.dat"});
        }
    }
}

// After the rename the folder is synced, so that a power cut keeps the new name; the hook sees it
// with the new content already in place.
TEST(AtomicFileWriter, TheFolderIsSyncedAfterTheRename) {
    for (const bool unnamedFiles : {true, false}) {
        SCOPED_TRACE(unnamedFiles ? "unnamed temporaries" : "named temporaries only");
        TempFolder folder;
        folder.Write("source.bin", {7, 7});
        const std::string target = (folder / "target.bin").string();
        const auto synced = InChild(unnamedFiles, [&] {
            std::string seen;
            SetFolderSyncedHook([&](const std::string& synced) {
                seen += synced + (ReadWholeFile(target) == std::vector<unsigned char>{1} ? " after the write\n"
                                                                                       : " after the copy\n");
            });
            std::string error;
            if (!WriteFileAtomically(target, {1}, error)) return "failed: " + error;
            if (!CopyFileAtomically((folder / "source.bin").string(), target, error)) return "failed: " + error;
            SetFolderSyncedHook({});
            return seen;
        });
        const std::string name = (folder / "").parent_path().string();
        EXPECT_EQ(synced, name + " after the write\n" + name + " after the copy\n");
    }
}

// A file kept as a link, through a chain of them, is written where the links lead: the links stay, the
// file keeps its mode, its temporary lies beside it, and a save killed there is found from the link's
// folder, which the start-up cleans. A link to anything but a file is refused, and nothing is written.
TEST(AtomicFileWriter, ALinkIsWrittenThroughAndKeptWithTheModeOfItsFile) {
    const std::string me = std::to_string(::geteuid()) + ":" + std::to_string(::getegid());
    const std::vector<unsigned char> bytes = {'n', 'e', 'w'};
    for (const bool unnamedFiles : {true, false}) {
        SCOPED_TRACE(unnamedFiles ? "unnamed temporaries" : "named temporaries only");
        TempFolder folder;
        folder.Write("dotfiles/settings.dat", {'o', 'l', 'd'});
        ASSERT_EQ(::chmod((folder / "dotfiles/settings.dat").c_str(), 0600), 0);
        fs::create_directories(folder / "home");
        fs::create_symlink("../dotfiles/settings.dat", folder / "home/chain");
        fs::create_symlink("chain", folder / "home/settings.dat");
        const std::string path = (folder / "home/settings.dat").string();

        const auto described = InChild(unnamedFiles, [&] {
            ::umask(022);
            std::string error;
            if (!WriteFileAtomically(path, bytes, error)) return "failed: " + error;
            return Describe((folder / "dotfiles/settings.dat").string(), bytes);
        });
        EXPECT_EQ(described, "0600 " + me + " new content");
        EXPECT_EQ(fs::read_symlink(path), "chain");
        EXPECT_EQ(Names(folder / "home"), (std::set<std::string>{"chain", "settings.dat"}));
        EXPECT_EQ(Names(folder / "dotfiles"), std::set<std::string>{"settings.dat"});

        if (unnamedFiles) continue;
        const auto left = InChild(false, [&] {
            AtomicFileWriter writer;
            std::string error;
            if (!writer.Open(path, error)) return "failed: " + error;
            ::_exit(0);
            return std::string();
        });
        EXPECT_EQ(Names(folder / "dotfiles").size(), 2u);  // the file and its temporary
        EXPECT_EQ(RemoveStaleTemporaries((folder / "home").string()), 2);  // the note and the temporary
        EXPECT_EQ(Names(folder / "home"), (std::set<std::string>{"chain", "settings.dat"}));
        EXPECT_EQ(Names(folder / "dotfiles"), std::set<std::string>{"settings.dat"});
    }

    TempFolder folder;
    fs::create_directories(folder / "a folder");
    fs::create_symlink("a folder", folder / "to a folder");
    fs::create_symlink("nothing", folder / "to nothing");
    fs::create_symlink("loop", folder / "loop");
    const struct {
        const char* link;
        const char* why;
    } refused[] = {
        {"to a folder", "is not a regular file"},
        {"to nothing", "is a symbolic link to nothing, which leads to no file"},
        {"loop", "leads round in a loop"},
    };
    const std::set<std::string> before = Names(folder / "");
    for (const auto& r : refused) {
        std::string error;
        EXPECT_FALSE(WriteFileAtomically((folder / r.link).string(), bytes, error)) << r.link;
        EXPECT_NE(error.find((folder / r.link).string()), std::string::npos) << error;
        EXPECT_NE(error.find(r.why), std::string::npos) << error;
    }
    EXPECT_EQ(Names(folder / ""), before);
    EXPECT_TRUE(fs::is_empty(folder / "a folder"));
}

// A file may have a name as long as its folder takes: the temporary's name is cut to fit, between
// characters, and still known as a temporary to the clean-up of the next start.
TEST(AtomicFileWriter, ANameAsLongAsTheFolderTakesIsSaved) {
    const long longest = ::pathconf(fs::temp_directory_path().c_str(), _PC_NAME_MAX);
    ASSERT_GT(longest, 0);
    std::string arabic;
    while (arabic.size() + 2 <= 244) arabic += "\xd8\xb4";  // two bytes a character
    // The one-byte start shifts the characters, so that one of the two is cut where a character begins
    // and the other inside one, whatever the length of the process id in the temporary's name.
    const std::string cases[] = {std::string(244, 'a'), arabic + "x", "x" + arabic,
                                 std::string(static_cast<std::size_t>(longest), 'b')};
    for (const bool unnamedFiles : {true, false}) {
        for (const std::string& name : cases) {
            SCOPED_TRACE(std::to_string(name.size()) + " bytes" + (unnamedFiles ? "" : ", named temporaries only"));
            TempFolder folder;
            const std::string path = (folder / name).string();
            const auto saved = InChild(unnamedFiles, [&] {
                std::string error;
                if (!WriteFileAtomically(path, {1, 2}, error) || !WriteFileAtomically(path, {3}, error))
                    return "failed: " + error;
                return std::string("saved");
            });
            EXPECT_EQ(saved, "saved");
            EXPECT_EQ(ReadWholeFile(path), std::vector<unsigned char>{3});
            EXPECT_EQ(Names(folder / ""), std::set<std::string>{name});

            // The temporary a killed save leaves behind where there are no unnamed files.
            const auto left = InChild(false, [&] {
                AtomicFileWriter writer;
                std::string error;
                if (!writer.Open(path, error)) return "failed: " + error;
                ::_exit(0);
                return std::string();
            });
            std::set<std::string> names = Names(folder / "");
            names.erase(name);
            ASSERT_EQ(names.size(), 1u);
            const std::string temporary = *names.begin();
            EXPECT_LE(temporary.size(), static_cast<std::size_t>(longest));
            const std::size_t kept = temporary.find(".dunel-tmp-");
            ASSERT_NE(kept, std::string::npos);
            EXPECT_EQ(temporary.substr(0, kept), name.substr(0, kept));
            EXPECT_NE(static_cast<unsigned char>(name[kept]) & 0xC0u, 0x80u) << "cut inside a character";
            EXPECT_TRUE(IsTemporaryFileName(temporary));
            EXPECT_EQ(RemoveStaleTemporaries(folder.Path()), 1);
            EXPECT_EQ(Names(folder / ""), std::set<std::string>{name});
        }
    }
}

}  // namespace
}  // namespace dunel
